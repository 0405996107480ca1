// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicelog/report_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

namespace practicelog {

namespace {

// Vertical steps in millimetres. A text line moves down by LineHeight, and each further wrapped
// line inside a table cell by CellLineHeight. CellGap is held back from every column's width so
// that neighbouring cells do not touch.
constexpr double LineHeight = 5.2;
constexpr double CellLineHeight = 4.4;
constexpr double CellGap = 1.5;
constexpr double TokenColumn = 20.0;
// One point is 1/72 inch, so 10 pt come to about 3.53 mm. EstimatedWidth uses this to turn ems
// times point size into millimetres.
constexpr double MmPerPoint = 25.4 / 72.0;
// A word this much wider than its room by the estimate stays whole; the
// painter draws it a little smaller rather than breaking it.
constexpr double WholeWordSlack = 1.2;

// A table column: its head text and its width in millimetres. The widths of a table are laid side
// by side from ReportLeft.
struct Column {
    std::string Head;
    double Width;
};

// The length of the UTF-8 character that starts with `byte`.
std::size_t CharLength(unsigned char byte) {
    // Only the lead byte is looked at. For example, 'ä' starts with 0xC3 and gives 2, so callers
    // step over whole characters and never cut one in half.
    return byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
}

// Liberation Sans' advance widths in ems, rounded up by groups.
double EmsOf(std::string_view ch) {
    // Every multi-byte character gets one fixed width. Among single bytes, narrow glyphs, the wide
    // m/w/% and M/W, other capitals and everything else form separate groups.
    if (ch.size() > 1)
        return ch == "…" || ch == "–" ? 1.0 : 0.72; // umlauts, ß, €, ², ³
    const char c = ch.front();
    if (std::string_view("iljtfrI.,:;'!|() []/").find(c) != std::string_view::npos)
        return 0.36;
    if (c == 'm' || c == 'w' || c == '%')
        return 0.9;
    if (c == 'M' || c == 'W')
        return 0.95;
    if (c >= 'A' && c <= 'Z')
        return 0.74;
    return 0.58;
}

// Breaks `text` into lines no wider than `width`: at blanks where it can,
// inside a word only where the word alone is far wider.
std::vector<std::string> Wrap(const std::string& text, double width, ReportStyle style) {
    // Starts with one empty line, so lines.back() always exists and an empty text yields one empty
    // line.
    std::vector<std::string> lines{std::string()};
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blank = text.find(' ', i);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        const std::string word = text.substr(i, end - i);
        const std::string joined = lines.back().empty() ? word : lines.back() + ' ' + word;
        // The word joins the current line if the estimate fits. For example, at 10 pt one em is
        // about 3.53 mm, so a 40 mm column holds about 11 ems.
        if (EstimatedWidth(joined, style) <= width) {
            lines.back() = joined;
        } else if (EstimatedWidth(word, style) <= width * WholeWordSlack) {
            // The painter narrows it a little: "Flächenmaße" stays whole.
            if (lines.back().empty())
                lines.back() = word;
            else
                lines.push_back(word);
        } else {
            // A word too wide even with the slack starts on a fresh line. It is then cut by
            // characters, and every line takes at least one character, so the loop ends even when
            // the width is tiny.
            if (!lines.back().empty())
                lines.emplace_back();
            for (std::size_t k = 0; k < word.size();) {
                // Takes the whole UTF-8 sequence, so a cut falls only between characters.
                const std::string ch = word.substr(k, CharLength(word[k]));
                if (!lines.back().empty() && EstimatedWidth(lines.back() + ch, style) > width)
                    lines.emplace_back();
                lines.back() += ch;
                k += ch.size();
            }
        }
        // Skips the blank. After the last word, end is the text size, so i passes the end and the
        // loop stops.
        i = end + 1;
    }
    return lines;
}

// Places lines top to bottom and starts a new page when one is full.
class Pages {
public:
    // The constructor opens the first page, so pages_ is never empty and Put and Row can use
    // pages_.back().
    explicit Pages(std::string continued) : continued_(std::move(continued)) { NewPage(); }

    // The heading repeated on later pages. An empty heading repeats nothing.
    void SetContinued(std::string heading) { continued_ = std::move(heading); }

    // A fresh page starts at ReportTop. Every page after the first begins with the continued
    // heading plus "(Fortsetzung)"; placing it cannot open yet another page, because y_ is at the
    // top.
    void NewPage() {
        pages_.emplace_back();
        y_ = ReportTop;
        if (pages_.size() > 1 && !continued_.empty())
            Line(continued_ + " (Fortsetzung)", ReportStyle::Subheading);
    }

