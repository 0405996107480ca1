// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/message_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/modal_box.h"

using namespace platform;

namespace {

TEST(ErrorBox, HandlerTakesTheTextInsteadOfTheBox) {
    QWidget window;
    QWidget* seenParent = nullptr;
    QString seenText;
    int calls = 0;
    const ErrorBoxHandler before = SetErrorBoxHandler([&](QWidget* parent, const QString& text) {
        seenParent = parent;
        seenText = text;
        ++calls;
    });
    ShowErrorBox(&window, QStringLiteral("Zugriff verweigert"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenParent, &window);
    EXPECT_EQ(seenText, QStringLiteral("Zugriff verweigert"));
    const ErrorBoxHandler mine = SetErrorBoxHandler(before);
    EXPECT_TRUE(static_cast<bool>(mine));
}

// Without a handler the real box comes up modal: critical, titled with the
// program's name, showing the text; once it is closed the program goes on.
TEST(ErrorBox, ShowsACriticalBoxTitledMesswirbel) {
    QWidget window;
    window.show();
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    {
        const ModalBoxCloser closer([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        ShowErrorBox(&window, QStringLiteral("Schreiben fehlgeschlagen"));
    }
    EXPECT_EQ(title, QStringLiteral("Messwirbel"));
    EXPECT_EQ(text, QStringLiteral("Schreiben fehlgeschlagen"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// Without a window manager nothing would activate the window again after
// the box: it does so itself and gives the focus back where it was.
TEST(ErrorBox, GivesTheFocusBackAfterOk) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), second);

    {
        const ModalBoxCloser closer([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        ShowErrorBox(&window, QStringLiteral("Schreiben fehlgeschlagen"));
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_NE(QApplication::focusWidget(), first);
}

} // namespace
