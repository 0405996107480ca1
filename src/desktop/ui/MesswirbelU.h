// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: every control of the game. The window hands the pupil's
// actions to the game screen and puts the View it returns into its controls.

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game_state.h"
#include "engine/levels.h"
#include "engine/random.h"
#include "engine/returning.h"
#include "model/families.h"
#include "practicelog/log_format.h"
#include "screen/game_screen.h"
#include "sessionlog/switch_file.h"
#include "settingsfile/place.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class DefaultButtons;
}

namespace sessionlog {
class SessionFile;
}

namespace ui {

class TMesswirbel : public QWidget {
    Q_OBJECT
public:
    // The window draws through its own clock-seeded generator.
    explicit TMesswirbel(QWidget* parent = nullptr);
    // Tests hand in a scripted generator; the window does not own it.
    explicit TMesswirbel(engine::Random& random, QWidget* parent = nullptr);
    ~TMesswirbel() override;

    // Where the settings file is read and written: the working directory
    // unless the entry says otherwise before the window is shown.
    void SetSettingsPlace(settings::SettingsPlace place) { settingsPlace_ = std::move(place); }

    // The school's switch for the practice log, read by the entry; off
    // unless handed in, and then the window is exactly as designed.
    void SetPracticeLogSwitch(sessionlog::Switch logSwitch) { logSwitch_ = std::move(logSwitch); }

    // A class level, set by the entry before the window is shown: every task
    // keeps within its units, and the title names it. GameLevel: as designed.
    void SetClassLevel(engine::Level level);

    // Missed kinds of task come back, with the pupil's card file at
    // `cardFile`; never called: the game draws as designed.
    void SetReturning(const QString& cardFile);

    // Outer position and the client size that holds the designed layout.
    static constexpr int DesignedLeft = 14;
    static constexpr int DesignedTop = 40;
    static constexpr int DesignedClientWidth = 658;
    static constexpr int DesignedClientHeight = 459;
    // The outer size, frame included, where the platform tells the frame.
    static constexpr int DesignedOuterWidth = 666;
    static constexpr int DesignedOuterHeight = 493;

    engine::GameState& Game() { return screen_.Game(); }
    const engine::GameState& Game() const { return screen_.Game(); }
    // The game screen whose View the window shows.
    const screen::GameScreen& Screen() const { return screen_; }
    platform::DefaultButtons& Defaults() { return *defaults_; }

    // Window operations. The controls themselves are reached by their
    // object names (findChild), as a screen reader or a test sees them.
    void BuildFamilyChecks();

    // The family check boxes of the latest BuildFamilyChecks.
    const std::array<QCheckBox*, model::FamilyCount>& FamilyChecks() const { return familyChecks_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Start-up, run once when the window first becomes active.
    void FormActivate();

    // Event handlers, named after the control and the event.
    void StartBBClick();
    void TitelLClick();
    void EndeBBClick();
    void CBClick(QCheckBox* sender);
    void AuswahlSaveBBClick();
    void AuswahlOpenBBClick();
    void AuswahlCloseBBClick();
    void SpieltypBBClick();
    void DezbruchBBClick();

    void Init();
    // Layout: every control as designed, one panel at a time, created
    // bottom to top, and the colours of start-up.
    void CreateControls();
    void CreateWorkPanel();
    void CreateTaskPanel();
    void CreateHintMemo();
    void CreatePointsPanel();
    void CreateVictoryPanel();
    void CreateSelectionPanel();
    void CreateTitlePanel();
    void CreateControlBar();
    void CreateDedicationPanel();
    void NameControlsForScreenReaders();
    void RegisterDefaultButtons();
    void ApplyStartColours();
    // Tab and Shift+Tab follow the window from top left to bottom right.
    void ApplyFocusOrder();
    void ConnectHandlers();
    // Counts PunkteL one value a pause until the screen's count ends; false
    // when the window went away meanwhile.
    bool CountPoints();

    // The screen's View into the controls (MesswirbelRender.cpp): only what
    // changed since the last one, so that a line keeps its cursor and its
    // undo steps unless the screen replaces its text.
    void Render();
    void RenderTitle(const screen::View& v);
    void RenderTask(const screen::View& v);
    void RenderPoints(const screen::View& v);
    void RenderSelection(const screen::View& v);
    void RenderFamilyTicks();
    void RenderButtons(const screen::View& v);
    void RenderEnter(const screen::View& v);
    void ShowHints(const std::vector<std::string>& lines);
    QWidget* Named(std::string_view name) const;

    // The practice log (MesswirbelLog.cpp): begun after start-up when the
    // school switched it on, a line for every judgement, the end line when
    // the window goes.
    void StartPracticeLog();
    void LogJudgement(const practicelog::TaskRecord& task);
    void EndPracticeLog();
    void StopPracticeLog(const QString& message);
    practicelog::Header LogSettings() const;

    // Missed kinds come back (MesswirbelReturning.cpp): the card file is
    // saved after every judgement.
    void SaveCards();
    QString cardFile_;

    sessionlog::Switch logSwitch_;
    std::unique_ptr<sessionlog::SessionFile> log_;
    practicelog::Header logged_; // the settings as the log last wrote them

    std::unique_ptr<engine::StdRandom> ownRandom_;
    engine::Random* random_;
    screen::GameScreen screen_;
    screen::View shown_; // as the controls show it
    settings::SettingsPlace settingsPlace_;
    platform::DefaultButtons* defaults_ = nullptr;
    std::array<QCheckBox*, model::FamilyCount> familyChecks_{};

    // Controls, with their design names (see DESIGN.md, Names).
    QFrame* TitelP = nullptr;
    QLabel* versionsL = nullptr;
    QLabel* TitelL = nullptr;
    QLabel* wwwL = nullptr;

    QFrame* ArbeitsP = nullptr;
    QFrame* AufgabeP = nullptr;
    QLabel* AufgabeTitelL = nullptr;
    QLineEdit* AufgabeE = nullptr;
    QLineEdit* EingabeE = nullptr;
    QLineEdit* KontrollE = nullptr;
    QLabel* SpieltypL = nullptr;
    QLabel* AuswahlL = nullptr;
    QPlainTextEdit* HinweisM = nullptr;
    QFrame* PunkteP = nullptr;
    QLabel* KommentarL = nullptr;
    QLabel* PunkteTL = nullptr;
    QLabel* PunkteL = nullptr;
    QLabel* ErfolgsL = nullptr;
    QFrame* vicP = nullptr;
    QLabel* vic1L = nullptr;
    QLabel* vic2L = nullptr;
    QLabel* vic4L = nullptr;
    QLabel* vic3L = nullptr;

    QFrame* AuswahlP = nullptr;
    QGroupBox* GrAuswahlGB = nullptr;
    QPushButton* SpieltypBB = nullptr;
    QPushButton* DezbruchBB = nullptr;
    QPushButton* AuswahlSaveBB = nullptr;
    QPushButton* AuswahlCloseBB = nullptr;

    QFrame* SteuerP = nullptr;
    QPushButton* AuswahlOpenBB = nullptr;
    QPushButton* StartBB = nullptr;
    QPushButton* EndeBB = nullptr;

    QFrame* WidmungsP = nullptr;
    QPlainTextEdit* WidmungsM = nullptr;

    // Only while the practice log is written: "Protokoll: K07".
    QLabel* ProtokollL = nullptr;
};

} // namespace ui
