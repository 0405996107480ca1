// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the settings live: the working directory without options, the
// user's configuration directory with --user-settings, and the room preset
// along XDG_CONFIG_DIRS that is read but never written.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "settings_files.h"
#include "settingsfile/place.h"
#include "settingsfile/settings.h"
#include "support/posix_only.h"
#include "support/settings_header.h"

using namespace settings;
using namespace engine;

namespace {

// Every file written by these tests starts with this header line and its CR LF, so the loader
// finds the mode words on the second line and the selection on the third.
const std::string Header = std::string(SettingsHeader) + "\r\n";
// The preset holds both mode words and a selection with only the last position set, so loading it
// gives SplitMode and DecimalMode true and positions "------+".
const std::string PresetBytes = Header + "zerlegen, Komma-Zahlen\r\n------+\r\n";
// The pupil's own file differs from the preset in split mode and in the selection ("-+-----"), so
// each test can tell which of the two files was read.
const std::string OwnBytes = Header + " Komma-Zahlen\r\n-+-----\r\n";

// Reads a file as raw bytes; for a missing file the stream never opens, the iterator range is
// empty and the result is an empty string.
std::string ReadBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the parent directories first, so a preset deep under xdg/messwirbel needs only one call. A
// failed ASSERT here leaves only this helper, not the calling test.
void WriteBytes(const QString& path, const std::string& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good());
}

