// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games through the real window: posing, typing, Enter, judging,
// the counting points display, the tally and the victory panel.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <string>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "engine/level_checks.h"
#include "engine/levels.h"
#include "model/cp1252.h"
#include "platform/default_buttons.h"
#include "support/row_name.h"
#include "ui/returning_files.h"
#include "window_fixture.h"

using namespace ui;
using namespace platform;
using base::FromCp1252;
using base::ToCp1252;
using namespace engine;
using namespace model;

namespace {

// Test fixture for whole game cycles on the fixture's window. Its helpers look up controls by
// object name through Control, and the scripted random source random_ hands the game each draw it
// asks for, in queue order.
class CycleTest : public WindowTest {
protected:
    QPushButton* Button(const char* name) { return Control<QPushButton>(name); }
    QLineEdit* Edit(const char* name) { return Control<QLineEdit>(name); }
    QString LabelText(const char* name) { return Control<QLabel>(name)->text(); }
    // Edit lines keep their colour in the Base role and panels keep theirs in the Window role, so
    // callers pass QPalette::Base when they look at EingabeE.
    QColor Background(const char* name, QPalette::ColorRole role = QPalette::Window) {
        return Control<QWidget>(name)->palette().color(role);
    }

    // Draws are appended, not replaced. A test therefore queues the exercise draws before posing
    // and the points draw before judging. A later check that random_.Draws is empty shows that
    // every queued draw was taken.
    void Script(const std::vector<std::int32_t>& draws) {
        random_.Draws.insert(random_.Draws.end(), draws.begin(), draws.end());
    }

    // Presses "&Aufgabe stellen" with the mouse.
    void Pose() {
        // The caption is checked first, so a pose in the wrong phase fails instead of judging. As
        // with any gtest ASSERT in a void helper, a failure returns only from this helper, not
        // from the test.
        ASSERT_EQ(Button("StartBB")->text(), Utf8("&Aufgabe stellen"));
        QTest::mouseClick(Button("StartBB"), Qt::LeftButton);
    }

    // Types the answer into the input line and presses Enter there.
    void Answer(const QString& text) {
        QLineEdit* input = Edit("EingabeE");
        // Posing moves the focus to the input line. Without that, the typed keys would land
        // elsewhere, so the helper stops here.
        ASSERT_EQ(QApplication::focusWidget(), input);
        QTest::keyClicks(input, text);
        // Enter in the input line judges the answer. The checks after each call expect the
        // judging, points count included, to be over once it returns.
        QTest::keyClick(input, Qt::Key_Return);
    }

