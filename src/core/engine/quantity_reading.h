// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading a quantity text back into numbers and units, the way the checkers
// read an answer: for looking at answers after the game, such as the
// teacher's report sorting mistakes. Texts are Windows-1252.

#include <optional>
#include <string_view>
#include <vector>

#include "model/families.h"

namespace engine {

// An optional sign, then digits with at most one comma; a lone comma is 0.
// Read without the process locale.
std::optional<double> ReadDecimal(std::string_view run);

struct QuantityPart {
    double Number = 0;
    int Unit = -1; // -1: typed without a unit
};

// "20 ha 43 a", "7,92 m²", "243": numbers, each with a unit symbol of
// `family` or none ("E" counts as "€"). Nothing for any other text.
std::optional<std::vector<QuantityPart>> ReadQuantity(std::string_view text,
                                                      model::QuantityFamily family);

// How many of the family's smallest unit make one `unit`.
double UnitValue(model::QuantityFamily family, int unit);

} // namespace engine
