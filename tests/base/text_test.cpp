// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/text.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace base;

namespace {

// Every byte value from 0 to 255, each once and in ascending order.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

} // namespace

TEST(Cp1252Text, EveryByteRoundTrips) {
    const std::string bytes = AllBytes();
    const QString text = FromCp1252(bytes);
    // A size of 256 means each byte became exactly one UTF-16 unit, none dropped or merged.
    // Asserting it first keeps the comparisons below from running on misaligned text.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), bytes);
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        // Each byte alone as well, so a failure names the single byte that does not come back.
        EXPECT_EQ(ToCp1252(FromCp1252(one)), one) << "byte " << b;
    }
}

// A byte and the one UTF-16 code unit it must decode to; name is only for PrintTo.
struct ByteCase {
    const char* name;
    unsigned char byte;
    char16_t codePoint;
};

// Failure messages name the row.
void PrintTo(const ByteCase& c, std::ostream* os) {
    *os << c.name;
}

class Cp1252BytesTest : public ::testing::TestWithParam<ByteCase> {};

// Both directions for each row: the byte decodes to its character, and that character alone
// encodes back to the same single byte.
TEST_P(Cp1252BytesTest, MapsToItsCharacter) {
    const ByteCase& c = GetParam();
    const QString text = FromCp1252(std::string(1, static_cast<char>(c.byte)));
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).unicode(), c.codePoint);
    EXPECT_EQ(ToCp1252(QString(QChar(c.codePoint))), std::string(1, static_cast<char>(c.byte)));
}

// Rows named Unused expect the byte's own value as the code point, so those bytes still
// round-trip. RowName gives each instance its row's name.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252BytesTest,
    ::testing::Values(ByteCase{"Nul", 0x00, 0x0000}, ByteCase{"Cr", 0x0D, 0x000D},
                      ByteCase{"Euro", 0x80, 0x20AC}, ByteCase{"Unused81", 0x81, 0x0081},
                      ByteCase{"Unused8D", 0x8D, 0x008D}, ByteCase{"Unused8F", 0x8F, 0x008F},
                      ByteCase{"Unused90", 0x90, 0x0090}, ByteCase{"Unused9D", 0x9D, 0x009D},
                      ByteCase{"LowQuote", 0x84, 0x201E}, ByteCase{"YDiaeresis", 0x9F, 0x0178},
                      ByteCase{"NoBreakSpace", 0xA0, 0x00A0}, ByteCase{"Squared", 0xB2, 0x00B2},
                      ByteCase{"Cubed", 0xB3, 0x00B3}, ByteCase{"SharpS", 0xDF, 0x00DF},
                      ByteCase{"LastByte", 0xFF, 0x00FF}),
    RowName);

// Text that holds characters with no Windows-1252 byte, and the bytes ToCp1252 must give for it.
struct UnmappableCase {
    const char* name;
    QString text;
    std::string expected;
};

void PrintTo(const UnmappableCase& c, std::ostream* os) {
    *os << c.name;
}

class Cp1252UnmappableTest : public ::testing::TestWithParam<UnmappableCase> {};

// A surrogate pair is one code point and gives a single '?'. A lone or doubled surrogate gives one
// '?' per unit. Neighbouring characters are kept.
TEST_P(Cp1252UnmappableTest, BecomesOneQuestionMarkPerCodePoint) {
    EXPECT_EQ(ToCp1252(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp1252UnmappableTest,
    ::testing::Values(
        UnmappableCase{"Emoji", QString::fromUtf8("\xF0\x9F\x98\x80"), "?"},
        UnmappableCase{"EmojiBetweenDigits",
                       QString::fromUtf8("1\xF0\x9F\x98\x80"
                                         "2"),
                       "1?2"},
        UnmappableCase{"TwoEmojis", QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x8D\x95"), "??"},
        UnmappableCase{"NotEqualSign",
                       QString::fromUtf8("a\xE2\x89\xA0"
                                         "b"),
                       "a?b"},
        UnmappableCase{"LoneHighSurrogate", QString(QChar(0xD83D)) + QLatin1String("m"), "?m"},
        UnmappableCase{"LoneLowSurrogate", QLatin1String("m") + QChar(0xDE00), "m?"},
        UnmappableCase{"HighSurrogateTwice", QString(QChar(0xD83D)) + QChar(0xD83D), "??"},
        UnmappableCase{"HighSurrogateAtEnd", QLatin1String("cm") + QChar(0xD83D), "cm?"},
        // U+0080 is not the euro sign: byte 0x80 is.
        UnmappableCase{"C1ControlOfEuroByte", QString(QChar(0x0080)), "?"},
        UnmappableCase{"LatinExtended", QString(QChar(0x0100)), "?"},
        UnmappableCase{"Cyrillic", QString::fromUtf8("\xD0\x96"), "?"}),
    RowName);

TEST(Cp1252Text, GermanTextWithUnitsConvertsBothWays) {
    const QString text = QString::fromUtf8("Größen: 3 m² 4 € – „gut“");
    const std::string bytes = "Gr\xF6\xDF"
                              "en: 3 m\xB2 4 \x80 \x96 \x84gut\x93";
    EXPECT_EQ(ToCp1252(text), bytes);
    EXPECT_EQ(FromCp1252(bytes), text);
}

// A null QString and an empty byte string convert to empty results in both directions.
TEST(Cp1252Text, EmptyStaysEmpty) {
    EXPECT_TRUE(FromCp1252({}).isEmpty());
    EXPECT_TRUE(ToCp1252(QString()).empty());
}
