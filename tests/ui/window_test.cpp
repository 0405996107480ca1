// The dedication toggle, the end of the program and the window's own
// operations, driven with the mouse and the keyboard.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "model/cp1252.h"
#include "model/quantity_text.h"
#include "platform/text.h"
#include "window_fixture.h"

using namespace ui;
using namespace platform;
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

} // namespace
