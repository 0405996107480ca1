// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sessionlog/session_file.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/cause.h"
#include "practicelog/summary.h"

namespace sessionlog {

namespace {

// Enough for a whole class starting in the same minute on one Kürzel.
constexpr int MaxSerial = 99;

QString WithCause(const QString& sentence, const base::SystemCause& cause) {
    const QString text = base::CauseText(cause);
    return text.isEmpty() ? sentence : sentence + QStringLiteral(" (") + text + QLatin1Char(')');
}

bool Taken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink(); // a dangling link too
}

bool Sync(QFile& file) {
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fdatasync(file.handle()) == 0;
#endif
}

// O_EXCL: a name taken, even by a link to nothing, is never opened.
bool OpenNew(QFile& file) {
#ifdef Q_OS_WIN
    // The folder's inherited access list decides who reads the log.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
#else
    // Never more than the owner and the group, not even for a moment; the
    // umask may take more, which Share gives back.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
#endif
}

// A file that grew past the file size limit: for the pupil, the disk is full.
base::SystemCause AsPupilSees(base::SystemCause cause) {
    if (!cause.Known())
        return base::ErrnoCause(EIO);
    if (cause == base::ErrnoCause(EFBIG))
        return base::ErrnoCause(ENOSPC);
    return cause;
}

} // namespace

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
        base::ClearLastCause();
        if (OpenNew(log->file_)) {
            log->Share();
            const base::SystemCause cause = log->Write(practicelog::HeaderLines(header));
            if (!cause.Known())
                return log;
            // A file without its header is of no use; nothing was logged yet.
            QFile::remove(path);
            *error = WithCause(failed, AsPupilSees(cause));
            return nullptr;
        }
        const base::SystemCause cause = base::LastCause();
        if (!Taken(path) || serial == MaxSerial) {
            *error = WithCause(failed, cause);
            return nullptr;
        }
    }
    return nullptr;
}

// Owner read and write, group read, whatever the umask; the file's identity
// is kept to notice later when the name is gone.
void SessionFile::Share() {
#ifndef Q_OS_WIN
    struct stat info {};
    const int fd = file_.handle();
    const bool set = ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP) == 0;
    if (::fstat(fd, &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
    if (!set || (info.st_mode & S_IRGRP) == 0)
        notice_ = QStringLiteral("Das Übungsprotokoll „%1“ kann vielleicht nur von dir selbst "
                                 "gelesen werden, nicht von deiner Lehrkraft. Sage ihr bitte "
                                 "Bescheid.")
                      .arg(QDir::toNativeSeparators(file_.fileName()));
#endif
}

bool SessionFile::StillNamed() const {
#ifdef Q_OS_WIN
    return true; // Windows keeps a folder with an open file in it
#else
    struct stat held {};
    struct stat named {};
    if (::fstat(file_.handle(), &held) != 0 || held.st_nlink == 0)
        return false;
    return ::stat(QFile::encodeName(file_.fileName()).constData(), &named) == 0 &&
           named.st_dev == device_ && named.st_ino == inode_;
#endif
}

base::SystemCause SessionFile::Write(const std::string& lines) {
    base::ClearLastCause();
    const qint64 size = static_cast<qint64>(lines.size());
    if (file_.write(lines.data(), size) == size && Sync(file_))
        return {};
    const base::SystemCause cause = base::LastCause();
    file_.close();
    return cause.Known() ? cause : base::ErrnoCause(EIO);
}

bool SessionFile::Append(const std::string& lines, QString* error) {
    if (!file_.isOpen())
        return false;
    const QString shown = QDir::toNativeSeparators(file_.fileName());
    const base::SystemCause cause = Write(lines);
    if (cause.Known()) {
        *error = WithCause(
            QStringLiteral("Das Übungsprotokoll „%1“ kann nicht weitergeschrieben werden.")
                .arg(shown),
            AsPupilSees(cause));
        return false;
    }
    if (!StillNamed()) {
        file_.close();
        *error = QStringLiteral("Das Übungsprotokoll „%1“ ist nicht mehr da: Sein Ordner wurde "
                                "entfernt oder ist nicht mehr erreichbar.")
                     .arg(shown);
        return false;
    }
    return true;
}

Removal RemoveLogs(const QString& folder, const std::vector<std::string>& names) {
    const QDir dir(folder);
    Removal removal;
    for (const std::string& name : names) {
        const QString fileName = QString::fromStdString(name);
        if (!practicelog::ParseLogFileName(name) || fileName.contains(QLatin1Char('/')) ||
            fileName.contains(QLatin1Char('\\')))
            continue;
        const QString path = dir.filePath(fileName);
        std::error_code error;
        if (std::filesystem::remove(std::filesystem::path(path.toStdU16String()), error)) {
            ++removal.Removed;
            continue;
        }
        if (!error) // gone already: another run or the teacher by hand
            continue;
#ifdef Q_OS_WIN
        const base::SystemCause cause = error.category() == std::system_category()
                                            ? base::WindowsCause(error.value())
                                            : base::ErrnoCause(error.value());
#else
        const base::SystemCause cause = base::ErrnoCause(error.value());
#endif
        removal.Failed << WithCause(
            QStringLiteral("„%1“ kann nicht gelöscht werden.").arg(QDir::toNativeSeparators(path)),
            cause);
    }
    return removal;
}

void RemoveOldLogs(const QString& folder, int days) {
    const QDir dir(folder);
    std::vector<std::string> names;
    for (const QString& name : dir.entryList({QStringLiteral("*.mwlog")}, QDir::Files))
        names.push_back(name.toStdString());
    const QDate today = QDate::currentDate();
    RemoveLogs(folder,
               practicelog::LogsOlderThan(names, {today.year(), today.month(), today.day()}, days));
}

} // namespace sessionlog
