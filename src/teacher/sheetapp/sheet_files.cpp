// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetapp/sheet_files.h"

#include <QDir>

#include <optional>
#include <utility>
#include <vector>

#include "base/whole_file.h"
#include "model/utf8.h"
#include "paper/sheet_painter.h"

namespace sheetapp {

worksheet::Document LayOutChoices(const worksheet::Choices& choices) {
    return worksheet::LayOutClassSet(worksheet::MakeClassSet(choices));
}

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

namespace {

// The whole document in memory first: then one write of known bytes, and no
// half-painted file ever stands at its place.
std::optional<base::WholeFile> Painted(const std::vector<worksheet::Page>& pages,
                                       const QString& path, const QString& title,
                                       base::Readers readers, QString* error) {
    base::WholeFile file{path, paper::PdfBytes(pages, title), readers};
    if (!file.Bytes.isEmpty())
        return file;
    *error = QStringLiteral("Das Blatt für „%1“ kann nicht gezeichnet werden.")
                 .arg(QDir::toNativeSeparators(path));
    return std::nullopt;
}

} // namespace

QString SaveSheetFiles(const worksheet::Choices& choices, const worksheet::Document& document,
                       const QString& path, const QString& keyPath) {
    std::vector<worksheet::Page> pages = document.Tasks;
    if (keyPath.isEmpty())
        pages.insert(pages.end(), document.Key.begin(), document.Key.end());
    QString error;
    std::vector<base::WholeFile> files;
    // The sheet is for the pupils; a key of its own is the teacher's alone.
    if (auto sheet = Painted(pages, path, PdfTitle(choices, false), base::Readers::AsUmask, &error))
        files.push_back(std::move(*sheet));
    else
        return error;
    if (!keyPath.isEmpty()) {
        if (auto key = Painted(document.Key, keyPath, PdfTitle(choices, true),
                               base::Readers::OwnerOnly, &error))
            files.push_back(std::move(*key));
        else
            return error;
    }
    // Both or neither: a sheet beside the key of another number is worse
    // than the older pair.
    return base::WriteWholeFiles(files);
}

} // namespace sheetapp
