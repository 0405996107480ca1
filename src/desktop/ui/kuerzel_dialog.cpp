// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kuerzel_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "practicelog/log_format.h"

namespace ui {

namespace {

// Room for a Kürzel typed with blanks or dashes ("K 07", "K-07").
constexpr int MaxTyped = 40;

bool IsTokenCharacter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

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
    // Any text may be typed: what cannot be in a Kürzel is dropped where the
    // pupil sees it, rather than keys that do nothing.
    KuerzelE->setMaxLength(MaxTyped);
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
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(KuerzelE, &QLineEdit::textChanged, this, [this] { Check(); });
    KuerzelOkBB->setDefault(true);
    Check();
}

// "k07" and "K07" are one pupil: the teacher's list holds capitals. Only
// A-Z and 0-9 can be in a file name; anything else typed is dropped.
std::string TKuerzelDialog::Token() const {
    std::string token;
    for (const QChar c : KuerzelE->text().toUpper()) {
        if (IsTokenCharacter(c.unicode()))
            token += static_cast<char>(c.unicode());
    }
    return token;
}

void TKuerzelDialog::Check() {
    const std::string token = Token();
    const bool valid = practicelog::IsValidToken(token);
    KuerzelOkBB->setEnabled(valid);
    const QString used = QString::fromStdString(token);
    QString hint = QStringLiteral("Noch kein Kürzel.");
    if (!valid && !token.empty())
        hint = QStringLiteral("Ein Kürzel hat höchstens 12 Buchstaben und Ziffern.");
    else if (valid)
        hint = QStringLiteral("Protokoll: %1").arg(used);
    // The pupil sees the Kürzel as it will be used before it counts.
    if (valid && KuerzelE->text().toUpper() != used)
        hint += QStringLiteral("\nNur Buchstaben A–Z und Ziffern zählen: aus „%1“ wird „%2“.")
                    .arg(KuerzelE->text(), used);
    KuerzelHinweisL->setText(hint);
}

std::optional<std::string> AskToken(QWidget* parent) {
    TKuerzelDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted || !practicelog::IsValidToken(dialog.Token()))
        return std::nullopt;
    return dialog.Token();
}

} // namespace ui
