// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The teacher's report as pages of placed texts, in millimetres on A4: the
// class overview first, then a page for each Kürzel. A painter only draws
// the items; every decision about what goes where is made here.

#include <string>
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
    double Width = 0; // the text is cut to this width with "…"
    std::string Text; // UTF-8
    ReportStyle Style = ReportStyle::Text;
};

struct ReportPage {
    std::vector<ReportItem> Items;
};

// `created` is the line under the title ("Erstellt am 17.12.2026 um 12:30").
std::vector<ReportPage> LayOutReport(const ClassSummary& summary, const std::string& created);

} // namespace practicelog
