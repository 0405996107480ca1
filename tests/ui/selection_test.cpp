// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The selection panel: the family check boxes, the two toggles, saving the
// settings, and where Enter goes after each of them.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <cerrno>
#ifdef _WIN32
#include "support/held_open.h"
#else
#include <csignal>
#include <sys/resource.h>
#endif

#include "platform/default_buttons.h"
#include "platform/message_box.h"
#include "settingsfile/place.h"
#include "settingsfile/settings.h"
#include "support/modal_box.h"
#include "support/row_name.h"
#include "support/settings_header.h"
#include "window_fixture.h"

using namespace ui;
using namespace platform;
using namespace engine;
using namespace model;

namespace {

// Drives the real window's selection panel by mouse, keyboard and accelerator and checks the game
// state, captions, title colour and settings file afterwards; Header, the settings header plus
// CRLF, begins every expected file. Tests write a settings file or leave it out, call Start, and
// mostly open the panel with Open. The Enter tests check which button is default and which widget
// holds focus after each action. Failed saves come from a real file-size limit or held-open file,
// a SaveHook returning a cause, or a settings place that cannot be made, with boxes caught by a
// handler or ModalBoxCloser.
const QByteArray Header = QByteArray(SettingsHeader) + "\r\n";

class SelectionTest : public WindowTest {
protected:
    QWidget* AuswahlP() { return Control<QWidget>("AuswahlP"); }
    QWidget* ArbeitsP() { return Control<QWidget>("ArbeitsP"); }
    QPushButton* Button(const char* name) { return Control<QPushButton>(name); }
    // FamilyChecks gives the window's current boxes by family index; after BuildFamilyChecks it
    // returns the new set.
    QCheckBox* Box(int f) { return Window().FamilyChecks()[f]; }
    QString LabelText(const char* name) { return Control<QLabel>(name)->text(); }
    QColor TitleColour() { return Control<QWidget>("TitelP")->palette().color(QPalette::Window); }
    // One '+' or '-' per family, the same form as the selection line in the settings file, so the
    // two can be compared directly.
    std::string Ticks() {
        std::string ticks;
        for (int f = 0; f < FamilyCount; ++f)
            ticks += Box(f)->isChecked() ? '+' : '-';
        return ticks;
    }
    // Copies the game's selection positions, which hold '+' and '-' characters, into a string for
    // comparison with Ticks.
    std::string SelectionPositions() {
        const auto& p = Window().Game().Selection.Positions;
        return std::string(p.begin(), p.end());
    }

    void Open() {
        QTest::mouseClick(Button("AuswahlOpenBB"), Qt::LeftButton);
        ASSERT_TRUE(AuswahlP()->isVisible());
    }
    // Both must hold, so a selection panel showing next to the work panel does not count as open.
    bool PanelOpen() { return AuswahlP()->isVisible() && !ArbeitsP()->isVisible(); }
    // Clicks a box in its tick area.
    void ClickBox(int f) { QTest::mouseClick(Box(f), Qt::LeftButton, {}, QPoint(6, 12)); }
};

TEST_F(SelectionTest, StartUpWithoutSettingsFile) {
    Start();
    EXPECT_FALSE(AuswahlP()->isVisible());
    EXPECT_TRUE(ArbeitsP()->isVisible());
    EXPECT_TRUE(Button("StartBB")->isEnabled());
    EXPECT_TRUE(Button("AuswahlOpenBB")->isEnabled());
    EXPECT_EQ(Button("SpieltypBB")->text(), Utf8("Spiel&typ: Größen verbinden"));
    EXPECT_EQ(Button("DezbruchBB")->text(), Utf8("(&natürliche Zahlen)"));
    EXPECT_EQ(LabelText("SpieltypL"), Utf8("Spieltyp: Größen verbinden (mit natürlichen Zahlen)"));
    EXPECT_EQ(LabelText("AuswahlL"), Utf8("Auswahl: m, kg, €, s"));
    EXPECT_EQ(TitleColour(), QColor(0, 0, 192));
    // With no settings file the first four families are ticked, matching the four units listed in
    // AuswahlL.
    EXPECT_EQ(Ticks(), "++++---");
    EXPECT_EQ(Window().Game().Breadth, 5);
    // Before the first exercise the input line is writable with its designed text.
    auto* input = Control<QLineEdit>("EingabeE");
    EXPECT_FALSE(input->isReadOnly());
    EXPECT_EQ(input->text(), Utf8("Hier musst du die Lösung eintippen"));
}

TEST_F(SelectionTest, FamilyChecksAsDesigned) {
    Start();
    auto* group = Control<QGroupBox>("GrAuswahlGB");
    const char* captions[] = {
        "Längenmaße (mm, cm, dm, m, km)",
        "Massen (mg, g, kg, t)",
        "Geldbeträge (ct, €)",
        "Zeiten (s, min, h, d, w)",
        "Flächenmaße (mm², cm², dm², m², a, ha, km²)",
        "Raummaße (mm³, cm³, dm³, m³, km³)",
        "Hohlmaße (ml, cl, dl, l, hl)",
    };
    Open();
    for (int f = 0; f < FamilyCount; ++f) {
        SCOPED_TRACE(f);
        QCheckBox* box = Box(f);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), group);
        // Boxes sit 33 pixels apart from y = 22, so box 6 is at y = 22 + 198 = 220.
        EXPECT_EQ(box->geometry(), QRect(8, 22 + 33 * f, 249, 25));
        EXPECT_EQ(box->text(), Utf8(captions[f]));
        EXPECT_EQ(box->property("tag").toInt(), f);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->font().family(), "MS Sans Serif");
        EXPECT_EQ(box->font().pixelSize(), 11);
        EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        // The last box has no successor to check, so the focus chain is tested only from box 0 to
        // box 5.
        if (f + 1 < FamilyCount) {
            EXPECT_EQ(box->nextInFocusChain(), Box(f + 1));
        }
    }
    // The group holds exactly FamilyCount boxes after start-up, with no second set.
    EXPECT_EQ(group->findChildren<QCheckBox*>().size(), FamilyCount);
}

