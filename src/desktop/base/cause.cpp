// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/cause.h"

#include <QtGlobal>

#include <cerrno>
#include <initializer_list>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace base {

namespace {

// Win32 error codes by number, so that the table can be checked on every
// system; on Windows the compiler compares them with the system's names.
enum Win32Code : int {
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    InvalidDrive = 15,
    WriteProtect = 19,
    NotReady = 21,
    Crc = 23,
    WriteFault = 29,
    ReadFault = 30,
    GenFailure = 31,
    SharingViolation = 32,
    LockViolation = 33,
    HandleDiskFull = 39,
    BadNetPath = 53,
    DevNotExist = 55,
    UnexpNetErr = 59,
    NetNameDeleted = 64,
    DiskFull = 112,
    BadPathName = 161,
    FilenameExcedRange = 206,
    FileTooLarge = 223,
    InvalidDirectory = 267,
    IoDevice = 1117,
    DiskQuotaExceeded = 1295,
    CantResolveFilename = 1921,
};

#ifdef Q_OS_WIN
// mingw-w64 lacks ERROR_DISK_QUOTA_EXCEEDED (1295); the others it has.
static_assert(FileNotFound == ERROR_FILE_NOT_FOUND && PathNotFound == ERROR_PATH_NOT_FOUND &&
              AccessDenied == ERROR_ACCESS_DENIED && InvalidDrive == ERROR_INVALID_DRIVE &&
              WriteProtect == ERROR_WRITE_PROTECT && NotReady == ERROR_NOT_READY &&
              Crc == ERROR_CRC && WriteFault == ERROR_WRITE_FAULT &&
              ReadFault == ERROR_READ_FAULT && GenFailure == ERROR_GEN_FAILURE &&
              SharingViolation == ERROR_SHARING_VIOLATION &&
              LockViolation == ERROR_LOCK_VIOLATION && HandleDiskFull == ERROR_HANDLE_DISK_FULL &&
              BadNetPath == ERROR_BAD_NETPATH && DiskFull == ERROR_DISK_FULL &&
              BadPathName == ERROR_BAD_PATHNAME && FileTooLarge == ERROR_FILE_TOO_LARGE &&
              InvalidDirectory == ERROR_DIRECTORY && IoDevice == ERROR_IO_DEVICE &&
              DevNotExist == ERROR_DEV_NOT_EXIST && UnexpNetErr == ERROR_UNEXP_NET_ERR &&
              NetNameDeleted == ERROR_NETNAME_DELETED &&
              FilenameExcedRange == ERROR_FILENAME_EXCED_RANGE &&
              CantResolveFilename == ERROR_CANT_RESOLVE_FILENAME);
#endif

// Errno values that not every C runtime has (the Windows one lacks some);
// -1 stands for none, which no errno equals.
#ifdef ESTALE
constexpr int StaleHandle = ESTALE;
#else
constexpr int StaleHandle = -1;
#endif
#ifdef ENOTCONN
constexpr int NotConnected = ENOTCONN;
#else
constexpr int NotConnected = -1;
#endif
#ifdef ELOOP
constexpr int LinkLoop = ELOOP;
#else
constexpr int LinkLoop = -1;
#endif

struct CauseGroup {
    const char* text; // UTF-8
    std::initializer_list<int> errnos;
    std::initializer_list<int> win32;
};

// Each errno is listed where the system has it; glibc and the Windows C
// runtime both know these.
const CauseGroup Groups[] = {
    {"Auf dem Datenträger ist kein Platz mehr frei.", {ENOSPC}, {DiskFull, HandleDiskFull}},
#ifdef EDQUOT
    {"Der Speicherplatz für diesen Benutzer ist aufgebraucht.", {EDQUOT}, {DiskQuotaExceeded}},
#else
    {"Der Speicherplatz für diesen Benutzer ist aufgebraucht.", {}, {DiskQuotaExceeded}},
#endif
    {"Keine Berechtigung, die Datei zu schreiben.", {EACCES, EPERM}, {AccessDenied}},
    {"Der Datenträger ist schreibgeschützt.", {EROFS}, {WriteProtect}},
    {"Ein- oder Ausgabefehler beim Zugriff auf den Datenträger.",
     {EIO},
     {NotReady, Crc, WriteFault, ReadFault, GenFailure, IoDevice}},
    {"Die Datei ist zu groß.", {EFBIG}, {FileTooLarge}},
    {"Der Ordner für die Datei ist nicht vorhanden.",
     {ENOENT, ENOTDIR},
     {FileNotFound, PathNotFound, InvalidDrive, BadNetPath, BadPathName, InvalidDirectory}},
    {"An der Stelle der Datei steht ein Ordner.", {EISDIR}, {}},
    {"Die Datei wird gerade von einem anderen Programm benutzt.",
     {EBUSY, ETXTBSY},
     {SharingViolation, LockViolation}},
    // A profile or class share on the network that went away meanwhile.
    {"Die Verbindung zum Netzlaufwerk ist verloren gegangen.",
     {StaleHandle},
     {NetNameDeleted, UnexpNetErr}},
    {"Das Netzlaufwerk ist nicht verbunden.", {NotConnected}, {DevNotExist}},
    {"Der Pfad der Datei ist zu lang.", {ENAMETOOLONG}, {FilenameExcedRange}},
    {"Der Pfad der Datei führt über zu viele Verknüpfungen.", {LinkLoop}, {CantResolveFilename}},
};

bool Lists(std::initializer_list<int> codes, int code) {
    for (int listed : codes) {
        if (listed == code)
            return true;
    }
    return false;
}

// Any other cause: a German sentence with the system's number, which the
// school's IT can look up. The system's own text would come in the
// desktop's language, often English.
QString NumberText(const SystemCause& cause) {
    const QString sentence = cause.Source == SystemCause::Errno
                                 ? QStringLiteral("Das System meldet den Fehler Nummer %1.")
                                 : QStringLiteral("Windows meldet den Fehler Nummer %1.");
    return sentence.arg(cause.Code);
}

} // namespace

SystemCause ErrnoCause(int code) {
    return {SystemCause::Errno, code};
}

SystemCause WindowsCause(int code) {
    return {SystemCause::Windows, code};
}

void ClearLastCause() {
    errno = 0;
#ifdef Q_OS_WIN
    SetLastError(ERROR_SUCCESS);
#endif
}

SystemCause LastCause() {
#ifdef Q_OS_WIN
    if (const DWORD code = GetLastError(); code != ERROR_SUCCESS)
        return WindowsCause(int(code));
#endif
    return errno != 0 ? ErrnoCause(errno) : SystemCause{};
}

QString CauseText(const SystemCause& cause) {
    if (!cause.Known())
        return {};
    for (const CauseGroup& group : Groups) {
        const bool listed = cause.Source == SystemCause::Errno ? Lists(group.errnos, cause.Code)
                                                               : Lists(group.win32, cause.Code);
        if (listed)
            return QString::fromUtf8(group.text);
    }
    return NumberText(cause);
}

} // namespace base
