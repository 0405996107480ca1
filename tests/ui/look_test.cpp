// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The window keeps its own look whatever the desktop: the same pixels on a
// plain and on a dark desktop, before and after a theme change, readable
// texts everywhere, and Fusion on every control.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "desktop.h"
#include "platform/look.h"
#include "support/contrast.h"
#include "window_fixture.h"

using namespace ui;
using namespace platform;
using namespace engine;

namespace {

struct State {
    const char* name;
    std::function<void(class LookTest&)> reach;
};

class LookTest : public WindowTest {
public:
    void Pose() {
        const std::vector<std::int32_t> draws = LengthExerciseDraws();
        random_.Draws.insert(random_.Draws.end(), draws.begin(), draws.end());
        QTest::mouseClick(Control<QPushButton>("StartBB"), Qt::LeftButton);
        QTest::keyClicks(Control<QLineEdit>("EingabeE"), Utf8("792 m 18 cm"));
    }
    void ShowDedication() { QTest::mouseClick(Control<QLabel>("TitelL"), Qt::LeftButton); }
    void Judge() { QTest::keyClick(Control<QLineEdit>("EingabeE"), Qt::Key_Return); }
    void OpenSelection() {
        QTest::mouseClick(Control<QPushButton>("AuswahlOpenBB"), Qt::LeftButton);
    }

protected:
    // Calls the fixture's SetUp first, then saves the application's cursor flash time so TearDown
    // can put it back; a flash time of 0 keeps the text cursor from blinking.
    void SetUp() override {
        WindowTest::SetUp();
        // A blinking cursor would make two pictures differ.
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    // Restores the flash time saved in SetUp, so later tests see the application's own setting
    // again.
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setCursorFlashTime(flashTime_);
    }