// HOME, XDG_CONFIG_HOME and XDG_CONFIG_DIRS pointed into a scratch tree, and
// the working directory moved there too; all restored afterwards.
class PlaceTest : public ::testing::Test {
protected:
    // Saves each variable's value, or the fact that it was unset, before changing it, so TearDown
    // can restore an unset variable as unset rather than as empty. HOME points to a scratch "home"
    // that is not made here.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // saved_ gets one entry per name in the order of Variables, which is the order TearDown
        // indexes by i.
        for (const char* name : Variables)
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                             : std::nullopt);
        // The old directory must be taken before setCurrent moves the process into the scratch
        // tree.
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(Path("work")));
        ASSERT_TRUE(QDir::setCurrent(Path("work")));
        qputenv("HOME", Path("home").toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CONFIG_DIRS");
    }

    // The old working directory comes back first, so the process no longer sits inside the scratch
    // tree when root_ is removed along with the fixture.
    void TearDown() override {
        QDir::setCurrent(previousDir_);
        for (std::size_t i = 0; i < std::size(Variables); ++i) {
            if (saved_[i])
                qputenv(Variables[i], *saved_[i]);
            else
                qunsetenv(Variables[i]);
        }
    }

    // Gives an absolute path below the scratch root; nothing is made or checked to exist.
    QString Path(const QString& relative) const { return root_.path() + "/" + relative; }

    // Every entry of the working directory: none may appear with the option.
    QStringList WorkEntries() const {
        // Hidden entries are listed too, so a hidden temporary file left behind by a save would
        // also make the list non-empty.
        return QDir(Path("work")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The order of these names is shared with saved_.
    static constexpr const char* Variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
    QTemporaryDir root_;
    std::vector<std::optional<QByteArray>> saved_;
    QString previousDir_;
};

// One row of the XDG table; "@" is expanded to the scratch root by the test loop before use.
struct XdgCase {
    const char* name;
    std::optional<const char*> configHome; // relative to the scratch root when not absolute
    std::optional<const char*> configDirs; // "@" stands for the scratch root
    const char* expectedDirectory;         // relative to the scratch root
    std::vector<QString> expectedPresets;  // "@" stands for the scratch root
};

#ifndef _WIN32 // POSIX only: the XDG places of a Linux desktop
// Each case sets or unsets both XDG variables itself, so no value carries over from the case
// before.
TEST_F(PlaceTest, UserConfigPlaceFollowsTheXdgVariables) {
    const XdgCase cases[] = {
        {"Unset", std::nullopt, std::nullopt, "home/.config/messwirbel", {"/etc/xdg/messwirbel"}},
        {"Empty", "", "", "home/.config/messwirbel", {"/etc/xdg/messwirbel"}},
        {"ConfigHomeSet", "@/cfg", std::nullopt, "cfg/messwirbel", {"/etc/xdg/messwirbel"}},
        {"RelativeConfigHomeIgnored",
         "cfg",
         std::nullopt,
         "home/.config/messwirbel",
         {"/etc/xdg/messwirbel"}},
        {"ConfigDirsInOrder",
         std::nullopt,
         "@/a:@/b/",
         "home/.config/messwirbel",
         {"@/a/messwirbel", "@/b/messwirbel"}},
        {"RelativeAndEmptyDirsSkipped",
         std::nullopt,
         "rel::@/b",
         "home/.config/messwirbel",
         {"@/b/messwirbel"}},
    };
    for (const XdgCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces every "@", so "@/a:@/b/" becomes "<root>/a:<root>/b/" and the expected
        // "@/a/messwirbel" becomes "<root>/a/messwirbel".
        const auto expand = [&](QString text) { return text.replace("@", root_.path()); };
        if (c.configHome)
            qputenv("XDG_CONFIG_HOME", expand(*c.configHome).toLocal8Bit());
        else
            qunsetenv("XDG_CONFIG_HOME");
        if (c.configDirs)
            qputenv("XDG_CONFIG_DIRS", expand(*c.configDirs).toLocal8Bit());
        else
            qunsetenv("XDG_CONFIG_DIRS");

        // A relative or empty XDG_CONFIG_HOME falls back to HOME's .config, and a trailing slash
        // in a config dir still gives a single slash before "messwirbel".
        const SettingsPlace place = UserConfigPlace();
        EXPECT_EQ(place.Directory.toStdString(), Path(c.expectedDirectory).toStdString());
        QStringList presets;
        for (const QString& p : c.expectedPresets)
            presets << expand(p);
        EXPECT_EQ(place.PresetDirectories, presets);
        // In every case the user's place both makes its folder and reports a save that writes
        // nothing.
        EXPECT_TRUE(place.CreateDirectory);
        EXPECT_TRUE(place.ReportNotCreated);
    }
}
#else
POSIX_ONLY_TEST_F(PlaceTest, UserConfigPlaceFollowsTheXdgVariables,
                  "the XDG places of a Linux desktop");
#endif

// Without the option, the place is the bare file name in whatever directory is current when
// loading or saving.
TEST_F(PlaceTest, WorkingDirectoryPlaceIsTheDesignedOne) {
    // Presets around do not matter without the option.
    qputenv("XDG_CONFIG_DIRS", Path("xdg").toLocal8Bit());
    // This preset sits where XDG_CONFIG_DIRS would find it; the default selection loaded below
    // shows it was not read.
    WriteBytes(Path("xdg/messwirbel/messwirbel.DEF"), PresetBytes);
    const SettingsPlace place = WorkingDirectoryPlace();
    // An empty Directory means the bare name, resolved against the current directory at each call.
    EXPECT_TRUE(place.Directory.isEmpty());
    EXPECT_TRUE(place.PresetDirectories.isEmpty());
    EXPECT_FALSE(place.ReportNotCreated);

    GameState game;
    LoadSettings(game, place);
    EXPECT_FALSE(game.SplitMode);
    EXPECT_EQ(SelectionPositions(game), "++++---");

    game.DecimalMode = true;
    // The saved file holds the decimal word and the default selection, and it is the only entry
    // made in the working directory.
    EXPECT_EQ(SaveSettings(game, place).Result, SaveOutcome::Saved);
    EXPECT_EQ(WorkEntries(), QStringList{"messwirbel.DEF"});
    EXPECT_EQ(ReadBytes(Path("work/messwirbel.DEF")), Header + " Komma-Zahlen\r\n++++---\r\n");

    // Read from where the process is at the moment, as the bare name would be.
    ASSERT_TRUE(QDir().mkpath(Path("elsewhere")));
    // No file exists in "elsewhere", so the load falls back to the defaults; the place did not
    // keep the directory that was current when it was built.
    ASSERT_TRUE(QDir::setCurrent(Path("elsewhere")));
    GameState other;
    LoadSettings(other, place);
    EXPECT_FALSE(other.DecimalMode);
}

// One row of the read-order table; nullopt means that file is not written at all.
struct ReadCase {
    const char* name;
    std::optional<std::string> own;          // the user's file
    std::optional<std::string> firstPreset;  // in the first XDG_CONFIG_DIRS entry
    std::optional<std::string> secondPreset; // in the second
    bool split;
    bool decimal;
    std::string positions;
};

TEST_F(PlaceTest, UserFileFirstThenTheFirstPresetAlongConfigDirs) {
    // Unlike the #ifndef tests, this one is compiled on Windows and skipped only at run time.
    SKIP_UNLESS_POSIX("the XDG places of a Linux desktop");
    // EmptyOwnFileStillWins shows that the choice depends on the own file existing, not on its
    // content: an empty file gives the defaults and the preset goes unread.
    const ReadCase cases[] = {
        {"OwnFileWins", OwnBytes, PresetBytes, std::nullopt, false, true, "-+-----"},
        {"EmptyOwnFileStillWins", "", PresetBytes, std::nullopt, false, false, "++++---"},
        {"FirstPreset", std::nullopt, PresetBytes, OwnBytes, true, true, "------+"},
        {"SecondPresetWhenFirstHasNone", std::nullopt, std::nullopt, PresetBytes, true, true,
         "------+"},
        {"NothingAnywhere", std::nullopt, std::nullopt, std::nullopt, false, false, "++++---"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh subtree per case keeps files from earlier cases out of this one; QTemporaryDir
        // replaces the XXXXXX.
        QTemporaryDir tree(Path("caseXXXXXX"));
        ASSERT_TRUE(tree.isValid());
        const QString t = tree.path();
        qputenv("XDG_CONFIG_HOME", (t + "/cfg").toLocal8Bit());
        // Two preset dirs, colon-separated, searched in order: sys1, then sys2.
        qputenv("XDG_CONFIG_DIRS", (t + "/sys1:" + t + "/sys2").toLocal8Bit());
        if (c.own)
            WriteBytes(t + "/cfg/messwirbel/messwirbel.DEF", *c.own);
        if (c.firstPreset)
            WriteBytes(t + "/sys1/messwirbel/messwirbel.DEF", *c.firstPreset);
        if (c.secondPreset)
            WriteBytes(t + "/sys2/messwirbel/messwirbel.DEF", *c.secondPreset);

        GameState game;
        LoadSettings(game, UserConfigPlace());
        EXPECT_EQ(game.SplitMode, c.split);
        EXPECT_EQ(game.DecimalMode, c.decimal);
        EXPECT_EQ(SelectionPositions(game), c.positions);
    }
    // None of the loads may leave anything in the working directory.
    EXPECT_TRUE(WorkEntries().isEmpty());
}

#ifndef _WIN32 // POSIX only: the XDG places of a Linux desktop
TEST_F(PlaceTest, FirstSaveMakesTheUserDirectoryAndLeavesPresetAndWorkingDirectoryAlone) {
    // HOME must exist so the save can make .config below it; the HomeMissing case below shows that
    // a missing home makes the save fail.
    ASSERT_TRUE(QDir().mkpath(Path("home")));
    qputenv("XDG_CONFIG_DIRS", Path("xdg").toLocal8Bit());
    const QString preset = Path("xdg/messwirbel/messwirbel.DEF");
    WriteBytes(preset, PresetBytes);
    // A file in the working directory does not count with the option.
    WriteBytes(Path("work/messwirbel.DEF"), OwnBytes);

    GameState game;
    LoadSettings(game, UserConfigPlace());
    EXPECT_TRUE(game.SplitMode);
    EXPECT_EQ(SelectionPositions(game), "------+");

    // Only split mode is changed, so the saved file keeps the preset's decimal word and its
    // selection "------+".
    game.SplitMode = false;
    const SaveOutcome outcome = SaveSettings(game, UserConfigPlace());
    ASSERT_EQ(outcome.Result, SaveOutcome::Saved) << outcome.Error.toStdString();
    const QString own = Path("home/.config/messwirbel/messwirbel.DEF");
    EXPECT_EQ(ReadBytes(own), Header + " Komma-Zahlen\r\n------+\r\n");
    for (const char* made : {"home/.config", "home/.config/messwirbel"}) {
        SCOPED_TRACE(made);
        // Masking with 0x0077 keeps only the group and other bits of QFileDevice::Permissions, so
        // any right for anyone but the owner makes the result non-zero.
        EXPECT_EQ(QFileInfo(Path(made)).permissions().toInt() & 0x0077, 0)
            << "not the user's alone";
    }
    EXPECT_EQ(ReadBytes(preset), PresetBytes);
    EXPECT_EQ(WorkEntries(), QStringList{"messwirbel.DEF"});
    EXPECT_EQ(ReadBytes(Path("work/messwirbel.DEF")), OwnBytes);

    // From now on the own file is read, not the preset.
    GameState again;
    // Now that the own file exists it comes first, and the preset's split mode is no longer seen.
    LoadSettings(again, UserConfigPlace());
    EXPECT_FALSE(again.SplitMode);
}
#else
POSIX_ONLY_TEST_F(PlaceTest, FirstSaveMakesTheUserDirectoryAndLeavesPresetAndWorkingDirectoryAlone,
                  "the XDG places of a Linux desktop");
#endif

#ifndef _WIN32 // POSIX only: the XDG places of a Linux desktop
// One way for a save to write nothing, paired with the message expected for it.
struct NothingWrittenCase {
    const char* name;
    const char* text; // the German cause, UTF-8
};

// In the pupil's own place a save that writes nothing fails with its cause,
// where the working directory passes it over in silence. A read-only file
// still keeps its choice (a teacher's lock), but the pupil is told.
TEST_F(PlaceTest, UserPlaceReportsASaveThatWritesNothing) {
    // The same cause is expected for the four cases in which a folder on the way is missing or
    // unusable.
    const char* const missing = "Der Ordner für die Datei ist nicht vorhanden.";
    const NothingWrittenCase cases[] = {
        {"HomeIsAPlainFile", missing},
        // An unmounted profile share: the home is not made in its place.
        {"HomeMissing", missing},
        {"FolderLinkToAShareNotMounted", missing},
        {"ConfigLinkToAShareNotMounted", missing},
        {"ReadOnlyFile", "Keine Berechtigung, die Datei zu schreiben."},
        {"DirectoryInTheFilesPlace", "An der Stelle der Datei steht ein Ordner."},
    };
    const QString own = Path("home/.config/messwirbel/messwirbel.DEF");
    for (const NothingWrittenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both removals run because the previous case may have left "home" as a directory or as a
        // plain file.
        QDir(Path("home")).removeRecursively();
        QFile::remove(Path("home"));
        const std::string name = c.name;
        if (name == "HomeIsAPlainFile") {
            WriteBytes(Path("home"), "not a directory"); // nothing below it, even for root
        } else if (name == "HomeMissing") {
            // nothing at all
        } else if (name == "FolderLinkToAShareNotMounted") {
            ASSERT_TRUE(QDir().mkpath(Path("home/.config")));
            // A link to a "share" that never exists; the check at the end of the case shows the
            // save did not make it through the link.
            ASSERT_TRUE(QFile::link(Path("share/messwirbel"), Path("home/.config/messwirbel")));
        } else if (name == "ConfigLinkToAShareNotMounted") {
            ASSERT_TRUE(QDir().mkpath(Path("home")));
            ASSERT_TRUE(QFile::link(Path("share/config"), Path("home/.config")));
        } else if (name == "ReadOnlyFile") {
            WriteBytes(own, OwnBytes);
            // The file is made read-only; write permission is given back at the end of the case.
            ASSERT_EQ(chmod(own.toLocal8Bit().constData(), 0444), 0);
        } else {
            // Making a directory at the file's own path puts a folder in its place.
            ASSERT_TRUE(QDir().mkpath(own));
        }

        GameState game;
        // Loading first, as the program does, then changing a field before the save.
        LoadSettings(game, UserConfigPlace());
        game.SplitMode = true;
        const SaveOutcome outcome = SaveSettings(game, UserConfigPlace());
        EXPECT_EQ(outcome.Result, SaveOutcome::Failed);
        EXPECT_EQ(outcome.Error.toStdString(), c.text);
        if (name == "ReadOnlyFile") {
            // The read-only file keeps its bytes despite the failed save.
            EXPECT_EQ(ReadBytes(own), OwnBytes);
        }

        // The same without the option stays silent, as designed.
        SettingsPlace silent = UserConfigPlace();
        // The same place with reporting turned off must give NotCreated with an empty error in
        // every case, including the read-only file and the folder in the file's place.
        silent.ReportNotCreated = false;
        const SaveOutcome quiet = SaveSettings(game, silent);
        EXPECT_EQ(quiet.Result, SaveOutcome::NotCreated);
        EXPECT_TRUE(quiet.Error.isEmpty());
        EXPECT_TRUE(WorkEntries().isEmpty());
        // Neither save may make the target of a dangling link.
        EXPECT_FALSE(QFileInfo::exists(Path("share"))) << "made behind a link";
        if (name == "HomeMissing") {
            // The save must not make a missing home.
            EXPECT_FALSE(QFileInfo::exists(Path("home"))) << "the home made";
        }
        if (name == "ReadOnlyFile") {
            ASSERT_EQ(chmod(own.toLocal8Bit().constData(), 0644), 0);
        }
    }
}
#else
POSIX_ONLY_TEST_F(PlaceTest, UserPlaceReportsASaveThatWritesNothing,
                  "the XDG places of a Linux desktop");
#endif

#ifdef _WIN32
// Windows: the pupil's roaming %APPDATA% and the machine's %PROGRAMDATA%.
class WindowsPlaceTest : public PlaceTest {
protected:
    // Runs after the base SetUp, then saves and unsets the three Windows variables, so each case
    // sets only the ones it names.
    void SetUp() override {
        PlaceTest::SetUp();
        for (const char* name : WindowsVariables)
            windowsSaved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                    : std::nullopt);
        for (const char* name : WindowsVariables)
            qunsetenv(name);
    }

    // Restores in reverse order: the Windows variables first, then the base fixture's state.
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(WindowsVariables); ++i) {
            if (windowsSaved_[i])
                qputenv(WindowsVariables[i], *windowsSaved_[i]);
            else
                qunsetenv(WindowsVariables[i]);
        }
        PlaceTest::TearDown();
    }

    static constexpr const char* WindowsVariables[] = {"APPDATA", "PROGRAMDATA", "ALLUSERSPROFILE"};
    std::vector<std::optional<QByteArray>> windowsSaved_;
};

