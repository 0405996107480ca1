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
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sched.h>
#include <sys/ioctl.h>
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

const QString LinkRefused = QString::fromUtf8(
    "An der Stelle der Datei steht eine Verknüpfung; sie wird nicht überschrieben, damit keine "
    "andere Datei ersetzt wird.");

QByteArray Local(const QString& path) {
    return QFile::encodeName(path);
}

mode_t ModeOf(const QString& path) {
    struct stat info {};
    return lstat(Local(path).constData(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

// A pupil's link in the class folder, to a file of the teacher's elsewhere,
// to nothing yet, or in a loop: refused, and nothing outside changes.
TEST(WholeFile, ALinkInThePlaceOfTheFileIsRefused) {
    const Folder outside;
    outside.Put("noten.ods", "Noten");
    const Folder folder;
    struct Case {
        const char* name;
        QString target;
    } const cases[] = {
        {"bericht.pdf", outside.Path("noten.ods")},
        {"neu.pdf", outside.Path("neu.ods")},
        {"schleife.pdf", folder.Path("schleife.pdf")},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(symlink(Local(c.target).constData(), Local(folder.Path(c.name)).constData()), 0);
        for (const base::Readers who : {base::Readers::AsUmask, base::Readers::OwnerOnly}) {
            EXPECT_EQ(WriteWholeFile(folder.Path(c.name), "fremd", who),
                      QString::fromUtf8("Die Datei „%1“ kann nicht geschrieben werden: %2")
                          .arg(folder.Path(c.name), LinkRefused));
        }
        EXPECT_TRUE(QFileInfo(folder.Path(c.name)).isSymLink()) << c.name;
    }
    EXPECT_EQ(outside.Read("noten.ods"), QByteArray("Noten"));
    EXPECT_EQ(outside.Entries(), QStringList{"noten.ods"});
    EXPECT_EQ(folder.Entries(), (QStringList{"bericht.pdf", "neu.pdf", "schleife.pdf"}));
}

// Teachers reach their class folders through links; those are followed.
TEST(WholeFile, ALinkInTheFolderPathIsFollowed) {
    const Folder folder;
    ASSERT_TRUE(QDir(folder.Path("")).mkdir("klasse"));
    ASSERT_EQ(symlink("klasse", Local(folder.Path("zur-klasse")).constData()), 0);
    EXPECT_EQ(WriteWholeFile(folder.Path("zur-klasse/blatt.pdf"), "neu"), QString());
    EXPECT_EQ(folder.Read("klasse/blatt.pdf"), QByteArray("neu"));
}

// A report in a folder the class can read is the teacher's alone, whatever
// the umask and whoever planted an older file of that name.
TEST(WholeFile, APrivateFileIsTheWritersAloneWhateverTheUmask) {
    const Folder folder;
    folder.Put("alt.csv", "alt");
    ASSERT_EQ(chmod(Local(folder.Path("alt.csv")).constData(), 0666), 0);
    const mode_t umaskBefore = umask(0);
    EXPECT_EQ(WriteWholeFile(folder.Path("alt.csv"), "neu", base::Readers::OwnerOnly), QString());
    EXPECT_EQ(WriteWholeFile(folder.Path("neu.pdf"), "neu", base::Readers::OwnerOnly), QString());
    EXPECT_EQ(WriteWholeFile(folder.Path("blatt.pdf"), "neu"), QString());
    umask(umaskBefore);
    EXPECT_EQ(ModeOf(folder.Path("alt.csv")), 0600u);
    EXPECT_EQ(ModeOf(folder.Path("neu.pdf")), 0600u);
    EXPECT_EQ(ModeOf(folder.Path("blatt.pdf")), 0666u); // a pupils' sheet: as the umask says
    EXPECT_EQ(folder.Read("alt.csv"), QByteArray("neu"));
}

// Sheet and key under two names that are one file: refused before either
// is written.
TEST(WholeFile, TwoNamesOfOneFileAreRefused) {
    const Folder folder;
    ASSERT_TRUE(QDir(folder.Path("")).mkdir("klasse"));
    ASSERT_EQ(symlink("klasse", Local(folder.Path("zur-klasse")).constData()), 0);
    folder.Put("klasse/alt.pdf", "alt");
    ASSERT_EQ(link(Local(folder.Path("klasse/alt.pdf")).constData(),
                   Local(folder.Path("klasse/zweiter-name.pdf")).constData()),
              0);
    const std::pair<const char*, const char*> pairs[] = {
        {"klasse/blatt.pdf", "zur-klasse/blatt.pdf"},
        {"klasse/alt.pdf", "zur-klasse/alt.pdf"},
        {"klasse/alt.pdf", "klasse/zweiter-name.pdf"},
    };
    for (const auto& [sheet, key] : pairs) {
        EXPECT_EQ(base::WriteWholeFiles({{folder.Path(sheet), "Blatt"}, {folder.Path(key), "Key"}}),
                  QString::fromUtf8("Die Datei „%1“ kann nicht geschrieben werden: Es ist "
                                    "dieselbe Datei wie „%2“.")
                      .arg(folder.Path(key), folder.Path(sheet)));
    }
    EXPECT_EQ(folder.Read("klasse/alt.pdf"), QByteArray("alt"));
    EXPECT_EQ(QDir(folder.Path("klasse")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"alt.pdf", "zweiter-name.pdf"}));
}

// The key's place is refused, or its rename fails after the sheet's (an
// immutable file, which not even root may replace): the sheet stays as it
// was, or absent, and no temporary file is left.
TEST(WholeFile, SeveralFilesAreWrittenAllOrNone) {
    for (const bool olderSheet : {false, true}) {
        const Folder folder;
        if (olderSheet)
            folder.Put("blatt.pdf", "altes Blatt");
        ASSERT_TRUE(QDir(folder.Path("")).mkdir("ordner.pdf"));
        const QString error = base::WriteWholeFiles(
            {{folder.Path("blatt.pdf"), "Blatt"}, {folder.Path("ordner.pdf"), "Key"}});
        EXPECT_TRUE(error.endsWith(CannotWrite + "An der Stelle der Datei steht ein Ordner."));
        EXPECT_EQ(folder.Read("blatt.pdf"), olderSheet ? "altes Blatt" : "(missing)");

        folder.Put("fest.pdf", "alter Key");
        const int fd = open(Local(folder.Path("fest.pdf")).constData(), O_RDONLY);
        int flags = 0;
        const bool immutable = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                               (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (immutable) {
            const QString failed = base::WriteWholeFiles(
                {{folder.Path("blatt.pdf"), "Blatt"}, {folder.Path("fest.pdf"), "Key"}});
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
            EXPECT_TRUE(
                failed.endsWith(CannotWrite + "Keine Berechtigung, die Datei zu schreiben."))
                << failed.toStdString();
            EXPECT_EQ(folder.Read("blatt.pdf"), olderSheet ? "altes Blatt" : "(missing)");
            EXPECT_EQ(folder.Read("fest.pdf"), "alter Key");
            EXPECT_EQ(folder.Entries().size(), olderSheet ? 3 : 2)
                << folder.Entries().join(' ').toStdString();
        }
        close(fd);
        EXPECT_EQ(base::WriteWholeFiles(
                      {{folder.Path("blatt.pdf"), "Blatt"}, {folder.Path("fest.pdf"), "Key"}}),
                  QString());
        EXPECT_EQ(folder.Read("blatt.pdf"), "Blatt");
        EXPECT_EQ(folder.Read("fest.pdf"), "Key");
        EXPECT_EQ(folder.Entries(), (QStringList{"blatt.pdf", "fest.pdf", "ordner.pdf"}));
    }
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
