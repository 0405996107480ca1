// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform_helpers.h"
#include "support/row_name.h"

using namespace platform;

namespace {

// Fixed test colours with no alpha, compared for exact equality with pixels grabbed from widgets.
const QColor Maroon(128, 0, 0);
const QColor Pink(255, 224, 225);

// Samples one pixel at the centre of the rendered widget. For the 200x100 widgets used below, that
// is pixel (100, 50), well away from frames and borders, so it reads the filled background.
QColor Middle(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Scans the grab row by row and stops at the first pixel that exactly equals the colour. Blended
// edge pixels never match, so only solid areas of that colour count.
bool Shows(QWidget* widget, const QColor& colour) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// One row of the font table. A negative height asks for that many pixels. shownFamily is the
// family the font database should report once the substitutes are installed.
struct FontCase {
    const char* name;
    const char* family;
    int height;
    bool bold;
    bool italic;
    const char* shownFamily;
};

// Failure messages name the row.
void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.name;
}

class WinFontTest : public ::testing::TestWithParam<FontCase> {};

// The substitutes are installed first, so the Windows family names resolve. Example row
// MsSansSerif: height -11 must give pixelSize 11, both on the QFont and in QFontInfo, which
// reports what was actually matched.
TEST_P(WinFontTest, HeightIsPixelsAndWindowsFamiliesAreSubstituted) {
    const FontCase& c = GetParam();
    InstallFontSubstitutes();
    const QFont font = WinFont(QString::fromLatin1(c.family), c.height, c.bold, c.italic);
    EXPECT_EQ(font.pixelSize(), -c.height);
    EXPECT_EQ(font.bold(), c.bold);
    EXPECT_EQ(font.italic(), c.italic);
    // The test is skipped rather than failed when the substitute is absent, because QFontInfo
    // would then report some other fallback family.
    if (!QFontDatabase::families().contains(QString::fromLatin1(c.shownFamily)))
        GTEST_SKIP() << c.shownFamily << " is not installed (fonts-liberation2)";
    const QFontInfo shown(font);
    EXPECT_EQ(shown.family(), QString::fromLatin1(c.shownFamily));
    EXPECT_EQ(shown.pixelSize(), -c.height);
    EXPECT_EQ(shown.bold(), c.bold);
    EXPECT_EQ(shown.italic(), c.italic);
}

// RowName is the name generator, so each instance is named after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, WinFontTest,
    ::testing::Values(
        FontCase{"MsSansSerif", "MS Sans Serif", -11, false, false, "Liberation Sans"},
        FontCase{"MsSansSerifBold", "MS Sans Serif", -16, true, false, "Liberation Sans"},
        FontCase{"ArialBold", "Arial", -48, true, false, "Liberation Sans"},
        FontCase{"TimesBoldItalic", "Times New Roman", -24, true, true, "Liberation Serif"}),
    RowName);

// A positive height is taken as a pixel size unchanged: 13 gives 13.
TEST(WinFont, PositiveAndZeroHeights) {
    EXPECT_EQ(WinFont(QStringLiteral("Arial"), 13).pixelSize(), 13);
    // Height 0 leaves the size to the parent, as a font without a size does.
    QWidget parent;
    // The parent font of -16 gives 16 px. The child font has height 0, so the label resolves its
    // size from the parent (16) and keeps its own family and bold.
    parent.setFont(WinFont(QStringLiteral("MS Sans Serif"), -16));
    auto* child = new QLabel(&parent);
    child->setFont(WinFont(QStringLiteral("Times New Roman"), 0, true));
    EXPECT_EQ(child->font().pixelSize(), 16);
    EXPECT_TRUE(child->font().bold());
    EXPECT_EQ(child->font().family(), QStringLiteral("Times New Roman"));
}

// Installing the substitutes twice must leave exactly one substitute for MS Sans Serif. The name
// is compared case-insensitively.
TEST(InstallFontSubstitutes, SecondCallAddsNothing) {
    InstallFontSubstitutes();
    InstallFontSubstitutes();
    const QStringList substitutes = QFont::substitutes(QStringLiteral("MS Sans Serif"));
    ASSERT_EQ(substitutes.size(), 1);
    EXPECT_EQ(substitutes.front().compare(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive),
              0);
}

