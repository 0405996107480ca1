// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's handlers: each hands the pupil's action to the game screen
// and shows the View it returns. The game rules are the engine's, the
// window's behaviour the screen's; the window is the Qt around them.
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

#include "base/text.h"
#include "model/cp1252.h"
#include "platform/accessibility.h"
#include "platform/activation.h"
#include "platform/default_buttons.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "platform/widgets.h"
#include "sessionlog/session_file.h"
#include "settingsfile/settings.h"
#include "ui/MesswirbelDesign.h"

namespace ui {

namespace {

screen::ScreenOptions DesktopOptions() {
    screen::ScreenOptions options;
    options.CoveredControlsAnswer = true;
    return options;
}

} // namespace

using namespace engine;
using namespace model;
using namespace platform;
using base::FromCp1252;
using base::ToCp1252;
using namespace settings;
using namespace ui::design;

TMesswirbel::TMesswirbel(QWidget* parent)
    : QWidget(parent), ownRandom_(std::make_unique<StdRandom>(ClockSeed())),
      random_(ownRandom_.get()), screen_(*random_, DesktopOptions()) {
    Init();
}

TMesswirbel::TMesswirbel(Random& random, QWidget* parent)
    : QWidget(parent), random_(&random), screen_(random, DesktopOptions()) {
    Init();
}

void TMesswirbel::Init() {
    InstallFontSubstitutes();
    InstallAccessibleRoles(this);
    CreateControls();
    ConnectHandlers();
    // The layout showed the screen's first View.
    screen_.Consumed();
    shown_ = screen_.Shown();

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

void TMesswirbel::SetClassLevel(engine::Level level) {
    screen_.SetClassLevel(level);
    if (level == engine::GameLevel) {
        setWindowTitle(QStringLiteral("Messwirbel"));
        return;
    }
    // The title bar, not the task panel: no designed text is covered.
    setWindowTitle(QStringLiteral("Messwirbel – %1").arg(FromCp1252(engine::LevelName(level))));
}

void TMesswirbel::FormActivate() {
    SetColour(WidmungsP, Marigold);
    WidmungsP->raise();
    SetControlVisible(WidmungsP, false);

    ApplyStartColours();

    if (ownRandom_)
        ownRandom_->Seed(ClockSeed());
    screen_.Start([this](GameState& game) { LoadSettings(game, settingsPlace_); });

    BuildFamilyChecks();
    Render();
    ProcessMessages();
    StartPracticeLog();
}

void TMesswirbel::StartBBClick() {
    screen_.StartClick(ToCp1252(EingabeE->text()));
    const bool posed = screen_.Shown().NewTask;
    // In the file before the points count: the window may go meanwhile.
    if (screen_.Shown().Judged) {
        LogJudgement(*screen_.Shown().Judged);
        SaveCards();
    }
    Render();
    if (posed)
        ProcessMessages();
    CountPoints();
}

bool TMesswirbel::CountPoints() {
    // One value a step; the window stays alive meanwhile and may be closed
    // in the middle.
    QPointer<TMesswirbel> self(this);
    while (screen_.Shown().Counting) {
        if (!WaitTicks(PointsStepTicks, this) || !self)
            return false;
        ProcessMessages();
        if (!self)
            return false;
        screen_.Tick();
        Render();
    }
    return true;
}

void TMesswirbel::TitelLClick() {
    screen_.ToggleDedication();
    Render();
}

void TMesswirbel::EndeBBClick() {
    screen_.End();
    Render();
    if (screen_.Shown().Ended)
        close();
}

void TMesswirbel::BuildFamilyChecks() {
    const screen::View& v = screen_.Shown();
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        auto* box = new QCheckBox(GrAuswahlGB);
        familyChecks_[f] = box;
        box->setObjectName(QStringLiteral("FamilyCB%1").arg(f));
        box->setText(FromCp1252(v.FamilyCaptions[f]));
        box->setGeometry(8, 22 + 33 * f, 249, 25);
        box->setProperty("tag", f);
        connect(box, &QCheckBox::toggled, this, [this, box] { CBClick(box); });
        box->show();
    }
    // Ticking raises CBClick for each ticked box; it finds the selection as
    // it is and changes nothing.
    RenderFamilyTicks();
    ApplyFocusOrder();
    ProcessMessages();
}

void TMesswirbel::CBClick(QCheckBox* sender) {
    // The newest box of the family decides, as boxes of an earlier build
    // carry the same tag.
    const QuantityFamily f = sender->property("tag").toInt();
    screen_.TickFamily(f, familyChecks_[f]->isChecked());
    RenderFamilyTicks();
}

void TMesswirbel::AuswahlSaveBBClick() {
    const SaveOutcome outcome = SaveSettings(Game(), settingsPlace_);
    // A file that could not be created is passed over in silence.
    screen_.Saved(outcome.Result != SaveOutcome::Failed);
    if (!screen_.Shown().Message.empty())
        ShowErrorBox(this, FromCp1252(screen_.Shown().Message) + QLatin1Char('\n') + outcome.Error);
    Render();
}

void TMesswirbel::AuswahlOpenBBClick() {
    screen_.OpenSelection();
    Render();
}

void TMesswirbel::AuswahlCloseBBClick() {
    screen_.CloseSelection();
    Render();
}

void TMesswirbel::SpieltypBBClick() {
    screen_.ToggleGameType();
    Render();
}

void TMesswirbel::DezbruchBBClick() {
    screen_.ToggleNumberKind();
    Render();
}

} // namespace ui
