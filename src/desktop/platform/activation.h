// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Runs a handler once, when the window first becomes the active window, or,
// should a window manager keep it from becoming active, once it is shown.
// Qt sends WindowActivate again each time the pupil comes back from another
// program; the design's toolkit does not, and running start-up again would reload the
// settings in the middle of a game. So later activations run nothing, and an
// activation that arrives while the handler still runs (it processes events)
// is ignored as well.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {

class FirstActivation : public QObject {
    Q_OBJECT
public:
    // Lives as long as the window. Should the window already be active, the
    // handler runs once control is back in the event loop.
    FirstActivation(QWidget* window, std::function<void()> handler);
    bool Done() const { return done_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run();

    QPointer<QWidget> window_;
    std::function<void()> handler_;
    bool done_ = false;
};

// Shows the window and makes it active (under X without a window manager
// show() alone activates nothing).
void ShowAndActivate(QWidget* window);

} // namespace platform
