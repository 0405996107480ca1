// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetapp/options.h"
#include "sheetapp/review.h"

#include <QFileInfo>

#include <limits>
#include <optional>

#include "base/command_line.h"
#include "base/text.h"
#include "messwirbel_version.h"
#include "worksheet/sheet_form.h"

namespace sheetapp {

namespace {

// The name in every message, whatever argv[0] says: a teacher's script may
// call the program by a path, and the help names the command to type.
const QString Program = QStringLiteral("messwirbel-arbeitsblatt");

// Every parse mistake leaves through here: main prints Text on standard error and exits with
// UsageExit. ParseOptions returns before the sheet number is drawn, so a refused Options keeps the
// default Choices.
Options Refused(const QString& what) {
    Options options;
    options.Action = Options::Refuse;
    options.Text = base::UsageText(Program, what);
    return options;
}

// German quotation marks, as in the game's messages; they also show an
// empty or blank value, which plain text would hide.
QString Quoted(const QString& text) {
    // For example, Quoted("abc") gives „abc“ and Quoted("") gives „“, so a refusal of an empty
    // value still shows something between the marks.
    return QStringLiteral("„%1“").arg(text);
}

// The symbols as --groessen takes them, in the game's order of families;
// the help and the refusal list the same, from the same table.
QString AllowedSymbols() {
    // Families run from 0 to FamilyCount - 1, and each symbol is turned from the game's CP1252
    // text into a QString. The symbols are joined by commas with no space, which is the form
    // ReadFamilies splits again.
    QStringList symbols;
    for (model::QuantityFamily f = 0; f < model::FamilyCount; ++f)
        symbols << base::FromCp1252(worksheet::FamilySymbol(f));
    return symbols.join(QStringLiteral(","));
}

} // namespace

// The first arg call fills every %1 (the help line and the example) and %2. Each later
// single-argument arg replaces the lowest placeholder left, so MaxHeadingLength goes into %3 and
// MaxGroups into %4. The return values listed in the text are plain words here, and nothing in
// this code ties them to WriteExit, UsageExit or the no-desktop status.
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
               "                     Überschrift, höchstens %3 Zeichen (Vorgabe: der Spieltyp)\n"
               "  --gruppen N        N Gruppen (1 bis %4) mit verschiedenen Aufgaben,\n"
               "                     „Gruppe A“, „Gruppe B“, … (Vorgabe: 1)\n"
               "  --einheiten LISTE  nur diese Einheiten, durch Kommas getrennt, etwa\n"
               "                     km,m,cm,kg,g; jede Aufgabe wandelt zwischen zwei\n"
               "                     benachbarten um; eine Größe ohne genannte Einheit behält\n"
               "                     die der Stufe (Vorgabe: alle, wie im Spiel)\n"
               "  --stellen N        höchstens N Ziffern in jeder Zahl (Vorgabe: wie im Spiel)\n"
               "  --nachkomma N      höchstens N Stellen nach dem Komma (Vorgabe: wie im Spiel)\n"
               "  --stufe 3/4|5|6|7  Aufgaben für die Klassenstufe: nur die dort gelernten\n"
               "                     Einheiten, je zwei benachbarte; --einheiten, --stellen und\n"
               "                     --nachkomma grenzen weiter ein (Vorgabe: wie im Spiel)\n"
               "  --wiederholung DATEI.mwlog oder ORDNER (auch mehrmals)\n"
               "                     die Aufgabenarten, die in diesen Protokollen am\n"
               "                     häufigsten falsch waren; Spieltyp und Zahlen wie bei\n"
               "                     der häufigsten\n"
               "  --ausgabe DATEI.pdf\n"
               "                     das Blatt ohne Fenster als PDF schreiben; die Lösungen\n"
               "                     stehen auf eigenen Seiten hinter allen Aufgaben\n"
               "  --loesungen DATEI.pdf\n"
               "                     die Lösungen stattdessen in eine eigene Datei\n"
               "  -h, --help         diese Hilfe zeigen\n"
               "  -v, --version      die Versionsnummer zeigen\n\n"
               "Beispiel:\n"
               "  %1 --groessen m,kg,€ --typ zerlegen --komma --anzahl 20 --nummer 4711 \\\n"
               "      --ausgabe blatt.pdf\n\n"
               "Gleiche Nummer und gleiche Einstellungen (Größen, Spieltyp, Zahlen, Anzahl,\n"
               "Gruppen, Grenzen) ergeben die gleichen Blätter; ein anderer Spieltyp oder\n"
               "andere Zahlen ergeben mit derselben Nummer andere Aufgaben.\n\n"
               "Rückgabewert: 0 bei Erfolg, 1 wenn die Datei nicht geschrieben werden kann,\n"
               "2 bei falschen Optionen oder wenn die Einstellungen zu wenige Aufgaben\n"
               "ergeben (dann wird keine Datei geschrieben), 3 ohne grafischen Desktop für\n"
               "das Fenster.\n")
        .arg(Program, AllowedSymbols())
        .arg(worksheet::MaxHeadingLength)
        .arg(worksheet::MaxGroups);
}

