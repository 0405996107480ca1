// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "base/cause.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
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
using Native = std::wstring;

Native NativeOf(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}
#else
using Native = std::string;

Native NativeOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
#endif

// One file on its way: its bytes in `Temporary`, then renamed over
// `Target`; while several are renamed, the older file is kept at `Backup`.
struct Pending {
    const WholeFile* File = nullptr;
    Native Target, Temporary, Backup;
    bool Exists = false;   // an older file stands at `Target`
    bool BackedUp = false; // and is also at `Backup`
    bool Renamed = false;
#ifndef Q_OS_WIN
    struct stat Older {};
#endif
};

#ifdef Q_OS_WIN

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

// Why the file must not be replaced; empty when it may.
QString Refusal(Pending& file) {
    const QString& path = file.File->Path;
    const DWORD attributes = GetFileAttributesW(file.Target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? QString() : Sentence(path, WindowsCause(int(error)));
    }
    file.Exists = true;
    // A symbolic link or a junction: replacing it is no business of ours.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Sentence(path, LinkInPlaceText());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Sentence(path, ErrnoCause(EISDIR));
    // MoveFileEx would refuse it too, but only after the whole write.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return Sentence(path, WindowsCause(ERROR_ACCESS_DENIED));
    if (!IsDiskFile(file.Target))
        return Sentence(path, QString::fromUtf8(NotAFile));
    return {};
}

bool Identity(const Native& path, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE handle = CreateFileW(
        path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return known;
}

// Windows ignores case in names.
bool SameFile(const Pending& a, const Pending& b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    const bool hasFirst = Identity(a.Target, first);
    if (hasFirst && Identity(b.Target, second))
        return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
               first.nFileIndexHigh == second.nFileIndexHigh &&
               first.nFileIndexLow == second.nFileIndexLow;
    return QString::compare(QFileInfo(a.File->Path).absoluteFilePath(),
                            QFileInfo(b.File->Path).absoluteFilePath(), Qt::CaseInsensitive) == 0;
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

// The temporary file beside the target, written and closed. The folder's
// inherited access list decides who reads it.
SystemCause WriteTemporary(Pending& file) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        file.Temporary = NativeOf(file.File->Path + QLatin1Char('.') + RandomSuffix());
        handle = CreateFileW(file.Temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (error != ERROR_SUCCESS && error != ERROR_FILE_EXISTS)
            break;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        file.Temporary.clear(); // a name someone else holds is not ours to remove
        return WindowsCause(int(error));
    }
    error = WriteAll(handle, file.File->Bytes);
    if (!CloseHandle(handle) && error == ERROR_SUCCESS)
        error = GetLastError();
    return error == ERROR_SUCCESS ? SystemCause{} : WindowsCause(int(error));
}

SystemCause Moved(const Native& from, const Native& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return WindowsCause(int(GetLastError()));
}

// The older file moved aside; for a moment no file has the name.
SystemCause KeepOlder(Pending& file) {
    file.Backup = NativeOf(file.File->Path + QLatin1Char('.') + RandomSuffix());
    const SystemCause cause = Moved(file.Target, file.Backup);
    file.BackedUp = !cause.Known();
    return cause;
}

void Remove(const Native& path) {
    if (!path.empty())
        DeleteFileW(path.c_str());
}

void SyncFolder(const Native&) {}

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

// Why the file must not be replaced; empty when it may. The place itself is
// looked at, not what a link there names: rename() would replace the link,
// and following it is how a pupil's link made the teacher overwrite a file
// of the teacher's own.
QString Refusal(Pending& file) {
    const QString& path = file.File->Path;
    if (lstat(file.Target.c_str(), &file.Older) != 0)
        return errno == ENOENT ? QString() : Sentence(path, ErrnoCause(errno));
    file.Exists = true;
    if (S_ISLNK(file.Older.st_mode))
        return Sentence(path, LinkInPlaceText());
    if (S_ISDIR(file.Older.st_mode))
        return Sentence(path, ErrnoCause(EISDIR));
    if (!S_ISREG(file.Older.st_mode))
        return Sentence(path, QString::fromUtf8(NotAFile));
    if (!MayReplace(file.Older))
        return Sentence(path, ErrnoCause(EACCES));
    return {};
}

std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : file.substr(0, slash + 1);
}

