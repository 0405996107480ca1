// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's options, with German texts: where the settings live, the
// help and the version.

#include <QString>
#include <QStringList>

#include <optional>

#include "engine/levels.h"
#include "settingsfile/place.h"

namespace ui {

struct CommandLine {
    enum Kind {
        Run,         // start the game
        ShowHelp,    // print `Text` on standard output, exit with 0
        ShowVersion, // likewise
        Refuse,      // print `Text` on standard error, exit with `ExitCode`
    } Action = Run;
    bool UserSettings = false; // the settings in the user's configuration directory
    // --stufe: tasks for a class level; none: the room file's, else the game's
    std::optional<engine::Level> ClassLevel;
    QString Text;
    int ExitCode = 0;
    bool Returning = false; // missed kinds of task come back
};

// `arguments` as base::ProgramArguments gives them: the program first, Qt's
// own options already taken out.
CommandLine ParseCommandLine(const QStringList& arguments);

// All options, read before any application object exists: help, version and
// a mistake print and exit without a display.
CommandLine ReadCommandLine(int argc, char* argv[]);

// What the game says where no graphical desktop can be reached.
QString NoDesktopText();

// The class level: --stufe, else the room file's; the German fault of a
// broken room file in `fault`.
std::optional<engine::Level> ClassLevelFor(const CommandLine& command, const QStringList& roomFiles,
                                           QString& fault);

// Whether missed kinds come back: --wiederholen, else the room file's
// wiederholen=ja (a broken room file was named by ClassLevelFor already).
bool ReturningFor(const CommandLine& command, const QStringList& roomFiles);

// Where the settings file lives for a game started with these options.
settings::SettingsPlace SettingsPlaceFor(const CommandLine& command);

} // namespace ui
