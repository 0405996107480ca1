// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// messwirbel-auswertung: the options first, without any application object,
// then either report, CSV and deletion without a window, or the window. The
// front door is the game's (base/command_line.h).
#include <QApplication>
#include <QDateTime>

#include "base/command_line.h"
#include "base/console.h"
#include "platform/application.h"
#include "reportapp/options.h"
#include "reportapp/report_files.h"
#include "reportapp/report_window.h"

namespace {

// Out and Error pick the stream for Print; Error becomes the `true` flag of
// base::ShowCommandLineText.
enum Stream { Out, Error };

void Print(const QString& text, Stream stream) {
    base::ShowCommandLineText(text, stream == Error);
}

// Puts the program's name in front of the sentence and hands it to base::Answer with the error
// flag and WriteExit. This is the same pattern main uses for a refusal with UsageExit.
int Failed(const QString& sentence) {
    return base::Answer(QStringLiteral("messwirbel-auswertung: %1\n").arg(sentence), true,
                        reportapp::WriteExit);
}

// The report and the table first; deleted only when both are written, so
// nothing is lost that is not on paper.
int Run(const reportapp::Options& options) {
    QString error;
    // ReadFolder sets `error` only when the folder itself cannot be read. Logs that are unreadable
    // or malformed end up among the skipped files and do not stop the run.
    const practicelog::ClassSummary summary = reportapp::ReadFolder(options.Folder, &error);
    if (!error.isEmpty())
        return Failed(error);
    // The summary line is printed on every run, even when only deletion was asked for.
    Print(reportapp::ReadText(summary) + QLatin1Char('\n'), Out);
    if (!options.Pdf.isEmpty()) {
        // ReportPdf gives empty bytes when painting fails, and WriteFile turns that into an error
        // sentence. So a failed painting also returns here, before any deletion.
        error = reportapp::WriteFile(options.Pdf,
                                     reportapp::ReportPdf(summary, QDateTime::currentDateTime()));
        if (!error.isEmpty())
            return Failed(error);
        Print(QStringLiteral("%1: Bericht geschrieben\n").arg(options.Pdf), Out);
    }
    if (!options.Csv.isEmpty()) {
        error = reportapp::WriteFile(options.Csv, reportapp::ReportCsv(summary));
        if (!error.isEmpty())
            return Failed(error);
        Print(QStringLiteral("%1: Tabelle geschrieben\n").arg(options.Csv), Out);
    }
    // DeleteOlderThan is -1 when --loeschen-aelter-als was not given, so the run ends after the
    // files.
    if (options.DeleteOlderThan < 0)
        return 0;
    // Reached only when every requested file was written, since each write failure returned above.
    const reportapp::Deletion deletion =
        reportapp::DeleteOldLogs(options.Folder, options.DeleteOlderThan, QDate::currentDate());
    Print(reportapp::DeletedText(deletion.Deleted) + QLatin1Char('\n'), Out);
    // One failed deletion does not stop the others. Each failure is printed on standard error, and
    // any failure turns the exit code into WriteExit.
    for (const QString& failure : deletion.Failed)
        Print(QStringLiteral("messwirbel-auswertung: %1\n").arg(failure), Error);
    return deletion.Failed.isEmpty() ? 0 : reportapp::WriteExit;
}

} // namespace

int main(int argc, char* argv[]) {
    // Options are parsed before any application object exists, so help, version and refusals are
    // answered without a display.
    const reportapp::Options options = reportapp::ParseOptions(base::ProgramArguments(argc, argv));
    switch (options.Action) {
    case reportapp::Options::ShowHelp:
    case reportapp::Options::ShowVersion:
        return base::Answer(options.Text, false, 0);
    case reportapp::Options::Refuse:
        return base::Answer(options.Text, true, reportapp::UsageExit);
    case reportapp::Options::Run:
        return platform::RunWithoutWindow(argc, argv, [&] { return Run(options); });
    case reportapp::Options::OpenWindow:
        break;
    }
    // OpenWindow falls out of the switch. The window gets options.Folder, which is empty without
    // --ordner; Load then asks for a folder.
    return platform::RunWindowProgram(argc, argv, reportapp::NoDesktopText(),
                                      QStringLiteral("org.example.messwirbel.auswertung"), [&] {
                                          reportapp::ReportWindow window(options.Folder);
                                          window.show();
                                          return QApplication::exec();
                                      });
}
