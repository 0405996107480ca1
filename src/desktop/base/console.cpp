// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/console.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#else
#include <cstdio>
#endif

namespace base {

#ifdef Q_OS_WIN

namespace {

// On Windows, ShowCommandLineText tries three places in turn: its own standard handle through
// WriteTo, then the console of the parent process, attached only for the write, and last a message
// box. It stops at the first that takes the text. WriteTo sends UTF-16 to a console and UTF-8
// bytes to a file or pipe. On other systems the text goes to stdout or stderr in the local 8-bit
// encoding.
bool WriteTo(HANDLE handle, const QString& text) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console, which takes wide characters whatever its code
    // page.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = text.toStdWString();
        return WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr) != 0;
    }
    // A GUI program started without redirection may hold a handle that
    // leads nowhere.
    if (GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure, so the caller goes on to the next place.
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) != 0 &&
           written == DWORD(bytes.size());
}

} // namespace

void ShowCommandLineText(const QString& text, bool isError) {
    if (WriteTo(GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), text))
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        // The prompt came back when the program started; begin below it.
        const bool written = WriteTo(console, QLatin1Char('\n') + text);
        if (console != INVALID_HANDLE_VALUE)
            CloseHandle(console);
        // Detaches again, so the process holds no console once the text is out.
        FreeConsole();
        if (written)
            return;
    }
    // trimmed drops the newline that ends a line on a terminal but would pad the box.
    const std::wstring wide = text.trimmed().toStdWString();
    MessageBoxW(nullptr, wide.c_str(), L"Messwirbel",
                MB_OK | (isError ? MB_ICONWARNING : MB_ICONINFORMATION));
}

#else

void ShowCommandLineText(const QString& text, bool isError) {
    std::fputs(text.toLocal8Bit().constData(), isError ? stderr : stdout);
}

#endif

} // namespace base
