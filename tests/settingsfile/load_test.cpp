// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the settings file: every damaged or unusual file ends in the
// defaults or in what its lines allow, and never in a message.

#include <gtest/gtest.h>

#include <QFile>
#include <QIODevice>

#include <optional>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "settings_files.h"
#include "settingsfile/settings.h"
#include "support/posix_only.h"
#include "support/row_name.h"
#include "support/settings_header.h"

using namespace settings;
using namespace engine;
using namespace model;

using namespace std::string_literals;

namespace {

const std::string Header = std::string(SettingsHeader) + "\r\n";

std::string Garbage() {
    std::string bytes;
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(char(b));
    return bytes;
}

struct LoadCase {
    const char* name;
    std::optional<std::string> file; // nullopt: no file at all
    bool split;
    bool decimal;
    std::string positions; // all seven
    int length;
    int breadth;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << c.name;
}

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

INSTANTIATE_TEST_SUITE_P(Settings, LoadTable, ::testing::ValuesIn(LoadCases), RowName);

// A second load (the start-up runs again) stores only the characters of a
// short line; the positions behind it keep what they held.
TEST(LoadSettings, ShortLineKeepsPositionsBehindIt) {
    SettingsDir dir;
    dir.Write(Header + " \r\n-+\r\n");
    GameState game;
    game.Selection = {{'+', '+', '+', '+', '+', '+', '+'}, 7};
    game.Breadth = 99;
    LoadSettings(game, dir.Path());
    EXPECT_EQ(SelectionPositions(game), "-++++++");
    EXPECT_EQ(game.Selection.Length, 2);
    EXPECT_EQ(game.Breadth, 7);
}

TEST(LoadSettings, UnreadableFileGivesTheFullDefault) {
    SettingsDir dir;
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

// POSIX only, these two: on Windows a symbolic link needs rights a pupil's
// account lacks (QFile::link makes a shortcut there), and no pipe or device
// can take a file's name in a folder.
#ifndef _WIN32
TEST(LoadSettings, FollowsASymbolicLinkToAFile) {
    SettingsDir dir;
    const QString target = dir.Path() + "/target";
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(Header + "zerlegen\r\n--+\r\n"));
    out.close();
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
                return std::string(game.SplitMode ? "S" : "-") + (game.DecimalMode ? "D" : "-") +
                       SelectionPositions(game) + std::to_string(game.Breadth);
            },
            10);
        EXPECT_TRUE(child.exited);
        EXPECT_EQ(child.output, "--++++---5");
    }
}
#else
POSIX_ONLY_TEST(LoadSettings, FollowsASymbolicLinkToAFile,
                "a symbolic link needs rights a pupil lacks");
POSIX_ONLY_TEST(LoadSettings, PipeOrDeviceGivesDefaultsWithoutBlocking,
                "no pipe or device takes a file's name in a folder");
#endif

struct BigLineCase {
    const char* name;
    std::string file;
    bool split;
    bool decimal;
    std::string positions;
    int breadth;
};

const std::size_t Big = 4 * 1024 * 1024 + 123;

