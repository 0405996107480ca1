// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <cstdlib>

namespace platform {

namespace {

// Line edits and scroll areas, text edits among them, colour their text area with Base rather than
// Window.
bool HasTextArea(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
}

// Lets the focus go from `control` to its window, when it is there.
void DropFocus(QWidget* control) {
    QWidget* window = control->window();
    QWidget* focus = window->focusWidget();
    // A top-level control or a window without a focus widget leaves nothing to do.
    if (window == control || focus == nullptr)
        return;
    // Focus is cleared only when it sits on the control or inside it, so hiding a panel takes the
    // focus from its edit line.
    if (focus == control || control->isAncestorOf(focus))
        focus->clearFocus();
}

} // namespace

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
}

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
    // Marking every property resolved stops the parent's font from filling any of them in; height
    // -13 and 13 both give 13 pixels.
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
        // A plain widget fills its background from Window only with autoFillBackground on.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void SetFontColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    const bool textArea = HasTextArea(widget);
    const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
    // Only the active and inactive groups change; disabled controls keep the palette's grey text.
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
    // CR LF is replaced first; otherwise "A\r\nB" would get two line breaks instead of one.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->setTextFormat(Qt::PlainText);
    // Plain text and no buddy make "&" show as an ampersand, not as a mnemonic.
    label->setBuddy(nullptr);
    label->setText(lines);
}

// The focus is taken from the control before it is disabled, so it rests with the window rather
// than on or inside the control.
void SetControlEnabled(QWidget* control, bool enabled) {
    if (!enabled)
        DropFocus(control);
    control->setEnabled(enabled);
}

void SetControlVisible(QWidget* control, bool visible) {
    // Likewise before hiding, so the focus does not stay in a hidden control.
    if (!visible)
        DropFocus(control);
    control->setVisible(visible);
}

} // namespace platform
