// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The header line of every settings file the game writes, without its line
// end. Written out here once, apart from the program's own copy, so that a
// change there shows up in the tests.

inline constexpr char SettingsHeader[] =
    "* MesswirbelII 0.0 * (v 0.0 - tannwerk vi/mxmviii * ix/mmxii)";
