// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A row of a test table carries its name; the test's name ends in it
// (Cases/FormatDecimalTest.UsesCommaAndNoTrailingZeros/OneThird).

#include <string>

inline constexpr auto RowName = [](const auto& info) { return std::string(info.param.name); };
