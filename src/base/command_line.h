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

// Shows `text` where the caller can read it (standard error when `isError`,
// else standard output; a message box on Windows where neither leads
// anywhere) and gives back `exitCode`, for `return Answer(...)` in main.
// Needs no application object.
int Answer(const QString& text, bool isError, int exitCode);

} // namespace base
