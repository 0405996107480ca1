// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The worksheet form's fields as typed, read into choices, with the German
// reason why no sheet can be made of them. The desktop window and the
// browser's form say the same. The texts here are UTF-8: a teacher types
// them, and a refusal quotes what was typed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/worksheet.h"

namespace worksheet {

struct FormFields {
    Families Selected{};
    bool SplitMode = true;
    bool DecimalMode = false;
    int TaskCount = DefaultTasks; // kept within MinTasks..MaxTasks
    int Groups = 1;               // kept within 1..MaxGroups
    std::string Heading;          // blanks squeezed; at most MaxHeadingLength characters
    std::string Number;           // digits, 0 to 4294967295
    std::string Units;            // as --einheiten takes them; empty: all
    int MaxDigits = 0;            // below LeastDigits: as in the game
    int MaxDecimals = -1;         // below 0: as in the game
};

struct FormReading {
    Choices Made;
    std::string Refusal; // empty when a sheet can be made
};

FormReading ReadForm(const FormFields& fields);

// The units of --einheiten ("km,m,cm", "E", "m2") into `limits`; the
// reason when one is unknown or none is given.
std::optional<std::string> ReadUnits(std::string_view utf8, Limits& limits);

// The window's reasons, for both forms.
std::string NoFamilyText();
std::string NumberRangeText();
std::string UnitsRefusalText(const std::string& reason);

// Why the sheets are short; empty when each has every task asked for.
std::string ShortSheetsNote(const std::vector<Sheet>& sheets, const Choices& choices);

// Blanks at either end dropped and runs of blanks inside made one, as the
// desktop form squeezes a heading.
std::string Squeezed(std::string_view utf8);

} // namespace worksheet
