// Loading the settings file: every damaged or unusual file ends in the
// defaults or in what its lines allow, and never in a message.

#include <gtest/gtest.h>

#include <QFile>

#include <optional>
#include <string>
#include <sys/stat.h>

#include "settings/settings.h"
#include "settings_files.h"

using namespace settings;
using namespace engine;
using namespace model;

using namespace std::string_literals;

namespace {

// Loading skips the first line whatever it holds. "*" alone works in LfLineEnds, and mode words in
// it are ignored in WordsInHeaderDoNotCount.
const std::string Header = "* MesswirbelII 0.0 * (v 0.0 - tannwerk vi/mxmviii * ix/mmxii)\r\n";

// Every byte value from 0 to 255 appears twice, 512 bytes in all, including NUL, CR and LF. The
// expected result is still the full default.
std::string Garbage() {
    std::string bytes;
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(char(b));
    return bytes;
}

// breadth is the number of "+" among all seven positions plus one. For example "++++---" gives 5,
// "+------" gives 2 and "+++++++" gives 8.
struct LoadCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no file at all
    bool split;
    bool decimal;
    std::string positions; // all seven
    int length;
    int breadth;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << c.name;
}

// Traced from the rows, only LF or a CRLF pair ends a line, so a lone CR counts as a selection
// character and becomes "-". Any character but "+" turns into "-". Length is capped at seven, and
// a selection with no "+" among its first seven falls back to the default. In the mode line,
// "zerlegen" must be lower case, while "omma" sets decimal whether "Komma" or "komma". A NUL
// inside "zer\0legen" breaks the word.
const LoadCase LoadCases[] = {
    // missing or short files
    {"NoFile", std::nullopt, false, false, "++++---", 7, 5},
    {"Empty", ""s, false, false, "++++---", 7, 5},
    {"HeaderOnly", Header, false, false, "++++---", 7, 5},
    {"HeaderWithoutLineEnd", "* MesswirbelII"s, false, false, "++++---", 7, 5},
    {"TwoLinesOnly", Header + "zerlegen, Komma-Zahlen\r\n", true, true, "++++---", 7, 5},
    {"SecondLineWithoutLineEnd", Header + "zerlegen, ", true, false, "++++---", 7, 5},
    {"EmptyThirdLine", Header + " Komma-Zahlen\r\n\r\n", false, true, "++++---", 7, 5},
    // the selection line
    {"NoPlusInThirdLine", Header + " \r\n-------\r\n", false, false, "++++---", 7, 5},
    {"NoPlusAmongFirstSeven", Header + " \r\n-------+\r\n", false, false, "++++---", 7, 5},
    {"AllSeven", Header + " \r\n+++++++\r\n", false, false, "+++++++", 7, 8},
    {"LongerThanSeven", Header + " \r\n+++++++++\r\n", false, false, "+++++++", 7, 8},
    {"OtherCharactersBecomeMinus", Header + " \r\n+x+-+--\r\n", false, false, "+-+-+--", 7, 4},
    {"ShortLineKeepsItsLength", Header + " \r\n-+\r\n", false, false, "-+-----", 2, 2},
    {"SixCharactersThenCrLf", Header + " \r\n+-+-+-\r\n", false, false, "+-+-+--", 6, 4},
    {"ThirdLineWithoutLineEnd", Header + " \r\n--+", false, false, "--+----", 3, 2},
    {"LfLineEnds", "*\nzerlegen\n++-\n"s, true, false, "++-----", 3, 3},
    {"CrInsideLineIsACharacter", Header + " \r\n+\r+\r\n", false, false, "+-+----", 3, 3},
    {"LoneCrAtEndOfFileIsACharacter", Header + " \r\n+-+-+-\r", false, false, "+-+-+--", 7, 4},
    {"FourthLineIgnored", Header + " \r\n+------\r\nzerlegen Komma\r\n+++++++\r\n", false, false,
     "+------", 7, 2},
    // the mode line
    {"SplitAndDecimal", Header + "zerlegen, Komma-Zahlen\r\n+------\r\n", true, true, "+------", 7,
     2},
    {"SplitOnly", Header + "zerlegen, \r\n+------\r\n", true, false, "+------", 7, 2},
    {"DecimalOnly", Header + " Komma-Zahlen\r\n+------\r\n", false, true, "+------", 7, 2},
    {"Neither", Header + " \r\n+------\r\n", false, false, "+------", 7, 2},
    {"LowerCaseKomma", Header + "komma\r\n+------\r\n", false, true, "+------", 7, 2},
    {"CapitalZerlegen", Header + "Zerlegen\r\n+------\r\n", false, false, "+------", 7, 2},
    {"WordsAnywhereInLine", Header + "xxzerlegenyyommazz\r\n+------\r\n", true, true, "+------", 7,
     2},
    {"WordsInHeaderDoNotCount", "zerlegen, Komma-Zahlen\r\n \r\n+------\r\n"s, false, false,
     "+------", 7, 2},
    {"WordsInSelectionLineDoNotCount", Header + " \r\nzerlegen Komma\r\n", false, false, "++++---",
     7, 5},
    // bytes that are no text
    {"OnlyNulBytes", "\0\0\0\0\0\0\0\0"s, false, false, "++++---", 7, 5},
    {"NulBytesInLines", "\0\r\nzer\0legen Ko\0mma omma\r\n+\0+\0\r\n"s, false, true, "+-+----", 4,
     3},
    {"BinaryGarbage", Garbage(), false, false, "++++---", 7, 5},
};

