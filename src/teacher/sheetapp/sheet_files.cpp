// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetapp/sheet_files.h"

#include "model/utf8.h"
#include "paper/sheet_painter.h"

namespace sheetapp {

// Draws the class set and lays it out in one step, so a caller with only the choices gets the same
// pages as main's own two-step path.
worksheet::Document LayOutChoices(const worksheet::Choices& choices) {
    return worksheet::LayOutClassSet(worksheet::MakeClassSet(choices));
}

// For example, key true and Number 4711 give "Lösungen: " followed by the heading, then " – Blatt
// 4711". Without a heading of its own, the game type's heading is used.
QString PdfTitle(const worksheet::Choices& choices, bool key) {
    const QString heading =
        choices.Heading.empty()
            ? QString::fromUtf8(
                  model::ToUtf8(worksheet::GameTypeHeading(choices.SplitMode, choices.DecimalMode)))
            : QString::fromStdString(choices.Heading);
    return QStringLiteral("%1%2 – Blatt %3")
        .arg(key ? QStringLiteral("Lösungen: ") : QString(), heading)
        .arg(choices.Number);
}

QString SaveSheetFiles(const worksheet::Choices& choices, const worksheet::Document& document,
                       const QString& path, const QString& keyPath) {
    // The pages are a copy, and the key pages go behind the tasks only when they get no file of
    // their own.
    std::vector<worksheet::Page> pages = document.Tasks;
    if (keyPath.isEmpty())
        pages.insert(pages.end(), document.Key.begin(), document.Key.end());
    QString error;
    // The sheet is written first. If the key then fails, the sheet's file has already been written
    // and only the key's error comes back.
    if (!paper::SavePdf(pages, path, PdfTitle(choices, false), &error))
        return error;
    if (!keyPath.isEmpty() &&
        !paper::SavePdf(document.Key, keyPath, PdfTitle(choices, true), &error))
        return error;
    return {};
}

} // namespace sheetapp
