// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paper/sheet_painter.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "base/text.h"
#include "base/whole_file.h"
#include "paper/pdf_page.h"

namespace paper {

using worksheet::Style;

namespace {

using paper::UnitsPerMm;

// Size and weight of each style come from worksheet::FontOf; kerning is switched on for all of
// them.
QFont FontFor(Style style) {
    const worksheet::TextFont face = worksheet::FontOf(style);
    QFont font = paper::PageFont(face.Points, face.Bold);
    font.setKerning(true);
    return font;
}

// The heading's texts are UTF-8, as a teacher may write any character; the
// others Windows-1252, like every text of the game.
QString TextOf(const worksheet::Item& item) {
    // Every item is decoded as UTF-8 from what PrintedText returns, whatever its style.
    const std::string text = worksheet::PrintedText(item);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The largest font of the style in which the text fits into `room`.
QFont Fitted(QFont font, const QString& text, double room) {
    // Shrinks in proportion to the overshoot, never grows: 500 units of text in 400 units of room
    // turn pixel size 50 into 40; an empty text stays as it is, and 1 is the floor.
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > room && width > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * room / width)));
    return font;
}

} // namespace

QString GroupedDigits(const QString& text) {
    // Converted to UTF-8 and back, so that the grouping itself lives in worksheet::GroupedDigits
    // and works on bytes.
    const QByteArray utf8 = text.toUtf8();
    const std::string grouped =
        worksheet::GroupedDigits(std::string_view(utf8.constData(), utf8.size()));
    return QString::fromUtf8(grouped.data(), static_cast<qsizetype>(grouped.size()));
}

void PaintPage(QPainter& painter, const worksheet::Page& page, double dotsPerMm) {
    painter.save();
    // Coordinates below are in units, UnitsPerMm to the millimetre; save and restore leave the
    // caller's painter state as it was.
    painter.scale(dotsPerMm / UnitsPerMm, dotsPerMm / UnitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // One grey value serves all three channels of the rule's colour; its width is given in
    // millimetres.
    const auto grey = static_cast<int>(worksheet::RuleGrey);
    QPen rule(QColor(grey, grey, grey));
    rule.setWidthF(worksheet::RuleWidth * UnitsPerMm);
    for (const worksheet::Item& item : page.Items) {
        const QString text = TextOf(item);
        const double x = item.X * UnitsPerMm;
        const double y = item.Y * UnitsPerMm;
        // The right bound in millimetres up to which a left-aligned text is shrunk to fit.
        const double limit = worksheet::TextLimit(item);
        // Right-aligned text keeps its full size, as x is its right edge and no room is measured
        // for it.
        const QFont font = item.AlignRight
                               ? FontFor(item.Kind)
                               : Fitted(FontFor(item.Kind), text, limit * UnitsPerMm - x);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text);
        const double left = item.AlignRight ? x - width : x;
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left, y), text);
        if (item.RuleTo > 0) {
            // The rule starts RuleGap millimetres behind the text and is drawn RuleDrop
            // millimetres below the baseline, only when RuleTo still lies to the right of that
            // start.
            const double start = left + width + worksheet::RuleGap * UnitsPerMm;
            const double end = item.RuleTo * UnitsPerMm;
            if (end > start) {
                painter.setPen(rule);
                const double below = y + worksheet::RuleDrop * UnitsPerMm;
                painter.drawLine(QPointF(start, below), QPointF(end, below));
            }
        }
    }
    painter.restore();
}

QImage RenderPage(const worksheet::Page& page, int width) {
    // The image keeps the page's proportions; width / PageWidth dots per millimetre fill it from
    // edge to edge.
    const int height =
        static_cast<int>(std::lround(width * worksheet::PageHeight / worksheet::PageWidth));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, width / worksheet::PageWidth);
    return image;
}

namespace {

const QString Creator = QStringLiteral("Messwirbel-Arbeitsblatt");

void PaintPageOf(const std::vector<worksheet::Page>& pages, QPainter& painter, int index,
                 double dotsPerMm) {
    // index comes from the PDF routine's page loop and picks the matching page.
    PaintPage(painter, pages[static_cast<std::size_t>(index)], dotsPerMm);
}

} // namespace

QByteArray PdfBytes(const std::vector<worksheet::Page>& pages, const QString& title) {
    return paper::PdfBytes(static_cast<int>(pages.size()), title, Creator,
                           [&](QPainter& painter, int index, double dotsPerMm) {
                               PaintPageOf(pages, painter, index, dotsPerMm);
                           });
}

bool WritePdf(const std::vector<worksheet::Page>& pages, QIODevice& device, const QString& title) {
    return paper::WritePdf(device, static_cast<int>(pages.size()), title, Creator,
                           [&](QPainter& painter, int index, double dotsPerMm) {
                               PaintPageOf(pages, painter, index, dotsPerMm);
                           });
}

bool SavePdf(const std::vector<worksheet::Page>& pages, const QString& path, const QString& title,
             QString* error) {
    // The whole document in memory first (40 tasks take some 50 KB): then
    // one write of known bytes, whose every failure has a cause, and no
    // half-painted file ever stands at `path`.
    const QByteArray bytes = PdfBytes(pages, title);
    // An empty buffer means painting failed; the message names the file and nothing is written.
    if (bytes.isEmpty()) {
        if (error != nullptr)
            *error = QStringLiteral("Das Blatt für „%1“ kann nicht gezeichnet werden.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QString failure = base::WriteWholeFile(path, bytes);
    // The caller's message is overwritten even on success, with the empty text WriteWholeFile then
    // returns.
    if (error != nullptr)
        *error = failure;
    return failure.isEmpty();
}

} // namespace paper
