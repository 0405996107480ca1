// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The question for the pupil's Kürzel when the school logs practice: a
// short code from the teacher, never a name. Asked once at start.

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TKuerzelDialog : public QDialog {
    Q_OBJECT
public:
    explicit TKuerzelDialog(QWidget* parent = nullptr);

    // The Kürzel typed, in capitals; valid or not.
    std::string Token() const;

private:
    void Check();

    QLineEdit* KuerzelE = nullptr;
    QLabel* KuerzelHinweisL = nullptr;
    QPushButton* KuerzelOkBB = nullptr;
};

// Shows the dialog; nothing when the pupil plays without a log.
std::optional<std::string> AskToken(QWidget* parent);

} // namespace ui
