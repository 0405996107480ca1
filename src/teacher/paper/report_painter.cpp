// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paper/report_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "paper/pdf_page.h"

namespace paper {

using practicelog::ReportStyle;

namespace {

using paper::UnitsPerMm;

// Unlisted values default to 10 points, regular, which Text keeps unchanged.
QFont FontFor(ReportStyle style) {
    double points = 10.0;
    bool bold = false;
    switch (style) {
    case ReportStyle::Heading:
        points = 16.0;
        bold = true;
        break;
    case ReportStyle::Subheading:
        points = 11.5;
        bold = true;
        break;
    case ReportStyle::TableHead:
        points = 8.5;
        bold = true;
        break;
    case ReportStyle::Cell:
        points = 9.0;
        break;
    case ReportStyle::Footer:
        points = 8.0;
        break;
    case ReportStyle::Text:
        break;
    }
    return paper::PageFont(points, bold);
}

} // namespace

void PaintPage(QPainter& painter, const practicelog::ReportPage& page, double dotsPerMm) {
    painter.save();
    // Scaling by dotsPerMm / UnitsPerMm lets every coordinate below be given in units, UnitsPerMm
    // to the millimetre.
    painter.scale(dotsPerMm / UnitsPerMm, dotsPerMm / UnitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // One black pen serves every item, since only text is drawn.
    painter.setPen(Qt::black);
    for (const practicelog::ReportItem& item : page.Items) {
        const QFont font = FontFor(item.Style);
        // Text wider than item.Width millimetres is cut at the right and ends in an ellipsis; the
        // item's bytes are decoded by fromStdString, that is as UTF-8.
        const QString text = QFontMetricsF(font).elidedText(
            QString::fromStdString(item.Text), Qt::ElideRight, item.Width * UnitsPerMm);
        painter.setFont(font);
        // X and Y are millimetres scaled to units; Y is the baseline, as drawText takes it.
        painter.drawText(QPointF(item.X * UnitsPerMm, item.Y * UnitsPerMm), text);
    }
    painter.restore();
}

QImage RenderPage(const practicelog::ReportPage& page, int width) {
    // Pixels per millimetre follow from the requested width; the height is that times the page's
    // height, rounded.
    const double perMm = width / practicelog::ReportPageWidth;
    QImage image(width, static_cast<int>(std::lround(perMm * practicelog::ReportPageHeight)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, perMm);
    return image;
}

QByteArray PdfBytes(const std::vector<practicelog::ReportPage>& pages, const QString& title) {
    return paper::PdfBytes(
        static_cast<int>(pages.size()), title, QStringLiteral("Messwirbel-Auswertung"),
        [&](QPainter& painter, int index, double dotsPerMm) {
            // index runs over the pages PdfBytes was told to paint, one PDF page per report page.
            PaintPage(painter, pages[static_cast<std::size_t>(index)], dotsPerMm);
        });
}

} // namespace paper
