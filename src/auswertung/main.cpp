// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// messwirbel-auswertung: the options first, without any application object,
// then either report, CSV and deletion without a window, or the window. The
// front door is the game's (base/command_line.h).
#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>

#include "auswertung/options.h"
#include "auswertung/report_files.h"
#include "auswertung/report_window.h"
#include "base/command_line.h"
#include "base/console.h"
#include "platform/application.h"

namespace {

enum Stream { Out, Error };

void Print(const QString& text, Stream stream) {
    base::ShowCommandLineText(text, stream == Error);
}

// Without a window, Qt's own notes would only bury the program's lines; its
// German errors go to stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(message + QLatin1Char('\n'), Error);
}

int Failed(const QString& sentence) {
    return base::Answer(QStringLiteral("messwirbel-auswertung: %1\n").arg(sentence), true,
                        auswertung::WriteExit);
}

// The report and the table first; deleted only when both are written, so
// nothing is lost that is not on paper.
int Run(const auswertung::Options& options) {
    QString error;
    const practicelog::ClassSummary summary =
        auswertung::ReadFolder(options.Folder, &error, options.From, options.To);
    if (!error.isEmpty())
        return Failed(error);
    Print(auswertung::ReadText(summary) + QLatin1Char('\n'), Out);
    if (!options.Pdf.isEmpty()) {
        error = auswertung::WriteFile(options.Pdf,
                                      auswertung::ReportPdf(summary, QDateTime::currentDateTime()));
        if (!error.isEmpty())
            return Failed(error);
        Print(QStringLiteral("%1: Bericht geschrieben\n").arg(options.Pdf), Out);
    }
    if (!options.Csv.isEmpty()) {
        error = auswertung::WriteFile(options.Csv, auswertung::ReportCsv(summary));
        if (!error.isEmpty())
            return Failed(error);
        Print(QStringLiteral("%1: Tabelle geschrieben\n").arg(options.Csv), Out);
    }
    if (options.DeleteOlderThan < 0)
        return 0;
    const auswertung::Deletion deletion = auswertung::DeleteCountedLogs(
        options.Folder, summary, options.DeleteOlderThan, QDate::currentDate());
    Print(auswertung::DeletedText(deletion.Deleted) + QLatin1Char('\n'), Out);
    for (const QString& kept : deletion.Kept)
        Print(kept + QLatin1Char('\n'), Out);
    for (const QString& failure : deletion.Failed)
        Print(QStringLiteral("messwirbel-auswertung: %1\n").arg(failure), Error);
    return deletion.Failed.isEmpty() ? 0 : auswertung::WriteExit;
}

} // namespace

int main(int argc, char* argv[]) {
    const auswertung::Options options =
        auswertung::ParseOptions(base::ProgramArguments(argc, argv));
    switch (options.Action) {
    case auswertung::Options::ShowHelp:
    case auswertung::Options::ShowVersion:
        return base::Answer(options.Text, false, 0);
    case auswertung::Options::Refuse:
        return base::Answer(options.Text, true, auswertung::UsageExit);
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
    if (!base::DesktopReachable(argc, argv))
        return base::Answer(auswertung::NoDesktopText(), true, base::NoDesktopExit);
    base::NoDesktopGuard guard(auswertung::NoDesktopText());
    platform::ChooseFontEngine();
    QApplication app(argc, argv);
    guard.Release();
    platform::SetUpApplication(QStringLiteral("org.example.messwirbel.auswertung"));
    auswertung::ReportWindow window(options.Folder);
    window.show();
    return app.exec();
}
