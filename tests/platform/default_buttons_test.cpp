// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/default_buttons.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/widgets.h"
#include "platform_helpers.h"
#include "support/row_name.h"

using namespace platform;

namespace {

// A window shaped like the game's: a control bar, a work panel with an edit
// line, a memo and a check box, and a selection panel with three buttons.
// Both panels are visible here unless a case hides one.
class GameLikeWindow {
public:
    // The DefaultButtons object is created before any button, so every Button call below can
    // register with it.
    GameLikeWindow()
        : window(std::make_unique<QWidget>()), defaults(new DefaultButtons(window.get())) {
        window->setObjectName(QStringLiteral("Messwirbel"));
        window->resize(660, 460);
        // The control bar lies below the two side-by-side panels. The case tables hide or disable
        // these frames to make the buttons inside unusable without touching the buttons.
        steuer = Panel("SteuerP", QRect(8, 392, 641, 57));
        arbeits = Panel("ArbeitsP", QRect(8, 64, 300, 321));
        auswahl = Panel("AuswahlP", QRect(340, 64, 300, 321));
        auto* edit = new QLineEdit(arbeits);
        edit->setObjectName(QStringLiteral("EingabeE"));
        edit->setGeometry(8, 8, 280, 21);
        auto* memo = new QPlainTextEdit(arbeits);
        memo->setObjectName(QStringLiteral("HinweisM"));
        memo->setGeometry(8, 40, 280, 100);
        // The check box is the focused control in rows that need a widget that is neither a button
        // nor a text field.
        auto* box = new QCheckBox(QStringLiteral("Längen"), arbeits);
        box->setObjectName(QStringLiteral("LaengenCB"));
        box->setGeometry(8, 150, 200, 25);
        // Registered in this order: the control bar first.
        Button(steuer, "AuswahlOpenBB", "Spiel-&Typ auswählen", QRect(8, 8, 193, 41));
        // The letter after each & is the accelerator. A is StartBB, the second e is EndeBB, T is
        // shared by AuswahlOpenBB and SpieltypBB, n is DezbruchBB and Z is AuswahlCloseBB.
        Button(steuer, "StartBB", "&Aufgabe stellen", QRect(208, 8, 201, 41));
        Button(steuer, "EndeBB", "Spiel be&enden", QRect(416, 8, 217, 41));
        Button(auswahl, "SpieltypBB", "Spiel&typ: Größen verbinden", QRect(8, 16, 265, 49));
        Button(auswahl, "DezbruchBB", "(&natürliche Zahlen)", QRect(8, 80, 265, 49));
        Button(auswahl, "AuswahlCloseBB", "&Zurück zum Spiel", QRect(8, 216, 265, 49));
    }

    // Looks up a descendant of the window by object name through Find, as type T (QWidget unless
    // given).
    template <class T = QWidget> T* Widget(const char* name) const {
        return Find<T>(window.get(), name);
    }
    QPushButton* B(const char* name) const { return Widget<QPushButton>(name); }
    // on=false takes the flag back, as the FlagTakenBackFromFirst row does.
    void SetDefault(const char* name, bool on = true) { defaults->SetDefault(B(name), on); }