    std::vector<QString> HintLines() {
        // Index 0 is the memo's first line. Callers use at(), so a memo with fewer lines throws
        // instead of reading past the end.
        const QStringList lines =
            Control<QPlainTextEdit>("HinweisM")->toPlainText().split(QLatin1Char('\n'));
        return std::vector<QString>(lines.begin(), lines.end());
    }
};

// One right answer with the default settings (Breadth 5), checking the shown task, the hint, the
// captions before and after judging, the colours and the stored score.
TEST_F(CycleTest, WorkedExampleFromStartToEnd) {
    Start();
    Script(LengthExerciseDraws());
    Pose();

    EXPECT_EQ(LabelText("AufgabeTitelL"), Utf8("* Längenmaße *"));
    EXPECT_EQ(Edit("AufgabeE")->text(), Utf8("792 m 1 dm 8 cm  = "));
    EXPECT_EQ(HintLines().at(1),
              Utf8("Schreibe als ganze Zahl mit der kleinsten angegebenen Einheit!"));
    EXPECT_EQ(Button("StartBB")->text(), Utf8("Eingabe &prüfen"));
    EXPECT_EQ(Edit("EingabeE")->text(), QString());
    EXPECT_EQ(Edit("KontrollE")->text(), QString());

    // This draw is queued only now because the points draw is taken when the answer is judged,
    // after the pose has used up the exercise draws.
    Script({4}); // the random part of the points
    Answer(Utf8("79218 cm"));

    EXPECT_EQ(LabelText("KommentarL"), Utf8("r i c h t i g !"));
    EXPECT_EQ(LabelText("PunkteL"), Utf8("34")); // 4 + 6 x 5
    EXPECT_EQ(LabelText("ErfolgsL"), Utf8("[ 1 r.; 0 f.]"));
    EXPECT_EQ(Edit("KontrollE")->text(), Utf8("79218 cm"));
    EXPECT_EQ(Edit("EingabeE")->text(), Utf8("79218 cm"));
    // A right answer turns the points panel green, the input line light green and the tally dark
    // green. The wrong answer in ModeTest expects red, pink and dark red instead.
    EXPECT_EQ(Background("PunkteP"), QColor(0, 128, 0));
    EXPECT_EQ(Background("EingabeE", QPalette::Base), QColor(192, 255, 192));
    EXPECT_EQ(Control<QLabel>("ErfolgsL")->palette().color(QPalette::WindowText), QColor(0, 64, 0));
    EXPECT_EQ(Window().Game().Score, 34);
    EXPECT_TRUE(random_.Draws.empty());
}

// One row per exercise mode: the settings line that selects it, the task shown, the hint's second
// line, a typed answer, the solution KontrollE shows and the input line's text after judging.
struct ModeCase {
    const char* name;
    QByteArray modeLine;
    const char* task;
    const char* hint;
    const char* answer;
    const char* control;
    const char* inputAfter; // what the input line shows once judged
};

class ModeTest : public CycleTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, RightThenWrongAnswer) {
    const ModeCase& c = GetParam();
    // The file is written before Start so the window can read it at start-up. Its lines end in CR
    // LF.
    WriteSettingsFile("header\r\n" + c.modeLine + "\r\n+------\r\n"); // lengths only, Breadth 2
    Start();

    Script(LengthExerciseDraws());
    Pose();
    EXPECT_EQ(Edit("AufgabeE")->text(), Utf8(c.task));
    EXPECT_EQ(HintLines().at(1), Utf8(c.hint));
    // The fourth hint line names the family and the units it refuses.
    EXPECT_EQ(HintLines().at(3), Utf8("Längenmaße. Unzulässig: Dekameter, Hektometer"));

    Script({9});
    Answer(Utf8(c.answer));
    EXPECT_EQ(LabelText("KommentarL"), Utf8("r i c h t i g !"));
    EXPECT_EQ(Edit("KontrollE")->text(), Utf8(c.control));
    EXPECT_EQ(Edit("EingabeE")->text(), Utf8(c.inputAfter));
    EXPECT_EQ(LabelText("PunkteL"), Utf8("21")); // 9 + 6 x 2
    EXPECT_EQ(LabelText("ErfolgsL"), Utf8("[ 1 r.; 0 f.]"));

    // The same exercise again, answered one too many.
    Script(LengthExerciseDraws());
    Pose();
    // Right after posing, the input line already has its posing colour. This is neither the light
    // green left by the earlier right answer nor the pink of a judged wrong one.
    EXPECT_EQ(Background("EingabeE", QPalette::Base), QColor(255, 224, 225));
    Answer(Utf8("1 mm"));
    EXPECT_EQ(LabelText("KommentarL"), Utf8("f a l s c h !"));
    // 21 x 76 = 1596, and integer division by 100 gives 15, so the .96 is dropped, not rounded.
    EXPECT_EQ(LabelText("PunkteL"), Utf8("15")); // 21 x 76 / 100
    EXPECT_EQ(LabelText("ErfolgsL"), Utf8("[ 1 r.; 1 f.]"));
    // The same draws posed the same exercise, so the control line shows the same solution as
    // before.
    EXPECT_EQ(Edit("KontrollE")->text(), Utf8(c.control));
    EXPECT_EQ(Background("PunkteP"), QColor(255, 0, 0));
    EXPECT_EQ(Background("EingabeE", QPalette::Base), QColor(255, 192, 192));
    EXPECT_EQ(Control<QLabel>("ErfolgsL")->palette().color(QPalette::WindowText),
              QColor(128, 0, 0));
    EXPECT_TRUE(random_.Draws.empty());
}