    // Handles pending events first, so paints queued by the last click or key are in the grab;
    // converting both grabs to RGB32 lets pixel() compare like with like.
    QImage Picture() {
        QApplication::processEvents();
        return Window().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Where two pictures differ, and which control is there.
    std::string Difference(const QImage& a, const QImage& b) {
        // Returns an empty string only when both pictures have the same size and all pixels match,
        // which is what the tests' EXPECT_EQ against "" relies on.
        if (a.size() != b.size())
            return "sizes differ";
        int count = 0;
        QPoint first;
        // Scans row by row; `count++ == 0` is true only for the first mismatch, so `first` keeps
        // the topmost, then leftmost, differing pixel while `count` goes on counting, e.g.
        // mismatches at (5,2) and (1,3) give first (5,2), count 2.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                    first = QPoint(x, y);
        if (count == 0)
            return {};
        // childAt takes a point in window coordinates; when no child widget is there it returns
        // nullptr and the message names the window itself.
        QWidget* at = Window().childAt(first);
        return std::to_string(count) + " pixels differ, first at " + std::to_string(first.x()) +
               ", " + std::to_string(first.y()) + " in " +
               (at != nullptr ? at->objectName().toStdString() : std::string("the window"));
    }

    // Processing events after reset lets deferred work from the closed window run before the next
    // Start or desktop change.
    void DestroyWindow() {
        window_.reset();
        QApplication::processEvents();
    }

    int flashTime_ = 0;
};

// Each State starts from a fresh window; only "judged" builds on another state, repeating Pose
// before Judge.
const State States[] = {
    {"start-up", [](LookTest&) {}},
    {"exercise typed", [](LookTest& t) { t.Pose(); }},
    {"judged",
     [](LookTest& t) {
         t.Pose();
         t.Judge();
     }},
    {"selection open", [](LookTest& t) { t.OpenSelection(); }},
    {"dedication shown", [](LookTest& t) { t.ShowDedication(); }},
};

// For each state the plain picture is taken first; the dark run sits in its own scope, so the
// DarkDesktop ends before the next state's plain run.
TEST_F(LookTest, DarkDesktopShowsTheSamePixelsAsAPlainOne) {
    for (const State& state : States) {
        SCOPED_TRACE(state.name);
        Start();
        state.reach(*this);
        const QImage plain = Picture();
        // The plain window is destroyed before DarkDesktop is created, so the second window is
        // built entirely under the dark desktop.
        DestroyWindow();
        {
            DarkDesktop dark;
            Start();
            state.reach(*this);
            const QImage darkPicture = Picture();
            DestroyWindow();
            EXPECT_EQ(Difference(plain, darkPicture), "");
        }
    }
}

TEST_F(LookTest, ThemeChangeAfterStartChangesNothing) {
    Start();
    Pose();
    const QImage before = Picture();
    // What Qt does when the desktop's theme changes under the running game:
    // new application palette, font and class palettes, a theme and a
    // palette change event to every widget.
    DarkDesktop dark;
    // allWidgets covers every widget in the application, not only the window's children, and each
    // one gets all three events.
    for (QWidget* w : QApplication::allWidgets()) {
        QEvent theme(QEvent::ThemeChange);
        QApplication::sendEvent(w, &theme);
        QEvent palette(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(w, &palette);
        QEvent font(QEvent::ApplicationFontChange);
        QApplication::sendEvent(w, &font);
    }
    // The window is not restarted, so the second picture shows the same window after the events.
    EXPECT_EQ(Difference(before, Picture()), "");
    DestroyWindow();
}

// Each visible text on a dark desktop: its designed colour, or where none is
// designed a contrast of at least 4.5:1 to what it is drawn on.
TEST_F(LookTest, EveryTextIsDesignedOrReadableOnADarkDesktop) {
    const QColor yellow(255, 255, 0), silver(192, 192, 192), maroon(128, 0, 0), pale(255, 224, 225);
    const std::map<QString, QColor> designed = {
        {"TitelL", yellow},         {"versionsL", silver},     {"wwwL", silver},
        {"KommentarL", yellow},     {"PunkteTL", yellow},      {"PunkteL", yellow},
        {"vic1L", yellow},          {"vic2L", yellow},         {"vic3L", yellow},
        {"vic4L", yellow},          {"WidmungsM", yellow},     {"AufgabeTitelL", pale},
        {"SpieltypL", pale},        {"AuswahlL", pale},        {"GrAuswahlGB", maroon},
        {"SpieltypBB", maroon},     {"DezbruchBB", maroon},    {"AuswahlSaveBB", maroon},
        {"AuswahlCloseBB", maroon}, {"AuswahlOpenBB", maroon}, {"StartBB", maroon},
        {"EndeBB", maroon}};
    DarkDesktop dark;
    for (const State& state : States) {
        SCOPED_TRACE(state.name);
        Start();
        state.reach(*this);
        QApplication::processEvents();
        int checked = 0;
        for (QWidget* w : Window().findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&Window()))
                continue;
            // Labels, check boxes and group boxes keep these defaults: WindowText drawn on the
            // Window role.
            QPalette::ColorRole text = QPalette::WindowText, back = QPalette::Window;
            QWidget* ground = w;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
                text = QPalette::Text;
                back = QPalette::Base;
            } else if (qobject_cast<QPushButton*>(w)) {
                text = QPalette::ButtonText;
                back = QPalette::Button;
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                // A label with no text has nothing to read, so it is neither checked nor counted.
                if (label->text().isEmpty())
                    continue;
            } else if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QGroupBox*>(w)) {
                continue;
            }
            // Only for Window-role text: the walk climbs to the first ancestor that fills its own
            // background, stopping at the window, since that is what lies behind the text.
            if (back == QPalette::Window)
                while (!ground->autoFillBackground() && ground != &Window())
                    ground = ground->parentWidget();
            // A disabled widget is judged by its Disabled colours, the ones it is drawn with.
            const QPalette::ColorGroup group =
                w->isEnabled() ? QPalette::Active : QPalette::Disabled;
            const QColor fore = w->palette().color(group, text);
            const QColor background = ground->palette().color(group, back);
            ++checked;
            const QString name = w->objectName();
            // A family box takes its group box's colour.
            const QString key = qobject_cast<QCheckBox*>(w) ? QStringLiteral("GrAuswahlGB") : name;
            // A designed colour is enforced only on enabled widgets; a disabled designed widget
            // falls through to the contrast check.
            if (auto it = designed.find(key); it != designed.end() && w->isEnabled()) {
                EXPECT_EQ(fore, it->second) << name.toStdString();
            } else if (name != "ErfolgsL") { // its colour comes with the judgement
                EXPECT_GE(Contrast(fore, background), 4.5)
                    << name.toStdString() << ": " << fore.name().toStdString() << " on "
                    << background.name().toStdString();
            }
        }
        // At least ten checked texts per state, so the test cannot pass merely by skipping every
        // widget.
        EXPECT_GE(checked, 10);
        DestroyWindow();
    }
}

TEST_F(LookTest, EveryControlDrawsWithFusionWhateverTheApplicationStyle) {
    DarkDesktop dark;
    Start();
    OpenSelection();
    // If the application style were Fusion already, an inherited style could not be told from the
    // pinned one.
    ASSERT_NE(QApplication::style()->name(), "fusion");
    // The pinned style is Fusion under a thin proxy.
    auto* pinned = qobject_cast<QProxyStyle*>(PinnedStyle());
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->baseStyle()->name(), "fusion");
    int widgets = 0;
    // findChildren is recursive, so internal parts of composite controls must carry the pinned
    // style too.
    for (QWidget* w : Window().findChildren<QWidget*>()) {
        EXPECT_EQ(w->style(), pinned)
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        ++widgets;
    }
    EXPECT_GT(widgets, 40); // scroll bars and viewports included
    EXPECT_EQ(Window().style(), pinned);
}

} // namespace
