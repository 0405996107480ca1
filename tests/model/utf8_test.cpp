// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace model;

namespace {

struct Case {
    std::string utf8;
    std::string cp1252;
};

TEST(Utf8, ConvertsEveryWindows1252CharacterBothWays) {
    const Case cases[] = {
        {"12 m", "12 m"},
        {"\xE2\x82\xAC", "\x80"}, // €
        {"cm\xC2\xB2 dm\xC2\xB3", "cm\xB2 dm\xB3"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         "Gr\xF6\xDF"
         "e"},
        {"\xE2\x80\x9E\xE2\x80\x9C", "\x84\x93"}, // „“
        // The five unused bytes go through their C1 stand-ins and come back,
        // as they do through the desktop's QString.
        {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(Utf8, TypedTextWithoutAFormOrMalformedBecomesQuestionMarks) {
    const Case cases[] = {
        {"\xF0\x9F\x98\x80 m", "? m"}, // an emoji
        {"\xE2\x88\x9A"
         "2",
         "?2"},                  // √ has no Windows-1252 form
        {"\xC3", "?"},           // cut off
        {"\xC0\xAF", "??"},      // overlong
        {"\xED\xA0\x80", "???"}, // a surrogate
        {"\xFF"
         "1",
         "?1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8), c.cp1252);
}

} // namespace
