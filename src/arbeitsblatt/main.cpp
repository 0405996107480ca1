// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// messwirbel-arbeitsblatt: the options first, without any application object,
// then either the PDF without a window or the window. The front door is the
// game's (base/command_line.h): Qt's own options such as "-platform
// offscreen" pass to Qt, and every text goes out on the same path.
#include <QApplication>
#include <QGuiApplication>

#include "arbeitsblatt/options.h"
#include "arbeitsblatt/sheet_window.h"
#include "base/command_line.h"
#include "base/console.h"
#include "platform/application.h"
#include "sheetpdf/sheet_painter.h"
#include "worksheet/layout.h"

namespace {

// Without a window, Qt's own notes (an unset XDG_RUNTIME_DIR on a server)
// would only bury the program's one line; its German errors go to stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        base::ShowCommandLineText(message + QLatin1Char('\n'), true);
}

// The PDF for a script: one line on success, the German cause on failure.
int WriteSheet(const arbeitsblatt::Options& options) {
    const worksheet::Sheet sheet = worksheet::MakeSheet(options.Choices);
    QString error;
    if (!sheetpdf::SavePdf(worksheet::LayOut(sheet), options.Output,
                           QStringLiteral("Arbeitsblatt %1").arg(options.Choices.Number), &error))
        return base::Answer(QStringLiteral("messwirbel-arbeitsblatt: %1\n").arg(error), true,
                            arbeitsblatt::WriteExit);
    return base::Answer(QStringLiteral("%1: Blatt %2 mit %3 Aufgaben\n")
                            .arg(options.Output)
                            .arg(options.Choices.Number)
                            .arg(sheet.Tasks.size()),
                        false, 0);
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
    QApplication app(argc, argv);
    platform::SetUpApplication(QStringLiteral("org.example.messwirbel.arbeitsblatt"));
    arbeitsblatt::SheetWindow window(options.Choices);
    window.show();
    return app.exec();
}