    // Room for `height` more millimetres, else a new page.
    void Keep(double height) {
        // Only moves to a new page when the next block would pass ReportBottom. A block taller
        // than a whole page is still placed, below the bottom.
        if (y_ + height > ReportBottom)
            NewPage();
    }

    void Line(const std::string& text, ReportStyle style, double x = ReportLeft) {
        // Headings get 2 mm and subheadings 3 mm of room above them. A heading moves the next line
        // down by 9 mm instead of LineHeight.
        const double before = style == ReportStyle::Heading      ? 2.0
                              : style == ReportStyle::Subheading ? 3.0
                                                                 : 0.0;
        // Each wrapped line is checked on its own, so a long paragraph can continue on the next
        // page. The space above is added before every wrapped line, not just the first.
        for (const std::string& line : Wrap(text, ReportRight - x, style)) {
            Keep(before + LineHeight);
            y_ += before;
            Put(x, ReportRight - x, line, style);
            y_ += style == ReportStyle::Heading ? 9.0 : LineHeight;
        }
    }

    // Wraps each cell to its column width less CellGap and reports in `height` the most lines any
    // cell needs, at least 1. Cells beyond the columns are ignored.
    static std::vector<std::vector<std::string>> Cells(const std::vector<Column>& columns,
                                                       const std::vector<std::string>& cells,
                                                       ReportStyle style, std::size_t& height) {
        std::vector<std::vector<std::string>> wrapped;
        height = 1;
        for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
            wrapped.push_back(Wrap(cells[i], columns[i].Width - CellGap, style));
            height = std::max(height, wrapped.back().size());
        }
        return wrapped;
    }

    // The first line takes LineHeight and each further line CellLineHeight; 3 lines give 2 × 4.4 +
    // 5.2 = 14.0 mm. `lines` must be at least 1, which Cells guarantees.
    static double Height(std::size_t lines) {
        return double(lines - 1) * CellLineHeight + LineHeight;
    }

    // Every line of a cell is placed at its own baseline, k × CellLineHeight below the row's top.
    // x moves right by the column width, so cells line up with their heads.
    void Row(const std::vector<Column>& columns, const std::vector<std::string>& cells,
             ReportStyle style) {
        std::size_t height = 1;
        const std::vector<std::vector<std::string>> wrapped = Cells(columns, cells, style, height);
        Keep(Height(height));
        double x = ReportLeft;
        for (std::size_t i = 0; i < wrapped.size(); ++i) {
            for (std::size_t k = 0; k < wrapped[i].size(); ++k)
                pages_.back().Items.push_back({x, y_ + double(k) * CellLineHeight,
                                               columns[i].Width - CellGap, wrapped[i][k], style});
            x += columns[i].Width;
        }
        y_ += Height(height);
    }

    void Table(const std::vector<Column>& columns,
               const std::vector<std::vector<std::string>>& rows) {
        std::vector<std::string> heads;
        for (const Column& column : columns)
            heads.push_back(column.Head);
        // Reserves three lines so that a table head is not left alone at the foot of a page.
        Keep(3 * LineHeight);
        Row(columns, heads, ReportStyle::TableHead);
        for (const std::vector<std::string>& row : rows) {
            std::size_t height = 1;
            // Measures the row before placing it. When it does not fit, the table goes on on a new
            // page that opens with the head again. Row's own Keep then only fires for a row taller
            // than a page.
            Cells(columns, row, ReportStyle::Cell, height);
            if (y_ + Height(height) > ReportBottom) {
                NewPage();
                Row(columns, heads, ReportStyle::TableHead);
            }
            Row(columns, row, ReportStyle::Cell);
        }
    }

    // Half a line of space between blocks.
    void Gap() { y_ += LineHeight / 2; }

    // Footers are added only here, once the page count is known. Page 2 of 5 gets "Seite 2 von 5"
    // 15 mm above the bottom edge of the sheet. pages_ is moved out, so Pages holds nothing useful
    // afterwards.
    std::vector<ReportPage> Finish() {
        const std::size_t count = pages_.size();
        for (std::size_t i = 0; i < count; ++i) {
            pages_[i].Items.push_back(
                {ReportLeft, ReportPageHeight - 15.0, ReportRight - ReportLeft,
                 "Seite " + std::to_string(i + 1) + " von " + std::to_string(count),
                 ReportStyle::Footer});
        }
        return std::move(pages_);
    }

private:
    // Places the text at the current y_ without moving it. Callers advance y_ themselves.
    void Put(double x, double width, const std::string& text, ReportStyle style) {
        pages_.back().Items.push_back({x, y_, width, text, style});
    }