class LoadTable : public ::testing::TestWithParam<LoadCase> {};

// The file is written only when the optional holds, so NoFile leaves the directory without a
// settings file.
TEST_P(LoadTable, GivesModesSelectionAndBreadth) {
    const LoadCase& c = GetParam();
    SettingsDir dir;
    if (c.file)
        dir.Write(*c.file);
    GameState game;
    LoadSettings(game, dir.Path());
    EXPECT_EQ(game.SplitMode, c.split);
    EXPECT_EQ(game.DecimalMode, c.decimal);
    EXPECT_EQ(SelectionPositions(game), c.positions);
    EXPECT_EQ(game.Selection.Length, c.length);
    EXPECT_EQ(game.Breadth, c.breadth);
}

// The case name becomes the instance name; gtest accepts only letters, digits and underscores
// there, which every name in the table keeps to.
INSTANTIATE_TEST_SUITE_P(Settings, LoadTable, ::testing::ValuesIn(LoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A second load (the start-up runs again) stores only the characters of a
// short line; the positions behind it keep what they held.
TEST(LoadSettings, ShortLineKeepsPositionsBehindIt) {
    SettingsDir dir;
    dir.Write(Header + " \r\n-+\r\n");
    GameState game;
    // The state starts at all "+" with breadth 99. After "-+" only the first two positions change
    // and Length becomes 2. Breadth is recomputed over all seven positions: six "+" plus one gives
    // 7.
    game.Selection = {{'+', '+', '+', '+', '+', '+', '+'}, 7};
    game.Breadth = 99;
    LoadSettings(game, dir.Path());
    EXPECT_EQ(SelectionPositions(game), "-++++++");
    EXPECT_EQ(game.Selection.Length, 2);
    EXPECT_EQ(game.Breadth, 7);
}

TEST(LoadSettings, UnreadableFileGivesTheFullDefault) {
    SettingsDir dir;
    // A directory by the file's name cannot be read as a file. Unlike the short-line case above,
    // nothing of the previous state survives: both modes go off and the full default returns.
    QDir(dir.Path()).mkdir(SettingsFileName); // a directory of that name
    GameState game;
    game.SplitMode = game.DecimalMode = true;
    game.Selection = {{'-', '+', '-', '-', '-', '-', '-'}, 2};
    LoadSettings(game, dir.Path());
    EXPECT_FALSE(game.SplitMode);
    EXPECT_FALSE(game.DecimalMode);
    EXPECT_EQ(game.Selection, DefaultSelection());
    EXPECT_EQ(game.Breadth, 5);
}

TEST(LoadSettings, FollowsASymbolicLinkToAFile) {
    SettingsDir dir;
    const QString target = dir.Path() + "/target";
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(Header + "zerlegen\r\n--+\r\n"));
    out.close();
    // The link sits at the settings file's own path and points to a real file. Its content
    // ("zerlegen", then "--+") gives split mode and breadth 2.
    ASSERT_TRUE(QFile::link(target, QString::fromStdString(dir.File())));
    GameState game;
    LoadSettings(game, dir.Path());
    EXPECT_TRUE(game.SplitMode);
    EXPECT_EQ(SelectionPositions(game), "--+----");
    EXPECT_EQ(game.Breadth, 2);
}

// A pipe or a device by that name must neither block the start nor feed an
// endless first line; the child's alarm ends it if it does.
TEST(LoadSettings, PipeOrDeviceGivesDefaultsWithoutBlocking) {
    // A FIFO with no writer would make a plain open for reading wait for one, and /dev/zero yields
    // NUL bytes without end. Both must end in the defaults.
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        SettingsDir dir;
        if (std::string(kind) == "fifo")
            ASSERT_EQ(mkfifo(dir.File().c_str(), 0644), 0);
        else
            ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(dir.File())));
        const ChildResult child = RunInChild(
            [&] {
                GameState game;
                LoadSettings(game, dir.Path());
                // The child reports its result as one string. "--++++---5" stands for neither
                // mode, then the default positions, then breadth 5.
                return std::string(game.SplitMode ? "S" : "-") + (game.DecimalMode ? "D" : "-") +
                       SelectionPositions(game) + std::to_string(game.Breadth);
            },
            10);
        EXPECT_TRUE(child.exited);
        EXPECT_EQ(child.output, "--++++---5");
    }
}

