// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's behaviour for the web page: start-up, the exercise cycle, the
// selection panel and the counting points, over the engine, without Qt. The
// page sends the pupil's clicks and shows the View it gets back; every
// caption, colour, verdict and state in it is decided here.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/checkers.h"
#include "engine/game_state.h"
#include "engine/random.h"
#include "engine/returning.h"
#include "model/colour.h"
#include "model/families.h"

namespace web {

using model::Rgb;

// What the page shows. Texts are Windows-1252, as everywhere in the core.
struct View {
    std::string VersionText; // versionsL, two lines
    std::string WwwText;     // wwwL, two lines
    Rgb TitleColour;         // TitelP
    bool DedicationVisible = false;
    bool WorkVisible = true;       // ArbeitsP
    bool SelectionVisible = false; // AuswahlP

    std::string TaskTitle; // AufgabeTitelL
    std::string TaskLine;  // AufgabeE
    std::string Input;     // EingabeE as the game knows it
    bool SetInput = false; // the page replaces what the input line holds
    bool InputReadOnly = false;
    Rgb InputColour;
    std::string Control;            // KontrollE
    std::string GameType;           // SpieltypL
    std::string Selection;          // AuswahlL
    std::vector<std::string> Hints; // HinweisM

    Rgb PointsColour;        // PunkteP
    std::string Comment;     // KommentarL
    std::int32_t Points = 0; // PunkteL
    std::string Tally;       // ErfolgsL
    Rgb TallyColour;
    bool Counting = false;   // the page calls Tick a tenth of a second apart
    bool Victory = false;    // vicP
    std::string VictoryText; // vic4L

    std::string GameTypeToggle;   // SpieltypBB
    std::string NumberKindToggle; // DezbruchBB
    std::array<std::string, model::FamilyCount> FamilyCaptions;
    std::array<bool, model::FamilyCount> FamilyTicked{};

    std::string StartCaption; // StartBB
    bool StartEnabled = true;
    bool OpenEnabled = true;           // AuswahlOpenBB
    std::string DefaultButton;         // the button Enter presses
    std::string Focus;                 // a control to focus now, "-" for none, or empty
    std::string Message;               // an error to show in a message box, or empty
    std::vector<std::string> UnitKeys; // the keypad's unit keys
    bool Ended = false;
};

class WebGame {
public:
    // `random` outlives the game.
    explicit WebGame(engine::Random& random);

    // FormActivate: `settings` is the settings file's content, or nothing
    // when there is none.
    void Start(const std::optional<std::string>& settings);
    void StartClick(const std::string& input);             // StartBB, with EingabeE's text
    void Tick();                                           // one step of the counting points
    void OpenSelection();                                  // AuswahlOpenBB
    void CloseSelection();                                 // AuswahlCloseBB
    void ToggleGameType();                                 // SpieltypBB
    void ToggleNumberKind();                               // DezbruchBB
    void TickFamily(model::QuantityFamily f, bool ticked); // FamilyCB0..6
    // AuswahlSaveBB: the settings file's content to store; the page reports
    // whether storing it worked.
    std::string SaveText() const;
    void Saved(bool stored);
    void ToggleDedication(); // TitelL, WidmungsM
    void End();              // EndeBB

    const View& Shown() const { return view_; }
    // The one-shot parts of the view (input text, focus) are taken by the page.
    void Consumed();
    const engine::GameState& Game() const { return game_; }

    // Missed kinds of task come back, with the card file's text as the page
    // stored it (empty, damaged or foreign: an empty card file). Never
    // called: the game draws as designed.
    void EnableReturning(const std::string& cards);
    // The card file to store after a judgement; empty when not enabled.
    std::string CardsText() const;

private:
    // The buttons that can hold the default role, in the order Enter tries them.
    enum {
        StartDefault,
        CloseDefault,
        SaveDefault,
        SpieltypDefault,
        DezbruchDefault,
        DefaultCount
    };

    void ShowJudgement(const engine::Judgement& judgement, const std::string& input);
    bool SelectionOpen() const;
    void ShowWork(); // AuswahlCloseBBClick
    void HandDefaultToClose(int from);
    void ShowUnitKeys();
    void ShowEnterButton();

    void PoseNextTask();

    engine::Random& random_;
    engine::GameState game_;
    std::unique_ptr<engine::Returning> returning_;
    std::optional<engine::TaskKind> kind_; // of the task on screen
    View view_;
    std::array<bool, DefaultCount> defaults_{};
    // What the counting points end in.
    std::int32_t countTo_ = 0;
    bool victory_ = false;
    std::string victoryText_;
    std::string tally_;
    std::optional<std::string> controlAfter_; // the control line, written once counted
};

} // namespace web