TEST_F(SelectionTest, TicksFollowTheLoadedSelection) {
    // The file has a header line, a line with game type and number kind, and a selection line. The
    // 'x' in seventh place reads as unticked, and the three '+' pick kg, s and m³. Breadth is 4
    // here, against 5 with the default selection.
    WriteSettingsFile(Header + "zerlegen, \r\n-+-+-+x\r\n");
    Start();
    EXPECT_EQ(Ticks(), "-+-+-+-");
    EXPECT_EQ(LabelText("AuswahlL"), Utf8("Auswahl: kg, s, m³"));
    EXPECT_EQ(Button("SpieltypBB")->text(), Utf8("Spiel&typ: Größen zerlegen"));
    EXPECT_EQ(Window().Game().Breadth, 4);
}

TEST_F(SelectionTest, OpenTickUntickSaveAndClose) {
    Start();
    Open();
    EXPECT_FALSE(ArbeitsP()->isVisible());
    EXPECT_FALSE(Button("StartBB")->isEnabled());
    EXPECT_FALSE(Button("AuswahlOpenBB")->isEnabled());
    EXPECT_TRUE(DefaultButtons::IsDefault(Button("AuswahlCloseBB")));

    ClickBox(5);
    EXPECT_EQ(SelectionPositions(), "++++-+-");
    EXPECT_EQ(LabelText("AuswahlL"), Utf8("Auswahl: m, kg, €, s")) << "changes only when closed";

    // Unticking every box: the last one cannot go, all seven come back.
    for (int f : {0, 1, 2, 3})
        ClickBox(f);
    EXPECT_EQ(SelectionPositions(), "-----+-");
    EXPECT_EQ(Ticks(), "-----+-");
    ClickBox(5);
    EXPECT_EQ(SelectionPositions(), "+++++++");
    EXPECT_EQ(Ticks(), "+++++++");
    // Breadth is 5 again with all seven families ticked, as with the four-family default.
    EXPECT_EQ(Window().Game().Breadth, 5);

    QTest::mouseClick(Button("SpieltypBB"), Qt::LeftButton);
    QTest::mouseClick(Button("DezbruchBB"), Qt::LeftButton);
    EXPECT_EQ(Button("SpieltypBB")->text(), Utf8("Spiel&typ: Größen zerlegen"));
    EXPECT_EQ(Button("DezbruchBB")->text(), Utf8("(Zahlen mit &Komma)"));
    // The toggles change their button captions at once, while SpieltypL and the title colour keep
    // the old modes until the panel closes.
    EXPECT_EQ(LabelText("SpieltypL"), Utf8("Spieltyp: Größen verbinden (mit natürlichen Zahlen)"));
    EXPECT_EQ(TitleColour(), QColor(0, 0, 192));

    QTest::mouseClick(Button("AuswahlSaveBB"), Qt::LeftButton);
    // Saving writes the pending modes and every tick: "zerlegen" for split mode, "Komma-Zahlen"
    // for decimal, then seven '+'.
    EXPECT_EQ(ReadSettingsFile(), Header + "zerlegen, Komma-Zahlen\r\n+++++++\r\n");
    EXPECT_TRUE(PanelOpen()) << "saving does not close the panel";

    QTest::mouseClick(Button("AuswahlCloseBB"), Qt::LeftButton);
    EXPECT_FALSE(AuswahlP()->isVisible());
    EXPECT_TRUE(ArbeitsP()->isVisible());
    EXPECT_TRUE(Button("StartBB")->isEnabled());
    EXPECT_TRUE(Button("AuswahlOpenBB")->isEnabled());
    EXPECT_EQ(LabelText("SpieltypL"), Utf8("Spieltyp: Größen zerlegen (mit Komma-Zahlen)"));
    EXPECT_EQ(LabelText("AuswahlL"), Utf8("Auswahl: m, kg, €, s, m², m³, l"));
    // The title colour follows the number kind: 64,0,64 with decimal numbers and 0,0,192 with
    // natural ones, as the table in the next test also shows.
    EXPECT_EQ(TitleColour(), QColor(64, 0, 64));
    EXPECT_EQ(Window().Game().Breadth, 5);
}

