// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicelog/kind_summary.h"

#include <algorithm>
#include <tuple>

namespace practicelog {

namespace {

// The card file's boxes as the game moves a card: a miss into box 1, a
// right answer from box 1 into box 2, from box 2 out in a later session.
struct Box {
    // Box 0 also stands for a kind never missed: a right answer leaves such a card out.
    int Number = 0; // 0: not in the file
    // The session number in which the card reached box 2; only box 2 compares it.
    std::size_t RightSession = 0;
};

// A miss sends the card to box 1 from any box. A right answer in box 2 takes it out only if it
// falls in another session: miss and right in session 1 give box 2, a further right in session 1
// keeps it there, and a right in session 2 takes it out.
void Move(Box& box, bool right, std::size_t session) {
    if (!right)
        box = {1, 0};
    else if (box.Number == 1)
        box = {2, session};
    else if (box.Number == 2 && box.RightSession != session)
        box = {0, 0};
}

// Only a field with ';' or '"' is quoted, with each '"' doubled: a"b becomes "a""b".
std::string Field(const std::string& text) {
    if (text.find_first_of(";\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

} // namespace

std::vector<PupilKinds> SummariseKinds(std::vector<Session> sessions) {
    // Sorting by Kürzel first puts each pupil's sessions in one run, which the grouping below
    // needs; stable_sort keeps files with the same start in their given order.
    std::stable_sort(sessions.begin(), sessions.end(), [](const Session& a, const Session& b) {
        const Stamp& x = a.Head.Start;
        const Stamp& y = b.Head.Start;
        return std::tie(a.Head.Token, x.Year, x.Month, x.Day, x.Hour, x.Minute, x.Second) <
               std::tie(b.Head.Token, y.Year, y.Month, y.Day, y.Hour, y.Minute, y.Second);
    });
    std::vector<PupilKinds> pupils;
    // Boxes are per pupil and per kind code, so they are emptied whenever a new Kürzel begins.
    std::map<std::string, Box> boxes;
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        const Session& session = sessions[s];
        if (pupils.empty() || pupils.back().Token != session.Head.Token) {
            pupils.push_back({session.Head.Token, {}});
            boxes.clear();
        }
        for (const TaskRecord& task : session.Tasks) {
            if (task.KindCode.empty())
                continue;
            // The tally is made on a kind's first task, and its name is the one of the kind's
            // latest task.
            KindTally& tally = pupils.back().ByKind[task.KindCode];
            tally.Name = task.KindName;
            ++(task.Right ? tally.Right : tally.Wrong);
            Box& box = boxes[task.KindCode];
            // s + 1 is the session's place in the sorted list, so two sessions never share a
            // number.
            Move(box, task.Right, s + 1);
            // InBox reflects the box after the pupil's last task of that kind.
            tally.InBox = box.Number != 0;
        }
    }
    // A pupil whose tasks all lacked a kind code has an empty map and is dropped.
    std::erase_if(pupils, [](const PupilKinds& pupil) { return pupil.ByKind.empty(); });
    return pupils;
}

std::vector<std::string> MostMissedKinds(const std::vector<Session>& sessions) {
    std::map<std::string, int> wrong;
    for (const Session& session : sessions)
        for (const TaskRecord& task : session.Tasks)
            if (!task.KindCode.empty() && !task.Right)
                ++wrong[task.KindCode];
    // The map gives the codes in code order; the stable sort by falling count keeps that order
    // among equal counts.
    std::vector<std::pair<std::string, int>> ranked(wrong.begin(), wrong.end());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> codes;
    for (const auto& [code, count] : ranked)
        codes.push_back(code);
    return codes;
}

std::string KindCsv(const std::vector<PupilKinds>& pupils) {
    // The UTF-8 byte order mark goes before the heading row, and every row ends in "\r\n".
    std::string csv = "\xEF\xBB\xBF"
                      "Kürzel;Aufgabenart;Code;richtig;falsch;im Karteikasten\r\n";
    for (const PupilKinds& pupil : pupils) {
        for (const auto& [code, tally] : pupil.ByKind) {
            // Rows follow the pupils' order and, within a pupil, the map's code order; counts are
            // written unquoted.
            csv += Field(pupil.Token) + ';' + Field(tally.Name) + ';' + Field(code) + ';' +
                   std::to_string(tally.Right) + ';' + std::to_string(tally.Wrong) + ';' +
                   (tally.InBox ? "ja" : "nein") + "\r\n";
        }
    }
    return csv;
}

} // namespace practicelog