// make builds the widget under the given parent. role is the palette role SetColour is expected to
// set, and fills is the expected autoFillBackground.
struct ColourCase {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    QPalette::ColorRole role;
    bool fills;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class SetColourTest : public ::testing::TestWithParam<ColourCase> {};

// The widget sits at 10,10 and is 200x100 inside a 300x200 window, so the centre sample falls
// inside it. Both the Active and the Disabled groups must carry the colour.
TEST_P(SetColourTest, PaintsTheBackground) {
    const ColourCase& c = GetParam();
    QWidget window;
    window.resize(300, 200);
    QWidget* widget = c.make(&window);
    widget->setGeometry(10, 10, 200, 100);
    SetColour(widget, Maroon);
    EXPECT_EQ(widget->palette().color(QPalette::Active, c.role), Maroon);
    EXPECT_EQ(widget->palette().color(QPalette::Disabled, c.role), Maroon);
    EXPECT_EQ(widget->autoFillBackground(), c.fills);
    // A QPlainTextEdit paints its text area on its viewport, so that is what gets grabbed. For
    // every other row the cast yields null and the widget itself is grabbed.
    auto* memo = qobject_cast<QPlainTextEdit*>(widget);
    EXPECT_EQ(Middle(memo != nullptr ? memo->viewport() : widget), Maroon);
}

// Frames, plain widgets and labels are coloured through Window and need autofill. Edit lines and
// memos are coloured through Base and keep autofill off.
INSTANTIATE_TEST_SUITE_P(
    Table, SetColourTest,
    ::testing::Values(
        ColourCase{"Panel", [](QWidget* p) -> QWidget* { return new QFrame(p); }, QPalette::Window,
                   true},
        ColourCase{"PlainWidget", [](QWidget* p) -> QWidget* { return new QWidget(p); },
                   QPalette::Window, true},
        ColourCase{"Label", [](QWidget* p) -> QWidget* { return new QLabel(p); }, QPalette::Window,
                   true},
        ColourCase{"EditLine", [](QWidget* p) -> QWidget* { return new QLineEdit(p); },
                   QPalette::Base, false},
        ColourCase{"ReadOnlyEditLine",
                   [](QWidget* p) -> QWidget* {
                       // Read-only must not change which role is coloured or whether autofill is
                       // on.
                       auto* edit = new QLineEdit(p);
                       edit->setReadOnly(true);
                       return edit;
                   },
                   QPalette::Base, false},
        ColourCase{"Memo", [](QWidget* p) -> QWidget* { return new QPlainTextEdit(p); },
                   QPalette::Base, false}),
    RowName);

// The inner panel covers the outer panel's centre. While the inner panel has no colour, that
// centre shows the outer Maroon. Colouring the inner panel Pink changes what is seen there but
// leaves the outer palette Maroon.
TEST(SetColour, ChildPanelWithoutColourShowsItsParent) {
    QWidget window;
    auto* outer = new QFrame(&window);
    outer->setGeometry(0, 0, 200, 200);
    auto* inner = new QFrame(outer);
    inner->setGeometry(50, 50, 100, 100);
    SetColour(outer, Maroon);
    EXPECT_EQ(Middle(outer), Maroon);
    SetColour(inner, Pink);
    EXPECT_EQ(Middle(outer), Pink);
    EXPECT_EQ(outer->palette().color(QPalette::Window), Maroon);
}

// The work panel's font colour equals the background of its edit lines: the
// edit lines must not take it, the labels must.
TEST(SetFontColour, PanelColoursItsLabelsButNotEditLinesOrButtons) {
    QWidget window;
    window.resize(400, 300);
    auto* panel = new QFrame(&window);
    panel->setGeometry(0, 0, 400, 300);
    auto* label = new QLabel(QStringLiteral("Aufgabe"), panel);
    auto* inner = new QFrame(panel);
    auto* nested = new QLabel(QStringLiteral("Auswahl"), inner);
    auto* group = new QGroupBox(QStringLiteral("Größen-Auswahl"), panel);
    auto* box = new QCheckBox(QStringLiteral("Längen"), group);
    auto* edit = new QLineEdit(panel);
    auto* memo = new QPlainTextEdit(panel);
    auto* button = new QPushButton(QStringLiteral("&Aufgabe stellen"), panel);
    // The default Text and ButtonText colours are captured before the call, so the later checks
    // compare against whatever the style supplied.
    const QColor text = edit->palette().color(QPalette::Text);
    const QColor buttonText = button->palette().color(QPalette::ButtonText);

    SetFontColour(panel, Pink);
    // The loop covers a direct label, a label nested in an inner frame, a group box and a check
    // box inside it, so the colour must reach through nested containers. Both the Active and the
    // Inactive groups must carry it.
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(nested),
                       static_cast<QWidget*>(group), static_cast<QWidget*>(box)}) {
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::WindowText), Pink)
            << w->metaObject()->className();
        EXPECT_EQ(w->palette().color(QPalette::Inactive, QPalette::WindowText), Pink);
    }
    // Edit lines, memos and buttons inside the panel keep their captured colours.
    EXPECT_EQ(edit->palette().color(QPalette::Text), text);
    EXPECT_EQ(memo->palette().color(QPalette::Text), text);
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), buttonText);
    // A disabled label stays greyed.
    EXPECT_NE(label->palette().color(QPalette::Disabled, QPalette::WindowText), Pink);
}

