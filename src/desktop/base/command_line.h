// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The front door both programs share: Qt's own options left to Qt, a
// mistake answered the same way by both, and every text of the command line
// on one path (base/console.h). Each program keeps its own table of options
// and its own German texts; this holds only what they have in common.
// The application's set-up after the options (Qt's German texts, the desktop
// entry, the window icon) needs QtGui for the icon, which this layer does
// not use: platform/application.h has it, written once for both windows.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace base {

// Bad options, as most command-line programs report them.
inline constexpr int UsageExit = 2;

// A refused command line, for `program`:
//   "<program>: <what>\nMehr dazu mit: <program> --help\n"
QString UsageText(const QString& program, const QString& what);

// An option's name as typed: "-h" for a one-letter name, "--help" otherwise.
QString DashedName(const QString& name);

// The program's arguments from main's argv without Qt's own options
// (-platform offscreen, -style=fusion, --display :1 ...), which the
// QApplication takes out of argv itself. The program's name stays first.
QStringList ProgramArguments(int argc, char* argv[]);

// One option of a program's own, as ReadOptions hands it over: `Name` without
// a value given with "=", `Value` where the option takes one, and the
// argument as typed for a refusal.
struct OptionWord {
    QString Name;
    std::optional<QString> Value;
    QString Typed;
};

// The one walk over a program's own arguments (its name first, skipped):
// "--name=value" or "--name value" for the names `takesValue` accepts, a
// switch otherwise. A missing value and a value given to a switch are
// refused here; every other word goes to `take`, which refuses it or not.
// The first refusal ends the walk and is returned.
std::optional<QString>
ReadOptions(const QStringList& arguments, const std::function<bool(const QString&)>& takesValue,
            const std::function<std::optional<QString>(const OptionWord&)>& take);

// An option's number: digits only, at most `most`. No sign, no blank, no
// "0x": toULongLong alone would take "+5" and " 5", and a script's typo
// should be refused, not guessed.
std::optional<qulonglong> WholeNumber(const QString& text, qulonglong most);

// Shows `text` where the caller can read it (standard error when `isError`,
// else standard output; a message box on Windows where neither leads
// anywhere) and gives back `exitCode`, for `return Answer(...)` in main.
// Needs no application object.
int Answer(const QString& text, bool isError, int exitCode);

// Without a graphical desktop a window cannot open: both programs say so in
// German and end with this status, where Qt would abort with an English
// message.
inline constexpr int NoDesktopExit = 3;

// Whether a window can hope for a display, asked before the QApplication is
// made: on X11 and Wayland systems DISPLAY or WAYLAND_DISPLAY must be set,
// unless Qt is told its platform (-platform, QT_QPA_PLATFORM: offscreen,
// vnc, ...), which is then Qt's to judge. Windows and macOS always have one.
bool DesktopReachable(int argc, char* argv[]);

// While it is held, Qt's fatal message that no platform could be started
// (a DISPLAY whose server has gone) ends the program with `text` on
// standard error and NoDesktopExit instead of an abort. Only around the
// making of the QApplication: Release() gives Qt's messages back.
class NoDesktopGuard {
public:
    explicit NoDesktopGuard(const QString& text);
    ~NoDesktopGuard();
    NoDesktopGuard(const NoDesktopGuard&) = delete;
    NoDesktopGuard& operator=(const NoDesktopGuard&) = delete;
    void Release();

private:
    bool held_ = true;
};

} // namespace base
