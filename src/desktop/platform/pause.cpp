// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {

double waitScale = 1.0;

// Runs a nested event loop for `ms` milliseconds. False when the loop ended
// any other way: QCoreApplication::exit() ends every running loop and makes
// new ones return at once, and that is how a quit shows here. A destroyed
// guard ends the loop early too.
bool RunLoopFor(qint64 ms, const QObject* guard) {
    QEventLoop loop;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    if (guard != nullptr)
        QObject::connect(guard, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(ms));
    loop.exec();
    return timedOut;
}

} // namespace

void ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool WaitTicks(std::uint16_t n, const QObject* guard) {
    if (QCoreApplication::instance() == nullptr || QCoreApplication::closingDown())
        return false;
    const QPointer<const QObject> watched(guard);
    QElapsedTimer clock;
    clock.start();
    // A pause of n ticks ends once more than n + 0.5 hundredths have passed:
    // the designed pause rounds the elapsed time to whole hundredths and waits
    // until it exceeds n.
    const auto total = static_cast<qint64>(std::llround((n * 10.0 + 5.0) * waitScale));
    ProcessMessages();
    // Also for a pause of 0 one loop runs: it is where a quit shows.
    qint64 remaining = total - clock.elapsed();
    do {
        if (guard != nullptr && watched == nullptr)
            return false;
        if (!RunLoopFor(remaining > 0 ? remaining : 0, guard))
            return false;
        // A timer may fire a little early; wait out the rest.
        remaining = total - clock.elapsed();
    } while (remaining > 0);
    return !QCoreApplication::closingDown() && (guard == nullptr || watched != nullptr);
}

void SetWaitScale(double scale) {
    waitScale = scale < 0 ? 0 : scale;
}

double WaitScale() {
    return waitScale;
}

} // namespace platform
