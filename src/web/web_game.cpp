// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The same sequence as the desktop window's handlers, step for step, with
// the controls replaced by the fields of a View.
#include "web/web_game.h"

#include <string_view>

#include "engine/checkers.h"
#include "engine/cycle.h"
#include "engine/generator.h"
#include "engine/scoring.h"
#include "engine/window_texts.h"
#include "model/cp1252.h"
#include "settings/settings_form.h"

namespace web {

using namespace engine;
using namespace model;
using namespace model::literals;

namespace {

// The designed colours the cycle sets.
constexpr Rgb Blush{255, 224, 225};
constexpr Rgb Maroon{128, 0, 0};
constexpr Rgb WindowText{0, 0, 0};

// StartClick compares the button's caption with this text to decide whether to pose a task or
// judge the input, so the caption holds the cycle's state.
constexpr std::string_view PoseCaption = "&Aufgabe stellen";
constexpr std::string_view JudgeCaption = "Eingabe &prüfen"_w;

// The text of wwwL's second line, as in the desktop window.
constexpr std::string_view MakerAddress = "www.example.org";

// Joins the family name with every unit symbol from 0 to TopUnit. Symbols a, b, c give "Name (a,
// b, c)".
std::string FamilyCaption(QuantityFamily f) {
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

// Sets the texts and colours the window shows before Start reads any settings.
WebGame::WebGame(Random& random) : random_(random) {
    view_.TaskTitle = "Aufgabe, Lösung und Kontrolle:"_w;
    view_.TaskLine = "Hier erscheint die Aufgabe";
    view_.Input = "Hier musst du die Lösung eintippen"_w;
    view_.SetInput = true;
    view_.Control = "Hier erscheint zur Kontrolle die richtige Lösung"_w;
    for (std::string_view line : HelpLines)
        view_.Hints.emplace_back(line);
    view_.PointsColour = Maroon;
    view_.InputColour = Blush;
    view_.TallyColour = WindowText;
    view_.StartCaption = PoseCaption;
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        view_.FamilyCaptions[f] = FamilyCaption(f);
}

void WebGame::Start(const std::optional<std::string>& settings) {
    view_.VersionText = "Tannwerk\rv II.1.01ß - iii/mmxiii"_w;
    view_.WwwText = "Freeware\r" + std::string(MakerAddress);
    view_.DedicationVisible = false;
    // With no settings text, ReadSettings is given a reader that fills nothing and answers -1 to
    // every call.
    if (settings)
        settings::ReadSettingsText(game_, *settings);
    else
        settings::ReadSettings(game_, [](char*, std::size_t) { return std::int64_t(-1); });
    // The toggle captions are read from game_ after the settings, so they match what was loaded.
    view_.GameTypeToggle = settings::GameTypeToggleCaption(game_);
    view_.NumberKindToggle = settings::NumberKindToggleCaption(game_);
    // Both counts are zeroed after the settings are read, so a game always starts with no tasks
    // and no right answers.
    game_.TaskCount = 0;
    game_.RightCount = 0;
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        view_.FamilyTicked[f] = game_.Selection.IsSelected(f);
    ShowWork();
    // Only StartBB holds the default role at start-up, matching the order of the enum.
    defaults_ = {true, false, false, false, false};
    view_.Focus = "StartBB";
    ShowUnitKeys();
    ShowEnterButton();
}

void WebGame::StartClick(const std::string& input) {
    // A call while any of these holds is ignored.
    if (!view_.StartEnabled || view_.DedicationVisible || view_.Ended)
        return; // a disabled or covered button cannot be clicked
    // Posing clears the input and control lines, locks AuswahlOpenBB, poses a task and unlocks the
    // input. The other branch locks the input again and judges the text as typed.
    if (view_.StartCaption == PoseCaption) {
        view_.OpenEnabled = false;
        view_.InputColour = Blush;
        view_.StartCaption = JudgeCaption;
        view_.Input.clear();
        view_.SetInput = true;
        view_.Control.clear();
        PoseNextTask();
        view_.InputReadOnly = false;
        view_.Focus = "EingabeE";
        defaults_[0] = true;
        ShowUnitKeys();
    } else {
        view_.InputReadOnly = true;
        view_.StartCaption = PoseCaption;
        ShowJudgement(CheckAnswer(game_, input), input);
    }
    ShowEnterButton();
}

void WebGame::PoseNextTask() {
    std::optional<PosedTask> posed;
    if (returning_) {
        posed = returning_->Pose(game_, random_);
        // The posed kind is kept so ShowJudgement can record the verdict for it.
        kind_ = posed->Kind;
    } else {
        // Without returning, BeginExercise must run before MakeExercise. The PosedTask then
        // carries no kind and is not marked as returning.
        BeginExercise(game_, random_);
        posed = PosedTask{MakeExercise(game_, random_), {}, false};
    }
    const Exercise& exercise = posed->Task;
    view_.TaskTitle = exercise.Title;
    view_.Hints.assign(exercise.Hints.begin(), exercise.Hints.end());
    // the memo's first spacer says why the task came again
    if (posed->Returning && !view_.Hints.empty())
        view_.Hints[0] = returning_->HintLine(posed->Kind);
    view_.TaskLine = exercise.TaskLine;
    // The input line is replaced by BadInputText only when the exercise reports that its task
    // looks wrong.
    if (exercise.TaskLooksWrong)
        view_.Input = BadInputText();
}

void WebGame::EnableReturning(const std::string& cards) {
    // Card text that cannot be read gives an empty CardFile instead of failing.
    returning_ = std::make_unique<Returning>(ReadCardFile(cards).value_or(CardFile{}));
}

std::string WebGame::CardsText() const {
    return returning_ ? CardFileText(returning_->Cards()) : std::string();
}

void WebGame::ShowJudgement(const Judgement& judgement, const std::string& input) {
    // A typed text stays as the pupil typed it where the answer is kept.
    if (input != judgement.InputText) {
        view_.Input = judgement.InputText;
        view_.SetInput = true;
    }
    // Clears any held control line from an earlier judgement. This one is shown now or held until
    // counting ends in Tick.
    controlAfter_.reset();
    if (judgement.ControlBeforeScoring)
        view_.Control = judgement.ControlText;
    else
        controlAfter_ = judgement.ControlText;

    // StartBB stays disabled while the points count. Tick enables it again unless the game is won.
    view_.StartEnabled = false;
    const ScoreOutcome outcome = ApplyVerdict(game_, random_, judgement.Verdict);
    // kind_ is cleared after recording, so each posed task is recorded at most once.
    if (returning_ && kind_) {
        returning_->Record(*kind_, outcome.Verdict);
        kind_.reset();
    }
    view_.PointsColour = outcome.PanelColour;
    view_.InputColour = outcome.InputColour;
    view_.Comment = outcome.Comment;
    view_.TallyColour = outcome.SuccessFontColour;
    view_.Points = outcome.From;
    // The target, victory and tally are held here and shown only when Tick has counted the points
    // to the target.
    countTo_ = outcome.To;
    victory_ = outcome.Victory;
    victoryText_ = outcome.VictoryText;
    tally_ = outcome.Tally;
    view_.Counting = true;
}

// Each call moves Points one step toward countTo_. Counting from 3 to 7 takes four stepping calls,
// and a fifth call finishes.
void WebGame::Tick() {
    if (!view_.Counting)
        return;
    if (view_.Points != countTo_) {
        view_.Points += countTo_ > view_.Points ? 1 : -1;
        return;
    }
    // On finishing, the page shows either the victory or the tally with both buttons enabled, then
    // the held control line.
    view_.Counting = false;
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
    ShowEnterButton();
}

void WebGame::OpenSelection() {
    // The panel opens only from the enabled, visible and uncovered work panel.
    if (!view_.OpenEnabled || !view_.WorkVisible || view_.DedicationVisible || view_.Ended)
        return;
    view_.WorkVisible = false;
    view_.SelectionVisible = true;
    view_.StartEnabled = false;
    view_.OpenEnabled = false;
    // AuswahlCloseBB becomes a default button. StartBB keeps its flag, but Enter cannot press it
    // while the selection is shown.
    defaults_[1] = true;
    ShowEnterButton();
}

void WebGame::CloseSelection() {
    if (SelectionOpen())
        ShowWork();
}

// Refreshes the game type and selection captions from game_, so changes made in the panel show
// once it closes.
void WebGame::ShowWork() {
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

// The selection counts as open only while it is shown and not covered by the dedication or ended.
bool WebGame::SelectionOpen() const {
    return view_.SelectionVisible && !view_.DedicationVisible && !view_.Ended;
}

void WebGame::ToggleGameType() {
    if (!SelectionOpen())
        return;
    game_.SplitMode = !game_.SplitMode;
    view_.GameTypeToggle = settings::GameTypeToggleCaption(game_);
    // Each toggle hands the default role from its own button to AuswahlCloseBB.
    HandDefaultToClose(SpieltypDefault);
}

void WebGame::ToggleNumberKind() {
    if (!SelectionOpen())
        return;
    game_.DecimalMode = !game_.DecimalMode;
    view_.NumberKindToggle = settings::NumberKindToggleCaption(game_);
    HandDefaultToClose(DezbruchDefault);
}

void WebGame::TickFamily(QuantityFamily f, bool ticked) {
    if (!SelectionOpen() || f < 0 || f >= FamilyCount)
        return;
    view_.FamilyTicked[f] = ticked;
    // When ApplyFamilyTick returns true, every family box is shown ticked, not just this one.
    if (ApplyFamilyTick(game_.Selection, f, ticked))
        view_.FamilyTicked.fill(true);
}

std::string WebGame::SaveText() const {
    return settings::SettingsFileText(game_);
}

void WebGame::Saved(bool stored) {
    if (!SelectionOpen())
        return;
    // On failure, only the message is set and the default buttons stay as they were.
    if (!stored) {
        // Enter stays where it was.
        view_.Message = "Die Auswahl konnte nicht gespeichert werden.";
        return;
    }
    HandDefaultToClose(SaveDefault);
}

// Clears the default flag of `from`, sets AuswahlCloseBB's flag, and picks the Enter button again.
void WebGame::HandDefaultToClose(int from) {
    defaults_[from] = false;
    // Disabling the button took the focus from it, back to the window.
    view_.Focus = "-";
    defaults_[CloseDefault] = true;
    ShowEnterButton();
}

void WebGame::ToggleDedication() {
    // The dedication can no longer be toggled once the game has ended.
    if (view_.Ended)
        return;
    view_.DedicationVisible = !view_.DedicationVisible;
    ShowEnterButton();
}

void WebGame::End() {
    // End is ignored while the dedication covers the window.
    if (view_.DedicationVisible)
        return; // covered
    view_.Ended = true;
    ShowEnterButton();
}

// The page calls this after applying the view, so the input text, focus and message act only once.
void WebGame::Consumed() {
    view_.SetInput = false;
    view_.Focus.clear();
    view_.Message.clear();
}

// Lists every unit symbol of the current family, then adds each power mark once if any symbol
// contains it. For example, a family with a "²" symbol gets one extra "²" key.
void WebGame::ShowUnitKeys() {
    // The family's symbols, and the marks of the powers on keys of their own.
    view_.UnitKeys.clear();
    const QuantityFamily f = game_.CurrentFamily;
    for (int unit = 0; unit <= TopUnit[f]; ++unit)
        view_.UnitKeys.emplace_back(UnitSymbols[f][unit]);
    for (std::string_view mark : {"²"_w, "³"_w})
        for (int unit = 0; unit <= TopUnit[f]; ++unit)
            if (UnitSymbols[f][unit].find(mark) != std::string_view::npos) {
                view_.UnitKeys.emplace_back(mark);
                break;
            }
}

void WebGame::ShowEnterButton() {
    // Enter presses the first default button that is shown and enabled, in
    // the desktop window's order.
    const bool covered = view_.DedicationVisible || view_.Ended;
    // The last four default buttons all sit on the selection panel, so they share one pressable
    // test.
    const bool selection = view_.SelectionVisible && !covered;
    const bool pressable[] = {!covered && view_.StartEnabled, selection, selection, selection,
                              selection};
    static constexpr const char* Names[] = {"StartBB", "AuswahlCloseBB", "AuswahlSaveBB",
                                            "SpieltypBB", "DezbruchBB"};
    view_.DefaultButton.clear();
    // The first button in enum order with both its flag and pressable set is named. When none
    // qualifies, DefaultButton stays empty.
    for (int i = 0; i < DefaultCount; ++i)
        if (defaults_[i] && pressable[i]) {
            view_.DefaultButton = Names[i];
            return;
        }
}

} // namespace web
