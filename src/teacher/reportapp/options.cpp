// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reportapp/options.h"

#include <optional>

#include "messwirbel_version.h"

namespace reportapp {

namespace {

const QString Program = QStringLiteral("messwirbel-auswertung");
// Upper bound for --loeschen-aelter-als; the window's day spin box uses the same 0 to 36500 range.
constexpr int MaxDays = 36500;

// Starts from a fresh Options, so folder, PDF and CSV values parsed so far are dropped along with
// the run.
Options Refused(const QString& what) {
    Options options;
    options.Action = Options::Refuse;
    options.Text = base::UsageText(Program, what);
    return options;
}

// Tells base::ReadOptions which names take a value; -h, --help, -v and --version are not among
// them.
bool TakesValue(const QString& name) {
    return name == QStringLiteral("--ordner") || name == QStringLiteral("--ausgabe") ||
           name == QStringLiteral("--csv") || name == QStringLiteral("--loeschen-aelter-als");
}

std::optional<QString> ApplyValue(const QString& name, const QString& value, Options& options) {
    // An empty value is refused for every name, e.g. `--ordner ""` gives "zu --ordner fehlt der
    // Wert".
    if (value.isEmpty())
        return QStringLiteral("zu %1 fehlt der Wert").arg(name);
    if (name == QStringLiteral("--ordner")) {
        options.Folder = value;
    } else if (name == QStringLiteral("--ausgabe")) {
        options.Pdf = value;
    } else if (name == QStringLiteral("--csv")) {
        options.Csv = value;
    } else {
        // When WholeNumber gives nothing, the refusal names the range 0 to MaxDays and quotes the
        // value as typed.
        const std::optional<qulonglong> days = base::WholeNumber(value, MaxDays);
        if (!days)
            return QStringLiteral("--loeschen-aelter-als ist eine Zahl von Tagen, 0 bis %1 "
                                  "(0 löscht alle Protokolle), nicht „%2“")
                .arg(MaxDays)
                .arg(value);
        // The cast cannot overflow, since the value is at most MaxDays.
        options.DeleteOlderThan = static_cast<int>(*days);
    }
    return std::nullopt;
}

// Help wins over version, and both win over a run: `--help --csv x.csv` shows help and writes
// nothing.
Options Decided(Options options, bool wantsHelp, bool wantsVersion) {
    if (wantsHelp) {
        options.Action = Options::ShowHelp;
        options.Text = HelpText();
    } else if (wantsVersion) {
        options.Action = Options::ShowVersion;
        options.Text = VersionText();
    } else if (!options.Pdf.isEmpty() || !options.Csv.isEmpty() || options.DeleteOlderThan >= 0) {
        if (options.Folder.isEmpty())
            return Refused(QStringLiteral("--ordner fehlt: der Ordner mit den Protokollen"));
        options.Action = Options::Run;
    }
    return options;
}

} // namespace

QString HelpText() {
    return QStringLiteral(
               "Aufruf: %1 [Optionen]\n"
               "Messwirbel-Auswertung: die Übungsprotokolle einer Klasse als Bericht (PDF)\n"
               "und Tabelle (CSV); alte Protokolle löschen.\n"
               "Ohne --ausgabe, --csv und --loeschen-aelter-als öffnet sich das Fenster.\n\n"
               "Optionen:\n"
               "  --ordner ORDNER    der Ordner mit den Protokollen (*.mwlog)\n"
               "  --ausgabe DATEI.pdf\n"
               "                     den Bericht als PDF schreiben: Übersicht der Klasse,\n"
               "                     dann eine Seite je Kürzel\n"
               "  --csv DATEI.csv    eine Zeile je Kürzel und Größe, für eine Tabellen-\n"
               "                     kalkulation (Semikolon, UTF-8)\n"
               "  --loeschen-aelter-als TAGE\n"
               "                     danach die Protokolle löschen, deren Tag mindestens\n"
               "                     TAGE Tage zurückliegt; 0 löscht alle\n"
               "  -h, --help         diese Hilfe zeigen\n"
               "  -v, --version      die Versionsnummer zeigen\n\n"
               "Beispiel:\n"
               "  %1 --ordner /srv/klasse7/protokolle --ausgabe bericht.pdf \\\n"
               "      --csv bericht.csv --loeschen-aelter-als 0\n\n"
               "Gelöscht wird nur, wenn Bericht und Tabelle geschrieben sind.\n"
               "Rückgabewert: 0 bei Erfolg, 1 wenn eine Datei nicht geschrieben oder gelöscht\n"
               "werden kann, 2 bei falschen Optionen.\n")
        .arg(Program);
}

QString NoDesktopText() {
    return QStringLiteral("%1: Das Fenster braucht einen grafischen Desktop; hier ist keiner "
                          "erreichbar.\nOhne Desktop schreibt %1 --ordner ORDNER --ausgabe "
                          "DATEI.pdf den Bericht als PDF.\n")
        .arg(Program);
}

QString VersionText() {
    return QStringLiteral("%1 %2\n").arg(Program, QStringLiteral(MESSWIRBEL_VERSION));
}

// A repeated option overwrites the earlier value, since ApplyValue assigns: `--csv a.csv --csv
// b.csv` writes only b.csv.
Options ParseOptions(const QStringList& arguments) {
    Options options;
    bool wantsHelp = false;
    bool wantsVersion = false;
    const auto take = [&](const base::OptionWord& word) -> std::optional<QString> {
        if (word.Value)
            return ApplyValue(word.Name, *word.Value, options);
        if (word.Name == QStringLiteral("-h") || word.Name == QStringLiteral("--help"))
            wantsHelp = true;
        else if (word.Name == QStringLiteral("-v") || word.Name == QStringLiteral("--version"))
            wantsVersion = true;
        else
            return QStringLiteral("unbekannte Option „%1“").arg(word.Typed);
        return std::nullopt;
    };
    // A refusal returned here wins over --help and --version, since Decided is then never reached.
    if (const std::optional<QString> refusal = base::ReadOptions(arguments, TakesValue, take))
        return Refused(*refusal);
    return Decided(options, wantsHelp, wantsVersion);
}

} // namespace reportapp
