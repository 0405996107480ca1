// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application's set-up that both windowed programs share. The design's
// toolkit takes the program's icon from the program file itself; Qt needs
// it set at run time, with the desktop entry that names the program.

#include <QString>

#include <functional>

class QApplication;

namespace platform {

// The one start-up of all three windowed programs, after their options were
// read: without a reachable desktop the German `noDesktopText` and status 3
// (also where Qt finds no display after all), else the font engine, the
// QApplication and SetUpApplication(desktopFileName); then `run` makes the
// window and runs the loop, and its status is the program's.
int RunWindowProgram(int& argc, char* argv[], const QString& noDesktopText,
                     const QString& desktopFileName, const std::function<int()>& run);

// The teacher's programs without a window: a PDF needs fonts, not a screen,
// also on a server or over ssh. Qt's own notes would only bury the
// program's lines; its errors still go to standard error.
int RunWithoutWindow(int& argc, char* argv[], const std::function<int()>& run);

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
