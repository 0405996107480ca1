// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The teacher's report as pages of placed texts, in millimetres on A4: the
// class overview first, then a page for each Kürzel. A painter only draws
// the items; every decision about what goes where is made here.

#include <string>
#include <string_view>
#include <vector>

#include "practicelog/summary.h"

namespace practicelog {

inline constexpr double ReportPageWidth = 210.0;
inline constexpr double ReportPageHeight = 297.0;
inline constexpr double ReportLeft = 20.0;
inline constexpr double ReportRight = 190.0;
inline constexpr double ReportTop = 22.0;
inline constexpr double ReportBottom = 272.0;

enum class ReportStyle { Heading, Subheading, Text, TableHead, Cell, Footer };

struct ReportItem {
    double X = 0;     // left edge, mm
    double Y = 0;     // baseline, mm
    double Width = 0; // the text is laid out to fit; the painter never cuts it
    std::string Text; // UTF-8
    ReportStyle Style = ReportStyle::Text;
};

struct ReportPage {
    std::vector<ReportItem> Items;
};

// The size of each style in points: the layout wraps with it, the painter
// draws with it.
double ReportPoints(ReportStyle style);
bool ReportBold(ReportStyle style);

// A generous estimate of the text's width in millimetres in Liberation Sans,
// so that wrapped lines fit; a single word may be up to a fifth wider than
// its item. The painter measures and shrinks what still would not fit.
double EstimatedWidth(std::string_view text, ReportStyle style);

// What the pupil pages hold at most, so that a class's half year stays a
// pile a teacher reads.
struct ReportLimits {
    int WrongAnswers = 8;   // the last ones, then "… und N weitere"
    int Repeats = 6;        // the most frequent repeated mistakes
    int ProgressLines = 14; // sessions; weeks or months where there are more
};

// `created` is the line under the title ("Erstellt am 17.12.2026 um 12:30").
std::vector<ReportPage> LayOutReport(const ClassSummary& summary, const std::string& created,
                                     const ReportLimits& limits = {});

} // namespace practicelog
