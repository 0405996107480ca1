// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Windows only: another program holding a file open, as an editor that locks
// what it shows does. Reading is shared; writing, deleting and replacing the
// file are not, so a save that writes a new file and then puts it in the old
// one's place fails at that last step.

#include <QDir>
#include <QString>

#include <windows.h>

class HeldOpen {
public:
    explicit HeldOpen(const QString& path)
        : handle_(CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr)) {}
    ~HeldOpen() {
        if (IsOpen())
            CloseHandle(handle_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};