    // Owns the top-level window and, through it, every panel and control created as its child.
    std::unique_ptr<QWidget> window;
    DefaultButtons* defaults;
    QFrame* steuer = nullptr;
    QFrame* arbeits = nullptr;
    QFrame* auswahl = nullptr;
    // Object names of clicked buttons, in click order. Each case compares this with exactly one
    // expected name or with none.
    std::vector<std::string> pressed;
    // Optional action per button name, run after the click is recorded. Tests use it to act inside
    // the click, as the hand-over and panel-hiding cases do.
    std::map<std::string, std::function<void()>> onClick;

private:
    QFrame* Panel(const char* name, QRect geometry) {
        auto* panel = new QFrame(window.get());
        panel->setObjectName(QLatin1String(name));
        panel->setGeometry(geometry);
        return panel;
    }
    void Button(QWidget* parent, const char* name, const char* text, QRect geometry) {
        auto* button = new QPushButton(QString::fromUtf8(text), parent);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(geometry);
        std::string key = name;
        // The button is the connection's context object, so the lambda goes away when a test
        // deletes the button. The name is copied into a std::string the lambda owns.
        QObject::connect(button, &QPushButton::clicked, button, [this, key] {
            pressed.push_back(key);
            if (auto it = onClick.find(key); it != onClick.end())
                it->second();
        });
        // The order of these Register calls decides which flagged button wins when several are
        // usable.
        defaults->Register(button);
    }
};

// Expected click lists: none, or exactly one button name.
std::vector<std::string> None() {
    return {};
}
std::vector<std::string> Only(const char* name) {
    return {name};
}

struct EnterCase {
    const char* name;
    std::function<void(GameLikeWindow&)> setup;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Names the button Enter must press and that EnterTarget must report.
    const char* expected; // nullptr: no button is pressed
};

// Failure messages name the row.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterKeyTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKeyTest, PressesTheRightButton) {
    const EnterCase& c = GetParam();
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    c.setup(w);
    // EnterTarget takes no modifiers, so its answer is compared only for plain Return and keypad
    // Enter. The Shift and Ctrl rows check the presses alone.
    if (c.modifiers == Qt::NoModifier || c.modifiers == Qt::KeypadModifier) {
        QPushButton* target = w.defaults->EnterTarget();
        // A null target and a null expectation both become "none", so the two compare as strings.
        EXPECT_EQ(target != nullptr ? target->objectName().toStdString() : std::string("none"),
                  c.expected != nullptr ? c.expected : "none");
    }
    // The key is aimed at the top-level window; which widget ends up handling it is what each row
    // checks.
    PressKey(w.window.get(), c.key, c.modifiers);
    EXPECT_EQ(w.pressed, c.expected != nullptr ? Only(c.expected) : None());
}

void Focus(GameLikeWindow& w, const char* name) {
    w.Widget(name)->setFocus();
    // A failed ASSERT here returns from Focus only, but gtest still marks the test as failed.
    ASSERT_EQ(QApplication::focusWidget(), w.Widget(name));
}

// The usual situation of the game: the central button holds the flag and the
// selection panel's close button keeps it from an earlier visit.
void TwoDefaults(GameLikeWindow& w) {
    // Both flags are set at once. StartBB was registered before AuswahlCloseBB, and that order
    // decides the BothUsableFirstRegisteredWins row.
    w.SetDefault("StartBB");
    w.SetDefault("AuswahlCloseBB");
}

