// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/returning_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <string>
#include <string_view>

#include "base/whole_file.h"

namespace ui {

// The file lies under the user's general configuration folder, not under any class folder.
QString CardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/messwirbel/karteikasten");
}

engine::CardFile LoadCardFile(const QString& path) {
    QFile file(path);
    // A missing path, a directory or a file that cannot be opened all give an empty card file.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // One byte beyond MaxCardFileBytes is read, so an oversized file reaches ReadCardFile longer
    // than the limit rather than cut to it; a failed read gives an empty card file.
    const QByteArray bytes = file.read(static_cast<qint64>(engine::MaxCardFileBytes) + 1);
    return engine::ReadCardFile(std::string_view(bytes.constData(), bytes.size()))
        .value_or(engine::CardFile{});
}

QString SaveCardFile(const QString& path, const engine::CardFile& cards) {
    // Creates the messwirbel folder on the first save; its result is not checked here.
    QDir().mkpath(QFileInfo(path).path());
    const std::string text = engine::CardFileText(cards);
    return base::WriteWholeFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace ui
