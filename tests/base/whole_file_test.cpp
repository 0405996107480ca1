// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// A file written whole or not at all: every failure names the file and its
// German cause, and an older file stays byte for byte as it was. The tests
// run as root here too, so refusals that root would pass through access()
// are made with the mode bits, a file size limit and a full RAM disk.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/whole_file.h"
#include "support/child_process.h"
#include "support/posix_only.h"

using base::WriteWholeFile;

namespace {

const QString CannotWrite = QString::fromUtf8("“ kann nicht geschrieben werden: ");
const QString NoSpace = QString::fromUtf8("Auf dem Datenträger ist kein Platz mehr frei.");
const QString TooLarge = QString::fromUtf8("Die Datei ist zu groß.");

// More than Qt's 16 KiB write buffer, whose short counts Qt loses.
QByteArray LargeBytes() {
    QByteArray bytes;
    for (int i = 0; i < 40 * 1024; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

class Folder {
public:
    Folder() { EXPECT_TRUE(dir_.isValid()); }
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    void Put(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray Read(const char* name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Every name, so that a temporary file left behind shows.
    QStringList Entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
};

TEST(WholeFile, WritesNewAndReplacesOlderFiles) {
    const Folder folder;
    EXPECT_EQ(WriteWholeFile(folder.Path("blatt.pdf"), LargeBytes()), QString());
    EXPECT_EQ(folder.Read("blatt.pdf"), LargeBytes());
    EXPECT_EQ(WriteWholeFile(folder.Path("blatt.pdf"), "kurz"), QString());
    EXPECT_EQ(folder.Read("blatt.pdf"), QByteArray("kurz"));
    EXPECT_EQ(WriteWholeFile(folder.Path("leer.pdf"), QByteArray()), QString());
    EXPECT_EQ(folder.Read("leer.pdf"), QByteArray());
    EXPECT_EQ(folder.Entries(), (QStringList{"blatt.pdf", "leer.pdf"}));
}

TEST(WholeFile, AMissingFolderIsNamedInGerman) {
    const Folder folder;
    const QString path = folder.Path("fehlt/x.pdf");
    const QString error = WriteWholeFile(path, "pdf");
    EXPECT_EQ(error, QString::fromUtf8("Die Datei „%1“ kann nicht geschrieben werden: Der Ordner "
                                       "für die Datei ist nicht vorhanden.")
                         .arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(folder.Entries().isEmpty());
}

TEST(WholeFile, AFolderInThePlaceOfTheFileStaysAFolder) {
    const Folder folder;
    ASSERT_TRUE(QDir(folder.Path("")).mkdir("ordner.pdf"));
    const QString error = WriteWholeFile(folder.Path("ordner.pdf"), "pdf");
    EXPECT_TRUE(error.endsWith(CannotWrite + "An der Stelle der Datei steht ein Ordner."))
        << error.toStdString();
    EXPECT_TRUE(QFileInfo(folder.Path("ordner.pdf")).isDir());
    EXPECT_EQ(folder.Entries(), QStringList{"ordner.pdf"});
}

#ifndef _WIN32
// Root passes every access() check; the mode bits still say "keep".
TEST(WholeFile, AReadOnlyFileIsRefusedEvenForRoot) {
    const Folder folder;
    folder.Put("alt.pdf", "alt");
    ASSERT_EQ(chmod(folder.Path("alt.pdf").toLocal8Bit().constData(), 0444), 0);
    const QString error = WriteWholeFile(folder.Path("alt.pdf"), LargeBytes());
    EXPECT_TRUE(error.endsWith(CannotWrite + "Keine Berechtigung, die Datei zu schreiben."))
        << error.toStdString();
    EXPECT_EQ(folder.Read("alt.pdf"), QByteArray("alt"));
    EXPECT_EQ(folder.Entries(), QStringList{"alt.pdf"});
}

// A denied write, as the system denies it: a folder the writer may not
// write into, around a file the writer may write. Root is not stopped by a
// folder's mode, so as root the child writes as "nobody".
TEST(WholeFile, ADeniedWriteIsNamedInGermanAndKeepsTheOlderFile) {
    const Folder folder;
    folder.Put("alt.pdf", "alt");
    const QByteArray file = folder.Path("alt.pdf").toLocal8Bit();
    const QByteArray dir = QFileInfo(folder.Path("alt.pdf")).absolutePath().toLocal8Bit();
    ASSERT_EQ(chmod(file.constData(), 0666), 0);
    ASSERT_EQ(chmod(dir.constData(), 0555), 0);
    const ChildResult child = RunInChild([&]() -> std::string {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr)
                return "skip:running as root and there is no user nobody to write as";
            if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                return "skip:cannot become nobody";
        }
        return WriteWholeFile(folder.Path("alt.pdf"), LargeBytes()).toStdString();
    });
    chmod(dir.constData(), 0755);
    ASSERT_TRUE(child.exited) << child.output;
    if (child.output.rfind("skip:", 0) == 0)
        GTEST_SKIP() << child.output.substr(5);
    EXPECT_EQ(QString::fromStdString(child.output),
              QString::fromUtf8("Die Datei „%1“ kann nicht geschrieben werden: Keine "
                                "Berechtigung, die Datei zu schreiben.")
                  .arg(folder.Path("alt.pdf")));
    EXPECT_EQ(folder.Read("alt.pdf"), QByteArray("alt"));
    EXPECT_EQ(folder.Entries(), QStringList{"alt.pdf"});
}

TEST(WholeFile, ADeviceIsNeverReplaced) {
    struct stat before {};
    ASSERT_EQ(stat("/dev/null", &before), 0);
    const QString error = WriteWholeFile(QStringLiteral("/dev/null"), "pdf");
    EXPECT_EQ(error, QString::fromUtf8("Die Datei „/dev/null“ kann nicht geschrieben werden: An "
                                       "der Stelle der Datei steht ein Gerät, keine gewöhnliche "
                                       "Datei."));
    struct stat after {};
    ASSERT_EQ(stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

TEST(WholeFile, AFifoIsNeverOpened) {
    const Folder folder;
    ASSERT_EQ(mkfifo(folder.Path("rohr.pdf").toLocal8Bit().constData(), 0644), 0);
    // Opening a FIFO for writing would block until a reader comes.
    const ChildResult child = RunInChild(
        [&] { return WriteWholeFile(folder.Path("rohr.pdf"), "pdf").toStdString(); }, 10);
    ASSERT_TRUE(child.exited);
    EXPECT_NE(child.output.find("steht ein Gerät, keine gewöhnliche Datei."), std::string::npos)
        << child.output;
}

// A link is followed: the file it names is replaced, the link stays.
TEST(WholeFile, ALinkKeepsLeadingToTheNewFile) {
    const Folder folder;
    folder.Put("ziel.pdf", "alt");
    ASSERT_EQ(symlink("ziel.pdf", folder.Path("link.pdf").toLocal8Bit().constData()), 0);
    EXPECT_EQ(WriteWholeFile(folder.Path("link.pdf"), "neu"), QString());
    EXPECT_TRUE(QFileInfo(folder.Path("link.pdf")).isSymLink());
    EXPECT_EQ(folder.Read("ziel.pdf"), QByteArray("neu"));
}

TEST(WholeFile, TheOlderFilesModeIsKept) {
    const Folder folder;
    folder.Put("alt.pdf", "alt");
    const QByteArray path = folder.Path("alt.pdf").toLocal8Bit();
    ASSERT_EQ(chmod(path.constData(), 0640), 0);
    EXPECT_EQ(WriteWholeFile(folder.Path("alt.pdf"), "neu"), QString());
    struct stat info {};
    ASSERT_EQ(stat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The disk "fills" after 17 KiB: a file size limit in a child, with the
// signal ignored so that write(2) returns a short count and then EFBIG,
// past Qt's 16 KiB buffer.
TEST(WholeFile, AWriteStoppedPartWayKeepsTheOlderFile) {
    const Folder folder;
    folder.Put("alt.pdf", "alt");
    const ChildResult child = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{17 * 1024, 17 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("setrlimit failed");
        return WriteWholeFile(folder.Path("alt.pdf"), LargeBytes()).toStdString();
    });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(QString::fromStdString(child.output),
              QString::fromUtf8("Die Datei „%1“ kann nicht geschrieben werden: %2")
                  .arg(folder.Path("alt.pdf"), TooLarge));
    EXPECT_EQ(folder.Read("alt.pdf"), QByteArray("alt"));
    EXPECT_EQ(folder.Entries(), QStringList{"alt.pdf"});
}

// A full disk, for real: a 32 KiB RAM file system in a mount namespace of a
// child of its own, as the settings tests make one. Skipped where the
// system allows no namespace.
TEST(WholeFile, AFullDiskIsNamedInGermanAndKeepsTheOlderFile) {
    const Folder folder;
    const QString path = folder.Path("alt.pdf");
    const ChildResult child = RunInChild([&]() -> std::string {
        if (geteuid() != 0)
            return "skip:needs root for a mount namespace of its own";
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("skip:no mount namespace: ") + std::strerror(errno);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("skip:cannot make the mounts private: ") + std::strerror(errno);
        const QByteArray dir = QFileInfo(path).absolutePath().toLocal8Bit();
        if (mount("tmpfs", dir.constData(), "tmpfs", 0, "size=32k") != 0)
            return std::string("skip:cannot mount a tmpfs: ") + std::strerror(errno);
        QFile old(path);
        if (!old.open(QIODevice::WriteOnly) || old.write("alt") != 3 || !old.flush())
            return "cannot write the older file";
        old.close();
        const QString error = WriteWholeFile(path, LargeBytes());
        QFile again(path);
        const bool kept = again.open(QIODevice::ReadOnly) && again.readAll() == "alt";
        const int entries = int(
            QDir(QString::fromLocal8Bit(dir))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .size());
        return error.toStdString() + (kept ? "" : " (older file changed)") +
               (entries == 1 ? "" : " (a temporary file was left)");
    });
    ASSERT_TRUE(child.exited) << child.output;
    if (child.output.rfind("skip:", 0) == 0)
        GTEST_SKIP() << child.output.substr(5);
    EXPECT_EQ(
        QString::fromStdString(child.output),
        QString::fromUtf8("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(path, NoSpace));
}
#else
POSIX_ONLY_TEST(WholeFile, AReadOnlyFileIsRefusedEvenForRoot, "mode bits and root");
#endif

} // namespace