std::string NameOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The same file, or for files yet to come the same name in the same folder,
// however the folder was reached.
bool SameFile(const Pending& a, const Pending& b) {
    struct stat first {
    }, second{};
    const bool hasFirst = lstat(a.Target.c_str(), &first) == 0;
    const bool hasSecond = lstat(b.Target.c_str(), &second) == 0;
    if (hasFirst != hasSecond)
        return false;
    if (!hasFirst) {
        if (NameOf(a.Target) != NameOf(b.Target) || stat(FolderOf(a.Target).c_str(), &first) != 0 ||
            stat(FolderOf(b.Target).c_str(), &second) != 0)
            return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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

// Opens a new temporary file beside the target; -1 with errno set when
// none can be made, and then no name is kept.
int OpenTemporary(Pending& file, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.Temporary = file.Target + '.' + RandomSuffix().toStdString();
        const int fd = open(file.Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    file.Temporary.clear(); // a name someone else holds is not ours to remove
    errno = error;
    return -1;
}

// The mode the new file gets. A private file is the writer's alone, never
// given to the older file's owner: that may be the pupil who put it there.
int SetMode(int fd, const Pending& file) {
    if (file.File->Who == Readers::OwnerOnly)
        return fchmod(fd, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    if (!file.Exists)
        return 0; // as the umask says
    if (fchmod(fd, file.Older.st_mode & 07777) != 0)
        return errno;
    // The owner is kept where the system lets us (root); otherwise the file
    // becomes the writer's, as any saved file does.
    const bool owned = fchown(fd, file.Older.st_uid, file.Older.st_gid) == 0;
    static_cast<void>(owned);
    return 0;
}

// The temporary file, written with its mode, and closed.
SystemCause WriteTemporary(Pending& file) {
    const bool own = file.File->Who == Readers::OwnerOnly;
    const int fd = OpenTemporary(file, own ? S_IRUSR | S_IWUSR : 0666);
    if (fd < 0)
        return ErrnoCause(errno);
    int error = SetMode(fd, file);
    if (error == 0)
        error = WriteAll(fd, file.File->Bytes);
    if (close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? SystemCause{} : ErrnoCause(error);
}

SystemCause Moved(const Native& from, const Native& to) {
    return rename(from.c_str(), to.c_str()) == 0 ? SystemCause{} : ErrnoCause(errno);
}

// A second name for the older file, so that the name never stands empty;
// moved aside where the file system has no hard links.
SystemCause KeepOlder(Pending& file) {
    file.Backup = file.Target + '.' + RandomSuffix().toStdString();
    SystemCause cause;
    if (link(file.Target.c_str(), file.Backup.c_str()) != 0)
        cause = Moved(file.Target, file.Backup);
    file.BackedUp = !cause.Known();
    return cause;
}

void Remove(const Native& path) {
    if (!path.empty())
        unlink(path.c_str());
}

// The rename is on the disk only once its folder is.
void SyncFolder(const Native& file) {
    const int fd = open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

#endif

// Back as it was before: the older file at its name, or no file.
void Undo(Pending& file) {
    if (file.BackedUp) {
        Moved(file.Backup, file.Target);
        Remove(file.Backup); // still there when it was a second name
    } else if (file.Renamed) {
        Remove(file.Target);
    }
    if (!file.Renamed)
        Remove(file.Temporary);
}

void UndoAll(std::vector<Pending>& files) {
    for (Pending& file : files)
        Undo(file);
}

QString ShownPath(const Pending& file) {
    return QDir::toNativeSeparators(file.File->Path);
}

// The first of `files` before `index` that names the same file, or -1.
int EarlierSame(const std::vector<Pending>& files, std::size_t index) {
    for (std::size_t k = 0; k < index; ++k) {
        if (SameFile(files[k], files[index]))
            return int(k);
    }
    return -1;
}

// Renames every temporary file over its target, the older files kept aside
// until all are in place.
QString RenameAll(std::vector<Pending>& files) {
    const bool several = files.size() > 1;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Pending& file = files[i];
        // A file system that ignores case shows it only now: the name just
        // made may be this one.
        if (const int same = EarlierSame(files, i); same >= 0) {
            UndoAll(files);
            return Sentence(file.File->Path, SameFileText(ShownPath(files[std::size_t(same)])));
        }
        SystemCause cause = several && file.Exists ? KeepOlder(file) : SystemCause{};
        if (!cause.Known()) {
            cause = Moved(file.Temporary, file.Target);
            file.Renamed = !cause.Known();
        }
        if (cause.Known()) {
            UndoAll(files);
            return Sentence(file.File->Path, cause);
        }
    }
    return {};
}

} // namespace

QString WriteWholeFiles(const std::vector<WholeFile>& wholeFiles) {
    std::vector<Pending> files(wholeFiles.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        files[i].File = &wholeFiles[i];
        files[i].Target = NativeOf(wholeFiles[i].Path);
        if (const QString refusal = Refusal(files[i]); !refusal.isEmpty())
            return refusal;
        if (const int same = EarlierSame(files, i); same >= 0)
            return Sentence(wholeFiles[i].Path, SameFileText(ShownPath(files[std::size_t(same)])));
    }
    for (Pending& file : files) {
        if (const SystemCause cause = WriteTemporary(file); cause.Known()) {
            UndoAll(files);
            return Sentence(file.File->Path, cause);
        }
    }
    if (const QString failure = RenameAll(files); !failure.isEmpty())
        return failure;
    for (Pending& file : files) {
        if (file.BackedUp)
            Remove(file.Backup);
        SyncFolder(file.Target);
    }
    return {};
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes, Readers readers) {
    return WriteWholeFiles({{path, bytes, readers}});
}

} // namespace base
