// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

#include "base/command_line.h"
#include "base/console.h"
#include "base/translations.h"

namespace platform {

void SetUpApplication(const QString& desktopFileName) {
    // The file dialog, the context menus and the message boxes speak German
    // like the rest.
    base::InstallQtTranslations();
    QGuiApplication::setDesktopFileName(desktopFileName);
    // Both sizes: the desktop picks the one that fits its panel and task
    // switcher.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/48/org.example.messwirbel.png"));
    icon.addFile(QStringLiteral(":/icons/256/org.example.messwirbel.png"));
    QGuiApplication::setWindowIcon(icon);
}

void ChooseFontEngine() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

int RunWindowProgram(int& argc, char* argv[], const QString& noDesktopText,
                     const QString& desktopFileName, const std::function<int()>& run) {
    if (!base::DesktopReachable(argc, argv))
        return base::Answer(noDesktopText, true, base::NoDesktopExit);
    base::NoDesktopGuard guard(noDesktopText);
    ChooseFontEngine();
    QApplication app(argc, argv);
    guard.Release();
    SetUpApplication(desktopFileName);
    return run();
}

namespace {

void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        base::ShowCommandLineText(message + QLatin1Char('\n'), true);
}

} // namespace

int RunWithoutWindow(int& argc, char* argv[], const std::function<int()>& run) {
#ifndef _WIN32
    // A "-platform" given on the command line still wins, as Qt reads it
    // after the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qInstallMessageHandler(QuietQt);
    // QtGui is enough to paint; no widget is made.
    QGuiApplication app(argc, argv);
    return run();
}

} // namespace platform
