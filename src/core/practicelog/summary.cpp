// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicelog/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/quantity_reading.h"
#include "model/families.h"
#include "model/quantity_text.h"

namespace practicelog {

namespace {

// ASCII digits only.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Removes blanks only; tabs and other spaces stay.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Log texts are UTF-8, the engine's are Windows-1252; a character without a
// Windows-1252 form becomes "?", which no unit holds.
std::string Windows1252(std::string_view utf8) {
    // Decodes each UTF-8 sequence to its code point and maps that to one byte. For example, "ä" is
    // C3 A4: the mask 0x3F >> 1 = 0x1F keeps 0x03, then (0x03 << 6) | 0x24 = 0xE4. A sequence cut
    // off at the end of the text is decoded as far as it goes.
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const int length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        char32_t cp = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const int mapped = model::cp1252::ByteOf(cp);
        out += mapped < 0 ? '?' : static_cast<char>(mapped);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Each byte's code point is written in one, two or three UTF-8 bytes; three are needed from 0x800
// on, for example for "€".
std::string Utf8(std::string_view windows1252) {
    std::string out;
    for (char c : windows1252) {
        const char32_t cp = model::cp1252::CodePointOf(static_cast<unsigned char>(c));
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The game's index of a family name as the log writes it; -1 for another.
int FamilyIndex(std::string_view utf8Name) {
    for (int f = 0; f < model::FamilyCount; ++f) {
        if (Utf8(model::FamilyNames[static_cast<std::size_t>(f)]) == utf8Name)
            return f;
    }
    return -1;
}

using Parts = std::vector<engine::QuantityPart>;

// Equal within a relative 1e-9. Below magnitude 1 the bound is an absolute 1e-9, so values near
// zero are compared too.
bool Same(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The amount in the family's smallest unit when each step between
// neighbouring units had the factor `step(u)` instead of the right one.
template <class Step> double Value(const Parts& parts, Step step) {
    // Unit 0 is the smallest unit. A part in unit u is multiplied by the factors of steps 0 … u−1;
    // {3, unit 2} with steps 10 and 100 gives 3 × 10 × 100 = 3000.
    double sum = 0;
    for (const engine::QuantityPart& part : parts) {
        double value = part.Number;
        for (int u = 0; u < part.Unit; ++u)
            value *= step(u);
        sum += value;
    }
    return sum;
}

double RightValue(const Parts& parts, int family) {
    return Value(parts, [family](int u) { return double(model::UnitFactors[family][u]); });
}

// True when both amounts are positive, differ, and their ratio is 10^k for a whole k with |k| ≤
// 12. For example, 790 against 7.9 gives k = 2.
bool PowerOfTenApart(double a, double b) {
    if (a <= 0 || b <= 0 || Same(a, b))
        return false;
    const double exponent = std::log10(a / b);
    return std::fabs(exponent - std::round(exponent)) < 1e-9 && std::fabs(exponent) <= 12;
}

// A wrong factor between neighbouring units, the same at every step: ten
// times or a tenth of the right one, or a power of ten instead of 60 or 24.
bool WrongStep(const Parts& task, const Parts& typed, int family) {
    // Positive entries scale every right factor, e.g. ×10. Negative entries replace every factor
    // by the same power of ten, e.g. 100 in place of 60. The task's amount and the typed amount
    // are then compared under that one wrong step.
    for (const double wrong : {0.01, 0.1, 10.0, 100.0, -10.0, -100.0, -1000.0}) {
        const auto step = [&](int u) {
            const double right = model::UnitFactors[family][u];
            return wrong > 0 ? right * wrong : -wrong;
        };
        if (Same(Value(task, step), Value(typed, step)))
            return true;
    }
    return false;
}

// One digit typed wrong, left out or added, or two neighbours swapped.
bool OneSlip(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) {
        std::vector<std::size_t> diff;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                diff.push_back(i);
        }
        // Same length: exactly one differing digit, or two neighbours swapped. For example,
        // "79218" and "79281" differ at 3 and 4 with the digits crossed.
        return diff.size() == 1 || (diff.size() == 2 && diff[1] == diff[0] + 1 &&
                                    a[diff[0]] == b[diff[1]] && a[diff[1]] == b[diff[0]]);
    }
    const std::string_view longer = a.size() > b.size() ? a : b;
    const std::string_view shorter = a.size() > b.size() ? b : a;
    if (longer.size() != shorter.size() + 1)
        return false;
    // Lengths differing by one: after the common start, the rest must match once one character of
    // the longer text is skipped. For example, "7218" against "72180" matches.
    std::size_t i = 0;
    while (i < shorter.size() && shorter[i] == longer[i])
        ++i;
    return shorter.substr(i) == longer.substr(i + 1);
}

// Both answers need the same number of parts in the same units. Exactly one part may differ, and
// only by one slip in its decimal text.
bool DigitSlip(const Parts& typed, const Parts& right) {
    if (typed.size() != right.size())
        return false;
    int slips = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i].Unit != right[i].Unit)
            return false;
        const std::string a = model::FormatDecimal(typed[i].Number);
        const std::string b = model::FormatDecimal(right[i].Number);
        if (a != b && !OneSlip(a, b))
            return false;
        slips += a != b ? 1 : 0;
    }
    return slips == 1;
}

// The family whose units read the right answer, when the name is unknown.
int FamilyOf(std::string_view family, const std::string& right) {
    int index = FamilyIndex(family);
    for (int f = 0; index < 0 && f < model::FamilyCount; ++f) {
        const auto parts = engine::ReadQuantity(right, f);
        if (parts && parts->back().Unit >= 0)
            index = f;
    }
    return index;
}

void Count(Tally& tally, bool right) {
    ++tally.Tasks;
    tally.Right += right ? 1 : 0;
}

// Takes the log by reference because the wrong task records are moved into pupil.Wrong; the log's
// tasks are not usable afterwards.
void AddSession(PupilSummary& pupil, Session& log) {
    ++pupil.All.Sessions;
    SessionTally session{log.Head.Start, log.FileName, {}, {}};
    std::map<std::string, bool> gameTypes;
    for (TaskRecord& task : log.Tasks) {
        Count(pupil.All, task.Right);
        Count(session.All, task.Right);
        Count(session.ByFamily[task.Family], task.Right);
        Count(pupil.ByGameType[task.GameType], task.Right);
        Count(pupil.ByFamily[task.Family], task.Right);
        gameTypes[task.GameType] = true;
        if (!task.Right) {
            const Mistake kind =
                Classify(task.Answer, task.RightAnswer, task.Family, task.TaskLine);
            pupil.Wrong.push_back({log.Head.Start, std::move(task), kind});
        }
    }
    // A family or game type counts one session however many of its tasks the session held.
    for (const auto& [family, tally] : session.ByFamily)
        ++pupil.ByFamily[family].Sessions;
    for (const auto& [gameType, practised] : gameTypes)
        ++pupil.ByGameType[gameType].Sessions;
    if (!log.End)
        pupil.Unended.push_back(log.FileName +
                                (log.LastLineCut ? " (letzte Zeile abgeschnitten)" : ""));
    // Set here, after the loop, since Count adds only tasks.
    session.All.Sessions = 1;
    pupil.Sessions.push_back(std::move(session));
}

// Counts each family and mistake kind pair and keeps those seen at least twice. The stable sort by
// count keeps the map's order of family, then kind, among equal counts.
void FindRepeats(PupilSummary& pupil) {
    std::map<std::pair<std::string, Mistake>, int> counts;
    for (const WrongAnswer& wrong : pupil.Wrong)
        ++counts[{wrong.Task.Family, wrong.Kind}];
    for (const auto& [key, count] : counts) {
        if (count >= 2)
            pupil.Repeats.push_back({key.first, key.second, count});
    }
    std::stable_sort(
        pupil.Repeats.begin(), pupil.Repeats.end(),
        [](const RepeatedMistake& a, const RepeatedMistake& b) { return a.Count > b.Count; });
}

// Judged by the day of the start alone; both ends count as inside.
bool InPeriod(const Stamp& start, const SummaryOptions& options) {
    const long day = DayNumber({start.Year, start.Month, start.Day});
    return (!options.From || day >= DayNumber(*options.From)) &&
           (!options.To || day <= DayNumber(*options.To));
}

// A pupil can write, copy or change a log as any other file: what speaks
// against a log being what it claims is said, not hidden. Account names stay
// out of the report: the Kürzel is all it names.
void NoteDoubts(PupilSummary& pupil, const Session& log, const SummaryOptions& options,
                const std::string& usualOwner) {
    // Only a file name of the log form is checked. Any other name gives no doubt about its Kürzel.
    const std::optional<NameParts> name = ParseLogFileName(log.FileName);
    if (name && name->Token != log.Head.Token)
        pupil.Doubts.push_back(log.FileName + ": im Namen steht " + name->Token +
                               ", in der Datei " + log.Head.Token);
    // Raised only when the file's owner and the Kürzel's usual owner are both known and differ.
    const auto owner = options.Owners.find(log.FileName);
    if (owner != options.Owners.end() && !usualOwner.empty() && owner->second != usualOwner)
        pupil.Doubts.push_back(log.FileName +
                               ": gehört einem anderen Benutzerkonto als die übrigen "
                               "Protokolle von " +
                               log.Head.Token);
}

// The owner most of each Kürzel's logs have.
std::map<std::string, std::string> UsualOwners(const std::vector<Session>& sessions,
                                               const SummaryOptions& options) {
    // Counted over every log passed to Summarise, including those outside the period and copies.
    std::map<std::string, std::map<std::string, int>> counts;
    for (const Session& log : sessions) {
        const auto owner = options.Owners.find(log.FileName);
        if (owner != options.Owners.end())
            ++counts[log.Head.Token][owner->second];
    }
    std::map<std::string, std::string> usual;
    for (const auto& [token, owners] : counts) {
        // On a tie the first owner in map order, the smallest name, wins.
        const auto most =
            std::max_element(owners.begin(), owners.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        usual[token] = most->first;
    }
    return usual;
}

// Data, never a formula: a cell a spreadsheet would evaluate (=, +, -, @,
// or a tab or CR in front) becomes text behind an apostrophe, quoted; a
// separator, a quote or a line break is quoted, so no cell splits a row.
std::string CsvField(std::string_view text) {
    // For example, "-3" becomes "'-3" in quotes, "a;b" is quoted, and a quote inside is doubled.
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    if (!formula && text.find_first_of(";\"\n\r") == std::string_view::npos)
        return std::string(text);
    std::string quoted = formula ? "\"'" : "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

// Year-month-day, for the CSV, unlike the report's day.month.year.
std::string DayText(const Stamp& s) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", s.Year, s.Month, s.Day);
    return text;
}

std::string TimeText(const Stamp& s) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s.Hour, s.Minute);
    return text;
}

