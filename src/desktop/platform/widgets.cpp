// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QWindow>
#endif

#include <cstdlib>

namespace platform {

namespace {

bool HasTextArea(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
}

// Lets the focus go from `control` to its window, when it is there.
void DropFocus(QWidget* control) {
    QWidget* window = control->window();
    QWidget* focus = window->focusWidget();
    if (window == control || focus == nullptr)
        return;
    if (focus == control || control->isAncestorOf(focus))
        focus->clearFocus();
}

} // namespace

#ifdef Q_OS_WIN

namespace {

// The Liberation fonts shipped in the folder "fonts" beside the program.
void LoadShippedFonts() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

} // namespace

void InstallFontSubstitutes() {
    // Windows has the designed faces and Qt draws them, the bitmap "MS Sans
    // Serif" included. Wine has none of them; there the Liberation fonts
    // stand in, with the same metrics.
    const QStringList families = QFontDatabase::families();
    const auto missing = [&](const QString& face) {
        return !families.contains(face, Qt::CaseInsensitive);
    };
    const QString sans = QStringLiteral("MS Sans Serif");
    const QString arial = QStringLiteral("Arial");
    const QString times = QStringLiteral("Times New Roman");
    if (!missing(sans) && !missing(arial) && !missing(times))
        return;
    LoadShippedFonts();
    const auto substitute = [](const QString& face, const QString& standIn) {
        if (!QFont::substitutes(face).contains(standIn))
            QFont::insertSubstitution(face, standIn);
    };
    if (missing(sans))
        substitute(sans, QStringLiteral("Liberation Sans"));
    if (missing(arial))
        substitute(arial, QStringLiteral("Liberation Sans"));
    if (missing(times))
        substitute(times, QStringLiteral("Liberation Serif"));
}

void SetOuterSize(QWidget* window, const QSize& outer) {
    // The native window, made now, knows its frame.
    window->winId();
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    if (frame.isNull())
        return; // no frame to fit, as offscreen
    window->resize(outer.width() - frame.left() - frame.right(),
                   outer.height() - frame.top() - frame.bottom());
}

#else

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
}

void SetOuterSize(QWidget*, const QSize&) {}

#endif

QFont WinFont(const QString& family, int height, bool bold, bool italic) {
    // Every property is set, so that nothing of the desktop's font (its
    // spacing, stretch, capitals) reaches the control through the ones left
    // open. A height of 0 keeps the size of the widget's parent.
    QFont font(family);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    font.setFixedPitch(false);
    font.setKerning(true);
    font.setCapitalization(QFont::MixedCase);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setWordSpacing(0);
    font.setStretch(QFont::Unstretched);
    auto mask = static_cast<uint>(QFont::AllPropertiesResolved);
    if (height != 0)
        font.setPixelSize(std::abs(height));
    else
        mask &= ~static_cast<uint>(QFont::SizeResolved);
    font.setResolveMask(mask);
    return font;
}

void SetColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    if (HasTextArea(widget)) {
        palette.setColor(QPalette::Base, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void SetFontColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    const bool textArea = HasTextArea(widget);
    const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        if (textArea)
            palette.setColor(group, QPalette::Text, colour);
        if (button)
            palette.setColor(group, QPalette::ButtonText, colour);
    }
    widget->setPalette(palette);
}

void SetLabelText(QLabel* label, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(nullptr);
    label->setText(lines);
}

void SetControlEnabled(QWidget* control, bool enabled) {
    if (!enabled)
        DropFocus(control);
    control->setEnabled(enabled);
}

void SetControlVisible(QWidget* control, bool visible) {
    if (!visible)
        DropFocus(control);
    control->setVisible(visible);
}

} // namespace platform
