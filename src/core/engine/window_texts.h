// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's two long texts, in plain C++ so that the desktop window and
// the web page show the same lines: the dedication behind the title, and the
// help shown in the hint memo until the first exercise.

#include <string_view>

#include "model/cp1252.h"

namespace engine {

using namespace model::literals;

// Thirteen lines; the names are the first classes that played the game.
inline constexpr std::string_view DedicationLines[] = {
    ""_w,
    "Dieses Programm ist gewidmet:"_w,
    ""_w,
    ""_w,
    "Annika * Bastian * Carla * Deniz * Elif * Frederik * Greta"_w,
    ""_w,
    "Hannes * Ida * Jonas * Kübra * Lasse * Mira * Noah * Ole"_w,
    ""_w,
    "Paula * Quentin * Rieke * Selin * Till * Ulla * Vincent"_w,
    ""_w,
    "Wiebke * Xaver * Yasemin * Zoé * Arne * Bente * Cem * Dörte"_w,
    ""_w,
    ""_w,
};

// The help text shown until the first exercise replaces it.
inline constexpr std::string_view HelpLines[] = {
    "*** Hinweise zum Spiel \"Messwirbel\" ***"_w,
    ""_w,
    "\"Messwirbel\" ist ein tannwerk-Spiel, mit dem man das Umwandeln von"_w,
    "Größen üben kann."_w,
    ""_w,
    "Du kannst sofort anfangen, indem du auf \"Aufgabe stellen\" klickst."_w,
    "Oder du klickst auf \"Spieltyp auswählen\"; dann erscheint ein Fenster, mit "_w,
    "dem du die Vor-Einstellungen verändern kannst."_w,
    ""_w,
    "*** Welche Möglichkeiten gibt es, einen \"Spieltyp\" auszuwählen?"_w,
    ""_w,
    "Im Auswahl-Fenster kannst du links anklicken, welche Größen du "_w,
    "bearbeiten möchtest. "_w,
    "Rechts sind zudem vier Schalter:"_w,
    "Mit dem oberen Schalter legst du fest, ob du Größen zerlegen oder "_w,
    "verbinden möchtest."_w,
    "Größen zerlegen heißt z.B., aus 11 cm machst du 1 dm 1 cm."_w,
    "Größen verbinden bedeutet umgekehrt, aus 1 dm 1 cm machst du 11 cm."_w,
    "Mit dem zweiten Schalter wählst du zwischen natürlichen Zahlen und "_w,
    "Komma-Zahlen. Mit Komma-Zahlen gilt:"_w,
    "Größen zerlegen heißt jetzt z.B., aus 1,1 cm wird 1 cm 1 mm."_w,
    "Größen verbinden bedeutet jetzt, aus 1 cm 1 mm wird 1,1 cm."_w,
    "Mit dem dritten Schalter speicherst du die aktuelle Einstellung; "_w,
    "sie gilt dann auch beim nächsten Start."_w,
    "Mit dem vierten Schalter geht es zurück zum Spiel."_w,
    ""_w,
    "*** Wie läuft das Spiel ab?"_w,
    ""_w,
    "Wenn du auf \"Aufgabe stellen\" geklickt hast, erscheint die Aufgabe "_w,
    "im Fenster mit den drei hervorgehobenen Zeilen. Je nach Spieltyp "_w,
    "sollst du die angezeigte Größe zerlegen oder"_w,
    "vebinden (Beispiele siehe oben)."_w,
    "Deine Lösung tippst du in die mittlere Zeile ein."_w,
    "Dann klickst du auf den mittleren Schalter unten, auf dem jetzt "_w,
    "\"Eingabe prüfen\" steht."_w,
    "Danach erscheint in der dritten Zeile die richtige Lösung. "_w,
    "Das Programm vergleicht sie mit deiner Lösung und zeigt dir das "_w,
    "Ergebnis rechts unter dem Eingabe-Fenster."_w,
    "Danach kannst du dir eine neue Aufgabe stellen lassen."_w,
    ""_w,
    "*** Wie entstand das Spiel?"_w,
    ""_w,
    "Die erste Fassung von \"Messwirbel\" entstand im Sommer 2008 in einer "_w,
    "Mathematik-AG: Die Schülerinnen und Schüler wollten ein Spiel, das "_w,
    "Aufgaben zum Umwandeln von Größen stellt und sofort nachrechnet."_w,
    "Ihr Lehrer schrieb es in den Sommerferien, die Klasse testete es "_w,
    "und fand die ersten Fehler."_w,
    "Im Herbst 2012 kamen die Komma-Zahlen, die Flächen-, Raum- und "_w,
    "Hohlmaße und das Auswahl-Fenster dazu; seit 2013 merkt sich das "_w,
    "Spiel deine Einstellungen."_w,
    "Viel Spaß beim Üben!"_w,
};

} // namespace engine
