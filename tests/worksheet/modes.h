// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The four modes a sheet can be made in, named for test rows.

namespace worksheet_test {

struct Mode {
    const char* name;
    bool split;
    bool decimal;
};

inline constexpr Mode Modes[] = {
    {"ZerlegenNatuerlich", true, false},
    {"ZerlegenKomma", true, true},
    {"VerbindenNatuerlich", false, false},
    {"VerbindenKomma", false, true},
};

} // namespace worksheet_test
