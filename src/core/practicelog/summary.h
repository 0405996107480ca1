// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the teacher's report adds up from a folder of logs: one summary a
// Kürzel, in the order of the Kürzel and never by points; the mistakes; the
// CSV; which logs are old enough to go. UTF-8 throughout.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "practicelog/log_format.h"

namespace practicelog {

struct Tally {
    int Tasks = 0;
    int Right = 0;
    int Sessions = 0; // sessions in which this part was practised
};

// "83 %"; "–" without tasks. Rounded down, so 99.6 % is never "100 %".
std::string ShareText(const Tally& tally);

enum class Mistake {
    PowerOfTen, // the right digits, a power of ten off: "Umrechnungszahl verwechselt"
    NoAnswer,   // nothing typed
    Other,
};
std::string_view MistakeText(Mistake mistake);

// Compares the typed answer with the right one. A power of ten off means
// both are one number in the same unit (or the typed one without a unit)
// with the same significant digits: 79,2 m² for 7,92 m².
Mistake Classify(std::string_view answer, std::string_view rightAnswer);

struct WrongAnswer {
    Stamp SessionStart;
    TaskRecord Task;
    Mistake Kind = Mistake::Other;
};

struct RepeatedMistake {
    std::string Family;
    Mistake Kind = Mistake::Other;
    int Count = 0; // at least 2
};

struct PupilSummary {
    std::string Token;
    Tally All;
    std::map<std::string, Tally> ByFamily;
    std::map<std::string, Tally> ByGameType; // "verbinden, Dezimalbrüche"
    std::vector<WrongAnswer> Wrong;          // in the order they were given
    std::vector<RepeatedMistake> Repeats;
    std::vector<std::string> Unended; // logs without an end line
};

struct SkippedFile {
    std::string FileName;
    std::string Problem;
};

struct ClassSummary {
    std::vector<PupilSummary> Pupils; // sorted by Kürzel
    std::vector<SkippedFile> Skipped; // sorted by file name
    int Sessions = 0;
};

ClassSummary Summarise(std::vector<Session> sessions, std::vector<SkippedFile> skipped);

// One row a Kürzel and family, separated by semicolons for a spreadsheet set
// to German, with a byte-order mark so that it opens as UTF-8.
std::string ClassCsv(const ClassSummary& summary);

// A calendar day, for the age of a log.
struct Day {
    int Year = 0, Month = 0, Day = 0;
};
// Days since 1970-01-01 (proleptic Gregorian).
long DayNumber(const Day& day);

// The names among `names` that are logs of our own naming (LogFileName) from
// a day at least `days` days before `today`; 0 gives every log. Other files
// are never chosen.
std::vector<std::string> LogsOlderThan(const std::vector<std::string>& names, const Day& today,
                                       int days);

} // namespace practicelog
