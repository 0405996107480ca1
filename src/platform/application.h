// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application's set-up that both windowed programs share. The design's
// toolkit takes the program's icon from the program file itself; Qt needs
// it set at run time, with the desktop entry that names the program.

#include <QString>

namespace platform {

// Call once, after the QApplication is made: Qt's own texts in German
// (base/translations.h), the desktop entry's name (`desktopFileName`,
// without ".desktop") and the window icon from the program's resources
// ":/icons/48/org.example.messwirbel.png" and ":/icons/256/...".
void SetUpApplication(const QString& desktopFileName);

// Call before the QApplication is made. On Windows the text is drawn by
// Qt's FreeType engine, as on Linux: the same glyphs from the same fonts,
// and the GDI engine leaves the text of input fields blank under Wine. A
// "-platform" option or QT_QPA_PLATFORM set by the user still decides.
void ChooseFontEngine();

} // namespace platform
