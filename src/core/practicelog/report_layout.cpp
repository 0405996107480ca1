// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practicelog/report_layout.h"

#include <cstdio>
#include <map>
#include <utility>

namespace practicelog {

namespace {

constexpr double LineHeight = 5.2;
constexpr double TokenColumn = 24.0;

struct Column {
    std::string Head;
    double Width;
};

// Places lines top to bottom and starts a new page when one is full.
class Pages {
public:
    explicit Pages(std::string continued) : continued_(std::move(continued)) { NewPage(); }

    void SetContinued(std::string heading) { continued_ = std::move(heading); }

    void NewPage() {
        pages_.emplace_back();
        y_ = ReportTop;
        if (pages_.size() > 1 && !continued_.empty())
            Line(continued_ + " (Fortsetzung)", ReportStyle::Subheading);
    }

    // Room for `lines` more lines, else a new page.
    void Keep(int lines) {
        if (y_ + lines * LineHeight > ReportBottom)
            NewPage();
    }

    void Line(const std::string& text, ReportStyle style, double x = ReportLeft) {
        Keep(1);
        const double before = style == ReportStyle::Heading      ? 2.0
                              : style == ReportStyle::Subheading ? 3.0
                                                                 : 0.0;
        y_ += before;
        Put(x, ReportRight - x, text, style);
        y_ += style == ReportStyle::Heading ? 9.0 : LineHeight;
    }

    void Row(const std::vector<Column>& columns, const std::vector<std::string>& cells,
             ReportStyle style) {
        Keep(1);
        double x = ReportLeft;
        for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
            Put(x, columns[i].Width - 1.5, cells[i], style);
            x += columns[i].Width;
        }
        y_ += LineHeight;
    }

    void Table(const std::vector<Column>& columns,
               const std::vector<std::vector<std::string>>& rows) {
        std::vector<std::string> heads;
        for (const Column& column : columns)
            heads.push_back(column.Head);
        Keep(2);
        Row(columns, heads, ReportStyle::TableHead);
        for (const std::vector<std::string>& row : rows) {
            if (y_ + LineHeight > ReportBottom) {
                NewPage();
                Row(columns, heads, ReportStyle::TableHead);
            }
            Row(columns, row, ReportStyle::Cell);
        }
    }

    void Gap() { y_ += LineHeight / 2; }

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
    void Put(double x, double width, const std::string& text, ReportStyle style) {
        pages_.back().Items.push_back({x, y_, width, text, style});
    }

    std::vector<ReportPage> pages_;
    std::string continued_;
    double y_ = ReportTop;
};

std::string Fraction(const Tally& t) {
    if (t.Tasks == 0)
        return "–";
    return std::to_string(t.Right) + "/" + std::to_string(t.Tasks) + " (" + ShareText(t) + ")";
}

std::string DateText(const Stamp& s) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", s.Day, s.Month, s.Year, s.Hour,
                  s.Minute);
    return text;
}

// One column for each name the logs hold, in the order of the names.
std::vector<Column> PartColumns(const ClassSummary& summary,
                                std::map<std::string, Tally> PupilSummary::*part,
                                const std::string& firstHead) {
    std::map<std::string, bool> names;
    for (const PupilSummary& pupil : summary.Pupils) {
        for (const auto& entry : pupil.*part)
            names[entry.first] = true;
    }
    std::vector<Column> columns{{firstHead, TokenColumn}};
    const double width =
        names.empty() ? 0.0 : (ReportRight - ReportLeft - TokenColumn) / double(names.size());
    for (const auto& entry : names)
        columns.push_back({entry.first, width});
    return columns;
}

void PartTable(Pages& pages, const ClassSummary& summary,
               std::map<std::string, Tally> PupilSummary::*part, const std::string& title) {
    const std::vector<Column> columns = PartColumns(summary, part, "Kürzel");
    if (columns.size() < 2)
        return;
    pages.Keep(3);
    pages.Line(title, ReportStyle::Subheading);
    std::vector<std::vector<std::string>> rows;
    for (const PupilSummary& pupil : summary.Pupils) {
        std::vector<std::string> row{pupil.Token};
        for (std::size_t i = 1; i < columns.size(); ++i) {
            const auto found = (pupil.*part).find(columns[i].Head);
            row.push_back(found == (pupil.*part).end() ? "–" : Fraction(found->second));
        }
        rows.push_back(std::move(row));
    }
    pages.Table(columns, rows);
}

