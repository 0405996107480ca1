/*
 * Reads and writes quantity texts with units. StripBlanks removes spaces before every check;
 * LooksWrong asks for at least one digit and one unit symbol of the family; ScanNumber reads a
 * leading whole number and reports where it stopped, and NormaliseMixed uses it repeatedly to
 * rebuild "number unit " pairs. AmountToMixed splits an amount in the smallest unit into the
 * family's units by UnitFactors, and FormatDecimal writes a double with a decimal comma.
 */
#include "model/quantity_text.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ToDecimal(std::int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    // An int64 needs at most 20 characters with its sign, so 24 always suffice.
    return std::string(buf, r.ptr);
}

// At most RestLimit characters of `text` from index `from` (0-based) on.
std::string Rest(std::string_view text, std::size_t from) {
    if (from >= text.size())
        return {};
    // Past the end the rest is empty; otherwise at most RestLimit characters are kept.
    return std::string(text.substr(from, RestLimit));
}

} // namespace

// Only the space character goes; tabs and other blanks stay.
std::string StripBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out.push_back(c);
    return out;
}

bool LooksWrong(std::string_view text, QuantityFamily family) {
    const std::string t = StripBlanks(text);
    bool hasDigit = false;
    for (char c : t)
        if (IsDigit(c)) {
            hasDigit = true;
            break;
        }
    bool hasUnit = false;
    // Units 0 through TopUnit[family] inclusive are tried, and a symbol anywhere in the text
    // counts.
    for (int u = 0; u <= TopUnit[family] && !hasUnit; ++u)
        hasUnit = t.find(UnitSymbols[family][u]) != std::string::npos;
    // True when either is missing, as for "12" with no unit or a unit with no digit.
    return !(hasDigit && hasUnit);
}

ScanResult ScanNumber(std::string_view text) {
    const std::string t = StripBlanks(text);
    const std::size_t length = t.size();
    ScanResult r;
    // Empty text or a single non-digit gives stop 1 and the default whole part.
    if (length == 0 || (length == 1 && !IsDigit(t[0]))) {
        r.stop = 1;
        return r;
    }
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // stop stays 0 while the number goes on; it becomes the 1-based position of the character that
    // ends it, so "12kg" gives whole 12 and stop 3, the 'k'.
    r.stop = 0;
    const bool negative = t[0] == '-';
    std::size_t i = negative ? 1 : 0;
    bool separatorSeen = false;
    // Digits after the first comma or point are passed over, so "3,75" gives whole 3; a second
    // separator or any other character sets stop.
    while (i < length && r.stop == 0) {
        ++i;
        const char c = t[i - 1];
        if (IsDigit(c)) {
            if (!separatorSeen) {
                const int d = c - '0';
                // A whole part beyond 32 bits saturates instead of overflowing.
                r.whole = r.whole > (Max - d) / 10 ? Max : r.whole * 10 + d;
            }
        } else if (c == ',' || c == '.') {
            if (!separatorSeen)
                separatorSeen = true;
            else
                r.stop = static_cast<std::int32_t>(std::min<std::size_t>(i, Max));
        } else {
            r.stop = static_cast<std::int32_t>(std::min<std::size_t>(i, Max));
        }
    }
    // A leading minus negates the result: "-5" gives -5, and "-kg" gives 0 with stop 2.
    if (negative)
        r.whole = -r.whole;
    return r;
}

