// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// messwirbel-auswertung: the options first, without any application object,
// then either report, CSV and deletion without a window, or the window.
#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>

#include "auswertung/options.h"
#include "auswertung/report_files.h"
#include "auswertung/report_window.h"
#include "platform/translations.h"

namespace {

void Print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Without a window, Qt's own notes would only bury the program's lines; its
// German errors go to stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(message + QLatin1Char('\n'), stderr);
}

int Failed(const QString& sentence) {
    Print(QStringLiteral("messwirbel-auswertung: %1\n").arg(sentence), stderr);
    return auswertung::WriteExit;
}

// The report and the table first; deleted only when both are written, so
// nothing is lost that is not on paper.
int Run(const auswertung::Options& options) {
    QString error;
    const practicelog::ClassSummary summary = auswertung::ReadFolder(options.Folder, &error);
    if (!error.isEmpty())
        return Failed(error);
    Print(QStringLiteral("Gelesen: %1 Protokolle, %2 Kürzel; übersprungen: %3 Dateien\n")
              .arg(summary.Sessions)
              .arg(summary.Pupils.size())
              .arg(summary.Skipped.size()),
          stdout);
    if (!options.Pdf.isEmpty()) {
        error = auswertung::WriteFile(options.Pdf,
                                      auswertung::ReportPdf(summary, QDateTime::currentDateTime()));
        if (!error.isEmpty())
            return Failed(error);
        Print(QStringLiteral("%1: Bericht geschrieben\n").arg(options.Pdf), stdout);
    }
    if (!options.Csv.isEmpty()) {
        error = auswertung::WriteFile(options.Csv, auswertung::ReportCsv(summary));
        if (!error.isEmpty())
            return Failed(error);
        Print(QStringLiteral("%1: Tabelle geschrieben\n").arg(options.Csv), stdout);
    }
    if (options.DeleteOlderThan < 0)
        return 0;
    const auswertung::Deletion deletion =
        auswertung::DeleteOldLogs(options.Folder, options.DeleteOlderThan, QDate::currentDate());
    Print(QStringLiteral("Gelöscht: %1 Protokolle\n").arg(deletion.Deleted), stdout);
    for (const QString& failure : deletion.Failed)
        Print(QStringLiteral("messwirbel-auswertung: %1\n").arg(failure), stderr);
    return deletion.Failed.isEmpty() ? 0 : auswertung::WriteExit;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auswertung::Options options = auswertung::ParseOptions(arguments);
    switch (options.Action) {
    case auswertung::Options::ShowHelp:
    case auswertung::Options::ShowVersion:
        Print(options.Text, stdout);
        return 0;
    case auswertung::Options::Refuse:
        Print(options.Text, stderr);
        return auswertung::UsageExit;
    case auswertung::Options::Run: {
#ifndef _WIN32
        // A PDF needs fonts, not a screen: also on a server or over ssh.
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        qInstallMessageHandler(QuietQt);
        QGuiApplication app(argc, argv);
        return Run(options);
    }
    case auswertung::Options::OpenWindow:
        break;
    }
    QApplication app(argc, argv);
    platform::InstallQtTranslations();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.messwirbel.auswertung"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/48/org.example.messwirbel.png"));
    icon.addFile(QStringLiteral(":/icons/256/org.example.messwirbel.png"));
    QApplication::setWindowIcon(icon);
    auswertung::ReportWindow window(options.Folder);
    window.show();
    return app.exec();
}