TEST_F(SelectionTest, ClosingShowsEachCombinationOfTheToggles) {
    struct Row {
        const char* name;
        bool split, decimal;
        const char* spieltypBB;
        const char* dezbruchBB;
        const char* spieltypL;
        QColor title;
    };
    const Row rows[] = {
        {"split, decimal", true, true, "Spiel&typ: Größen zerlegen", "(Zahlen mit &Komma)",
         "Spieltyp: Größen zerlegen (mit Komma-Zahlen)", QColor(64, 0, 64)},
        {"split, natural", true, false, "Spiel&typ: Größen zerlegen", "(&natürliche Zahlen)",
         "Spieltyp: Größen zerlegen (mit natürlichen Zahlen)", QColor(0, 0, 192)},
        {"combine, decimal", false, true, "Spiel&typ: Größen verbinden", "(Zahlen mit &Komma)",
         "Spieltyp: Größen verbinden (mit Komma-Zahlen)", QColor(64, 0, 64)},
        {"combine, natural", false, false, "Spiel&typ: Größen verbinden", "(&natürliche Zahlen)",
         "Spieltyp: Größen verbinden (mit natürlichen Zahlen)", QColor(0, 0, 192)},
    };
    Start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        // Clicking until each mode matches lets every row start from whatever the previous row
        // left.
        while (Window().Game().SplitMode != row.split)
            QTest::mouseClick(Button("SpieltypBB"), Qt::LeftButton);
        while (Window().Game().DecimalMode != row.decimal)
            QTest::mouseClick(Button("DezbruchBB"), Qt::LeftButton);
        EXPECT_EQ(Button("SpieltypBB")->text(), Utf8(row.spieltypBB));
        EXPECT_EQ(Button("DezbruchBB")->text(), Utf8(row.dezbruchBB));
        QTest::mouseClick(Button("AuswahlCloseBB"), Qt::LeftButton);
        EXPECT_EQ(LabelText("SpieltypL"), Utf8(row.spieltypL));
        EXPECT_EQ(TitleColour(), row.title);
    }
}

TEST_F(SelectionTest, ShortSelectionSearchesOnlyItsLength) {
    // A selection line '+-' has length 2: after ticking box 3 and unticking
    // box 0 no "+" is left within it, and all seven come back.
    WriteSettingsFile(Header + " \r\n+-\r\n");
    Start();
    // Selection.Length keeps the line's length of 2, not FamilyCount, and is still 2 after every
    // position turns '+'.
    EXPECT_EQ(Window().Game().Selection.Length, 2);
    Open();
    ClickBox(3);
    ClickBox(0);
    EXPECT_EQ(SelectionPositions(), "+++++++");
    EXPECT_EQ(Ticks(), "+++++++");
    EXPECT_EQ(Window().Game().Selection.Length, 2);
}

