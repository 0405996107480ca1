// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kuerzel_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "practicelog/log_format.h"

namespace ui {

// Builds one column of the explaining label, the edit line, a hint line and the two buttons; the
// final Check call makes the OK button and the hint match the empty field before the first
// keystroke.
TKuerzelDialog::TKuerzelDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("KuerzelDialog"));
    setWindowTitle(QStringLiteral("Messwirbel: Übungsprotokoll"));
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Deine Schule schreibt mit, was du übst.\n"
                       "Gib dein &Kürzel ein, das du von deiner Lehrkraft bekommen hast\n"
                       "(nur Buchstaben und Ziffern, höchstens 12), nicht deinen Namen."),
        this);
    text->setObjectName(QStringLiteral("KuerzelTextL"));
    KuerzelE = new QLineEdit(this);
    KuerzelE->setObjectName(QStringLiteral("KuerzelE"));
    KuerzelE->setAccessibleName(QStringLiteral("Kürzel"));
    // The validator admits only ASCII letters and digits, so blanks, umlauts and punctuation
    // cannot be typed at all.
    KuerzelE->setMaxLength(static_cast<int>(practicelog::MaxTokenLength));
    KuerzelE->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,12}")), KuerzelE));
    // The buddy lets the mnemonic in "&Kürzel" put the focus into the edit line.
    text->setBuddy(KuerzelE);
    KuerzelHinweisL = new QLabel(this);
    KuerzelHinweisL->setObjectName(QStringLiteral("KuerzelHinweisL"));
    auto* buttons = new QDialogButtonBox(this);
    KuerzelOkBB = buttons->addButton(QStringLiteral("&Los geht's"), QDialogButtonBox::AcceptRole);
    KuerzelOkBB->setObjectName(QStringLiteral("KuerzelOkBB"));
    QPushButton* without =
        buttons->addButton(QStringLiteral("&Ohne Protokoll spielen"), QDialogButtonBox::RejectRole);
    without->setObjectName(QStringLiteral("KuerzelOhneBB"));
    column->addWidget(text);
    column->addWidget(KuerzelE);
    column->addWidget(KuerzelHinweisL);
    column->addWidget(buttons);
    // The AcceptRole button ends exec() with Accepted, the RejectRole button for playing without a
    // log with Rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each edit runs Check again, so the button and the hint follow the typing.
    connect(KuerzelE, &QLineEdit::textChanged, this, [this] { Check(); });
    // Enter in the edit line presses "Los geht's", which Check keeps disabled while the token is
    // not valid.
    KuerzelOkBB->setDefault(true);
    Check();
}

// "k07" and "K07" are one pupil: the teacher's list holds capitals.
std::string TKuerzelDialog::Token() const {
    return KuerzelE->text().toUpper().toStdString();
}

// Both the check and the hint use the capitalised token: typing "k07" shows "Protokoll: K07" once
// IsValidToken accepts it.
void TKuerzelDialog::Check() {
    const bool valid = practicelog::IsValidToken(Token());
    KuerzelOkBB->setEnabled(valid);
    KuerzelHinweisL->setText(
        valid ? QStringLiteral("Protokoll: %1").arg(QString::fromStdString(Token()))
              : QStringLiteral("Noch kein Kürzel."));
}

// Runs the dialog modally; a rejected or closed dialog gives nothing, and the token is checked
// once more rather than trusting Accepted alone.
std::optional<std::string> AskToken(QWidget* parent) {
    TKuerzelDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted || !practicelog::IsValidToken(dialog.Token()))
        return std::nullopt;
    return dialog.Token();
}

} // namespace ui
