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
#include "sessionlog/switch_file.h"

namespace ui {

namespace {

// A room file is a few lines; anything larger is not one.
constexpr qint64 MaxRoomBytes = 64 * 1024;

} // namespace

QStringList RoomFileCandidates() {
    // beside the practice log's switch file, in the same folders
    QStringList files;
    for (const QString& name : sessionlog::SwitchFileCandidates())
        files << QFileInfo(name).path() + QStringLiteral("/unterricht");
    return files;
}

bool RoomWantsReturning(const QStringList& candidates) {
    for (const QString& name : candidates) {
        if (!QFileInfo::exists(name))
            continue;
        QFile file(name);
        if (!QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.read(MaxRoomBytes + 1);
        return bytes.size() <= MaxRoomBytes && ParseRoomReturning(bytes);
    }
    return false;
}

bool ParseRoomReturning(const QByteArray& bytes) {
    bool on = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || line.left(equals).trimmed() != "wiederholen")
            continue;
        const QByteArray value = line.mid(equals + 1).trimmed().toLower();
        on = value == "ja";
    }
    return on;
}

QString CardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/messwirbel/karteikasten");
}

engine::CardFile LoadCardFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(static_cast<qint64>(engine::MaxCardFileBytes) + 1);
    return engine::ReadCardFile(std::string_view(bytes.constData(), bytes.size()))
        .value_or(engine::CardFile{});
}

QString SaveCardFile(const QString& path, const engine::CardFile& cards) {
    QDir().mkpath(QFileInfo(path).path());
    const std::string text = engine::CardFileText(cards);
    return base::WriteWholeFile(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace ui
