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

} // namespace

QFont FittedFont(const practicelog::ReportItem& item) {
    QFont font =
        paper::PageFont(practicelog::ReportPoints(item.Style), practicelog::ReportBold(item.Style));
    const QString text = QString::fromStdString(item.Text);
    const double room = item.Width * UnitsPerMm;
    // A little smaller rather than cut: a typed answer is read in full.
    while (font.pixelSize() > 1 && QFontMetricsF(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void PaintPage(QPainter& painter, const practicelog::ReportPage& page, double dotsPerMm) {
    painter.save();
    painter.scale(dotsPerMm / UnitsPerMm, dotsPerMm / UnitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    for (const practicelog::ReportItem& item : page.Items) {
        const QString text = QString::fromStdString(item.Text);
        painter.setFont(FittedFont(item));
        painter.drawText(QPointF(item.X * UnitsPerMm, item.Y * UnitsPerMm), text);
    }
    painter.restore();
}

QImage RenderPage(const practicelog::ReportPage& page, int width) {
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
            PaintPage(painter, pages[static_cast<std::size_t>(index)], dotsPerMm);
        });
}

} // namespace paper
