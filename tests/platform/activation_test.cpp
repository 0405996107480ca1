// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/activation.h"

#include <QApplication>
#include <QShowEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform_helpers.h"

using namespace platform;

namespace {

TEST(FirstActivation, RunsOnceAcrossLaterActivations) {
    QWidget window;
    QWidget other;
    int runs = 0;
    auto* activation = new FirstActivation(&window, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(activation->Done());

    ASSERT_TRUE(Activate(&window));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(activation->Done());

    // The pupil goes to another program and comes back, twice.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Activate(&other));
        ASSERT_FALSE(window.isActiveWindow());
        ASSERT_TRUE(Activate(&window));
    }
    EXPECT_EQ(runs, 1);
}

// Start-up processes events; an activation that arrives in the middle of it
// must not start it a second time.
TEST(FirstActivation, ActivationDuringTheHandlerRunsNothing) {
    QWidget window;
    QWidget other;
    int runs = 0;
    bool sawSecondActivation = false;
    new FirstActivation(&window, [&] {
        ++runs;
        EXPECT_TRUE(Activate(&other));
        EXPECT_TRUE(Activate(&window));
        sawSecondActivation = window.isActiveWindow();
    });
    ASSERT_TRUE(Activate(&window));
    EXPECT_TRUE(sawSecondActivation);
    EXPECT_EQ(runs, 1);
}

TEST(FirstActivation, WindowActiveAlreadyRunsOnceFromTheEventLoop) {
    QWidget window;
    QWidget other;
    ASSERT_TRUE(Activate(&window));
    int runs = 0;
    new FirstActivation(&window, [&runs] { ++runs; });
    EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }));
    ASSERT_TRUE(Activate(&other));
    ASSERT_TRUE(Activate(&window));
    EXPECT_EQ(runs, 1);
}

// A window manager may refuse to activate a new window; start-up must still
// run once the window is on screen.
TEST(FirstActivation, ShownWithoutActivationRunsOnceFromTheEventLoop) {
    QWidget window;
    int runs = 0;
    new FirstActivation(&window, [&runs] { ++runs; });
    // What the window sees when it is mapped but never activated.
    QShowEvent shown;
    QCoreApplication::sendEvent(&window, &shown);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }));
    ASSERT_TRUE(Activate(&window));
    EXPECT_EQ(runs, 1);
}

TEST(ShowAndActivate, MakesTheWindowActiveAndVisible) {
    QWidget window;
    ShowAndActivate(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

} // namespace
