// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's options, with German texts: where the settings live, the
// help and the version.

#include <QString>
#include <QStringList>

#include "settings/place.h"

namespace ui {

struct CommandLine {
    enum Action {
        Run,         // start the game
        ShowHelp,    // print `text` on standard output, exit with 0
        ShowVersion, // likewise
        Refuse,      // print `text` on standard error, exit with `exitCode`
    } action = Run;
    bool userSettings = false; // the settings in the user's configuration directory
    QString text;
    int exitCode = 0;
};

// `arguments` as QCoreApplication::arguments() gives them: the program first,
// Qt's own options already taken out.
CommandLine ParseCommandLine(const QStringList& arguments);

// Where the settings file lives for a game started with these options.
settings::SettingsPlace SettingsPlaceFor(const CommandLine& command);

} // namespace ui
