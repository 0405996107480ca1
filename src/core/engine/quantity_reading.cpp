// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/quantity_reading.h"

#include <string>

#include "model/real_text.h"

namespace engine {

using namespace model;

namespace {

// Dots count as number characters so that "7.92" is taken as one run; ReadQuantity turns them into
// commas before ReadDecimal, which takes only commas. Signs are not included, so a part can never
// start with '+' or '-'.
bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '.';
}

// The longest unit symbol of the family at the head of `text`: "mm²" before "m".
int UnitAt(std::string_view text, QuantityFamily family, std::size_t& length) {
    int found = -1;
    length = 0;
    for (int unit = 0; unit <= TopUnit[family]; ++unit) {
        const std::string_view symbol = UnitSymbols[family][unit];
        // The strict > keeps the first of several symbols of the same length, and a longer match
        // replaces a shorter one whatever the unit order.
        if (symbol.size() > length && text.substr(0, symbol.size()) == symbol) {
            found = unit;
            length = symbol.size();
        }
    }
    // The "E" stands in for "€" only when no symbol of the family matched.
    if (found < 0 && family == Money && !text.empty() && text.front() == 'E') {
        found = 1;
        length = 1;
    }
    return found;
}

} // namespace

std::optional<double> ReadDecimal(std::string_view run) {
    std::size_t i = 0;
    bool negative = false;
    if (i < run.size() && (run[i] == '+' || run[i] == '-')) {
        negative = run[i] == '-';
        ++i;
    }
    // A copy, so each comma can become the '.' that ReadFixed reads; "-" alone leaves it empty and
    // gives nothing.
    std::string body(run.substr(i));
    if (body.empty())
        return std::nullopt;
    int commas = 0;
    for (char& c : body) {
        if (c == ',') {
            if (++commas > 1)
                return std::nullopt;
            c = '.';
        } else if (c < '0' || c > '9') {
            return std::nullopt; // a second sign, or a sign after a digit
        }
    }
    double value = 0.0;
    // A lone comma, now ".", is 0 without asking ReadFixed; "-," gives negative zero.
    if (body != ".") {
        const std::optional<double> read = model::ReadFixed(body);
        if (!read)
            return std::nullopt;
        value = *read;
    }
    return negative ? -value : value;
}

std::optional<std::vector<QuantityPart>> ReadQuantity(std::string_view text,
                                                      QuantityFamily family) {
    if (family < 0 || family >= FamilyCount)
        return std::nullopt;
    std::vector<QuantityPart> parts;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipBlanks();
    // Each pass reads one number and an optional unit; blanks between them are optional, so "20ha
    // 43a" reads like "20 ha 43 a".
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && IsNumberChar(text[end]))
            ++end;
        std::string number(text.substr(i, end - i));
        for (char& c : number)
            c = c == '.' ? ',' : c;
        const std::optional<double> value = ReadDecimal(number);
        // An empty run means the text here does not start with a number, for example a unit with
        // no number before it.
        if (end == i || !value)
            return std::nullopt;
        i = end;
        skipBlanks();
        std::size_t length = 0;
        const int unit = UnitAt(text.substr(i), family, length);
        parts.push_back({*value, unit});
        i += length;
        skipBlanks();
        // A number without a unit must end the text: "243" is read, but "7 12" gives nothing.
        if (unit < 0 && i < text.size())
            return std::nullopt; // a unit the family does not know
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

// The result is the product of the factors below `unit`, and the loop takes at most UnitSlots - 1
// of them; unit 0 gives 1.
double UnitValue(QuantityFamily family, int unit) {
    double value = 1.0;
    for (int u = 0; u < unit && u < UnitSlots - 1; ++u)
        value *= UnitFactors[family][u];
    return value;
}

} // namespace engine
