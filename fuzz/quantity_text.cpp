// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The quantity text routines on arbitrary bytes. The whole input is the text;
// the numeric routines take their numbers from the first bytes of it.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "model/quantity_text.h"

using namespace model;

namespace {

using fuzz::Shown;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Entry {
    std::string number;
    std::string run;
    bool danglingCaret = false; // the run ends in a "^" that took nothing
};

// Reads a normal form as a chain of entries: a whole number above 0 without
// leading zeros, a blank, a run without blanks whose only digits stand right
// behind a "^", a blank. `mayBeCut` lets the chain stop anywhere; the rest
// limit behind an "E" turned into a euro sign can cut it there.
bool ReadChain(std::string_view nf, bool mayBeCut, std::vector<Entry>& entries, std::string& why) {
    if (nf.find('E') != std::string_view::npos) {
        why = "holds an E";
        return false;
    }
    std::size_t i = 0;
    while (i < nf.size()) {
        if (entries.size() == 7) {
            why = "more than seven entries";
            return false;
        }
        Entry e;
        while (i < nf.size() && IsDigit(nf[i]))
            e.number += nf[i++];
        const bool atEnd = i == nf.size();
        if (e.number.empty() && !(mayBeCut && atEnd)) {
            why = "an entry without a number";
            return false;
        }
        if (!e.number.empty() && e.number[0] == '0') {
            why = "a number that is 0 or has a leading zero";
            return false;
        }
        if (e.number.size() > 10 || (e.number.size() == 10 && e.number > "2147483647")) {
            why = "a number beyond 32 bits";
            return false;
        }
        if (atEnd) {
            if (!mayBeCut) {
                why = "a number without its blank";
                return false;
            }
            break;
        }
        if (nf[i] != ' ') {
            why = "no blank behind a number";
            return false;
        }
        ++i;
        while (i < nf.size() && nf[i] != ' ') {
            if (nf[i] == '^') {
                if (i + 1 < nf.size() && nf[i + 1] != ' ') {
                    e.run += nf.substr(i, 2);
                    i += 2;
                    e.danglingCaret = false;
                } else {
                    e.run += '^';
                    ++i;
                    e.danglingCaret = true;
                }
            } else if (IsDigit(nf[i])) {
                why = "a digit in a unit run that does not follow a ^";
                return false;
            } else {
                e.run += nf[i++];
                e.danglingCaret = false;
            }
        }
        entries.push_back(e);
        if (i == nf.size()) {
            if (!mayBeCut) {
                why = "a unit run without its blank";
                return false;
            }
            break;
        }
        ++i;
    }
    return true;
}

// The rest limit behind an "E" leaves exactly RestLimit characters behind
// some euro sign when it cuts.
bool MayBeCut(std::string_view nf) {
    return nf.size() > RestLimit && nf[nf.size() - RestLimit - 1] == '\x80';
}

// The number scan as written down: digits before the separator count, a
// second separator or any other character stops, a leading "-" negates.
ScanResult ScanReference(std::string_view text) {
    std::string t(text);
    std::erase(t, ' ');
    ScanResult r;
    if (t.empty() || (t.size() == 1 && !IsDigit(t[0]))) {
        r.Stop = 1;
        return r;
    }
    r.Stop = 0;
    const bool negative = t[0] == '-';
    std::int64_t whole = 0;
    bool separator = false;
    for (std::size_t i = negative ? 1 : 0; i < t.size(); ++i) {
        const char c = t[i];
        if (IsDigit(c)) {
            if (!separator)
                whole = std::min<std::int64_t>(whole * 10 + (c - '0'),
                                               std::numeric_limits<std::int32_t>::max());
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
        } else {
            r.Stop = static_cast<std::int32_t>(i + 1);
            break;
        }
    }
    r.Whole = static_cast<std::int32_t>(negative ? -whole : whole);
    return r;
}

// The normal form as written down, on top of the number scan above.
std::string NormaliseReference(std::string_view text) {
    std::string t(text);
    std::erase(t, ' ');
    std::string result;
    for (int steps = 7; !t.empty() && steps > 0; --steps) {
        const ScanResult scan = ScanReference(t);
        t = scan.Stop > 0 ? t.substr(static_cast<std::size_t>(scan.Stop) - 1, RestLimit)
                          : std::string();
        std::size_t end = 0;
        while (end < t.size() && !IsDigit(t[end]))
            end += t[end] == '^' && end + 1 < t.size() ? 2 : 1;
        const std::string run = t.substr(0, end);
        t.erase(0, end);
        if (scan.Whole > 0)
            result += std::to_string(scan.Whole) + " " + run + " ";
    }
    for (std::size_t i = 0; i < result.size(); ++i)
        if (result[i] == 'E')
            result = result.substr(0, i) + '\x80' + result.substr(i + 1, RestLimit);
    return result;
}

void CheckNormalForm(std::string_view input, QuantityFamily family) {
    const NormalForm n = NormaliseMixed(input, family);
    const std::string& nf = n.Text;
    const auto context = [&] {
        return "input " + Shown(input) + "\nfamily " + std::to_string(family) + "\nnormal form " +
               Shown(nf);
    };

    std::vector<Entry> entries;
    std::string why;
    const bool cut = MayBeCut(nf);
    FUZZ_CHECK(ReadChain(nf, cut, entries, why), why + "\n" + context());

    const std::string expected = NormaliseReference(input);
    FUZZ_CHECK(nf == expected, context() + "\nexpected " + Shown(expected));
    FUZZ_CHECK(n.LooksWrong == LooksWrong(input, family), context());

    // Blanks never matter, and the family only decides the plausibility test.
    const NormalForm stripped = NormaliseMixed(StripBlanks(input), family);
    FUZZ_CHECK(stripped.Text == nf && stripped.LooksWrong == n.LooksWrong, context());
    const QuantityFamily other = (family + 1) % FamilyCount;
    FUZZ_CHECK(NormaliseMixed(input, other).Text == nf, context());

    // A normal form is not always a fixed point ('1 , 3 m ' gives '1 m '),
    // but it is one when reading it again cannot join what was apart: no
    // run starts with a separator, no run but the last is empty or ends in
    // a lone "^", and the text fits the rest limit.
    if (cut || StripBlanks(nf).size() > RestLimit)
        return;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Entry& e = entries[k];
        const bool last = k + 1 == entries.size();
        if (!e.run.empty() && (e.run[0] == ',' || e.run[0] == '.'))
            return;
        if (!last && (e.run.empty() || e.danglingCaret))
            return;
    }
    const std::string again = NormaliseMixed(nf, family).Text;
    FUZZ_CHECK(again == nf, context() + "\nnormalised again " + Shown(again));
}

