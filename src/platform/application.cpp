// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"

#include <QGuiApplication>
#include <QIcon>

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

} // namespace platform