// Each row types the answer differently from the control text and is still judged right: "792m 1
// dm 8cm" lacks blanks, "792 m 1 dm 8 cm 0 mm" adds a zero part, "792.18 m" uses a point for the
// comma and "79 218 cm" has a thousands blank. In split modes the input line is replaced by the
// normalised form; in combine modes it keeps what was typed.
INSTANTIATE_TEST_SUITE_P(
    AllFour, ModeTest,
    ::testing::Values(ModeCase{"SplitNatural", "zerlegen, ", "79218 cm = ",
                               "Schreibe als gemischte Größe mit ganzzahligen Maßzahlen!",
                               "792m 1 dm 8cm", "792 m 1 dm 8 cm ", "792 m 1 dm 8 cm "},
                      ModeCase{"SplitDecimal", "zerlegen, Komma-Zahlen", "792,18 m = ",
                               "Schreibe als gemischte Größe mit ganzzahligen Maßzahlen!",
                               "792 m 1 dm 8 cm 0 mm", "792 m 1 dm 8 cm ", "792 m 1 dm 8 cm "},
                      ModeCase{"CombineDecimal", " Komma-Zahlen", "792 m 1 dm 8 cm  = ",
                               "Schreibe als Kommazahl mit der größten angegebenen Einheit!",
                               "792.18 m", "792,18 m", "792.18 m"},
                      ModeCase{"CombineNatural", " ", "792 m 1 dm 8 cm  = ",
                               "Schreibe als ganze Zahl mit der kleinsten angegebenen Einheit!",
                               "79 218 cm", "79218 cm", "79 218 cm"}),
    RowName);

