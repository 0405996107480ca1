// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/families.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace model;

// The _w literal gives one Windows-1252 byte per character, so "Längenmaße" takes 10 bytes instead
// of its 12 in UTF-8.
TEST(Cp1252Literal, ConvertsUmlautsAndSymbolsToSingleBytes) {
    EXPECT_EQ("€"_w, std::string_view("\x80", 1));
    EXPECT_EQ("²³ßä"_w, std::string_view("\xB2\xB3\xDF\xE4", 4));
    EXPECT_EQ("Längenmaße"_w.size(), 10u);
}

TEST(Families, SymbolsFillExactlyTheSlotsUpToTheTopUnit) {
    for (int f = 0; f < FamilyCount; ++f) {
        for (int u = 0; u < UnitSlots; ++u) {
            // Every slot up to TopUnit holds a symbol, and the slots above it are empty.
            if (u <= TopUnit[f])
                EXPECT_FALSE(UnitSymbols[f][u].empty()) << f << "/" << u;
            else
                EXPECT_TRUE(UnitSymbols[f][u].empty()) << f << "/" << u;
        }
        // A factor leads from slot u to u+1. It exceeds 1 below the top unit and is exactly 1 from
        // there on.
        for (int u = 0; u < UnitSlots - 1; ++u) {
            if (u >= TopUnit[f])
                EXPECT_EQ(UnitFactors[f][u], 1) << f << "/" << u;
            else
                EXPECT_GT(UnitFactors[f][u], 1) << f << "/" << u;
        }
        EXPECT_LE(DisplayUnit[f], TopUnit[f]);
        EXPECT_LE(FamilyNames[f].size(), 20u);
    }
}

// The euro symbol is the Windows-1252 byte 0x80, and 100 ct make one.
TEST(Families, MoneyHasCentAndEuroOnly) {
    EXPECT_EQ(TopUnit[Money], 1);
    EXPECT_EQ(UnitSymbols[Money][0], "ct");
    EXPECT_EQ(UnitSymbols[Money][1], "\x80");
    EXPECT_EQ(UnitFactors[Money][0], 100);
}

TEST(Families, OneCubicKilometreDoesNotFitIn32BitsOfCubicMillimetres) {
    // The volume factors from mm³ to km³ multiply to 10^18, so the product needs 64 bits.
    std::int64_t mm3PerKm3 = 1;
    for (int u = 0; u < TopUnit[Volumes]; ++u)
        mm3PerKm3 *= UnitFactors[Volumes][u];
    EXPECT_EQ(mm3PerKm3, 1'000'000'000'000'000'000LL);
    EXPECT_EQ(TopUnit[Areas], 6);
    EXPECT_EQ(UnitSymbols[Areas][6], "km\xB2");
}