std::string FormatDecimal(double x) {
    if (x == 0)
        return "0";
    // 15 significant digits, then fixed notation wherever the magnitude is
    // at least 0.00001 and the integer part has at most 15 digits; printf's
    // general format would switch to an exponent already below 0.0001.
    char buf[64];
    // Scientific form with 14 places after the point yields 15 significant digits, e.g. 1234.5
    // becomes "1.23450000000000e+03".
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    if (s.find_first_of("ni") != std::string_view::npos) { // inf, nan
        return std::string(s);
    }
    const bool negative = s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    const std::size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (IsDigit(c))
            digits.push_back(c);
    int exponent = 0;
    // A '+' after the 'e' is skipped because from_chars does not accept a leading plus.
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);

    std::string integer, fraction;
    // For exponent 3 the digits "123450000000000" split into "1234" and "50000000000"; for 0.0025
    // (exponent -3) two zeros go before the digits, giving "0,0025" after trimming.
    if (exponent >= -5 && exponent <= 14) {
        if (exponent >= 0) {
            integer = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
        } else {
            integer = "0";
            fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        // Outside fixed notation: a readable exponent form with a comma.
        auto g = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
        std::string text(buf, g.ptr);
        for (char& c : text)
            if (c == '.')
                c = ',';
        return text;
    }
    // Trailing zeros are trimmed, so a whole number gets no comma.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string out = negative ? "-" : "";
    out += integer;
    if (!fraction.empty())
        out += "," + fraction;
    return out;
}

// Works from the smallest unit up, prepending each remainder with its symbol; what is left after
// the last factor goes to the top unit. If unit 0's factor were 1000, 2500 would give "2 <unit 1>
// 500 <unit 0> ". A zero or negative amount gives an empty string.
std::string AmountToMixed(std::int32_t amount, QuantityFamily family) {
    std::string result;
    int u = 0;
    while (amount > 0 && u < TopUnit[family]) {
        const std::int32_t factor = UnitFactors[family][u];
        const std::int32_t rest = amount % factor;
        amount /= factor;
        result = ToDecimal(rest) + " " + std::string(UnitSymbols[family][u]) + " " + result;
        ++u;
    }
    if (amount > 0)
        result = ToDecimal(amount) + " " + std::string(UnitSymbols[family][TopUnit[family]]) + " " +
                 result;
    return result;
}

int SplitOffGroup(std::string& result, std::string& digits, int count, QuantityFamily family,
                  int unit) {
    // A negative count takes nothing, and the count is capped at the digits there are.
    const std::size_t take = std::min<std::size_t>(count < 0 ? 0 : count, digits.size());
    result += digits.substr(0, take);
    result += ' ';
    result += UnitSymbols[family][unit];
    result += ' ';
    // The digits left over are again capped at RestLimit by Rest.
    digits = Rest(digits, take);
    return static_cast<int>(digits.size());
}

NormalForm NormaliseMixed(std::string_view text, QuantityFamily family) {
    NormalForm out;
    // The verdict is taken from the text as given, before it is rebuilt.
    out.looksWrong = LooksWrong(text, family);

    std::string& result = out.text;
    std::string t = StripBlanks(text);
    // At most seven number and unit pairs are read, which also bounds the loop.
    int stepsLeft = 7;
    while (!t.empty() && stepsLeft > 0) {
        --stepsLeft;
        const ScanResult scan = ScanNumber(t);
        // A stop of 0 means the whole rest was number; otherwise reading resumes at the stopping
        // character, so "12kg3g" continues with "kg3g".
        t = scan.stop > 0 ? Rest(t, static_cast<std::size_t>(scan.stop) - 1) : std::string();

        std::size_t runEnd = 0; // the unit run: up to the next digit; "^" keeps the character behind it
        while (runEnd < t.size() && !IsDigit(t[runEnd]))
            runEnd += (t[runEnd] == '^' && runEnd + 1 < t.size()) ? 2 : 1;
        const std::string run = t.substr(0, runEnd);
        t.erase(0, runEnd);

        // A pair whose whole part is 0 or less is dropped with its unit run, so "0,5 kg" adds
        // nothing.
        if (scan.whole > 0)
            result += ToDecimal(scan.whole) + " " + run + " ";
    }

    for (std::size_t i = 0; i < result.size(); ++i)
        if (result[i] == 'E')
            result = result.substr(0, i) + '\x80' + Rest(result, i + 1);
    return out;
}
