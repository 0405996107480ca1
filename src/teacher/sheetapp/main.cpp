// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// messwirbel-arbeitsblatt: the options first, without any application object,
// then either the PDF without a window or the window. The front door is the
// game's (base/command_line.h): Qt's own options such as "-platform
// offscreen" pass to Qt, and every text goes out on the same path.
#include <QApplication>

#include <algorithm>

#include "base/command_line.h"
#include "base/console.h"
#include "paper/sheet_painter.h"
#include "platform/application.h"
#include "sheetapp/options.h"
#include "sheetapp/sheet_files.h"
#include "sheetapp/sheet_window.h"
#include "worksheet/layout.h"

namespace {

// One line for each file written, a note, or the German cause: through the
// shared console path, which on Windows finds the starting console or a box.
void Print(const QString& text, bool isError) {
    base::ShowCommandLineText(text, isError);
}

// What was written, for the teacher's script: one line per file.
void ReportWritten(const sheetapp::Options& options, std::size_t tasks) {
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
int WriteSheet(const sheetapp::Options& options) {
    const std::vector<worksheet::Sheet> sheets = worksheet::MakeClassSet(options.Choices);
    const worksheet::Document document = worksheet::LayOutClassSet(sheets);
    std::size_t fewest = sheets.front().Tasks.size();
    for (const worksheet::Sheet& sheet : sheets)
        fewest = std::min(fewest, sheet.Tasks.size());
    const QString error =
        sheetapp::SaveSheetFiles(options.Choices, document, options.Output, options.KeyOutput);
    if (!error.isEmpty()) {
        Print(QStringLiteral("messwirbel-arbeitsblatt: %1\n").arg(error), true);
        return sheetapp::WriteExit;
    }
    ReportWritten(options, fewest);
    if (fewest < static_cast<std::size_t>(options.Choices.TaskCount))
        Print(QStringLiteral("messwirbel-arbeitsblatt: Hinweis: nur %1 von %2 Aufgaben, mehr "
                             "verschiedene passen nicht zu diesen Einstellungen\n")
                  .arg(fewest)
                  .arg(options.Choices.TaskCount),
              true);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const sheetapp::Options options = sheetapp::ParseOptions(base::ProgramArguments(argc, argv));
    switch (options.Action) {
    case sheetapp::Options::ShowHelp:
    case sheetapp::Options::ShowVersion:
        return base::Answer(options.Text, false, 0);
    case sheetapp::Options::Refuse:
        return base::Answer(options.Text, true, sheetapp::UsageExit);
    case sheetapp::Options::WriteSheet:
        return platform::RunWithoutWindow(argc, argv, [&] { return WriteSheet(options); });
    case sheetapp::Options::OpenWindow:
        break;
    }
    return platform::RunWindowProgram(argc, argv, sheetapp::NoDesktopText(),
                                      QStringLiteral("org.example.messwirbel.arbeitsblatt"), [&] {
                                          sheetapp::SheetWindow window(options.Choices);
                                          window.show();
                                          return QApplication::exec();
                                      });
}