    std::vector<ReportPage> pages_;
    std::string continued_;
    double y_ = ReportTop;
};

// Share and counts together. For example, 7 right of 9 gives "77 % (7/9)", since ShareText rounds
// down. A tally without tasks shows "–".
std::string Fraction(const Tally& t) {
    if (t.Tasks == 0)
        return "–";
    return ShareText(t) + " (" + std::to_string(t.Right) + "/" + std::to_string(t.Tasks) + ")";
}

// Day, month, year, hour and minute; seconds are dropped.
std::string DateText(const Stamp& s) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", s.Day, s.Month, s.Year, s.Hour,
                  s.Minute);
    return text;
}

std::string DayText(const Day& d) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.Day, d.Month, d.Year);
    return text;
}

// The count with the singular or plural form, e.g. "1 Kürzel" or "3 Kürzeln".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The change of the share right against the line before, in percentage
// points: whether a pupil gets better shows without reading every line.
std::string Change(const Tally& now, const Tally* before) {
    if (!before || before->Tasks == 0 || now.Tasks == 0)
        return "";
    // Both shares are rounded down before subtracting. For example, 7/9 (77) after 3/5 (60) gives
    // "+17". A drop uses the minus sign "−", and no change gives "±0". The first row and empty
    // tallies get an empty cell.
    const int points = now.Right * 100 / now.Tasks - before->Right * 100 / before->Tasks;
    return (points > 0 ? "+" : points < 0 ? "−" : "±") + std::to_string(std::abs(points));
}