// Walks the start button, the input line and the selection button through each phase: before the
// first exercise, judging, counting, after judging, selection open, and the next pose by Enter.
TEST_F(CycleTest, StatesOfTheCycle) {
    Start();
    QPushButton* start = Button("StartBB");
    QPushButton* open = Button("AuswahlOpenBB");
    QLineEdit* input = Edit("EingabeE");

    // Before the first exercise.
    EXPECT_EQ(start->text(), Utf8("&Aufgabe stellen"));
    EXPECT_TRUE(start->isEnabled());
    // Defaults() reports which button Enter presses. StartBB holds that role both before the first
    // exercise and while an answer is awaited.
    EXPECT_TRUE(Window().Defaults().IsDefault(start));
    EXPECT_FALSE(input->isReadOnly());
    EXPECT_EQ(input->text(), Utf8("Hier musst du die Lösung eintippen"));
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(Control<QWidget>("ArbeitsP")->isVisible());

    // Judge phase.
    Script(LengthExerciseDraws());
    Pose();
    EXPECT_EQ(start->text(), Utf8("Eingabe &prüfen"));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(Window().Defaults().IsDefault(start));
    EXPECT_FALSE(input->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), input);
    EXPECT_FALSE(open->isEnabled());
    // The selection cannot be opened with an exercise on screen.
    QTest::mouseClick(open, Qt::LeftButton);
    // The selection button is disabled, so the click before this check must leave the selection
    // panel hidden.
    EXPECT_FALSE(Control<QWidget>("AuswahlP")->isVisible());

    // While the points count: looked at from inside the first pause.
    struct Seen {
        // done starts false and each flag starts opposite to its expected value, so a lambda that
        // never ran fails the checks below.
        bool done = false;
        QString caption;
        bool startEnabled = true, readOnly = false, openEnabled = true;
    } seen;
    // A zero-delay timer fires only when the event loop next runs. Answer returns with judging
    // over and done is asserted afterwards, so it can only have fired inside the count's pauses.
    QTimer::singleShot(0, &Window(), [&] {
        seen = {true, start->text(), start->isEnabled(), input->isReadOnly(), open->isEnabled()};
    });
    // A random part of 0 makes the count run from 0 up to 6 x 5 = 30.
    Script({0});
    Answer(Utf8("79218 cm"));
    ASSERT_TRUE(seen.done);
    EXPECT_EQ(seen.caption, Utf8("&Aufgabe stellen"));
    EXPECT_FALSE(seen.startEnabled);
    EXPECT_TRUE(seen.readOnly);
    EXPECT_FALSE(seen.openEnabled);

    // Pose phase after a judgement.
    EXPECT_EQ(start->text(), Utf8("&Aufgabe stellen"));
    EXPECT_TRUE(start->isEnabled());
    // After judging, the input line stays read-only and keeps the typed answer.
    EXPECT_TRUE(input->isReadOnly());
    EXPECT_EQ(input->text(), Utf8("79218 cm"));
    EXPECT_TRUE(open->isEnabled());

    // Selection open.
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_TRUE(Control<QWidget>("AuswahlP")->isVisible());
    EXPECT_FALSE(Control<QWidget>("ArbeitsP")->isVisible());
    // While the selection is open, StartBB and the selection button are both disabled. Closing the
    // selection enables StartBB again.
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(open->isEnabled());
    QTest::mouseClick(Button("AuswahlCloseBB"), Qt::LeftButton);
    EXPECT_TRUE(start->isEnabled());

    // Enter poses the next exercise: the read-only input line holds the
    // focus, StartBB is the default button.
    Script(LengthExerciseDraws());
    // With the read-only input line focused, Enter reaches the default button StartBB and poses.
    PressEnter();
    EXPECT_EQ(start->text(), Utf8("Eingabe &prüfen"));
    EXPECT_FALSE(input->isReadOnly());
    // Two exercises have now been posed in this test.
    EXPECT_EQ(Window().Game().TaskCount, 2);
}

// Enter on an untouched input line judges an empty answer. With no score yet, the wrong answer
// leaves the points at 0.
TEST_F(CycleTest, EmptyAnswerIsJudgedWrong) {
    Start();
    Script(LengthExerciseDraws());
    Pose();
    QTest::keyClick(Edit("EingabeE"), Qt::Key_Return);
    EXPECT_EQ(LabelText("KommentarL"), Utf8("f a l s c h !"));
    EXPECT_EQ(LabelText("PunkteL"), Utf8("0"));
    EXPECT_EQ(LabelText("ErfolgsL"), Utf8("[ 0 r.; 1 f.]"));
}

// Each exercise starts with a fresh input line: Ctrl+Z right after posing
// brings back neither the line's first text nor the last answer, while
// typing within the exercise can be undone as usual.
TEST_F(CycleTest, UndoAfterPosingLeavesTheInputLineEmpty) {
    Start();
    QLineEdit* input = Edit("EingabeE");
    // Two rounds are run, so the second round checks a fresh exercise after an answer was judged
    // in the first.
    for (int task = 1; task <= 2; ++task) {
        SCOPED_TRACE(task);
        Script(LengthExerciseDraws());
        Pose();
        ASSERT_EQ(QApplication::focusWidget(), input);
        // Posing leaves no undo history, so neither the prompt nor the previous answer can come
        // back.
        EXPECT_FALSE(input->isUndoAvailable());
        // Three Ctrl+Z presses. The checks after each call expect an empty line whether or not
        // there was anything to undo.
        const auto undoAll = [&] {
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
        };
        undoAll();
        EXPECT_EQ(input->text(), QString());

        QTest::keyClicks(input, Utf8("79218 cm"));
        EXPECT_TRUE(input->isUndoAvailable());
        undoAll();
        EXPECT_EQ(input->text(), QString());
        QTest::keyClicks(input, Utf8("79218 cm"));
        Script({0});
        // After judging, the line keeps the typed text.
        QTest::keyClick(input, Qt::Key_Return);
        EXPECT_EQ(input->text(), Utf8("79218 cm"));
    }
}

