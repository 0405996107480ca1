// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "practicelog/report_layout.h"

namespace practicelog {
namespace {

// One right Massen task, then the given number of identical wrong Flächenmaße answers (70 dm² for
// 700 dm²), and an end record. Calling it with 0 gives a session with no mistakes.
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

// Item texts in page order, so the overview's row order can be compared.
std::vector<std::string> Texts(const ReportPage& page) {
    std::vector<std::string> texts;
    for (const ReportItem& item : page.Items)
        texts.push_back(item.Text);
    return texts;
}

// True only when an item's text is exactly the given string.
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
    // Two logs plus one skipped file give three pages: the overview and one page per Kürzel. The
    // skipped file's problem is listed on the overview.
    const std::vector<ReportPage> pages = LayOutReport(
        Summarise(std::move(logs), {{"x.mwlog", "kein Messwirbel-Protokoll"}}), "Erstellt am …");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].Items.at(0).Text, "Übungsprotokolle: Übersicht der Klasse");
    EXPECT_TRUE(Holds(pages[0], "x.mwlog: kein Messwirbel-Protokoll"));
    // Every page carries a page number out of the total.
    EXPECT_TRUE(Holds(pages[0], "Seite 1 von 3"));
    // The overview's rows by Kürzel: K07 before K10 whatever the points.
    const std::vector<std::string> first = Texts(pages[0]);
    const auto k07 = std::find(first.begin(), first.end(), "K07");
    const auto k10 = std::find(first.begin(), first.end(), "K10");
    ASSERT_NE(k07, first.end());
    EXPECT_LT(k07, k10);
    EXPECT_TRUE(Holds(pages[1], "Kürzel K07"));
    // The two equal wrong answers share family and mistake kind, so they form one line with a
    // count.
    EXPECT_TRUE(Holds(pages[1], "Flächenmaße: Umrechnungszahl verwechselt (2-mal)"));
    EXPECT_TRUE(Holds(pages[2], "Kürzel K10"));
    // K10 made no mistakes, so its list reads "keine".
    EXPECT_TRUE(Holds(pages[2], "keine"));
}

TEST(ReportLayout, ALongListGoesOnOverFurtherPagesInsideTheMargins) {
    std::vector<Session> logs;
    logs.push_back(MakeSession("K07", 120));
    ReportLimits everything;
    // Raises the cap on listed wrong answers so all 120 are laid out and the list must spill onto
    // more pages.
    everything.WrongAnswers = 1000;
    const std::vector<ReportPage> pages =
        LayOutReport(Summarise(std::move(logs), {}), "", everything);
    ASSERT_GE(pages.size(), 4u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const ReportItem& item : pages[i].Items) {
            // Footers are left out of the bottom-margin check.
            if (item.Style == ReportStyle::Footer)
                continue;
            EXPECT_LE(item.Y, ReportBottom) << i;
            // The 0.01 allows for rounding in the floating-point positions.
            EXPECT_LE(item.X + item.Width, ReportRight + 0.01) << item.Text;
        }
    }
    // Page 2 is the second page of K07, so it is marked as a continuation and repeats the table's
    // head.
    EXPECT_TRUE(Holds(pages[2], "Kürzel K07 (Fortsetzung)"));
    EXPECT_TRUE(Holds(pages[2], "Eingabe")); // the table's head again
}

// Every item within the margins and, by the layout's own measure, near
// enough its width that the painter need not shrink it much (measured with
// the real font in the painter's test).
void ExpectInside(const std::vector<ReportPage>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const ReportItem& item : pages[i].Items) {
            EXPECT_LE(item.X + item.Width, ReportRight + 0.01) << item.Text;
            // The layout's own width estimate may run at most 20 % past the item's width.
            EXPECT_LE(EstimatedWidth(item.Text, item.Style), 1.2 * item.Width) << item.Text;
            if (item.Style != ReportStyle::Footer) {
                EXPECT_LE(item.Y, ReportBottom) << i;
            }
        }
    }
}

// Seven family names, cycled through by task index.
const char* const Families[] = {"Längenmaße",  "Massen",   "Geldbeträge", "Zeiten",
                                "Flächenmaße", "Raummaße", "Hohlmaße"};

