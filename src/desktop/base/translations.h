// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Qt's own texts (the context menu of an edit line, the buttons of a message
// box) in German like the rest of the window, whatever language the desktop
// speaks: the game is German everywhere.

#include <QString>
#include <QStringList>

class QTranslator;

namespace base {

// Where qtbase_de.qm is looked for, in this order: Qt's translations folder
// (Debian: qt6-translations-l10n), then "translations" beside the program
// (the Windows zip).
QStringList QtTranslationFolders();

// Installs Qt's German translations from the first of `folders` that has
// them. Returns the translator, a child of the application, or nullptr when
// none was found; Qt then stays English. Call after the QApplication is made.
QTranslator* InstallQtTranslations(const QStringList& folders = QtTranslationFolders());

} // namespace base
