// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one error message box of the program: a critical box titled
// "Messwirbel"; the program goes on after it, with the keyboard focus where
// it was before the box came up.

#include <QString>

#include <functional>

class QWidget;

namespace platform {

void ShowErrorBox(QWidget* parent, const QString& text);

// Tests take the box's text instead of showing a modal box, which would wait
// for a click forever. An empty handler shows the box again. Returns the
// handler that was set before.
using ErrorBoxHandler = std::function<void(QWidget* parent, const QString& text)>;
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

} // namespace platform
