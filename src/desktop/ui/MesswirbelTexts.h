// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two long texts of the window: the help shown in the hint memo until
// the first exercise, and the dedication behind the title; and the line that
// says what failed, above the system's reason, when saving fails.

#include <QString>

namespace ui {

QString HelpText();
QString DedicationText();
QString SaveFailedText();

} // namespace ui
