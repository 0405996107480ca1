// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages of a sheet: heading, fields and instructions on page 1, every
// task numbered once, the key from a page of its own, footers, and nothing
// outside the paper.
#include <gtest/gtest.h>

#include <string>

#include "model/cp1252.h"
#include "worksheet/layout.h"

using namespace worksheet;
using namespace model::literals;

namespace {

// Uses default choices with only the task count and sheet number changed; the number shows in the
// footers as "Blatt 4711".
Sheet SheetOf(int count, std::uint32_t number = 4711) {
    Choices choices;
    choices.TaskCount = count;
    choices.Number = number;
    return MakeSheet(choices);
}

// Collects the texts of one style in item order, so that whole sequences can be compared, such as
// "1." to "20.".
std::vector<std::string> TextsOf(const Page& page, Style style) {
    std::vector<std::string> texts;
    for (const Item& item : page.Items)
        if (item.Kind == style)
            texts.push_back(item.Text);
    return texts;
}

// rfind(x, 0) == 0 tests whether the heading starts with "Lösungen". The function returns
// pages.size() when there is no key page.
std::size_t KeyPage(const std::vector<Page>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (const Item& item : pages[i].Items)
            if (item.Kind == Style::Heading && item.Text.rfind("Lösungen"_w, 0) == 0)
                return i;
    return pages.size();
}

TEST(LayOut, TwentyTasksOnOnePageAndTheKeyOnTheNext) {
    const Sheet sheet = SheetOf(20);
    const std::vector<Page> pages = LayOut(sheet);
    // Twenty tasks fit on page 1, so there are exactly the pupil's page and the key page.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(TextsOf(pages[0], Style::Heading),
              std::vector<std::string>{"Größen zerlegen – mit natürlichen Zahlen"});
    EXPECT_EQ(TextsOf(pages[0], Style::Field),
              (std::vector<std::string>{"Name:", "Klasse:", "Datum:"}));
    // Page 1's instruction items are the sheet's instructions followed by its legend lines, in
    // that order.
    std::vector<std::string> lines = sheet.Instructions;
    lines.insert(lines.end(), sheet.Legend.begin(), sheet.Legend.end());
    EXPECT_EQ(TextsOf(pages[0], Style::Instruction), lines);
    const auto numbers = TextsOf(pages[0], Style::TaskNumber);
    const auto tasks = TextsOf(pages[0], Style::Task);
    ASSERT_EQ(numbers.size(), 20u);
    ASSERT_EQ(tasks.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(numbers[i], std::to_string(i + 1) + ".");
        EXPECT_EQ(tasks[i], PrintedTaskLine(sheet.Tasks[i]));
    }
    // The pupil's sheet is one page; the key's page is not counted with it.
    EXPECT_EQ(TextsOf(pages[0], Style::Footer),
              (std::vector<std::string>{"Blatt 4711", "Seite 1 von 1"}));
    EXPECT_EQ(TextsOf(pages[1], Style::Heading),
              std::vector<std::string>{std::string("Lösungen zu Blatt 4711"_w)});
    EXPECT_EQ(TextsOf(pages[1], Style::Instruction),
              std::vector<std::string>{std::string("Größen zerlegen – mit natürlichen Zahlen"_w)});
    const auto keys = TextsOf(pages[1], Style::Key);
    ASSERT_EQ(keys.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(keys[i], KeyLine(sheet.Tasks[i]));
    // The key's footer repeats its heading and counts only the key's own pages.
    EXPECT_EQ(TextsOf(pages[1], Style::Footer),
              (std::vector<std::string>{std::string("Lösungen zu Blatt 4711"_w),
                                        std::string("Lösungen, Seite 1 von 1"_w)}));
}

TEST(LayOut, FortyTasksGoOnToASecondPageAndTheKeyStaysOnOne) {
    const Sheet sheet = SheetOf(40, 12345);
    const std::vector<Page> pages = LayOut(sheet);
    // Forty tasks fill pages 0 and 1 and the key is page 2; the pupil's footer counts 2 pages, not
    // 3.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(KeyPage(pages), 2u);
    EXPECT_EQ(TextsOf(pages[0], Style::Task).size() + TextsOf(pages[1], Style::Task).size(), 40u);
    EXPECT_EQ(TextsOf(pages[1], Style::TaskNumber).back(), "40.");
    EXPECT_EQ(TextsOf(pages[2], Style::Key).size(), 40u);
    EXPECT_EQ(TextsOf(pages[0], Style::Footer),
              (std::vector<std::string>{"Blatt 12345", "Seite 1 von 2"}));
}

TEST(LayOutClassSet, EachGroupItsPagesAndTheKeysTogetherAtTheEnd) {
    Choices choices;
    choices.Selected.fill(true);
    choices.Number = 4711;
    choices.Groups = 2;
    choices.Heading = "Wiederholung vor der Klassenarbeit über Längen, Massen, Zeiten und "
                      "Rauminhalte – Gruppe für Gruppe";
    // Task pages and key pages are kept in separate lists, here one page of each per group.
    const Document document = LayOutClassSet(MakeClassSet(choices));
    // A two-line heading, the legend for times and the group: still one page.
    ASSERT_EQ(document.Tasks.size(), 2u);
    ASSERT_EQ(document.Key.size(), 2u);
    for (int g = 0; g < 2; ++g) {
        const Page& page = document.Tasks[static_cast<std::size_t>(g)];
        const auto headings = TextsOf(page, Style::Heading);
        // The group name comes first, then the long heading broken by HeadingLines into two lines.
        ASSERT_EQ(headings.size(), 3u);
        EXPECT_EQ(headings[0], GroupName(g));
        EXPECT_EQ(headings[1], "Wiederholung vor der Klassenarbeit über Längen,");
        EXPECT_EQ(headings[2], "Massen, Zeiten und Rauminhalte – Gruppe für Gruppe");
        EXPECT_EQ(TextsOf(page, Style::Task).size(), 20u);
        EXPECT_EQ(TextsOf(page, Style::Footer),
                  (std::vector<std::string>{std::string("Blatt 4711 · "_w) + GroupName(g),
                                            "Seite 1 von 1"}));
        const auto key = TextsOf(document.Key[static_cast<std::size_t>(g)], Style::Heading);
        EXPECT_EQ(key, std::vector<std::string>{std::string("Lösungen zu Blatt 4711 – "_w) +
                                                GroupName(g)});
        EXPECT_EQ(TextsOf(document.Key[static_cast<std::size_t>(g)], Style::Instruction).size(),
                  3u);
    }
    const auto legend = TextsOf(document.Tasks[0], Style::Instruction).back();
    EXPECT_EQ(legend, "w = Wochen, d = Tage, h = Stunden, min = Minuten, s = Sekunden");
    // Key pages are numbered across groups, so the second group's key page is "Seite 2 von 2".
    EXPECT_EQ(TextsOf(document.Key[1], Style::Footer).back(), "Lösungen, Seite 2 von 2"_w);
}

TEST(HeadingLines, BrokenBetweenWordsIntoTwoLinesAtMost) {
    const struct {
        std::string heading;
        std::vector<std::string> lines;
    } rows[] = {
        {"Kurz", {"Kurz"}},
        {std::string(50, 'x'), {std::string(50, 'x')}},
        {std::string(60, 'x'), {std::string(50, 'x'), std::string(10, 'x')}},
        {"Wiederholung vor der Klassenarbeit über Längen, Massen, Zeiten",
         {"Wiederholung vor der Klassenarbeit über Längen,", "Massen, Zeiten"}},
    };
    // Lines hold at most 50 characters. A heading with no blank is cut at 50, as 60 "x" becomes 50
    // + 10; otherwise the break falls at the last blank within the first line.
    for (const auto& row : rows)
        EXPECT_EQ(HeadingLines(row.heading), row.lines) << row.heading;
    // Characters, not bytes: fifty "ä" are one line.
    std::string umlauts;
    for (int i = 0; i < 50; ++i)
        umlauts += "ä";
    // Fifty "ä" are 100 bytes but one line; adding " ä" makes 52 characters, which break at the
    // blank.
    EXPECT_EQ(HeadingLines(umlauts).size(), 1u);
    EXPECT_EQ(HeadingLines(umlauts + " ä"), (std::vector<std::string>{umlauts, "ä"}));
}

TEST(LayOut, EverythingStaysOnThePaperInReadingOrder) {
    for (int count : {MinTasks, 21, 33, MaxTasks}) {
        Choices choices;
        choices.Selected.fill(true);
        choices.TaskCount = count;
        choices.Groups = 2;
        choices.Heading = std::string(90, 'x') + " Ende";
        const Document document = LayOutClassSet(MakeClassSet(choices));
        std::vector<Page> pages = document.Tasks;
        // Key pages are appended after the task pages, so one loop checks both.
        pages.insert(pages.end(), document.Key.begin(), document.Key.end());
        for (const Page& page : pages) {
            double lastY = 0;
            for (const Item& item : page.Items) {
                EXPECT_GE(item.X, LeftMargin);
                EXPECT_LE(item.X, RightMargin);
                EXPECT_LE(item.RuleTo, RightMargin);
                EXPECT_GE(item.Y, 20.0);
                EXPECT_LE(item.Y, PageHeight - 8.0);
                // Right-aligned headings are exempt from the order check, but their Y still
                // becomes lastY for the next item.
                if (!item.AlignRight || item.Kind != Style::Heading) {
                    EXPECT_GE(item.Y, lastY) << item.Text;
                }
                lastY = item.Y;
            }
        }
    }
}

TEST(LayOut, TasksLeaveRoomToWrite) {
    const std::vector<Page> pages = LayOut(SheetOf(20));
    for (const Item& item : pages[0].Items) {
        // Each task item carries a rule that reaches the right margin, giving the pupil a line to
        // write the answer on.
        if (item.Kind == Style::Task) {
            EXPECT_EQ(item.RuleTo, RightMargin);
        }
    }
}

} // namespace