std::string CsvRow(std::string_view token, const SessionTally& session, std::string_view family,
                   const Tally& t) {
    // Whole per cent rounded down; empty when there are no tasks.
    const std::string share = t.Tasks == 0 ? "" : std::to_string(t.Right * 100 / t.Tasks);
    return CsvField(token) + ';' + DayText(session.Start) + ';' + TimeText(session.Start) + ';' +
           CsvField(session.FileName) + ';' + CsvField(family) + ';' + std::to_string(t.Tasks) +
           ';' + std::to_string(t.Right) + ';' + std::to_string(t.Tasks - t.Right) + ';' + share +
           "\r\n";
}

// The answer read with its unit left out, in the unit of the right one.
Mistake CompareRead(engine::QuantityPart typedNumber, const Parts& right) {
    // Only a one-part right answer whose number equals the typed number counts as a wrong unit.
    if (right.size() == 1 && Same(typedNumber.Number, right.front().Number))
        return Mistake::WrongUnit;
    return Mistake::Other;
}

// The leading number of a text whose unit the family does not know.
std::optional<engine::QuantityPart> LeadingNumber(const std::string& text) {
    // Takes the digits, commas and dots at the start, with dots turned into commas for
    // ReadDecimal. For example, "12.5 kk" gives 12,5. Unit −1 marks that no unit was read.
    std::size_t end = 0;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == ',' || text[end] == '.'))
        ++end;
    std::string number = text.substr(0, end);
    std::replace(number.begin(), number.end(), '.', ',');
    const std::optional<double> value = engine::ReadDecimal(number);
    if (end == 0 || !value)
        return std::nullopt;
    return engine::QuantityPart{*value, -1};
}