// Builds its own window on a seeded StdRandom instead of the scripted source. The settings row
// holds a single plus sign, and each of the 60 poses must show the Zeiten title. click() needs
// neither focus nor a mouse position.
TEST_F(CycleTest, OneSelectedFamilyGivesOnlyThatFamily) {
    WriteSettingsFile("h\r\n \r\n---+---\r\n");
    StdRandom real(20261217);
    TMesswirbel window(real);
    ShowAndActivate(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* start = Find<QPushButton>(&window, "StartBB");
    for (int i = 0; i < 60; ++i) {
        start->click(); // pose
        ASSERT_EQ(Find<QLabel>(&window, "AufgabeTitelL")->text(), Utf8("* Zeiten *"));
        // A second click judges the still empty answer and returns to the pose phase, so each
        // round adds one task.
        start->click(); // judge the empty answer
    }
    EXPECT_EQ(window.Game().TaskCount, 60);
}

// Victory needs a score above 1000. Reaching exactly 1000 keeps the game going; passing it shows
// the victory panel.
TEST_F(CycleTest, VictoryOnlyPastOneThousand) {
    Start();
    GameState& game = Window().Game();
    // With Breadth 5 a right answer earns 6 x 5 = 30 plus the random part, which the sums below
    // rely on.
    ASSERT_EQ(game.Breadth, 5);

    Script(LengthExerciseDraws());
    Pose();
    // The score is set after posing and before judging, so the count starts from 970.
    game.Score = 970;
    Script({0});
    Answer(Utf8("79218 cm")); // 970 + 0 + 30 = 1000
    EXPECT_EQ(LabelText("PunkteL"), Utf8("1000"));
    // At exactly 1000 the victory panel stays hidden.
    EXPECT_FALSE(Control<QWidget>("vicP")->isVisible());
    EXPECT_TRUE(Button("StartBB")->isEnabled());
    const QString tally = LabelText("ErfolgsL");
    EXPECT_EQ(tally, Utf8("[ 1 r.; 0 f.]"));

    Script(LengthExerciseDraws());
    Pose();
    Script({5});
    Answer(Utf8("79218 cm")); // 1000 + 5 + 30
    EXPECT_TRUE(Control<QWidget>("vicP")->isVisible());
    // The designed placeholder "Du hast ... Punkte." is replaced by the final score.
    EXPECT_EQ(LabelText("vic4L"), Utf8("Du hast 1035 Punkte."));
    EXPECT_EQ(LabelText("PunkteL"), Utf8("1035"));
    EXPECT_EQ(LabelText("ErfolgsL"), tally); // keeps its text
    EXPECT_FALSE(Button("StartBB")->isEnabled());
    EXPECT_FALSE(Button("AuswahlOpenBB")->isEnabled());
    // The control line still receives the solution of the answer that ended the game.
    EXPECT_EQ(Edit("KontrollE")->text(), Utf8("79218 cm"));
    // Enter has nothing left to press; the end button still works.
    PressEnter();
    // StartBB and the selection button are both disabled, so the Enter before this check leaves
    // the victory panel on screen.
    EXPECT_TRUE(Control<QWidget>("vicP")->isVisible());
    EXPECT_TRUE(Button("EndeBB")->isEnabled());
}

TEST_F(CycleTest, CountsEveryValueDownToTheNewScore) {
    Start();
    Window().Game().Score = 100; // Breadth 5 keeps 85 of 100
    Script(LengthExerciseDraws());
    Pose();
    std::vector<QString> shown;
    auto* points = Control<QLabel>("PunkteL");
    // Each step's value is on screen during its pause.
    QTimer watcher;
    // The watcher has interval 0, so it fires each time the event loop runs. It samples the label
    // in every pause of the count and records each value once.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (shown.empty() || shown.back() != points->text())
            shown.push_back(points->text());
    });
    watcher.start(0);
    Answer(Utf8("1 mm"));
    watcher.stop();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), Utf8("100"));
    EXPECT_EQ(shown.back(), Utf8("85"));
    // 100 down to 85 inclusive is 16 values, so no step is skipped or shown twice.
    EXPECT_EQ(shown.size(), 16u);
    EXPECT_EQ(points->text(), Utf8("85"));
}

