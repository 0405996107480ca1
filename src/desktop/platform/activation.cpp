// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/activation.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

FirstActivation::FirstActivation(QWidget* window, std::function<void()> handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    window->installEventFilter(this);
    if (window->isActiveWindow())
        QTimer::singleShot(0, this, [this] { Run(); });
}

bool FirstActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::WindowActivate)
        Run();
    // A window manager may keep a new window from becoming active (focus
    // stealing prevention); the window still counts as the program's active
    // form once shown, so start-up runs from the event loop after the show.
    else if (event->type() == QEvent::Show && !window_->isMinimized())
        QTimer::singleShot(0, this, [this] { Run(); });
    return QObject::eventFilter(watched, event);
}

void FirstActivation::Run() {
    if (done_)
        return;
    // Set before the call: the handler processes events, and a second
    // activation may arrive inside it.
    done_ = true;
    if (window_ != nullptr)
        window_->removeEventFilter(this);
    auto handler = std::move(handler_);
    handler_ = nullptr;
    if (handler)
        handler();
}

void ShowAndActivate(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
