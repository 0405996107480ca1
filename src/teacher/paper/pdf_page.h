// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The paper both document programs print on: A4 PDF pages without margins,
// drawn in tenths of a millimetre with Liberation Sans embedded. Each
// painter keeps its own layout; this holds only the page and the font.
// Needs a QGuiApplication.

#include <QByteArray>
#include <QFont>
#include <QIODevice>
#include <QString>

#include <functional>

class QPainter;

namespace paper {

// Painters draw in tenths of a millimetre, so font sizes stay whole numbers
// of units and still come out exact.
inline constexpr double UnitsPerMm = 10.0;

// Liberation Sans at `points`, unhinted so that the preview measures like
// the paper; loaded from "fonts" beside the program where the system has
// none (the Windows folder).
QFont PageFont(double points, bool bold);

// Paints `pageCount` A4 pages into `device` as one PDF document; `paint`
// draws page `index` on a painter with `dotsPerMm` dots per millimetre.
// False when painting failed.
bool WritePdf(QIODevice& device, int pageCount, const QString& title, const QString& creator,
              const std::function<void(QPainter&, int index, double dotsPerMm)>& paint);

// The same document in memory, empty when painting failed: written out
// whole afterwards, so that no half-painted file ever stands anywhere.
QByteArray PdfBytes(int pageCount, const QString& title, const QString& creator,
                    const std::function<void(QPainter&, int index, double dotsPerMm)>& paint);

} // namespace paper
