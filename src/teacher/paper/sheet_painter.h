// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Worksheet pages on paper and on screen, from one painting routine: A4 PDF
// with Liberation Sans embedded, and images of a page for the preview.
// Needs a QGuiApplication.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

#include "worksheet/layout.h"

class QIODevice;
class QPainter;

namespace paper {

// Draws one page; the painter's device has `dotsPerMm` dots per millimetre
// and its origin at the page's top left corner.
void PaintPage(QPainter& painter, const worksheet::Page& page, double dotsPerMm);

// The page on white, `width` pixels wide, for the preview.
QImage RenderPage(const worksheet::Page& page, int width);

// Numbers of five digits or more in groups of three, parted by thin spaces
// ("480 562 051 mm²", "2,146 929 301 km³"): print only, the key stays the
// engine's text.
QString GroupedDigits(const QString& text);

// Every page as one PDF document in memory; empty when painting fails.
QByteArray PdfBytes(const std::vector<worksheet::Page>& pages, const QString& title);

// Every page as one PDF document. False when the device fails.
bool WritePdf(const std::vector<worksheet::Page>& pages, QIODevice& device, const QString& title);

// Writes the PDF to `path` with base::WriteWholeFile: a failure leaves no
// partial file and an older file as it was. On failure `error` gets a
// German sentence naming the file and the cause.
bool SavePdf(const std::vector<worksheet::Page>& pages, const QString& path, const QString& title,
             QString* error);

} // namespace paper
