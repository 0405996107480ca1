// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsfile/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "model/families.h"

namespace settings {

using namespace engine;
using namespace model;

namespace {

QString SettingsPath(const QString& directory) {
    return QDir(directory).filePath(QString::fromLatin1(SettingsFileName));
}

SaveHook& Hook() {
    static SaveHook hook;
    return hook;
}

base::SystemCause RunHook(SaveStep step) {
    return Hook() ? Hook()(step) : base::SystemCause{};
}

SaveOutcome NotCreated(base::SystemCause cause) {
    return {SaveOutcome::NotCreated, {}, cause};
}

SaveOutcome Failed(base::SystemCause cause) {
    QString text = base::CauseText(cause);
    if (text.isEmpty())
        text = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.")
                   .arg(QString::fromLatin1(SettingsFileName));
    return {SaveOutcome::Failed, text, cause};
}

SaveOutcome WriteFailed(QSaveFile& file, base::SystemCause cause) {
    // The temporary file is dropped and the old settings file is left as it
    // was.
    file.cancelWriting();
    file.commit();
    return Failed(cause);
}

#ifndef Q_OS_WIN
// Runs `step` (one pread or pwrite at an offset) until `size` bytes from the
// start of the file have moved; false with errno set when the system refused.
template <typename Step> bool WholeFromStart(std::size_t size, Step step) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

bool WriteAllAt(int fd, std::string_view bytes) {
    return WholeFromStart(bytes.size(), [&](std::size_t done) {
        return ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    });
}

bool ReadAllAt(int fd, std::string& bytes) {
    return WholeFromStart(bytes.size(), [&](std::size_t done) {
        return ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    });
}

// The pupil's own file in a directory where no temporary file can be made.
// Never emptied first: the new content goes over the old from the start in
// one write (a few dozen bytes, which a killed process completes or never
// begins), then the file is cut to the new length, so at every moment it
// holds the old content or the complete new one, perhaps followed by the
// old content's end, which loading ignores behind the third line. A failed
// step puts the old bytes back.
SaveOutcome WriteInPlace(const QString& path, std::string_view content) {
    const QByteArray name = QFile::encodeName(path);
    bool readable = true;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == EACCES) {
        readable = false; // written, never read: the old bytes cannot go back
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    }
    if (fd < 0)
        return NotCreated(base::ErrnoCause(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int cause = errno != 0 ? errno : EACCES;
        ::close(fd);
        return NotCreated(base::ErrnoCause(cause));
    }
    const std::size_t oldSize = std::size_t(st.st_size);
    std::string old(readable ? std::min(oldSize, content.size()) : 0, '\0');
    readable = readable && ReadAllAt(fd, old);

    const auto fail = [&](base::SystemCause cause) {
        if (readable) {
            // Best effort: what cannot go back stays as it is.
            WriteAllAt(fd, old);
            if (content.size() > oldSize) {
                [[maybe_unused]] const int ignored = ::ftruncate(fd, off_t(oldSize));
            }
        }
        ::close(fd);
        return Failed(cause);
    };
    if (const base::SystemCause cause = RunHook(SaveStep::Write); cause.Known())
        return fail(cause);
    errno = 0;
    if (!WriteAllAt(fd, content))
        return fail(base::ErrnoCause(errno != 0 ? errno : EIO));
    if (const base::SystemCause cause = RunHook(SaveStep::Truncate); cause.Known())
        return fail(cause);
    if (::ftruncate(fd, off_t(content.size())) != 0)
        return fail(base::ErrnoCause(errno));
    if (const base::SystemCause cause = RunHook(SaveStep::Sync); cause.Known())
        return fail(cause);
    if (::fsync(fd) != 0)
        return fail(base::ErrnoCause(errno));
    if (const base::SystemCause cause = RunHook(SaveStep::Finish); cause.Known())
        return fail(cause);
    // A network file system may tell of a failed write only here.
    if (::close(fd) != 0)
        return Failed(base::ErrnoCause(errno));
    return {SaveOutcome::Saved, {}, {}};
}
#endif

#ifndef Q_OS_WIN
// A class folder: its group may write it, and it is typically setgid, so that
// every new file belongs to the class. A file made there gets the folder's
// group read and write, or the next pupil of the class would meet it as a
// teacher's lock; a file of another group (the pupil's own, where the folder
// is not setgid) gets nothing. An existing file keeps its mode: a teacher may
// have made it read-only.
void ShareWithTheClass(QSaveFile& file, const QString& directory) {
    struct stat folder {};
    struct stat made {};
    if (::stat(QFile::encodeName(directory).constData(), &folder) != 0 ||
        (folder.st_mode & S_IWGRP) == 0)
        return;
    if (::fstat(file.handle(), &made) != 0 || made.st_gid != folder.st_gid)
        return;
    const mode_t shared = (made.st_mode | (folder.st_mode & (S_IRGRP | S_IWGRP))) & 07777;
    if (shared != (made.st_mode & 07777)) {
        [[maybe_unused]] const int ignored = ::fchmod(file.handle(), shared);
    }
}
#endif

bool IsAsciiLetterOrDigit(QChar c) {
    const char latin = c.toLatin1();
    return (latin >= 'a' && latin <= 'z') || (latin >= 'A' && latin <= 'Z') ||
           (latin >= '0' && latin <= '9');
}

// QSaveFile names its temporary file after the file, with a dot and six
// letters behind; one left by a save killed just before its rename would
// stay for good. Only the user's own regular files go: in a class folder
// another pupil's save may be renaming its temporary file at this moment.
void RemoveStrayTemporaries(const QString& directory) {
    const QString prefix = QString::fromLatin1(SettingsFileName) + QLatin1Char('.');
    const QDir dir(directory);
    const QStringList names = dir.entryList({prefix + QStringLiteral("??????")},
                                            QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        // The filter ignores case and takes any character for "?".
        const QStringView tail = QStringView(name).mid(prefix.size());
        if (!name.startsWith(prefix) || tail.size() != 6 ||
            !std::all_of(tail.begin(), tail.end(), IsAsciiLetterOrDigit))
            continue;
#ifndef Q_OS_WIN
        if (QFileInfo(dir.filePath(name)).ownerId() != ::geteuid())
            continue;
#endif
        QFile::remove(dir.filePath(name));
    }
}

// Why the existing file may not be replaced; nothing known when it may. A
// teacher may lock a room's settings by making the file read-only. The mode
// bits are asked as well, since for root every file counts as writable; the
// system's answer keeps its own cause, so a read-only disk is no lock.
base::SystemCause ReplaceRefusal(const QFileInfo& existing) {
    if (existing.isDir())
        return base::ErrnoCause(EISDIR);
    const auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!existing.isFile() || (existing.permissions() & anyWrite) == 0)
        return base::ErrnoCause(EACCES);
#ifdef Q_OS_WIN
    return existing.isWritable() ? base::SystemCause{} : base::ErrnoCause(EACCES);
#else
    if (::access(QFile::encodeName(existing.filePath()).constData(), W_OK) != 0)
        return base::ErrnoCause(errno);
    return {};
#endif
}

} // namespace

