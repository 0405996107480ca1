// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The seven quantity families. Every unit the game knows is in these tables;
// texts are Windows-1252.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/cp1252.h"

namespace model {

// The tables below and every user of the model write Windows-1252 literals.
using literals::operator""_w;

// A family index 0..6; unit indices run from 0 (smallest) to TopUnit[f].
using QuantityFamily = int;

inline constexpr int FamilyCount = 7;
inline constexpr int UnitSlots = 7;

inline constexpr QuantityFamily Lengths = 0;
inline constexpr QuantityFamily Masses = 1;
inline constexpr QuantityFamily Money = 2;
inline constexpr QuantityFamily Times = 3;
inline constexpr QuantityFamily Areas = 4;
inline constexpr QuantityFamily Volumes = 5;
inline constexpr QuantityFamily Capacities = 6;

inline constexpr std::array<std::string_view, FamilyCount> FamilyNames = {
    "Längenmaße"_w,  "Massen"_w,   "Geldbeträge"_w, "Zeiten"_w,
    "Flächenmaße"_w, "Raummaße"_w, "Hohlmaße"_w,
};

inline constexpr std::array<std::array<std::string_view, UnitSlots>, FamilyCount> UnitSymbols = {{
    {"mm"_w, "cm"_w, "dm"_w, "m"_w, "km"_w, ""_w, ""_w},
    {"mg"_w, "g"_w, "kg"_w, "t"_w, ""_w, ""_w, ""_w},
    {"ct"_w, "€"_w, ""_w, ""_w, ""_w, ""_w, ""_w},
    {"s"_w, "min"_w, "h"_w, "d"_w, "w"_w, ""_w, ""_w},
    {"mm²"_w, "cm²"_w, "dm²"_w, "m²"_w, "a"_w, "ha"_w, "km²"_w},
    {"mm³"_w, "cm³"_w, "dm³"_w, "m³"_w, "km³"_w, ""_w, ""_w},
    {"ml"_w, "cl"_w, "dl"_w, "l"_w, "hl"_w, ""_w, ""_w},
}};

// How many of unit u make one of unit u+1; 1 at and above the top unit.
inline constexpr std::array<std::array<std::int32_t, UnitSlots - 1>, FamilyCount> UnitFactors = {{
    {10, 10, 10, 1000, 1, 1},
    {1000, 1000, 1000, 1, 1, 1},
    {100, 1, 1, 1, 1, 1},
    {60, 60, 24, 7, 1, 1},
    {100, 100, 100, 100, 100, 100},
    {1000, 1000, 1000, 1000000000, 1, 1},
    {10, 10, 10, 100, 1, 1},
}};

inline constexpr std::array<std::uint8_t, FamilyCount> TopUnit = {4, 3, 1, 4, 6, 4, 4};
inline constexpr std::array<std::uint8_t, FamilyCount> DisplayUnit = {3, 2, 1, 0, 3, 3, 3};
inline constexpr std::array<std::uint8_t, FamilyCount> FamilyWeight = {6, 6, 2, 10, 8, 7, 6};

} // namespace model