TEST_F(CycleTest, ClosingTheWindowWhileCountingEndsCleanly) {
    // Pauses last their real length here. The scale goes back to 0 at the end so later tests run
    // fast.
    SetWaitScale(1); // real tenths of a second
    // The window is built on the heap with delete-on-close, so closing it mid-count really deletes
    // it. The QPointer turns null once the window is gone.
    auto* window = new TMesswirbel(random_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TMesswirbel> alive(window);
    ShowAndActivate(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* start = Find<QPushButton>(window, "StartBB");
    Script(LengthExerciseDraws());
    start->click();
    Find<QLineEdit>(window, "EingabeE")->setText(Utf8("79218 cm"));
    Script({0});
    // 30 points take over three seconds; close after a few steps.
    QTimer::singleShot(350, window, [window] { window->close(); });
    // This click judges and starts the count. The single-shot close fires about 350 ms in, inside
    // one of its pauses, well before the 30 points are counted.
    start->click();
    // Delete-on-close deletes the window through deleteLater, so deferred deletions are flushed
    // before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    SetWaitScale(0);
}

struct BadAnswer {
    const char* name;
    QString text;
};

class BadInputTest : public CycleTest,
                     public ::testing::WithParamInterface<std::tuple<const char*, BadAnswer>> {};

TEST_P(BadInputTest, IsJudgedWrongWithoutHarm) {
    // Each case pairs a settings line selecting the exercise mode with one malformed answer.
    const auto& [modeLine, bad] = GetParam();
    WriteSettingsFile(QByteArray("h\r\n") + modeLine + "\r\n+------\r\n");
    Start();
    Script(LengthExerciseDraws());
    Pose();
    Edit("EingabeE")->setText(bad.text); // as pasted
    QTest::keyClick(Edit("EingabeE"), Qt::Key_Return);
    EXPECT_EQ(LabelText("KommentarL"), Utf8("f a l s c h !"));
    EXPECT_EQ(LabelText("ErfolgsL"), Utf8("[ 0 r.; 1 f.]"));
    // The start button stays usable, so the game can go on after the bad answer.
    EXPECT_TRUE(Button("StartBB")->isEnabled());
}

// Every mode line is combined with every bad answer, giving 4 x 7 = 28 cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Combine(
        ::testing::Values("zerlegen, ", "zerlegen, Komma-Zahlen", " Komma-Zahlen", " "),
        ::testing::Values(BadAnswer{"Long", QString(10000, QLatin1Char('7')) + Utf8(" cm")},
                          BadAnswer{"ControlCharacters", Utf8("7\t\x01\x1b cm\n")},
                          BadAnswer{"OutsideCp1252", Utf8("79218 cm ≠ 😀")},
                          BadAnswer{"LoneSurrogate", QString(QChar(0xD800)) + Utf8("1 cm")},
                          BadAnswer{"Blanks", Utf8("     ")}, BadAnswer{"DoubleMinus", Utf8("--5")},
                          BadAnswer{"ThousandsDot", Utf8("1.000,5 cm")})),
    [](const auto& info) {
        // Names each case from its mode line and answer. For example, "zerlegen, Komma-Zahlen"
        // with "Long" gives SplitDecimal_Long, and " " with "Blanks" gives CombineWhole_Blanks.
        const std::string modeLine = std::get<0>(info.param);
        const bool split = modeLine.find("zerlegen") != std::string::npos;
        const bool decimal = modeLine.find("Komma") != std::string::npos;
        return std::string(split ? "Split" : "Combine") + (decimal ? "Decimal" : "Whole") + "_" +
               std::get<1>(info.param).name;
    });

