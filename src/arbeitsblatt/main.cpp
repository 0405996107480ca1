// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// messwirbel-arbeitsblatt: the options first, without any application object,
// then either the PDF without a window or the window. The front door is the
// game's (base/command_line.h): Qt's own options such as "-platform
// offscreen" pass to Qt, and every text goes out on the same path.
#include <QApplication>
#include <QGuiApplication>

#include "arbeitsblatt/options.h"
#include "arbeitsblatt/sheet_files.h"
#include "arbeitsblatt/sheet_window.h"
#include "base/command_line.h"
#include "base/console.h"
#include "platform/application.h"
#include "sheetpdf/sheet_painter.h"
#include "worksheet/layout.h"

namespace {

// One line for each file written, a note, or the German cause: through the
// shared console path, which on Windows finds the starting console or a box.
void Print(const QString& text, bool isError) {
    base::ShowCommandLineText(text, isError);
}

// Without a window, Qt's own notes (an unset XDG_RUNTIME_DIR on a server)
// would only bury the program's one line; its German errors go to stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        base::ShowCommandLineText(message + QLatin1Char('\n'), true);
}

// What was written, for the teacher's script: one line per file.
void ReportWritten(const arbeitsblatt::Options& options, std::size_t tasks) {
    const worksheet::Choices& choices = options.Choices;
    QString what = QStringLiteral("Blatt %1 mit %2 Aufgaben").arg(choices.Number).arg(tasks);
    if (choices.Groups > 1)
        what = QStringLiteral("Blatt %1 mit %2 Gruppen zu je %3 Aufgaben")
                   .arg(choices.Number)
                   .arg(choices.Groups)
                   .arg(tasks);
    Print(QStringLiteral("%1: %2\n").arg(options.Output, what), false);
    if (!options.KeyOutput.isEmpty())
        Print(
            QStringLiteral("%1: Lösungen zu Blatt %2\n").arg(options.KeyOutput).arg(choices.Number),
            false);
}

// The PDF for a script: one line on success, the German cause on failure.
// A set short of tasks is refused before any file is written.
int WriteSheet(const arbeitsblatt::Options& options) {
    const std::vector<worksheet::Sheet> sheets = worksheet::MakeClassSet(options.Choices);
    if (const std::string refusal = worksheet::RefusalOf(sheets, options.Choices);
        !refusal.empty()) {
        Print(QStringLiteral("messwirbel-arbeitsblatt: %1\n").arg(QString::fromStdString(refusal)),
              true);
        return arbeitsblatt::UsageExit;
    }
    const worksheet::Document document = worksheet::LayOutClassSet(sheets);
    const QString error =
        arbeitsblatt::SaveSheetFiles(options.Choices, document, options.Output, options.KeyOutput);
    if (!error.isEmpty()) {
        Print(QStringLiteral("messwirbel-arbeitsblatt: %1\n").arg(error), true);
        return arbeitsblatt::WriteExit;
    }
    ReportWritten(options, sheets.front().Tasks.size());
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const arbeitsblatt::Options options =
        arbeitsblatt::ParseOptions(base::ProgramArguments(argc, argv));
    switch (options.Action) {
    case arbeitsblatt::Options::ShowHelp:
    case arbeitsblatt::Options::ShowVersion:
        return base::Answer(options.Text, false, 0);
    case arbeitsblatt::Options::Refuse:
        return base::Answer(options.Text, true, arbeitsblatt::UsageExit);
    case arbeitsblatt::Options::WriteSheet: {
#ifndef _WIN32
        // A PDF needs fonts, not a screen: also on a server or over ssh. A
        // "-platform" given on the command line still wins, as Qt reads it
        // after the environment.
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        qInstallMessageHandler(QuietQt);
        // QtGui is enough to paint; no widget is made.
        QGuiApplication app(argc, argv);
        return WriteSheet(options);
    }
    case arbeitsblatt::Options::OpenWindow:
        break;
    }
    if (!base::DesktopReachable(argc, argv))
        return base::Answer(arbeitsblatt::NoDesktopText(), true, base::NoDesktopExit);
    base::NoDesktopGuard guard(arbeitsblatt::NoDesktopText());
    platform::ChooseFontEngine();
    QApplication app(argc, argv);
    guard.Release();
    platform::SetUpApplication(QStringLiteral("org.example.messwirbel.arbeitsblatt"));
    arbeitsblatt::SheetWindow window(options.Choices);
    window.show();
    return app.exec();
}
