#pragma once
// The two long texts of the window: the help shown in the hint memo until
// the first exercise, and the dedication behind the title.

#include <QString>

namespace ui {

QString HelpText();
QString DedicationText();

} // namespace ui
