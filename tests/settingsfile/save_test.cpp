// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the settings file: the exact bytes, the silent refusal where the
// file cannot be created, and a failed write that leaves the old file whole.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#ifdef _WIN32
#include "support/held_open.h"
#else
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "settings_files.h"
#include "settingsfile/place.h"
#include "settingsfile/settings.h"
#include "support/posix_only.h"
#include "support/settings_header.h"

using namespace settings;
using namespace engine;
using namespace model;

namespace {

const std::string Header = SettingsHeader;
const std::string TooLarge = "Die Datei ist zu groß.";

GameState Settings(bool split, bool decimal, const std::string& positions, int length) {
    GameState game;
    game.SplitMode = split;
    game.DecimalMode = decimal;
    std::copy(positions.begin(), positions.end(), game.Selection.Positions.begin());
    game.Selection.Length = length;
    return game;
}

struct SaveCase {
    bool split;
    bool decimal;
    std::string positions;
    int breadth;
    std::string modeLine;
};

TEST(SaveSettings, WritesExactBytesAndLoadsBackTheSame) {
    const SaveCase cases[] = {
        {true, true, "++++---", 5, "zerlegen, Komma-Zahlen"},
        {true, false, "-+-+-+-", 4, "zerlegen, "},
        {false, true, "+++++++", 8, " Komma-Zahlen"},
        {false, false, "------+", 2, " "},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE("mode line '" + c.modeLine + "'");
        SettingsDir dir;
        const GameState saved = Settings(c.split, c.decimal, c.positions, 7);
        EXPECT_EQ(ModeLine(saved), c.modeLine);
        const SaveOutcome outcome = SaveSettings(saved, dir.Path());
        EXPECT_EQ(outcome.Result, SaveOutcome::Saved);
        EXPECT_TRUE(outcome.Error.isEmpty());
        EXPECT_EQ(dir.Read(), Header + "\r\n" + c.modeLine + "\r\n" + c.positions + "\r\n");

        GameState loaded;
        LoadSettings(loaded, dir.Path());
        EXPECT_EQ(loaded.SplitMode, c.split);
        EXPECT_EQ(loaded.DecimalMode, c.decimal);
        EXPECT_EQ(loaded.Selection, saved.Selection);
        EXPECT_EQ(loaded.Breadth, c.breadth);
        EXPECT_EQ(dir.Entries(), QStringList{SettingsFileName}) << "no temporary file left";
    }
}

TEST(SaveSettings, HeaderLineIsFixed) {
    EXPECT_EQ(SettingsHeaderLine(), Header);
}

TEST(SaveSettings, ShortSelectionIsWrittenBackWithItsLength) {
    SettingsDir dir;
    dir.Write(Header + "\r\nzerlegen, \r\n-+\r\n");
    GameState game;
    LoadSettings(game, dir.Path());
    ASSERT_EQ(game.Selection.Length, 2);
    ASSERT_EQ(SaveSettings(game, dir.Path()).Result, SaveOutcome::Saved);
    EXPECT_EQ(dir.Read(), Header + "\r\nzerlegen, \r\n-+\r\n");
}

// The mode part is POSIX only: Windows keeps no such mode (0640 reads back
// as 0666 there).
TEST(SaveSettings, ReplacesALongerFileWholeAndKeepsItsMode) {
    SettingsDir dir;
    dir.Write(std::string(5000, 'x'));
#ifndef _WIN32
    ASSERT_EQ(chmod(dir.File().c_str(), 0640), 0);
#endif
    const GameState game = Settings(false, false, "+------", 7);
    ASSERT_EQ(SaveSettings(game, dir.Path()).Result, SaveOutcome::Saved);
    EXPECT_EQ(dir.Read(), Header + "\r\n \r\n+------\r\n");
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(stat(dir.File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

#ifdef _WIN32
// A read-only settings file locks the room's settings: it stays as it is.
// Windows form: the read-only attribute, which Qt sets for these permissions.
TEST(SaveSettings, ReadOnlyFileIsLeftUntouched) {
    SettingsDir dir;
    const std::string old = Header + "\r\n \r\n+------\r\n";
    dir.Write(old);
    const QString file = QString::fromStdString(dir.File());
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(file, readOnly));
    const SaveOutcome outcome = SaveSettings(Settings(true, true, "+++++++", 7), dir.Path());
    EXPECT_EQ(outcome.Result, SaveOutcome::NotCreated);
    EXPECT_TRUE(outcome.Error.isEmpty());
    EXPECT_EQ(dir.Read(), old);
    EXPECT_FALSE(QFileInfo(file).isWritable()) << "still read-only";
    EXPECT_EQ(dir.Entries(), QStringList{SettingsFileName});
    QFile::setPermissions(file, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}
#else
// A read-only settings file locks the room's settings: it stays as it is,
// even for root, who could write it.
TEST(SaveSettings, ReadOnlyFileIsLeftUntouched) {
    for (mode_t mode : {0444, 0400, 0}) {
        SCOPED_TRACE(mode);
        SettingsDir dir;
        const std::string old = Header + "\r\n \r\n+------\r\n";
        dir.Write(old);
        ASSERT_EQ(chmod(dir.File().c_str(), mode), 0);
        const SaveOutcome outcome = SaveSettings(Settings(true, true, "+++++++", 7), dir.Path());
        EXPECT_EQ(outcome.Result, SaveOutcome::NotCreated);
        EXPECT_TRUE(outcome.Error.isEmpty());
        struct stat st {};
        ASSERT_EQ(stat(dir.File().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(dir.Entries(), QStringList{SettingsFileName});
        // Mode 0 keeps anyone but root from reading it back.
        ASSERT_EQ(chmod(dir.File().c_str(), 0400), 0);
        EXPECT_EQ(dir.Read(), old);
    }
}
#endif

// A save killed between writing its temporary file and renaming it leaves
// the temporary file beside the settings file: the next save removes it, and
// nothing else of a name like it.
TEST(SaveSettings, NextSaveRemovesTheTemporaryFileOfAnInterruptedOne) {
    SettingsDir dir;
    QString strayName;
    {
        // Named the way QSaveFile names its temporary file. QTemporaryFile
        // keeps its handle until destroyed, which on Windows would keep the
        // file from being removed.
        QTemporaryFile stray(QString::fromStdString(dir.File()));
        stray.setAutoRemove(false);
        ASSERT_TRUE(stray.open());
        stray.write("complete new content");
        strayName = QFileInfo(stray.fileName()).fileName();
    }
    ASSERT_EQ(strayName.size(), int(std::strlen(SettingsFileName)) + 7) << strayName.toStdString();

    QStringList kept = {"MESSWIRBEL.DEF.abcdef", "messwirbel.DEF.abcde",  "messwirbel.DEF.abcdefg",
                        "messwirbel.DEF.abc-ef", "messwirbel.DEF.abc ef", "other.DEF.abcdef",
                        "messwirbel.DEFabcdefg"};
    for (const QString& name : kept) {
        QFile file(dir.Path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    ASSERT_TRUE(QDir(dir.Path()).mkdir("messwirbel.DEF.Folder"));
    kept << "messwirbel.DEF.Folder";
#ifndef _WIN32
    SettingsDir elsewhere;
    elsewhere.Write("somebody else's");
    ASSERT_EQ(symlink(elsewhere.File().c_str(), (dir.File() + ".LinkAb").c_str()), 0);
    kept << "messwirbel.DEF.LinkAb";
    if (geteuid() == 0) {
        // A stray file of another pupil may be that pupil's save just now.
        const std::string others = dir.File() + ".Others";
        QFile file(QString::fromStdString(others));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(chown(others.c_str(), 64211, 64200), 0);
        kept << "messwirbel.DEF.Others";
    }
#endif
    ASSERT_TRUE(dir.Entries().contains(strayName));

    ASSERT_EQ(SaveSettings(Settings(true, false, "++++---", 7), dir.Path()).Result,
              SaveOutcome::Saved);
    EXPECT_EQ(dir.Read(), Header + "\r\nzerlegen, \r\n++++---\r\n");
    kept << SettingsFileName;
    kept.sort();
    QStringList entries = dir.Entries();
    entries.sort();
    EXPECT_EQ(entries.join(" | ").toStdString(), kept.join(" | ").toStdString());
#ifndef _WIN32
    EXPECT_EQ(elsewhere.Read(), "somebody else's");
#endif
}

TEST(SaveSettings, UncreatableFileIsPassedOverInSilence) {
    SettingsDir dir;
    const QString regular = dir.Path() + "/plain";
    {
        QFile file(regular);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain");
    }
    QDir(dir.Path()).mkdir("taken");
    QDir(dir.Path() + "/taken").mkdir(SettingsFileName);

    const struct {
        const char* name;
        QString directory;
    } cases[] = {
        {"directory is a regular file", regular},
        {"below a regular file", regular + "/sub"},
        {"directory missing", dir.Path() + "/missing"},
        {"a directory has the name", dir.Path() + "/taken"},
    };
    const GameState game = Settings(true, false, "++++---", 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveOutcome outcome = SaveSettings(game, c.directory);
        EXPECT_EQ(outcome.Result, SaveOutcome::NotCreated);
        EXPECT_TRUE(outcome.Error.isEmpty());
    }
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"plain", "taken"}));
    EXPECT_EQ(QDir(dir.Path() + "/taken")
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{SettingsFileName});
    QFile plain(regular);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), "plain");
}

#ifdef _WIN32
// Windows has no file size limit. The same fault there, a save that fails
// after its file was created: another program holds the old file open, so
// the completely written new file cannot take its place.
TEST(SaveSettings, FailedSaveReportsTheCauseAndKeepsTheOldFile) {
    SettingsDir dir;
    const std::string old = Header + "\r\n \r\n+------\r\n";
    dir.Write(old);
    {
        const HeldOpen held(QString::fromStdString(dir.File()));
        ASSERT_TRUE(held.IsOpen());
        const SaveOutcome outcome = SaveSettings(Settings(true, true, "+++++++", 7), dir.Path());
        EXPECT_EQ(outcome.Result, SaveOutcome::Failed);
        EXPECT_FALSE(outcome.Error.isEmpty());
    }
    EXPECT_EQ(dir.Read(), old);
    EXPECT_EQ(dir.Entries(), QStringList{SettingsFileName}) << "no temporary file left";
}
POSIX_ONLY_TEST(SaveSettings, FailedWriteReportsTheSystemTextAndKeepsTheOldFile,
                "a file size limit; FailedSaveReportsTheSystemTextAndKeepsTheOldFile instead");
#else
// POSIX only (a file size limit in a forked child); Windows has the test
// above. Saves in a child whose file size limit stops the write part way;
// the limit and the ignored SIGXFSZ stay in the child.
std::string SaveWithSizeLimit(const GameState& game, const QString& directory, rlim_t limit) {
    const ChildResult child = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
            return std::string("setrlimit failed");
        const SaveOutcome outcome = SaveSettings(game, directory);
        return std::to_string(int(outcome.Result)) + ":" + outcome.Error.toStdString();
    });
    EXPECT_TRUE(child.exited);
    return child.output;
}

TEST(SaveSettings, FailedWriteReportsTheCauseInGermanAndKeepsTheOldFile) {
    const std::string expected = std::to_string(int(SaveOutcome::Failed)) + ":" + TooLarge;
    // 0: the first write fails outright; 70: it stops inside the mode line,
    // a short write for which Qt itself names no error.
    for (rlim_t limit : {rlim_t(0), rlim_t(70)}) {
        SCOPED_TRACE(limit);
        SettingsDir dir;
        const std::string old = Header + "\r\n \r\n+------\r\n";
        dir.Write(old);
        EXPECT_EQ(SaveWithSizeLimit(Settings(true, true, "+++++++", 7), dir.Path(), limit),
                  expected);
        EXPECT_EQ(dir.Read(), old);
        EXPECT_EQ(dir.Entries(), QStringList{SettingsFileName}) << "no temporary file left";

        SettingsDir empty;
        EXPECT_EQ(SaveWithSizeLimit(Settings(false, false, "+------", 7), empty.Path(), limit),
                  expected);
        EXPECT_TRUE(empty.Entries().isEmpty()) << "no incomplete file left";
    }
}
#endif

#ifndef _WIN32
// POSIX only, from here: user ids, directory modes, file size limits and
// mount namespaces in forked children. (Under Wine, which runs as the Unix
// user, Windows' access lists that could lock a folder have no effect.)

// The pupil whose file sits in a teacher's locked directory. Root is not
// stopped by a directory's missing write bit, so a test running as root
// saves as "nobody" instead.
struct Pupil {
    uid_t uid = 0;
    gid_t gid = 0;
    bool becomesNobody = false;
};

std::optional<Pupil> FindPupil() {
    if (geteuid() != 0)
        return Pupil{geteuid(), getegid(), false};
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    return Pupil{nobody->pw_uid, nobody->pw_gid, true};
}

// A directory in which the pupil can create nothing, perhaps holding the
// pupil's own file.
class LockedDir {
public:
    LockedDir(const Pupil& pupil, const std::optional<std::string>& file, mode_t fileMode)
        : pupil_(pupil), path_(outer_.Path().toStdString() + "/locked") {
        EXPECT_EQ(chmod(outer_.Path().toStdString().c_str(), 0755), 0);
        EXPECT_EQ(mkdir(path_.c_str(), 0755), 0);
        if (file) {
            Put(*file);
            EXPECT_EQ(chown(FilePath().c_str(), pupil.uid, pupil.gid), 0);
            EXPECT_EQ(chmod(FilePath().c_str(), fileMode), 0);
        }
        EXPECT_EQ(chmod(path_.c_str(), 0555), 0);
    }
    // Unlocked again, so that the scratch directory can go.
    ~LockedDir() { chmod(path_.c_str(), 0755); }
    LockedDir(const LockedDir&) = delete;
    LockedDir& operator=(const LockedDir&) = delete;

