// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One practice log: a UTF-8 text file, one record a line, fields separated
// by tabs, so that a parent can read it in any editor. A header, one line
// for each judged task, an end line. Every text here is UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace practicelog {

inline constexpr std::string_view FormatTag = "Messwirbel-Protokoll";
inline constexpr int FormatVersion = 1;
inline constexpr std::string_view FileSuffix = ".mwlog";
inline constexpr std::size_t MaxTokenLength = 12;
// A log is a few kilobytes; anything far larger is not one of ours.
inline constexpr std::size_t MaxLogBytes = 4 * 1024 * 1024;

// The seven families as the game names them in a task line, in its order.
inline constexpr std::string_view FamilyNames[] = {
    "Längenmaße", "Massen", "Geldbeträge", "Zeiten", "Flächenmaße", "Raummaße", "Hohlmaße",
};

// A Kürzel: 1 to 12 ASCII letters and digits. Nothing else can end up in a
// file name, so a Kürzel never leads out of the log folder.
bool IsValidToken(std::string_view token);

// A local date and time, to the second.
struct Stamp {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    bool operator==(const Stamp&) const = default;
};

// "2026-12-17 08:05:09"
std::string StampText(const Stamp& stamp);
std::optional<Stamp> ParseStamp(std::string_view text);

// "K07_2026-12-17_0805.mwlog"; with `serial` > 1 "K07_2026-12-17_0805_2.mwlog",
// for a second session begun in the same minute.
std::string LogFileName(std::string_view token, const Stamp& start, int serial = 1);

// The Kürzel and day of a file name of that form; nothing for any other name,
// so deletion never touches a file it did not name itself.
struct NameParts {
    std::string Token;
    int Year = 0, Month = 0, Day = 0;
};
std::optional<NameParts> ParseLogFileName(std::string_view name);

struct Header {
    std::string Token;
    Stamp Start;
    std::string GameType;   // "verbinden" or "zerlegen", as the window shows it
    std::string NumberKind; // "natürliche Zahlen" or "Komma-Zahlen"
    std::string Selection;  // the family selection, "++++---"
};

struct TaskRecord {
    std::string Family;      // "Längenmaße"
    std::string TaskLine;    // "79218 cm = "
    std::string Answer;      // as typed
    std::string RightAnswer; // as the control line shows it
    bool Right = false;
    int PointsAfter = 0;
    // Not written: when read, the game type and number kind the task was
    // posed in ("verbinden, Komma-Zahlen").
    std::string GameType;
    // The kind of task, written when missed kinds come back: its code
    // ("4-3-z-n") and its name ("m² und a, zerlegen, natürliche Zahlen").
    // Both empty in a line without them; defaulted, so older initialisers stay whole.
    std::string KindCode = {};
    std::string KindName = {};
};

struct EndRecord {
    Stamp End;
    int Points = 0;
    bool Victory = false;
};

// Each returns whole lines, "\n" included. Tabs, line breaks and other
// control characters inside a field become spaces, so a typed text can never
// split a line or a field.
std::string HeaderLines(const Header& header);
std::string TaskLine(const TaskRecord& task);
// The game type, number kind and selection lines that differ between
// `before` and `now`: the pupil changed them during the session.
std::string ChangeLines(const Header& before, const Header& now);
std::string EndLine(const EndRecord& end);

// A log as read back.
struct Session {
    std::string FileName;
    Header Head;
    std::vector<TaskRecord> Tasks;
    std::optional<EndRecord> End; // missing: the game ended without its end line
    bool LastLineCut = false;     // a half line after the last whole one was dropped
};

struct ReadResult {
    std::optional<Session> Log; // set when the file is a whole log
    std::string Problem;        // else why not, in German
};

// Reads a log tolerantly: a file that is not a log of this format or a
// damaged line is named in `Problem` with the number of task lines it held,
// never thrown. Only the families, game types, number kinds, selections and
// verdicts the game writes are taken, and no control character. A log
// without an end line (the game was killed or the computer switched off)
// is still a log, and so is one whose last line was cut off halfway: every
// whole line before counts (`LastLineCut`).
ReadResult ReadLog(std::string_view fileName, std::string_view bytes);

} // namespace practicelog
