// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's behaviour: start-up, the exercise cycle and the handlers. The
// game rules are the engine's; the window shows what they give.
#include "ui/MesswirbelU.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTextCursor>
#include <QTextOption>

#include "base/text.h"
#include "engine/cycle.h"
#include "engine/generator.h"
#include "engine/scoring.h"
#include "model/cp1252.h"
#include "model/quantity_text.h"
#include "platform/accessibility.h"
#include "platform/activation.h"
#include "platform/default_buttons.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "platform/widgets.h"
#include "sessionlog/session_file.h"
#include "settingsfile/settings.h"
#include "ui/MesswirbelDesign.h"
#include "ui/MesswirbelTexts.h"

namespace ui {

using namespace engine;
using namespace model;
using namespace platform;
using base::FromCp1252;
using base::ToCp1252;
using namespace settings;
using namespace ui::design;

namespace {

QColor ToQColor(const Rgb& c) {
    return QColor(c.R, c.G, c.B);
}

} // namespace

TMesswirbel::TMesswirbel(QWidget* parent)
    : QWidget(parent), ownRandom_(std::make_unique<StdRandom>(ClockSeed())),
      random_(ownRandom_.get()) {
    Init();
}

TMesswirbel::TMesswirbel(Random& random, QWidget* parent) : QWidget(parent), random_(&random) {
    Init();
}

void TMesswirbel::Init() {
    InstallFontSubstitutes();
    InstallAccessibleRoles(this);
    CreateControls();
    ConnectHandlers();

    // Lives as long as the window, as its child.
    new FirstActivation(this, [this] { FormActivate(); });
}

TMesswirbel::~TMesswirbel() {
    EndPracticeLog();
}

void TMesswirbel::ConnectHandlers() {
    connect(StartBB, &QPushButton::clicked, this, [this] { StartBBClick(); });
    connect(EndeBB, &QPushButton::clicked, this, [this] { EndeBBClick(); });
    connect(AuswahlOpenBB, &QPushButton::clicked, this, [this] { AuswahlOpenBBClick(); });
    connect(AuswahlCloseBB, &QPushButton::clicked, this, [this] { AuswahlCloseBBClick(); });
    connect(AuswahlSaveBB, &QPushButton::clicked, this, [this] { AuswahlSaveBBClick(); });
    connect(SpieltypBB, &QPushButton::clicked, this, [this] { SpieltypBBClick(); });
    connect(DezbruchBB, &QPushButton::clicked, this, [this] { DezbruchBBClick(); });
    // Labels and memos have no click signal: watch the mouse release.
    TitelL->installEventFilter(this);
    WidmungsM->viewport()->installEventFilter(this);
}

bool TMesswirbel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == TitelL || watched == WidmungsM->viewport())) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // A release outside the control ends a drag, not a click.
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint()))
            TitelLClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TMesswirbel::FormActivate() {
    SetLabelText(versionsL, FromCp1252("Tannwerk\rv II.1.01ß - iii/mmxiii"_w));
    SetLabelText(wwwL, FromCp1252("Freeware\r"_w) + FromCp1252(MakerAddress));
    SetColour(WidmungsP, Marigold);
    WidmungsP->raise();
    SetControlVisible(WidmungsP, false);

    ApplyStartColours();

    LoadSettings(game_, settingsPlace_);
    ProcessMessages();
    SpieltypBB->setText(FromCp1252(GameTypeToggleCaption(game_)));
    ProcessMessages();
    DezbruchBB->setText(FromCp1252(NumberKindToggleCaption(game_)));

    if (ownRandom_)
        ownRandom_->Seed(ClockSeed());
    game_.TaskCount = 0;
    game_.RightCount = 0;

    BuildFamilyChecks();
    AuswahlCloseBB->click();

    defaults_->SetDefault(StartBB, true);
    StartBB->setFocus();
    ProcessMessages();
    StartPracticeLog();
}