std::optional<Parts> TaskParts(std::string_view taskLine, int family) {
    // Only the part before "=" is the given amount, e.g. "79218 cm " from "79218 cm = ".
    const std::string task = Windows1252(taskLine.substr(0, taskLine.find('=')));
    auto parts = engine::ReadQuantity(task, family);
    if (!parts || std::any_of(parts->begin(), parts->end(), [](auto& p) { return p.Unit < 0; }))
        return std::nullopt;
    return parts;
}

} // namespace

// Rounds down: 2 of 3 gives "66 %".
std::string ShareText(const Tally& tally) {
    if (tally.Tasks == 0)
        return "–";
    return std::to_string(tally.Right * 100 / tally.Tasks) + " %";
}

std::string_view MistakeText(Mistake mistake) {
    switch (mistake) {
    case Mistake::PowerOfTen:
        return "Umrechnungszahl verwechselt";
    case Mistake::DigitSlip:
        return "Ziffer vertippt oder vertauscht";
    case Mistake::WrongUnit:
        return "falsche Einheit";
    case Mistake::NoAnswer:
        return "keine Antwort";
    case Mistake::Other:
        break;
    }
    return "anderer Fehler";
}

Mistake Classify(std::string_view answer, std::string_view rightAnswer, std::string_view family,
                 std::string_view taskLine) {
    // Checks run from the plainest to the most specific: no answer, an unreadable right answer,
    // unreadable typing, wrong unit, power of ten, digit slip.
    if (Trimmed(answer).empty())
        return Mistake::NoAnswer;
    const std::string typedText = Windows1252(answer), rightText = Windows1252(rightAnswer);
    const int f = FamilyOf(family, rightText);
    const auto right = f < 0 ? std::nullopt : engine::ReadQuantity(rightText, f);
    // Without a right answer that reads fully with units there is nothing to compare, so it is
    // Other.
    if (!right || std::any_of(right->begin(), right->end(), [](auto& p) { return p.Unit < 0; }))
        return Mistake::Other;
    auto typed = engine::ReadQuantity(typedText, f);
    if (!typed) {
        const auto number = LeadingNumber(std::string(Trimmed(typedText)));
        return number ? CompareRead(*number, *right) : Mistake::Other;
    }
    // A lone number without a unit is read in the unit of the right answer's last part.
    if (typed->size() == 1 && typed->front().Unit < 0)
        typed->front().Unit = right->back().Unit;
    if (std::any_of(typed->begin(), typed->end(), [](auto& p) { return p.Unit < 0; }))
        return Mistake::Other;
    // One part each, the same number but another unit: e.g. "5 m" typed for "5 cm".
    if (typed->size() == 1 && right->size() == 1 && typed->front().Unit != right->front().Unit &&
        CompareRead(typed->front(), *right) == Mistake::WrongUnit)
        return Mistake::WrongUnit;
    const double t = RightValue(*typed, f), r = RightValue(*right, f);
    const bool sameParts =
        std::equal(typed->begin(), typed->end(), right->begin(), right->end(),
                   [](auto& a, auto& b) { return a.Unit == b.Unit && Same(a.Number, b.Number); });
    // Parts identical to the right answer leave no difference in the amount to name, hence Other.
    if (Same(t, r)) // the amount right, asked in another form
        return sameParts ? Mistake::Other : Mistake::WrongUnit;
    const std::optional<Parts> given = TaskParts(taskLine, f);
    // Either the amounts are a power of ten apart, or the task's amount under one consistent wrong
    // step equals what was typed.
    if (PowerOfTenApart(t, r) || (given && WrongStep(*given, *typed, f)))
        return Mistake::PowerOfTen;
    return DigitSlip(*typed, *right) ? Mistake::DigitSlip : Mistake::Other;
}

