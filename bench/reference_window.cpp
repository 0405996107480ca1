// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for the start-up figures: a bare Qt Widgets window of the
// game window's size holding as many plain child widgets as the game window
// has descendants, and nothing else (no fonts, palettes, texts or styles).
//   startup_reference [--children N] [--size WxH]
#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <cmath>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    // Defaults: the game window's client size and descendant count when
    // this was written; the bench runner passes what it counted.
    int children = 51;
    int width = 658;
    int height = 459;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--children")) {
            children = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[i + 1].split(QLatin1Char('x'));
            if (wh.size() == 2) {
                width = wh[0].toInt();
                height = wh[1].toInt();
            }
        }
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Referenz"));
    window.move(14, 40);
    window.resize(width, height);
    // Tiled so that every child is visible and gets its own paint event.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(children))));
    const int rows = std::max(1, (children + columns - 1) / columns);
    for (int i = 0; i < children; ++i) {
        auto* child = new QWidget(&window);
        child->setGeometry((i % columns) * width / columns, (i / columns) * height / rows,
                           width / columns, height / rows);
    }
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
