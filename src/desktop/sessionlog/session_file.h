// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The file of one practice session: made new for every session (never an
// existing file, never through a link someone put there), appended line by
// line, each line synced to the disk before the game goes on, so a crash, a
// kill or a log-off loses at most the task in hand. Mode 0640 whatever the
// umask: the owner writes, the folder's group (the teacher's) reads.

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "base/cause.h"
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
    // file is closed then and takes nothing more. A file size limit counts
    // as a full disk; a file that lost its name meanwhile (its folder
    // removed or unmounted) fails too, for its lines reach nobody.
    bool Append(const std::string& lines, QString* error);

    QString Path() const { return file_.fileName(); }

    // Once, after Create: why the teacher may not be able to read the log
    // (POSIX: the file system refused mode 0640); empty when all is well.
    QString Notice() const { return notice_; }

private:
    explicit SessionFile(const QString& path) : file_(path) {}
    // Writes and syncs; the cause on failure, with the file closed.
    base::SystemCause Write(const std::string& lines);
    void Share();
    bool StillNamed() const;
    QFile file_;
    QString notice_;
#ifndef Q_OS_WIN
    unsigned long long device_ = 0, inode_ = 0;
#endif
};

struct Removal {
    int Removed = 0;
    QStringList Failed; // German sentences with the cause, one a file
};

// The one deleter of logs, for the game and the teacher's program: removes
// the files `names` (names of our own naming, never paths) from `folder`; a
// link is removed, never what it points to.
Removal RemoveLogs(const QString& folder, const std::vector<std::string>& names);

// Every log of our own naming in `folder` from a day at least `days` days
// before today; removed as far as this user may. For the retention the
// school set; failures pass in silence, the teacher's program deletes too.
void RemoveOldLogs(const QString& folder, int days);

} // namespace sessionlog
