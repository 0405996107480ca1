// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A colour as the game names it: red, green and blue from 0 to 255. The
// engine picks feedback colours and the settings pick the title colour; only
// the window turns them into Qt colours.

#include <cstdint>

namespace model {

struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb&) const = default;
};

} // namespace model
