// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// One script of a pupil's actions played twice from the same seed: through
// the desktop window's real controls, and through the game screen alone as
// the web page drives it. After every step both must show the same.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "base/text.h"
#include "engine/checkers.h"
#include "screen/game_screen.h"
#include "ui/window_fixture.h"

namespace {

// What a pupil reads off the window, as UTF-8.
struct Seen {
    // Plays one script on the desktop window and on a bare screen::GameScreen, then compares the
    // two. Page holds the game screen and its own Windows-1252 input line, and the fixture reads
    // the window's named widgets. Both sides fill the same Seen record, so one equality covers
    // every caption, flag and tick. Both generators are seeded with 2026, so identical actions
    // must pose identical tasks. Each Step acts on the window and makes the matching page call,
    // and the two sides are compared after every step.
    std::string Title, Task, Input, Control, GameType, Selection, Comment, Points, Tally;
    std::string StartCaption, TypeToggle, KindToggle, Ticks;
    bool StartEnabled = false, OpenEnabled = false, InputReadOnly = false;
    bool Work = false, Choosing = false, Victory = false;
    // Defaulted equality compares every field, so a new field in Seen is compared as soon as both
    // Read functions fill it.
    bool operator==(const Seen&) const = default;
};

// Lets gtest print both sides in full when EXPECT_EQ on two Seen values fails.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "title=" << s.Title << " task=" << s.Task << " input=" << s.Input
              << " control=" << s.Control << " type=" << s.GameType << " sel=" << s.Selection
              << " comment=" << s.Comment << " points=" << s.Points << " tally=" << s.Tally
              << " start=" << s.StartCaption << "/" << s.StartEnabled << " open=" << s.OpenEnabled
              << " ro=" << s.InputReadOnly << " work=" << s.Work << " choosing=" << s.Choosing
              << " toggles=" << s.TypeToggle << "|" << s.KindToggle << " ticks=" << s.Ticks
              << " victory=" << s.Victory;
}

// The page's view holds Windows-1252 text; converting it with base::FromCp1252 makes it comparable
// with the window's text in UTF-8.
std::string Utf8Of(std::string_view cp1252) {
    return base::FromCp1252(cp1252).toStdString();
}

// The screen with an input line, as the page keeps it.
struct Page {
    engine::PcgRandom random{2026};
    screen::GameScreen game{random};
    std::string input; // Windows-1252

    // Copies the view's input into the page's line only when SetInput asks for it, then marks the
    // view consumed; every page action ends with this call.
    void Shown() {
        if (game.Shown().SetInput)
            input = game.Shown().Input;
        game.Consumed();
    }
    // Ticks until the view stops counting; the cap of 5000 ticks ends the loop even if Counting
    // never clears.
    void CountDown() {
        for (int i = 0; i < 5000 && game.Shown().Counting; ++i)
            game.Tick();
    }
    Seen Read() const {
        const screen::View& v = game.Shown();
        Seen s{Utf8Of(v.TaskTitle),
               Utf8Of(v.TaskLine),
               Utf8Of(input),
               Utf8Of(v.Control),
               Utf8Of(v.GameType),
               Utf8Of(v.Selection),
               Utf8Of(v.Comment),
               std::to_string(v.Points),
               Utf8Of(v.Tally),
               Utf8Of(v.StartCaption),
               Utf8Of(v.GameTypeToggle),
               Utf8Of(v.NumberKindToggle),
               {}};
        // One '+' or '-' per family, in the same form the window side builds from its check boxes.
        for (bool ticked : v.FamilyTicked)
            s.Ticks += ticked ? '+' : '-';
        s.StartEnabled = v.StartEnabled;
        s.OpenEnabled = v.OpenEnabled;
        s.InputReadOnly = v.InputReadOnly;
        s.Work = v.WorkVisible;
        s.Choosing = v.SelectionVisible;
        s.Victory = v.Victory;
        return s;
    }
};

class ScreenParityTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Replaces the fixture's window with one driven by windowRandom_, which is seeded like the
        // Page's generator so both draw the same tasks.
        window_ = std::make_unique<ui::TMesswirbel>(windowRandom_);
    }

    // Tries a line edit, then a label, and otherwise reads the name as a push button.
    std::string Text(const char* name) {
        if (auto* edit = Find<QLineEdit>(&Window(), name))
            return edit->text().toStdString();
        if (auto* label = Find<QLabel>(&Window(), name))
            return label->text().toStdString();
        return Control<QPushButton>(name)->text().toStdString();
    }

    Seen Read() {
        Seen s{Text("AufgabeTitelL"),
               Text("AufgabeE"),
               Text("EingabeE"),
               Text("KontrollE"),
               Text("SpieltypL"),
               Text("AuswahlL"),
               Text("KommentarL"),
               Text("PunkteL"),
               Text("ErfolgsL"),
               Text("StartBB"),
               Text("SpieltypBB"),
               Text("DezbruchBB"),
               {}};
        for (int f = 0; f < model::FamilyCount; ++f)
            s.Ticks += Window().FamilyChecks()[f]->isChecked() ? '+' : '-';
        s.StartEnabled = Control<QPushButton>("StartBB")->isEnabled();
        s.OpenEnabled = Control<QPushButton>("AuswahlOpenBB")->isEnabled();
        s.InputReadOnly = Control<QLineEdit>("EingabeE")->isReadOnly();
        s.Work = Control<QWidget>("ArbeitsP")->isVisible();
        s.Choosing = Control<QWidget>("AuswahlP")->isVisible();
        s.Victory = Control<QWidget>("vicP")->isVisible();
        return s;
    }

    engine::PcgRandom windowRandom_{2026};
};

// A step of the script: the same action on the window and on the page.
struct Step {
    const char* name;
    std::function<void(Page&)> act;
};

TEST_F(ScreenParityTest, OneScriptShowsTheSameInTheWindowAndOnThePage) {
    Page page;
    Start();
    page.game.Start(std::nullopt);
    page.Shown();
    ASSERT_EQ(Read(), page.Read()) << "start-up";

    // Builds a step that clicks the named window button, runs the matching page call and then
    // refreshes the page view.
    auto click = [this](const char* button, std::function<void(Page&)> onPage) {
        return [this, button, onPage](Page& p) {
            Control<QPushButton>(button)->click();
            onPage(p);
            p.Shown();
        };
    };
    auto type = [this](bool right) {
        return [this, right](Page& p) {
            // The right answer is used as it is, or with a '0' appended for a wrong one; it is
            // built in Windows-1252 for the page and converted for the window.
            const std::string answer = engine::RightAnswerText(p.game.Game()) + (right ? "" : "0");
            Control<QLineEdit>("EingabeE")->setText(base::FromCp1252(answer));
            p.input = answer;
        };
    };
    // Judging refreshes the page once, then ticks its count-down to the end before click's own
    // refresh runs.
    auto judge = click("StartBB", [](Page& p) {
        p.game.StartClick(p.input);
        p.Shown();
        p.CountDown();
    });
    auto pose = click("StartBB", [](Page& p) { p.game.StartClick(p.input); });
    // Each judge step uses the text its preceding type step put in both inputs; the toggles and
    // the untick run while the selection is open, and the split task is posed only after it
    // closes.
    const Step script[] = {
        {"pose", pose},
        {"type right", type(true)},
        {"judge right", judge},
        {"pose again", pose},
        {"type wrong", type(false)},
        {"judge wrong", judge},
        {"open selection", click("AuswahlOpenBB", [](Page& p) { p.game.OpenSelection(); })},
        {"toggle type", click("SpieltypBB", [](Page& p) { p.game.ToggleGameType(); })},
        {"toggle kind", click("DezbruchBB", [](Page& p) { p.game.ToggleNumberKind(); })},
        {"untick lengths",
         [this](Page& p) {
             // The window's box is clicked directly, and the page gets the same change through
             // TickFamily with the new state false.
             Window().FamilyChecks()[0]->click();
             p.game.TickFamily(0, false);
             p.Shown();
         }},
        {"close selection", click("AuswahlCloseBB", [](Page& p) { p.game.CloseSelection(); })},
        {"pose split", pose},
        {"type right", type(true)},
        {"judge split", judge},
    };
    for (const Step& step : script) {
        step.act(page);
        EXPECT_EQ(Read(), page.Read()) << step.name;
    }
    // Three tasks were posed, and after the right, wrong and split answers the two scores must
    // agree.
    EXPECT_EQ(Window().Game().TaskCount, 3);
    EXPECT_EQ(Window().Game().Score, page.game.Game().Score);
}

} // namespace