void TMesswirbel::StartBBClick() {
    if (StartBB->text() == FromCp1252(PoseCaption)) {
        SetControlEnabled(AuswahlOpenBB, false);
        SetColour(EingabeE, Blush);
        StartBB->setText(FromCp1252(JudgeCaption));
        // setText, not clear(): the new exercise must not keep an undo step
        // back to the last answer.
        EingabeE->setText(QString());
        KontrollE->setText(QString());
        PoseNextTask();
        EingabeE->setReadOnly(false);
        EingabeE->setFocus();
        defaults_->SetDefault(StartBB, true);
        return;
    }

    EingabeE->setReadOnly(true);
    StartBB->setText(FromCp1252(PoseCaption));
    const QString typed = EingabeE->text();
    const Judgement judgement = CheckAnswer(game_, ToCp1252(typed));
    pending_ = PendingTask{typed, judgement.ControlText};
    ShowJudgement(judgement);
}

void TMesswirbel::PoseExercise() {
    // The whole exercise is made before anything is shown, so no click can
    // meet half of it.
    ShowExercise(engine::MakeExercise(game_, *random_));
}

void TMesswirbel::ShowExercise(const Exercise& exercise, const std::string& returning) {
    SetLabelText(AufgabeTitelL, FromCp1252(exercise.Title));
    HintLines hints = exercise.Hints;
    // the memo's first spacer says why the task came again
    if (!returning.empty() && !hints.empty())
        hints[0] = returning;
    ShowHints(hints);
    AufgabeE->setText(FromCp1252(exercise.TaskLine));
    taskLine_ = exercise.TaskLine;
    AufgabeE->setCursorPosition(0);
    if (exercise.TaskLooksWrong)
        EingabeE->setText(FromCp1252(BadInputText()));
    ProcessMessages();
}

void TMesswirbel::ShowHints(const HintLines& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (std::string_view line : lines)
        text << FromCp1252(line);
    HinweisM->setPlainText(text.join(QLatin1Char('\n')));
    // The view stays at the top of the memo.
    HinweisM->moveCursor(QTextCursor::Start);
}

void TMesswirbel::ShowJudgement(const Judgement& judgement) {
    const QString input = FromCp1252(judgement.InputText);
    // A typed text without a Windows-1252 form stays as the pupil typed it
    // where the answer is kept unchanged.
    if (ToCp1252(EingabeE->text()) != judgement.InputText)
        EingabeE->setText(input);
    if (judgement.ControlBeforeScoring)
        KontrollE->setText(FromCp1252(judgement.ControlText));

    QPointer<TMesswirbel> self(this);
    ScoreAnswer(judgement.Verdict);
    if (!self)
        return; // closed while the points were counted

    if (!judgement.ControlBeforeScoring)
        KontrollE->setText(FromCp1252(judgement.ControlText));
    KontrollE->setCursorPosition(0);
}

void TMesswirbel::ScoreAnswer(bool verdict) {
    SetControlEnabled(StartBB, false);
    const ScoreOutcome outcome = engine::ApplyVerdict(game_, *random_, verdict);
    LogJudgement(outcome.Verdict, outcome.Victory);
    RecordForReturning(outcome.Verdict);
    SetColour(PunkteP, ToQColor(outcome.PanelColour));
    SetColour(EingabeE, ToQColor(outcome.InputColour));
    SetLabelText(KommentarL, FromCp1252(outcome.Comment));
    SetFontColour(ErfolgsL, ToQColor(outcome.SuccessFontColour));

    if (!CountPoints(outcome.From, outcome.To))
        return; // closed while the points were counted

    if (outcome.Victory) {
        SetLabelText(vic4L, FromCp1252(outcome.VictoryText));
        SetControlVisible(vicP, true);
        vicP->raise();
        return; // StartBB and AuswahlOpenBB stay disabled
    }
    SetLabelText(ErfolgsL, FromCp1252(outcome.Tally));
    SetControlEnabled(AuswahlOpenBB, true);
    SetControlEnabled(StartBB, true);
}

bool TMesswirbel::CountPoints(std::int32_t from, std::int32_t to) {
    // One value a step; the window stays alive meanwhile and may be closed
    // in the middle.
    QPointer<TMesswirbel> self(this);
    const int step = to >= from ? 1 : -1;
    for (std::int32_t m = from;; m += step) {
        PunkteL->setText(QString::number(m));
        if (!WaitTicks(PointsStepTicks, this) || !self)
            return false;
        ProcessMessages();
        if (!self)
            return false;
        if (m == to)
            return true;
    }
}

