// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The program entry: the options, one window and the message loop. The
// window runs its start-up itself when it first becomes active.
#include <QApplication>
#include <QIcon>

#include <cstdio>

#include "platform/activation.h"
#include "platform/console.h"
#include "platform/translations.h"
#include "platform/widgets.h"
#include "sessionlog/switch_file.h"
#include "ui/MesswirbelU.h"
#include "ui/command_line.h"

namespace {

int Print(const ui::CommandLine& command) {
    platform::ShowCommandLineText(command.Text, command.Action == ui::CommandLine::Refuse);
    return command.ExitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    // Every option before anything needs a display: help, version and a
    // mistake also print in a terminal without one.
    const ui::CommandLine command = ui::ReadCommandLine(argc, argv);
    if (command.Action != ui::CommandLine::Run)
        return Print(command);
    QApplication app(argc, argv);
    platform::InstallQtTranslations();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.messwirbel"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/48/org.example.messwirbel.png"));
    icon.addFile(QStringLiteral(":/icons/256/org.example.messwirbel.png"));
    QApplication::setWindowIcon(icon);
    platform::InstallFontSubstitutes();
    ui::TMesswirbel window;
    window.SetSettingsPlace(ui::SettingsPlaceFor(command));
    // Without the school's switch file nothing is logged and nothing asks.
    window.SetPracticeLogSwitch(sessionlog::ReadSwitch(sessionlog::SwitchFileCandidates()));
    platform::SetOuterSize(
        &window, {ui::TMesswirbel::DesignedOuterWidth, ui::TMesswirbel::DesignedOuterHeight});
    // Under X without a window manager show() alone activates nothing.
    platform::ShowAndActivate(&window);
    return app.exec();
}
