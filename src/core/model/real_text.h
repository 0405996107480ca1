// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Conversions between reals and text with a decimal point, alike on every
// standard library the program is built with (some lack the floating-point
// std::to_chars and std::from_chars) and in every locale.

#include <optional>
#include <string>
#include <string_view>

namespace model {

// The shortest text in fixed notation that reads back as x, as
// std::to_chars(x, chars_format::fixed) writes it ('0.00001', '123000').
// x must be finite.
std::string ShortestFixedText(double x);
// printf's "%.*g" and "%.*e" with the given precision ('1e+15', '1.5e-07').
std::string GeneralText(double x, int precision);
std::string ScientificText(double x, int precision);
// x rounded as "%.*e" rounds it, to precision + 1 significant digits, in
// fixed notation with a point and without trailing zeros in the fraction
// ('12.5', '0.00012', '1000000000000000'). x must be finite and not 0.
std::string FixedText(double x, int precision);
// Reads a whole text of digits with at most one '.' (no sign, no exponent),
// as std::from_chars(chars_format::fixed) does; nothing for any other text
// and for a value out of range.
std::optional<double> ReadFixed(std::string_view text);

} // namespace model
