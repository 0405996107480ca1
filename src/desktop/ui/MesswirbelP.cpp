// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The program entry: the options, one window and the message loop. The
// window runs its start-up itself when it first becomes active.
#include <QApplication>

#include <csignal>
#include <optional>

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
#ifdef SIGXFSZ
    // A file size limit (a share's quota, say) must fail a write with EFBIG,
    // which the log and the settings report, not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The room file's level, unless --stufe says otherwise; a broken file is
    // named rather than passed over, so a lesson does not run at the wrong level.
    QString roomFault;
    const std::optional<engine::Level> level =
        ui::ClassLevelFor(command, settings::RoomFileCandidates(), roomFault);
    if (!roomFault.isEmpty())
        return base::Answer(QStringLiteral("messwirbel: %1\n").arg(roomFault), true,
                            base::UsageExit);
    return platform::RunWindowProgram(
        argc, argv, ui::NoDesktopText(), QStringLiteral("org.example.messwirbel"), [&] {
            platform::InstallFontSubstitutes();
            ui::TMesswirbel window;
            window.SetSettingsPlace(ui::SettingsPlaceFor(command));
            window.SetClassLevel(level.value_or(engine::GameLevel));
            // Without the school's switch file nothing is logged and nothing asks.
            window.SetPracticeLogSwitch(sessionlog::ReadSwitch(sessionlog::SwitchFileCandidates()));
            if (ui::ReturningFor(command, settings::RoomFileCandidates()))
                window.SetReturning(ui::CardFilePath());
            platform::SetOuterSize(&window, {ui::TMesswirbel::DesignedOuterWidth,
                                             ui::TMesswirbel::DesignedOuterHeight});
            // Under X without a window manager show() alone activates nothing.
            platform::ShowAndActivate(&window);
            return QApplication::exec();
        });
}
