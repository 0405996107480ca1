// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet JSON the browser's print view places: every page of the
// desktop program's document, in its order, each text as printed; a refused
// form gives its reason and no page; a teacher's heading stays valid JSON.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "web/sheet_json.h"
#include "worksheet/layout.h"

namespace {

// Counts every place where `what` starts in `text`; each search resumes one character past the
// last hit, so overlapping matches count too: Count("aaa", "aa") is 2.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Runs once with one group and once with three, so that a document of several groups is checked as
// well.
TEST(SheetJson, HoldsTheDesktopDocumentsPagesInOrder) {
    for (int groups : {1, 3}) {
        worksheet::FormFields fields = web::DefaultFields(4711);
        fields.Groups = groups;
        fields.TaskCount = 40;
        const std::string json = web::SheetJson(fields);
        // Lays out the same fields through the desktop program's worksheet path, so the number of
        // pages is compared with the document itself, not with a fixed count.
        const worksheet::Document document =
            worksheet::LayOutClassSet(worksheet::MakeClassSet(worksheet::ReadForm(fields).Made));
        EXPECT_EQ(Count(json, "{\"part\":\"tasks\""), document.Tasks.size()) << groups;
        EXPECT_EQ(Count(json, "{\"part\":\"key\""), document.Key.size()) << groups;
        // The last task page starts before the first key page, so every task page comes ahead of
        // every key page.
        EXPECT_LT(json.rfind("{\"part\":\"tasks\""), json.find("{\"part\":\"key\""));
        // Only the key-style items of the last key page are looked for, each as a complete quoted
        // JSON text equal to its printed form.
        for (const worksheet::Item& item : document.Key.back().Items) {
            if (item.Kind == worksheet::Style::Key) {
                EXPECT_NE(json.find("\"text\":\"" + worksheet::PrintedText(item) + "\""),
                          std::string::npos);
            }
        }
        EXPECT_NE(json.find("\"refused\":false"), std::string::npos);
        EXPECT_NE(json.find("\"file\":\"Arbeitsblatt-4711\""), std::string::npos);
    }
}

TEST(SheetJson, ARefusedFormHasItsReasonAndNoPage) {
    worksheet::FormFields fields = web::DefaultFields(1);
    fields.Number = "4294967296";
    const std::string json = web::SheetJson(fields);
    EXPECT_NE(json.find("\"note\":\"" + worksheet::NumberRangeText() + "\""), std::string::npos);
    EXPECT_NE(json.find("\"refused\":true"), std::string::npos);
    // The empty array closes the object, so a refused form ends with no page at all.
    EXPECT_NE(json.find("\"pages\":[]}"), std::string::npos);
}

TEST(SheetJson, EscapesQuotesBackslashesAndControlsOfAHeading) {
    worksheet::FormFields fields = web::DefaultFields(1);
    fields.Heading = "Die \"Größen\\\x01\"";
    const std::string json = web::SheetJson(fields);
    EXPECT_NE(json.find("\"heading\":\"Die \\\"Größen\\\\\\u0001\\\"\""), std::string::npos);
}

TEST(SheetJson, WritesMillimetresWithAPointWhateverTheLocale) {
    const std::string c = web::SheetJson(web::DefaultFields(4711));
    // setlocale returns null when the locale is not installed, and the locale is then left
    // unchanged, so skipping needs no restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not generated (scripts/install-deps makes it)";
    const std::string german = web::SheetJson(web::DefaultFields(4711));
    // Puts back the C locale before the comparison, so no later test runs under the German number
    // format.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(german, c);
    // Millimetres are written with three decimals and a point.
    EXPECT_NE(c.find("\"x\":20.000,\"y\":25.000,\"size\":5.600"), std::string::npos);
}

} // namespace