void CheckScan(std::string_view input) {
    const ScanResult r = ScanNumber(input);
    const std::size_t length = StripBlanks(input).size();
    const auto context = [&] {
        return "input " + Shown(input) + "\nwhole " + std::to_string(r.Whole) + ", stop " +
               std::to_string(r.Stop);
    };
    FUZZ_CHECK(r.Stop >= 0 && static_cast<std::size_t>(r.Stop) <= std::max<std::size_t>(length, 1),
               "stop position beyond the text\n" + context());
    const ScanResult ref = ScanReference(input);
    FUZZ_CHECK(r.Whole == ref.Whole && r.Stop == ref.Stop,
               context() + "\nexpected whole " + std::to_string(ref.Whole) + ", stop " +
                   std::to_string(ref.Stop));
}

void CheckStripAndLooksWrong(std::string_view input) {
    std::string expected(input);
    std::erase(expected, ' ');
    const std::string stripped = StripBlanks(input);
    FUZZ_CHECK(stripped == expected, "input " + Shown(input) + "\ngot " + Shown(stripped));

    const bool hasDigit = std::any_of(expected.begin(), expected.end(), IsDigit);
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        bool hasUnit = false;
        for (int u = 0; u <= TopUnit[f]; ++u)
            hasUnit = hasUnit || expected.find(UnitSymbols[f][u]) != std::string::npos;
        FUZZ_CHECK(LooksWrong(input, f) == !(hasDigit && hasUnit),
                   "input " + Shown(input) + "\nfamily " + std::to_string(f));
    }
}

