// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report program's files: a folder of logs read at once, the PDF and
// the CSV written whole, old logs deleted. Shared by the window and the
// command line.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "practicelog/summary.h"

namespace reportapp {

// Every "*.mwlog" in `folder`. A file that is no whole log (or a link) is
// named among the skipped ones, never fatal. `error` gets a German sentence
// when the folder itself cannot be read.
practicelog::ClassSummary ReadFolder(const QString& folder, QString* error);

// The report as PDF bytes; `now` goes into the line under the title.
QByteArray ReportPdf(const practicelog::ClassSummary& summary, const QDateTime& now);

// The CSV bytes.
QByteArray ReportCsv(const practicelog::ClassSummary& summary);

// Writes `bytes` to `path`, replacing a file only once the new one is whole.
// Empty on success, else a German sentence with the cause.
QString WriteFile(const QString& path, const QByteArray& bytes);

struct Deletion {
    int Deleted = 0;
    QStringList Failed; // German sentences, one a file
};

// "Gelesen: 1 Protokoll, 2 Kürzel; übersprungen: 3 Dateien", the counts in
// singular or plural as a teacher reads them.
QString ReadText(const practicelog::ClassSummary& summary);

// "Gelöscht: 2 Protokolle".
QString DeletedText(int deleted);

// Removes the logs of our own naming from a day at least `days` days before
// `today` (0: all of them); no other file.
Deletion DeleteOldLogs(const QString& folder, int days, const QDate& today);

} // namespace reportapp
