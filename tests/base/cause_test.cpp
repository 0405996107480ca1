// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The German texts for the causes of a failed save, from errno and from
// Win32 error codes alike, and the system's own words for any other cause.

#include <gtest/gtest.h>

#include <QString>

#include <cerrno>
#include <cstring>

#include "base/cause.h"

using namespace base;

namespace {

// Several errno values and Win32 codes must give the very same sentence, so each sentence is
// written once here and the rows below point at it; a change of wording then reaches every row
// that shares it.
const char* const NoSpace = "Auf dem Datenträger ist kein Platz mehr frei.";
const char* const Quota = "Der Speicherplatz für diesen Benutzer ist aufgebraucht.";
const char* const NoPermission = "Keine Berechtigung, die Datei zu schreiben.";
const char* const ReadOnly = "Der Datenträger ist schreibgeschützt.";
const char* const InputOutput = "Ein- oder Ausgabefehler beim Zugriff auf den Datenträger.";
const char* const TooLarge = "Die Datei ist zu groß.";
const char* const PathMissing = "Der Ordner für die Datei ist nicht vorhanden.";
const char* const InUse = "Die Datei wird gerade von einem anderen Programm benutzt.";

// The name feeds SCOPED_TRACE so that a failing row says which cause it was. The text is compared
// with QString::toStdString, which gives UTF-8 bytes, so these literals must be UTF-8 as well.
struct CauseCase {
    const char* name;
    SystemCause cause;
    const char* text; // UTF-8
};

TEST(CauseText, GermanForTheCausesASchoolMeets) {
    // EDQUOT is guarded because not every platform's errno.h defines it; where it is absent, that
    // row simply drops out and the rest still run.
    const CauseCase cases[] = {
        {"ENOSPC", ErrnoCause(ENOSPC), NoSpace},
#ifdef EDQUOT
        {"EDQUOT", ErrnoCause(EDQUOT), Quota},
#endif
        {"EACCES", ErrnoCause(EACCES), NoPermission},
        {"EPERM", ErrnoCause(EPERM), NoPermission},
        {"EROFS", ErrnoCause(EROFS), ReadOnly},
        {"EIO", ErrnoCause(EIO), InputOutput},
        {"EFBIG", ErrnoCause(EFBIG), TooLarge},
        {"ENOENT", ErrnoCause(ENOENT), PathMissing},
        {"ENOTDIR", ErrnoCause(ENOTDIR), PathMissing},
        {"EISDIR", ErrnoCause(EISDIR), "An der Stelle der Datei steht ein Ordner."},
        {"EBUSY", ErrnoCause(EBUSY), InUse},
        // Win32 codes by number: ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, ...
        {"ERROR_DISK_FULL", WindowsCause(112), NoSpace},
        {"ERROR_HANDLE_DISK_FULL", WindowsCause(39), NoSpace},
        {"ERROR_DISK_QUOTA_EXCEEDED", WindowsCause(1295), Quota},
        {"ERROR_ACCESS_DENIED", WindowsCause(5), NoPermission},
        {"ERROR_WRITE_PROTECT", WindowsCause(19), ReadOnly},
        {"ERROR_WRITE_FAULT", WindowsCause(29), InputOutput},
        {"ERROR_IO_DEVICE", WindowsCause(1117), InputOutput},
        {"ERROR_FILE_TOO_LARGE", WindowsCause(223), TooLarge},
        {"ERROR_PATH_NOT_FOUND", WindowsCause(3), PathMissing},
        {"ERROR_FILE_NOT_FOUND", WindowsCause(2), PathMissing},
        {"ERROR_SHARING_VIOLATION", WindowsCause(32), InUse},
        {"ERROR_LOCK_VIOLATION", WindowsCause(33), InUse},
    };
    // The loop does not stop at the first mismatch, so one run reports every row whose text
    // differs.
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CauseText(c.cause).toStdString(), c.text);
    }
}

// Causes without a German text fall back to the system's words. The errno case is compared with
// strerror read through the local 8-bit codec. The Win32 case is only checked for being non-empty,
// because its wording is the system's and is not fixed here.
TEST(CauseText, OtherCausesInTheSystemsWords) {
    EXPECT_EQ(CauseText(ErrnoCause(EMFILE)), QString::fromLocal8Bit(std::strerror(EMFILE)));
    EXPECT_FALSE(CauseText(WindowsCause(8)).isEmpty()); // ERROR_NOT_ENOUGH_MEMORY
    // Numbers mean different things in the two kinds: 5 is EIO, but
    // ERROR_ACCESS_DENIED.
    EXPECT_EQ(CauseText(ErrnoCause(5)), CauseText(ErrnoCause(EIO)));
    // The same number 5 taken as a Win32 code must give the permission text.
    EXPECT_EQ(CauseText(WindowsCause(5)).toStdString(), NoPermission);
}

// A default cause and errno 0 both mean nothing is known, so no text at all is given rather than a
// system message for "no error".
TEST(CauseText, NothingKnownGivesNoText) {
    EXPECT_TRUE(CauseText({}).isEmpty());
    EXPECT_TRUE(CauseText(ErrnoCause(0)).isEmpty());
}

// ClearLastCause runs before, so a leftover errno from earlier code cannot pass as a cause. It
// runs again after, so this test's ENOSPC does not leak into later tests.
TEST(LastCause, ReadsWhatTheFailedCallLeft) {
    ClearLastCause();
    EXPECT_FALSE(LastCause().Known());
    errno = ENOSPC;
    EXPECT_EQ(LastCause(), ErrnoCause(ENOSPC));
    ClearLastCause();
}

} // namespace