// The calendar day of a DayNumber: the usual civil-from-days formula.
Day CivilDay(long number) {
    // The inverse of DayNumber in summary.cpp: shifts the count so that eras of 400 years begin on
    // the first of March.
    const long z = number + 719468;
    // Rounds down for negative counts as well, where plain division would round towards zero.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    // Months are counted from March. Indices 10 and 11 are January and February, which belong to
    // the next year, hence the +1 in the year.
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

// Indexed with (Month + 11) % 12, so month 1 reads entry 0.
const char* const MonthNames[] = {"Januar",    "Februar", "März",     "April",
                                  "Mai",       "Juni",    "Juli",     "August",
                                  "September", "Oktober", "November", "Dezember"};

// The pupil's sessions by session, by week (from Monday) or by month,
// whichever first gives at most `limit` lines.
std::vector<std::pair<std::string, Tally>> Progress(const PupilSummary& p, int limit) {
    using Key = std::function<std::pair<long, std::string>(const Stamp&)>;
    // Minutes since day number 0. Two sessions begun in the same minute fall on one line, which
    // then counts 2 sessions.
    const Key bySession = [](const Stamp& s) {
        return std::pair(DayNumber({s.Year, s.Month, s.Day}) * 1440 + s.Hour * 60 + s.Minute,
                         DateText(s));
    };
    const Key byWeek = [](const Stamp& s) {
        const long day = DayNumber({s.Year, s.Month, s.Day});
        // Day number 0 is a Thursday, so (day + 3) % 7 is the number of days since Monday. For day
        // 0 it gives 3, and the week starts at day −3.
        const long monday = day - (day + 3) % 7; // 1970-01-01 was a Thursday
        return std::pair(monday, "Woche ab " + DayText(CivilDay(monday)));
    };
    const Key byMonth = [](const Stamp& s) {
        // Year × 12 + month sorts months in time order across years.
        return std::pair(long(s.Year) * 12 + s.Month, std::string(MonthNames[(s.Month + 11) % 12]) +
                                                          " " + std::to_string(s.Year));
    };
    // Keyed by the number, so the lines come out in time order, not in label order.
    std::map<long, std::pair<std::string, Tally>> lines;
    // Tries sessions, then weeks, then months, and stops at the first grouping with at most
    // `limit` lines. If none fits, the month grouping is kept even though it is longer.
    for (const Key& key : {bySession, byWeek, byMonth}) {
        lines.clear();
        for (const SessionTally& session : p.Sessions) {
            auto [number, label] = key(session.Start);
            auto& line = lines[number];
            line.first = label;
            line.second.Tasks += session.All.Tasks;
            line.second.Right += session.All.Right;
            ++line.second.Sessions;
        }
        if (lines.size() <= std::size_t(limit))
            break;
    }
    std::vector<std::pair<std::string, Tally>> result;
    for (auto& entry : lines)
        result.push_back(std::move(entry.second));
    return result;
}

// One column for each name the logs hold, in the order of the map (the
// game's order for families), and a last row for the whole class.
template <class Parts>
void PartTable(Pages& pages, const ClassSummary& summary, Parts PupilSummary::*part,
               const std::string& title) {
    // Sums tasks and right answers of all pupils for each name, in the map's own order. Session
    // counts are not summed, since Fraction does not show them.
    Parts classTotal;
    for (const PupilSummary& pupil : summary.Pupils) {
        for (const auto& [name, tally] : pupil.*part) {
            classTotal[name].Tasks += tally.Tasks;
            classTotal[name].Right += tally.Right;
        }
    }
    if (classTotal.empty())
        return;
    std::vector<Column> columns{{"Kürzel", TokenColumn}};
    // The space right of the Kürzel column is shared equally. For example, seven families get (170
    // − 20) / 7 ≈ 21.4 mm each.
    const double width = (ReportRight - ReportLeft - TokenColumn) / double(classTotal.size());
    for (const auto& entry : classTotal)
        columns.push_back({entry.first, width});
    // Keeps the title together with the table head and first row.
    pages.Keep(4 * LineHeight);
    pages.Line(title, ReportStyle::Subheading);
    std::vector<std::vector<std::string>> rows;
    for (const PupilSummary& pupil : summary.Pupils) {
        std::vector<std::string> row{pupil.Token};
        for (std::size_t i = 1; i < columns.size(); ++i) {
            const auto found = (pupil.*part).find(columns[i].Head);
            // Columns come from the whole class, so a pupil without tasks under a name gets "–"
            // there.
            row.push_back(found == (pupil.*part).end() ? "–" : Fraction(found->second));
        }
        rows.push_back(std::move(row));
    }
    std::vector<std::string> total{"Klasse"};
    for (const auto& entry : classTotal)
        total.push_back(Fraction(entry.second));
    rows.push_back(std::move(total));
    pages.Table(columns, rows);
}

void Trust(Pages& pages, const ClassSummary& summary) {
    pages.Line("Ein Protokoll ist eine Textdatei im Benutzerkonto des Kindes: Es kann sie "
               "ändern, kopieren oder unter einem anderen Kürzel anlegen. Die Zahlen zeigen, wie "
               "geübt wurde, und taugen nicht für Noten.",
               ReportStyle::Text);
    // Counts Kürzel with at least one doubt, not the number of doubts.
    std::size_t doubts = 0;
    for (const PupilSummary& pupil : summary.Pupils)
        doubts += pupil.Doubts.empty() ? 0 : 1;
    if (doubts > 0)
        pages.Line("Zweifel an Dateien bei " + Counted(doubts, "Kürzel", "Kürzeln") +
                       ": auf der Seite des Kürzels unter „Hinweise zu den Dateien“.",
                   ReportStyle::Text);
}

void Overview(Pages& pages, const ClassSummary& summary, const std::string& created) {
    pages.Line("Übungsprotokolle: Übersicht der Klasse", ReportStyle::Heading);
    pages.Line(created, ReportStyle::Text);
    // Only written when the summary was limited to a period. From alone gives "Zeitraum: ab …", To
    // alone "bis …", and both "ab … bis …".
    if (summary.From || summary.To)
        pages.Line("Zeitraum: " + (summary.From ? "ab " + DayText(*summary.From) : "") +
                       (summary.From && summary.To ? " " : "") +
                       (summary.To ? "bis " + DayText(*summary.To) : "") + "; außerhalb: " +
                       Counted(std::size_t(summary.OutsidePeriod), "Protokoll", "Protokolle") +
                       " (nicht gezählt, nicht gelöscht)",
                   ReportStyle::Text);
    pages.Line("Kürzel: " + std::to_string(summary.Pupils.size()) + ", Sitzungen: " +
                   std::to_string(summary.Sessions) + "; sortiert nach Kürzel, nicht nach Punkten",
               ReportStyle::Text);
    Trust(pages, summary);
    pages.Gap();
    // The widths add up to 170 mm, the width between ReportLeft and ReportRight.
    const std::vector<Column> columns = {
        {"Kürzel", TokenColumn},  {"Sitzungen", 24.0},     {"Aufgaben", 24.0}, {"richtig", 24.0},
        {"Anteil richtig", 30.0}, {"nicht beendet", 28.0}, {"Zweifel", 20.0}};
    std::vector<std::vector<std::string>> rows;
    for (const PupilSummary& p : summary.Pupils) {
        rows.push_back({p.Token, std::to_string(p.All.Sessions), std::to_string(p.All.Tasks),
                        std::to_string(p.All.Right), ShareText(p.All),
                        std::to_string(p.Unended.size()),
                        p.Doubts.empty() ? "–" : std::to_string(p.Doubts.size())});
    }
    pages.Table(columns, rows);
    PartTable(pages, summary, &PupilSummary::ByFamily, "Richtig nach Größe");
    PartTable(pages, summary, &PupilSummary::ByGameType, "Richtig nach Spieltyp");
    // The list of skipped files appears only when there is one.
    if (summary.Skipped.empty())
        return;
    pages.Keep(3 * LineHeight);
    pages.Line("Übersprungene Dateien (nicht gezählt, nie gelöscht)", ReportStyle::Subheading);
    for (const SkippedFile& file : summary.Skipped)
        pages.Line(file.FileName + ": " + file.Problem, ReportStyle::Text);
}

void ProgressTable(Pages& pages, const PupilSummary& p, const ReportLimits& limits) {
    pages.Line("Verlauf", ReportStyle::Subheading);
    // The line count allowed by `limits` chooses the grouping in Progress.
    const std::vector<std::pair<std::string, Tally>> lines = Progress(p, limits.ProgressLines);
    const std::vector<Column> columns = {{"Zeitraum", 42.0},       {"Sitzungen", 24.0},
                                         {"Aufgaben", 24.0},       {"richtig", 24.0},
                                         {"Anteil richtig", 30.0}, {"Änderung", 26.0}};
    std::vector<std::vector<std::string>> rows;
    // Each row's change compares it with the row above in the same grouping; the first row has
    // none.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Tally& t = lines[i].second;
        rows.push_back({lines[i].first, std::to_string(t.Sessions), std::to_string(t.Tasks),
                        std::to_string(t.Right), ShareText(t),
                        Change(t, i == 0 ? nullptr : &lines[i - 1].second)});
    }
    pages.Table(columns, rows);
}

