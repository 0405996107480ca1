// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice log, when the school switched it on: the Kürzel asked once,
// "Protokoll: K07" shown all the while, one line for every judgement, synced
// before the points count. The log records what the engine decided; the
// game itself goes on unchanged, also when the log fails.
#include <QDateTime>
#include <QLabel>

#include "base/text.h"
#include "engine/scoring.h"
#include "model/families.h"
#include "platform/message_box.h"
#include "platform/widgets.h"
#include "sessionlog/session_file.h"
#include "ui/MesswirbelU.h"
#include "ui/kuerzel_dialog.h"

namespace ui {

namespace {

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

std::string Utf8FromCp1252(std::string_view text) {
    return Utf8(base::FromCp1252(text));
}

practicelog::Stamp Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

} // namespace

practicelog::Header TMesswirbel::LogSettings() const {
    practicelog::Header header = logged_;
    header.GameType = game_.SplitMode ? "zerlegen" : "verbinden";
    header.NumberKind = game_.DecimalMode ? "Komma-Zahlen" : "natürliche Zahlen";
    header.Selection = game_.Selection.Text();
    return header;
}

void TMesswirbel::StartPracticeLog() {
    if (logSwitch_.Is == sessionlog::Switch::Off || log_)
        return;
    if (logSwitch_.Is == sessionlog::Switch::Broken) {
        platform::ShowErrorBox(this, logSwitch_.Message);
        return;
    }
    const std::optional<std::string> token = AskToken(this);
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
}

void TMesswirbel::LogJudgement(bool verdict, bool victory) {
    const std::optional<PendingTask> task = std::move(pending_);
    pending_.reset();
    if (!log_ || !task)
        return;
    victory_ = victory;
    const practicelog::Header now = LogSettings();
    practicelog::TaskRecord record{Utf8FromCp1252(model::FamilyNames[game_.CurrentFamily]),
                                   Utf8FromCp1252(taskLine_),
                                   Utf8(task->Answer),
                                   Utf8FromCp1252(task->RightAnswer),
                                   verdict,
                                   game_.Score,
                                   ""};
    // the kind only where kinds come back: otherwise the log stays as it was
    if (returning_ && kind_) {
        record.KindCode = engine::KindCode(*kind_);
        record.KindName = Utf8FromCp1252(engine::KindName(*kind_));
    }
    const std::string lines =
        practicelog::ChangeLines(logged_, now) + practicelog::TaskLine(record);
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
    log_->Append(practicelog::EndLine({Now(), game_.Score, victory_}), &error);
    log_.reset();
}

} // namespace ui