// In combine-decimal mode, an answer whose number cannot be read replaces the input line with a
// message, while KontrollE still shows the right answer.
TEST_F(CycleTest, UnreadableDecimalNumberShowsTheMessage) {
    WriteSettingsFile("h\r\n Komma-Zahlen\r\n+------\r\n");
    Start();
    Script(LengthExerciseDraws());
    Pose();
    Answer(Utf8("1.000,5 cm"));
    EXPECT_EQ(Edit("EingabeE")->text(), Utf8("beknackte Eingabe"));
    EXPECT_EQ(Edit("KontrollE")->text(), Utf8("792,18 m"));
}

// In split mode a capital E is read as the euro sign, and the input line then shows the normalised
// answer with €.
TEST_F(CycleTest, EuroTypedAsEIsNormalisedInSplitMode) {
    WriteSettingsFile("h\r\nzerlegen, \r\n--+----\r\n");
    Start();
    // Money: the 9178 ct exercise.
    Script({2, 0, 5, 0, 0, 0, 0, 0, 1});
    Pose();
    EXPECT_EQ(Edit("AufgabeE")->text(), Utf8("9178 ct = "));
    Script({0});
    Answer(Utf8("91 E 78 ct"));
    EXPECT_EQ(LabelText("KommentarL"), Utf8("r i c h t i g !"));
    // The normalised text ends in a blank, as the split-mode rows of ModeTest do.
    EXPECT_EQ(Edit("EingabeE")->text(), Utf8("91 € 78 ct "));
    EXPECT_EQ(Edit("KontrollE")->text(), Utf8("91 € 78 ct "));
}

// While an answer is typed, the accelerators of hidden and disabled buttons
// (Alt+A, Alt+T, Alt+S, Alt+Z) and Alt with any other letter type nothing,
// neither into the input line nor into the hint memo; AltGr still types the
// exponents the hints ask for, and Alt+P judges.
TEST_F(CycleTest, AltLettersTypeNothingWhileAnswering) {
    Start();
    Script(LengthExerciseDraws());
    Pose();
    QWindow* window = Window().windowHandle();
    QTest::keyClicks(Edit("EingabeE"), Utf8("79218 cm"));
    // The keys go to the window handle, so they pass through Qt's shortcut handling as real key
    // presses do. Alt+X and Alt+2 belong to no button.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_T, Qt::Key_S, Qt::Key_Z, Qt::Key_X, Qt::Key_2})
        QTest::keyClick(window, key, Qt::AltModifier);
    EXPECT_EQ(Edit("EingabeE")->text(), Utf8("79218 cm"));
    EXPECT_EQ(Button("StartBB")->text(), Utf8("Eingabe &prüfen"));

    // AltGr+2 as X sends it on a German keyboard, then taken back.
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key_AltGr, QString(), Qt::GroupSwitchModifier);
    // AltGr is sent as a separate press and release around the key, with the group switch modifier
    // held in between.
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key_twosuperior, Utf8("²"),
                        Qt::GroupSwitchModifier);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key_AltGr, QString(), Qt::NoModifier);
    EXPECT_EQ(Edit("EingabeE")->text(), Utf8("79218 cm²"));
    // Removes the ², so the answer judged below is 79218 cm again.
    QTest::keyClick(window, Qt::Key_Backspace);

    auto* hints = Control<QPlainTextEdit>("HinweisM");
    const QString hintText = hints->toPlainText();
    // The memo is editable, so with it focused, Alt letters must not reach its text either.
    hints->setFocus();
    QTest::keyClick(window, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(hints->toPlainText(), hintText);

    Script({4}); // the random part of the points
    // Alt+P is the accelerator of the caption "Eingabe &prüfen", so it judges the answer.
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(LabelText("KommentarL"), Utf8("r i c h t i g !"));
    EXPECT_EQ(Button("StartBB")->text(), Utf8("&Aufgabe stellen"));
}

} // namespace

