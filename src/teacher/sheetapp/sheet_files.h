// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A class set as PDF files: the tasks with the key behind them, or the key
// in a file of its own. Shared by the command line and the window.

#include <QString>

#include "worksheet/layout.h"

namespace sheetapp {

// The pages of the choices' class set.
worksheet::Document LayOutChoices(const worksheet::Choices& choices);

// The PDF's title: the heading, and the sheet number.
QString PdfTitle(const worksheet::Choices& choices, bool key);

// Writes `path` (and the key to `keyPath` when not empty). Empty on success,
// else a German sentence naming the file and the cause.
QString SaveSheetFiles(const worksheet::Choices& choices, const worksheet::Document& document,
                       const QString& path, const QString& keyPath);

} // namespace sheetapp
