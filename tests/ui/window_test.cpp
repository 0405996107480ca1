// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The dedication toggle, the end of the program and the window's own
// operations, driven with the mouse and the keyboard.

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include "base/text.h"
#include "base/translations.h"
#include "model/cp1252.h"
#include "model/quantity_text.h"
#include "window_fixture.h"

using namespace ui;
using namespace platform;
using base::FromCp1252;
using base::InstallQtTranslations;
using base::QtTranslationFolders;
using base::ToCp1252;
using namespace engine;
using namespace model;

namespace {

using DedicationTest = WindowTest;

TEST_F(DedicationTest, TitleClickShowsAndHidesThePanel) {
    Start();
    auto* panel = Control<QWidget>("WidmungsP");
    auto* title = Control<QLabel>("TitelL");
    ASSERT_FALSE(panel->isVisible());

    QTest::mouseClick(title, Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    // It lies over the work panel and the whole control bar.
    EXPECT_EQ(Window().childAt(QPoint(100, 200)), Control<QPlainTextEdit>("WidmungsM")->viewport());
    EXPECT_EQ(Window().childAt(QPoint(300, 440)), panel);
    EXPECT_EQ(Window().childAt(QPoint(300, 30)), Control<QWidget>("TitelL"));

    QTest::mouseClick(title, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DedicationTest, TheButtonsUnderItStillTakeTheirKeys) {
    Start();
    QTest::mouseClick(Control<QLabel>("TitelL"), Qt::LeftButton);
    ASSERT_TRUE(Control<QWidget>("WidmungsP")->isVisible());
    const std::vector<std::int32_t> draws = LengthExerciseDraws();
    random_.Draws.assign(draws.begin(), draws.end());
    PressEnter();
    EXPECT_EQ(Window().Game().TaskCount, 1);
    EXPECT_EQ(Control<QPushButton>("StartBB")->text(), Utf8("Eingabe &prüfen"));
    EXPECT_TRUE(Control<QWidget>("WidmungsP")->isVisible());
}

TEST_F(DedicationTest, ClickOnTheDedicationHidesIt) {
    Start();
    auto* panel = Control<QWidget>("WidmungsP");
    QTest::mouseClick(Control<QLabel>("TitelL"), Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());

    QTest::mouseClick(Control<QPlainTextEdit>("WidmungsM")->viewport(), Qt::LeftButton, {},
                      QPoint(300, 100));
    EXPECT_FALSE(panel->isVisible());
    // The focus the memo took with the click goes back to the window, not on
    // to a button that Enter would press.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST_F(DedicationTest, OnlyALeftClickWithinTheTitleToggles) {
    Start();
    auto* panel = Control<QWidget>("WidmungsP");
    auto* title = Control<QLabel>("TitelL");
    QTest::mouseClick(title, Qt::RightButton);
    EXPECT_FALSE(panel->isVisible());
    // Pressed on the title, released beside it: a drag, not a click.
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(-40, 10));
    EXPECT_FALSE(panel->isVisible());
}

using EndTest = WindowTest;

TEST_F(EndTest, EndButtonClosesTheWindowWithoutSaving) {
    Start();
    auto* end = Control<QPushButton>("EndeBB");
    QTest::mouseClick(end, Qt::LeftButton);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(QFile::exists(QStringLiteral("messwirbel.DEF")));
}

TEST_F(EndTest, AltEEndsTheGameAlsoOverTheVictoryPanel) {
    Start();
    Control<QWidget>("vicP")->show();
    QTest::keyClick(&Window(), Qt::Key_E, Qt::AltModifier);
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(EndTest, CoveredByTheDedicationTheEndButtonCannotBeClicked) {
    Start();
    QTest::mouseClick(Control<QLabel>("TitelL"), Qt::LeftButton);
    auto* end = Control<QPushButton>("EndeBB");
    const QPoint centre = end->mapTo(&Window(), end->rect().center());
    EXPECT_NE(Window().childAt(centre), end);
}

using SplitJudgementTest = WindowTest;

// After a split-mode judgement the input line keeps the normal form of a
// plausible answer and says "beknackte Eingabe" for one that cannot be a
// quantity of the family; the judging itself is the engine's.
TEST_F(SplitJudgementTest, InputLineShowsTheNormalFormOrTheMessage) {
    struct Row {
        const char* name;
        QuantityFamily family;
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {
        {"Plausible", Lengths, "1 m 2 dm", "1 m 2 dm "},
        {"NoDigit", Lengths, "m dm", "beknackte Eingabe"},
        {"NoUnitOfTheFamily", Masses, "12 cm", "beknackte Eingabe"},
        {"Empty", Money, "", "beknackte Eingabe"},
    };
    WriteSettingsFile("h\r\nzerlegen, \r\n+++++++\r\n");
    Start();
    auto* start = Control<QPushButton>("StartBB");
    auto* input = Control<QLineEdit>("EingabeE");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        random_.Draws = {row.family}; // the family drawn; zeros after it
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_EQ(Window().Game().CurrentFamily, row.family);
        QTest::keyClicks(input, QString::fromLatin1(row.typed));
        QTest::keyClick(input, Qt::Key_Return);
        EXPECT_EQ(input->text(), QString::fromLatin1(row.shown));
        EXPECT_EQ(Control<QLineEdit>("KontrollE")->text(),
                  FromCp1252(NormaliseMixed(Window().Game().ExpectedText, row.family).Text));
    }
}

TEST(WindowStart, ActivationRunsTheStartUpOnce) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        ReplayRandom random;
        TMesswirbel window(random);
        ShowAndActivate(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        const auto first = window.FamilyChecks();
        ASSERT_NE(first[0], nullptr);

        // Coming back from another window does not build the boxes again.
        QWidget other;
        ShowAndActivate(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ShowAndActivate(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        EXPECT_EQ(window.FamilyChecks(), first);
        EXPECT_EQ(window.findChild<QWidget*>("GrAuswahlGB")->findChildren<QCheckBox*>().size(), 7);
    }
    QDir::setCurrent(previous);
}

// Tab and Shift+Tab as the window system sends them: to the window, which
// hands them to its focus widget.
class KeyboardTest : public WindowTest {
protected:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Window().windowHandle(), key, modifiers);
    }
    QString Focused() {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QStringLiteral("none");
    }
    // The controls Tab (or Shift+Tab) visits from the focus, `steps` keys.
    QStringList Tour(int steps, bool back = false) {
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            if (back)
                Key(Qt::Key_Backtab, Qt::ShiftModifier);
            else
                Key(Qt::Key_Tab);
            visited << Focused();
        }
        return visited;
    }
};

// The order follows the window from top left to bottom right: the three
// lines, the hint memo, then the control bar; both memos let Tab go on.
TEST_F(KeyboardTest, TabFollowsTheWindowAndLeavesBothMemos) {
    Start();
    ASSERT_EQ(Focused(), "StartBB");
    const QString help = Control<QPlainTextEdit>("HinweisM")->toPlainText();
    EXPECT_EQ(Tour(7), QStringList({"EndeBB", "AufgabeE", "EingabeE", "KontrollE", "HinweisM",
                                    "AuswahlOpenBB", "StartBB"}));
    EXPECT_EQ(Tour(7, true), QStringList({"AuswahlOpenBB", "HinweisM", "KontrollE", "EingabeE",
                                          "AufgabeE", "EndeBB", "StartBB"}));
    EXPECT_EQ(Control<QPlainTextEdit>("HinweisM")->toPlainText(), help) << "a tab was typed";

    // The selection panel in the work panel's place: family boxes, then
    // its buttons, then what is usable on the control bar.
    QTest::mouseClick(Control<QPushButton>("AuswahlOpenBB"), Qt::LeftButton);
    Window().FamilyChecks()[0]->setFocus();
    EXPECT_EQ(Tour(12), QStringList({"FamilyCB1", "FamilyCB2", "FamilyCB3", "FamilyCB4",
                                     "FamilyCB5", "FamilyCB6", "SpieltypBB", "DezbruchBB",
                                     "AuswahlSaveBB", "AuswahlCloseBB", "EndeBB", "FamilyCB0"}));
    QTest::mouseClick(Control<QPushButton>("AuswahlCloseBB"), Qt::LeftButton);

    // The dedication memo lets the focus go either way.
    QTest::mouseClick(Control<QWidget>("TitelL"), Qt::LeftButton);
    auto* dedication = Control<QPlainTextEdit>("WidmungsM");
    const QString names = dedication->toPlainText();
    dedication->setFocus();
    EXPECT_EQ(Tour(1), QStringList({"AufgabeE"}));
    dedication->setFocus();
    EXPECT_EQ(Tour(1, true), QStringList({"EndeBB"}));
    EXPECT_EQ(dedication->toPlainText(), names);
}

// Qt's own texts in German, on an English desktop too: the input line's
// context menu as a right click opens it.
class QtTextsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        translator_ = InstallQtTranslations();
    }
    void TearDown() override {
        if (translator_ != nullptr) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
        QLocale::setDefault(QLocale::system());
        WindowTest::TearDown();
    }

    // The entries of the context menu a right click on `widget` opens; the
    // menu pops up without waiting and is closed again here.
    static QStringList ContextMenuOf(QWidget* widget) {
        const QPoint at = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return {};
        QStringList entries;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        menu->close();
        QApplication::processEvents();
        return entries;
    }

    QTranslator* translator_ = nullptr;
};

