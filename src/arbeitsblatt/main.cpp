// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// messwirbel-arbeitsblatt: the options first, without any application object,
// then either the PDF without a window or the window.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

#include <algorithm>
#include <cstdio>

#include "arbeitsblatt/options.h"
#include "arbeitsblatt/sheet_files.h"
#include "arbeitsblatt/sheet_window.h"
#include "platform/console.h"
#include "platform/translations.h"
#include "sheetpdf/sheet_painter.h"
#include "worksheet/layout.h"

namespace {

// The Windows program is a window program: its texts reach the console it
// was started from, a redirection, or a box.
void Print(const QString& text, std::FILE* stream) {
    platform::ShowCommandLineText(text, stream == stderr);
}

// Without a window, Qt's own notes (an unset XDG_RUNTIME_DIR on a server)
// would only bury the program's one line; its German errors go to stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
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
    Print(QStringLiteral("%1: %2\n").arg(options.Output, what), stdout);
    if (!options.KeyOutput.isEmpty())
        Print(
            QStringLiteral("%1: Lösungen zu Blatt %2\n").arg(options.KeyOutput).arg(choices.Number),
            stdout);
}

int WriteSheet(const arbeitsblatt::Options& options) {
    const std::vector<worksheet::Sheet> sheets = worksheet::MakeClassSet(options.Choices);
    const worksheet::Document document = worksheet::LayOutClassSet(sheets);
    std::size_t fewest = sheets.front().Tasks.size();
    for (const worksheet::Sheet& sheet : sheets)
        fewest = std::min(fewest, sheet.Tasks.size());
    const QString error =
        arbeitsblatt::SaveSheetFiles(options.Choices, document, options.Output, options.KeyOutput);
    if (!error.isEmpty()) {
        Print(QStringLiteral("messwirbel-arbeitsblatt: %1\n").arg(error), stderr);
        return arbeitsblatt::WriteExit;
    }
    ReportWritten(options, fewest);
    if (fewest < static_cast<std::size_t>(options.Choices.TaskCount))
        Print(QStringLiteral("messwirbel-arbeitsblatt: Hinweis: nur %1 von %2 Aufgaben, mehr "
                             "verschiedene passen nicht zu diesen Einstellungen\n")
                  .arg(fewest)
                  .arg(options.Choices.TaskCount),
              stderr);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const arbeitsblatt::Options options = arbeitsblatt::ParseOptions(arguments);
    switch (options.Action) {
    case arbeitsblatt::Options::ShowHelp:
    case arbeitsblatt::Options::ShowVersion:
        Print(options.Text, stdout);
        return 0;
    case arbeitsblatt::Options::Refuse:
        Print(options.Text, stderr);
        return arbeitsblatt::UsageExit;
    case arbeitsblatt::Options::WriteSheet: {
#ifndef _WIN32
        // A PDF needs fonts, not a screen: also on a server or over ssh.
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        qInstallMessageHandler(QuietQt);
        QGuiApplication app(argc, argv);
        return WriteSheet(options);
    }
    case arbeitsblatt::Options::OpenWindow:
        break;
    }
    QApplication app(argc, argv);
    // The file dialog and the context menus speak German like the rest.
    platform::InstallQtTranslations();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.messwirbel.arbeitsblatt"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/48/org.example.messwirbel.png"));
    icon.addFile(QStringLiteral(":/icons/256/org.example.messwirbel.png"));
    QApplication::setWindowIcon(icon);
    arbeitsblatt::SheetWindow window(options.Choices);
    window.show();
    return app.exec();
}