// main hands this text to platform::RunWindowProgram. Both %1 get the program name from the one
// arg call.
QString NoDesktopText() {
    return QStringLiteral("%1: Das Fenster braucht einen grafischen Desktop; hier ist keiner "
                          "erreichbar.\nOhne Desktop schreibt %1 --ausgabe DATEI.pdf das Blatt "
                          "als PDF.\n")
        .arg(Program);
}

// MESSWIRBEL_VERSION is pasted into QStringLiteral, so it has to expand to a string literal.
QString VersionText() {
    return QStringLiteral("%1 %2\n").arg(Program, QStringLiteral(MESSWIRBEL_VERSION));
}

namespace {

// The options that take a value, given as the next argument or after "=";
// the others are switches.
bool TakesValue(const QString& name) {
    // The list is built once, on the first call. A name in it takes the next argument or the part
    // after "=". A name listed here that neither ApplyValue nor ApplyClassValue handles is
    // accepted and ignored, because ApplyClassValue returns nothing for names it does not know.
    static const QStringList names = {
        QStringLiteral("--groessen"),     QStringLiteral("--typ"),
        QStringLiteral("--anzahl"),       QStringLiteral("--nummer"),
        QStringLiteral("--ueberschrift"), QStringLiteral("--ausgabe"),
        QStringLiteral("--loesungen"),    QStringLiteral("--gruppen"),
        QStringLiteral("--einheiten"),    QStringLiteral("--stellen"),
        QStringLiteral("--nachkomma"),    QStringLiteral("--stufe"),
        QStringLiteral("--wiederholung"),
    };
    return names.contains(name);
}

} // namespace

// For each family, unit indices run from TopUnit[f] down to 0, and bit u of Limits.Units[f] adds
// that unit's symbol. For example, mask 0b101 with TopUnit 2 adds unit 2, then unit 0. A family
// whose mask has no bit set adds nothing.
QString UnitsText(const worksheet::Limits& limits) {
    QStringList symbols;
    for (model::QuantityFamily f = 0; f < model::FamilyCount; ++f)
        for (int u = model::TopUnit[f]; u >= 0; --u)
            if ((limits.Units[f] >> u & 1) != 0)
                symbols << base::FromCp1252(model::UnitSymbols[f][u]);
    return symbols.join(QLatin1Char(','));
}

// worksheet::ReadUnits reads bytes, so the value is first turned into UTF-8. The QByteArray is
// kept in a local because the string_view points into it. On success, worksheet::ReadUnits has
// filled `limits` and nothing is returned.
std::optional<QString> ReadUnits(const QString& value, worksheet::Limits& limits) {
    const QByteArray utf8 = value.toUtf8();
    const auto refusal =
        worksheet::ReadUnits(std::string_view(utf8.constData(), utf8.size()), limits);
    if (!refusal)
        return std::nullopt;
    return QString::fromStdString(*refusal);
}