TEST_F(QtTextsTest, InputLineContextMenuIsGerman) {
    ASSERT_NE(translator_, nullptr)
        << "qtbase_de.qm not found in " << QtTranslationFolders().join(", ").toStdString();
    Start();
    const QStringList entries = ContextMenuOf(Control<QLineEdit>("EingabeE"));
    EXPECT_EQ(entries, Utf8("Rückgängig,Wiederherstellen,Ausschneiden,Kopieren,Einfügen,Löschen,"
                            "Alles auswählen")
                           .split(QLatin1Char(',')))
        << entries.join(", ").toStdString();
}

TEST_F(QtTextsTest, TranslationsBesideTheProgramServeWhenQtHasNone) {
    // The file found at the start: Qt's own folder on Linux, the one beside
    // the program in a Windows build, whose Qt has no translations.
    ASSERT_NE(translator_, nullptr);
    const QString found = translator_->filePath();
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
    translator_ = nullptr;
    QTemporaryDir empty, beside;
    ASSERT_TRUE(empty.isValid() && beside.isValid());
    ASSERT_TRUE(QFile::copy(found, beside.filePath("qtbase_de.qm")));
    translator_ = InstallQtTranslations({empty.path(), beside.path()});
    ASSERT_NE(translator_, nullptr);
    EXPECT_EQ(translator_->filePath(), beside.filePath("qtbase_de.qm"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), Utf8("&Kopieren"));
    // Nowhere: Qt stays English and nothing is installed.
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
    translator_ = InstallQtTranslations({empty.path()});
    EXPECT_EQ(translator_, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copy");
}

} // namespace