void MistakeLines(Pages& pages, const PupilSummary& p, const ReportLimits& limits) {
    pages.Line("Fehler, die sich wiederholen", ReportStyle::Subheading);
    if (p.Repeats.empty())
        pages.Line("keine", ReportStyle::Text);
    // Repeats is sorted by count in FindRepeats, so the most frequent mistakes are the ones shown.
    // The rest is only counted below.
    const std::size_t shown = std::min(p.Repeats.size(), std::size_t(limits.Repeats));
    for (std::size_t i = 0; i < shown; ++i) {
        const RepeatedMistake& r = p.Repeats[i];
        pages.Line(r.Family + ": " + std::string(MistakeText(r.Kind)) + " (" +
                       std::to_string(r.Count) + "-mal)",
                   ReportStyle::Text);
    }
    if (p.Repeats.size() > shown)
        pages.Line("… und " + std::to_string(p.Repeats.size() - shown) + " weitere",
                   ReportStyle::Text);
}

// Only where the game let missed kinds come back.
void KindTable(Pages& pages, const PupilSummary& p) {
    if (p.Kinds.empty())
        return;
    pages.Line("Aufgabenarten, die wiederkommen", ReportStyle::Subheading);
    const std::vector<Column> columns = {
        {"Aufgabenart", 86.0}, {"richtig", 22.0}, {"falsch", 22.0}, {"noch im Kasten", 32.0}};
    std::vector<std::vector<std::string>> rows;
    for (const auto& [code, kind] : p.Kinds)
        rows.push_back({kind.Name, std::to_string(kind.Right), std::to_string(kind.Wrong),
                        kind.InBox ? "ja" : "nein"});
    pages.Table(columns, rows);
}

