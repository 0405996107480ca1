// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetpdf/sheet_painter.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "base/text.h"
#include "base/whole_file.h"
#include "pdfpage/pdf_page.h"

namespace sheetpdf {

using worksheet::Style;

namespace {

// Put between digit groups by GroupedDigits.
const QChar ThinSpace(0x2009);

using pdfpage::UnitsPerMm;

// Every style starts from 12 points, regular, and each case changes only what differs: Task keeps
// both defaults and TaskNumber only turns bold; pdfpage::PageFont gives the font and kerning is
// switched on.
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
    QFont font = pdfpage::PageFont(points, bold);
    font.setKerning(true);
    return font;
}

// The texts of a page are Windows-1252, like every text of the game; the
// heading's are UTF-8, as a teacher may write any character.
QString TextOf(const worksheet::Item& item) {
    // The item's Utf8 flag alone picks the decoding, so it must match how the bytes of Text were
    // made, or non-ASCII characters come out wrong.
    if (item.Utf8)
        return QString::fromUtf8(item.Text.data(), static_cast<qsizetype>(item.Text.size()));
    return base::FromCp1252(item.Text);
}

// The largest font of the style in which the text fits into `room`.
QFont Fitted(QFont font, const QString& text, double room) {
    // Shrinks the pixel size in proportion to the overshoot and never grows it: 600 units of text
    // in 450 units of room turn pixel size 40 into 30; the width > 0 test spares an empty text,
    // and the size never drops below 1.
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > room && width > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * room / width)));
    return font;
}

} // namespace

// Copies non-digits as they are and takes each run of digits whole; only runs of five or more
// digits get a thin space before each group of three, so 12345 becomes 12 345 while 1234 stays.
QString GroupedDigits(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 3);
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isDigit()) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        const qsizetype length = end - i;
        // Behind a decimal comma the groups count from the comma.
        const bool fraction = i >= 2 && text[i - 1] == QLatin1Char(',') && text[i - 2].isDigit();
        for (qsizetype k = 0; k < length; ++k) {
            const qsizetype before = fraction ? k : length - k;
            // before is the count of digits from position k to the run's end, or in a fraction the
            // digits already written; k > 0 keeps a space off the run's front.
            if (length >= 5 && k > 0 && before % 3 == 0)
                out += ThinSpace;
            out += text[i + k];
        }
        i = end;
    }
    return out;
}

void PaintPage(QPainter& painter, const worksheet::Page& page, double dotsPerMm) {
    painter.save();
    // Item coordinates are millimetres times UnitsPerMm, so one unit gets dotsPerMm / UnitsPerMm
    // dots; save and restore hand the caller its painter unchanged.
    painter.scale(dotsPerMm / UnitsPerMm, dotsPerMm / UnitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPen rule(QColor(96, 96, 96));
    rule.setWidthF(0.25 * UnitsPerMm);
    for (const worksheet::Item& item : page.Items) {
        QString text = TextOf(item);
        // Only task and key texts get their digits grouped.
        if (item.Kind == Style::Task || item.Kind == Style::Key)
            text = GroupedDigits(text);
        const double x = item.X * UnitsPerMm;
        const double y = item.Y * UnitsPerMm;
        // A RightLimit of zero or less falls back to the page's RightMargin as the bound for
        // shrinking.
        const double limit = item.RightLimit > 0 ? item.RightLimit : worksheet::RightMargin;
        // A right-aligned item keeps the full font, since x is its right edge and Fitted's room is
        // measured from x rightwards.
        const QFont font = item.AlignRight
                               ? FontFor(item.Kind)
                               : Fitted(FontFor(item.Kind), text, limit * UnitsPerMm - x);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(text);
        const double left = item.AlignRight ? x - width : x;
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left, y), text);
        // The rule runs from 2 mm behind the drawn text to RuleTo millimetres, 1 mm below the
        // baseline, and is left out when the text already reaches that far.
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
    // The image keeps the page's proportions, and width / PageWidth dots per millimetre make the
    // page fill it exactly.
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
    PaintPage(painter, pages[static_cast<std::size_t>(index)], dotsPerMm);
}

} // namespace

QByteArray PdfBytes(const std::vector<worksheet::Page>& pages, const QString& title) {
    return pdfpage::PdfBytes(static_cast<int>(pages.size()), title, Creator,
                             [&](QPainter& painter, int index, double dotsPerMm) {
                                 PaintPageOf(pages, painter, index, dotsPerMm);
                             });
}

bool WritePdf(const std::vector<worksheet::Page>& pages, QIODevice& device, const QString& title) {
    return pdfpage::WritePdf(device, static_cast<int>(pages.size()), title, Creator,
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
    // An empty buffer is how PdfBytes reports a failed painting; nothing is written then.
    if (bytes.isEmpty()) {
        if (error != nullptr)
            *error = QStringLiteral("Das Blatt für „%1“ kann nicht gezeichnet werden.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QString failure = base::WriteWholeFile(path, bytes);
    // Set on success too, to the empty text, so an old message never survives.
    if (error != nullptr)
        *error = failure;
    return failure.isEmpty();
}

} // namespace sheetpdf
