// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the teacher's report adds up from a folder of logs: one summary a
// Kürzel, in the order of the Kürzel and never by points; the mistakes; the
// CSV; which logs are old enough to go. UTF-8 throughout.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practicelog/kind_summary.h"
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
    PowerOfTen, // the right digits, a power of ten off, or a wrong factor between
                // neighbouring units: "Umrechnungszahl verwechselt"
    DigitSlip,  // one digit wrong, missing, extra, or two swapped
    WrongUnit,  // the right number with another unit, or the amount in another form
    NoAnswer,   // nothing typed
    Other,
};
std::string_view MistakeText(Mistake mistake);

// Compares the typed answer with the right one, both read as the game reads
// answers, in the units of `family` (the family's name as the log holds it;
// found from the right answer when empty). `taskLine` ("20 ha 43 a = ")
// shows a factor mixed up between the task's units.
Mistake Classify(std::string_view answer, std::string_view rightAnswer,
                 std::string_view family = {}, std::string_view taskLine = {});

// Orders family names as the game lists them (Längenmaße first), other names
// after them by name.
struct FamilyOrder {
    bool operator()(const std::string& a, const std::string& b) const;
};
using FamilyTallies = std::map<std::string, Tally, FamilyOrder>;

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

// One session as counted.
struct SessionTally {
    Stamp Start;
    std::string FileName;
    Tally All;
    FamilyTallies ByFamily;
};

struct PupilSummary {
    std::string Token;
    Tally All;
    FamilyTallies ByFamily;
    std::map<std::string, Tally> ByGameType; // "verbinden, Komma-Zahlen"
    std::vector<WrongAnswer> Wrong;          // in the order they were given
    std::vector<RepeatedMistake> Repeats;    // the most frequent first
    // Logs without an end line; " (letzte Zeile abgeschnitten)" behind the
    // name of one whose last line was cut.
    std::vector<std::string> Unended;
    std::vector<SessionTally> Sessions; // in the order they were begun
    // What speaks against a log being the pupil's own, in German: another
    // Kürzel in the file than in its name, a copy, another owner.
    std::vector<std::string> Doubts;
    // Where the game let missed kinds come back: each kind's right and
    // wrong answers and whether it is still in the card file, by code.
    std::map<std::string, KindTally> Kinds;
};

struct SkippedFile {
    std::string FileName;
    std::string Problem;
};

// A calendar day, for the age of a log and the period of a report.
struct Day {
    int Year = 0, Month = 0, Day = 0;
};

struct SummaryOptions {
    std::optional<Day> From, To; // the days counted, both included
    // The owner of each log file (by file name), where the system tells it.
    std::map<std::string, std::string> Owners;
};

struct ClassSummary {
    std::vector<PupilSummary> Pupils; // sorted by Kürzel
    std::vector<SkippedFile> Skipped; // sorted by file name
    int Sessions = 0;
    // The logs counted in this report, by file name: the only ones a
    // deletion after it may remove.
    std::vector<std::string> Counted;
    int OutsidePeriod = 0; // whole logs left out by From and To
    std::optional<Day> From, To;
};

ClassSummary Summarise(std::vector<Session> sessions, std::vector<SkippedFile> skipped,
                       const SummaryOptions& options = {});

// One row a Kürzel, session and family, with the session's day and time,
// separated by semicolons for a spreadsheet set to German, with a
// byte-order mark so that it opens as UTF-8.
std::string ClassCsv(const ClassSummary& summary);

// Days since 1970-01-01 (proleptic Gregorian).
long DayNumber(const Day& day);

// The names among `names` that are logs of our own naming (LogFileName) from
// a day at least `days` days before `today`; 0 gives every log. Other files
// are never chosen.
std::vector<std::string> LogsOlderThan(const std::vector<std::string>& names, const Day& today,
                                       int days);

} // namespace practicelog
