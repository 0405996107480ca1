// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The game window's behaviour without a toolkit: start-up, the exercise
// cycle, the counting points, the selection panel, the dedication and the
// victory. The desktop window and the web page hand the pupil's actions in
// and show the View they get back; every caption, colour, verdict and state
// in it is decided here, once for both.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "engine/levels.h"
#include "engine/random.h"
#include "engine/returning.h"
#include "model/colour.h"
#include "model/cp1252.h"
#include "model/families.h"
#include "practicelog/log_format.h"

namespace screen {

using model::Rgb;
using namespace model::literals;

// The central button's two captions, which tell the phases of the cycle apart.
inline constexpr std::string_view PoseCaption = "&Aufgabe stellen";
inline constexpr std::string_view JudgeCaption = "Eingabe &prüfen"_w;

// The maker's address shown under "Freeware".
inline constexpr std::string_view MakerAddress = "www.example.org";

// Said above the system's reason when the selection could not be saved.
inline constexpr std::string_view SaveFailedText = "Die Auswahl konnte nicht gespeichert werden.";

// The buttons that can hold Enter's default role, in the order Enter tries
// them, by their control names.
inline constexpr std::array<std::string_view, 5> DefaultButtonNames = {
    "StartBB", "AuswahlCloseBB", "AuswahlSaveBB", "SpieltypBB", "DezbruchBB"};

// A button taking (true) or giving up (false) the default role.
struct DefaultChange {
    std::string Button;
    bool Default = false;
    bool operator==(const DefaultChange&) const = default;
};

// What the window shows. Texts are Windows-1252, as everywhere in the core.
// The parts marked one-shot are cleared by Consumed once shown.
struct View {
    std::string VersionText; // versionsL, two lines
    std::string WwwText;     // wwwL, two lines
    Rgb TitleColour;         // TitelP
    bool DedicationVisible = false;
    bool WorkVisible = true;       // ArbeitsP
    bool SelectionVisible = false; // AuswahlP

    std::string TaskTitle; // AufgabeTitelL
    std::string TaskLine;  // AufgabeE
    bool NewTask = false;  // one-shot: a task was posed, even if it reads as the last
    std::string Input;     // EingabeE as the game knows it
    bool SetInput = false; // one-shot: the input line is replaced by Input
    bool InputReadOnly = false;
    Rgb InputColour;
    Rgb LineColour;                 // AufgabeE, KontrollE, AufgabeP's font
    std::string Control;            // KontrollE
    std::string GameType;           // SpieltypL
    std::string Selection;          // AuswahlL
    std::vector<std::string> Hints; // HinweisM

    Rgb PointsColour;        // PunkteP
    std::string Comment;     // KommentarL
    std::int32_t Points = 0; // PunkteL
    std::string Tally;       // ErfolgsL
    Rgb TallyColour;
    bool Counting = false;   // Tick is due a tenth of a second apart
    bool Victory = false;    // vicP
    std::string VictoryText; // vic4L
    // For a screen reader after a judgement: "richtig. Lösung: 11 cm. Punkte: 45".
    std::string Announce;

    std::string GameTypeToggle;   // SpieltypBB
    std::string NumberKindToggle; // DezbruchBB
    std::array<std::string, model::FamilyCount> FamilyCaptions;
    std::array<bool, model::FamilyCount> FamilyTicked{};

