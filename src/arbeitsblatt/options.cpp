// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "arbeitsblatt/options.h"

#include <limits>
#include <optional>

#include "base/command_line.h"
#include "base/text.h"
#include "messwirbel_version.h"

namespace arbeitsblatt {

namespace {

// The name in every message, whatever argv[0] says: a teacher's script may
// call the program by a path, and the help names the command to type.
const QString Program = QStringLiteral("messwirbel-arbeitsblatt");

Options Refused(const QString& what) {
    Options options;
    options.Action = Options::Refuse;
    options.Text = base::UsageText(Program, what);
    return options;
}

// German quotation marks, as in the game's messages; they also show an
// empty or blank value, which plain text would hide.
QString Quoted(const QString& text) {
    return QStringLiteral("„%1“").arg(text);
}

// Digits only: no sign, no blank, no "0x". toULongLong alone would take
// "+5" and " 5"; a script's typo should be refused, not guessed.
std::optional<qulonglong> Whole(const QString& text, qulonglong most) {
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > most)
        return std::nullopt;
    return value;
}

// The symbols as --groessen takes them, in the game's order of families;
// the help and the refusal list the same, from the same table.
QString AllowedSymbols() {
    QStringList symbols;
    for (model::QuantityFamily f = 0; f < model::FamilyCount; ++f)
        symbols << base::FromCp1252(worksheet::FamilySymbol(f));
    return symbols.join(QStringLiteral(","));
}

} // namespace

QString HelpText() {
    return QStringLiteral(
               "Aufruf: %1 [Optionen]\n"
               "Messwirbel-Arbeitsblätter: Aufgaben zum Größen-Umwandeln mit Lösungen als "
               "PDF.\n"
               "Ohne --ausgabe öffnet sich das Fenster mit den angegebenen Einstellungen.\n\n"
               "Optionen:\n"
               "  --groessen LISTE   Größen, durch Kommas getrennt: %2\n"
               "                     (E, m2, m3 gehen auch; Vorgabe: m,kg,€,s)\n"
               "  --typ zerlegen|verbinden\n"
               "                     Spieltyp (Vorgabe: zerlegen)\n"
               "  --komma            Komma-Zahlen (sonst natürliche Zahlen)\n"
               "  --anzahl N         Zahl der Aufgaben, 10 bis 40 (Vorgabe: 20)\n"
               "  --nummer N         Nummer des Blattes (Vorgabe: eine neue); gleiche Nummer\n"
               "                     und Einstellungen ergeben das gleiche Blatt\n"
               "  --ueberschrift TEXT\n"
               "                     Überschrift (Vorgabe: der Spieltyp)\n"
               "  --ausgabe DATEI.pdf\n"
               "                     das Blatt ohne Fenster als PDF schreiben\n"
               "  -h, --help         diese Hilfe zeigen\n"
               "  -v, --version      die Versionsnummer zeigen\n\n"
               "Beispiel:\n"
               "  %1 --groessen m,kg,€ --typ zerlegen --komma --anzahl 20 --nummer 4711 \\\n"
               "      --ausgabe blatt.pdf\n\n"
               "Rückgabewert: 0 bei Erfolg, 1 wenn die Datei nicht geschrieben werden kann,\n"
               "2 bei falschen Optionen.\n")
        .arg(Program, AllowedSymbols());
}

QString VersionText() {
    return QStringLiteral("%1 %2\n").arg(Program, QStringLiteral(MESSWIRBEL_VERSION));
}