TEST_F(SelectionTest, KeyboardTicksABox) {
    Start();
    Open();
    Box(4)->setFocus();
    // Space on the focused box ticks family 4, adding a fifth '+' to the default four.
    QTest::keyClick(Box(4), Qt::Key_Space);
    EXPECT_EQ(SelectionPositions(), "+++++--");
}

TEST_F(SelectionTest, SecondBuildLeavesTheFirstBoxesAndUsesTheNewOnes) {
    Start();
    // The box pointers are copied before and after the rebuild so the two sets can be compared
    // element by element.
    const auto first = Window().FamilyChecks();
    Window().BuildFamilyChecks();
    const auto second = Window().FamilyChecks();
    // The old boxes stay in the group, doubling the count, while the new ones show the current
    // selection with families 0 to 3 ticked.
    EXPECT_EQ(Control<QGroupBox>("GrAuswahlGB")->findChildren<QCheckBox*>().size(),
              2 * FamilyCount);
    for (int f = 0; f < FamilyCount; ++f) {
        EXPECT_NE(first[f], second[f]);
        EXPECT_EQ(second[f]->isChecked(), f < 4);
    }
    EXPECT_EQ(SelectionPositions(), "++++---");
}

// Where Enter goes: after a toggle or a save the panel's "&Zurück zum Spiel"
// takes it, however the button was pressed.
struct EnterCase {
    const char* name;
    const char* button;
    bool byKeyboard; // Tab focus and Space instead of the mouse
};
// Gives each parameterised case its readable name in gtest's output.
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterTest : public SelectionTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, EnterThenReturnsToTheGame) {
    Start();
    Open();
    const EnterCase& c = GetParam();
    QPushButton* button = Button(c.button);
    // A copy of the state before the press, so the toggle's effect can be checked as exactly one
    // flip.
    const GameState before = Window().Game();
    if (c.byKeyboard) {
        // TabFocusReason gives the button focus as tabbing would, before Space presses it.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_TRUE(DefaultButtons::IsDefault(Button("AuswahlCloseBB")));
    EXPECT_FALSE(DefaultButtons::IsDefault(button));
    EXPECT_TRUE(button->isEnabled());
    // After the press the button has given focus away and the close button is default, so Enter
    // goes to the close button.
    EXPECT_NE(QApplication::focusWidget(), button);

    // The spy starts after the first press, so any click it counts comes from Enter.
    QSignalSpy pressed(button, &QPushButton::clicked);
    PressEnter();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(pressed.count(), 0) << "Enter pressed the button again";
    // The toggle ran once.
    const std::string name = c.button;
    // A mode flips only when this case's button is its toggle; a save leaves both modes as they
    // were.
    EXPECT_EQ(Window().Game().SplitMode, before.SplitMode != (name == "SpieltypBB"));
    EXPECT_EQ(Window().Game().DecimalMode, before.DecimalMode != (name == "DezbruchBB"));
}

// RowName turns each case into its test name; the six cases cover both toggles and save, each by
// mouse and by keyboard.
INSTANTIATE_TEST_SUITE_P(Buttons, EnterTest,
                         ::testing::Values(EnterCase{"SpieltypByMouse", "SpieltypBB", false},
                                           EnterCase{"SpieltypByKeyboard", "SpieltypBB", true},
                                           EnterCase{"DezbruchByMouse", "DezbruchBB", false},
                                           EnterCase{"DezbruchByKeyboard", "DezbruchBB", true},
                                           EnterCase{"SaveByMouse", "AuswahlSaveBB", false},
                                           EnterCase{"SaveByKeyboard", "AuswahlSaveBB", true}),
                         RowName);

TEST_F(SelectionTest, EnterAfterOpeningClosesThePanel) {
    Start();
    QTest::mouseClick(Button("AuswahlOpenBB"), Qt::LeftButton);
    ASSERT_TRUE(PanelOpen());
    // The disabled button let the focus go to the window, not to a button.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    PressEnter();
    EXPECT_FALSE(PanelOpen());
}

TEST_F(SelectionTest, EnterAfterTickingABoxClosesThePanel) {
    Start();
    Open();
    // Ticking family 6 adds l, which shows in AuswahlL once Enter has closed the panel.
    ClickBox(6);
    PressEnter();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(LabelText("AuswahlL"), Utf8("Auswahl: m, kg, €, s, l"));
}

TEST_F(SelectionTest, AcceleratorsToggleAndLeaveEnterToTheCloseButton) {
    Start();
    Open();
    // Alt+T toggles the game type. The number-kind accelerator follows that button's caption:
    // Alt+N while natural numbers show, then Alt+K once it reads "Komma", so decimal goes on and
    // off again. Alt+S then saves split mode with natural numbers.
    QTest::keyClick(&Window(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(Window().Game().SplitMode);
    QTest::keyClick(&Window(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(Window().Game().DecimalMode);
    QTest::keyClick(&Window(), Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(Window().Game().DecimalMode);
    QTest::keyClick(&Window(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ReadSettingsFile(), Header + "zerlegen, \r\n++++---\r\n");
    PressEnter();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(LabelText("SpieltypL"), Utf8("Spieltyp: Größen zerlegen (mit natürlichen Zahlen)"));
}

TEST_F(SelectionTest, SaveThatCannotCreateTheFileIsSilent) {
    // A directory in the file's place: the file cannot be created.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("messwirbel.DEF")));
    int errors = 0;
    const ErrorBoxHandler previous =
        SetErrorBoxHandler([&](QWidget*, const QString&) { ++errors; });
    Start();
    Open();
    QTest::mouseClick(Button("AuswahlSaveBB"), Qt::LeftButton);
    SetErrorBoxHandler(previous);
    // No box at all: when the file cannot even be created the save stays silent, and Enter still
    // closes the panel.
    EXPECT_EQ(errors, 0);
    PressEnter();
    EXPECT_FALSE(PanelOpen());
}

// Makes a save fail after its file was created, while it lives. POSIX: a
// file size limit below the header. Windows has no such limit; there another
// program holds the old file open, so the new one cannot take its place.
class SaveFault {
public:
#ifdef _WIN32
    SaveFault() : held_(QStringLiteral("messwirbel.DEF")) {}
    bool Armed() const {
        return held_.IsOpen();
    }

private:
    HeldOpen held_;
#else
    // SIGXFSZ is ignored so that a write beyond the limit fails instead of ending the process; the
    // old handler is kept for the destructor.
    SaveFault() : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        rlimit tiny{};
        armed_ = getrlimit(RLIMIT_FSIZE, &old_) == 0;
        tiny = old_;
        // Only the soft limit drops, to 16 bytes; the hard limit stays, so the destructor may
        // raise the soft limit back.
        tiny.rlim_cur = 16;
        // Armed stays false if either call fails, and the destructor then restores only the signal
        // handler.
        armed_ = armed_ && setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~SaveFault() {
        if (armed_)
            setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool Armed() const {
        return armed_;
    }

private:
    void (*oldHandler_)(int);
    rlimit old_{};
    bool armed_ = false;
#endif
};

TEST_F(SelectionTest, FailedWriteShowsTheErrorAndKeepsEnterOnTheButton) {
    const QByteArray old = Header + " \r\n++++---\r\n";
    WriteSettingsFile(old);
    Start();
    Open();
    QStringList messages;
    const ErrorBoxHandler previous =
        SetErrorBoxHandler([&](QWidget*, const QString& text) { messages << text; });
    bool stillFocused = false;
    bool closeIsDefault = false;
    {
        // The fault lives only in this block, so the limit or the held file is gone before the
        // file is read back.
        const SaveFault fault;
        ASSERT_TRUE(fault.Armed());
        QPushButton* save = Button("AuswahlSaveBB");
        QTest::mouseClick(save, Qt::LeftButton);
        stillFocused = QApplication::focusWidget() == save;
        closeIsDefault = DefaultButtons::IsDefault(Button("AuswahlCloseBB"));
        PressEnter(); // presses the focused save button once more
    }
    SetErrorBoxHandler(previous);

    EXPECT_EQ(ReadSettingsFile(), old);
    // Two boxes: one from the click and one from the Enter that pressed save again.
    ASSERT_EQ(messages.size(), 2);
    // What failed, in German, then the system's reason.
    const QString what = Utf8("Die Auswahl konnte nicht gespeichert werden.\n");
    EXPECT_TRUE(messages[0].startsWith(what)) << messages[0].toStdString();
    // The message is longer than its first line alone, so a system reason follows it.
    EXPECT_GT(messages[0].size(), what.size());
    EXPECT_TRUE(stillFocused) << "the hand-over ran after a failed save";
    EXPECT_TRUE(closeIsDefault) << "opening the panel made it the default";
    EXPECT_TRUE(PanelOpen());
}

// How a save is made to fail for the real box: a real fault, a cause handed
// to the save (a full disk cannot be had on a test machine), or the pupil's
// own place where nothing can be made.
struct RealBoxCase {
    const char* name;
    enum { Fault, Cause, UserPlace } how;
    // cause is used only by the Cause rows; the other rows leave it default.
    base::SystemCause cause;
    const char* text; // the German cause, UTF-8; empty: any
};

// The real box: titled "Messwirbel", critical, what failed and why in
// German; after OK the window is active again with the focus where it was,
// and the old settings file is untouched.
TEST_F(SelectionTest, FailedWriteShowsTheRealBoxAndGivesTheFocusBack) {
    using base::SystemCause;
#ifdef _WIN32
    const base::SystemCause diskFull = base::WindowsCause(112); // ERROR_DISK_FULL
    const base::SystemCause denied = base::WindowsCause(5);     // ERROR_ACCESS_DENIED
    const char* const faultText = ""; // the old file held open: access denied or in use
#else
    const base::SystemCause diskFull = base::ErrnoCause(ENOSPC);
    const base::SystemCause denied = base::ErrnoCause(EACCES);
    const char* const faultText = "Die Datei ist zu groß.";
#endif
    // The Fault row's expected text depends on the platform; where it is empty, any non-empty
    // second line is accepted.
    const RealBoxCase cases[] = {
        {"Fault", RealBoxCase::Fault, {}, faultText},
        {"DiskFull", RealBoxCase::Cause, diskFull, "Auf dem Datenträger ist kein Platz mehr frei."},
        {"NoPermission", RealBoxCase::Cause, denied, "Keine Berechtigung, die Datei zu schreiben."},
        {"UserPlaceCannotBeMade",
         RealBoxCase::UserPlace,
         {},
         "Der Ordner für die Datei ist nicht vorhanden."},
    };
    const QByteArray old = Header + "verbinden, \r\n++++---\r\n";
    WriteSettingsFile(old);
    Start();
    Open();
    // Ticking box 5 makes the selection differ from the file, so an unchanged file after each case
    // shows that the old content survived.
    ClickBox(5);
    QPushButton* save = Button("AuswahlSaveBB");
    for (const RealBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        {
            // Set up for this block only; it records the box's title, text and icon and presses OK
            // so the modal box lets the click return.
            const ModalBoxCloser closer([&](QMessageBox* box) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
            if (c.how == RealBoxCase::Fault) {
                const SaveFault fault;
                ASSERT_TRUE(fault.Armed());
                QTest::mouseClick(save, Qt::LeftButton);
            } else if (c.how == RealBoxCase::Cause) {
                const settings::SaveHook before =
                    settings::SetSaveHook([&](settings::SaveStep step) {
                        // Only the Write step reports the case's cause; every other step returns a
                        // default SystemCause.
                        return step == settings::SaveStep::Write ? c.cause : base::SystemCause{};
                    });
                QTest::mouseClick(save, Qt::LeftButton);
                settings::SetSaveHook(before);
            } else {
                // As --user-settings chooses it, below a plain file.
                settings::SettingsPlace place = settings::UserConfigPlace();
                // messwirbel.DEF is the settings file written earlier in the working directory, so
                // no folder can be created below it.
                place.Directory =
                    QDir::current().filePath(QStringLiteral("messwirbel.DEF/messwirbel"));
                place.PresetDirectories.clear();
                Window().SetSettingsPlace(place);
                QTest::mouseClick(save, Qt::LeftButton);
                // The working-directory place is set again so the next case saves where the old
                // file lies.
                Window().SetSettingsPlace(settings::WorkingDirectoryPlace());
            }
        }

        EXPECT_EQ(title, Utf8("Messwirbel"));
        EXPECT_EQ(icon, QMessageBox::Critical);
        const QStringList lines = text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << text.toStdString();
        EXPECT_EQ(lines[0], Utf8("Die Auswahl konnte nicht gespeichert werden."));
        // An empty expected text accepts any reason; the check after it still requires some
        // reason.
        if (*c.text != '\0') {
            EXPECT_EQ(lines[1], Utf8(c.text));
        }
        EXPECT_FALSE(lines[1].isEmpty());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
        EXPECT_EQ(QApplication::focusWidget(), save);
        // The file still holds its content from before the cases, so no failed save left a partial
        // file behind.
        EXPECT_EQ(ReadSettingsFile(), old);
    }
}

} // namespace