// Called directly on an edit line, memo or button, SetFontColour sets Text or ButtonText. For the
// memo it must also reach the viewport, which paints the text.
TEST(SetFontColour, ColoursTheTextOfAnEditLineMemoOrButtonItself) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* memo = new QPlainTextEdit(&window);
    auto* button = new QPushButton(&window);
    SetFontColour(edit, Maroon);
    SetFontColour(memo, Maroon);
    SetFontColour(button, Maroon);
    EXPECT_EQ(edit->palette().color(QPalette::Text), Maroon);
    EXPECT_EQ(memo->palette().color(QPalette::Text), Maroon);
    EXPECT_EQ(memo->viewport()->palette().color(QPalette::Text), Maroon);
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), Maroon);
}

// Bold 48 px "MMMM" gives plenty of solid glyph pixels. The first check confirms that no Maroon is
// drawn before the font colour is set.
TEST(SetFontColour, LabelIsDrawnInTheColour) {
    QWidget window;
    auto* panel = new QFrame(&window);
    panel->setGeometry(0, 0, 300, 80);
    auto* label = new QLabel(QStringLiteral("MMMM"), panel);
    label->setGeometry(0, 0, 300, 80);
    label->setFont(WinFont(QStringLiteral("Arial"), -48, true));
    SetColour(panel, Pink);
    EXPECT_FALSE(Shows(label, Maroon));
    SetFontColour(panel, Maroon);
    EXPECT_TRUE(Shows(label, Maroon));
}

