// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report program's options, with German texts. Parsed before any
// application object exists, so help, version and errors need no display.

#include <QString>
#include <QStringList>

#include "base/command_line.h"

namespace reportapp {

inline constexpr int UsageExit = base::UsageExit; // bad options
inline constexpr int WriteExit = 1;               // a file could not be written or deleted

struct Options {
    enum Kind {
        OpenWindow,  // the window, on `Folder` if given
        Run,         // report, CSV and deletion without a window
        ShowHelp,    // print `Text` on standard output, exit 0
        ShowVersion, // likewise
        Refuse,      // print `Text` on standard error, exit UsageExit
    } Action = OpenWindow;
    QString Folder;
    QString Pdf;
    QString Csv;
    int DeleteOlderThan = -1; // days; 0 deletes every log; -1 deletes nothing
    QString Text;
};

// `arguments` with the program first, as argv.
Options ParseOptions(const QStringList& arguments);

QString HelpText();
QString VersionText();
// Why the window cannot open, and the way without one.
QString NoDesktopText();

} // namespace reportapp
