// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reportpdf/report_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace reportpdf {

using practicelog::ReportStyle;

namespace {

const QString FontFamily = QStringLiteral("Liberation Sans");

// Tenths of a millimetre, as the worksheet painter draws: whole font sizes
// that still come out exact.
constexpr double UnitsPerMm = 10.0;
// Dots per inch of the PDF; PdfBytes passes 300 / 25.4, about 11.81 dots per millimetre, to
// PaintPage.
constexpr int Resolution = 300;

void EnsureFont() {
    // Linux has the font through the package; the Windows folder carries it
    // in "fonts" beside the program.
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(FontFamily, Qt::CaseInsensitive))
            return true;
        const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        for (const QString& file : fonts.entryList({QStringLiteral("LiberationSans*.ttf")}))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
        return true;
    }();
    (void)loaded;
}

// Point sizes become pixel sizes in tenths of a millimetre: 10 pt is 3.528 mm, so 35 units; a 16
// pt heading gives 56.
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
    QFont font(FontFamily);
    font.setPixelSize(static_cast<int>(std::lround(points * 25.4 / 72.0 * UnitsPerMm)));
    font.setBold(bold);
    // Unhinted, so the preview measures like the paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

void PaintPage(QPainter& painter, const practicelog::ReportPage& page, double dotsPerMm) {
    EnsureFont();
    painter.save();
    // After scaling, one unit is a tenth of a millimetre, so item positions in millimetres are
    // multiplied by UnitsPerMm.
    painter.scale(dotsPerMm / UnitsPerMm, dotsPerMm / UnitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    for (const practicelog::ReportItem& item : page.Items) {
        const QFont font = FontFor(item.Style);
        // Text wider than the item's width in millimetres is cut and ends in an ellipsis rather
        // than running into its neighbour.
        const QString text = QFontMetricsF(font).elidedText(
            QString::fromStdString(item.Text), Qt::ElideRight, item.Width * UnitsPerMm);
        painter.setFont(font);
        // The point is the left end of the text's baseline.
        painter.drawText(QPointF(item.X * UnitsPerMm, item.Y * UnitsPerMm), text);
    }
    // Restoring undoes the scale and the hints, leaving the caller's painter as it was.
    painter.restore();
}

QImage RenderPage(const practicelog::ReportPage& page, int width) {
    // Pixels per millimetre from the wanted width; the height follows the page's proportions, e.g.
    // 840 pixels on a 210 mm wide page give 4 per mm.
    const double perMm = width / practicelog::ReportPageWidth;
    QImage image(width, static_cast<int>(std::lround(perMm * practicelog::ReportPageHeight)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, perMm);
    return image;
}

// An empty array stands for failure: when painting cannot begin, a new page cannot be started or
// painting cannot end.
QByteArray PdfBytes(const std::vector<practicelog::ReportPage>& pages, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so it is gone before the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Zero margins make page coordinates start at the paper's edge, as in RenderPage.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(Resolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Messwirbel-Auswertung"));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // A new page is started before every page but the first.
            if (i > 0 && !writer.newPage())
                return {};
            PaintPage(painter, pages[i], Resolution / 25.4);
        }
        if (!painter.end())
            return {};
    }
    return bytes;
}

} // namespace reportpdf