namespace {

// A whole number from `least` to `most` for the option `name`.
std::optional<QString> ReadBounded(const QString& name, const QString& value, int least, int most,
                                   int& target) {
    // WholeNumber gets `most` as its upper bound, so only the lower bound is checked here. For
    // example, "--gruppen 0" with least 1 is refused as „0“. On refusal `target` is left
    // unchanged. The cast to int relies on the number being at most `most`.
    const auto number = base::WholeNumber(value, static_cast<qulonglong>(most));
    if (!number || *number < static_cast<qulonglong>(least))
        return QStringLiteral("%1 ist eine Zahl von %2 bis %3, nicht %4")
            .arg(name)
            .arg(least)
            .arg(most)
            .arg(Quoted(value));
    target = static_cast<int>(*number);
    return std::nullopt;
}

// The options that limit and group the tasks; nothing when `name` is none.
std::optional<QString> ApplyClassValue(const QString& name, const QString& value,
                                       worksheet::Choices& choices) {
    if (name == QStringLiteral("--gruppen"))
        return ReadBounded(name, value, 1, worksheet::MaxGroups, choices.Groups);
    // A good unit list returns nothing here and falls through the later checks to the final
    // nullopt. ReadUnits writes straight into choices.Limit.
    if (name == QStringLiteral("--einheiten")) {
        if (const auto refusal = ReadUnits(value, choices.Limit))
            return QStringLiteral("--einheiten: %1").arg(*refusal);
    }
    if (name == QStringLiteral("--stellen"))
        return ReadBounded(name, value, worksheet::LeastDigits, worksheet::MostDigits,
                           choices.Limit.MaxDigits);
    // The command line takes 0 as the least; the window's -1 ("wie im Spiel") cannot be typed
    // here.
    if (name == QStringLiteral("--nachkomma"))
        return ReadBounded(name, value, 0, worksheet::MostDecimals, choices.Limit.MaxDecimals);
    if (name == QStringLiteral("--stufe")) {
        // The key is matched as UTF-8 bytes, so "3/4" is one key, not a fraction.
        const QByteArray key = value.toUtf8();
        const auto level = engine::LevelByKey(std::string_view(key.constData(), key.size()));
        if (!level)
            return QStringLiteral("--stufe ist 3/4, 5, 6 oder 7, nicht %1").arg(Quoted(value));
        choices.Level = *level;
    }
    // Names that none of the checks above know also end here and are accepted.
    return std::nullopt;
}

// The families of --groessen, or the reason for refusing them.
std::optional<QString> ReadFamilies(const QString& value, worksheet::Families& selected) {
    // The selection is cleared first, so a second --groessen replaces the first instead of adding
    // to it. A duplicate such as "m,m" sets the same flag twice. A value that is blank after
    // trimming skips the loop and is refused as naming no size.
    selected = {};
    bool any = false;
    if (!value.trimmed().isEmpty()) {
        for (const QString& part : value.split(QLatin1Char(','))) {
            const QString symbol = part.trimmed();
            // Each symbol is turned into CP1252 so it can be compared with the game's symbol
            // table.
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
    // Each branch either returns the refusal or stores the value. A repeated option keeps its last
    // value, except --wiederholung, which collects every path.
    if (name == QStringLiteral("--groessen"))
        return ReadFamilies(value, choices.Selected);
    if (name == QStringLiteral("--typ")) {
        if (value != QStringLiteral("zerlegen") && value != QStringLiteral("verbinden"))
            return QStringLiteral("--typ ist „zerlegen“ oder „verbinden“, nicht %1")
                .arg(Quoted(value));
        // The comparison is exact and case-sensitive, so "Zerlegen" is refused above.
        choices.SplitMode = value == QStringLiteral("zerlegen");
    } else if (name == QStringLiteral("--anzahl")) {
        // A count below MinTasks is refused here, and one above MaxTasks is refused by
        // WholeNumber's bound. Either way the message names both ends.
        const auto count = base::WholeNumber(value, worksheet::MaxTasks);
        if (!count || *count < static_cast<qulonglong>(worksheet::MinTasks))
            return QStringLiteral("--anzahl ist eine Zahl von %1 bis %2, nicht %3")
                .arg(worksheet::MinTasks)
                .arg(worksheet::MaxTasks)
                .arg(Quoted(value));
        choices.TaskCount = static_cast<int>(*count);
    } else if (name == QStringLiteral("--nummer")) {
        // The whole 32-bit range is allowed, 0 included. With the same choices, this is the number
        // that gives the same sheet again.
        const auto number = base::WholeNumber(value, std::numeric_limits<std::uint32_t>::max());
        if (!number)
            return QStringLiteral("--nummer ist eine ganze Zahl von 0 bis %1, nicht %2")
                .arg(std::numeric_limits<std::uint32_t>::max())
                .arg(Quoted(value));
        choices.Number = static_cast<std::uint32_t>(*number);
    } else if (name == QStringLiteral("--ueberschrift")) {
        // Blanks squeezed as the window does, so the same heading gives the
        // same sheet from either. UTF-8: a heading is no game text.
        if (value.simplified().size() > worksheet::MaxHeadingLength)
            return QStringLiteral("--ueberschrift ist höchstens %1 Zeichen lang")
                .arg(worksheet::MaxHeadingLength);
        // simplified() trims the ends and squeezes inner runs of whitespace to one space. The
        // length is the QString's size after that, and the heading is stored as UTF-8.
        choices.Heading = value.simplified().toStdString();
    } else if (name == QStringLiteral("--wiederholung")) {
        if (value.isEmpty())
            return QStringLiteral("--wiederholung braucht ein Protokoll oder einen Ordner");
        // The paths are only collected here. ParseOptions reads them after all options are taken.
        options.ReviewLogs << value;
    } else if (name == QStringLiteral("--ausgabe") || name == QStringLiteral("--loesungen")) {
        // "--ausgabe=" from a script whose variable was empty: refused,
        // not taken for "no output" and a window on a server.
        if (value.isEmpty())
            return QStringLiteral("%1 braucht einen Dateinamen").arg(name);
        (name == QStringLiteral("--ausgabe") ? options.Output : options.KeyOutput) = value;
    } else {
        // Every other option that takes a value goes here; see ApplyClassValue for which names it
        // handles.
        return ApplyClassValue(name, value, choices);
    }
    return std::nullopt;
}

// The key's own file goes with a sheet's file and is another file.
std::optional<QString> KeyFileRefusal(const Options& options) {
    // The checks run in order: no key file is fine, a key file without --ausgabe is refused, and
    // the same file for both is refused. Both names are made absolute against the current folder,
    // so "blatt.pdf" and "./blatt.pdf" count as the same file.
    if (options.KeyOutput.isEmpty())
        return std::nullopt;
    if (options.Output.isEmpty())
        return QStringLiteral("--loesungen geht nur zusammen mit --ausgabe");
    if (QFileInfo(options.KeyOutput).absoluteFilePath() ==
        QFileInfo(options.Output).absoluteFilePath())
        return QStringLiteral("--loesungen braucht eine andere Datei als --ausgabe");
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

    // base::ReadOptions calls this once per option word, and word.Value is set for the names
    // TakesValue accepts. The flags are set before the value is checked, but a refusal ends the
    // parse anyway.
    const auto take = [&](const base::OptionWord& word) -> std::optional<QString> {
        if (word.Value) {
            numberGiven = numberGiven || word.Name == QStringLiteral("--nummer");
            outputGiven = outputGiven || word.Name == QStringLiteral("--ausgabe");
            return ApplyValue(word.Name, *word.Value, options);
        }
        // Help and version are only noted, so later mistakes are still found and reported first.
        if (word.Name == QStringLiteral("-h") || word.Name == QStringLiteral("--help"))
            wantsHelp = true;
        else if (word.Name == QStringLiteral("-v") || word.Name == QStringLiteral("--version"))
            wantsVersion = true;
        else if (word.Name == QStringLiteral("--komma"))
            options.Choices.DecimalMode = true;
        else
            return QStringLiteral("unbekannte Option %1").arg(Quoted(word.Typed));
        return std::nullopt;
    };
    // ReadOptions ends at the first refusal that `take` returns.
    if (const std::optional<QString> refusal = base::ReadOptions(arguments, TakesValue, take))
        return Refused(*refusal);

    // With help or version asked for, the key-file check is skipped, so "--loesungen x.pdf --help"
    // still shows the help.
    if (!wantsHelp && !wantsVersion)
        if (const std::optional<QString> refusal = KeyFileRefusal(options))
            return Refused(*refusal);
    // The review runs after every option is applied. It sets SplitMode and DecimalMode from the
    // most missed kind, so it overrides --typ and --komma wherever they stand on the line.
    if (!wantsHelp && !wantsVersion && !options.ReviewLogs.isEmpty())
        if (const std::optional<QString> refusal = ApplyReview(options.ReviewLogs, options.Choices))
            return Refused(*refusal);
    if (wantsHelp) {
        options.Action = Options::ShowHelp;
        options.Text = HelpText();
    } else if (wantsVersion) {
        options.Action = Options::ShowVersion;
        options.Text = VersionText();
    } else {
        // Only --ausgabe picks the PDF without a window, since --loesungen alone was refused
        // above.
        options.Action = outputGiven ? Options::WriteSheet : Options::OpenWindow;
    }
    // A new number for each call without one: two sheets of one lesson
    // differ, and the number printed on each finds it again.
    if (!numberGiven)
        options.Choices.Number = worksheet::NewSheetNumber();
    return options;
}

} // namespace sheetapp
