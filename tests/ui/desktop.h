// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A pupil's dark desktop, as a theme hands it to the application: a dark
// palette, another style and a large serif font for the application and for
// single widget classes. Undone when it goes out of scope.

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

class DarkDesktop {
public:
    DarkDesktop()
        : palette_(QApplication::palette()), font_(QApplication::font()),
          style_(QApplication::style()->name()) {
        Apply();
    }
    ~DarkDesktop() {
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
        QApplication::setFont(font_);
        for (const char* c : Classes) {
            QApplication::setPalette(palette_, c);
            QApplication::setFont(font_, c);
        }
    }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

    // Again, as a theme change does.
    static void Apply() {
        // "Windows" ships with Qt besides Fusion and draws quite differently.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QApplication::setPalette(Palette());
        QApplication::setFont(Font());
        for (const char* c : Classes) {
            QApplication::setPalette(Palette(), c);
            QApplication::setFont(Font(), c);
        }
    }

    static QPalette Palette() {
        QPalette p;
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const bool disabled = group == QPalette::Disabled;
            const QColor light = disabled ? QColor(110, 110, 110) : QColor(238, 238, 236);
            for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase,
                              QPalette::Midlight, QPalette::Light, QPalette::ToolTipBase})
                p.setColor(group, role, QColor(53, 53, 53));
            for (auto role : {QPalette::Base, QPalette::Dark, QPalette::Mid, QPalette::Shadow})
                p.setColor(group, role, QColor(30, 30, 30));
            for (auto role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
                  QPalette::ToolTipText, QPalette::PlaceholderText})
                p.setColor(group, role, light);
            p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
            p.setColor(group, QPalette::HighlightedText, Qt::black);
        }
        return p;
    }

    static QFont Font() {
        QFont f(QStringLiteral("DejaVu Serif"), 15, QFont::Bold, true);
        f.setLetterSpacing(QFont::PercentageSpacing, 130);
        f.setCapitalization(QFont::AllUppercase);
        f.setStretch(QFont::Expanded);
        f.setUnderline(true);
        return f;
    }

private:
    static constexpr const char* Classes[] = {
        "QLineEdit", "QPlainTextEdit", "QAbstractButton", "QPushButton", "QCheckBox",
        "QLabel",    "QGroupBox",      "QMessageBox",     "QMenu",       "QScrollBar"};

    QPalette palette_;
    QFont font_;
    QString style_;
};