bool FamilyOrder::operator()(const std::string& a, const std::string& b) const {
    // Known families rank by the game's order. Every other name ranks after them, and ties are
    // broken by the text, so unknown names sort alphabetically.
    const auto rank = [](const std::string& name) {
        const int index = FamilyIndex(name);
        return index < 0 ? model::FamilyCount : index;
    };
    return std::pair(rank(a), std::string_view(a)) < std::pair(rank(b), std::string_view(b));
}

ClassSummary Summarise(std::vector<Session> sessions, std::vector<SkippedFile> skipped,
                       const SummaryOptions& options) {
    // Each pupil's sessions in the order they were begun.
    std::sort(sessions.begin(), sessions.end(), [](const Session& a, const Session& b) {
        // StampText is zero-padded from year to second, so text order is time order. The file name
        // breaks ties, which decides which of two copies is counted.
        return std::pair(StampText(a.Head.Start), a.FileName) <
               std::pair(StampText(b.Head.Start), b.FileName);
    });
    ClassSummary summary;
    summary.From = options.From;
    summary.To = options.To;
    // Usual owners are found before the period filter and the copy check.
    const std::map<std::string, std::string> usualOwners = UsualOwners(sessions, options);
    std::map<std::string, PupilSummary> pupils;
    std::map<std::pair<std::string, std::string>, std::string> begun; // Kürzel, start: file
    std::vector<Session> counted;
    for (Session& log : sessions) {
        if (!InPeriod(log.Head.Start, options)) {
            ++summary.OutsidePeriod;
            continue;
        }
        PupilSummary& pupil = pupils[log.Head.Token];
        pupil.Token = log.Head.Token;
        // A Kürzel and start to the second identify a session. The first file in sort order is
        // counted; later ones are named as copies.
        const auto [first, fresh] =
            begun.try_emplace({log.Head.Token, StampText(log.Head.Start)}, log.FileName);
        if (!fresh) { // a copy would count twice: named, not counted, not deleted
            pupil.Doubts.push_back(log.FileName + ": Kopie von " + first->second +
                                   " (gleicher Beginn), nicht gezählt");
            continue;
        }
        NoteDoubts(pupil, log, options,
                   usualOwners.count(log.Head.Token) != 0 ? usualOwners.at(log.Head.Token)
                                                          : std::string());
        summary.Counted.push_back(log.FileName);
        ++summary.Sessions;
        // Copied before AddSession moves the wrong tasks out of `log`. In the other order
        // SummariseKinds would get emptied records.
        counted.push_back(log);
        AddSession(pupil, log);
    }
    // Kinds are attached only to a Kürzel with counted sessions.
    for (PupilKinds& kinds : SummariseKinds(std::move(counted)))
        if (const auto pupil = pupils.find(kinds.Token); pupil != pupils.end())
            pupil->second.Kinds = std::move(kinds.ByKind);
    // The map hands the pupils over sorted by Kürzel.
    for (auto& [token, pupil] : pupils) {
        FindRepeats(pupil);
        summary.Pupils.push_back(std::move(pupil));
    }
    std::sort(skipped.begin(), skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.FileName < b.FileName; });
    summary.Skipped = std::move(skipped);
    return summary;
}

