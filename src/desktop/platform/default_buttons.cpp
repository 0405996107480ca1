// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/default_buttons.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* DefaultProperty = "messwirbelDefault";
constexpr const char* WantsReturnProperty = "messwirbelWantsReturn";

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool IsPlain(const QKeyEvent* key) {
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool CanBePressed(const QPushButton* button) {
    return button != nullptr && button->isVisible() && button->isEnabled();
}

// Alt with a key that would type a character. AltGr is not Alt: on X it
// comes as a key of its own, the character then without Alt; Ctrl+Alt is
// AltGr on Windows.
bool IsAltCharacter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

DefaultButtons::DefaultButtons(QWidget* window) : QObject(window), window_(window) {
    // On the application, so that the key is seen before any child (a line
    // edit would eat it) and children created later are covered too.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateLook(); });
}

DefaultButtons::~DefaultButtons() {
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

void DefaultButtons::Register(QPushButton* button) {
    if (button == nullptr)
        return;
    for (const auto& b : buttons_)
        if (b == button)
            return;
    button->setAutoDefault(false);
    if (!button->property(DefaultProperty).isValid())
        button->setProperty(DefaultProperty, false);
    buttons_.append(button);
    UpdateLook();
}

void DefaultButtons::SetDefault(QPushButton* button, bool isDefault) {
    if (button == nullptr)
        return;
    Register(button);
    button->setProperty(DefaultProperty, isDefault);
    UpdateLook();
}

bool DefaultButtons::IsDefault(const QPushButton* button) {
    return button != nullptr && button->property(DefaultProperty).toBool();
}

void DefaultButtons::SetWantsReturn(QWidget* control, bool wants) {
    if (control != nullptr)
        control->setProperty(WantsReturnProperty, wants);
}

bool DefaultButtons::WantsReturn(const QWidget* control) {
    if (control == nullptr)
        return false;
    const QVariant own = control->property(WantsReturnProperty);
    if (own.isValid())
        return own.toBool();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return !memo->isReadOnly();
    if (const auto* memo = qobject_cast<const QTextEdit*>(control))
        return !memo->isReadOnly();
    return false;
}

QPushButton* DefaultButtons::EnterTarget() const {
    if (window_ == nullptr)
        return nullptr;
    QWidget* focus = window_->focusWidget();
    // The memo's viewport may hold the focus for the memo.
    QWidget* control = focus;
    if (focus != nullptr)
        if (auto* area = qobject_cast<QAbstractScrollArea*>(focus->parentWidget()))
            if (area->viewport() == focus)
                control = area;
    if (WantsReturn(control))
        return nullptr;
    if (auto* focused = qobject_cast<QPushButton*>(focus); CanBePressed(focused))
        return focused;
    for (const auto& b : buttons_)
        if (IsDefault(b) && CanBePressed(b))
            return b;
    return nullptr;
}

QPushButton* DefaultButtons::AcceleratorTarget(int key) const {
    QPushButton* found = nullptr;
    for (const auto& b : buttons_) {
        if (!CanBePressed(b) || b->isCheckable())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
        if (mnemonic.isEmpty() || int(mnemonic[0].toCombined() & ~Qt::KeyboardModifierMask) != key)
            continue;
        if (found != nullptr)
            return nullptr; // ambiguous: Qt's own shortcut handling decides
        found = b;
    }
    return found;
}

bool DefaultButtons::Owns(const QObject* watched) const {
    if (window_ == nullptr || !watched->isWidgetType())
        return false;
    return static_cast<const QWidget*>(watched)->window() == window_;
}

bool DefaultButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsAltCharacter(key) && Owns(watched)) {
            // Qt clicks a matching button before the key gets here; one that
            // comes anyway (a control kept it from the shortcuts) is clicked
            // now. Any other Alt+letter types nothing, as in the design's toolkit.
            if (QPushButton* button = AcceleratorTarget(key->key()))
                button->click();
            return true;
        }
        if (IsEnter(key) && Owns(watched)) {
            if (IsPlain(key)) {
                if (QPushButton* target = EnterTarget()) {
                    target->click();
                    return true;
                }
            } else if (qobject_cast<QPushButton*>(watched) != nullptr) {
                // The focused button looks default, and Qt would click it on
                // Ctrl+Enter too; the design's toolkit does not.
                return true;
            }
        }
    } else if (event->type() == QEvent::Shortcut) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button != nullptr && Owns(button) &&
            !static_cast<QShortcutEvent*>(event)->isAmbiguous() && CanBePressed(button) &&
            !button->isCheckable()) {
            button->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DefaultButtons::UpdateLook() {
    if (window_ == nullptr)
        return;
    auto* focused = qobject_cast<QPushButton*>(window_->focusWidget());
    for (const auto& b : buttons_)
        if (b != nullptr)
            b->setDefault(focused != nullptr ? b == focused : IsDefault(b));
}

} // namespace platform