void LoadSettings(GameState& game, const QString& directory) {
    const QString path = SettingsPath(directory);
    QFile file(path);
    // Only a regular file: a directory cannot be read, and a pipe or a device
    // could block the start or never end its first line.
    if (QFileInfo(path).isFile())
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    LoadSettings(game, file);
}

void LoadSettings(GameState& game, QIODevice& source) {
    if (!source.isReadable()) {
        ReadSettings(game, [](char*, std::size_t) { return std::int64_t(-1); });
        return;
    }
    ReadSettings(game, [&source](char* to, std::size_t size) {
        return std::int64_t(source.read(to, qint64(size)));
    });
}

SaveOutcome SaveSettings(const GameState& game, const QString& directory) {
    const QString path = SettingsPath(directory);
    const QFileInfo existing(path);
    if (existing.exists()) {
        if (const base::SystemCause refusal = ReplaceRefusal(existing); refusal.Known())
            return NotCreated(refusal);
    }

    RemoveStrayTemporaries(directory);

    const std::string content = SettingsFileText(game);

    // The new content goes to a temporary file beside the old one and takes
    // its place only when completely written.
    QSaveFile file(path);
    base::ClearLastCause();
    if (!file.open(QIODevice::WriteOnly)) {
        const base::SystemCause cause = base::LastCause();
#ifndef Q_OS_WIN
        // A pupil's own file in a teacher's locked directory allows no
        // temporary file: it is written in place then.
        if (existing.isFile())
            return WriteInPlace(path, content);
#endif
        return NotCreated(cause);
    }
#ifndef Q_OS_WIN
    if (!existing.exists())
        ShareWithTheClass(file, directory);
#endif

    if (const base::SystemCause cause = RunHook(SaveStep::Write); cause.Known())
        return WriteFailed(file, cause);
    base::ClearLastCause();
    if (file.write(content.data(), qint64(content.size())) != qint64(content.size()))
        return WriteFailed(file, base::LastCause());
    // Qt's commit can report success after a failed buffered write, so the
    // buffer is flushed and checked here first.
    base::ClearLastCause();
    if (!file.flush())
        return WriteFailed(file, base::LastCause());
    if (const base::SystemCause cause = RunHook(SaveStep::Finish); cause.Known())
        return WriteFailed(file, cause);
    base::ClearLastCause();
    if (!file.commit())
        return Failed(base::LastCause());
    return {SaveOutcome::Saved, {}, {}};
}

SaveHook SetSaveHook(SaveHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

} // namespace settings