std::string ClassCsv(const ClassSummary& summary) {
    // The UTF-8 byte order mark lets a spreadsheet read the umlauts. Fields are split by
    // semicolons and rows end in CRLF.
    std::string csv = "\xEF\xBB\xBF"
                      "Kürzel;Datum;Beginn;Datei;Größe;Aufgaben;richtig;falsch;"
                      "Anteil richtig (%)\r\n";
    for (const PupilSummary& pupil : summary.Pupils) {
        for (const SessionTally& session : pupil.Sessions) {
            // One row for each family of each session; a session without tasks gives none.
            for (const auto& [family, tally] : session.ByFamily)
                csv += CsvRow(pupil.Token, session, family, tally);
        }
    }
    return csv;
}

// Days counted from day number 0. For that day: y = 1969, era = 4, yoe = 369, mp = 10, doy = 306,
// doe = 135080, and 4 × 146097 + 135080 − 719468 = 0.
long DayNumber(const Day& day) {
    // The usual days-from-civil formula, with March as the first month.
    const long y = day.Year - (day.Month <= 2 ? 1 : 0);
    // Rounds down for negative years, where plain division would round towards zero.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (day.Month + 9) % 12;
    const long doy = (153 * mp + 2) / 5 + day.Day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::vector<std::string> LogsOlderThan(const std::vector<std::string>& names, const Day& today,
                                       int days) {
    std::vector<std::string> old;
    // Only names of the log form are considered; the age comes from the day in the name, not from
    // the file.
    for (const std::string& name : names) {
        const std::optional<NameParts> parts = ParseLogFileName(name);
        if (!parts)
            continue;
        const long age = DayNumber(today) - DayNumber({parts->Year, parts->Month, parts->Day});
        // `days` 0 selects every log file. Otherwise a file 30 days old is selected for days = 30,
        // since age ≥ days.
        if (days == 0 || age >= days)
            old.push_back(name);
    }
    return old;
}

} // namespace practicelog
