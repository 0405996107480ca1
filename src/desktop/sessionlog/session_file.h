// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The file of one practice session: made new for every session (never an
// existing file, never through a link someone put there), appended line by
// line, each line synced to the disk before the game goes on, so a crash, a
// kill or a log-off loses at most the task in hand.

#include <QFile>
#include <QString>

#include <memory>
#include <string>

#include "practicelog/log_format.h"

namespace sessionlog {

class SessionFile {
public:
    // A new log "K07_2026-12-17_0805.mwlog" in `folder` (with "_2", "_3" ...
    // when the name is taken), its header written and synced. Nothing and a
    // German sentence in `error` when that fails; no file is left then.
    static std::unique_ptr<SessionFile> Create(const QString& folder,
                                               const practicelog::Header& header, QString* error);

    // Appends whole lines and syncs them. False with a German sentence; the
    // file is closed then and takes nothing more.
    bool Append(const std::string& lines, QString* error);

    QString Path() const { return file_.fileName(); }

private:
    explicit SessionFile(const QString& path) : file_(path) {}
    QFile file_;
};

// Every log of our own naming in `folder` from a day at least `days` days
// before today; removed as far as this user may. For the retention the
// school set; failures pass in silence, the teacher's program deletes too.
void RemoveOldLogs(const QString& folder, int days);

} // namespace sessionlog