    std::string StartCaption; // StartBB
    bool StartEnabled = true;
    bool OpenEnabled = true;   // AuswahlOpenBB
    std::string DefaultButton; // the button Enter presses now, or empty
    // One-shot: the default role handed on, in order; Released is a button
    // that gave Enter up and loses the keyboard focus with it.
    std::vector<DefaultChange> DefaultChanges;
    std::string Released;
    std::string Focus;                 // one-shot: a control to focus, "-" for none
    std::string Message;               // one-shot: an error for a message box
    std::vector<std::string> UnitKeys; // the keypad's unit keys
    bool Ended = false;
    // One-shot: the task just judged, for the practice log (UTF-8).
    std::optional<practicelog::TaskRecord> Judged;
};

// What differs between the places the screen runs in; handed in once.
struct ScreenOptions {
    // The desktop's buttons under the dedication still take Enter and their
    // Alt keys, as in the design's toolkit; the page's cannot be reached.
    bool CoveredControlsAnswer = false;
};

// Fills the game's settings: from the settings file, or the defaults.
using SettingsLoader = std::function<void(engine::GameState&)>;

class GameScreen {
public:
    // `random` outlives the screen.
    explicit GameScreen(engine::Random& random, ScreenOptions options = {});

    // FormActivate: the settings are loaded, the counts start at nought.
    void Start(const SettingsLoader& load);
    // The same from the settings file's content, or nothing without a file.
    void Start(const std::optional<std::string>& settings);
    void StartClick(const std::string& input);             // StartBB, with EingabeE's text
    void Tick();                                           // one step of the counting points
    void OpenSelection();                                  // AuswahlOpenBB
    void CloseSelection();                                 // AuswahlCloseBB
    void ToggleGameType();                                 // SpieltypBB
    void ToggleNumberKind();                               // DezbruchBB
    void TickFamily(model::QuantityFamily f, bool ticked); // FamilyCB0..6
    // AuswahlSaveBB: the settings file's content to store; the caller
    // reports whether storing it worked (a file that could not even be
    // created counts as stored: it is passed over in silence).
    std::string SaveText() const;
    void Saved(bool stored);
    void ToggleDedication(); // TitelL, WidmungsM
    void End();              // EndeBB

    const View& Shown() const { return view_; }
    // The one-shot parts of the view have been shown.
    void Consumed();
    const engine::GameState& Game() const { return game_; }
    // Tests set a score or a selection directly.
    engine::GameState& Game() { return game_; }
    const ScreenOptions& Options() const { return options_; }
    // A class level, before Start: every task keeps within its units.
    void SetClassLevel(engine::Level level) {
        game_.Limits =
            level == engine::GameLevel ? std::nullopt : std::optional(engine::LevelLimits(level));
    }
    // Missed kinds of task come back, with the card file's text as the front
    // end stored it (empty, damaged or foreign: an empty card file). Never
    // called: the game draws as designed.
    void EnableReturning(const std::string& cards);
    bool ReturningOn() const { return returning_ != nullptr; }
    // The card file to store after a judgement; empty when not enabled.
    std::string CardsText() const;
    const engine::CardFile* Cards() const { return returning_ ? &returning_->Cards() : nullptr; }
    // The last judgement won the game, also while its points still count.
    bool Won() const { return victory_; }

    // The practice log's header with the settings in force: game type,
    // number kind and selection, as the log writes them.
    practicelog::Header LogHeader(practicelog::Header header) const;

private:
    enum { StartDefault, CloseDefault, SaveDefault, SpieltypDefault, DezbruchDefault };

    void Pose();
    engine::PosedTask PoseNextTask();
    void Judge(const std::string& input);
    void Finish();
    bool SelectionOpen() const;
    // The dedication covers the controls, or the game has ended.
    bool Covered() const;
    void ShowWork(); // AuswahlCloseBBClick
    void SetDefault(int button, bool isDefault);
    void HandDefaultToClose(int from);
    void ShowUnitKeys();
    void ShowEnterButton();

    engine::Random& random_;
    ScreenOptions options_;
    engine::GameState game_;
    std::unique_ptr<engine::Returning> returning_;
    std::optional<engine::TaskKind> kind_; // of the task on screen
    View view_;
    std::array<bool, DefaultButtonNames.size()> defaults_{};
    // What the counting points end in.
    std::int32_t countTo_ = 0;
    bool victory_ = false;
    std::string victoryText_;
    std::string tally_;
    std::optional<std::string> controlAfter_; // the control line, written once counted
};

} // namespace screen
