// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Why a file operation failed, as the system told it, and the German text a
// pupil reads for it. The one place where causes become texts.

#include <QString>

namespace base {

struct SystemCause {
    enum Kind {
        None,    // nothing known
        Errno,   // an errno value (POSIX, or the C runtime on Windows)
        Windows, // a Win32 error code (GetLastError)
    } Source = None;
    int Code = 0;

    bool Known() const { return Source != None && Code != 0; }
    friend bool operator==(const SystemCause&, const SystemCause&) = default;
};

SystemCause ErrnoCause(int code);
SystemCause WindowsCause(int code);

// Forgets the last error, so that the cause read after the next call
// belongs to that call.
void ClearLastCause();
// The cause of the call that just failed: on Windows the Win32 error if one
// is set, else errno; elsewhere errno.
SystemCause LastCause();

// The German text for the causes a school meets (disk or quota full, no
// permission, read-only medium, input/output error, file too large, path
// missing, file in use, a network drive gone, a path too long or looping);
// any other cause as a German sentence with the system's number, whatever
// the desktop's language. Empty when nothing is known.
QString CauseText(const SystemCause& cause);

} // namespace base
