#pragma once
// Runs a handler once, when the window first becomes the active window.
// Later activations (coming back from another program) run nothing.

#include <QObject>

#include <functional>

class QWidget;

class FirstActivation : public QObject {
    Q_OBJECT
public:
    FirstActivation(QWidget* window, std::function<void()> handler);
    bool Done() const { return done_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> handler_;
    bool done_ = false;
};

// Shows the window and makes it active (under X without a window manager
// show() alone activates nothing).
void ShowAndActivate(QWidget* window);