// The value of a decimal text with a comma, or NaN when it cannot be read.
double ValueOf(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    double v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

void CheckFormatDecimal(double x) {
    const std::string s = FormatDecimal(x);
    const auto context = [&] {
        char bits[64];
        std::snprintf(bits, sizeof bits, "%.17g", x);
        return std::string("x ") + bits + "\ntext " + Shown(s);
    };
    FUZZ_CHECK(!s.empty(), context());
    if (!std::isfinite(x))
        return;

    // x taken to 15 significant digits.
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.14e", x);
    const double expected = ValueOf(rounded);
    const double got = ValueOf(s);
    if (std::isfinite(expected)) {
        FUZZ_CHECK(got == expected, context() + "\nexpected the value " + rounded);
        // What it shows survives being read back and shown again.
        FUZZ_CHECK(FormatDecimal(got) == s, context() + "\nagain " + Shown(FormatDecimal(got)));
    }

    // Fixed notation wherever the magnitude allows it: '-', the integer
    // digits, and a comma only before a fraction that does not end in 0.
    const double magnitude = std::fabs(x);
    if (x != 0 && (magnitude < 1e-5 || magnitude >= 1e14))
        return;
    std::size_t i = 0;
    if (x < 0) {
        FUZZ_CHECK(!s.empty() && s[0] == '-', context());
        i = 1;
    }
    const std::size_t integerStart = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    const std::size_t integerDigits = i - integerStart;
    FUZZ_CHECK(integerDigits > 0, "no integer digits\n" + context());
    FUZZ_CHECK(integerDigits == 1 || s[integerStart] != '0', "leading zero\n" + context());
    std::size_t significant = s[integerStart] == '0' ? 0 : integerDigits;
    if (i < s.size()) {
        FUZZ_CHECK(s[i] == ',', "not a decimal comma\n" + context());
        ++i;
        const std::size_t fractionStart = i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
        FUZZ_CHECK(i == s.size() && i > fractionStart && s.back() != '0',
                   "bad fraction\n" + context());
        std::string_view fraction(s.data() + fractionStart, i - fractionStart);
        significant +=
            significant > 0 ? fraction.size() : fraction.size() - fraction.find_first_not_of('0');
    }
    FUZZ_CHECK(significant <= 15, "more than 15 significant digits\n" + context());
}

void CheckAmountToMixed(std::int32_t amount) {
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        const std::string text = AmountToMixed(amount, f);
        const auto context = [&] {
            return "amount " + std::to_string(amount) + ", family " + std::to_string(f) +
                   "\ntext " + Shown(text);
        };
        if (amount <= 0) {
            FUZZ_CHECK(text.empty(), context());
            continue;
        }
        // Pairs 'number symbol ' from some unit down to unit 0.
        std::vector<std::string> tokens;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == ' ') {
                tokens.emplace_back(text.substr(start, i - start));
                start = i + 1;
            }
        FUZZ_CHECK(start == text.size() && !tokens.empty() && tokens.size() % 2 == 0,
                   "not a chain of pairs\n" + context());
        const int top = static_cast<int>(tokens.size() / 2) - 1;
        FUZZ_CHECK(top <= TopUnit[f], context());
        std::int64_t total = 0;
        std::string nonZeroParts;
        for (int k = 0; k <= top; ++k) {
            const int unit = top - k;
            const std::string& number = tokens[2 * k];
            FUZZ_CHECK(tokens[2 * k + 1] == UnitSymbols[f][unit], "wrong symbol\n" + context());
            FUZZ_CHECK(!number.empty() && number.size() <= 10 &&
                           std::all_of(number.begin(), number.end(), IsDigit) &&
                           (number == "0" || number[0] != '0'),
                       "bad number\n" + context());
            const std::int64_t value = std::stoll(number);
            FUZZ_CHECK(k > 0 || value > 0, "zero in the highest unit\n" + context());
            FUZZ_CHECK(unit == TopUnit[f] || value < UnitFactors[f][unit],
                       "a part not below its factor\n" + context());
            total = total * (unit < TopUnit[f] ? UnitFactors[f][unit] : 1) + value;
            if (value > 0)
                nonZeroParts += number + " " + std::string(UnitSymbols[f][unit]) + " ";
        }
        FUZZ_CHECK(total == amount, "the parts do not add up\n" + context());

        // Every text of an amount is plausible, and its normal form keeps
        // exactly the parts that are not zero.
        const NormalForm n = NormaliseMixed(text, f);
        FUZZ_CHECK(!n.LooksWrong && n.Text == nonZeroParts,
                   context() + "\nnormal form " + Shown(n.Text));
    }
}

void CheckSplitOffGroup(std::string_view input, int count, QuantityFamily family, int unit) {
    const std::size_t half = input.size() / 2;
    std::string result(input.substr(0, half));
    std::string digits(input.substr(half));
    const std::string resultBefore = result, digitsBefore = digits;
    const int left = SplitOffGroup(result, digits, count, family, unit);
    const std::size_t take =
        std::min<std::size_t>(static_cast<std::size_t>(count), digitsBefore.size());
    const auto context = [&] {
        return "result " + Shown(resultBefore) + ", digits " + Shown(digitsBefore) + ", count " +
               std::to_string(count) + ", family " + std::to_string(family) + ", unit " +
               std::to_string(unit);
    };
    FUZZ_CHECK(result == resultBefore + digitsBefore.substr(0, take) + " " +
                             std::string(UnitSymbols[family][unit]) + " ",
               context() + "\ngot result " + Shown(result));
    FUZZ_CHECK(digits == digitsBefore.substr(take, RestLimit),
               context() + "\ngot digits " + Shown(digits));
    FUZZ_CHECK(left == static_cast<int>(digits.size()), context());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The family only decides the plausibility test, which is checked for
    // every family below; one family here keeps the runs quick.
    CheckNormalForm(text, size > 0 ? data[size - 1] % FamilyCount : 0);
    CheckScan(text);
    CheckStripAndLooksWrong(text);

    fuzz::Bytes bytes(data, size);
    const std::uint64_t raw = bytes.Value<std::uint64_t>();
    const std::uint8_t shift = bytes.Byte();
    // The raw bits reach every double; a whole number over a power of ten
    // reaches the decimal values that answers and exercises have.
    CheckFormatDecimal(std::bit_cast<double>(raw));
    CheckFormatDecimal(static_cast<double>(static_cast<std::int64_t>(raw) >> (shift % 64)) /
                       std::pow(10.0, shift % 20));

    CheckAmountToMixed(static_cast<std::int32_t>(raw));
    CheckAmountToMixed(static_cast<std::int32_t>(raw >> 32));

    const QuantityFamily family = shift % FamilyCount;
    CheckSplitOffGroup(text, static_cast<std::uint8_t>(raw), family,
                       static_cast<int>((raw >> 8) % (TopUnit[family] + 1u)));
    return 0;
}