INSTANTIATE_TEST_SUITE_P(
    Situations, EnterKeyTest,
    ::testing::Values(EnterCase{"FocusedButtonBeatsDefault",
                                [](GameLikeWindow& w) {
                                    // A focused button takes Enter itself, even though two other
                                    // buttons carry the flag.
                                    TwoDefaults(w);
                                    Focus(w, "EndeBB");
                                },
                                Qt::Key_Return, Qt::NoModifier, "EndeBB"},
                      EnterCase{"FocusedDefaultButton",
                                [](GameLikeWindow& w) {
                                    TwoDefaults(w);
                                    Focus(w, "AuswahlCloseBB");
                                },
                                Qt::Key_Return, Qt::NoModifier, "AuswahlCloseBB"},
                      EnterCase{"LineEditHandsItToDefault",
                                [](GameLikeWindow& w) {
                                    // A line edit does not keep Return; the flagged button gets
                                    // it.
                                    w.SetDefault("StartBB");
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::NoModifier, "StartBB"},
                      EnterCase{"KeypadEnterInLineEdit",
                                [](GameLikeWindow& w) {
                                    // Keypad Enter, arriving with KeypadModifier, is treated like
                                    // Return.
                                    w.SetDefault("StartBB");
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Enter, Qt::KeypadModifier, "StartBB"},
                      EnterCase{"CheckBoxHandsItToDefault",
                                [](GameLikeWindow& w) {
                                    w.SetDefault("AuswahlCloseBB");
                                    Focus(w, "LaengenCB");
                                },
                                Qt::Key_Return, Qt::NoModifier, "AuswahlCloseBB"},
                      EnterCase{"BothUsableFirstRegisteredWins",
                                [](GameLikeWindow& w) {
                                    // With both flagged buttons usable and a line edit focused,
                                    // registration order picks StartBB.
                                    TwoDefaults(w);
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::NoModifier, "StartBB"},
                      EnterCase{"FirstDefaultHidden",
                                [](GameLikeWindow& w) {
                                    TwoDefaults(w);
                                    // This row and the three after it make StartBB unusable in
                                    // four ways: hidden, panel hidden, disabled, panel disabled.
                                    // Each time the next flagged button in registration order,
                                    // AuswahlCloseBB, takes over.
                                    w.B("StartBB")->hide();
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::NoModifier, "AuswahlCloseBB"},
                      EnterCase{"FirstDefaultsPanelHidden",
                                [](GameLikeWindow& w) {
                                    TwoDefaults(w);
                                    w.steuer->hide();
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::NoModifier, "AuswahlCloseBB"},
                      EnterCase{"FirstDefaultDisabled",
                                [](GameLikeWindow& w) {
                                    TwoDefaults(w);
                                    w.B("StartBB")->setEnabled(false);
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::NoModifier, "AuswahlCloseBB"},
                      EnterCase{"FirstDefaultsPanelDisabled",
                                [](GameLikeWindow& w) {
                                    TwoDefaults(w);
                                    w.steuer->setEnabled(false);
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::NoModifier, "AuswahlCloseBB"},
                      EnterCase{"FlagTakenBackFromFirst",
                                [](GameLikeWindow& w) {
                                    TwoDefaults(w);
                                    // Clearing the flag removes StartBB from the choice just as
                                    // making it unusable does.
                                    w.SetDefault("StartBB", false);
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::NoModifier, "AuswahlCloseBB"},
                      EnterCase{"NoDefaultButton", [](GameLikeWindow& w) { Focus(w, "EingabeE"); },
                                Qt::Key_Return, Qt::NoModifier, nullptr},
                      EnterCase{"NoUsableDefaultButton",
                                [](GameLikeWindow& w) {
                                    w.SetDefault("StartBB");
                                    // The only flagged button sits in a hidden panel, so no usable
                                    // target is left and Enter presses nothing.
                                    w.steuer->hide();
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::NoModifier, nullptr},
                      EnterCase{"NoFocusWidget",
                                [](GameLikeWindow& w) {
                                    w.SetDefault("StartBB");
                                    Focus(w, "EingabeE");
                                    // Even with no focus widget in the window, Enter still reaches
                                    // the flagged button.
                                    w.Widget("EingabeE")->clearFocus();
                                    ASSERT_EQ(w.window->focusWidget(), nullptr);
                                },
                                Qt::Key_Return, Qt::NoModifier, "StartBB"},
                      EnterCase{"ReadOnlyMemoHandsItToDefault",
                                [](GameLikeWindow& w) {
                                    w.SetDefault("StartBB");
                                    // A read-only memo has no use for a line break and hands Enter
                                    // to the flagged button.
                                    w.Widget<QPlainTextEdit>("HinweisM")->setReadOnly(true);
                                    Focus(w, "HinweisM");
                                },
                                Qt::Key_Return, Qt::NoModifier, "StartBB"},
                      EnterCase{"EditableMemoKeepsIt",
                                [](GameLikeWindow& w) {
                                    w.SetDefault("StartBB");
                                    // An editable memo keeps Return for its own line break, so no
                                    // button is pressed.
                                    Focus(w, "HinweisM");
                                },
                                Qt::Key_Return, Qt::NoModifier, nullptr},
                      EnterCase{"MemoToldToHandItOn",
                                [](GameLikeWindow& w) {
                                    w.SetDefault("StartBB");
                                    // SetWantsReturn(false) makes even this editable memo hand
                                    // Return on to the flagged button.
                                    DefaultButtons::SetWantsReturn(w.Widget("HinweisM"), false);
                                    Focus(w, "HinweisM");
                                },
                                Qt::Key_Return, Qt::NoModifier, "StartBB"},
                      EnterCase{"ShiftEnterPressesNothing",
                                [](GameLikeWindow& w) {
                                    // Shift+Return presses nothing, neither the flagged button nor
                                    // anything else.
                                    w.SetDefault("StartBB");
                                    Focus(w, "EingabeE");
                                },
                                Qt::Key_Return, Qt::ShiftModifier, nullptr},
                      EnterCase{"CtrlEnterOnButtonPressesNothing",
                                [](GameLikeWindow& w) {
                                    // Ctrl+Return on a focused button presses neither that button
                                    // nor the flagged one.
                                    w.SetDefault("StartBB");
                                    Focus(w, "EndeBB");
                                },
                                Qt::Key_Return, Qt::ControlModifier, nullptr}),
    RowName);

TEST(DefaultButtons, RegisteringTurnsAutoDefaultOffAndKeepsFlagsApart) {
    GameLikeWindow w;
    for (const char* name :
         {"AuswahlOpenBB", "StartBB", "EndeBB", "SpieltypBB", "DezbruchBB", "AuswahlCloseBB"}) {
        // Registration clears Qt's autoDefault, which would make a focused button Qt's default.
        // IsDefault reads this class's own flag, which is separate from QPushButton::isDefault.
        EXPECT_FALSE(w.B(name)->autoDefault()) << name;
        EXPECT_FALSE(DefaultButtons::IsDefault(w.B(name))) << name;
    }
    TwoDefaults(w);
    EXPECT_TRUE(DefaultButtons::IsDefault(w.B("StartBB")));
    EXPECT_TRUE(DefaultButtons::IsDefault(w.B("AuswahlCloseBB")));
    EXPECT_FALSE(DefaultButtons::IsDefault(w.B("EndeBB")));
    // A button set before it was registered is registered with it.
    auto* late = new QPushButton(QStringLiteral("Später"), w.steuer);
    late->setAutoDefault(true);
    // SetDefault on a button never passed to Register registers it too, clearing its autoDefault
    // as well.
    w.defaults->SetDefault(late, true);
    EXPECT_FALSE(late->autoDefault());
    EXPECT_TRUE(DefaultButtons::IsDefault(late));
}

// Qt drops its own default flag when a default button gains and loses the
// focus; ours stays.
TEST(DefaultButtons, FlagSurvivesFocusComingAndGoing) {
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    w.SetDefault("StartBB");
    Focus(w, "StartBB");
    Focus(w, "EndeBB");
    Focus(w, "EingabeE");
    // The flag outlasts the focus passing over the flagged button and leaving it, and Enter still
    // presses StartBB.
    EXPECT_TRUE(DefaultButtons::IsDefault(w.B("StartBB")));
    PressKey(w.window.get(), Qt::Key_Return);
    EXPECT_EQ(w.pressed, Only("StartBB"));
}

TEST(DefaultButtons, LookShowsFocusedButtonOrTheFlaggedOnes) {
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    TwoDefaults(w);
    Focus(w, "EingabeE");
    // QPushButton::isDefault here reflects only the drawn look: with a non-button focused, every
    // flagged button is drawn as default.
    EXPECT_TRUE(w.B("StartBB")->isDefault());
    EXPECT_TRUE(w.B("AuswahlCloseBB")->isDefault());
    EXPECT_FALSE(w.B("EndeBB")->isDefault());
    Focus(w, "EndeBB");
    // A focused button alone is drawn as default, yet the flagged ones keep their flag, as
    // IsDefault shows.
    EXPECT_TRUE(w.B("EndeBB")->isDefault());
    EXPECT_FALSE(w.B("StartBB")->isDefault());
    EXPECT_FALSE(w.B("AuswahlCloseBB")->isDefault());
    EXPECT_TRUE(DefaultButtons::IsDefault(w.B("StartBB")));
    Focus(w, "LaengenCB");
    // Moving the focus to the check box, a non-button, brings back the flagged look.
    EXPECT_TRUE(w.B("StartBB")->isDefault());
    EXPECT_FALSE(w.B("EndeBB")->isDefault());
    w.SetDefault("StartBB", false);
    // Taking the flag back clears the drawn look at once.
    EXPECT_FALSE(w.B("StartBB")->isDefault());
}

// The toggles of the selection panel hand the default role on: the toggle
// loses its flag, is disabled (losing the focus), the close button gains the
// flag, the toggle is enabled again. Enter must then go to the close button,
// not to the toggle below the clicked one.
TEST(DefaultButtons, HandOverFromClickedToggleReachesCloseButton) {
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    w.SetDefault("AuswahlCloseBB");
    // The handler repeats the hand-over order. The EXPECT_NE below requires that the focus does
    // not end on DezbruchBB, the next button, which as a focused button would take Enter.
    w.onClick["SpieltypBB"] = [&w] {
        w.SetDefault("SpieltypBB", false);
        SetControlEnabled(w.B("SpieltypBB"), false);
        w.SetDefault("AuswahlCloseBB");
        SetControlEnabled(w.B("SpieltypBB"), true);
    };
    QTest::mouseClick(w.B("SpieltypBB"), Qt::LeftButton);
    ASSERT_EQ(w.pressed, Only("SpieltypBB"));
    EXPECT_NE(QApplication::focusWidget(), w.B("DezbruchBB"));
    EXPECT_EQ(w.defaults->EnterTarget(), w.B("AuswahlCloseBB"));
    PressKey(w.window.get(), Qt::Key_Return);
    EXPECT_EQ(w.pressed, (std::vector<std::string>{"SpieltypBB", "AuswahlCloseBB"}));
}

// Closing the selection panel with its focused close button leaves the focus
// to nobody; Enter then poses the next exercise rather than pressing the
// button that follows in the tab order.
TEST(DefaultButtons, HidingThePanelWithTheFocusedButtonLeavesEnterToDefault) {
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    TwoDefaults(w);
    // The work panel starts hidden and is shown again inside the close handler, after the
    // selection panel is hidden.
    w.arbeits->hide();
    w.onClick["AuswahlCloseBB"] = [&w] {
        // Hiding the panel removes the focused close button. The test then requires that nobody
        // holds the focus, so Enter goes to StartBB and not to a button further along.
        SetControlVisible(w.auswahl, false);
        w.arbeits->show();
    };
    QTest::mouseClick(w.B("AuswahlCloseBB"), Qt::LeftButton);
    EXPECT_EQ(w.window->focusWidget(), nullptr);
    PressKey(w.window.get(), Qt::Key_Return);
    EXPECT_EQ(w.pressed, (std::vector<std::string>{"AuswahlCloseBB", "StartBB"}));
}

TEST(DefaultButtons, LineEditSeesEnterOnlyWhenNoButtonTakesIt) {
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    auto* edit = w.Widget<QLineEdit>("EingabeE");
    // Counts returnPressed to show that the edit line sees Return only while no flagged button is
    // usable.
    QSignalSpy returns(edit, &QLineEdit::returnPressed);
    Focus(w, "EingabeE");
    PressKey(w.window.get(), Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
    w.SetDefault("StartBB");
    PressKey(w.window.get(), Qt::Key_Return);
    // Once StartBB is flagged, the same key presses it and the edit line's count stays at 1.
    EXPECT_EQ(returns.count(), 1);
    EXPECT_EQ(w.pressed, Only("StartBB"));
}

TEST(DefaultButtons, EditableMemoGetsTheLineBreak) {
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    w.SetDefault("StartBB");
    auto* memo = w.Widget<QPlainTextEdit>("HinweisM");
    memo->setPlainText(QStringLiteral("eins"));
    // The cursor goes to the end so the line break lands after "eins".
    memo->moveCursor(QTextCursor::End);
    Focus(w, "HinweisM");
    PressKey(w.window.get(), Qt::Key_Return);
    PressKey(w.window.get(), Qt::Key_Z);
    // "eins\nz" shows that the Return became a line break in the memo and no button was pressed.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("eins\nz"));
    EXPECT_TRUE(w.pressed.empty());
}

TEST(DefaultButtons, EnterInAnotherWindowIsLeftAlone) {
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    w.SetDefault("StartBB");
    // A second top-level window whose widgets were never registered with DefaultButtons.
    QWidget other;
    auto* edit = new QLineEdit(&other);
    QSignalSpy returns(edit, &QLineEdit::returnPressed);
    ASSERT_TRUE(Activate(&other));
    edit->setFocus();
    PressKey(&other, Qt::Key_Return);
    EXPECT_TRUE(w.pressed.empty());
    // Return there reaches that window's own line edit, and the flagged StartBB in the first
    // window stays unpressed.
    EXPECT_EQ(returns.count(), 1);
}

TEST(DefaultButtons, DeletedButtonIsSkipped) {
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    TwoDefaults(w);
    Focus(w, "EingabeE");
    // A flagged, registered button is deleted. Enter must skip it and reach the next flagged one.
    delete w.B("StartBB");
    PressKey(w.window.get(), Qt::Key_Return);
    EXPECT_EQ(w.pressed, Only("AuswahlCloseBB"));
}

struct AcceleratorCase {
    const char* name;
    std::function<void(GameLikeWindow&)> setup;
    Qt::Key key;
    const char* expected; // nullptr: no button is pressed
};

void PrintTo(const AcceleratorCase& c, std::ostream* os) {
    *os << c.name;
}

class AcceleratorTest : public ::testing::TestWithParam<AcceleratorCase> {};

// Alt+letter clicks at once, like the original, and leaves the focus where
// it was (the game puts it where it needs it).
TEST_P(AcceleratorTest, ClicksOnlyUsableButtons) {
    const AcceleratorCase& c = GetParam();
    GameLikeWindow w;
    ASSERT_TRUE(Activate(w.window.get()));
    // The edit line gets the focus before setup. The last check confirms the accelerator click
    // left the focus there.
    Focus(w, "EingabeE");
    c.setup(w);
    PressKey(w.window.get(), c.key, Qt::AltModifier);
    EXPECT_EQ(w.pressed, c.expected != nullptr ? Only(c.expected) : None());
    EXPECT_EQ(QApplication::focusWidget(), w.Widget("EingabeE"));
}

// Alt+T matches both AuswahlOpenBB and SpieltypBB. The last two rows leave only one of them usable
// and expect that one.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceleratorTest,
    ::testing::Values(
        AcceleratorCase{"VisibleEnabled", [](GameLikeWindow&) {}, Qt::Key_A, "StartBB"},
        AcceleratorCase{"SecondLetterOfCaption", [](GameLikeWindow&) {}, Qt::Key_E, "EndeBB"},
        AcceleratorCase{"Disabled", [](GameLikeWindow& w) { w.B("StartBB")->setEnabled(false); },
                        Qt::Key_A, nullptr},
        AcceleratorCase{"InHiddenPanel", [](GameLikeWindow& w) { w.auswahl->hide(); }, Qt::Key_Z,
                        nullptr},
        AcceleratorCase{"SameLetterSelectionHidden", [](GameLikeWindow& w) { w.auswahl->hide(); },
                        Qt::Key_T, "AuswahlOpenBB"},
        AcceleratorCase{"SameLetterOpenButtonDisabled",
                        [](GameLikeWindow& w) { w.B("AuswahlOpenBB")->setEnabled(false); },
                        Qt::Key_T, "SpieltypBB"}),
    RowName);

// One key as X delivers it to Qt: code, the character's text and the
// modifiers in force. Alt comes as AltModifier with the letter's text; AltGr
// as a key of its own (Key_AltGr, group-switch modifier), then the character
// with its text and the group-switch modifier, never Alt.
struct Key {
    Qt::Key code;
    // The character text the key carries; it is empty for the modifier keys themselves.
    const char* text;
    Qt::KeyboardModifiers modifiers;
};

struct AltTypingCase {
    const char* name;
    std::function<void(GameLikeWindow&)> setup;
    std::vector<Key> keys;
    const char* typed;    // what arrives in the edit line or memo
    const char* expected; // nullptr: no button is pressed
};

void PrintTo(const AltTypingCase& c, std::ostream* os) {
    *os << c.name;
}

class AltTypingTest : public ::testing::TestWithParam<AltTypingCase> {};

// Only a QLineEdit or a QPlainTextEdit may be passed: anything that is not a line edit is read as
// a plain text edit.
QString TextOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    return qobject_cast<QPlainTextEdit*>(control)->toPlainText();
}

// The original types nothing on Alt+letter; Qt would put the letter into the
// focused edit line or memo when no button has it.
TEST_P(AltTypingTest, AltTypesNothingAndAltGrTypes) {
    const AltTypingCase& c = GetParam();
    // Each row runs twice, once in the edit line and once in the memo, with a fresh window each
    // time.
    for (const char* control : {"EingabeE", "HinweisM"}) {
        SCOPED_TRACE(control);
        GameLikeWindow w;
        ASSERT_TRUE(Activate(w.window.get()));
        Focus(w, control);
        c.setup(w);
        // The text is taken before the keys, so the expectation covers only what they append.
        const QString before = TextOf(w.Widget(control));
        for (const Key& key : c.keys) {
            const QString text = QString::fromUtf8(key.text);
            // Press and release go straight to the window's QWindow, so each row can give the
            // exact text and modifiers of its keys.
            QTest::sendKeyEvent(QTest::Press, w.window->windowHandle(), key.code, text,
                                key.modifiers);
            QTest::sendKeyEvent(QTest::Release, w.window->windowHandle(), key.code, text,
                                key.modifiers);
        }
        EXPECT_EQ(TextOf(w.Widget(control)), before + QString::fromUtf8(c.typed));
        EXPECT_EQ(w.pressed, c.expected != nullptr ? Only(c.expected) : None());
        EXPECT_EQ(QApplication::focusWidget(), w.Widget(control));
    }
}

// To Qt, AltGr appears as GroupSwitchModifier, never as AltModifier, which is how AltGr characters
// are told apart from Alt accelerators.
const Qt::KeyboardModifiers Alt = Qt::AltModifier;
const Qt::KeyboardModifiers AltGr = Qt::GroupSwitchModifier;
// The modifier key's own press, sent before the character, carries its modifier and no text.
const Key AltDown{Qt::Key_Alt, "", Alt};
const Key AltGrDown{Qt::Key_AltGr, "", AltGr};

// Alt with a letter, a shifted letter or a digit types nothing, and clicks only a usable button
// that owns the letter. AltGr characters, with or without the group-switch modifier, and Ctrl+Alt
// characters are typed and press nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, AltTypingTest,
    ::testing::Values(
        AltTypingCase{"LetterWithoutButton",
                      [](GameLikeWindow&) {},
                      {AltDown, {Qt::Key_X, "x", Alt}},
                      "",
                      nullptr},
        AltTypingCase{"ShiftedLetter",
                      [](GameLikeWindow&) {},
                      {AltDown, {Qt::Key_X, "X", Alt | Qt::ShiftModifier}},
                      "",
                      nullptr},
        AltTypingCase{
            "Digit", [](GameLikeWindow&) {}, {AltDown, {Qt::Key_2, "2", Alt}}, "", nullptr},
        AltTypingCase{"LetterOfDisabledButton",
                      [](GameLikeWindow& w) { w.B("StartBB")->setEnabled(false); },
                      {AltDown, {Qt::Key_A, "a", Alt}},
                      "",
                      nullptr},
        AltTypingCase{"LetterOfHiddenButton",
                      [](GameLikeWindow& w) { w.auswahl->hide(); },
                      {AltDown, {Qt::Key_Z, "z", Alt}},
                      "",
                      nullptr},
        AltTypingCase{"LetterOfUsableButton",
                      [](GameLikeWindow&) {},
                      {AltDown, {Qt::Key_A, "a", Alt}},
                      "",
                      "StartBB"},
        AltTypingCase{"AltGrTwo",
                      [](GameLikeWindow&) {},
                      {AltGrDown, {Qt::Key_twosuperior, "²", AltGr}},
                      "²",
                      nullptr},
        AltTypingCase{"AltGrThree",
                      [](GameLikeWindow&) {},
                      {AltGrDown, {Qt::Key_threesuperior, "³", AltGr}},
                      "³",
                      nullptr},
        AltTypingCase{"AltGrEuro",
                      [](GameLikeWindow&) {},
                      {AltGrDown, {Qt::Key_E, "€", AltGr}},
                      "€",
                      nullptr},
        AltTypingCase{
            "AltGrAt", [](GameLikeWindow&) {}, {AltGrDown, {Qt::Key_Q, "@", AltGr}}, "@", nullptr},
        AltTypingCase{"AltGrWithoutModifier",
                      [](GameLikeWindow&) {},
                      {AltGrDown, {Qt::Key_twosuperior, "²", Qt::NoModifier}},
                      "²",
                      nullptr},
        // Windows sends AltGr as Ctrl+Alt.
        AltTypingCase{"CtrlAltEuro",
                      [](GameLikeWindow&) {},
                      {{Qt::Key_E, "€", Alt | Qt::ControlModifier}},
                      "€",
                      nullptr}),
    RowName);

} // namespace
