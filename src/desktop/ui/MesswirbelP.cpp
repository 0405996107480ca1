// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The program entry: the options, one window and the message loop. The
// window runs its start-up itself when it first becomes active.
#include <QApplication>

#include "base/command_line.h"
#include "platform/activation.h"
#include "platform/application.h"
#include "platform/widgets.h"
#include "sessionlog/switch_file.h"
#include "ui/MesswirbelU.h"
#include "ui/command_line.h"
#include "ui/returning_files.h"

int main(int argc, char* argv[]) {
    // Every option before anything needs a display: help, version and a
    // mistake also print in a terminal without one.
    const ui::CommandLine command = ui::ReadCommandLine(argc, argv);
    if (command.Action != ui::CommandLine::Run)
        return base::Answer(command.Text, command.Action == ui::CommandLine::Refuse,
                            command.ExitCode);
    return platform::RunWindowProgram(
        argc, argv, ui::NoDesktopText(), QStringLiteral("org.example.messwirbel"), [&] {
            platform::InstallFontSubstitutes();
            ui::TMesswirbel window;
            window.SetSettingsPlace(ui::SettingsPlaceFor(command));
            // Without the school's switch file nothing is logged and nothing asks.
            window.SetPracticeLogSwitch(sessionlog::ReadSwitch(sessionlog::SwitchFileCandidates()));
            if (command.Returning || ui::RoomWantsReturning(ui::RoomFileCandidates()))
                window.SetReturning(ui::CardFilePath());
            platform::SetOuterSize(&window, {ui::TMesswirbel::DesignedOuterWidth,
                                             ui::TMesswirbel::DesignedOuterHeight});
            // Under X without a window manager show() alone activates nothing.
            platform::ShowAndActivate(&window);
            return QApplication::exec();
        });
}
