// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The worksheet program's options, with German texts. Parsed before any
// application object exists, so help, version and errors need no display.

#include <QString>
#include <QStringList>

#include <optional>

#include "base/command_line.h"
#include "worksheet/worksheet.h"

namespace sheetapp {

// Bad options: the same status as the game's.
inline constexpr int UsageExit = base::UsageExit;
// The sheet could not be written.
inline constexpr int WriteExit = 1;

struct Options {
    enum Kind {
        OpenWindow,  // the window, with the given choices
        WriteSheet,  // the PDF to `Output`, no window
        ShowHelp,    // print `Text` on standard output, exit 0
        ShowVersion, // likewise
        Refuse,      // print `Text` on standard error, exit UsageExit
    } Action = OpenWindow;
    worksheet::Choices Choices; // Number already drawn when not given
    QString Output;
    QString KeyOutput;      // the key in a file of its own; empty: behind the tasks
    QStringList ReviewLogs; // --wiederholung: logs and folders of logs
    QString Text;
};

// `arguments` with the program first, as argv.
Options ParseOptions(const QStringList& arguments);

// The units of --einheiten ("km,m,cm") into `limits`; the German reason
// when one is unknown or none is given.
std::optional<QString> ReadUnits(const QString& value, worksheet::Limits& limits);

// The allowed units as --einheiten writes them; empty when all are allowed.
QString UnitsText(const worksheet::Limits& limits);

QString HelpText();
// What the program says where the window is asked for and no graphical
// desktop can be reached; the PDF needs none.
QString NoDesktopText();
QString VersionText();

} // namespace sheetapp