// The list heading says "die letzten" only when some wrong answers are left out.
void WrongTable(Pages& pages, const PupilSummary& p, const ReportLimits& limits) {
    const std::size_t shown = std::min(p.Wrong.size(), std::size_t(limits.WrongAnswers));
    pages.Line(shown < p.Wrong.size() ? "Die letzten falschen Antworten" : "Falsche Antworten",
               ReportStyle::Subheading);
    if (p.Wrong.empty()) {
        pages.Line("keine", ReportStyle::Text);
        return;
    }
    const std::vector<Column> columns = {{"Tag", 22.0},     {"Größe", 24.0},   {"Aufgabe", 32.0},
                                         {"Eingabe", 26.0}, {"richtig", 26.0}, {"Fehlerart", 40.0}};
    std::vector<std::vector<std::string>> rows;
    // Shows the last `shown` entries. Wrong answers are appended session by session in the order
    // of begin, so these are the latest ones.
    for (std::size_t i = p.Wrong.size() - shown; i < p.Wrong.size(); ++i) {
        const WrongAnswer& w = p.Wrong[i];
        const Stamp& d = w.SessionStart;
        rows.push_back({DayText({d.Year, d.Month, d.Day}), w.Task.Family, w.Task.TaskLine,
                        w.Task.Answer, w.Task.RightAnswer, std::string(MistakeText(w.Kind))});
    }
    pages.Table(columns, rows);
    if (shown < p.Wrong.size())
        pages.Line("… und " + std::to_string(p.Wrong.size() - shown) + " weitere (frühere)",
                   ReportStyle::Text);
}

void PupilPage(Pages& pages, const PupilSummary& p, const ReportLimits& limits) {
    // Cleared first, so the new page of this Kürzel does not open with the previous page's
    // "(Fortsetzung)" heading. It is then set so that any overflow page names this Kürzel.
    pages.SetContinued({});
    pages.NewPage();
    pages.SetContinued("Kürzel " + p.Token);
    pages.Line("Kürzel " + p.Token, ReportStyle::Heading);
    pages.Line("Sitzungen: " + std::to_string(p.All.Sessions) +
                   ", Aufgaben: " + std::to_string(p.All.Tasks) + ", richtig: " + Fraction(p.All),
               ReportStyle::Text);
    // Up to two unfinished sessions are named by file; more are only counted.
    if (p.Unended.size() <= 2) {
        for (const std::string& file : p.Unended)
            pages.Line("Ohne Endzeile (Spiel nicht regulär beendet): " + file, ReportStyle::Text);
    } else {
        pages.Line("Ohne Endzeile (Spiel nicht regulär beendet): " +
                       Counted(p.Unended.size(), "Sitzung", "Sitzungen"),
                   ReportStyle::Text);
    }
    if (!p.Doubts.empty()) {
        pages.Line("Hinweise zu den Dateien", ReportStyle::Subheading);
        for (const std::string& doubt : p.Doubts)
            pages.Line(doubt, ReportStyle::Text);
    }
    // The order of the sections on a pupil's page: progress, repeated mistakes, returning kinds,
    // wrong answers.
    ProgressTable(pages, p, limits);
    MistakeLines(pages, p, limits);
    KindTable(pages, p);
    WrongTable(pages, p, limits);
}

} // namespace

// Point sizes. Text, and any style not listed, is 10 pt.
double ReportPoints(ReportStyle style) {
    switch (style) {
    case ReportStyle::Heading:
        return 16.0;
    case ReportStyle::Subheading:
        return 11.5;
    case ReportStyle::TableHead:
        return 8.5;
    case ReportStyle::Cell:
        return 9.0;
    case ReportStyle::Footer:
        return 8.0;
    case ReportStyle::Text:
        break;
    }
    return 10.0;
}

// Bold styles are estimated 8 % wider in EstimatedWidth.
bool ReportBold(ReportStyle style) {
    return style == ReportStyle::Heading || style == ReportStyle::Subheading ||
           style == ReportStyle::TableHead;
}

// Sums the em widths character by character. For example, "Massen" in Text style is 0.95 + 5 ×
// 0.58 = 3.85 em × 10 pt × 0.3528 ≈ 13.6 mm.
double EstimatedWidth(std::string_view text, ReportStyle style) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharLength(static_cast<unsigned char>(text[i]));
        ems += EmsOf(text.substr(i, length));
        i += length;
    }
    return ems * (ReportBold(style) ? 1.08 : 1.0) * ReportPoints(style) * MmPerPoint;
}

// The first page's continued heading is the class overview. The pupil pages follow in the order of
// summary.Pupils, and Finish adds the page footers last.
std::vector<ReportPage> LayOutReport(const ClassSummary& summary, const std::string& created,
                                     const ReportLimits& limits) {
    Pages pages("Übersicht der Klasse");
    Overview(pages, summary, created);
    for (const PupilSummary& pupil : summary.Pupils)
        PupilPage(pages, pupil, limits);
    return pages.Finish();
}

} // namespace practicelog