// 30 pupils with 40 sessions of 40 tasks each, 48000 tasks in all, must fit in 40 pages with the
// default limits.
TEST(ReportLayout, HalfAYearOfAClassFitsInAboutFortyPages) {
    std::vector<Session> logs;
    for (int pupil = 1; pupil <= 30; ++pupil) {
        // pupil + 100 gives "101" to "130", and dropping the first digit leaves K01 to K30.
        const std::string token = "K" + std::to_string(pupil + 100).substr(1);
        for (int session = 0; session < 40; ++session) {
            Session s;
            s.Head = {token,
                      {2026, 9 + session / 9, 1 + session % 9 * 3, 8, 5, 0},
                      "verbinden",
                      "Dezimalbrüche",
                      "++++---"};
            s.FileName = LogFileName(token, s.Head.Start);
            for (int task = 0; task < 40; ++task) {
                // Every third task is wrong, with the offset shifted by session and pupil so the
                // mistakes spread.
                const bool right = (task + session + pupil) % 3 != 0;
                s.Tasks.push_back(
                    {Families[task % 7], "20 ha 43 a = ", right ? "2043 a" : "243 a", "2043 a",
                     right, task,
                     task % 4 ? "verbinden, Dezimalbrüche" : "zerlegen, natürliche Zahlen"});
            }
            s.End = EndRecord{s.Head.Start, 0, false};
            logs.push_back(std::move(s));
        }
    }
    const std::vector<ReportPage> pages = LayOutReport(Summarise(std::move(logs), {}), "");
    EXPECT_LE(pages.size(), 40u);
    ExpectInside(pages);
    int classRows = 0, moreWrong = 0;
    for (const ReportPage& page : pages) {
        for (const ReportItem& item : page.Items)
            classRows += item.Text == "Klasse" ? 1 : 0; // a share for the whole class
        for (const ReportItem& item : page.Items)
            moreWrong += item.Text.find("weitere (frühere)") != std::string::npos ? 1 : 0;
    }
    // Exactly two items read "Klasse": the class share in the table by family and in the table by
    // game type.
    EXPECT_EQ(classRows, 2);  // by family and by game type
    // The default limit cuts each pupil's list of wrong answers, so each of the 30 pages gets one
    // line for the rest.
    EXPECT_EQ(moreWrong, 30); // the last answers only, on each pupil's page
}

TEST(ReportLayout, LongAnswersAndNamesWrapInsteadOfBeingCut) {
    // A 90-digit answer, too long for its column. The 200-character skipped file name is a second
    // long text.
    const std::string answer(90, '7');
    Session s = MakeSession("K07", 0);
    s.Tasks.push_back({"Flächenmaße", "7 m² = ", answer + " dm²", "700 dm²", false, 0,
                       "verbinden, Dezimalbrüche"});
    std::vector<Session> logs{s};
    const std::vector<ReportPage> pages =
        LayOutReport(Summarise(std::move(logs),
                               {{std::string(200, 'x') + ".mwlog", "kein Messwirbel-Protokoll"}}),
                     "");
    ExpectInside(pages);
    std::string joined;
    for (const ReportItem& item : pages.back().Items) {
        // Collects the pieces of the answer column on K07's page: items that start with '7', do
        // not start with "dm²" and lie between x 90 and 130. Joined together they must hold the
        // whole answer, which shows it was wrapped and not cut.
        if (item.Text.find('7') == 0 && item.Text.find("dm²") != 0 && item.X > 90 && item.X < 130)
            joined += item.Text;
    }
    EXPECT_NE(joined.find(answer), std::string::npos) << joined;
}

TEST(ReportLayout, ProgressByWeekWhenTheSessionsAreMany) {
    std::vector<Session> logs;
    for (int day = 1; day <= 30; ++day) {
        Session s = MakeSession("K07", 0);
        s.Head.Start = {2026, 11, day, 8, 0, 0};
        s.FileName = LogFileName("K07", s.Head.Start);
        // MakeSession already gives one right task, so from day 16 onward each session has two.
        if (day > 15)
            s.Tasks.push_back({"Massen", "1 kg = ", "1000 g", "1000 g", true, 1, "x"});
        logs.push_back(std::move(s));
    }
    const std::vector<ReportPage> pages = LayOutReport(Summarise(std::move(logs), {}), "");
    // 2026-11-01 is a Sunday: its week begins on Monday 26 October.
    EXPECT_TRUE(Holds(pages[1], "Woche ab 26.10.2026"));
    // The weeks run from the one holding 1 November to the one holding 30 November. A change
    // column is shown between them.
    EXPECT_TRUE(Holds(pages[1], "Woche ab 30.11.2026"));
    EXPECT_TRUE(Holds(pages[1], "Änderung"));
}

} // namespace
} // namespace practicelog
