// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The conversions replace the floating-point std::to_chars and
// std::from_chars, so natively they are held against those.
#include "model/real_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>

using namespace model;

namespace {

// Gives the standard's shortest round-trip fixed text for comparison. The 400-char buffer fits the
// longest cases: 5e-324 in fixed form is "0." plus 323 zeros plus "5", which is 326 chars, and the
// largest double has 309 integer digits.
std::string StdFixed(double x) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string StdFormat(double x, std::chars_format format, int precision) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, x, format, precision);
    return std::string(buf, r.ptr);
}

// Only text that from_chars consumes whole, without error, yields a value. "1 " and "1e5" stop
// early (the fixed format takes no exponent) and so give nullopt. "", "." and "+1" are refused
// outright.
std::optional<double> StdRead(const std::string& text) {
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The list covers values at or near decimal ties (1.005, 2.675, the .5 cases) and 0.1 + 0.2. It
// also covers 1e22, the largest exactly representable power of ten, and 1e23, plus the smallest
// subnormal, the smallest normal and the largest finite double.
constexpr double Edges[] = {
    0.1,
    0.2,
    0.3,
    1.005,
    2.675,
    1e-5,
    0.00001234,
    123000,
    1e15,
    999999999999999.5,
    1e22,
    1e23,
    5e-324,
    2.2250738585072014e-308,
    1.7976931348623157e308,
    0.1 + 0.2,
    1.0 / 3,
    2.0 / 3,
    123456789012345678.0,
    -0.5,
    -1e-7,
    -123.456,
    0.5,
    1.5,
    2.5,
    9.5,
    1e-300,
    4.35,
    0.045,
    1234.5678,
    100,
    1,
    7e-10,
    3.0e15,
    0.000001,
};

TEST(ShortestFixedText, MatchesToCharsOnEdgesAndRandomBits) {
    for (double x : Edges)
        EXPECT_EQ(ShortestFixedText(x), StdFixed(x)) << x;
    // The fixed seed makes the 20000 bit patterns the same on every run, so a failing word can be
    // repeated.
    std::mt19937_64 bits(20261217);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t word = bits();
        double x;
        // memcpy turns the raw 64 bits into a double, reaching every exponent, subnormals
        // included. NaN and infinity patterns are skipped because only finite fixed text is
        // compared here.
        std::memcpy(&x, &word, sizeof x);
        if (!std::isfinite(x))
            continue;
        // ASSERT stops at the first mismatch instead of reporting thousands, and prints the raw
        // word so the value can be rebuilt.
        ASSERT_EQ(ShortestFixedText(x), StdFixed(x)) << word;
    }
    EXPECT_EQ(ShortestFixedText(0.0), "0");
    // Zero keeps its sign: negative zero prints as "-0", not "0".
    EXPECT_EQ(ShortestFixedText(-0.0), "-0");
}

TEST(GeneralAndScientificText, MatchToCharsWithPrecision) {
    const double specials[] = {std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 0.0, -0.0};
    // to_chars treats precision 0 in general format as 1, and 17 digits are enough to tell any two
    // doubles apart.
    for (double x : Edges)
        for (int precision : {0, 1, 14, 15, 17}) {
            EXPECT_EQ(GeneralText(x, precision),
                      StdFormat(x, std::chars_format::general, precision))
                << x << " " << precision;
            EXPECT_EQ(ScientificText(x, precision),
                      StdFormat(x, std::chars_format::scientific, precision))
                << x << " " << precision;
        }
    // Infinities and signed zeros are compared outside the Edges loop, at one precision each.
    for (double x : specials) {
        EXPECT_EQ(GeneralText(x, 15), StdFormat(x, std::chars_format::general, 15));
        EXPECT_EQ(ScientificText(x, 14), StdFormat(x, std::chars_format::scientific, 14));
    }
}

// Digits with at most one point read as from_chars reads them; a sign,
// "inf" and "nan", which from_chars would take, are refused, as the
// checkers never hand them over.
TEST(ReadFixed, ReadsDigitsAsFromCharsAndRefusesEverythingElse) {
    const std::string texts[] = {
        "0",
        "1",
        "1.5",
        ".5",
        "5.",
        "007",
        "0.1",
        "1.005",
        "123456789012345678901234567890",
        "0.0000000000000000000000000000000000000000000000000000000000000000001",
        std::string(400, '9'),
        "0." + std::string(400, '0') + "1",
        "0.000" + std::string(320, '0') + "5",
        "",
        ".",
        "..",
        "1.2.3",
        "+1",
        "1e5",
        "1,5",
        " 1",
        "1 ",
        "0x10",
    };
    // The expectation comes from StdRead, so agreement is checked both on accepted digits and on
    // refused text: empty, lone point, two points, exponent, comma, spaces, hex, and values beyond
    // the double range.
    for (const std::string& text : texts)
        EXPECT_EQ(ReadFixed(text), StdRead(text)) << text;
    // from_chars would accept these, so StdRead cannot serve as the expectation. Refusal is
    // checked directly instead.
    for (const char* text : {"-1", "-0.5", "inf", "nan", "INF"})
        EXPECT_EQ(ReadFixed(text), std::nullopt) << text;
}

TEST(RealText, KeepsThePointUnderACommaLocale) {
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // the next call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale";
    // Under this locale the decimal separator is a comma. Every output must still use a point, and
    // ReadFixed must refuse the comma.
    EXPECT_EQ(ShortestFixedText(1.5), "1.5");
    EXPECT_EQ(GeneralText(1e-7, 15), "1e-07");
    EXPECT_EQ(ScientificText(1.25, 2), "1.25e+00");
    EXPECT_EQ(ReadFixed("2.5"), 2.5);
    EXPECT_EQ(ReadFixed("2,5"), std::nullopt);
    // Restores the saved locale so later tests run as they began. A failed EXPECT above does not
    // return early, so the restore still runs.
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