// Lines far longer than the read bound: what lies behind it reads as the end
// of the file.
TEST(LoadSettings, VeryLongLines) {
    const BigLineCase cases[] = {
        {"OneHugeLine", std::string(Big, 'x') + "zerlegen", false, false, "++++---", 5},
        {"HugeHeader", std::string(Big, '+') + "\r\nzerlegen\r\n+-+\r\n", false, false, "++++---",
         5},
        {"HugeModeLineWordAtEnd", Header + std::string(Big, 'z') + "Komma\r\n+++----\r\n", false,
         false, "++++---", 5},
        {"HugeModeLineWordAtStart", Header + "zerlegen" + std::string(Big, '+') + "\r\n-+\r\n",
         true, false, "++++---", 5},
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

// Passes reads on to the file and counts the bytes the loader gets.
// Unbuffered, so that nothing is read ahead of what the loader asks for.
class CountingDevice : public QIODevice {
public:
    explicit CountingDevice(QIODevice& file) : file_(file) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 Count() const { return count_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 got = file_.read(data, maxSize);
        if (got > 0)
            count_ += got;
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& file_;
    qint64 count_ = 0;
};

std::string Describe(const GameState& game) {
    return std::string(game.SplitMode ? "S" : "-") + (game.DecimalMode ? "D" : "-") +
           SelectionPositions(game) + "/" + std::to_string(game.Selection.Length) + "/" +
           std::to_string(game.Breadth);
}

struct Counted {
    std::string byDirectory; // as the program loads it
    std::string byDevice;    // the same file through the counting device
    qint64 bytesRead = 0;
};

Counted LoadCounted(const SettingsDir& dir) {
    Counted result;
    GameState game;
    LoadSettings(game, dir.Path());
    result.byDirectory = Describe(game);
    QFile file(QString::fromStdString(dir.File()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return result;
    CountingDevice counter(file);
    GameState counted;
    LoadSettings(counted, counter);
    result.byDevice = Describe(counted);
    result.bytesRead = counter.Count();
    return result;
}

const std::size_t Bound = SettingsReadLimit;

// A first line of exactly `end` bytes with its CR LF, so that the next line
// starts at offset `end`.
std::string HeaderOfLength(std::size_t end) {
    return std::string(end - 2, '*') + "\r\n";
}

// The read bound counts as the end of the file: a line cut by it reads as far
// as it got, a line behind it as missing.
TEST(LoadSettings, ReadBoundIsTheEndOfTheFile) {
    const LoadCase cases[] = {
        {"SelectionLineCutByTheBound", HeaderOfLength(Bound - 12) + "zerlegen\r\n" + "-++++\r\n",
         true, false, "-+-----", 2, 2},
        {"SelectionLineEndsAtTheBound", HeaderOfLength(Bound - 19) + "zerlegen\r\n" + "+-+-+-+\r\n",
         true, false, "+-+-+-+", 7, 5},
        {"CrCutFromItsLfByTheBound", HeaderOfLength(Bound - 12) + "zerlegen\r\n" + "+\r\n", true,
         false, "+------", 2, 2},
        {"ModeWordCutByTheBound", HeaderOfLength(Bound - 12) + "zerlegen Kom" + "ma\r\n+++++++\r\n",
         true, false, "++++---", 7, 5},
        {"ModeWordEndsAtTheBound", HeaderOfLength(Bound - 5) + "Komma" + "\r\n+++++++\r\n", false,
         true, "++++---", 7, 5},
        {"LinesBehindTheBoundReadAsMissing",
         HeaderOfLength(Bound) + "zerlegen, Komma-Zahlen\r\n+++++++\r\n", false, false, "++++---",
         7, 5},
        {"NoLineEndWithinTheBound", std::string(Bound, '+') + "\r\nzerlegen\r\n+++++++\r\n", false,
         false, "++++---", 7, 5},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsDir dir;
        dir.Write(*c.file);
        const std::string expected = std::string(c.split ? "S" : "-") + (c.decimal ? "D" : "-") +
                                     c.positions + "/" + std::to_string(c.length) + "/" +
                                     std::to_string(c.breadth);
        const Counted loaded = LoadCounted(dir);
        EXPECT_EQ(loaded.byDirectory, expected);
        EXPECT_EQ(loaded.byDevice, expected);
        EXPECT_LE(loaded.bytesRead, qint64(Bound));
    }
}

// Loads in a child, where an alarm ends a loader that does not stop instead
// of holding up the tests, and expects the defaults from at most the bound.
void ExpectDefaultsFromTheBound(const SettingsDir& dir) {
    const ChildResult child = RunInChild(
        [&] {
            const Counted loaded = LoadCounted(dir);
            return loaded.byDirectory + " " + loaded.byDevice + " " +
                   std::to_string(loaded.bytesRead);
        },
        20);
    ASSERT_TRUE(child.exited) << "the load did not end";
    const std::string defaults = "--++++---/7/5";
    const auto blank = child.output.rfind(' ');
    ASSERT_NE(blank, std::string::npos) << child.output;
    EXPECT_EQ(child.output.substr(0, blank), defaults + " " + defaults);
    const qint64 bytesRead = std::stoll(child.output.substr(blank + 1));
    EXPECT_GT(bytesRead, 0);
    EXPECT_LE(bytesRead, qint64(Bound));
}

// /proc/self/pagemap is a regular file that never ends and holds no line end.
TEST(LoadSettings, FileThatNeverEndsIsReadNoFurtherThanTheBound) {
    // Wine would reach the Linux file through drive Z: and make the link a
    // shortcut file.
    SKIP_UNLESS_POSIX("/proc/self/pagemap and symbolic links");
    const QString endless = QStringLiteral("/proc/self/pagemap");
    QFile probe(endless);
    if (!probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "cannot open " << endless.toStdString() << ": "
                     << probe.errorString().toStdString();
    probe.close();
    SettingsDir dir;
    ASSERT_TRUE(QFile::link(endless, QString::fromStdString(dir.File())));
    ExpectDefaultsFromTheBound(dir);
}

TEST(LoadSettings, SparseGigabyteWithoutLineEndIsReadNoFurtherThanTheBound) {
    SettingsDir dir;
    QFile file(QString::fromStdString(dir.File()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(1) << 30)) << file.errorString().toStdString();
    file.close();
    ExpectDefaultsFromTheBound(dir);
}

// The mode line is read in pieces; a word cut by the end of a piece must be
// found all the same, wherever the pieces end, unless the read bound cuts it.
TEST(LoadSettings, ModeWordAcrossEveryReadBoundary) {
    const std::string prefix = "*\n";
    for (const std::string word : {"zerlegen", "omma"}) {
        for (std::size_t boundary = 4096; boundary <= 256 * 1024; boundary *= 2) {
            for (std::size_t cut = 1; cut < word.size(); ++cut) {
                SCOPED_TRACE(word + " cut after " + std::to_string(cut) + " at " +
                             std::to_string(boundary));
                const std::size_t start = boundary - cut; // offset in the file
                std::string file = prefix + std::string(start - prefix.size(), '.') + word +
                                   std::string(100, '.') + "\n+\n";
                SettingsDir dir;
                dir.Write(file);
                GameState game;
                LoadSettings(game, dir.Path());
                const bool withinBound = start + word.size() <= SettingsReadLimit;
                EXPECT_EQ(game.SplitMode, withinBound && word == "zerlegen");
                EXPECT_EQ(game.DecimalMode, withinBound && word == "omma");
            }
        }
    }
}

// A word that is only complete when the pieces were joined wrongly: the
// two halves sit in different lines or are parted by other bytes.
TEST(LoadSettings, NoWordMadeUpFromPartsOfDifferentPlaces) {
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
