// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pause.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Ten minutes: a pause that did not end early would stall the test run.
constexpr std::uint16_t Long = 60000;

class Pause : public ::testing::Test {
protected:
    void SetUp() override { SetWaitScale(1.0); }
    void TearDown() override { SetWaitScale(1.0); }
};

TEST_F(Pause, TimerKeepsFiringMeanwhile) {
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    EXPECT_TRUE(WaitTicks(5));
    EXPECT_GT(ticks, 0);
}

TEST_F(Pause, ZeroStillProcessesPendingEvents) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    EXPECT_TRUE(WaitTicks(0));
    EXPECT_TRUE(ran);
}

TEST_F(Pause, ScaleZeroOnlyProcessesEvents) {
    SetWaitScale(0);
    EXPECT_EQ(WaitScale(), 0.0);
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(WaitTicks(Long));
    EXPECT_TRUE(ran);
}

TEST_F(Pause, ProcessMessagesRunsPostedCalls) {
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    ProcessMessages();
    EXPECT_TRUE(ran);
}

// Closing the window during the points animation quits the application;
// the pause, and every pause after it, must end at once and say so.
TEST_F(Pause, QuitEndsThePauseAndTheFollowingOnes) {
    int first = -1;
    int second = -1;
    QTimer::singleShot(0, [&] {
        first = WaitTicks(Long) ? 1 : 0;
        second = WaitTicks(Long) ? 1 : 0;
    });
    QTimer::singleShot(20, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // Once the loop has ended, pauses work again.
    SetWaitScale(0);
    EXPECT_TRUE(WaitTicks(1));
}

TEST_F(Pause, DestroyedGuardEndsThePause) {
    auto* guard = new QObject;
    QTimer::singleShot(10, guard, [guard] { guard->deleteLater(); });
    EXPECT_FALSE(WaitTicks(Long, guard));
}

// The pupil closes the window while the points are counted: the window is
// gone when the pause returns, and the pause must say so.
TEST_F(Pause, WindowClosedDuringThePauseEndsIt) {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    const QPointer<QWidget> alive(window);
    QTimer::singleShot(10, window, [window] { window->close(); });
    EXPECT_FALSE(WaitTicks(Long, window));
    EXPECT_TRUE(alive.isNull());
}

TEST_F(Pause, LivingGuardLetsThePauseRunOut) {
    QObject guard;
    EXPECT_TRUE(WaitTicks(1, &guard));
}

TEST_F(Pause, NegativeScaleCountsAsZero) {
    SetWaitScale(-3);
    EXPECT_EQ(WaitScale(), 0.0);
    EXPECT_TRUE(WaitTicks(Long));
}

} // namespace