// A class level: many exercises through the window, each within the level's
// units, digits and places, each key right.
TEST_F(CycleTest, AClassLevelPosesNothingOutsideIt) {
    // Every position of the family row is set, so all families the level allows can come up.
    WriteSettingsFile("h\r\n \r\n+++++++\r\n");
    StdRandom real(20261218);
    TMesswirbel window(real);
    // The result of LevelByKey is dereferenced, so the key "4" must name a level. Setting the
    // level also changes the window title.
    window.SetClassLevel(*engine::LevelByKey("4"));
    EXPECT_EQ(window.windowTitle(), Utf8("Messwirbel – Klasse 3/4"));
    ShowAndActivate(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The limits come from LevelLimits and are handed to every check in the loop.
    const engine::TaskLimits limits = engine::LevelLimits(1);
    auto* start = Find<QPushButton>(&window, "StartBB");
    std::set<model::QuantityFamily> families;
    for (int i = 0; i < 300; ++i) {
        start->click(); // pose
        // Only the task text is filled in, converted to CP1252. Check judges it together with the
        // game state and the limits.
        const engine::Exercise shown{
            {}, {}, ToCp1252(Find<QLineEdit>(&window, "AufgabeE")->text()), false};
        const level_checks::Verdict verdict = level_checks::Check(shown, window.Game(), limits);
        // An empty Fault means the task passed the checks.
        ASSERT_EQ(verdict.Fault, "");
        families.insert(window.Game().CurrentFamily);
        start->click(); // judge the empty answer
    }
    // areas and volumes are not taught in years 3/4
    EXPECT_EQ(families, (std::set<model::QuantityFamily>{0, 1, 2, 3, 6}));
}

namespace {

// Missed kinds come back: the first task answered wrong comes again as the
// fourth, says so in the hint memo, and the card file on disk holds it.
TEST_F(CycleTest, AMissedKindComesBackAndSaysSo) {
    // A seeded PcgRandom replaces the fixture's window before Start, so the sequence of kinds
    // repeats on every run.
    PcgRandom pcg(11);
    window_ = std::make_unique<ui::TMesswirbel>(pcg);
    const QString cards = workDir_.filePath("config/messwirbel/karteikasten");
    // The card file lives in the test's own work directory.
    Window().SetReturning(cards);
    Start();
    std::vector<CardFile> after;
    // The first three tasks are answered wrong with "0". The fourth is only posed, and the loop
    // ends before it is answered.
    for (int task = 0; task < 4; ++task) {
        Pose();
        if (task < 3)
            EXPECT_EQ(HintLines().at(0), " ") << task;
        else
            break;
        Answer(Utf8("0"));
        EXPECT_EQ(LabelText("KommentarL"), Utf8("f a l s c h !"));
        // A snapshot of the card file is taken after each wrong answer.
        after.push_back(LoadCardFile(cards));
    }
    // One card after the first miss and three after the third show that the three misses were of
    // different kinds.
    ASSERT_EQ(after[0].Cards.size(), 1u);
    const TaskKind first = after[0].Cards[0].Kind;
    ASSERT_EQ(after[2].Cards.size(), 3u) << "three different kinds before the return";
    // The expected hint is built from the first card's kind and converted from CP1252 before
    // comparing.
    EXPECT_EQ(HintLines().at(0), FromCp1252("Noch einmal: " + PairText(first) +
                                            std::string(" – das war vorhin falsch."_w)));
    EXPECT_EQ(Window().Game().CurrentFamily, first.Family);
}

} // namespace
