// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reportapp/report_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <string>
#include <utility>
#include <vector>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/whole_file.h"
#include "paper/report_painter.h"
#include "practicelog/report_layout.h"

namespace reportapp {

namespace {

// Paths in German messages use the platform's own separators.
QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The bytes of a regular file, at most `limit` and one more; nothing for
// anything else. A pipe or a device under a log's name would otherwise hold
// the report up for ever: on POSIX the file is opened without waiting and
// without following a link, and checked once open.
std::optional<QByteArray> ReadRegular(const QFileInfo& info, qint64 limit) {
    // QFileInfo is checked first. On POSIX, O_NOFOLLOW and fstat then check the file actually
    // opened, which can differ from the one that was listed.
    if (info.isSymLink() || !info.isFile())
        return std::nullopt;
    QFile file;
#ifdef Q_OS_WIN
    file.setFileName(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
#else
    const int fd = ::open(QFile::encodeName(info.filePath()).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd < 0)
        return std::nullopt;
    // If fstat fails, the file is no regular file, or QFile cannot take the descriptor, it is
    // closed by hand. Once the open succeeds, AutoCloseHandle makes QFile close it.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
#endif
    // Reading one byte past the limit lets the caller tell a file over the limit from one exactly
    // at it.
    return file.read(limit + 1);
}

// "1 Protokoll", "2 Protokolle".
QString Counted(qsizetype count, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular: 0 gives "0 Protokolle".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

} // namespace

practicelog::ClassSummary ReadFolder(const QString& folder, QString* error) {
    const QDir dir(folder);
    // On failure the summary is empty and `error` holds the sentence.
    if (!QFileInfo(folder).isDir() || !QFileInfo(folder).isReadable()) {
        *error = QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden.").arg(Shown(folder));
        return {};
    }
    std::vector<practicelog::Session> sessions;
    std::vector<practicelog::SkippedFile> skipped;
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.mwlog")}, QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo& info : files) {
        const std::string name = Utf8(info.fileName());
        const std::optional<QByteArray> bytes = ReadRegular(info, practicelog::MaxLogBytes);
        if (!bytes) {
            skipped.push_back(
                {name, info.isSymLink() || !info.isFile()
                           ? "keine gewöhnliche Datei (eine Verknüpfung oder ein Gerät)"
                           : "kann nicht gelesen werden"});
            continue;
        }
        // ReadLog yields either a Log or a Problem sentence; both the file name and the sentence
        // go into the summary.
        practicelog::ReadResult read = practicelog::ReadLog(
            name, std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
        if (read.Log)
            sessions.push_back(std::move(*read.Log));
        else
            skipped.push_back({name, read.Problem});
    }
    return practicelog::Summarise(std::move(sessions), std::move(skipped));
}

QByteArray ReportPdf(const practicelog::ClassSummary& summary, const QDateTime& now) {
    // The date is day.month.year with 24-hour hours:minutes.
    const QString created =
        QStringLiteral("Erstellt am %1 um %2 Uhr")
            .arg(now.toString(QStringLiteral("dd.MM.yyyy")), now.toString(QStringLiteral("HH:mm")));
    return paper::PdfBytes(practicelog::LayOutReport(summary, Utf8(created)),
                           QStringLiteral("Übungsprotokolle"));
}

QByteArray ReportCsv(const practicelog::ClassSummary& summary) {
    return QByteArray::fromStdString(practicelog::ClassCsv(summary));
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
    if (bytes.isEmpty()) // the painter failed: nothing to replace a file with
        return QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(Shown(path));
    return base::WriteWholeFile(path, bytes);
}

Deletion DeleteOldLogs(const QString& folder, int days, const QDate& today) {
    const QDir dir(folder);
    std::vector<std::string> names;
    // LogsOlderThan sees only the names, today's year, month and day, and `days`. So the choice
    // rests on the file names, not on file times.
    for (const QString& name : dir.entryList({QStringLiteral("*.mwlog")}, QDir::Files))
        names.push_back(Utf8(name));
    Deletion deletion;
    for (const std::string& name :
         practicelog::LogsOlderThan(names, {today.year(), today.month(), today.day()}, days)) {
        const QString path = dir.filePath(QString::fromStdString(name));
        QFile file(path);
        // A failed removal does not stop the loop; its sentence carries QFile's error text.
        if (file.remove())
            ++deletion.Deleted;
        else
            deletion.Failed << QStringLiteral("„%1“ kann nicht gelöscht werden: %2")
                                   .arg(Shown(path), file.errorString());
    }
    return deletion;
}

// The pupil count is printed bare, since "Kürzel" reads the same in singular and plural.
QString ReadText(const practicelog::ClassSummary& summary) {
    return QStringLiteral("Gelesen: %1, %2 Kürzel; übersprungen: %3")
        .arg(Counted(summary.Sessions, "Protokoll", "Protokolle"))
        .arg(summary.Pupils.size())
        .arg(Counted(qsizetype(summary.Skipped.size()), "Datei", "Dateien"));
}

QString DeletedText(int deleted) {
    return QStringLiteral("Gelöscht: %1").arg(Counted(deleted, "Protokoll", "Protokolle"));
}

} // namespace reportapp
