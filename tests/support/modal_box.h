// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A modal message box runs its own event loop, so a test can only reach it
// from a timer: this one looks for the box every 5 ms, hands the first it
// finds to `answer` (which reads it and closes it) and then stops.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <utility>

class ModalBoxCloser {
public:
    explicit ModalBoxCloser(std::function<void(QMessageBox*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            timer_.stop();
            answer_(box);
        });
        timer_.start();
    }
    ~ModalBoxCloser() { timer_.stop(); }
    ModalBoxCloser(const ModalBoxCloser&) = delete;
    ModalBoxCloser& operator=(const ModalBoxCloser&) = delete;

private:
    std::function<void(QMessageBox*)> answer_;
    QTimer timer_;
};
