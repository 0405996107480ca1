// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paper/pdf_page.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace paper {

namespace {

const QString FontFamily = QStringLiteral("Liberation Sans");
// Dots per inch of the PDF; painters receive it as Resolution / 25.4, about 11.81 dots per
// millimetre.
constexpr int Resolution = 300;

void EnsureFont() {
    // Linux has the font through the package's dependency; the Windows folder
    // carries it in "fonts" beside the program.
    static const bool loaded = [] {
        // The static initialiser runs once per process; fonts are registered only when the system
        // lacks the family, and the result is true either way, so a missing folder is never
        // searched again.
        if (QFontDatabase::families().contains(FontFamily, Qt::CaseInsensitive))
            return true;
        const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        for (const QString& file : fonts.entryList({QStringLiteral("LiberationSans*.ttf")}))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
        return true;
    }();
    (void)loaded;
}

} // namespace

QFont PageFont(double points, bool bold) {
    EnsureFont();
    QFont font(FontFamily);
    // Points to millimetres (25.4 / 72), then to units: 12 points give 12 * 25.4 / 72 * 10 = 42.3,
    // rounded to 42 pixels.
    font.setPixelSize(static_cast<int>(std::lround(points * 25.4 / 72.0 * UnitsPerMm)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool WritePdf(QIODevice& device, int pageCount, const QString& title, const QString& creator,
              const std::function<void(QPainter&, int index, double dotsPerMm)>& paint) {
    QPdfWriter writer(&device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(Resolution);
    writer.setTitle(title);
    writer.setCreator(creator);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < pageCount; ++i) {
        // begin already opened the first page, so only later pages need newPage.
        if (i > 0 && !writer.newPage())
            return false;
        paint(painter, i, Resolution / 25.4);
    }
    // The document is complete only once end succeeds, so its result decides the answer.
    return painter.end();
}

QByteArray PdfBytes(int pageCount, const QString& title, const QString& creator,
                    const std::function<void(QPainter&, int index, double dotsPerMm)>& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed painting discards whatever the buffer already holds.
    if (!WritePdf(buffer, pageCount, title, creator, paint))
        return {};
    return bytes;
}

} // namespace paper
