// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/quantity_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "model/real_text.h"

namespace model {

namespace {

// What every "E" of a normal form becomes.
constexpr char Euro = "€"_w.front();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void AppendInteger(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

std::string IntegerText(std::int64_t value) {
    std::string text;
    AppendInteger(text, value);
    return text;
}

void UseDecimalComma(std::string& text) {
    for (char& c : text)
        if (c == '.')
            c = ',';
}

int ClimbToLargestUnit(QuantityFamily family, int unit, double& value) {
    while (unit < TopUnit[family] && UnitFactors[family][unit] < value) {
        value /= UnitFactors[family][unit];
        ++unit;
    }
    return unit;
}

std::string StripBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Copy the runs between blanks as a whole.
    for (std::size_t start = 0;;) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, blank - start));
        start = blank + 1;
    }
}

namespace {

// The plausibility test on a text that holds no blanks.
bool LooksWrongStripped(std::string_view t, QuantityFamily family) {
    bool hasDigit = false;
    for (char c : t)
        if (IsDigit(c)) {
            hasDigit = true;
            break;
        }
    if (!hasDigit)
        return true;
    for (int u = 0; u <= TopUnit[family]; ++u)
        if (t.find(UnitSymbols[family][u]) != std::string_view::npos)
            return false;
    return true;
}

// The number scan on a text that holds no blanks.
ScanResult ScanStripped(std::string_view t) {
    const std::size_t length = t.size();
    ScanResult r;
    if (length == 0 || (length == 1 && !IsDigit(t[0]))) {
        r.Stop = 1;
        return r;
    }
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    r.Stop = 0;
    const bool negative = t[0] == '-';
    std::size_t i = negative ? 1 : 0;
    bool separatorSeen = false;
    while (i < length && r.Stop == 0) {
        ++i;
        const char c = t[i - 1];
        if (IsDigit(c)) {
            if (!separatorSeen) {
                const int d = c - '0';
                // A whole part beyond 32 bits saturates instead of overflowing.
                r.Whole = r.Whole > (Max - d) / 10 ? Max : r.Whole * 10 + d;
            }
        } else if (c == ',' || c == '.') {
            if (!separatorSeen)
                separatorSeen = true;
            else
                r.Stop = static_cast<std::int32_t>(std::min<std::size_t>(i, Max));
        } else {
            r.Stop = static_cast<std::int32_t>(std::min<std::size_t>(i, Max));
        }
    }
    if (negative)
        r.Whole = -r.Whole;
    return r;
}

} // namespace

bool LooksWrong(std::string_view text, QuantityFamily family) {
    if (text.find(' ') == std::string_view::npos)
        return LooksWrongStripped(text, family);
    return LooksWrongStripped(StripBlanks(text), family);
}

ScanResult ScanNumber(std::string_view text) {
    if (text.find(' ') == std::string_view::npos)
        return ScanStripped(text);
    return ScanStripped(StripBlanks(text));
}

namespace {

// The shortest text that reads back as x is the 15-digit rounding of x
// whenever it has no more than 15 significant digits; fixed notation then
// holds for magnitudes from 0.00001 on. Gives false where that does not hold.
bool FormatShortest(double x, std::string& out) {
    const double magnitude = x < 0 ? -x : x;
    if (!(magnitude >= 0.00001 && magnitude < 1e15))
        return false;
    const std::string fixed = ShortestFixedText(x);
    int significant = 0;
    bool leading = true;
    for (char c : fixed) {
        if (!IsDigit(c) || (leading && c == '0'))
            continue;
        leading = false;
        ++significant;
    }
    if (significant > 15)
        return false;
    out = fixed;
    UseDecimalComma(out);
    return true;
}

} // namespace

std::string FormatDecimal(double x) {
    if (x == 0)
        return "0";
    if (std::string fast; FormatShortest(x, fast))
        return fast;
    // Fixed notation wherever the magnitude is at least 0.00001 and the
    // integer part has at most 15 digits, also when the 15-digit rounding
    // reaches 10^15; printf's general format would switch to an exponent
    // already below 0.0001. Outside (and for inf and nan) a readable
    // exponent form with a comma.
    const double magnitude = x < 0 ? -x : x;
    if (!(magnitude >= 0.00001 && magnitude < 1e15)) {
        std::string text = GeneralText(x, 15);
        UseDecimalComma(text);
        return text;
    }
    std::string text = FixedText(x, 14);
    UseDecimalComma(text);
    return text;
}

std::string AmountToMixed(std::int32_t amount, QuantityFamily family) {
    // The parts come from the smallest unit up and are written largest first.
    std::int32_t parts[UnitSlots];
    int count = 0;
    while (amount > 0 && count < TopUnit[family]) {
        const std::int32_t factor = UnitFactors[family][count];
        parts[count++] = amount % factor;
        amount /= factor;
    }
    std::string result;
    if (amount <= 0 && count == 0)
        return result;
    result.reserve(static_cast<std::size_t>(count + 1) * 8);
    auto append = [&result, family](std::int32_t value, int unit) {
        AppendInteger(result, value);
        result += ' ';
        result += UnitSymbols[family][unit];
        result += ' ';
    };
    if (amount > 0)
        append(amount, TopUnit[family]); // the top unit takes all that is left
    for (int u = count - 1; u >= 0; --u)
        append(parts[u], u);
    return result;
}

int SplitOffGroup(std::string& result, std::string& digits, int count, QuantityFamily family,
                  int unit) {
    const std::size_t take = std::min<std::size_t>(count < 0 ? 0 : count, digits.size());
    result += digits.substr(0, take);
    result += ' ';
    result += UnitSymbols[family][unit];
    result += ' ';
    digits.erase(0, take);
    if (digits.size() > RestLimit)
        digits.resize(RestLimit);
    return static_cast<int>(digits.size());
}

NormalForm NormaliseMixed(std::string_view text, QuantityFamily family) {
    NormalForm out;
    const std::string stripped = StripBlanks(text);
    out.LooksWrong = LooksWrongStripped(stripped, family);

    std::string& result = out.Text;
    std::string_view t = stripped; // what is left to read; never longer than it was
    int entriesLeft = MixedEntryLimit;
    while (!t.empty() && entriesLeft > 0) {
        --entriesLeft;
        const ScanResult scan = ScanStripped(t);
        if (scan.Stop > 0)
            t = t.substr(static_cast<std::size_t>(scan.Stop) - 1, RestLimit);
        else
            t = {};

        std::size_t runEnd =
            0; // the unit run: up to the next digit; "^" keeps the character behind it
        while (runEnd < t.size() && !IsDigit(t[runEnd]))
            runEnd += (t[runEnd] == '^' && runEnd + 1 < t.size()) ? 2 : 1;
        const std::string_view run = t.substr(0, runEnd);
        t.remove_prefix(runEnd);

        if (scan.Whole > 0) {
            AppendInteger(result, scan.Whole);
            result += ' ';
            result += run;
            result += ' ';
        }
    }

    // Each "E" becomes "€"; the rest behind it is carried over at most
    // RestLimit characters long.
    for (std::size_t i = result.find('E'); i != std::string::npos; i = result.find('E', i + 1)) {
        result[i] = Euro;
        if (result.size() - (i + 1) > RestLimit)
            result.resize(i + 1 + RestLimit);
    }
    return out;
}

} // namespace model
