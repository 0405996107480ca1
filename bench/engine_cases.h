// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The modes and family names the engine benchmarks and their summary share.

#include <array>

struct Mode {
    const char* name;
    bool split;
    bool decimal;
};

inline constexpr std::array<Mode, 4> Modes = {{{"SplitWhole", true, false},
                                               {"SplitDecimal", true, true},
                                               {"CombineWhole", false, false},
                                               {"CombineDecimal", false, true}}};

// ASCII names for the report (the family names are Windows-1252).
inline constexpr std::array<const char*, 7> FamilyLabels = {
    "lengths", "masses", "money", "times", "areas", "volumes", "capacities"};
