// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet program's options: every documented spelling, and a German
// refusal with exit status 2 for each kind of bad input.
#include <gtest/gtest.h>

#include "messwirbel_version.h"
#include "model/cp1252.h"
#include "sheetapp/options.h"
#include "support/row_name.h"

using namespace sheetapp;
using namespace model::literals;

namespace {

Options Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("messwirbel-arbeitsblatt"));
    return ParseOptions(arguments);
}

// The space-separated spelling of each option; --komma is a flag and takes no value, and --ausgabe
// turns the run from opening the window into writing a sheet.
TEST(Options, TheIssuedExampleAndItsDefaults) {
    const Options options = Parse({"--groessen", "m,kg,€", "--typ", "zerlegen", "--komma",
                                   "--anzahl", "20", "--nummer", "4711", "--ausgabe", "blatt.pdf"});
    ASSERT_EQ(options.Action, Options::WriteSheet);
    EXPECT_EQ(options.Output, QStringLiteral("blatt.pdf"));
    const worksheet::Choices& c = options.Choices;
    // The seven families follow the help text's order m,kg,€,s,m²,m³,l, so "m,kg,€" sets exactly
    // the first three.
    EXPECT_EQ(c.Selected, (worksheet::Families{true, true, true, false, false, false, false}));
    EXPECT_TRUE(c.SplitMode);
    EXPECT_TRUE(c.DecimalMode);
    EXPECT_EQ(c.TaskCount, 20);
    EXPECT_EQ(c.Number, 4711u);

    // With no options the window opens with DefaultTasks tasks, natural numbers and a sheet number
    // of at least 10000.
    const Options plain = Parse({});
    EXPECT_EQ(plain.Action, Options::OpenWindow);
    EXPECT_EQ(plain.Choices.TaskCount, worksheet::DefaultTasks);
    EXPECT_FALSE(plain.Choices.DecimalMode);
    EXPECT_GE(plain.Choices.Number, 10000u);
}

TEST(Options, PlainSpellingsValuesWithEqualsAndHeading) {
    // The "--name=value" spelling. Spaces around " m2 " are dropped, E stands for € and m2 for m²,
    // and list order does not matter: m2,m3,E,l,s selects families 2 to 6. Number 0 is allowed.
    // The doubled spaces in the heading come back as single spaces. Without --ausgabe the window
    // opens.
    const Options options = Parse({"--groessen= m2 ,m3,E,l,s", "--typ=verbinden", "--anzahl=40",
                                   "--nummer=0", "--ueberschrift", "Übung  zum  3. März"});
    ASSERT_EQ(options.Action, Options::OpenWindow);
    EXPECT_EQ(options.Choices.Selected,
              (worksheet::Families{false, false, true, true, true, true, true}));
    EXPECT_FALSE(options.Choices.SplitMode);
    EXPECT_EQ(options.Choices.TaskCount, 40);
    EXPECT_EQ(options.Choices.Number, 0u);
    // The heading is no game text: UTF-8, any character.
    EXPECT_EQ(options.Choices.Heading, "Übung zum 3. März");
}

TEST(Options, ClassSetsLimitsAndTheKeyApart) {
    const Options options =
        Parse({"--gruppen", "3", "--einheiten", "km, m,cm,t,g,m2,E", "--stellen=5", "--nachkomma",
               "2", "--ausgabe", "a.pdf", "--loesungen", "b.pdf", "--ueberschrift", "Ω Übung ≤ 5"});
    ASSERT_EQ(options.Action, Options::WriteSheet);
    const worksheet::Choices& c = options.Choices;
    EXPECT_EQ(c.Groups, 3);
    // Each named unit sets one bit in its own family's mask: km, m and cm set bits 4, 3 and 1 of
    // Lengths, and t and g set bits 3 and 1 of Masses. Times, where nothing was named, stays 0.
    EXPECT_EQ(c.Limit.Units[model::Lengths], (1u << 4) | (1u << 3) | (1u << 1));
    EXPECT_EQ(c.Limit.Units[model::Masses], (1u << 3) | (1u << 1));
    EXPECT_EQ(c.Limit.Units[model::Areas], 1u << 3);
    EXPECT_EQ(c.Limit.Units[model::Money], 1u << 1);
    EXPECT_EQ(c.Limit.Units[model::Times], 0u);
    EXPECT_EQ(c.Limit.MaxDigits, 5);
    EXPECT_EQ(c.Limit.MaxDecimals, 2);
    EXPECT_EQ(options.KeyOutput, QStringLiteral("b.pdf"));
    EXPECT_EQ(c.Heading, "Ω Übung ≤ 5");
    // UnitsText writes the list back in normal form: spaces removed, E as € and m2 as m². It is
    // grouped by family, so € comes before m² even though the input named m2 first.
    EXPECT_EQ(UnitsText(c.Limit), QStringLiteral("km,m,cm,t,g,€,m²"));

    // Without --gruppen, the limit options and --loesungen, the defaults are one group, the
    // default Limits and no separate key file.
    const Options plain = Parse({"--ausgabe", "a.pdf"});
    EXPECT_EQ(plain.Choices.Groups, 1);
    EXPECT_EQ(plain.Choices.Limit, worksheet::Limits{});
    EXPECT_TRUE(plain.KeyOutput.isEmpty());
}

