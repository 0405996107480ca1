// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the README's screenshot offscreen: the real window after start-up,
// one length exercise answered right. Usage: messwirbel-screenshot OUT.png
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/activation.h"
#include "platform/pause.h"
#include "platform/widgets.h"
#include "ui/MesswirbelU.h"

using namespace ui;
using namespace platform;
using namespace engine;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    // No settings file of the caller's is read or written.
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    InstallFontSubstitutes();
    SetWaitScale(0);

    // The draws of one length exercise (792 m 1 dm 8 cm) and its points.
    ReplayRandom random{0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 7};
    TMesswirbel window(random);
    ShowAndActivate(&window);
    for (int i = 0; i < 20; ++i)
        ProcessMessages();

    auto* start = window.findChild<QPushButton*>(QStringLiteral("StartBB"));
    auto* input = window.findChild<QLineEdit*>(QStringLiteral("EingabeE"));
    if (start == nullptr || input == nullptr) {
        std::fprintf(stderr, "the window has no StartBB or EingabeE\n");
        return 1;
    }
    start->click();
    input->setText(QStringLiteral("79218 cm"));
    start->click();
    ProcessMessages();

    if (!window.grab().save(out)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
