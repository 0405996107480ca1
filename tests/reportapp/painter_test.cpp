// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paper/pdf_page.h"
#include "paper/report_painter.h"
#include "practicelog/report_layout.h"

namespace paper {
namespace {

using practicelog::ReportItem;
using practicelog::ReportStyle;

// Measured with the font the painter draws with: every text within its
// cell, and never shrunk beyond reading.
TEST(ReportPainter, EveryTextFitsItsCellUncut) {
    // One session is built whose answers are hard to fit: a short unit, forty wide W's, spaced
    // m's, a long compound measure and a fraction with a percentage.
    std::vector<practicelog::Session> logs;
    practicelog::Session s;
    // The start time in the header also gives the file name, through LogFileName.
    s.Head = {"K07", {2026, 12, 17, 8, 5, 0}, "verbinden", "Dezimalbrüche", "++++---"};
    s.FileName = practicelog::LogFileName("K07", s.Head.Start);
    const char* answers[] = {"79,2 dm²", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                             "mmmm mmmm mmmm", "20 ha 43 a 7 m² 12 dm² 99 cm² 1 mm²",
                             "163/230 (70 %)"};
    for (const char* answer : answers)
        s.Tasks.push_back({"Flächenmaße", "20 ha 43 a 7 m² 12 dm² = ", answer,
                           "20 ha 43 a 7 m² 12 dm²", false, 0, "zerlegen, natürliche Zahlen"});
    // Seven family columns: the narrowest heads.
    for (const char* family : {"Massen", "Geldbeträge", "Zeiten", "Raummaße", "Hohlmaße"})
        s.Tasks.push_back({family, "1 = ", "1", "1", true, 1, "verbinden, Dezimalbrüche"});
    // Three Längenmaße tasks under three different game-type strings, so the layout gets more than
    // one type to show.
    for (const char* type :
         {"verbinden, Dezimalbrüche", "verbinden, natürliche Zahlen", "zerlegen, Dezimalbrüche"})
        s.Tasks.push_back({"Längenmaße", "1 m = ", "100 cm", "100 cm", true, 1, type});
    logs.push_back(s);
    // The second argument is the creation line printed on the pages.
    const auto pages = practicelog::LayOutReport(practicelog::Summarise(std::move(logs), {}),
                                                 "Erstellt am 18.12.2026 um 08:00 Uhr");
    int items = 0;
    for (const practicelog::ReportPage& page : pages) {
        for (const ReportItem& item : page.Items) {
            // FittedFont may shrink the style's font so that the text fits the item's width.
            const QFont font = FittedFont(item);
            const double width =
                QFontMetricsF(font).horizontalAdvance(QString::fromStdString(item.Text));
            // Item widths are in millimetres; multiplying by UnitsPerMm converts them to the units
            // the font metrics use. The 0.01 allows for rounding.
            EXPECT_LE(width, item.Width * paper::UnitsPerMm + 0.01) << item.Text;
            const QFont full = paper::PageFont(practicelog::ReportPoints(item.Style), false);
            // Shrinking stops at 80 % of the style's full pixel size, which keeps the text
            // readable.
            EXPECT_GE(font.pixelSize(), 0.8 * full.pixelSize()) << item.Text;
            ++items;
        }
    }
    // The item count keeps the loops above from passing on an empty layout.
    EXPECT_GT(items, 50);
}

} // namespace
} // namespace paper
