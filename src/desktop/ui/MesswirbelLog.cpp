// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice log, when the school switched it on: the Kürzel asked once,
// "Protokoll: K07" shown all the while, one line for every judgement, synced
// before the points count. The log records what the engine decided; the
// game itself goes on unchanged, also when the log fails.
#include <QDateTime>
#include <QLabel>
#include <QPushButton>

#include "platform/message_box.h"
#include "platform/widgets.h"
#include "sessionlog/session_file.h"
#include "ui/MesswirbelU.h"
#include "ui/kuerzel_dialog.h"

namespace ui {

namespace {

practicelog::Stamp Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

} // namespace

practicelog::Header TMesswirbel::LogSettings() const {
    return screen_.LogHeader(logged_);
}

void TMesswirbel::StartPracticeLog() {
    if (logSwitch_.Is == sessionlog::Switch::Off || log_)
        return;
    if (logSwitch_.Is == sessionlog::Switch::Broken) {
        platform::ShowErrorBox(this, logSwitch_.Message);
        return;
    }
    const std::optional<std::string> token = AskToken(this);
    // Where no window manager hands the keyboard back, the window takes it.
    activateWindow();
    StartBB->setFocus();
    if (!token)
        return; // played without a log
    sessionlog::RemoveOldLogs(logSwitch_.Folder, logSwitch_.Days);
    logged_.Token = *token;
    logged_.Start = Now();
    logged_ = LogSettings();
    QString error;
    log_ = sessionlog::SessionFile::Create(logSwitch_.Folder, logged_, &error);
    if (!log_) {
        platform::ShowErrorBox(this, error + QStringLiteral("\nDas Spiel geht ohne Protokoll "
                                                            "weiter."));
        return;
    }
    // In the bottom margin of the work panel, over every panel, so that the
    // pupil always sees it; the designed controls keep their places.
    ProtokollL = new QLabel(this);
    ProtokollL->setObjectName(QStringLiteral("ProtokollL"));
    ProtokollL->setGeometry(32, 369, 377, 15);
    ProtokollL->setFont(platform::WinFont(QStringLiteral("MS Sans Serif"), -11, true));
    platform::SetFontColour(ProtokollL, Qt::white);
    ProtokollL->setText(QStringLiteral("Protokoll: %1").arg(QString::fromStdString(*token)));
    ProtokollL->setAccessibleDescription(QStringLiteral("Übungsprotokoll"));
    ProtokollL->show();
    ProtokollL->raise();
    if (!log_->Notice().isEmpty())
        platform::ShowErrorBox(this, log_->Notice());
}

void TMesswirbel::LogJudgement(const practicelog::TaskRecord& task) {
    if (!log_)
        return;
    const practicelog::Header now = LogSettings();
    const std::string lines = practicelog::ChangeLines(logged_, now) + practicelog::TaskLine(task);
    logged_ = now;
    QString error;
    if (!log_->Append(lines, &error))
        StopPracticeLog(error);
}

void TMesswirbel::StopPracticeLog(const QString& message) {
    log_.reset();
    if (ProtokollL != nullptr)
        ProtokollL->hide();
    platform::ShowErrorBox(this,
                           message + QStringLiteral("\nDas Spiel geht ohne Protokoll weiter."));
}

void TMesswirbel::EndPracticeLog() {
    if (!log_)
        return;
    QString error;
    // Nobody is left to read a failure here: the tasks are in the file.
    log_->Append(practicelog::EndLine({Now(), Game().Score, screen_.Won()}), &error);
    log_.reset();
}

} // namespace ui
