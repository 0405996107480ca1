// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: every control of the game. The window only puts the
// engine's and the settings' results into its controls.

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/checkers.h"
#include "engine/game_state.h"
#include "engine/generator.h"
#include "engine/random.h"
#include "model/families.h"
#include "settings/place.h"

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

namespace ui {

using engine::GameState;
using engine::HintLines;
using engine::Judgement;
using engine::Random;
using engine::StdRandom;
using model::FamilyCount;
using model::QuantityFamily;
using platform::DefaultButtons;

class TMesswirbel : public QWidget {
    Q_OBJECT
public:
    // The window draws through its own clock-seeded generator.
    explicit TMesswirbel(QWidget* parent = nullptr);
    // Tests hand in a scripted generator; the window does not own it.
    explicit TMesswirbel(Random& random, QWidget* parent = nullptr);
    ~TMesswirbel() override;

    // Where the settings file is read and written: the working directory
    // unless the entry says otherwise before the window is shown.
    void SetSettingsPlace(settings::SettingsPlace place) { settingsPlace_ = std::move(place); }

    // Outer position and the client size that holds the designed layout.
    static constexpr int DesignedLeft = 14;
    static constexpr int DesignedTop = 40;
    static constexpr int DesignedClientWidth = 658;
    static constexpr int DesignedClientHeight = 459;
    // The outer size, frame included, where the platform tells the frame.
    static constexpr int DesignedOuterWidth = 666;
    static constexpr int DesignedOuterHeight = 493;

    // The maker's address shown under "Freeware".
    static constexpr std::string_view MakerAddress = "www.example.org";

    GameState& Game() { return game_; }
    const GameState& Game() const { return game_; }
    DefaultButtons& Defaults() { return *defaults_; }

    // Start-up, run once when the window first becomes active.
    void FormActivate();

    // Event handlers.
    void StartBBClick();
    void TitelLClick();
    void EndeBBClick();
    void CBClick(QCheckBox* sender);
    void AuswahlSaveBBClick();
    void AuswahlOpenBBClick();
    void AuswahlCloseBBClick();
    void SpieltypBBClick();
    void DezbruchBBClick();

    // Window operations.
    void BuildFamilyChecks();
    // Poses an exercise of family f and shows it.
    void PoseExercise(QuantityFamily f);
    void ShowHints(const HintLines& lines);
    // Applies a verdict: points, feedback, the counting display, the tally
    // or the victory panel.
    void ScoreAnswer(bool verdict);

    // The family check boxes of the latest BuildFamilyChecks.
    const std::array<QCheckBox*, FamilyCount>& FamilyChecks() const { return familyChecks_; }

    // Controls, named as designed.
    QFrame* TitelP;
    QLabel* versionsL;
    QLabel* TitelL;
    QLabel* wwwL;

    QFrame* ArbeitsP;
    QFrame* AufgabeP;
    QLabel* AufgabeTitelL;
    QLineEdit* AufgabeE;
    QLineEdit* EingabeE;
    QLineEdit* KontrollE;
    QLabel* SpieltypL;
    QLabel* AuswahlL;
    QPlainTextEdit* HinweisM;
    QFrame* PunkteP;
    QLabel* KommentarL;
    QLabel* PunkteTL;
    QLabel* PunkteL;
    QLabel* ErfolgsL;
    QFrame* vicP;
    QLabel* vic1L;
    QLabel* vic2L;
    QLabel* vic4L;
    QLabel* vic3L;

    QFrame* AuswahlP;
    QGroupBox* GrAuswahlGB;
    QPushButton* SpieltypBB;
    QPushButton* DezbruchBB;
    QPushButton* AuswahlSaveBB;
    QPushButton* AuswahlCloseBB;

    QFrame* SteuerP;
    QPushButton* AuswahlOpenBB;
    QPushButton* StartBB;
    QPushButton* EndeBB;

    QFrame* WidmungsP;
    QPlainTextEdit* WidmungsM;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Init();
    // Layout: every control as designed, and the colours of start-up.
    void CreateControls();
    void ApplyStartColours();
    // Tab and Shift+Tab follow the window from top left to bottom right.
    void ApplyFocusOrder();
    void ConnectHandlers();
    // A toggle or the save button hands Enter back to "&Zurück zum Spiel".
    void HandDefaultToClose(QPushButton* from);
    // Shows the engine's judgement around the scoring.
    void ShowJudgement(const Judgement& judgement);

    GameState game_;
    std::unique_ptr<StdRandom> ownRandom_;
    Random* random_;
    settings::SettingsPlace settingsPlace_;
    DefaultButtons* defaults_ = nullptr;
    std::array<QCheckBox*, FamilyCount> familyChecks_{};
};

} // namespace ui
