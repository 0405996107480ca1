// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The kinds of task in a folder of logs, for the teacher: per Kürzel and
// kind the right and wrong answers, and whether the kind is still in the
// pupil's card file as the game keeps it (missed, and not since answered
// right in two different sessions). Only task lines that carry a kind count.

#include <map>
#include <string>
#include <vector>

#include "practicelog/log_format.h"

namespace practicelog {

struct KindTally {
    std::string Name; // "m² und a, zerlegen, natürliche Zahlen"
    int Right = 0;
    int Wrong = 0;
    bool InBox = false;
};

struct PupilKinds {
    std::string Token;
    std::map<std::string, KindTally> ByKind; // by code, "4-3-z-n"
};

// Sorted by Kürzel; a pupil's sessions count in the order they began.
std::vector<PupilKinds> SummariseKinds(std::vector<Session> sessions);

// The codes of the kinds answered wrong, the most often first (a tie in
// code order), for a worksheet of what a pupil or class missed.
std::vector<std::string> MostMissedKinds(const std::vector<Session>& sessions);

// One row a Kürzel and kind, as ClassCsv writes its rows.
std::string KindCsv(const std::vector<PupilKinds>& pupils);

} // namespace practicelog
