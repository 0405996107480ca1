// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

ErrorBoxHandler& Handler() {
    static ErrorBoxHandler handler;
    return handler;
}

} // namespace

void ShowErrorBox(QWidget* parent, const QString& text) {
    if (Handler()) {
        Handler()(parent, text);
        return;
    }
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<QWidget> window = parent != nullptr ? parent->window() : nullptr;
    QMessageBox::critical(parent, QStringLiteral("Messwirbel"), text);
    // Without a window manager nobody activates the window again, and the
    // pupil would be left without a keyboard focus.
    if (window != nullptr && window->isVisible()) {
        window->activateWindow();
        if (focus != nullptr && focus->window() == window && focus->isVisible() &&
            focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