namespace {

// The options that take a value, given as the next argument or after "=";
// the others are switches.
bool TakesValue(const QString& name) {
    return name == QStringLiteral("--groessen") || name == QStringLiteral("--typ") ||
           name == QStringLiteral("--anzahl") || name == QStringLiteral("--nummer") ||
           name == QStringLiteral("--ueberschrift") || name == QStringLiteral("--ausgabe");
}

// The families of --groessen, or the reason for refusing them.
std::optional<QString> ReadFamilies(const QString& value, worksheet::Families& selected) {
    selected = {};
    bool any = false;
    if (!value.trimmed().isEmpty()) {
        for (const QString& part : value.split(QLatin1Char(','))) {
            const QString symbol = part.trimmed();
            const auto family = worksheet::FamilyBySymbol(base::ToCp1252(symbol));
            if (!family)
                return QStringLiteral("unbekannte Größe %1 in --groessen; erlaubt sind %2 "
                                      "(und E, m2, m3)")
                    .arg(Quoted(symbol), AllowedSymbols());
            selected[*family] = true;
            any = true;
        }
    }
    if (!any)
        return QStringLiteral("--groessen braucht mindestens eine Größe, etwa --groessen m,kg");
    return std::nullopt;
}

// Applies one option that takes a value; the reason for refusing it when the
// value is wrong.
std::optional<QString> ApplyValue(const QString& name, const QString& value, Options& options) {
    worksheet::Choices& choices = options.Choices;
    if (name == QStringLiteral("--groessen"))
        return ReadFamilies(value, choices.Selected);
    if (name == QStringLiteral("--typ")) {
        if (value != QStringLiteral("zerlegen") && value != QStringLiteral("verbinden"))
            return QStringLiteral("--typ ist „zerlegen“ oder „verbinden“, nicht %1")
                .arg(Quoted(value));
        choices.SplitMode = value == QStringLiteral("zerlegen");
    } else if (name == QStringLiteral("--anzahl")) {
        const auto count = Whole(value, worksheet::MaxTasks);
        if (!count || *count < static_cast<qulonglong>(worksheet::MinTasks))
            return QStringLiteral("--anzahl ist eine Zahl von %1 bis %2, nicht %3")
                .arg(worksheet::MinTasks)
                .arg(worksheet::MaxTasks)
                .arg(Quoted(value));
        choices.TaskCount = static_cast<int>(*count);
    } else if (name == QStringLiteral("--nummer")) {
        const auto number = Whole(value, std::numeric_limits<std::uint32_t>::max());
        if (!number)
            return QStringLiteral("--nummer ist eine ganze Zahl von 0 bis %1, nicht %2")
                .arg(std::numeric_limits<std::uint32_t>::max())
                .arg(Quoted(value));
        choices.Number = static_cast<std::uint32_t>(*number);
    } else if (name == QStringLiteral("--ueberschrift")) {
        // Blanks squeezed as the window does, so the same heading gives
        // the same sheet from either.
        choices.Heading = base::ToCp1252(value.simplified());
    } else if (name == QStringLiteral("--ausgabe")) {
        // "--ausgabe=" from a script whose variable was empty: refused,
        // not taken for "no output" and a window on a server.
        if (value.isEmpty())
            return QStringLiteral("--ausgabe braucht einen Dateinamen");
        options.Output = value;
    }
    return std::nullopt;
}

} // namespace

// One pass over the arguments; the first mistake is reported and ends the
// parse, as the game's parser does. Help and version are only noted here,
// so that "--anzahl 99 --help" still reports the mistake first.
Options ParseOptions(const QStringList& arguments) {
    Options options;
    bool numberGiven = false;
    bool wantsHelp = false;
    bool wantsVersion = false;
    bool outputGiven = false;

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> value;
        // "--name=value" as one argument; "-x=..." has no meaning here.
        if (name.startsWith(QStringLiteral("--")) && name.contains(QLatin1Char('='))) {
            value = name.section(QLatin1Char('='), 1);
            name = name.section(QLatin1Char('='), 0, 0);
        }
        if (TakesValue(name)) {
            if (!value) {
                if (i + 1 >= arguments.size())
                    return Refused(QStringLiteral("zu %1 fehlt der Wert").arg(name));
                value = arguments[++i];
            }
            if (const std::optional<QString> refusal = ApplyValue(name, *value, options))
                return Refused(*refusal);
            numberGiven = numberGiven || name == QStringLiteral("--nummer");
            outputGiven = outputGiven || name == QStringLiteral("--ausgabe");
        } else if (value) {
            return Refused(QStringLiteral("die Option %1 nimmt keinen Wert an").arg(name));
        } else if (name == QStringLiteral("-h") || name == QStringLiteral("--help")) {
            wantsHelp = true;
        } else if (name == QStringLiteral("-v") || name == QStringLiteral("--version")) {
            wantsVersion = true;
        } else if (name == QStringLiteral("--komma")) {
            options.Choices.DecimalMode = true;
        } else {
            return Refused(QStringLiteral("unbekannte Option %1").arg(Quoted(arguments[i])));
        }
    }

    if (wantsHelp) {
        options.Action = Options::ShowHelp;
        options.Text = HelpText();
    } else if (wantsVersion) {
        options.Action = Options::ShowVersion;
        options.Text = VersionText();
    } else {
        options.Action = outputGiven ? Options::WriteSheet : Options::OpenWindow;
    }
    // A new number for each call without one: two sheets of one lesson
    // differ, and the number printed on each finds it again.
    if (!numberGiven)
        options.Choices.Number = worksheet::NewSheetNumber();
    return options;
}

} // namespace arbeitsblatt
