// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// messwirbel-arbeitsblatt: the options first, without any application object,
// then either the PDF without a window or the window.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>

#include "arbeitsblatt/options.h"
#include "arbeitsblatt/sheet_window.h"
#include "platform/translations.h"
#include "sheetpdf/sheet_painter.h"
#include "worksheet/layout.h"

namespace {

void Print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Without a window, Qt's own notes (an unset XDG_RUNTIME_DIR on a server)
// would only bury the program's one line; its German errors go to stderr.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(message + QLatin1Char('\n'), stderr);
}

int WriteSheet(const arbeitsblatt::Options& options) {
    const worksheet::Sheet sheet = worksheet::MakeSheet(options.Choices);
    QString error;
    if (!sheetpdf::SavePdf(worksheet::LayOut(sheet), options.Output,
                           QStringLiteral("Arbeitsblatt %1").arg(options.Choices.Number), &error)) {
        Print(QStringLiteral("messwirbel-arbeitsblatt: %1\n").arg(error), stderr);
        return arbeitsblatt::WriteExit;
    }
    Print(QStringLiteral("%1: Blatt %2 mit %3 Aufgaben\n")
              .arg(options.Output)
              .arg(options.Choices.Number)
              .arg(sheet.Tasks.size()),
          stdout);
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
