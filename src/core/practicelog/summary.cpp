// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicelog/summary.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace practicelog {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// One number with its unit: the significant digits, the power of ten of the
// first of them, and what follows the number.
struct Amount {
    std::string Digits;
    int Magnitude = 0;
    std::string_view Unit;
};

std::optional<Amount> OneAmount(std::string_view text) {
    text = Trimmed(text);
    std::string digits;
    int whole = 0;
    bool inFraction = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            digits += text[i];
            whole += inFraction ? 0 : 1;
        } else if ((text[i] == ',' || text[i] == '.') && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    Amount amount{{}, 0, Trimmed(text.substr(i))};
    // A second number behind the unit ("3 m 5 cm") is not one amount.
    if (digits.empty() || std::any_of(amount.Unit.begin(), amount.Unit.end(), IsDigit))
        return std::nullopt;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return std::nullopt; // zero has no magnitude
    const std::size_t last = digits.find_last_not_of('0');
    amount.Digits = digits.substr(first, last - first + 1);
    amount.Magnitude = whole - static_cast<int>(first);
    return amount;
}

void Count(Tally& tally, bool right) {
    ++tally.Tasks;
    tally.Right += right ? 1 : 0;
}

void AddSession(PupilSummary& pupil, Session& log) {
    ++pupil.All.Sessions;
    std::map<std::string, bool> families, gameTypes;
    for (TaskRecord& task : log.Tasks) {
        Count(pupil.All, task.Right);
        Count(pupil.ByGameType[task.GameType], task.Right);
        Count(pupil.ByFamily[task.Family], task.Right);
        families[task.Family] = true;
        gameTypes[task.GameType] = true;
        if (!task.Right) {
            const Mistake kind = Classify(task.Answer, task.RightAnswer);
            pupil.Wrong.push_back({log.Head.Start, std::move(task), kind});
        }
    }
    for (const auto& [family, practised] : families)
        ++pupil.ByFamily[family].Sessions;
    for (const auto& [gameType, practised] : gameTypes)
        ++pupil.ByGameType[gameType].Sessions;
    if (!log.End)
        pupil.Unended.push_back(log.FileName);
}

void FindRepeats(PupilSummary& pupil) {
    std::map<std::pair<std::string, Mistake>, int> counts;
    for (const WrongAnswer& wrong : pupil.Wrong)
        ++counts[{wrong.Task.Family, wrong.Kind}];
    for (const auto& [key, count] : counts) {
        if (count >= 2)
            pupil.Repeats.push_back({key.first, key.second, count});
    }
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(";\"\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::string CsvRow(std::string_view token, std::string_view family, const Tally& t) {
    const std::string share = t.Tasks == 0 ? "" : std::to_string(t.Right * 100 / t.Tasks);
    return CsvField(token) + ';' + CsvField(family) + ';' + std::to_string(t.Sessions) + ';' +
           std::to_string(t.Tasks) + ';' + std::to_string(t.Right) + ';' +
           std::to_string(t.Tasks - t.Right) + ';' + share + "\r\n";
}

} // namespace

std::string ShareText(const Tally& tally) {
    if (tally.Tasks == 0)
        return "–";
    return std::to_string(tally.Right * 100 / tally.Tasks) + " %";
}

std::string_view MistakeText(Mistake mistake) {
    switch (mistake) {
    case Mistake::PowerOfTen:
        return "Umrechnungszahl verwechselt";
    case Mistake::NoAnswer:
        return "keine Antwort";
    case Mistake::Other:
        break;
    }
    return "anderer Fehler";
}

Mistake Classify(std::string_view answer, std::string_view rightAnswer) {
    if (Trimmed(answer).empty())
        return Mistake::NoAnswer;
    const std::optional<Amount> typed = OneAmount(answer);
    const std::optional<Amount> right = OneAmount(rightAnswer);
    if (!typed || !right || typed->Digits != right->Digits || typed->Magnitude == right->Magnitude)
        return Mistake::Other;
    if (!typed->Unit.empty() && typed->Unit != right->Unit)
        return Mistake::Other;
    return Mistake::PowerOfTen;
}

ClassSummary Summarise(std::vector<Session> sessions, std::vector<SkippedFile> skipped) {
    // Each pupil's sessions in the order they were begun.
    std::sort(sessions.begin(), sessions.end(), [](const Session& a, const Session& b) {
        return std::pair(StampText(a.Head.Start), a.FileName) <
               std::pair(StampText(b.Head.Start), b.FileName);
    });
    std::map<std::string, PupilSummary> pupils;
    for (Session& log : sessions) {
        PupilSummary& pupil = pupils[log.Head.Token];
        pupil.Token = log.Head.Token;
        AddSession(pupil, log);
    }
    ClassSummary summary;
    summary.Sessions = static_cast<int>(sessions.size());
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
    std::string csv = "\xEF\xBB\xBF"
                      "Kürzel;Familie;Sitzungen;Aufgaben;richtig;falsch;Anteil richtig (%)\r\n";
    for (const PupilSummary& pupil : summary.Pupils) {
        for (const auto& [family, tally] : pupil.ByFamily)
            csv += CsvRow(pupil.Token, family, tally);
    }
    return csv;
}

long DayNumber(const Day& day) {
    // The usual days-from-civil formula, with March as the first month.
    const long y = day.Year - (day.Month <= 2 ? 1 : 0);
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
    for (const std::string& name : names) {
        const std::optional<NameParts> parts = ParseLogFileName(name);
        if (!parts)
            continue;
        const long age = DayNumber(today) - DayNumber({parts->Year, parts->Month, parts->Day});
        if (days == 0 || age >= days)
            old.push_back(name);
    }
    return old;
}

} // namespace practicelog