// text is what SetLabelText receives, and shown is the expected label text afterwards.
struct LabelCase {
    const char* name;
    QString text;
    QString shown;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class SetLabelTextTest : public ::testing::TestWithParam<LabelCase> {};

// Every row also requires plain-text format, so markup and ampersands appear literally.
TEST_P(SetLabelTextTest, ShowsLinesAndAmpersands) {
    QLabel label;
    SetLabelText(&label, GetParam().text);
    EXPECT_EQ(label.text(), GetParam().shown);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

// A lone CR becomes LF, and CR directly followed by LF becomes a single LF. LF followed by CR,
// however, gives two LFs: "a\n\rb" becomes "a\n\nb".
INSTANTIATE_TEST_SUITE_P(
    Table, SetLabelTextTest,
    ::testing::Values(
        LabelCase{"CarriageReturn", QStringLiteral("Tannwerk\rv II.1.01"),
                  QStringLiteral("Tannwerk\nv II.1.01")},
        LabelCase{"CrLf", QStringLiteral("Freeware\r\nwww.example.org"),
                  QStringLiteral("Freeware\nwww.example.org")},
        LabelCase{"LineFeed", QStringLiteral("a\nb"), QStringLiteral("a\nb")},
        LabelCase{"TwoCrs", QStringLiteral("a\r\rb"), QStringLiteral("a\n\nb")},
        LabelCase{"LfCr", QStringLiteral("a\n\rb"), QStringLiteral("a\n\nb")},
        LabelCase{"Ampersand", QStringLiteral("Punkte & Fehler"),
                  QStringLiteral("Punkte & Fehler")},
        LabelCase{"AccelLikeAmpersand", QStringLiteral("&Aufgabe"), QStringLiteral("&Aufgabe")},
        LabelCase{"Markup", QStringLiteral("<b>fett</b>"), QStringLiteral("<b>fett</b>")},
        LabelCase{"Empty", QString(), QString()}),
    RowName);

// The two-word label must be at least one line spacing taller than the one-word label, and
// narrower than both words placed side by side. That proves the CR starts a new line.
TEST(SetLabelText, CarriageReturnGivesTwoLines) {
    QLabel one;
    QLabel two;
    SetLabelText(&one, QStringLiteral("Tannwerk"));
    SetLabelText(&two, QStringLiteral("Tannwerk\rFreeware"));
    const int lineHeight = one.fontMetrics().lineSpacing();
    EXPECT_GE(two.sizeHint().height() - one.sizeHint().height(), lineHeight);
    EXPECT_LT(two.sizeHint().width(), one.sizeHint().width() + one.fontMetrics().horizontalAdvance(
                                                                   QStringLiteral("Freeware")));
}

// With a buddy, Qt would turn "&A" into an underlined A.
TEST(SetLabelText, AmpersandIsDrawnEvenIfTheLabelHadABuddy) {
    // SetLabelText clears the buddy, so "A&B" keeps its ampersand and measures wider than "AB".
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* with = new QLabel(&window);
    auto* without = new QLabel(&window);
    with->setBuddy(edit);
    SetLabelText(with, QStringLiteral("A&B"));
    SetLabelText(without, QStringLiteral("AB"));
    EXPECT_EQ(with->buddy(), nullptr);
    EXPECT_GT(with->sizeHint().width(), without->sizeHint().width());
}

// The edit and the first button sit inside the panel, while the second button sits directly in the
// window. The window is really activated, so focus changes behave as they do in use.
class FocusWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        panel = new QFrame(&window);
        edit = new QLineEdit(panel);
        first = new QPushButton(QStringLiteral("eins"), panel);
        second = new QPushButton(QStringLiteral("zwei"), &window);
        panel->setGeometry(0, 0, 200, 100);
        first->setGeometry(0, 40, 80, 30);
        second->setGeometry(0, 120, 80, 30);
        // A failed activation aborts each test before any focus check.
        ASSERT_TRUE(Activate(&window));
    }
    QWidget window;
    QFrame* panel = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
};

// Disabling the focused button leaves the window with no focus widget, and enabling it again does
// not bring the focus back.
TEST_F(FocusWindow, DisablingTheFocusedControlLeavesFocusToTheWindow) {
    first->setFocus();
    SetControlEnabled(first, false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(window.focusWidget(), nullptr);
    SetControlEnabled(first, true);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(window.focusWidget(), nullptr);
}

// Disabling or hiding a control that does not hold the focus leaves the focus on the edit.
TEST_F(FocusWindow, DisablingAnotherControlKeepsTheFocus) {
    edit->setFocus();
    SetControlEnabled(first, false);
    EXPECT_EQ(window.focusWidget(), edit);
    SetControlVisible(second, false);
    EXPECT_EQ(window.focusWidget(), edit);
}

// Hiding the panel that contains the focused edit clears the window's focus. Showing the panel
// again makes the edit visible; the focus is not checked then.
TEST_F(FocusWindow, HidingThePanelWithTheFocusLeavesFocusToTheWindow) {
    edit->setFocus();
    SetControlVisible(panel, false);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(window.focusWidget(), nullptr);
    SetControlVisible(panel, true);
    EXPECT_TRUE(edit->isVisible());
}

// Disabling the panel also disables the button inside it and clears the window's focus.
TEST_F(FocusWindow, DisablingThePanelWithTheFocusLeavesFocusToTheWindow) {
    first->setFocus();
    SetControlEnabled(panel, false);
    EXPECT_EQ(window.focusWidget(), nullptr);
    EXPECT_FALSE(first->isEnabled());
}

} // namespace
