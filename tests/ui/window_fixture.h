// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A main window in a temporary working directory of its own, so that the
// settings file it reads and writes belongs to the test.

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "engine/random.h"
#include "platform/activation.h"
#include "platform/pause.h"
#include "ui/MesswirbelU.h"

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << p.x() << ", " << p.y();
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << " x " << s.height();
}

// The draws of the worked length exercise, '792 m 1 dm 8 cm  = ': lengths,
// unit "cm", seven factors 5, thinning leaves 79218 alone.
inline std::vector<std::int32_t> LengthExerciseDraws() {
    std::vector<std::int32_t> draws = {0, 1};
    draws.insert(draws.end(), 7, 0);
    draws.insert(draws.end(), 3, 1);
    return draws;
}

// Source files are UTF-8; the window's texts must arrive as these.
inline QString Utf8(const char* utf8) {
    return QString::fromUtf8(utf8);
}

template <typename T> T* Find(QWidget* window, const char* name) {
    if (window->objectName() == QLatin1String(name))
        return qobject_cast<T*>(window);
    return window->findChild<T*>(QLatin1String(name));
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workDir_.isValid());
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(workDir_.path()));
        platform::SetWaitScale(0);
    }

    void TearDown() override {
        window_.reset();
        QDir::setCurrent(previousDir_);
    }

    // The window as designed, before start-up.
    ui::TMesswirbel& Window() {
        if (!window_)
            window_ = std::make_unique<ui::TMesswirbel>(random_);
        return *window_;
    }

    // Shows the window as the program does; its first activation runs the
    // start-up.
    void Start() {
        ui::TMesswirbel& window = Window();
        platform::ShowAndActivate(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        ASSERT_NE(window.FamilyChecks()[0], nullptr) << "start-up did not run";
    }

    void WriteSettingsFile(const QByteArray& bytes) {
        QFile file(workDir_.filePath(QStringLiteral("messwirbel.DEF")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadSettingsFile() {
        QFile file(workDir_.filePath(QStringLiteral("messwirbel.DEF")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    template <typename T> T* Control(const char* name) {
        T* control = Find<T>(&Window(), name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Enter goes where the keyboard focus is, as a real key press would.
    void PressEnter() {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = &Window();
        QTest::keyClick(target, Qt::Key_Return);
    }

    QTemporaryDir workDir_;
    QString previousDir_;
    engine::ReplayRandom random_;
    std::unique_ptr<ui::TMesswirbel> window_;
};
