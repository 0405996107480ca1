// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the settings file: the exact bytes, the silent refusal where the
// file cannot be created, and a failed write that leaves the old file whole.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#ifdef _WIN32
#include "support/held_open.h"
#else
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "settings/settings.h"
#include "settings_files.h"
#include "support/settings_header.h"

using namespace settings;
using namespace engine;
using namespace model;

namespace {

const std::string Header = SettingsHeader;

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
TEST(SaveSettings, FailedSaveReportsTheSystemTextAndKeepsTheOldFile) {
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

TEST(SaveSettings, FailedWriteReportsTheSystemTextAndKeepsTheOldFile) {
    const std::string expected =
        std::to_string(int(SaveOutcome::Failed)) + ":" + std::strerror(EFBIG);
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
// POSIX only, from here: user ids, directory modes and a file size limit in
// a forked child. (Under Wine, which runs as the Unix user, Windows' access
// lists that could lock a folder have no effect.)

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

struct LockedCase {
    const char* name;
    std::optional<std::string> file; // the pupil's file before; nullopt: none
    mode_t fileMode;
    rlim_t sizeLimit;
    SaveOutcome::Status result;
    bool failsWithEfbig; // the system's text for a too large file
};

// A directory in which the pupil can create nothing, holding the pupil's own
// file: saving writes that file in place, and a failure on the way is
// reported. A read-only file and a missing one stay silent as ever.
TEST(SaveSettings, LockedDirectoryHoldingTheFile) {
    const std::optional<Pupil> pupil = FindPupil();
    if (!pupil)
        GTEST_SKIP() << "running as root and there is no user nobody to save as";
    const std::string old = Header + "\r\n \r\n+------\r\n" + std::string(200, '#');
    const LockedCase cases[] = {
        {"WritableFile", old, 0644, RLIM_INFINITY, SaveOutcome::Saved, false},
        {"FileOnlyForThePupil", old, 0600, RLIM_INFINITY, SaveOutcome::Saved, false},
        {"WriteFailsAtOnce", old, 0644, 0, SaveOutcome::Failed, true},
        {"WriteFailsPartWay", old, 0644, 70, SaveOutcome::Failed, true},
        {"ReadOnlyFile", old, 0444, RLIM_INFINITY, SaveOutcome::NotCreated, false},
        {"NoFile", std::nullopt, 0, RLIM_INFINITY, SaveOutcome::NotCreated, false},
    };
    const GameState game = Settings(true, true, "+-+-+-+", 7);
    const std::string saved = Header + "\r\nzerlegen, Komma-Zahlen\r\n+-+-+-+\r\n";
    for (const LockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsDir outer;
        ASSERT_EQ(chmod(outer.Path().toStdString().c_str(), 0755), 0);
        const std::string lockedPath = outer.Path().toStdString() + "/locked";
        ASSERT_EQ(mkdir(lockedPath.c_str(), 0755), 0);
        const std::string filePath = lockedPath + "/" + SettingsFileName;
        if (c.file) {
            QFile file(QString::fromStdString(filePath));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.file->data(), qint64(c.file->size())), qint64(c.file->size()));
            file.close();
            ASSERT_EQ(chown(filePath.c_str(), pupil->uid, pupil->gid), 0);
            ASSERT_EQ(chmod(filePath.c_str(), c.fileMode), 0);
        }
        ASSERT_EQ(chmod(lockedPath.c_str(), 0555), 0);

        const ChildResult child = RunInChild([&]() -> std::string {
            if (pupil->becomesNobody &&
                (setgroups(0, nullptr) != 0 || setgid(pupil->gid) != 0 || setuid(pupil->uid) != 0))
                return std::string("skip:cannot become nobody: ") + std::strerror(errno);
            // The directory must really be locked for the pupil, or the test
            // would not see the file written in place.
            const std::string probe = lockedPath + "/probe";
            const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd >= 0) {
                close(fd);
                unlink(probe.c_str());
                return "skip:the missing write bit does not lock the directory here";
            }
            if (errno != EACCES)
                return std::string("skip:probe failed otherwise: ") + std::strerror(errno);
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit rl{c.sizeLimit, c.sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
                return std::string("setrlimit failed");
            const SaveOutcome outcome = SaveSettings(game, QString::fromStdString(lockedPath));
            return std::to_string(int(outcome.Result)) + ":" + outcome.Error.toStdString();
        });
        ASSERT_EQ(chmod(lockedPath.c_str(), 0755), 0); // lets the scratch directory go
        ASSERT_TRUE(child.exited) << child.output;
        if (child.output.rfind("skip:", 0) == 0)
            GTEST_SKIP() << child.output.substr(5);

        const std::string error = c.failsWithEfbig ? std::strerror(EFBIG) : "";
        EXPECT_EQ(child.output, std::to_string(int(c.result)) + ":" + error);
        const QStringList names =
            QDir(QString::fromStdString(lockedPath))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!c.file) {
            EXPECT_TRUE(names.isEmpty()) << "no file created";
            continue;
        }
        EXPECT_EQ(names, QStringList{SettingsFileName}) << "no other file left";
        QFile file(QString::fromStdString(filePath));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string now = file.readAll().toStdString();
        switch (c.result) {
        case SaveOutcome::Saved:
            EXPECT_EQ(now, saved);
            break;
        case SaveOutcome::Failed:
            // Written in place: what is left is the start of the new content.
            EXPECT_LE(now.size(), c.sizeLimit);
            EXPECT_EQ(now, saved.substr(0, now.size()));
            break;
        case SaveOutcome::NotCreated:
            EXPECT_EQ(now, old);
            break;
        }
        struct stat st {};
        ASSERT_EQ(stat(filePath.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        EXPECT_EQ(st.st_uid, pupil->uid);
    }
}
#endif

} // namespace
