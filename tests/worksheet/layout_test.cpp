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

Sheet SheetOf(int count, std::uint32_t number = 4711) {
    Choices choices;
    choices.TaskCount = count;
    choices.Number = number;
    return MakeSheet(choices);
}

std::vector<std::string> TextsOf(const Page& page, Style style) {
    std::vector<std::string> texts;
    for (const Item& item : page.Items)
        if (item.Kind == style)
            texts.push_back(item.Text);
    return texts;
}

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
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(TextsOf(pages[0], Style::Heading),
              std::vector<std::string>{std::string("Größen zerlegen – mit natürlichen Zahlen"_w)});
    EXPECT_EQ(TextsOf(pages[0], Style::Field),
              (std::vector<std::string>{"Name:", "Klasse:", "Datum:"}));
    EXPECT_EQ(TextsOf(pages[0], Style::Instruction), sheet.Instructions);
    const auto numbers = TextsOf(pages[0], Style::TaskNumber);
    const auto tasks = TextsOf(pages[0], Style::Task);
    ASSERT_EQ(numbers.size(), 20u);
    ASSERT_EQ(tasks.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(numbers[i], std::to_string(i + 1) + ".");
        EXPECT_EQ(tasks[i], sheet.Tasks[i].TaskLine);
    }
    EXPECT_EQ(TextsOf(pages[1], Style::Heading),
              std::vector<std::string>{std::string("Lösungen zu Blatt 4711"_w)});
    const auto keys = TextsOf(pages[1], Style::Key);
    ASSERT_EQ(keys.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(keys[i], KeyLine(sheet.Tasks[i]));
    EXPECT_EQ(TextsOf(pages[1], Style::Footer),
              (std::vector<std::string>{"Blatt 4711", "Seite 2 von 2"}));
}

TEST(LayOut, FortyTasksGoOnToASecondPageAndTheKeyStaysOnOne) {
    const Sheet sheet = SheetOf(40, 12345);
    const std::vector<Page> pages = LayOut(sheet);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(KeyPage(pages), 2u);
    EXPECT_EQ(TextsOf(pages[0], Style::Task).size() + TextsOf(pages[1], Style::Task).size(), 40u);
    EXPECT_EQ(TextsOf(pages[1], Style::TaskNumber).back(), "40.");
    EXPECT_EQ(TextsOf(pages[2], Style::Key).size(), 40u);
    EXPECT_EQ(TextsOf(pages[0], Style::Footer),
              (std::vector<std::string>{"Blatt 12345", "Seite 1 von 3"}));
}

TEST(LayOut, EverythingStaysOnThePaperInReadingOrder) {
    for (int count : {MinTasks, 21, 33, MaxTasks}) {
        const std::vector<Page> pages = LayOut(SheetOf(count));
        for (const Page& page : pages) {
            double lastY = 0;
            for (const Item& item : page.Items) {
                EXPECT_GE(item.X, LeftMargin);
                EXPECT_LE(item.X, RightMargin);
                EXPECT_LE(item.RuleTo, RightMargin);
                EXPECT_GE(item.Y, 20.0);
                EXPECT_LE(item.Y, PageHeight - 8.0);
                EXPECT_GE(item.Y, lastY) << item.Text;
                lastY = item.Y;
            }
        }
    }
}

TEST(LayOut, TasksLeaveRoomToWrite) {
    const std::vector<Page> pages = LayOut(SheetOf(20));
    for (const Item& item : pages[0].Items) {
        if (item.Kind == Style::Task) {
            EXPECT_EQ(item.RuleTo, RightMargin);
        }
    }
}

} // namespace