void TMesswirbel::TitelLClick() {
    SetControlVisible(WidmungsP, !WidmungsP->isVisible());
}

void TMesswirbel::EndeBBClick() {
    close();
}

void TMesswirbel::BuildFamilyChecks() {
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        auto* box = new QCheckBox(GrAuswahlGB);
        familyChecks_[f] = box;
        std::string caption(FamilyNames[f]);
        caption += " (";
        for (int unit = 0; unit <= TopUnit[f]; ++unit) {
            if (unit > 0)
                caption += ", ";
            caption += UnitSymbols[f][unit];
        }
        caption += ")";
        box->setObjectName(QStringLiteral("FamilyCB%1").arg(f));
        box->setText(FromCp1252(caption));
        box->setGeometry(8, 22 + 33 * f, 249, 25);
        box->setProperty("tag", f);
        connect(box, &QCheckBox::toggled, this, [this, box] { CBClick(box); });
        box->show();
    }
    // Ticking raises CBClick for each ticked box; it finds the selection as
    // it is and changes nothing.
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        familyChecks_[f]->setChecked(game_.Selection.IsSelected(f));
    ApplyFocusOrder();
    ProcessMessages();
}

void TMesswirbel::CBClick(QCheckBox* sender) {
    // The newest box of the family decides, as boxes of an earlier build
    // carry the same tag.
    const QuantityFamily f = sender->property("tag").toInt();
    if (ApplyFamilyTick(game_.Selection, f, familyChecks_[f]->isChecked())) {
        for (QCheckBox* box : familyChecks_)
            box->setChecked(true);
    }
}

void TMesswirbel::AuswahlSaveBBClick() {
    const SaveOutcome outcome = SaveSettings(game_, settingsPlace_);
    switch (outcome.Result) {
    case SaveOutcome::NotCreated:
        break; // passed over in silence
    case SaveOutcome::Failed:
        // The handler ends here: Enter stays where it was.
        ShowErrorBox(this, SaveFailedText() + QLatin1Char('\n') + outcome.Error);
        return;
    case SaveOutcome::Saved:
        break;
    }
    HandDefaultToClose(AuswahlSaveBB);
}

void TMesswirbel::AuswahlOpenBBClick() {
    SetControlVisible(ArbeitsP, false);
    SetControlVisible(AuswahlP, true);
    SetControlEnabled(StartBB, false);
    SetControlEnabled(AuswahlOpenBB, false);
    defaults_->SetDefault(AuswahlCloseBB, true);
}

void TMesswirbel::AuswahlCloseBBClick() {
    SetControlVisible(AuswahlP, false);
    SetControlVisible(ArbeitsP, true);
    SetControlEnabled(StartBB, true);
    SetControlEnabled(AuswahlOpenBB, true);
    const Caption gameType = GameTypeCaption(game_);
    SetLabelText(SpieltypL, FromCp1252(gameType.Text));
    SetColour(TitelP, ToQColor(gameType.Colour));
    SetLabelText(AuswahlL, FromCp1252(SelectionCaption(game_)));
}

void TMesswirbel::SpieltypBBClick() {
    game_.SplitMode = !game_.SplitMode;
    SpieltypBB->setText(FromCp1252(GameTypeToggleCaption(game_)));
    HandDefaultToClose(SpieltypBB);
}

void TMesswirbel::DezbruchBBClick() {
    game_.DecimalMode = !game_.DecimalMode;
    DezbruchBB->setText(FromCp1252(NumberKindToggleCaption(game_)));
    HandDefaultToClose(DezbruchBB);
}

void TMesswirbel::HandDefaultToClose(QPushButton* from) {
    defaults_->SetDefault(from, false);
    // Disabling takes the focus from the button, back to the window.
    SetControlEnabled(from, false);
    defaults_->SetDefault(AuswahlCloseBB, true);
    SetControlEnabled(from, true);
}

} // namespace ui