TEST(Options, HelpAndVersionInGerman) {
    // --help wins even after a valid option. The help text begins with the usage line and lists
    // the symbols in family order.
    const Options help = Parse({"--anzahl", "12", "--help"});
    EXPECT_EQ(help.Action, Options::ShowHelp);
    EXPECT_TRUE(help.Text.contains(QStringLiteral("--groessen LISTE")));
    EXPECT_TRUE(help.Text.contains(QStringLiteral("m,kg,€,s,m²,m³,l")));
    EXPECT_TRUE(help.Text.startsWith(QStringLiteral("Aufruf: messwirbel-arbeitsblatt")));
    // -v is the short spelling; the version text is the program name, the build's version and a
    // newline.
    const Options version = Parse({"-v"});
    EXPECT_EQ(version.Action, Options::ShowVersion);
    EXPECT_EQ(version.Text, QStringLiteral("messwirbel-arbeitsblatt " MESSWIRBEL_VERSION "\n"));
}

// One bad command line: a row name for the test, the arguments without the program name, and a
// UTF-8 fragment the message must contain.
struct Refusal {
    const char* name;
    QStringList arguments;
    const char* says;
};

class Refused : public testing::TestWithParam<Refusal> {};

// Every refusal has the same frame: the Refuse action, a message that starts with the program name
// and a message that ends with a hint to --help.
TEST_P(Refused, GermanMessageAndNoSheet) {
    const Options options = Parse(GetParam().arguments);
    EXPECT_EQ(options.Action, Options::Refuse);
    EXPECT_TRUE(options.Text.contains(QString::fromUtf8(GetParam().says)))
        << options.Text.toStdString();
    EXPECT_TRUE(options.Text.startsWith(QStringLiteral("messwirbel-arbeitsblatt: ")));
    EXPECT_TRUE(options.Text.endsWith(QStringLiteral("--help\n")));
}

// The rows cover several edges. Symbols are case-sensitive. An empty entry inside a list differs
// from a blank list. 9 and 41 sit just outside the count range 10 to 40. "-20" is taken as the
// value of --anzahl, not as an option. 4294967296 is 2^32, one past the largest 32-bit unsigned
// number. A leading + is refused. "./a.pdf" counts as the same file as "a.pdf". A heading of 101
// characters is one over the limit.
const Refusal Refusals[] = {
    {"UnknownSymbol", {"--groessen", "m,cm"}, "unbekannte Größe „cm“"},
    {"SymbolInWrongCase", {"--groessen", "KG"}, "unbekannte Größe „KG“"},
    {"EmptyEntry", {"--groessen", "m,,kg"}, "unbekannte Größe „“"},
    {"EmptyList", {"--groessen", ""}, "mindestens eine Größe"},
    {"BlankList", {"--groessen= "}, "mindestens eine Größe"},
    {"CountTooSmall", {"--anzahl", "9"}, "von 10 bis 40, nicht „9“"},
    {"CountTooLarge", {"--anzahl", "41"}, "von 10 bis 40, nicht „41“"},
    {"CountNotANumber", {"--anzahl", "zwanzig"}, "nicht „zwanzig“"},
    {"CountNegative", {"--anzahl", "-20"}, "nicht „-20“"},
    {"NumberNotANumber", {"--nummer", "47a11"}, "--nummer ist eine ganze Zahl"},
    {"NumberTooLarge", {"--nummer", "4294967296"}, "nicht „4294967296“"},
    {"NumberWithSign", {"--nummer", "+5"}, "nicht „+5“"},
    {"UnknownType", {"--typ", "teilen"}, "„zerlegen“ oder „verbinden“"},
    {"MissingValue", {"--ausgabe"}, "zu --ausgabe fehlt der Wert"},
    {"EmptyOutput", {"--ausgabe="}, "--ausgabe braucht einen Dateinamen"},
    {"ValueForFlag", {"--komma=ja"}, "die Option --komma nimmt keinen Wert an"},
    {"UnknownOption", {"--farbe", "rot"}, "unbekannte Option „--farbe“"},
    {"StrayWord", {"blatt.pdf"}, "unbekannte Option „blatt.pdf“"},
    {"NoGroups", {"--gruppen", "0"}, "--gruppen ist eine Zahl von 1 bis 4, nicht „0“"},
    {"FiveGroups", {"--gruppen", "5"}, "--gruppen ist eine Zahl von 1 bis 4, nicht „5“"},
    {"UnknownUnit", {"--einheiten", "m,Meter"}, "--einheiten: unbekannte Einheit „Meter“"},
    {"NoUnit", {"--einheiten", " , "}, "--einheiten braucht mindestens eine Einheit"},
    {"OneDigit", {"--stellen", "1"}, "--stellen ist eine Zahl von 2 bis 10, nicht „1“"},
    {"ManyDigits", {"--stellen", "11"}, "--stellen ist eine Zahl von 2 bis 10"},
    {"ManyDecimals", {"--nachkomma", "10"}, "--nachkomma ist eine Zahl von 0 bis 9"},
    {"NegativeDecimals", {"--nachkomma", "-1"}, "nicht „-1“"},
    {"KeyWithoutSheet", {"--loesungen", "b.pdf"}, "--loesungen geht nur zusammen mit --ausgabe"},
    {"KeyOverSheet",
     {"--ausgabe", "a.pdf", "--loesungen", "./a.pdf"},
     "--loesungen braucht eine andere Datei als --ausgabe"},
    {"LongHeading",
     {"--ueberschrift", QString(101, QLatin1Char('x'))},
     "--ueberschrift ist höchstens 100 Zeichen lang"},
};

