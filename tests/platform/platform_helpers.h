// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shared by the platform tests: windows that really become active, and keys
// sent the way the window system sends them (to the active window, which
// hands them to its focus widget).

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/activation.h"

inline ::testing::AssertionResult Activate(QWidget* window) {
    platform::ShowAndActivate(window);
    if (!QTest::qWaitForWindowActive(window))
        return ::testing::AssertionFailure() << "window did not become active";
    return ::testing::AssertionSuccess();
}

inline void PressKey(QWidget* window, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

template <class T> T* Find(const QWidget* window, const char* name) {
    auto* widget = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}
