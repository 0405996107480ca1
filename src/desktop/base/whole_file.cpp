// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <string>

#include "base/cause.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>
#endif

namespace base {

namespace {

// Not a cause the system names: open() on a device or a FIFO succeeds, and
// renaming over it would put a file where the system expects the device.
const char* const NotAFile = "An der Stelle der Datei steht ein Gerät, keine gewöhnliche Datei.";

QString Sentence(const QString& path, const QString& cause) {
    return QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2")
        .arg(QDir::toNativeSeparators(path), cause);
}

QString Sentence(const QString& path, const SystemCause& cause) {
    const QString text = CauseText(cause);
    // A failure whose cause nobody told is still a failure.
    return Sentence(path, text.isEmpty() ? CauseText(ErrnoCause(EIO)) : text);
}

// Six letters and digits, so that two programs writing beside the same file
// at once never share a temporary name.
QString RandomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
    return suffix;
}

#ifdef Q_OS_WIN

std::wstring Wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// NUL, COM1, a pipe: names that open something other than a file on disk.
bool IsDiskFile(const std::wstring& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return true; // opening it is the write's business, with its own cause
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    return disk;
}

// Why `path` must not be replaced; empty when it may.
QString Refusal(const QString& path) {
    const std::wstring target = Wide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? QString() : Sentence(path, WindowsCause(int(error)));
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Sentence(path, ErrnoCause(EISDIR));
    // MoveFileEx would refuse it too, but only after the whole write.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return Sentence(path, WindowsCause(ERROR_ACCESS_DENIED));
    if (!IsDiskFile(target))
        return Sentence(path, QString::fromUtf8(NotAFile));
    return {};
}

// WriteFile takes at most a DWORD at a time and may write less than asked.
DWORD WriteAll(HANDLE handle, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = DWORD(qMin<qsizetype>(left, qsizetype(1) << 30));
        DWORD written = 0;
        if (!WriteFile(handle, data, chunk, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_DISK_FULL;
        data += written;
        left -= written;
    }
    return FlushFileBuffers(handle) ? ERROR_SUCCESS : GetLastError();
}

// The temporary file beside `target`, written and closed; ERROR_SUCCESS or
// the cause. `temporary` is set once the file exists.
DWORD WriteTemporary(const QString& target, const QByteArray& bytes, std::wstring& temporary) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = Wide(target + QLatin1Char('.') + RandomSuffix());
        handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            const DWORD error = GetLastError();
            temporary.clear();
            return error;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        temporary.clear();
        return ERROR_FILE_EXISTS;
    }
    DWORD error = WriteAll(handle, bytes);
    if (!CloseHandle(handle) && error == ERROR_SUCCESS)
        error = GetLastError();
    return error;
}

} // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    if (const QString refusal = Refusal(path); !refusal.isEmpty())
        return refusal;
    std::wstring temporary;
    DWORD error = WriteTemporary(path, bytes, temporary);
    if (error == ERROR_SUCCESS && !MoveFileExW(temporary.c_str(), Wide(path).c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error == ERROR_SUCCESS)
        return {};
    if (!temporary.empty())
        DeleteFileW(temporary.c_str());
    return Sentence(path, WindowsCause(int(error)));
}

#else

bool InGroup(gid_t gid) {
    if (getegid() == gid)
        return true;
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? std::size_t(count) : 0);
    if (count > 0 && getgroups(count, groups.data()) == count) {
        for (gid_t group : groups) {
            if (group == gid)
                return true;
        }
    }
    return false;
}

// By the mode bits, not access(): root may write any file, but a file
// without a write bit is one its owner wants kept, and renaming over it
// would need no write permission on it at all.
bool MayReplace(const struct stat& info) {
    const uid_t user = geteuid();
    if (user == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (info.st_uid == user)
        return (info.st_mode & S_IWUSR) != 0;
    if (InGroup(info.st_gid))
        return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

// A link is followed to the file it names, which is then replaced; the link
// stays. A link to nothing yet is replaced by the file.
std::string Resolved(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// Why `target` must not be replaced; empty when it may. `existing` gets the
// file's mode, owner and group when there is a file.
QString Refusal(const QString& path, const std::string& target, struct stat& existing,
                bool& exists) {
    exists = false;
    if (stat(target.c_str(), &existing) != 0)
        return errno == ENOENT ? QString() : Sentence(path, ErrnoCause(errno));
    exists = true;
    if (S_ISDIR(existing.st_mode))
        return Sentence(path, ErrnoCause(EISDIR));
    if (!S_ISREG(existing.st_mode))
        return Sentence(path, QString::fromUtf8(NotAFile));
    if (!MayReplace(existing))
        return Sentence(path, ErrnoCause(EACCES));
    return {};
}

// write(2) until every byte is out: a short count goes on from where it
// stopped; a write that takes nothing means the disk is full.
int WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::min<std::size_t>(left, SSIZE_MAX));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        data += n;
        left -= std::size_t(n);
    }
    return fsync(fd) == 0 ? 0 : errno;
}

// Opens a new temporary file beside `target`; -1 with errno set when none
// can be made. Its mode follows the umask like any new file's.
int OpenTemporary(const std::string& target, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + '.' + RandomSuffix().toStdString();
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The temporary file, written, with the older file's mode and owner where
// there is one, and closed; 0 or the errno.
int WriteTemporary(int fd, const QByteArray& bytes, const struct stat* existing) {
    int error = 0;
    if (existing != nullptr) {
        // The owner is kept where the system lets us (root); otherwise the
        // file becomes the writer's, as any saved file does.
        if (fchmod(fd, existing->st_mode & 07777) != 0)
            error = errno;
        const bool owned = fchown(fd, existing->st_uid, existing->st_gid) == 0;
        static_cast<void>(owned);
    }
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// The rename is on the disk only once its folder is.
void SyncFolder(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    const std::string target = Resolved(QFile::encodeName(path).toStdString());
    struct stat existing {};
    bool exists = false;
    if (const QString refusal = Refusal(path, target, existing, exists); !refusal.isEmpty())
        return refusal;
    std::string temporary;
    const int fd = OpenTemporary(target, temporary);
    if (fd < 0)
        return Sentence(path, ErrnoCause(errno));
    int error = WriteTemporary(fd, bytes, exists ? &existing : nullptr);
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return Sentence(path, ErrnoCause(error));
    }
    SyncFolder(target);
    return {};
}

#endif

} // namespace base