// The fourth argument gives gtest a name for each row, so a failing case is reported by name.
INSTANTIATE_TEST_SUITE_P(Options, Refused, testing::ValuesIn(Refusals), RowName);

} // namespace

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "practicelog/log_format.h"

namespace {

// Writes a practice log: one header, then one task line per (kind code, solved) pair. Only
// KindCode and the solved flag vary; the other task fields are fixed filler.
void WriteLog(const QString& path, const std::vector<std::pair<const char*, bool>>& kinds) {
    practicelog::Header header{
        "K07", {2026, 12, 17, 8, 5, 9}, "zerlegen", "Komma-Zahlen", "+++++++"};
    std::string text = practicelog::HeaderLines(header);
    for (const auto& [code, right] : kinds) {
        practicelog::TaskRecord task{"Flächenmaße", "1 = ", "x", "y", right, 0, ""};
        task.KindCode = code;
        task.KindName = "Name";
        text += practicelog::TaskLine(task);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

TEST(Options, WiederholungTakesTheKindsMissedMost) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Over both files 4-3-z-d is missed three times (twice in K07, once in K08) and 5-1-z-d twice,
    // so 4-3 is listed first. 0-0-v-n was solved and is left out.
    WriteLog(dir.filePath("K07_2026-12-17_0805.mwlog"),
             {{"5-1-z-d", false}, {"4-3-z-d", false}, {"4-3-z-d", false}, {"0-0-v-n", true}});
    WriteLog(dir.filePath("K08_2026-12-17_0805.mwlog"), {{"5-1-z-d", false}, {"4-3-z-d", false}});
    const Options folder = Parse({"--wiederholung", dir.path()});
    ASSERT_EQ(folder.Action, Options::OpenWindow) << folder.Text.toStdString();
    // Each missed code comes back as a TaskKind. Because both codes carry z and d, the window
    // opens with SplitMode and DecimalMode set.
    const std::vector<engine::TaskKind> missed = {{4, 3, true, true}, {5, 1, true, true}};
    EXPECT_EQ(folder.Choices.Kinds, missed);
    EXPECT_TRUE(folder.Choices.SplitMode);
    EXPECT_TRUE(folder.Choices.DecimalMode);
    // Naming the two files one by one, with either spelling, gives the same list as naming their
    // folder.
    const Options one = Parse({"--wiederholung", dir.filePath("K08_2026-12-17_0805.mwlog"),
                               "--wiederholung=" + dir.filePath("K07_2026-12-17_0805.mwlog")});
    EXPECT_EQ(one.Choices.Kinds, missed);
}

TEST(Options, WiederholungRefusals) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteLog(dir.filePath("right.mwlog"), {{"4-3-z-d", true}});
    QFile foreign(dir.filePath("brief.txt"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("Liebe Eltern,\n");
    foreign.close();
    const struct {
        const char* name;
        QString path;
        const char* textHas;
    } rows[] = {
        {"Missing", dir.filePath("fehlt.mwlog"), "kann nicht gelesen werden"},
        {"NotALog", dir.filePath("brief.txt"), "kein Messwirbel-Protokoll"},
        {"NothingMissed", dir.filePath("right.mwlog"), "keine falsch gelöste Aufgabenart"},
        {"Empty", "", "braucht ein Protokoll"},
    };
    for (const auto& row : rows) {
        // A missing file, a file that is not a log, a log with nothing missed and an empty path
        // are each refused with their own message.
        const Options options = Parse({"--wiederholung=" + row.path});
        EXPECT_EQ(options.Action, Options::Refuse) << row.name;
        EXPECT_TRUE(options.Text.contains(QString::fromUtf8(row.textHas)))
            << row.name << ": " << options.Text.toStdString();
    }
}

} // namespace
