// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MesswirbelTexts.h"

#include <QStringList>

#include <string_view>

#include "base/text.h"
#include "engine/window_texts.h"

namespace ui {

using engine::DedicationLines;
using engine::HelpLines;

namespace {

// The array size is a template parameter, so only fixed arrays of string_view pass. Each line is
// converted from Cp1252, and the lines are joined with no trailing newline.
template <std::size_t N> QString JoinLines(const std::string_view (&lines)[N]) {
    QStringList list;
    for (std::string_view line : lines)
        list << base::FromCp1252(line);
    return list.join(QLatin1Char('\n'));
}

} // namespace

QString HelpText() {
    return JoinLines(HelpLines);
}

QString DedicationText() {
    return JoinLines(DedicationLines);
}

QString SaveFailedText() {
    return QStringLiteral("Die Auswahl konnte nicht gespeichert werden.");
}

} // namespace ui
