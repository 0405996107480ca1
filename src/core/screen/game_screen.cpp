// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's handlers step for step, with the controls replaced by the
// fields of a View.
#include "screen/game_screen.h"

#include <memory>
#include <utility>

#include "engine/checkers.h"
#include "engine/cycle.h"
#include "engine/generator.h"
#include "engine/scoring.h"
#include "engine/window_texts.h"
#include "model/utf8.h"
#include "settings/settings_form.h"

namespace screen {

using namespace engine;
using namespace model;
using model::ToUtf8;

namespace {

// The designed colours the cycle sets.
constexpr Rgb Blush{255, 224, 225}; // the edit lines, the task panel's font
// Used as the points panel's colour until the first judged answer sets the panel colour from the
// score.
constexpr Rgb Maroon{128, 0, 0};
// The tally's font colour until a judged answer sets its success colour.
constexpr Rgb WindowText{0, 0, 0};

// Set into the view's version field at each Start; the `\r` puts the text on two lines.
constexpr std::string_view VersionText = "Tannwerk\rv II.1.01ß - iii/mmxiii"_w;

// "Längenmaße (mm, cm, dm, m, km)"
std::string FamilyCaption(QuantityFamily f) {
    // Takes units 0 to TopUnit[f], both included, with a comma before each unit but the first.
    std::string caption(FamilyNames[f]);
    caption += " (";
    for (int unit = 0; unit <= TopUnit[f]; ++unit) {
        if (unit > 0)
            caption += ", ";
        caption += UnitSymbols[f][unit];
    }
    return caption + ")";
}

} // namespace

// The start button's caption begins as PoseCaption, so the first click poses a task and later
// clicks alternate between posing and judging.
GameScreen::GameScreen(Random& random, ScreenOptions options)
    : random_(random), options_(std::move(options)) {
    view_.TaskTitle = "Aufgabe, Lösung und Kontrolle:"_w;
    view_.TaskLine = "Hier erscheint die Aufgabe";
    view_.Input = "Hier musst du die Lösung eintippen"_w;
    view_.SetInput = true;
    view_.Control = "Hier erscheint zur Kontrolle die richtige Lösung"_w;
    for (std::string_view line : HelpLines)
        view_.Hints.emplace_back(line);
    view_.PointsColour = Maroon;
    view_.InputColour = Blush;
    view_.LineColour = Blush;
    view_.TallyColour = WindowText;
    view_.StartCaption = PoseCaption;
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        view_.FamilyCaptions[f] = FamilyCaption(f);
}

// With no settings text, the reader handed to ReadSettings answers every request with -1.
void GameScreen::Start(const std::optional<std::string>& settings) {
    Start([&settings](GameState& game) {
        if (settings)
            settings::ReadSettingsText(game, *settings);
        else
            settings::ReadSettings(game, [](char*, std::size_t) { return std::int64_t(-1); });
    });
}

// The settings are loaded first, because the toggle captions and family ticks are read from game_.
// The counts are reset after loading, so a settings file cannot carry them in. ShowEnterButton
// comes last because it reads the defaults and visibility set just before it.
void GameScreen::Start(const SettingsLoader& load) {
    view_.VersionText = VersionText;
    view_.WwwText = "Freeware\r" + std::string(MakerAddress);
    view_.DedicationVisible = false;
    load(game_);
    view_.GameTypeToggle = settings::GameTypeToggleCaption(game_);
    view_.NumberKindToggle = settings::NumberKindToggleCaption(game_);
    game_.TaskCount = 0;
    game_.RightCount = 0;
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        view_.FamilyTicked[f] = game_.Selection.IsSelected(f);
    ShowWork();
    SetDefault(StartDefault, true);
    view_.Focus = "StartBB";
    ShowUnitKeys();
    ShowEnterButton();
}

// Pose sets JudgeCaption and Judge sets PoseCaption, so the caption alone decides which step this
// click takes.
void GameScreen::StartClick(const std::string& input) {
    if (!view_.StartEnabled || Covered())
        return; // a disabled or covered button cannot be clicked
    if (view_.StartCaption == PoseCaption)
        Pose();
    else
        Judge(input);
    ShowEnterButton();
}

// Opening the selection stays disabled until Finish re-enables it after the answer has been
// counted.
void GameScreen::Pose() {
    view_.OpenEnabled = false;
    view_.InputColour = Blush;
    view_.StartCaption = JudgeCaption;
    // A new input line: the last answer leaves no undo step behind.
    view_.Input.clear();
    view_.SetInput = true;
    view_.Control.clear();
    view_.Announce.clear();
    // The whole exercise is made before anything is shown.
    const PosedTask posed = PoseNextTask();
    const Exercise& exercise = posed.Task;
    view_.TaskTitle = exercise.Title;
    view_.Hints.assign(exercise.Hints.begin(), exercise.Hints.end());
    // the memo's first spacer says why the task came again
    if (posed.Returning && !view_.Hints.empty())
        view_.Hints[0] = returning_->HintLine(posed.Kind);
    view_.TaskLine = exercise.TaskLine;
    view_.NewTask = true;
    // The exercise's own warning replaces the empty input line.
    if (exercise.TaskLooksWrong)
        view_.Input = BadInputText();
    view_.InputReadOnly = false;
    view_.Focus = "EingabeE";
    SetDefault(StartDefault, true);
    ShowUnitKeys();
}

// Only the returning path sets kind_, so Judge credits a kind only to tasks that Returning posed.
PosedTask GameScreen::PoseNextTask() {
    if (returning_) {
        PosedTask posed = returning_->Pose(game_, random_);
        kind_ = posed.Kind;
        return posed;
    }
    BeginExercise(game_, random_);
    return PosedTask{MakeExercise(game_, random_), {}, false};
}

void GameScreen::EnableReturning(const std::string& cards) {
    // A card text that cannot be read starts with an empty card file instead of failing.
    returning_ = std::make_unique<Returning>(ReadCardFile(cards).value_or(CardFile{}));
}

std::string GameScreen::CardsText() const {
    // Empty while returning is off, so there is nothing to store.
    return returning_ ? CardFileText(returning_->Cards()) : std::string();
}

void GameScreen::Judge(const std::string& input) {
    view_.InputReadOnly = true;
    view_.StartCaption = PoseCaption;
    const Judgement judgement = CheckAnswer(game_, input);
    // A typed text stays as the pupil typed it where the answer is kept.
    if (input != judgement.InputText) {
        view_.Input = judgement.InputText;
        view_.SetInput = true;
    }
    // Drops a held control text, so it cannot appear after this answer.
    controlAfter_.reset();
    // The control text is either shown at once or held in controlAfter_ until Finish, after the
    // points have been counted.
    if (judgement.ControlBeforeScoring)
        view_.Control = judgement.ControlText;
    else
        controlAfter_ = judgement.ControlText;

    // The start button stays disabled while the points count and until Finish; after a victory it
    // stays disabled.
    view_.StartEnabled = false;
    const ScoreOutcome outcome = ApplyVerdict(game_, random_, judgement.Verdict);
    // The record for the log is built from the task as shown and the input as typed. It lives only
    // until Consumed resets it.
    view_.Judged = practicelog::TaskRecord{ToUtf8(FamilyNames[game_.CurrentFamily]),
                                           ToUtf8(view_.TaskLine),
                                           ToUtf8(input),
                                           ToUtf8(judgement.ControlText),
                                           outcome.Verdict,
                                           game_.Score,
                                           {},
                                           {},
                                           {}};
    // kind_ is reset after recording, so each posed kind is credited once.
    if (returning_ && kind_) {
        returning_->Record(*kind_, outcome.Verdict);
        view_.Judged->KindCode = KindCode(*kind_);
        view_.Judged->KindName = ToUtf8(KindName(*kind_));
        kind_.reset();
    }
    // For example "falsch. Lösung: 3 m. Punkte: 12", with the points after scoring.
    view_.Announce = outcome.Verdict ? "richtig" : "falsch";
    view_.Announce.append(". Lösung: "_w).append(judgement.ControlText);
    view_.Announce.append(". Punkte: ").append(std::to_string(outcome.To));
    view_.PointsColour = outcome.PanelColour;
    view_.InputColour = outcome.InputColour;
    view_.Comment = outcome.Comment;
    view_.TallyColour = outcome.SuccessFontColour;
    // The panel starts at the old points, and Tick moves it to countTo_.
    view_.Points = outcome.From;
    countTo_ = outcome.To;
    victory_ = outcome.Victory;
    victoryText_ = outcome.VictoryText;
    tally_ = outcome.Tally;
    view_.Counting = true;
}

// With From 10 and To 13, three ticks show 11, 12 and 13, and the fourth tick calls Finish.
void GameScreen::Tick() {
    if (!view_.Counting)
        return;
    // One value a step; the last value stands one step before the end.
    if (view_.Points != countTo_) {
        view_.Points += countTo_ > view_.Points ? 1 : -1;
        return;
    }
    Finish();
}

void GameScreen::Finish() {
    view_.Counting = false;
    // After a victory, the tally and the re-enabled buttons never appear.
    if (victory_) {
        view_.VictoryText = victoryText_;
        view_.Victory = true; // StartBB and AuswahlOpenBB stay disabled
    } else {
        view_.Tally = tally_;
        view_.OpenEnabled = true;
        view_.StartEnabled = true;
    }
    if (controlAfter_)
        view_.Control = *controlAfter_;
    controlAfter_.reset();
    ShowEnterButton();
}

void GameScreen::OpenSelection() {
    // Refused while a task is being counted, while the selection is already shown, or while
    // covered.
    if (!view_.OpenEnabled || !view_.WorkVisible || Covered())
        return;
    view_.WorkVisible = false;
    view_.SelectionVisible = true;
    view_.StartEnabled = false;
    view_.OpenEnabled = false;
    SetDefault(CloseDefault, true);
    ShowEnterButton();
}

// ShowWork also re-enables both buttons and refreshes the captions from the changed settings.
void GameScreen::CloseSelection() {
    if (SelectionOpen())
        ShowWork();
}

void GameScreen::ShowWork() {
    view_.SelectionVisible = false;
    view_.WorkVisible = true;
    view_.StartEnabled = true;
    view_.OpenEnabled = true;
    const settings::Caption gameType = settings::GameTypeCaption(game_);
    view_.GameType = gameType.Text;
    view_.TitleColour = gameType.Colour;
    view_.Selection = settings::SelectionCaption(game_);
    ShowEnterButton();
}

bool GameScreen::SelectionOpen() const {
    return view_.SelectionVisible && !Covered();
}

// The dedication covers the controls unless the options let covered controls answer. Once the game
// has ended, the controls are always covered.
bool GameScreen::Covered() const {
    return (view_.DedicationVisible && !options_.CoveredControlsAnswer) || view_.Ended;
}

// Works only while the selection is open and uncovered. Enter then moves to the close button.
void GameScreen::ToggleGameType() {
    if (!SelectionOpen())
        return;
    game_.SplitMode = !game_.SplitMode;
    view_.GameTypeToggle = settings::GameTypeToggleCaption(game_);
    HandDefaultToClose(SpieltypDefault);
}

void GameScreen::ToggleNumberKind() {
    if (!SelectionOpen())
        return;
    game_.DecimalMode = !game_.DecimalMode;
    view_.NumberKindToggle = settings::NumberKindToggleCaption(game_);
    HandDefaultToClose(DezbruchDefault);
}

void GameScreen::TickFamily(QuantityFamily f, bool ticked) {
    // Ticks outside 0..FamilyCount-1 are ignored.
    if (!SelectionOpen() || f < 0 || f >= FamilyCount)
        return;
    view_.FamilyTicked[f] = ticked;
    // When ApplyFamilyTick returns true, every family is shown ticked.
    if (ApplyFamilyTick(game_.Selection, f, ticked))
        view_.FamilyTicked.fill(true);
}

std::string GameScreen::SaveText() const {
    return settings::SettingsFileText(game_);
}

void GameScreen::Saved(bool stored) {
    if (!SelectionOpen())
        return;
    // On failure only the message changes; the defaults and focus stay as they were.
    if (!stored) {
        // Enter stays where it was.
        view_.Message = SaveFailedText;
        return;
    }
    HandDefaultToClose(SaveDefault);
}

void GameScreen::SetDefault(int button, bool isDefault) {
    // defaults_ holds the state, and DefaultChanges lists the changes for the host to apply until
    // Consumed clears them.
    defaults_[button] = isDefault;
    view_.DefaultChanges.push_back({std::string(DefaultButtonNames[button]), isDefault});
}

// A toggle or the save button hands Enter back to "&Zurück zum Spiel".
void GameScreen::HandDefaultToClose(int from) {
    SetDefault(from, false);
    // The button is disabled a moment: the focus goes back to the window.
    view_.Released = DefaultButtonNames[from];
    view_.Focus = "-";
    SetDefault(CloseDefault, true);
    ShowEnterButton();
}

void GameScreen::ToggleDedication() {
    // After End the dedication can no longer be toggled.
    if (view_.Ended)
        return;
    view_.DedicationVisible = !view_.DedicationVisible;
    ShowEnterButton();
}

void GameScreen::End() {
    // End is refused while covered, so it happens only once.
    if (Covered())
        return;
    view_.Ended = true;
    ShowEnterButton();
}

void GameScreen::Consumed() {
    // Clears the one-shot requests after the host has applied them; lasting fields such as texts
    // and colours stay.
    view_.NewTask = false;
    view_.SetInput = false;
    view_.DefaultChanges.clear();
    view_.Released.clear();
    view_.Focus.clear();
    view_.Message.clear();
    view_.Judged.reset();
}

practicelog::Header GameScreen::LogHeader(practicelog::Header header) const {
    // Only these three fields are filled; the others stay as the caller passed them.
    header.GameType = game_.SplitMode ? "zerlegen" : "verbinden";
    header.NumberKind = ToUtf8(game_.DecimalMode ? "Komma-Zahlen"_w : "natürliche Zahlen"_w);
    header.Selection = game_.Selection.Text();
    return header;
}

void GameScreen::ShowUnitKeys() {
    // The family's symbols, and the marks of the powers on keys of their own.
    view_.UnitKeys.clear();
    const QuantityFamily f = game_.CurrentFamily;
    for (int unit = 0; unit <= TopUnit[f]; ++unit)
        view_.UnitKeys.emplace_back(UnitSymbols[f][unit]);
    // A family with "m²" among its symbols gets one "²" key; the break adds each mark at most
    // once.
    for (std::string_view mark : {"²"_w, "³"_w})
        for (int unit = 0; unit <= TopUnit[f]; ++unit)
            if (UnitSymbols[f][unit].find(mark) != std::string_view::npos) {
                view_.UnitKeys.emplace_back(mark);
                break;
            }
}

void GameScreen::ShowEnterButton() {
    // Enter presses the first default button that is shown and enabled.
    const bool covered = Covered();
    const bool selection = view_.SelectionVisible && !covered;
    // The first entry belongs to the start button; the other four can be pressed only while the
    // selection is shown and uncovered.
    const bool pressable[] = {!covered && view_.StartEnabled, selection, selection, selection,
                              selection};
    // If no listed default can be pressed, Enter presses nothing.
    view_.DefaultButton.clear();
    for (std::size_t i = 0; i < defaults_.size(); ++i)
        if (defaults_[i] && pressable[i]) {
            view_.DefaultButton = DefaultButtonNames[i];
            return;
        }
}

} // namespace screen
