// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds of task per pupil: right, wrong, and still in the card file.
#include <gtest/gtest.h>

#include "practicelog/kind_summary.h"
#include "practicelog/report_layout.h"
#include "practicelog/summary.h"

using namespace practicelog;

namespace {

// Builds a task whose kind name is always "Name " plus its code, so a test can check that the name
// travels with the tally. Only the code and the verdict vary; the other fields stay fixed.
TaskRecord Task(const char* code, bool right) {
    TaskRecord task{"Flächenmaße", "7 m² = ", "x", "y", right, 0, ""};
    task.KindCode = code;
    task.KindName = std::string("Name ") + code;
    return task;
}

// Every session starts at 08:00 on the given December day, so the day alone sets the order of the
// sessions.
Session Log(const char* token, int day, std::vector<TaskRecord> tasks) {
    Session session;
    session.Head.Token = token;
    session.Head.Start = {2026, 12, day, 8, 0, 0};
    session.Tasks = std::move(tasks);
    return session;
}

TEST(KindSummary, RightWrongAndTheBoxAcrossSessions) {
    // given out of order: the sessions count in the order they began
    const std::vector<PupilKinds> pupils = SummariseKinds({
        Log("K2", 3, {Task("4-3-z-n", true)}),
        Log("K2", 1, {Task("4-3-z-n", false), Task("4-3-z-n", true), Task("0-1-v-n", false)}),
        Log("K1", 1, {Task("3-0-v-d", false), Task("3-0-v-d", true), Task("3-0-v-d", true)}),
        Log("K3", 1, {TaskRecord{"Massen", "1 g = ", "1", "1000 mg", false, 0, ""}}),
    });
    // K3's only task carries no kind code, so K3 gets no entry at all. K1 comes before K2 because
    // the pupils are listed by Kürzel, not in the order of the logs.
    ASSERT_EQ(pupils.size(), 2u) << "K3's log carries no kinds";
    EXPECT_EQ(pupils[0].Token, "K1");
    // K1's three answers to 3-0-v-d (wrong, right, right) all fall in one session. That gives 2
    // right and 1 wrong, and the kind stays in the box.
    const KindTally& once = pupils[0].ByKind.at("3-0-v-d");
    EXPECT_EQ(once.Right, 2);
    EXPECT_EQ(once.Wrong, 1);
    EXPECT_TRUE(once.InBox) << "right twice, but in one session";
    // K2 answers 4-3-z-n right once on day 1 and again on day 3, so the kind leaves the box. The
    // only other kind, 0-1-v-n, was never answered right and stays in.
    const KindTally& twice = pupils[1].ByKind.at("4-3-z-n");
    EXPECT_EQ(twice.Name, "Name 4-3-z-n");
    EXPECT_EQ(twice.Right, 2);
    EXPECT_FALSE(twice.InBox) << "right in two sessions";
    EXPECT_TRUE(pupils[1].ByKind.at("0-1-v-n").InBox);
}

TEST(KindSummary, MostMissedFirst) {
    // 0-1-z-n was missed twice (once by K1, once by K2) and 4-3-z-n once, so they come in that
    // order. 3-0-z-n was never missed and does not appear.
    EXPECT_EQ(MostMissedKinds({Log("K1", 1, {Task("4-3-z-n", false), Task("0-1-z-n", false)}),
                               Log("K2", 1, {Task("0-1-z-n", false), Task("3-0-z-n", true)})}),
              (std::vector<std::string>{"0-1-z-n", "4-3-z-n"}));
    EXPECT_TRUE(MostMissedKinds({}).empty());
}

TEST(KindSummary, CsvRowPerPupilAndKind) {
    const std::string csv = KindCsv(SummariseKinds({Log("K1", 1, {Task("4-3-z-n", false)})}));
    // The CSV opens with a UTF-8 byte order mark, separates cells with semicolons and ends rows
    // with CRLF. A kind still in the box shows "ja" in the last column.
    EXPECT_EQ(csv, "\xEF\xBB\xBF"
                   "Kürzel;Aufgabenart;Code;richtig;falsch;im Karteikasten\r\n"
                   "K1;Name 4-3-z-n;4-3-z-n;0;1;ja\r\n");
}

// The teacher sees the kinds on the pupil's page, and only where they came back.
TEST(KindSummary, ThePupilsPageListsItsKinds) {
    std::vector<Session> logs;
    logs.push_back(Log("K1", 1, {Task("3-0-v-d", false), Task("3-0-v-d", true)}));
    logs.push_back(Log("K2", 1, {TaskRecord{"Massen", "1 g = ", "1", "1000 mg", false, 0, ""}}));
    logs[0].FileName = "K1_2026-12-01_0800.mwlog";
    logs[1].FileName = "K2_2026-12-01_0800.mwlog";
    // K1's kind is wrong and then right within one session, so it stays in the box. K2's task has
    // no kind, so its map is empty.
    const ClassSummary summary = Summarise(std::move(logs), {});
    ASSERT_EQ(summary.Pupils.size(), 2u);
    EXPECT_TRUE(summary.Pupils[0].Kinds.at("3-0-v-d").InBox);
    EXPECT_TRUE(summary.Pupils[1].Kinds.empty());
    // Joins every item text of every page so the headings can be searched like plain text.
    std::string text;
    for (const ReportPage& page : LayOutReport(summary, ""))
        for (const auto& item : page.Items)
            text += item.Text + "\n";
    EXPECT_NE(text.find("Aufgabenarten, die wiederkommen"), std::string::npos);
    EXPECT_NE(text.find("Name 3-0-v-d"), std::string::npos);
    // The heading's first and last occurrences match only if it appears exactly once, which means
    // K1's page has it and K2's does not.
    EXPECT_EQ(text.find("Aufgabenarten, die wiederkommen"),
              text.rfind("Aufgabenarten, die wiederkommen"))
        << "K2's page has no kinds";
}

} // namespace
