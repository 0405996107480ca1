// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Quantity texts: mixed quantities such as '1 m 2 dm 0 cm 3 mm ', their
// normal form, decimal texts with a comma, and the number scanner under
// them. All texts are Windows-1252 bytes; a blank is byte 32 and nothing
// else; positions count from 1. No routine fails: unreadable text gives an
// empty text, a number 0 or a position 1.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/families.h"

namespace model {

// The longest rest of a text that the routines carry behind a position.
inline constexpr std::size_t RestLimit = 500;

// The normal form keeps at most this many entries of a mixed quantity.
inline constexpr int MixedEntryLimit = 7;

// The text without its blanks.
std::string StripBlanks(std::string_view text);

// True unless the text, blanks removed, holds a digit and one of the unit
// symbols of the family as a substring.
bool LooksWrong(std::string_view text, QuantityFamily family);

struct ScanResult {
    std::int32_t Whole = 0; // digits before the separator, negative after a leading "-"
    std::int32_t Stop = 1;  // first position not in the number; 0 when it runs to the end
};

// Reads the number at the head of the text with its blanks removed. A whole
// part above 2147483647 saturates there.
ScanResult ScanNumber(std::string_view text);

// A whole number in decimal digits, appended or as a text of its own.
void AppendInteger(std::string& out, std::int64_t value);
std::string IntegerText(std::int64_t value);

// Every "." of a number text becomes the decimal comma.
void UseDecimalComma(std::string& text);

// Moves a value counted in `unit` up to the largest unit it reaches: while
// the family has a larger unit and the factor to it is below the value, the
// value is divided by that factor. A value equal to the factor stays in the
// smaller unit ('100 a', not '1 ha'). Gives the unit reached.
int ClimbToLargestUnit(QuantityFamily family, int unit, double& value);

// A real as text with a decimal comma and no trailing zeros ('1,005', '12').
// Independent of the process locale.
std::string FormatDecimal(double x);

// The mixed-quantity text of an amount counted in unit 0, largest unit
// first, zero parts below the highest non-zero unit included.
std::string AmountToMixed(std::int32_t amount, QuantityFamily family);

// Appends the first `count` characters of `digits` with the unit symbol to
// `result`, removes them from `digits` (keeping at most RestLimit of the
// rest) and gives the number of characters left.
int SplitOffGroup(std::string& result, std::string& digits, int count, QuantityFamily family,
                  int unit);

struct NormalForm {
    std::string Text;        // the normal form
    bool LooksWrong = false; // the window shows "beknackte Eingabe" when set
};

// The normal form of a mixed-quantity text: at most seven entries of a whole
// number above 0, a blank, its unit run and a blank, every "E" made "€".
// `family` is the current family, used only for the plausibility test.
NormalForm NormaliseMixed(std::string_view text, QuantityFamily family);

} // namespace model
