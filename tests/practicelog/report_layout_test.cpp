// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "practicelog/report_layout.h"

namespace practicelog {
namespace {

Session MakeSession(const std::string& token, int wrongAnswers) {
    Session s;
    s.Head = {token, {2026, 12, 17, 8, 5, 0}, "verbinden", "Dezimalbrüche", "++++---"};
    s.FileName = LogFileName(token, s.Head.Start);
    s.Tasks.push_back(
        {"Massen", "1 kg = ", "1000 g", "1000 g", true, 1, "verbinden, Dezimalbrüche"});
    for (int i = 0; i < wrongAnswers; ++i)
        s.Tasks.push_back(
            {"Flächenmaße", "7 m² = ", "70 dm²", "700 dm²", false, 0, "verbinden, Dezimalbrüche"});
    s.End = EndRecord{s.Head.Start, 0, false};
    return s;
}

std::vector<std::string> Texts(const ReportPage& page) {
    std::vector<std::string> texts;
    for (const ReportItem& item : page.Items)
        texts.push_back(item.Text);
    return texts;
}

bool Holds(const ReportPage& page, const std::string& text) {
    for (const ReportItem& item : page.Items) {
        if (item.Text == text)
            return true;
    }
    return false;
}

TEST(ReportLayout, OverviewFirstThenAPageForEachKuerzel) {
    std::vector<Session> logs;
    logs.push_back(MakeSession("K10", 0));
    logs.push_back(MakeSession("K07", 2));
    const std::vector<ReportPage> pages = LayOutReport(
        Summarise(std::move(logs), {{"x.mwlog", "kein Messwirbel-Protokoll"}}), "Erstellt am …");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].Items.at(0).Text, "Übungsprotokolle: Übersicht der Klasse");
    EXPECT_TRUE(Holds(pages[0], "x.mwlog: kein Messwirbel-Protokoll"));
    EXPECT_TRUE(Holds(pages[0], "Seite 1 von 3"));
    // The overview's rows by Kürzel: K07 before K10 whatever the points.
    const std::vector<std::string> first = Texts(pages[0]);
    const auto k07 = std::find(first.begin(), first.end(), "K07");
    const auto k10 = std::find(first.begin(), first.end(), "K10");
    ASSERT_NE(k07, first.end());
    EXPECT_LT(k07, k10);
    EXPECT_TRUE(Holds(pages[1], "Kürzel K07"));
    EXPECT_TRUE(Holds(pages[1], "Flächenmaße: Umrechnungszahl verwechselt (2-mal)"));
    EXPECT_TRUE(Holds(pages[2], "Kürzel K10"));
    EXPECT_TRUE(Holds(pages[2], "keine"));
}

TEST(ReportLayout, ALongListGoesOnOverFurtherPagesInsideTheMargins) {
    std::vector<Session> logs;
    logs.push_back(MakeSession("K07", 120));
    const std::vector<ReportPage> pages = LayOutReport(Summarise(std::move(logs), {}), "");
    ASSERT_GE(pages.size(), 4u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const ReportItem& item : pages[i].Items) {
            if (item.Style == ReportStyle::Footer)
                continue;
            EXPECT_LE(item.Y, ReportBottom) << i;
            EXPECT_LE(item.X + item.Width, ReportRight + 0.01) << item.Text;
        }
    }
    EXPECT_TRUE(Holds(pages[2], "Kürzel K07 (Fortsetzung)"));
    EXPECT_TRUE(Holds(pages[2], "Eingabe")); // the table's head again
}

} // namespace
} // namespace practicelog
