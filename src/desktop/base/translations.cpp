// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace base {

// QtTranslationFolders gives the places to look, and InstallQtTranslations tries each in that
// order. It keeps the first translator that both loads qtbase_de and installs, and deletes a
// failed one before it tries the next folder.
QStringList QtTranslationFolders() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

QTranslator* InstallQtTranslations(const QStringList& folders) {
    for (const QString& folder : folders) {
        // By file name, not by the desktop's locale.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QStringLiteral("qtbase_de"), folder) &&
            QCoreApplication::installTranslator(translator))
            return translator;
        delete translator;
    }
    return nullptr;
}

} // namespace base
