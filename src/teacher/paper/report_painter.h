// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report's pages on paper and on screen, from one painting routine: A4
// PDF with Liberation Sans embedded, and an image of a page for the
// preview. Needs a QGuiApplication.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

#include "practicelog/report_layout.h"

class QPainter;

namespace paper {

// Draws one page; the painter's device has `dotsPerMm` dots per millimetre
// and its origin at the page's top left corner.
void PaintPage(QPainter& painter, const practicelog::ReportPage& page, double dotsPerMm);

// The page on white, `width` pixels wide.
QImage RenderPage(const practicelog::ReportPage& page, int width);

// Every page as one PDF document; empty when painting failed.
QByteArray PdfBytes(const std::vector<practicelog::ReportPage>& pages, const QString& title);

} // namespace paper