struct BigLineCase {
    const char* name;
    std::string file;
    bool split;
    bool decimal;
    std::string positions;
    int breadth;
};

// This is 4 MiB plus 123 bytes, so a huge line does not end on a round size.
const std::size_t Big = 4 * 1024 * 1024 + 123;

TEST(LoadSettings, VeryLongLines) {
    // OneHugeLine has no line end, so all of it is the skipped first line and the defaults hold.
    // HugeHeader shows a first line over 4 MiB is still skipped to its end. "Komma" after 4 MiB of
    // "z" still sets decimal, so the whole mode line is searched. The huge selection line keeps
    // only its first seven "+", giving breadth 8.
    const BigLineCase cases[] = {
        {"OneHugeLine", std::string(Big, 'x') + "zerlegen", false, false, "++++---", 5},
        {"HugeHeader", std::string(Big, '+') + "\r\nzerlegen\r\n+-+\r\n", true, false, "+-+----",
         3},
        {"HugeModeLineWordAtEnd", Header + std::string(Big, 'z') + "Komma\r\n+++----\r\n", false,
         true, "+++----", 4},
        {"HugeModeLineWordAtStart", Header + "zerlegen" + std::string(Big, '+') + "\r\n-+\r\n",
         true, false, "-+-----", 2},
        {"HugeSelectionLine", Header + " \r\n" + std::string(Big, '+'), false, false, "+++++++", 8},
    };
    for (const BigLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsDir dir;
        dir.Write(c.file);
        GameState game;
        LoadSettings(game, dir.Path());
        EXPECT_EQ(game.SplitMode, c.split);
        EXPECT_EQ(game.DecimalMode, c.decimal);
        EXPECT_EQ(SelectionPositions(game), c.positions);
        EXPECT_EQ(game.Breadth, c.breadth);
    }
}

// The mode line is read in pieces; a word cut by the end of a piece must be
// found all the same, wherever the pieces end.
TEST(LoadSettings, ModeWordAcrossEveryReadBoundary) {
    const std::string prefix = "*\n";
    for (const std::string word : {"zerlegen", "omma"}) {
        for (std::size_t boundary = 4096; boundary <= 256 * 1024; boundary *= 2) {
            for (std::size_t cut = 1; cut < word.size(); ++cut) {
                SCOPED_TRACE(word + " cut after " + std::to_string(cut) + " at " +
                             std::to_string(boundary));
                // Traced for "zerlegen" with cut 3 at 4096: start is 4093, so "*\n" and 4091 dots
                // come first. The word's first three bytes then end at offset 4096 and its rest
                // begins there. Boundaries double from 4096 to 262144.
                const std::size_t start = boundary - cut; // offset in the file
                std::string file = prefix + std::string(start - prefix.size(), '.') + word +
                                   std::string(100, '.') + "\n+\n";
                SettingsDir dir;
                dir.Write(file);
                GameState game;
                LoadSettings(game, dir.Path());
                EXPECT_EQ(game.SplitMode, word == "zerlegen");
                EXPECT_EQ(game.DecimalMode, word == "omma");
            }
        }
    }
}

// A word that is only complete when the pieces were joined wrongly: the
// two halves sit in different lines or are parted by other bytes.
TEST(LoadSettings, NoWordMadeUpFromPartsOfDifferentPlaces) {
    // The word halves are split in four ways: between header and mode line, between mode and
    // selection line, by a dot, and by spaces. None may set a mode, so any joining of read pieces
    // must stay within one line and keep every byte between the halves.
    const char* files[] = {"*zerle\ngen\n+\n", "*\nzerle\ngen\n", "*\nzer.legen om\nma\n",
                           "*\nzerle gen o mma\n+\n"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        SettingsDir dir;
        dir.Write(file);
        GameState game;
        LoadSettings(game, dir.Path());
        EXPECT_FALSE(game.SplitMode);
        EXPECT_FALSE(game.DecimalMode);
    }
}

} // namespace