    QString Path() const { return QString::fromStdString(path_); }
    std::string FilePath() const { return path_ + "/" + SettingsFileName; }

    void Put(const std::string& bytes) const {
        QFile file(QString::fromStdString(FilePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }
    std::string Read() const {
        QFile file(QString::fromStdString(FilePath()));
        if (!file.open(QIODevice::ReadOnly))
            return "(unreadable)";
        return file.readAll().toStdString();
    }
    QStringList Entries() const {
        return QDir(Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }

    // In a child: becomes the pupil and makes sure that the directory is
    // really locked for the pupil, or the test would not see the file
    // written in place. An empty result: go on; "skip:..." otherwise.
    std::string BecomePupil() const {
        if (pupil_.becomesNobody &&
            (setgroups(0, nullptr) != 0 || setgid(pupil_.gid) != 0 || setuid(pupil_.uid) != 0))
            return std::string("skip:cannot become nobody: ") + std::strerror(errno);
        const std::string probe = path_ + "/probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            close(fd);
            unlink(probe.c_str());
            return "skip:the missing write bit does not lock the directory here";
        }
        if (errno != EACCES)
            return std::string("skip:probe failed otherwise: ") + std::strerror(errno);
        return {};
    }

private:
    Pupil pupil_;
    SettingsDir outer_;
    std::string path_;
};

struct LockedCase {
    const char* name;
    std::optional<std::string> file; // the pupil's file before; nullopt: none
    mode_t fileMode;
    rlim_t sizeLimit;
    SaveOutcome::Status result;
    bool failsTooLarge; // the German text for a too large file
};

// A directory in which the pupil can create nothing, holding the pupil's own
// file: saving writes that file in place, and a failure on the way is
// reported and puts the old content back. A read-only file and a missing one
// stay silent as ever.
TEST(SaveSettings, LockedDirectoryHoldingTheFile) {
    const std::optional<Pupil> pupil = FindPupil();
    if (!pupil)
        GTEST_SKIP() << "running as root and there is no user nobody to save as";
    const std::string old = Header + "\r\n \r\n+------\r\n" + std::string(200, '#');
    const std::string shortOld = Header + "\r\n \r\n+-\r\n";
    const LockedCase cases[] = {
        {"WritableFile", old, 0644, RLIM_INFINITY, SaveOutcome::Saved, false},
        {"FileOnlyForThePupil", old, 0600, RLIM_INFINITY, SaveOutcome::Saved, false},
        {"ShorterFileGrows", shortOld, 0644, RLIM_INFINITY, SaveOutcome::Saved, false},
        {"WriteFailsAtOnce", old, 0644, 0, SaveOutcome::Failed, true},
        {"WriteFailsPartWay", old, 0644, 70, SaveOutcome::Failed, true},
        {"ShorterFileCannotGrow", shortOld, 0644, shortOld.size(), SaveOutcome::Failed, true},
        {"ReadOnlyFile", old, 0444, RLIM_INFINITY, SaveOutcome::NotCreated, false},
        {"NoFile", std::nullopt, 0, RLIM_INFINITY, SaveOutcome::NotCreated, false},
    };
    const GameState game = Settings(true, true, "+-+-+-+", 7);
    const std::string saved = Header + "\r\nzerlegen, Komma-Zahlen\r\n+-+-+-+\r\n";
    for (const LockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LockedDir locked(*pupil, c.file, c.fileMode);
        const ChildResult child = RunInChild([&]() -> std::string {
            if (std::string skip = locked.BecomePupil(); !skip.empty())
                return skip;
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit rl{c.sizeLimit, c.sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
                return std::string("setrlimit failed");
            const SaveOutcome outcome = SaveSettings(game, locked.Path());
            return std::to_string(int(outcome.Result)) + ":" + outcome.Error.toStdString();
        });
        ASSERT_TRUE(child.exited) << child.output;
        if (child.output.rfind("skip:", 0) == 0)
            GTEST_SKIP() << child.output.substr(5);

        const std::string error = c.failsTooLarge ? TooLarge : "";
        EXPECT_EQ(child.output, std::to_string(int(c.result)) + ":" + error);
        if (!c.file) {
            EXPECT_TRUE(locked.Entries().isEmpty()) << "no file created";
            continue;
        }
        EXPECT_EQ(locked.Entries(), QStringList{SettingsFileName}) << "no other file left";
        ASSERT_EQ(chmod(locked.FilePath().c_str(), 0400), 0); // lets root's test read mode 0
        EXPECT_EQ(locked.Read(), c.result == SaveOutcome::Saved ? saved : *c.file);
        ASSERT_EQ(chmod(locked.FilePath().c_str(), c.fileMode), 0);
        struct stat st {};
        ASSERT_EQ(stat(locked.FilePath().c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, pupil->uid);
    }
}

// Two settings files of different lengths that a pupil saves in turn.
struct TwoContents {
    GameState longer = Settings(true, true, "+++++++", 7);
    GameState shorter = Settings(false, false, "+------", 2);
    std::string longBytes = Header + "\r\nzerlegen, Komma-Zahlen\r\n+++++++\r\n";
    std::string shortBytes = Header + "\r\n \r\n+-\r\n";

    // What a save of `now` over `before`, killed at any moment, may leave:
    // the old content, the new one, or the new one with the old one's end
    // behind it, which loading ignores behind the third line. Whatever is
    // left loads as one of the two.
    ::testing::AssertionResult OldOrNew(const LockedDir& dir) const {
        const std::string now = dir.Read();
        const bool whole = now == longBytes || now == shortBytes ||
                           now == shortBytes + longBytes.substr(shortBytes.size());
        GameState loaded;
        LoadSettings(loaded, dir.Path());
        const auto same = [&](const GameState& g) {
            return loaded.SplitMode == g.SplitMode && loaded.DecimalMode == g.DecimalMode &&
                   loaded.Selection == g.Selection;
        };
        if (whole && (same(longer) || same(shorter)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the file holds '" << now << "' (" << now.size() << " bytes)";
    }
};

// The program dies at each step of a save in place: before the write, before
// the cut to the new length, before the sync, after it. Each time the file
// holds the old or the complete new settings, never an empty or partial file.
TEST(SaveSettings, KilledAtEachStepOfASaveInPlace) {
    const std::optional<Pupil> pupil = FindPupil();
    if (!pupil)
        GTEST_SKIP() << "running as root and there is no user nobody to save as";
    const TwoContents two;
    const struct {
        const char* name;
        SaveStep step;
    } steps[] = {{"Write", SaveStep::Write},
                 {"Truncate", SaveStep::Truncate},
                 {"Sync", SaveStep::Sync},
                 {"Finish", SaveStep::Finish}};
    for (const bool shrinking : {true, false}) {
        const std::string& before = shrinking ? two.longBytes : two.shortBytes;
        const std::string& after = shrinking ? two.shortBytes : two.longBytes;
        const GameState& game = shrinking ? two.shorter : two.longer;
        for (const auto& s : steps) {
            SCOPED_TRACE(
                std::string(shrinking ? "shrinking, killed before " : "growing, killed before ") +
                s.name);
            const LockedDir locked(*pupil, before, 0644);
            const ChildResult child = RunInChild([&]() -> std::string {
                if (std::string skip = locked.BecomePupil(); !skip.empty())
                    return skip;
                SetSaveHook([&](SaveStep step) {
                    if (step == s.step)
                        raise(SIGKILL);
                    return base::SystemCause{};
                });
                SaveSettings(game, locked.Path());
                return "not killed";
            });
            if (child.output.rfind("skip:", 0) == 0)
                GTEST_SKIP() << child.output.substr(5);
            EXPECT_FALSE(child.exited) << child.output;
            EXPECT_TRUE(two.OldOrNew(locked));
            const std::string now = locked.Read();
            if (s.step == SaveStep::Write)
                EXPECT_EQ(now, before);
            else if (s.step == SaveStep::Truncate)
                EXPECT_EQ(now.substr(0, after.size()), after);
            else
                EXPECT_EQ(now, after);
            EXPECT_EQ(locked.Entries(), QStringList{SettingsFileName});
        }
    }
}

// A child saves the two contents in turn, in place, without end; it is
// killed after a random short while, again and again. Each kill leaves the
// old or the complete new settings. Timing decides only where the kills
// land, never whether the test passes.
TEST(SaveSettings, KilledAtRandomDuringSavesInPlace) {
    const std::optional<Pupil> pupil = FindPupil();
    if (!pupil)
        GTEST_SKIP() << "running as root and there is no user nobody to save as";
    const TwoContents two;
    const LockedDir locked(*pupil, two.longBytes, 0644);
    std::mt19937 random(18);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    for (int kill = 0; kill < 150; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            alarm(20); // a guard, should the parent never kill
            const std::string skip = locked.BecomePupil();
            const char signal = skip.empty() ? 'g' : 's';
            if (write(ready[1], &signal, 1) != 1 || !skip.empty())
                _exit(3);
            for (;;) {
                SaveSettings(two.shorter, locked.Path());
                SaveSettings(two.longer, locked.Path());
            }
        }
        close(ready[1]);
        char signal = 0;
        const bool started = read(ready[0], &signal, 1) == 1;
        close(ready[0]);
        if (started && signal == 'g')
            usleep(useconds_t(delayUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (signal == 's')
            GTEST_SKIP() << "the directory cannot be locked for the pupil here";
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;
        ASSERT_TRUE(two.OldOrNew(locked)) << "kill " << kill;
        ASSERT_EQ(locked.Entries(), QStringList{SettingsFileName});
    }
}

// Pupils of one class, with no account on this machine: ids that need no
// entry in /etc/passwd. Each has a primary group of its own, as pupils
// usually do, and the class as a further group.
constexpr gid_t ClassGid = 64210;
constexpr gid_t PupilsOwnGid = 64200;
constexpr uid_t FirstPupil = 64211;
constexpr uid_t SecondPupil = 64212;

// In a child: becomes `uid`, a member of the class, with the umask given.
// Empty when done, "skip:..." otherwise.
std::string BecomeClassPupil(uid_t uid, mode_t mask, const std::string& folder) {
    if (geteuid() != 0)
        return "skip:only root can save as two pupils";
    umask(mask);
    if (setgroups(1, &ClassGid) != 0 || setgid(PupilsOwnGid) != 0 || setuid(uid) != 0)
        return std::string("skip:cannot become a pupil: ") + std::strerror(errno);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string("skip:the class folder cannot be reached here: ") + std::strerror(errno);
    return {};
}

// A folder for a class under a scratch directory that everyone may enter.
class ClassFolder {
public:
    ClassFolder(mode_t mode, uid_t owner, gid_t group)
        : path_(outer_.Path().toStdString() + "/5a") {
        EXPECT_EQ(chmod(outer_.Path().toStdString().c_str(), 0755), 0);
        EXPECT_EQ(mkdir(path_.c_str(), 0700), 0);
        EXPECT_EQ(chown(path_.c_str(), owner, group), 0);
        EXPECT_EQ(chmod(path_.c_str(), mode), 0); // after chown, which drops setgid
    }
    QString Path() const { return QString::fromStdString(path_); }
    std::string FilePath() const { return path_ + "/" + SettingsFileName; }
    std::string Read() const {
        std::ifstream in(FilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    QStringList Entries() const {
        return QDir(Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }

private:
    SettingsDir outer_;
    std::string path_;
};

// Saves as a pupil in a child: "<result>:<error>", or "skip:...".
std::string SaveAsPupil(uid_t uid, mode_t mask, const GameState& game, const SettingsPlace& place) {
    const ChildResult child = RunInChild([&]() -> std::string {
        if (std::string skip = BecomeClassPupil(uid, mask, place.Directory.toStdString());
            !skip.empty())
            return skip;
        const SaveOutcome outcome = SaveSettings(game, place);
        return std::to_string(int(outcome.Result)) + ":" + outcome.Error.toStdString();
    });
    EXPECT_TRUE(child.exited) << child.output;
    return child.output;
}

struct ClassFolderCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    gid_t folderGroup;
    mode_t umask;
    mode_t fileMode; // of the file the first save makes
    gid_t fileGroup;
};

// The file a save makes gets the folder's group read and write where the
// folder's group may write and the file belongs to that group; otherwise the
// pupil's umask alone decides.
TEST(SaveSettings, NewFileInAClassFolderIsTheClasss) {
    const ClassFolderCase cases[] = {
        {"SetgidClassFolder", 02775, 0, ClassGid, 022, 0664, ClassGid},
        {"SetgidClassFolderStrictUmask", 02770, 0, ClassGid, 077, 0660, ClassGid},
        {"SetgidClassFolderOpenUmask", 02775, 0, ClassGid, 002, 0664, ClassGid},
        {"GroupWritableWithoutSetgid", 0775, FirstPupil, ClassGid, 022, 0644, PupilsOwnGid},
        {"PupilsOwnFolder", 0755, FirstPupil, PupilsOwnGid, 022, 0644, PupilsOwnGid},
        {"SetgidButOnlyTheOwnerWrites", 02755, FirstPupil, ClassGid, 022, 0644, ClassGid},
    };
    const GameState game = Settings(true, false, "++-----", 7);
    for (const ClassFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ClassFolder folder(c.folderMode, c.folderOwner, c.folderGroup);
        const SettingsPlace place{folder.Path(), {}, false, false, {}};
        const std::string result = SaveAsPupil(FirstPupil, c.umask, game, place);
        if (result.rfind("skip:", 0) == 0)
            GTEST_SKIP() << result.substr(5);
        EXPECT_EQ(result, std::to_string(int(SaveOutcome::Saved)) + ":");
        struct stat st {};
        ASSERT_EQ(stat(folder.FilePath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        EXPECT_EQ(st.st_gid, c.fileGroup);
        EXPECT_EQ(st.st_uid, FirstPupil);
    }
}

// Two pupils of a class save in turn into their setgid class folder: each
// save takes effect, whoever saved before. A file the teacher made
// read-only refuses both: in silence where the file is the working
// directory's, with the cause in the pupil's own place.
TEST(SaveSettings, TwoPupilsOfAClassSaveInTurnUntilTheTeacherLocksTheFile) {
    const ClassFolder folder(02775, 0, ClassGid);
    const SettingsPlace silent{folder.Path(), {}, false, false, {}};
    const SettingsPlace reporting{folder.Path(), {}, false, true, {}};
    const GameState first = Settings(true, true, "+++++++", 7);
    const GameState second = Settings(false, false, "+------", 7);
    const std::string firstBytes = Header + "\r\nzerlegen, Komma-Zahlen\r\n+++++++\r\n";
    const std::string secondBytes = Header + "\r\n \r\n+------\r\n";
    const std::string saved = std::to_string(int(SaveOutcome::Saved)) + ":";

    const struct {
        uid_t pupil;
        const GameState& game;
        const std::string& bytes;
    } turns[] = {{FirstPupil, first, firstBytes},
                 {SecondPupil, second, secondBytes},
                 {FirstPupil, first, firstBytes},
                 {SecondPupil, second, secondBytes}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.pupil);
        const std::string result = SaveAsPupil(turn.pupil, 022, turn.game, silent);
        if (result.rfind("skip:", 0) == 0)
            GTEST_SKIP() << result.substr(5);
        EXPECT_EQ(result, saved);
        EXPECT_EQ(folder.Read(), turn.bytes);
        struct stat st {};
        ASSERT_EQ(stat(folder.FilePath().c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, turn.pupil);
        EXPECT_EQ(st.st_gid, ClassGid);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }

    // The teacher locks the class's choice.
    ASSERT_EQ(chown(folder.FilePath().c_str(), 0, ClassGid), 0);
    ASSERT_EQ(chmod(folder.FilePath().c_str(), 0444), 0);
    const std::string refused =
        std::to_string(int(SaveOutcome::Failed)) + ":Keine Berechtigung, die Datei zu schreiben.";
    for (const uid_t pupil : {FirstPupil, SecondPupil}) {
        SCOPED_TRACE(pupil);
        EXPECT_EQ(SaveAsPupil(pupil, 022, first, silent),
                  std::to_string(int(SaveOutcome::NotCreated)) + ":");
        EXPECT_EQ(SaveAsPupil(pupil, 022, first, reporting), refused);
        EXPECT_EQ(folder.Read(), secondBytes);
    }
    EXPECT_EQ(folder.Entries(), QStringList{SettingsFileName});
}

// In a child: a RAM file system of `size` over `path`, in a mount namespace
// of the child's own (user namespace too when not root). Empty when done,
// "skip:..." where the system allows no namespace.
std::string MountPrivateTmpfs(const std::string& path, const char* size) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("skip:no mount namespace: ") + std::strerror(errno);
    if (uid != 0) {
        const auto put = [](const char* file, const std::string& text) {
            std::ofstream out(file);
            out << text;
            return bool(out.flush());
        };
        if (!put("/proc/self/setgroups", "deny") ||
            !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "skip:cannot map the user";
    }
    // Nothing done here may reach the test's own mounts.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("skip:cannot make the mounts private: ") + std::strerror(errno);
    if (mount("tmpfs", path.c_str(), "tmpfs", 0, size) != 0)
        return std::string("skip:cannot mount a tmpfs: ") + std::strerror(errno);
    return {};
}

// A read-only disk (a write-protected stick, a share mounted read-only) is
// no teacher's lock: in the pupil's own place the box names the disk, with
// the file there or without it.
TEST(SaveSettings, ReadOnlyDiskIsReportedAsSuch) {
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "with a file" : "without a file");
        SettingsDir dir;
        const std::string old = Header + "\r\n \r\n+------\r\n";
        const ChildResult child = RunInChild([&]() -> std::string {
            const std::string path = dir.Path().toStdString();
            if (std::string skip = MountPrivateTmpfs(path, "size=16k"); !skip.empty())
                return skip;
            if (withFile)
                dir.Write(old);
            if (mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return std::string("skip:cannot remount read-only: ") + std::strerror(errno);
            const SettingsPlace own{dir.Path(), {}, false, true, {}};
            const SaveOutcome outcome = SaveSettings(Settings(true, true, "+++++++", 7), own);
            const bool oldKept = withFile ? dir.Read() == old : dir.Entries().isEmpty();
            return std::to_string(int(outcome.Result)) + ":" + outcome.Error.toStdString() +
                   (oldKept ? "" : " (changed)");
        });
        ASSERT_TRUE(child.exited) << child.output;
        if (child.output.rfind("skip:", 0) == 0)
            GTEST_SKIP() << child.output.substr(5);
        EXPECT_EQ(child.output, std::to_string(int(SaveOutcome::Failed)) +
                                    ":Der Datenträger ist schreibgeschützt.");
    }
}

// A full disk, for real: a tiny RAM file system in a mount namespace of a
// child of its own. Where the system allows no namespace, the test is
// skipped.
TEST(SaveSettings, FullDiskIsReportedInGermanAndKeepsTheOldFile) {
    SettingsDir dir;
    const std::string old = Header + "\r\n \r\n+------\r\n";
    const ChildResult child = RunInChild([&]() -> std::string {
        const std::string path = dir.Path().toStdString();
        if (std::string skip = MountPrivateTmpfs(path, "size=16k"); !skip.empty())
            return skip;
        dir.Write(old);
        std::ofstream filler(path + "/filler", std::ios::binary);
        const std::string block(1024, 'x');
        for (int i = 0; i < 64 && filler.write(block.data(), std::streamsize(block.size())); ++i)
            filler.flush();
        const SaveOutcome outcome = SaveSettings(Settings(true, true, "+++++++", 7), dir.Path());
        const bool oldKept = dir.Read() == old;
        return std::to_string(int(outcome.Result)) + ":" + outcome.Error.toStdString() +
               (oldKept ? "" : " (old file changed)");
    });
    ASSERT_TRUE(child.exited) << child.output;
    if (child.output.rfind("skip:", 0) == 0)
        GTEST_SKIP() << child.output.substr(5);
    EXPECT_EQ(child.output, std::to_string(int(SaveOutcome::Failed)) +
                                ":Auf dem Datenträger ist kein Platz mehr frei.");
    EXPECT_TRUE(dir.Entries().isEmpty()) << "the RAM file system stayed in the child";
}
#else
POSIX_ONLY_TEST(SaveSettings, LockedDirectoryHoldingTheFile,
                "user ids and directory modes (Wine runs as the Unix user)");
#endif

} // namespace
