// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "practicelog/log_format.h"
#include "sessionlog/session_file.h"
#include "support/child_process.h"

namespace sessionlog {
namespace {

// The start is 08:05:09, but the file names below use only hour and minute, as "0805".
const practicelog::Header Head{
    "K07", {2026, 12, 17, 8, 5, 9}, "verbinden", "natürliche Zahlen", "++++---"};

// Returns empty bytes when the file cannot be opened, so a missing file fails any comparison with
// expected content.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A right Längenmaße task whose PointsAfter is the given number.
practicelog::TaskRecord Task(int points) {
    return {"Längenmaße", "1 m = ", "100 cm", "100 cm", true, points, ""};
}

TEST(SessionFile, ANewFileForEverySessionNeverAnotherOne) {
    QTemporaryDir dir;
    QString error;
    // Create writes the header lines at once, into a file named token_date_hhmm.mwlog.
    auto first = SessionFile::Create(dir.path(), Head, &error);
    ASSERT_TRUE(first) << error.toStdString();
    EXPECT_EQ(QFileInfo(first->Path()).fileName(), QStringLiteral("K07_2026-12-17_0805.mwlog"));
    EXPECT_EQ(Read(first->Path()).toStdString(), practicelog::HeaderLines(Head));
    // A second PC, same Kürzel, same minute: a file of its own.
    auto second = SessionFile::Create(dir.path(), Head, &error);
    ASSERT_TRUE(second);
    EXPECT_EQ(QFileInfo(second->Path()).fileName(), QStringLiteral("K07_2026-12-17_0805_2.mwlog"));
    ASSERT_TRUE(second->Append(practicelog::TaskLine(Task(1)), &error));
    EXPECT_EQ(Read(first->Path()).toStdString(), practicelog::HeaderLines(Head));
#ifndef _WIN32
    // The owner and the folder's group read it; nobody else.
    EXPECT_EQ(QFileInfo(first->Path()).permissions() & (QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
#endif
}

#ifndef _WIN32
TEST(SessionFile, ALinkPlantedUnderTheNameIsNeverFollowed) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    QFile planted(target);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("keep");
    planted.close();
    // Two links are planted under the first two names, one of them pointing nowhere. Create treats
    // both names as taken and moves on to "_3", without writing through either link or creating
    // the missing target.
    ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("K07_2026-12-17_0805.mwlog"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")),
                            dir.filePath(QStringLiteral("K07_2026-12-17_0805_2.mwlog"))));
    QString error;
    auto log = SessionFile::Create(dir.path(), Head, &error);
    ASSERT_TRUE(log) << error.toStdString();
    EXPECT_EQ(QFileInfo(log->Path()).fileName(), QStringLiteral("K07_2026-12-17_0805_3.mwlog"));
    EXPECT_EQ(Read(target), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
}
#endif

#ifndef _WIN32
// The teacher's report reads the log by the folder's group: 0640 also
// under a umask of 077.
TEST(SessionFile, TheFolderGroupReadsTheLogWhateverTheUmask) {
    QTemporaryDir dir;
    // The umask 077 holds only around Create. It is restored before the assertions, so a failure
    // does not leave it set for later tests.
    const mode_t before = ::umask(077);
    QString error;
    auto log = SessionFile::Create(dir.path(), Head, &error);
    ::umask(before);
    ASSERT_TRUE(log) << error.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(log->Path()).constData(), &info), 0);
    // Masking with 07777 drops the file-type bits, leaving exactly the permissions: 0640. Notice
    // stays empty when these were set as wanted.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(log->Notice(), QString());
}

// The log folder removed (or unmounted) mid-session: the next line fails
// with a German sentence rather than going into a file without a name.
TEST(SessionFile, AFolderRemovedMidSessionIsNoticed) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("protokolle"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    auto log = SessionFile::Create(folder, Head, &error);
    ASSERT_TRUE(log) << error.toStdString();
    ASSERT_TRUE(log->Append(practicelog::TaskLine(Task(1)), &error));
    // The folder goes away after one successful append. The next append fails with a message
    // naming the path, and the one after is refused as well.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_FALSE(log->Append(practicelog::TaskLine(Task(2)), &error));
    EXPECT_EQ(error, QString::fromUtf8("Das Übungsprotokoll „%1“ ist nicht mehr da: Sein Ordner "
                                       "wurde entfernt oder ist nicht mehr erreichbar.")
                         .arg(log->Path()));
    EXPECT_FALSE(log->Append(practicelog::TaskLine(Task(3)), &error)); // and takes nothing more
}

// A file size limit standing in for a full share: at the very start the log
// is not made ("angelegt"), later it stops; the pupil reads "full disk", the
// game is not killed, and every whole line before counts.
TEST(SessionFile, AFullShareFailsInGermanAndKeepsTheWholeLines) {
    QTemporaryDir dir;
    const std::string head = practicelog::HeaderLines(Head);
    // The file size limit is set inside RunInChild, so it stays with that run. The string the
    // lambda returns comes back as child.output.
    const ChildResult child = RunInChild([&] {
        // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0; // the soft limit alone, which may go up again
        setrlimit(RLIMIT_FSIZE, &limit);
        QString first;
        // With a limit of 0 not even the header fits, so Create fails with the "angelegt" message.
        const bool made = SessionFile::Create(dir.path(), Head, &first) != nullptr;
        // The new limit allows the header plus 20 bytes. A task line is longer, so the next Append
        // fails partway through.
        limit.rlim_cur = head.size() + 20;
        setrlimit(RLIMIT_FSIZE, &limit);
        QString later;
        auto log = SessionFile::Create(dir.path(), Head, &later);
        const bool stopped = log && !log->Append(practicelog::TaskLine(Task(1)), &later);
        // The output is "made" if the first Create wrongly worked, then its message, "|", then
        // "not stopped" if the Append wrongly worked, then its message.
        return std::string(made ? "made" : "") + first.toStdString() + "|" +
               (stopped ? "" : "not stopped") + later.toStdString();
    });
    ASSERT_TRUE(child.exited) << child.output;
    const QString output = QString::fromStdString(child.output);
    const QString full = QString::fromUtf8("(Auf dem Datenträger ist kein Platz mehr frei.)");
    EXPECT_TRUE(output.startsWith(QString::fromUtf8("Das Übungsprotokoll kann im Ordner „%1“ "
                                                    "nicht angelegt werden. %2|")
                                      .arg(dir.path(), full)))
        << child.output;
    EXPECT_TRUE(output.endsWith(QString::fromUtf8("kann nicht weitergeschrieben werden. ") + full))
        << child.output;
    // Only one file exists: the first Create, refused under the zero limit, left nothing behind.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    const QByteArray bytes = Read(dir.filePath(files[0]));
    const practicelog::ReadResult read = practicelog::ReadLog(
        files[0].toStdString(), std::string_view(bytes.constData(), bytes.size()));
    ASSERT_TRUE(read.Log) << read.Problem;
    // The partly written task line counts as no task and is flagged as a cut last line.
    EXPECT_TRUE(read.Log->Tasks.empty());
    EXPECT_TRUE(read.Log->LastLineCut);
}
#endif

TEST(SessionFile, AFolderThatCannotTakeTheFileGivesOneGermanSentence) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt"));
    QString error;
    // For a missing folder, the error names the folder in native separators.
    EXPECT_FALSE(SessionFile::Create(missing, Head, &error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8("Das Übungsprotokoll kann im Ordner „")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(missing)));
    practicelog::Header bad = Head;
    // A token containing a path separator is refused, and nothing at all is created in the folder.
    bad.Token = "../K07";
    EXPECT_FALSE(SessionFile::Create(dir.path(), bad, &error));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

#ifndef _WIN32
// A game killed in the middle (kill -9) keeps every task judged before.
TEST(SessionFile, AKilledGameLosesNoJudgedTask) {
    QTemporaryDir dir;
    // The child writes one byte to the pipe after each successful append. The parent kills it only
    // after three bytes, so three task lines were written before the kill.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QString error;
        auto log = SessionFile::Create(dir.path(), Head, &error);
        for (int i = 1; log && i <= 3; ++i) {
            if (!log->Append(practicelog::TaskLine(Task(i)), &error))
                break;
            const char judged = 'j';
            if (::write(ready[1], &judged, 1) != 1)
                break;
        }
        // The child waits forever, so the kill is the only way it ends.
        for (;;)
            ::pause(); // the fourth task in hand when the kill comes
    }
    ::close(ready[1]);
    char judged[3];
    std::size_t got = 0;
    while (got < sizeof judged) {
        const ssize_t n = ::read(ready[0], judged + got, sizeof judged - got);
        ASSERT_GT(n, 0) << "the child ended before judging three tasks";
        got += static_cast<std::size_t>(n);
    }
    ::close(ready[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QByteArray bytes = Read(dir.filePath(files[0]));
    const practicelog::ReadResult read = practicelog::ReadLog(
        files[0].toStdString(), std::string_view(bytes.constData(), bytes.size()));
    ASSERT_TRUE(read.Log) << read.Problem;
    ASSERT_EQ(read.Log->Tasks.size(), 3u);
    EXPECT_EQ(read.Log->Tasks[2].PointsAfter, 3);
    // A killed game writes no closing line, so End stays false while all three tasks are read
    // back.
    EXPECT_FALSE(read.Log->End);
}
#endif

TEST(RemoveLogs, OnlyNamedLogsOfOurNamingAndAGermanCauseForWhatStays) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    for (const char* name :
         {"K07_2026-12-17_0805.mwlog", "notes.mwlog", "K08_2026-12-17_0805.mwlog"})
        ASSERT_TRUE(QFile(folder.filePath(QLatin1String(name))).open(QIODevice::WriteOnly));
    // Something under a log's name that cannot go: a folder with a file in it.
    ASSERT_TRUE(folder.mkpath(QStringLiteral("K09_2026-12-17_0805.mwlog/inside")));
    // Only listed names in the log naming are removed from the folder itself. "notes.mwlog" does
    // not follow the naming, "../" leaves the folder, K09 is a folder with a file in it and cannot
    // go, and K10 does not exist.
    const Removal removal = RemoveLogs(
        dir.path(), {"K07_2026-12-17_0805.mwlog", "notes.mwlog", "../K07_2026-12-17_0805.mwlog",
                     "K09_2026-12-17_0805.mwlog", "K10_2026-12-17_0805.mwlog"});
    EXPECT_EQ(removal.Removed, 1);
    EXPECT_FALSE(folder.exists(QStringLiteral("K07_2026-12-17_0805.mwlog")));
    EXPECT_TRUE(folder.exists(QStringLiteral("notes.mwlog")));               // not our naming
    EXPECT_TRUE(folder.exists(QStringLiteral("K08_2026-12-17_0805.mwlog"))); // not asked for
    ASSERT_EQ(removal.Failed.size(), 1); // the missing K10 is no failure
    EXPECT_TRUE(removal.Failed[0].contains(QStringLiteral("K09_2026-12-17_0805.mwlog“ kann nicht "
                                                          "gelöscht werden. (")))
        << removal.Failed[0].toStdString();
    // No English system text about the directory may appear in the German cause.
    EXPECT_FALSE(removal.Failed[0].contains(QStringLiteral("irectory"))); // no English
}

} // namespace
} // namespace sessionlog
