// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet/sheet_form.h"

#include <algorithm>
#include <cstdint>

#include "model/families.h"
#include "model/utf8.h"

namespace worksheet {

namespace {

// Matches the six blanks of isspace in the C locale, byte by byte, so no UTF-8 byte of 0x80 or
// above is ever taken as a blank.
bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool Ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// "€", "m²" typed as such, or spelled "E", "m2" as on the command line.
std::optional<UnitRef> UnitByTypedSymbol(std::string_view utf8) {
    // Tries every unit of every family in order against its symbol as model::ToUtf8 converts it;
    // the first match wins.
    for (model::QuantityFamily f = 0; f < model::FamilyCount; ++f)
        for (int u = 0; u <= model::TopUnit[f]; ++u)
            if (utf8 == model::ToUtf8(model::UnitSymbols[f][u]))
                return UnitRef{f, u};
    return Ascii(utf8) ? UnitBySymbol(utf8) : std::nullopt;
}

// Digits only, at most ten, and within 32 bits.
std::optional<std::uint32_t> SheetNumber(std::string_view text) {
    // Ten digits reach at most 9999999999, which fits in 64 bits, so the loop cannot overflow;
    // "4294967296" passes this check and is refused below, and "007" reads as 7.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::string> ReadUnits(std::string_view utf8, Limits& limits) {
    // Cleared first; on an unknown unit the bits set so far remain, so ReadForm reads into a
    // scratch Limits.
    limits.Units = {};
    bool any = false;
    while (true) {
        // Without a comma, npos makes substr take the whole rest as the last symbol.
        const std::size_t comma = utf8.find(',');
        const std::string_view symbol = Trimmed(utf8.substr(0, comma));
        // Empty pieces, as in "m,,cm" or a trailing comma, are skipped, not refused.
        if (!symbol.empty()) {
            const auto unit = UnitByTypedSymbol(symbol);
            if (!unit)
                return "unbekannte Einheit „" + std::string(symbol) +
                       "“; erlaubt sind etwa "
                       "km,m,dm,cm,mm,t,kg,g,mg,€,ct,w,d,h,min,s,km2,ha,a,m2,m3,l,ml";
            // One bit per unit index within its family; a unit named twice sets the same bit.
            limits.Units[unit->Family] |= static_cast<std::uint8_t>(1u << unit->Unit);
            any = true;
        }
        if (comma == std::string_view::npos)
            break;
        utf8.remove_prefix(comma + 1);
    }
    // Reached for an all-blank text or one of commas only.
    if (!any)
        return std::string("--einheiten braucht mindestens eine Einheit, etwa --einheiten "
                           "m,cm,mm");
    return std::nullopt;
}

std::string NoFamilyText() {
    return "Bitte mindestens eine Größe wählen.";
}

std::string NumberRangeText() {
    return "Die Nummer des Blattes ist eine ganze Zahl von 0 bis 4294967295.";
}

std::string UnitsRefusalText(const std::string& reason) {
    return "Einheiten: " + reason + ".";
}

std::string ShortSheetsNote(const std::vector<Sheet>& sheets, const Choices& choices) {
    // Only the first short sheet is named, with its own task count.
    for (const Sheet& sheet : sheets)
        if (sheet.Tasks.size() < static_cast<std::size_t>(choices.TaskCount))
            return "Nur " + std::to_string(sheet.Tasks.size()) +
                   " verschiedene Aufgaben passen zu diesen Einstellungen.";
    return {};
}

std::string Squeezed(std::string_view utf8) {
    std::string out;
    bool blank = false;
    // Trimming first means no space goes before the first or after the last character: "  a \t b "
    // gives "a b".
    for (char c : Trimmed(utf8)) {
        if (Blank(c)) {
            blank = true;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

FormReading ReadForm(const FormFields& fields) {
    FormReading reading;
    Choices& made = reading.Made;
    made.Selected = fields.Selected;
    made.SplitMode = fields.SplitMode;
    made.DecimalMode = fields.DecimalMode;
    // Out of range only where a script set the field: the spin box's bounds.
    made.TaskCount = std::clamp(fields.TaskCount, MinTasks, MaxTasks);
    made.Groups = std::clamp(fields.Groups, 1, MaxGroups);
    made.Heading = Squeezed(fields.Heading);
    // The field holds at most this many characters; cut between characters.
    std::size_t cut = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character; the loop counts the others and stops
    // on the lead byte of character MaxHeadingLength + 1, so cut keeps the first 100 characters or
    // the whole heading.
    for (std::size_t seen = 0; cut < made.Heading.size(); ++cut)
        if ((static_cast<unsigned char>(made.Heading[cut]) & 0xC0) != 0x80 &&
            seen++ == static_cast<std::size_t>(MaxHeadingLength))
            break;
    // Squeezed again because the cut can leave a blank at the end.
    made.Heading = Squeezed(made.Heading.substr(0, cut));
    const std::optional<std::uint32_t> number = SheetNumber(fields.Number);
    // An unreadable number becomes 0, but the refusal below still names it.
    made.Number = number.value_or(0);
    Limits units;
    const std::optional<std::string> unitsRefusal = ReadUnits(fields.Units, units);
    if (!unitsRefusal)
        made.Limit.Units = units.Units;
    // Below LeastDigits means no digit limit: 1 gives 0, 12 gives MostDigits, 10.
    made.Limit.MaxDigits =
        fields.MaxDigits >= LeastDigits ? std::min(fields.MaxDigits, MostDigits) : 0;
    made.Limit.MaxDecimals = std::clamp(fields.MaxDecimals, -1, MostDecimals);
    // Only the first refusal is kept: no family, then a bad number, then bad units.
    if (std::find(made.Selected.begin(), made.Selected.end(), true) == made.Selected.end())
        reading.Refusal = NoFamilyText();
    else if (!number)
        reading.Refusal = NumberRangeText();
    else if (unitsRefusal && !Trimmed(fields.Units).empty())
        reading.Refusal = UnitsRefusalText(*unitsRefusal);
    return reading;
}

} // namespace worksheet