void Overview(Pages& pages, const ClassSummary& summary, const std::string& created) {
    pages.Line("Übungsprotokolle: Übersicht der Klasse", ReportStyle::Heading);
    pages.Line(created, ReportStyle::Text);
    pages.Line("Kürzel: " + std::to_string(summary.Pupils.size()) + ", Sitzungen: " +
                   std::to_string(summary.Sessions) + "; sortiert nach Kürzel, nicht nach Punkten",
               ReportStyle::Text);
    pages.Gap();
    const std::vector<Column> columns = {{"Kürzel", TokenColumn},  {"Sitzungen", 26.0},
                                         {"Aufgaben", 26.0},       {"richtig", 26.0},
                                         {"Anteil richtig", 30.0}, {"nicht beendet", 38.0}};
    std::vector<std::vector<std::string>> rows;
    for (const PupilSummary& p : summary.Pupils) {
        rows.push_back({p.Token, std::to_string(p.All.Sessions), std::to_string(p.All.Tasks),
                        std::to_string(p.All.Right), ShareText(p.All),
                        std::to_string(p.Unended.size())});
    }
    pages.Table(columns, rows);
    PartTable(pages, summary, &PupilSummary::ByFamily, "Richtig nach Größe (richtig/Aufgaben)");
    PartTable(pages, summary, &PupilSummary::ByGameType, "Richtig nach Spieltyp");
    if (summary.Skipped.empty())
        return;
    pages.Keep(3);
    pages.Line("Übersprungene Dateien", ReportStyle::Subheading);
    for (const SkippedFile& file : summary.Skipped)
        pages.Line(file.FileName + ": " + file.Problem, ReportStyle::Text);
}

void PupilPage(Pages& pages, const PupilSummary& p) {
    pages.SetContinued({});
    pages.NewPage();
    pages.SetContinued("Kürzel " + p.Token);
    pages.Line("Kürzel " + p.Token, ReportStyle::Heading);
    pages.Line("Sitzungen: " + std::to_string(p.All.Sessions) +
                   ", Aufgaben: " + std::to_string(p.All.Tasks) + ", richtig: " + Fraction(p.All),
               ReportStyle::Text);
    for (const std::string& file : p.Unended)
        pages.Line("Ohne Endzeile (Spiel nicht regulär beendet): " + file, ReportStyle::Text);
    pages.Line("Fehler, die sich wiederholen", ReportStyle::Subheading);
    if (p.Repeats.empty())
        pages.Line("keine", ReportStyle::Text);
    for (const RepeatedMistake& r : p.Repeats) {
        pages.Line(r.Family + ": " + std::string(MistakeText(r.Kind)) + " (" +
                       std::to_string(r.Count) + "-mal)",
                   ReportStyle::Text);
    }
    pages.Line("Falsche Antworten", ReportStyle::Subheading);
    if (p.Wrong.empty()) {
        pages.Line("keine", ReportStyle::Text);
        return;
    }
    const std::vector<Column> columns = {{"Sitzung", 27.0}, {"Größe", 24.0},   {"Aufgabe", 30.0},
                                         {"Eingabe", 20.0}, {"richtig", 20.0}, {"Fehlerart", 49.0}};
    std::vector<std::vector<std::string>> rows;
    for (const WrongAnswer& w : p.Wrong) {
        rows.push_back({DateText(w.SessionStart), w.Task.Family, w.Task.TaskLine, w.Task.Answer,
                        w.Task.RightAnswer, std::string(MistakeText(w.Kind))});
    }
    pages.Table(columns, rows);
}

} // namespace

std::vector<ReportPage> LayOutReport(const ClassSummary& summary, const std::string& created) {
    Pages pages("Übersicht der Klasse");
    Overview(pages, summary, created);
    for (const PupilSummary& pupil : summary.Pupils)
        PupilPage(pages, pupil);
    return pages.Finish();
}

} // namespace practicelog
