// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sessionlog/session_file.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include "base/cause.h"
#include "practicelog/summary.h"

namespace sessionlog {

namespace {

// Enough for a whole class starting in the same minute on one Kürzel.
constexpr int MaxSerial = 99;

// The sentence stands alone when the cause gives no text; otherwise the cause's text follows in
// parentheses.
QString WithCause(const QString& sentence, const base::SystemCause& cause) {
    const QString text = base::CauseText(cause);
    return text.isEmpty() ? sentence : sentence + QStringLiteral(" (") + text + QLatin1Char(')');
}

// Tells a failed exclusive open apart: exists() follows links, so a link pointing nowhere reports
// false, and isSymLink() is needed to count its name as taken.
bool Taken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink(); // a dangling link too
}

// flush() only hands Qt's buffer to the system; fdatasync (or _commit on Windows) then waits until
// the data is on the disk, and either failing fails the whole.
bool Sync(QFile& file) {
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fdatasync(file.handle()) == 0;
#endif
}

// NewOnly makes the open fail when the name is already there, so an existing file is never opened
// for writing.
bool OpenNew(QFile& file) {
#ifdef Q_OS_WIN
    // The folder's inherited access list decides who reads the log.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
#else
    // The owner and the folder's group (the teacher's, in a setgid drop
    // folder); nobody else.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
#endif
}

} // namespace

// Tries serials 1 to MaxSerial in turn: a taken name moves on to the next one, and any other open
// failure ends the search. A bad token fails at once, before any file is touched.
std::unique_ptr<SessionFile>
SessionFile::Create(const QString& folder, const practicelog::Header& header, QString* error) {
    const QString shown = QDir::toNativeSeparators(folder);
    const QString failed =
        QStringLiteral("Das Übungsprotokoll kann im Ordner „%1“ nicht angelegt werden.").arg(shown);
    if (!practicelog::IsValidToken(header.Token)) {
        *error = failed;
        return nullptr;
    }
    for (int serial = 1; serial <= MaxSerial; ++serial) {
        const std::string name = practicelog::LogFileName(header.Token, header.Start, serial);
        const QString path = QDir(folder).filePath(QString::fromStdString(name));
        std::unique_ptr<SessionFile> log(new SessionFile(path));
        // Cleared first, so LastCause below reports this open and not an earlier call.
        base::ClearLastCause();
        if (OpenNew(log->file_)) {
            // On failure Append has already set `error` and closed the file.
            if (log->Append(practicelog::HeaderLines(header), error))
                return log;
            QFile::remove(path); // a file without its header is of no use
            return nullptr;
        }
        const base::SystemCause cause = base::LastCause();
        // Example: with serial 1 taken, the open fails, Taken is true and serial 2 is tried. A
        // missing folder fails with the name still free and ends here with its cause, as does
        // serial 99.
        if (!Taken(path) || serial == MaxSerial) {
            *error = WithCause(failed, cause);
            return nullptr;
        }
    }
    return nullptr;
}

bool SessionFile::Append(const std::string& lines, QString* error) {
    // A closed file (after an earlier failure) gives false and leaves `error` as it is.
    if (!file_.isOpen())
        return false;
    base::ClearLastCause();
    const qint64 size = static_cast<qint64>(lines.size());
    if (file_.write(lines.data(), size) == size && Sync(file_))
        return true;
    const base::SystemCause cause = base::LastCause();
    // Closed, so that every later Append returns false at once.
    file_.close();
    *error = WithCause(QStringLiteral("Das Übungsprotokoll „%1“ kann nicht weitergeschrieben "
                                      "werden.")
                           .arg(QDir::toNativeSeparators(file_.fileName())),
                       cause.Known() ? cause : base::ErrnoCause(EIO));
    return false;
}

// Only regular *.mwlog files, not links, go to LogsOlderThan with today's local date. Each name it
// returns is removed, and a failed removal is ignored.
void RemoveOldLogs(const QString& folder, int days) {
    const QDir dir(folder);
    std::vector<std::string> names;
    for (const QString& name :
         dir.entryList({QStringLiteral("*.mwlog")}, QDir::Files | QDir::NoSymLinks))
        names.push_back(name.toStdString());
    const QDate today = QDate::currentDate();
    for (const std::string& name :
         practicelog::LogsOlderThan(names, {today.year(), today.month(), today.day()}, days))
        QFile::remove(dir.filePath(QString::fromStdString(name)));
}

} // namespace sessionlog
