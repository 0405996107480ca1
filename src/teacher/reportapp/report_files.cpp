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
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/whole_file.h"
#include "paper/report_painter.h"
#include "practicelog/report_layout.h"
#include "sessionlog/session_file.h"

namespace reportapp {

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// A file name as the report can print it: a line break or another control
// character in a pupil's file name must not split a line of the report.
std::string ShownName(const QString& name) {
    QString shown = name;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    }
    return Utf8(shown);
}

// Why a name that is no regular file is passed over.
std::string NotAFileProblem(const QFileInfo& info) {
    if (info.isSymLink())
        return "keine gewöhnliche Datei (eine Verknüpfung)";
    if (info.isDir())
        return "keine gewöhnliche Datei (ein Ordner)";
    return "keine gewöhnliche Datei (eine Verknüpfung oder ein Gerät)";
}

// The bytes of a regular file, at most `limit` and one more; nothing for
// anything else. A pipe or a device under a log's name would otherwise hold
// the report up for ever: on POSIX the file is opened without waiting and
// without following a link, and checked once open.
std::optional<QByteArray> ReadRegular(const QFileInfo& info, qint64 limit) {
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
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
#endif
    return file.read(limit + 1);
}

// Names Qt does not list at all: bytes that are no UTF-8 text. They are
// named among the skipped files rather than left out without a word.
void AddUndecodableNames(const QString& folder, std::vector<practicelog::SkippedFile>& skipped) {
#ifndef Q_OS_WIN
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.endsWith(".mwlog") || QFile::encodeName(QFile::decodeName(name)) == name)
            continue;
        skipped.push_back({ShownName(QString::fromUtf8(name)),
                           "kann nicht gelesen werden: der Name ist kein "
                           "UTF-8-Text"});
    }
    ::closedir(dir);
#else
    static_cast<void>(folder);
    static_cast<void>(skipped);
#endif
}

// "1 Protokoll", "2 Protokolle".
QString Counted(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

} // namespace

practicelog::ClassSummary ReadFolder(const QString& folder, QString* error, const QDate& from,
                                     const QDate& to) {
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir() || !QFileInfo(folder).isReadable()) {
        *error = QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden.").arg(Shown(folder));
        return {};
    }
    std::vector<practicelog::Session> sessions;
    std::vector<practicelog::SkippedFile> skipped;
    practicelog::SummaryOptions options;
    if (from.isValid())
        options.From = practicelog::Day{from.year(), from.month(), from.day()};
    if (to.isValid())
        options.To = practicelog::Day{to.year(), to.month(), to.day()};
    // Folders too, so that one under a log's name is named, not ignored.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.mwlog")},
                          QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : files) {
        const std::string name = ShownName(info.fileName());
        const std::optional<QByteArray> bytes = ReadRegular(info, practicelog::MaxLogBytes);
        if (!bytes) {
            skipped.push_back({name, info.isSymLink() || !info.isFile()
                                         ? NotAFileProblem(info)
                                         : "kann nicht gelesen werden"});
            continue;
        }
        practicelog::ReadResult read = practicelog::ReadLog(
            name, std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
        if (read.Log) {
            sessions.push_back(std::move(*read.Log));
            const QString owner = info.owner().isEmpty() && info.ownerId() != uint(-2)
                                      ? QString::number(info.ownerId())
                                      : info.owner();
            if (!owner.isEmpty())
                options.Owners[name] = Utf8(owner);
        } else {
            skipped.push_back({name, read.Problem});
        }
    }
    AddUndecodableNames(folder, skipped);
    return practicelog::Summarise(std::move(sessions), std::move(skipped), options);
}

QByteArray ReportPdf(const practicelog::ClassSummary& summary, const QDateTime& now) {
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
    // The class folder is readable by the class; the report is not for it.
    return base::WriteWholeFile(path, bytes, base::Readers::OwnerOnly);
}

Deletion DeleteCountedLogs(const QString& folder, const practicelog::ClassSummary& summary,
                           int days, const QDate& today) {
    const sessionlog::Removal removal = sessionlog::RemoveLogs(
        folder, practicelog::LogsOlderThan(summary.Counted,
                                           {today.year(), today.month(), today.day()}, days));
    Deletion deletion{removal.Removed, removal.Failed, {}};
    for (const practicelog::SkippedFile& file : summary.Skipped)
        deletion.Kept << QStringLiteral("Nicht gelöscht, weil nicht im Bericht: %1 (%2)")
                             .arg(QString::fromStdString(file.FileName),
                                  QString::fromStdString(file.Problem));
    return deletion;
}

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
