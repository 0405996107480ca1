// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The designed colours, captions and timing that the window's files share,
// each named once. The window is a fixed design this program reproduces, so
// these values are not choices to tune.

#include <QColor>

#include <cstdint>
#include <string_view>

#include "model/cp1252.h"

namespace ui::design {

using model::literals::operator""_w;

// The standard colours of the design's toolkit that the layout names.
inline constexpr QColor Navy(0, 0, 128);
inline constexpr QColor Red(255, 0, 0);
inline constexpr QColor Purple(128, 0, 128);
inline constexpr QColor Maroon(128, 0, 0);
inline constexpr QColor Blue(0, 0, 255);
inline constexpr QColor Yellow(255, 255, 0);
inline constexpr QColor Silver(192, 192, 192);

// Mixed colours that start-up gives the window.
inline constexpr QColor Blush(255, 224, 225);   // the edit lines, the task panel's font
inline constexpr QColor DeepPurple(96, 0, 96);  // the work panel
inline constexpr QColor Mustard(224, 224, 0);   // the selection panel
inline constexpr QColor Lilac(255, 192, 255);   // the hint memo
inline constexpr QColor DarkMaroon(64, 0, 0);   // the control bar
inline constexpr QColor Marigold(255, 192, 64); // the dedication panel

// The central button's two captions, which tell the phases of the cycle apart.
inline constexpr std::string_view PoseCaption = "&Aufgabe stellen";
inline constexpr std::string_view JudgeCaption = "Eingabe &prüfen"_w;

// The points count one value a step, a tenth of a second each.
inline constexpr std::uint16_t PointsStepTicks = 10;

} // namespace ui::design
