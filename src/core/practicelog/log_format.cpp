// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicelog/log_format.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <utility>

namespace practicelog {

namespace {

// The first field of each record names it; these words are compared byte for byte with what Split
// gives.
constexpr std::string_view TokenKey = "Kürzel";
constexpr std::string_view StartKey = "Beginn";
constexpr std::string_view GameTypeKey = "Spieltyp";
constexpr std::string_view NumberKindKey = "Zahlen";
constexpr std::string_view SelectionKey = "Auswahl";
constexpr std::string_view TaskKey = "Aufgabe";
constexpr std::string_view EndKey = "Ende";
constexpr std::string_view RightWord = "richtig";
constexpr std::string_view WrongWord = "falsch";
constexpr std::string_view VictoryWord = "Sieg";
constexpr std::string_view NoVictoryWord = "kein Sieg";
// The only values the reader accepts for Spieltyp and Zahlen, checked with exact matches.
constexpr std::string_view GameTypes[] = {"verbinden", "zerlegen"};
constexpr std::string_view NumberKinds[] = {"natürliche Zahlen", "Komma-Zahlen"};

template <typename List> bool Lists(const List& list, std::string_view value) {
    for (std::string_view listed : list) {
        if (listed == value)
            return true;
    }
    return false;
}

// Seven places of "+" and "-", one a family.
bool IsSelection(std::string_view text) {
    // One character for each entry of FamilyNames, each '+' or '-': "+-+++--" passes when there
    // are seven entries, "+-+a+--" does not.
    return text.size() == std::size(FamilyNames) &&
           text.find_first_not_of("+-") == std::string_view::npos;
}

// A field the game never writes: a control character, which a spreadsheet
// or an editor could take for the end of a row.
bool HasControl(std::string_view line) {
    // Tab is let through because it separates the fields; bytes from 0x80 on pass, as they are
    // UTF-8 text.
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            return true;
    }
    return false;
}

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Only called on parts that IsDigits has checked and that have at most four digits, so from_chars
// cannot fail here.
int Number(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Accepts a leading '-', as from_chars does for int, and refuses an empty text, a '+', any
// trailing character and a value out of int range.
std::optional<int> Integer(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Pads to two digits; a value above 99 gives all its digits.
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string DayText(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Control characters (tab and line breaks among them) would split a record.
std::string Field(std::string_view text) {
    // Every control byte, tab and line breaks included, becomes a blank, so one record stays one
    // line: "a\tb" gives "a b".
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    return out;
}

// Each field is cleaned by Field; a tab goes before each field once the line holds text, and '\n'
// closes the record.
std::string Record(std::initializer_list<std::string_view> fields) {
    std::string line;
    for (std::string_view field : fields) {
        if (!line.empty())
            line += '\t';
        line += Field(field);
    }
    return line + '\n';
}

// There is always at least one part, even for an empty line, and a trailing separator gives a
// trailing empty part: "a\t\tb" gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = line.find(separator);
        parts.push_back(line.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        line.remove_prefix(at + 1);
    }
}

// Checks lead bytes (0xC2 to 0xF4 for multibyte forms) and that the required continuation bytes
// exist and start with bits 10; a sequence running past the end fails.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int more = lead < 0x80                   ? 0
                         : lead >= 0xC2 && lead < 0xE0 ? 1
                         : lead >= 0xE0 && lead < 0xF0 ? 2
                         : lead >= 0xF0 && lead < 0xF5 ? 3
                                                       : -1;
        if (more < 0 || i + static_cast<std::size_t>(more) >= bytes.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

} // namespace

// One to MaxTokenLength ASCII letters and digits; with no '_' allowed, the Kürzel cannot break the
// '_' split of a file name.
bool IsValidToken(std::string_view token) {
    if (token.empty() || token.size() > MaxTokenLength)
        return false;
    for (char c : token) {
        if (!IsAsciiAlnum(c))
            return false;
    }
    return true;
}

// "YYYY-MM-DD HH:MM:SS", the form ParseStamp reads back.
std::string StampText(const Stamp& s) {
    return DayText(s.Year, s.Month, s.Day) + ' ' + TwoDigits(s.Hour) + ':' + TwoDigits(s.Minute) +
           ':' + TwoDigits(s.Second);
}

std::optional<Stamp> ParseStamp(std::string_view text) {
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const std::string_view parts[] = {text.substr(0, 4),  text.substr(5, 2),  text.substr(8, 2),
                                      text.substr(11, 2), text.substr(14, 2), text.substr(17, 2)};
    for (std::string_view part : parts) {
        if (!IsDigits(part))
            return std::nullopt;
    }
    const Stamp s{Number(parts[0]), Number(parts[1]), Number(parts[2]),
                  Number(parts[3]), Number(parts[4]), Number(parts[5])};
    // Only ranges are checked: any day up to 31 passes in every month, and a second of 60 is
    // allowed.
    if (s.Month < 1 || s.Month > 12 || s.Day < 1 || s.Day > 31 || s.Hour > 23 || s.Minute > 59 ||
        s.Second > 60)
        return std::nullopt;
    return s;
}

// Kürzel, day and HHMM joined by '_'; a serial only from 2 on, so the first file of a minute has
// none.
std::string LogFileName(std::string_view token, const Stamp& start, int serial) {
    std::string name(token);
    name += '_' + DayText(start.Year, start.Month, start.Day) + '_' + TwoDigits(start.Hour) +
            TwoDigits(start.Minute);
    if (serial > 1)
        name += '_' + std::to_string(serial);
    return name + std::string(FileSuffix);
}

// Expects Kürzel, day, HHMM and an optional serial; HHMM and the serial are only checked to be
// digits.
std::optional<NameParts> ParseLogFileName(std::string_view name) {
    if (name.size() <= FileSuffix.size() || !name.ends_with(FileSuffix))
        return std::nullopt;
    name.remove_suffix(FileSuffix.size());
    const std::vector<std::string_view> parts = Split(name, '_');
    if (parts.size() < 3 || parts.size() > 4 || !IsValidToken(parts[0]) || parts[2].size() != 4 ||
        !IsDigits(parts[2]) || (parts.size() == 4 && !IsDigits(parts[3])))
        return std::nullopt;
    // Midnight is added so ParseStamp can check the day's form and ranges.
    const std::optional<Stamp> day = ParseStamp(std::string(parts[1]) + " 00:00:00");
    if (!day)
        return std::nullopt;
    return NameParts{std::string(parts[0]), day->Year, day->Month, day->Day};
}

std::string HeaderLines(const Header& h) {
    // The first record is the format tag with its version, which ReadLog and WholeLines look for.
    return Record({FormatTag, std::to_string(FormatVersion)}) + Record({TokenKey, h.Token}) +
           Record({StartKey, StampText(h.Start)}) + Record({GameTypeKey, h.GameType}) +
           Record({NumberKindKey, h.NumberKind}) + Record({SelectionKey, h.Selection});
}

// Seven fields without a kind, nine with one; the reader takes nine only when the code is
// non-empty, which holds here.
std::string TaskLine(const TaskRecord& t) {
    const std::string points = std::to_string(t.PointsAfter);
    const std::string_view verdict = t.Right ? RightWord : WrongWord;
    if (t.KindCode.empty())
        return Record({TaskKey, t.Family, t.TaskLine, t.Answer, t.RightAnswer, verdict, points});
    return Record({TaskKey, t.Family, t.TaskLine, t.Answer, t.RightAnswer, verdict, points,
                   t.KindCode, t.KindName});
}

// Only changed fields are written, and an empty text when none changed; Kürzel and Beginn are
// never written again, as the reader refuses them after a task.
std::string ChangeLines(const Header& before, const Header& now) {
    std::string lines;
    if (now.GameType != before.GameType)
        lines += Record({GameTypeKey, now.GameType});
    if (now.NumberKind != before.NumberKind)
        lines += Record({NumberKindKey, now.NumberKind});
    if (now.Selection != before.Selection)
        lines += Record({SelectionKey, now.Selection});
    return lines;
}

std::string EndLine(const EndRecord& e) {
    return Record({EndKey, StampText(e.End), std::to_string(e.Points),
                   e.Victory ? VictoryWord : NoVictoryWord});
}

namespace {

// State carried from line to line: `log` collects the session, the seen flags guard the order of
// records, and the three strings hold the current values that each task copies.
struct Reader {
    Session log;
    bool seenToken = false, seenStart = false, seenTask = false;
    std::string gameType, numberKind, selection; // as they are now
    std::string problem;

    // Always false, so a check can end with return Fail(...) and the reader stops on its first
    // problem.
    bool Fail(std::size_t lineNumber, std::string_view what) {
        problem = "beschädigt: Zeile " + std::to_string(lineNumber) + ' ' + std::string(what);
        return false;
    }

    // Only what the game writes: anything else would reach the teacher's
    // report and spreadsheet as if the game had written it.
    static const char* ChangeableRefusal(std::string_view key, std::string_view value) {
        if (key == GameTypeKey && !Lists(GameTypes, value))
            return "nennt keinen Spieltyp des Spiels";
        if (key == NumberKindKey && !Lists(NumberKinds, value))
            return "nennt keine Zahlenart des Spiels";
        if (key == SelectionKey && !IsSelection(value))
            return "nennt keine Auswahl des Spiels";
        // Kürzel and Beginn pass here; HeaderField checks them itself.
        return nullptr;
    }

    // Game type, number kind and selection may change between tasks; the
    // header's first values stay in `Head`.
    bool HeaderField(const std::vector<std::string_view>& f, std::size_t n) {
        const std::string_view key = f[0];
        // Line sends only the five header keys here, so changeable means Spieltyp, Zahlen or
        // Auswahl.
        const bool changeable = key != TokenKey && key != StartKey;
        // After the first task only changeable keys are allowed, and every header record must have
        // exactly two fields.
        if ((seenTask && !changeable) || f.size() != 2)
            return Fail(n, "gehört nicht an diese Stelle");
        const std::string_view value = f[1];
        if (const char* why = ChangeableRefusal(key, value))
            return Fail(n, why);
        // Once a task has been read, a change moves only the current value; the header keeps its
        // first values.
        if (seenTask) {
            (key == GameTypeKey ? gameType : key == NumberKindKey ? numberKind : selection) = value;
            return true;
        }
        // Before the first task a repeated key overwrites its earlier value.
        if (key == TokenKey) {
            if (!IsValidToken(value))
                return Fail(n, "nennt kein gültiges Kürzel");
            log.Head.Token = value;
            seenToken = true;
        } else if (key == StartKey) {
            const std::optional<Stamp> start = ParseStamp(value);
            if (!start)
                return Fail(n, "nennt keinen Zeitpunkt");
            log.Head.Start = *start;
            seenStart = true;
        } else if (key == GameTypeKey) {
            log.Head.GameType = gameType = value;
        } else if (key == NumberKindKey) {
            log.Head.NumberKind = numberKind = value;
        } else {
            log.Head.Selection = selection = value;
        }
        return true;
    }

    bool Task(const std::vector<std::string_view>& f, std::size_t n) {
        // seven fields, or nine with the kind of task
        const bool sized = f.size() == 7 || (f.size() == 9 && !f[7].empty());
        // Integer is tried only for seven or nine fields, and a missing number stops the check
        // before f[5], so f[5] is never read on a shorter record.
        const std::optional<int> points = sized ? Integer(f[6]) : std::nullopt;
        if (!points || (f[5] != RightWord && f[5] != WrongWord))
            return Fail(n, "ist keine vollständige Aufgabenzeile");
        if (!Lists(FamilyNames, f[1]))
            return Fail(n, "nennt keine Familie des Spiels");
        // Kürzel and Beginn must come before the first task; the changeable fields may be missing,
        // which leaves them empty.
        if (!seenToken || !seenStart)
            return Fail(n, "steht vor dem Kopf des Protokolls");
        seenTask = true;
        // The seventh member joins the current game type and number kind, such as "zerlegen,
        // Komma-Zahlen".
        TaskRecord& task = log.Tasks.emplace_back(TaskRecord{std::string(f[1]),
                                                             std::string(f[2]),
                                                             std::string(f[3]),
                                                             std::string(f[4]),
                                                             f[5] == RightWord,
                                                             *points,
                                                             gameType + ", " + numberKind,
                                                             {},
                                                             {}});
        if (f.size() == 9) {
            task.KindCode = f[7];
            task.KindName = f[8];
        }
        return true;
    }

    bool End(const std::vector<std::string_view>& f, std::size_t n) {
        // Both parts are read only for four fields, so a shorter record fails on !end before f[3]
        // is read.
        const std::optional<Stamp> end = f.size() == 4 ? ParseStamp(f[1]) : std::nullopt;
        const std::optional<int> points = f.size() == 4 ? Integer(f[2]) : std::nullopt;
        if (!end || !points || (f[3] != VictoryWord && f[3] != NoVictoryWord))
            return Fail(n, "ist keine vollständige Endzeile");
        log.End = EndRecord{*end, *points, f[3] == VictoryWord};
        return true;
    }

    bool Line(std::string_view line, std::size_t n) {
        // Nothing may follow the end line.
        if (log.End)
            return Fail(n, "folgt auf die Endzeile");
        if (HasControl(line))
            return Fail(n, "enthält Steuerzeichen");
        const std::vector<std::string_view> f = Split(line, '\t');
        // Split always gives at least one part, so f[0] exists even for an empty line.
        const std::string_view key = f[0];
        if (key == TokenKey || key == StartKey || key == GameTypeKey || key == NumberKindKey ||
            key == SelectionKey)
            return HeaderField(f, n);
        if (key == TaskKey)
            return Task(f, n);
        if (key == EndKey)
            return End(f, n);
        return Fail(n, "ist unbekannt");
    }
};

} // namespace

namespace {

// How many tasks a file that cannot be read held, so that the teacher knows
// what is missing from the report.
std::string Uncounted(std::string problem, std::string_view bytes) {
    // Counts every task line in the whole file, those read before the problem and a cut last one
    // too, since the whole file is refused.
    std::size_t tasks = 0;
    const std::string taskStart = "\n" + std::string(TaskKey) + '\t';
    for (std::size_t at = bytes.find(taskStart); at != std::string_view::npos;
         at = bytes.find(taskStart, at + 1))
        ++tasks;
    if (tasks == 1)
        problem += " (1 Aufgabe nicht gezählt)";
    else if (tasks > 1)
        problem += " (" + std::to_string(tasks) + " Aufgaben nicht gezählt)";
    return problem;
}

// `bytes` ends with '\n' here; dropping it keeps Split from adding an empty last line: "A\nB\n"
// gives "A" and "B".
ReadResult WholeLines(std::string_view fileName, std::string_view bytes, bool cut) {
    const std::string firstLine = std::string(FormatTag) + '\t';
    if (!IsUtf8(bytes))
        return {std::nullopt, "beschädigt: kein UTF-8-Text"};
    std::vector<std::string_view> lines = Split(bytes.substr(0, bytes.size() - 1), '\n');
    for (std::string_view& line : lines) {
        // Removing one '\r' per line lets a file saved with "\r\n" read like one with '\n'.
        if (line.ends_with('\r')) // passed through a Windows editor
            line.remove_suffix(1);
    }
    // ReadLog has made sure lines[0] starts with the tag and a tab, so what follows it must be
    // exactly the version number.
    if (lines[0].substr(firstLine.size()) != std::to_string(FormatVersion))
        return {std::nullopt, "unbekannte Fassung des Protokolls"};
    Reader reader;
    reader.log.FileName = fileName;
    reader.log.LastLineCut = cut;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!reader.Line(lines[i], i + 1))
            return {std::nullopt, reader.problem};
    }
    // A file with the tag line but without Kürzel or Beginn is refused as a whole.
    if (!reader.seenToken || !reader.seenStart)
        return {std::nullopt, "halb geschrieben: der Kopf des Protokolls fehlt"};
    return {std::move(reader.log), {}};
}

} // namespace

ReadResult ReadLog(std::string_view fileName, std::string_view bytes) {
    // The size is checked before anything else reads the bytes.
    if (bytes.size() > MaxLogBytes)
        return {std::nullopt, "kein Messwirbel-Protokoll: zu groß"};
    const std::string firstLine = std::string(FormatTag) + '\t';
    if (!bytes.starts_with(firstLine))
        return {std::nullopt, "kein Messwirbel-Protokoll"};
    // A write cut short (a full share, a killed game) leaves a half last
    // line; every whole line before it still counts.
    const std::size_t lastBreak = bytes.rfind('\n');
    // Without any '\n' not even the tag line is whole.
    if (lastBreak == std::string_view::npos)
        return {std::nullopt, "halb geschrieben: der Kopf des Protokolls fehlt"};
    // Bytes after the last '\n' are dropped, and the session records that its last line was cut.
    const bool cut = lastBreak + 1 != bytes.size();
    ReadResult result = WholeLines(fileName, bytes.substr(0, lastBreak + 1), cut);
    // Only a refused file gets its task count appended to the problem.
    if (!result.Log)
        result.Problem = Uncounted(std::move(result.Problem), bytes);
    return result;
}

} // namespace practicelog
