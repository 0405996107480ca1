// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetpdf/sheet_painter.h"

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

#include "base/text.h"
#include "base/whole_file.h"

namespace sheetpdf {

using worksheet::Style;

namespace {

const QString FontFamily = QStringLiteral("Liberation Sans");

// The painter draws in tenths of a millimetre, so font sizes stay whole
// numbers of units and still come out exact.
constexpr double UnitsPerMm = 10.0;
constexpr int Resolution = 300;

void EnsureFont() {
    // Linux has the font through the package's dependency; the Windows folder
    // carries it in "fonts" beside the program.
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

QFont FontFor(Style style) {
    double points = 12.0;
    bool bold = false;
    switch (style) {
    case Style::Heading:
        points = 16.0;
        bold = true;
        break;
    case Style::Field:
        points = 11.0;
        break;
    case Style::Instruction:
        points = 10.0;
        break;
    case Style::TaskNumber:
        bold = true;
        break;
    case Style::Task:
        break;
    case Style::KeyNumber:
        points = 10.5;
        bold = true;
        break;
    case Style::Key:
        points = 10.5;
        break;
    case Style::Footer:
        points = 9.0;
        break;
    }
    QFont font(FontFamily);
    font.setPixelSize(static_cast<int>(std::lround(points * 25.4 / 72.0 * UnitsPerMm)));
    font.setBold(bold);
    // Unhinted, so the preview measures like the paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace

void PaintPage(QPainter& painter, const worksheet::Page& page, double dotsPerMm) {
    EnsureFont();
    painter.save();
    painter.scale(dotsPerMm / UnitsPerMm, dotsPerMm / UnitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPen rule(QColor(96, 96, 96));
    rule.setWidthF(0.25 * UnitsPerMm);
    for (const worksheet::Item& item : page.Items) {
        const QFont font = FontFor(item.Kind);
        const QFontMetricsF metrics(font);
        // The texts of a page are Windows-1252, like every text of the game.
        QString text = base::FromCp1252(item.Text);
        const double x = item.X * UnitsPerMm;
        const double y = item.Y * UnitsPerMm;
        double right = worksheet::RightMargin * UnitsPerMm;
        if (item.Kind == Style::Heading)
            text = metrics.elidedText(text, Qt::ElideRight, right - x);
        const double width = metrics.horizontalAdvance(text);
        const double left = item.AlignRight ? x - width : x;
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left, y), text);
        if (item.RuleTo > 0) {
            const double start = left + width + 2.0 * UnitsPerMm;
            const double end = item.RuleTo * UnitsPerMm;
            if (end > start) {
                painter.setPen(rule);
                painter.drawLine(QPointF(start, y + 1.0 * UnitsPerMm),
                                 QPointF(end, y + 1.0 * UnitsPerMm));
            }
        }
    }
    painter.restore();
}

QImage RenderPage(const worksheet::Page& page, int width) {
    const int height =
        static_cast<int>(std::lround(width * worksheet::PageHeight / worksheet::PageWidth));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, width / worksheet::PageWidth);
    return image;
}

bool WritePdf(const std::vector<worksheet::Page>& pages, QIODevice& device, const QString& title) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(Resolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Messwirbel-Arbeitsblatt"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !writer.newPage())
            return false;
        PaintPage(painter, pages[i], Resolution / 25.4);
    }
    return painter.end();
}

bool SavePdf(const std::vector<worksheet::Page>& pages, const QString& path, const QString& title,
             QString* error) {
    // The whole document in memory first (40 tasks take some 50 KB): then
    // one write of known bytes, whose every failure has a cause, and no
    // half-painted file ever stands at `path`.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WritePdf(pages, buffer, title)) {
        if (error != nullptr)
            *error = QStringLiteral("Das Blatt für „%1“ kann nicht gezeichnet werden.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    buffer.close();
    const QString failure = base::WriteWholeFile(path, bytes);
    if (error != nullptr)
        *error = failure;
    return failure.isEmpty();
}

} // namespace sheetpdf
