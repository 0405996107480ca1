// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The texts of the command line (help, version, a refused option) where the
// caller can read them.

#include <QString>

namespace base {

// On standard error when `isError`, else on standard output. The Windows
// program has no console of its own: it writes to its standard handle when
// that leads somewhere (a file, a pipe), else into the console it was
// started from, else it shows the text in a message box. Needs no
// application object.
void ShowCommandLineText(const QString& text, bool isError);

} // namespace base
