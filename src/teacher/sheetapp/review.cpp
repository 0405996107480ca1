// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetapp/review.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>
#include <vector>

#include "practicelog/kind_summary.h"
#include "practicelog/log_format.h"

namespace sheetapp {

namespace {

// Every log a path names: itself, or the logs in the folder.
QStringList LogFiles(const QString& path) {
    // A path that is not a folder is returned as it is, even when it does not exist, so
    // ReadLogFile names it. For a folder, only its own files ending in FileSuffix are taken,
    // sorted by name and without subfolders. An empty folder adds nothing and is no error.
    const QFileInfo info(path);
    if (!info.isDir())
        return {path};
    QStringList files;
    const QString pattern = QStringLiteral("*") + QString::fromUtf8(practicelog::FileSuffix.data(),
                                                                    practicelog::FileSuffix.size());
    for (const QFileInfo& entry : QDir(path).entryInfoList({pattern}, QDir::Files, QDir::Name))
        files << entry.filePath();
    return files;
}

std::optional<QString> ReadLogFile(const QString& name, std::vector<practicelog::Session>& logs) {
    QFile file(name);
    if (!QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("--wiederholung: %1 kann nicht gelesen werden")
            .arg(QDir::toNativeSeparators(name));
    // One byte past MaxLogBytes is read, so a longer file reaches ReadLog with more than
    // MaxLogBytes bytes instead of looking exactly full.
    const QByteArray bytes = file.read(static_cast<qint64>(practicelog::MaxLogBytes) + 1);
    practicelog::ReadResult read =
        practicelog::ReadLog(name.toStdString(), std::string_view(bytes.data(), bytes.size()));
    if (!read.Log)
        return QStringLiteral("--wiederholung: %1 ist %2")
            .arg(QDir::toNativeSeparators(name), QString::fromStdString(read.Problem));
    logs.push_back(std::move(*read.Log));
    return std::nullopt;
}

} // namespace

// The first log that cannot be read ends the whole review with its reason. Kinds is cleared before
// filling, and codes that ParseKindCode does not know are skipped. If nothing is left, the review
// is refused.
std::optional<QString> ApplyReview(const QStringList& paths, worksheet::Choices& choices) {
    std::vector<practicelog::Session> logs;
    for (const QString& path : paths)
        for (const QString& name : LogFiles(path))
            if (const std::optional<QString> refusal = ReadLogFile(name, logs))
                return refusal;
    choices.Kinds.clear();
    for (const std::string& code : practicelog::MostMissedKinds(logs))
        if (const std::optional<engine::TaskKind> kind = engine::ParseKindCode(code))
            choices.Kinds.push_back(*kind);
    if (choices.Kinds.empty())
        return QStringLiteral("--wiederholung: in den Protokollen steht keine falsch gelöste "
                              "Aufgabenart (sie stehen dort nur, wenn das Spiel mit "
                              "Wiederholen lief)");
    // The game type and the kind of number come from the first kind, the one missed most.
    choices.SplitMode = choices.Kinds.front().Split;
    choices.DecimalMode = choices.Kinds.front().Decimal;
    return std::nullopt;
}

} // namespace sheetapp