// One row of the Windows table; nullopt in the expected fields means the home fallback or no
// preset.
struct WindowsCase {
    const char* name;
    std::optional<const char*> appData; // relative to the scratch root when not absolute
    std::optional<const char*> programData;
    std::optional<const char*> allUsers;
    std::optional<const char*> expectedDirectory; // nullopt: the home fallback
    std::optional<const char*> expectedPreset;    // nullopt: no preset
};

TEST_F(WindowsPlaceTest, UserConfigPlaceFollowsAppDataAndProgramData) {
    const WindowsCase cases[] = {
        {"BothSet", "@/roam", "@/pd", std::nullopt, "roam/Messwirbel", "pd/Messwirbel"},
        {"ProgramDataBeforeAllUsers", "@/roam", "@/pd", "@/all", "roam/Messwirbel",
         "pd/Messwirbel"},
        {"AllUsersWithoutProgramData", "@/roam", std::nullopt, "@/all", "roam/Messwirbel",
         "all/Messwirbel"},
        {"RelativeAppDataIgnored", "roam", "pd", std::nullopt, std::nullopt, std::nullopt},
        {"NothingSet", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const WindowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets a variable with "@" expanded, or unsets it for nullopt.
        const auto set = [&](const char* name, std::optional<const char*> value) {
            if (value)
                qputenv(name, QString(*value).replace("@", root_.path()).toLocal8Bit());
            else
                qunsetenv(name);
        };
        set("APPDATA", c.appData);
        set("PROGRAMDATA", c.programData);
        set("ALLUSERSPROFILE", c.allUsers);

        const SettingsPlace place = UserConfigPlace();
        // A missing or relative APPDATA falls back to the home path plus
        // AppData/Roaming/Messwirbel. RelativeAppDataIgnored also drops its relative PROGRAMDATA,
        // leaving no preset.
        const QString expected = c.expectedDirectory
                                     ? Path(*c.expectedDirectory)
                                     : QDir::homePath() + "/AppData/Roaming/Messwirbel";
        EXPECT_EQ(place.Directory.toStdString(), expected.toStdString());
        EXPECT_EQ(place.PresetDirectories,
                  c.expectedPreset ? QStringList{Path(*c.expectedPreset)} : QStringList{});
        // CreateDirectory is checked in every case; ReportNotCreated is not checked on this
        // platform.
        EXPECT_TRUE(place.CreateDirectory);
    }
}

TEST_F(WindowsPlaceTest, FirstSaveMakesTheRoamingFolderAndLeavesThePresetAlone) {
    // Windows folders use "Messwirbel" with a capital letter, whereas the XDG places use
    // "messwirbel".
    qputenv("APPDATA", Path("roam").toLocal8Bit());
    qputenv("PROGRAMDATA", Path("pd").toLocal8Bit());
    const QString preset = Path("pd/Messwirbel/messwirbel.DEF");
    WriteBytes(preset, PresetBytes);

    GameState game;
    LoadSettings(game, UserConfigPlace());
    EXPECT_TRUE(game.SplitMode);
    EXPECT_EQ(SelectionPositions(game), "------+");

    game.SplitMode = false;
    ASSERT_EQ(SaveSettings(game, UserConfigPlace()).Result, SaveOutcome::Saved);
    EXPECT_EQ(ReadBytes(Path("roam/Messwirbel/messwirbel.DEF")),
              Header + " Komma-Zahlen\r\n------+\r\n");
    EXPECT_EQ(ReadBytes(preset), PresetBytes);
    // The save goes only to the roaming folder, never to the working directory.
    EXPECT_TRUE(WorkEntries().isEmpty());

    // From now on the pupil's own file is read, not the preset.
    GameState again;
    LoadSettings(again, UserConfigPlace());
    EXPECT_FALSE(again.SplitMode);
}
#endif

} // namespace
