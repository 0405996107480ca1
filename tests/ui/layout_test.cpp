// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as designed: every control with its parent, place, size, text,
// colours and font, before start-up changes anything; on a plain desktop and
// on a dark one, whose colours, style and font must not reach the window.

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

#include "desktop.h"
#include "platform/look.h"
#include "window_fixture.h"

using namespace ui;
using namespace platform;
using namespace engine;
using namespace model;

namespace {

// Expected class of a control. IsKind turns each value into a class test.
enum class Kind { Panel, Label, Edit, Memo, Button, Group };

// One row of the designed layout. The geometry is relative to the parent, and an empty colour or
// font colour is left unchecked. bold and italic default to false, so most rows leave them out.
struct Designed {
    const char* name;
    Kind kind;
    const char* parent;
    QRect geometry;
    const char* text; // UTF-8; nullptr: not checked here
    std::optional<QColor> colour;
    std::optional<QColor> fontColour;
    const char* family;
    int pixelSize;
    bool bold = false;
    bool italic = false;
};

// Colours named in the design table, given as RGB triples.
const QColor Navy(0, 0, 128), Red(255, 0, 0), Purple(128, 0, 128), Maroon(128, 0, 0),
    Blue(0, 0, 255), Yellow(255, 255, 0), Silver(192, 192, 192);
const char* Sans = "MS Sans Serif";
const char* Times = "Times New Roman";
const char* Arial = "Arial";
// A short alias so that unchecked colours in the table read as none.
const std::nullopt_t none = std::nullopt;

// Panels without a designed colour show the standard face colour, not the
// navy of the window; edit lines are black on white, whatever the desktop's.
QColor Face() {
    return system_colour::Face;
}
QColor WindowText() {
    return system_colour::WindowText;
}
QColor WindowBase() {
    return system_colour::Window;
}

// Lists each named control of the window with its class, parent object name, geometry inside the
// parent, text, background and text colour, font family, pixel size, bold and italic.
// NoOtherNamedControls fails for any named control missing here.
std::vector<Designed> Layout() {
    return {
        // clang-format off
        {"TitelP",         Kind::Panel,  "Messwirbel", {8, 8, 641, 49},      nullptr,                                            Blue,         none,         Sans,  11},
        {"versionsL",      Kind::Label,  "TitelP",     {8, 8, 105, 33},      "",                                                 none,         Silver,       Sans,  11},
        {"TitelL",         Kind::Label,  "TitelP",     {124, 12, 393, 29},   "* * *    M e s s w i r b e l   * * *",             none,         Yellow,       Times, 24, true, true},
        {"wwwL",           Kind::Label,  "TitelP",     {529, 8, 105, 33},    "",                                                 none,         Silver,       Sans,  11},
        {"ArbeitsP",       Kind::Panel,  "Messwirbel", {8, 64, 641, 321},    nullptr,                                            Purple,       none,         Sans,  11},
        {"AufgabeP",       Kind::Panel,  "ArbeitsP",   {24, 8, 593, 153},    nullptr,                                            Face(),       none,         Sans,  11},
        {"AufgabeTitelL",  Kind::Label,  "AufgabeP",   {32, 8, 529, 25},     "Aufgabe, Lösung und Kontrolle:",                   none,         none,         Sans,  11},
        {"AufgabeE",       Kind::Edit,   "AufgabeP",   {32, 32, 529, 21},    "Hier erscheint die Aufgabe",                       WindowBase(), WindowText(), Sans,  11},
        {"EingabeE",       Kind::Edit,   "AufgabeP",   {32, 64, 529, 21},    "Hier musst du die Lösung eintippen",               WindowBase(), WindowText(), Sans,  11},
        {"KontrollE",      Kind::Edit,   "AufgabeP",   {32, 96, 529, 21},    "Hier erscheint zur Kontrolle die richtige Lösung", WindowBase(), WindowText(), Sans,  11},
        {"SpieltypL",      Kind::Label,  "AufgabeP",   {32, 124, 265, 21},   "",                                                 none,         none,         Sans,  11},
        {"AuswahlL",       Kind::Label,  "AufgabeP",   {320, 124, 241, 25},  "",                                                 none,         none,         Sans,  11},
        {"HinweisM",       Kind::Memo,   "ArbeitsP",   {24, 168, 377, 137},  nullptr,                                            WindowBase(), WindowText(), Sans,  11},
        {"PunkteP",        Kind::Panel,  "ArbeitsP",   {408, 168, 209, 137}, nullptr,                                            Maroon,       none,         Sans,  11},
        {"KommentarL",     Kind::Label,  "PunkteP",    {8, 8, 193, 25},      "",                                                 none,         Yellow,       Sans,  16, true},
        {"PunkteTL",       Kind::Label,  "PunkteP",    {8, 40, 193, 25},     "Punkte:",                                          none,         Yellow,       Sans,  16, true},
        {"PunkteL",        Kind::Label,  "PunkteP",    {8, 56, 193, 49},     "0",                                                none,         Yellow,       Arial, 48, true},
        {"ErfolgsL",       Kind::Label,  "PunkteP",    {8, 112, 193, 17},    "",                                                 none,         none,         Sans,  11},
        {"vicP",           Kind::Panel,  "ArbeitsP",   {0, 0, 641, 321},     nullptr,                                            Red,          none,         Sans,  11},
        {"vic1L",          Kind::Label,  "vicP",       {32, 32, 585, 57},    "Herzlichen Glückwunsch !!!",                       none,         Yellow,       Times, 48, true, true},
        {"vic2L",          Kind::Label,  "vicP",       {32, 104, 585, 49},   "Du hast mich geschafft!",                          none,         Yellow,       Times, 32, true, true},
        {"vic4L",          Kind::Label,  "vicP",       {32, 160, 585, 57},   "Du hast ... Punkte.",                              none,         Yellow,       Times, 32, true, true},
        {"vic3L",          Kind::Label,  "vicP",       {32, 216, 585, 41},   "Ich geb's auf!",                                   none,         Yellow,       Times, 32, true, true},
        {"AuswahlP",       Kind::Panel,  "Messwirbel", {40, 72, 577, 281},   nullptr,                                            Face(),       Maroon,       Sans,  11},
        {"GrAuswahlGB",    Kind::Group,  "AuswahlP",   {8, 8, 265, 257},     "Größen-Auswahl",                                   none,         Maroon,       Sans,  11},
        {"SpieltypBB",     Kind::Button, "AuswahlP",   {304, 16, 265, 49},   "",                                                 none,         none,         Sans,  11},
        {"DezbruchBB",     Kind::Button, "AuswahlP",   {304, 80, 265, 49},   "",                                                 none,         none,         Sans,  11},
        {"AuswahlSaveBB",  Kind::Button, "AuswahlP",   {304, 152, 265, 49},  "Auswahl &speichern",                               none,         none,         Sans,  11},
        {"AuswahlCloseBB", Kind::Button, "AuswahlP",   {304, 216, 265, 49},  "&Zurück zum Spiel",                                none,         none,         Sans,  11},
        {"SteuerP",        Kind::Panel,  "Messwirbel", {8, 392, 641, 57},    nullptr,                                            Face(),       none,         Sans,  16},
        {"AuswahlOpenBB",  Kind::Button, "SteuerP",    {8, 8, 193, 41},      "Spiel-&Typ auswählen",                             none,         none,         Sans,  16},
        {"StartBB",        Kind::Button, "SteuerP",    {208, 8, 201, 41},    "&Aufgabe stellen",                                 none,         none,         Sans,  16},
        {"EndeBB",         Kind::Button, "SteuerP",    {416, 8, 217, 41},    "Spiel be&enden",                                   none,         none,         Sans,  16},
        {"WidmungsP",      Kind::Panel,  "Messwirbel", {8, 64, 641, 385},    nullptr,                                            Face(),       none,         Sans,  11},
        {"WidmungsM",      Kind::Memo,   "WidmungsP",  {8, 16, 625, 353},    nullptr,                                            Red,          Yellow,       Times, 19, true, true},
        // clang-format on
    };
}

// Panels must be exactly QFrame. A qobject_cast would also accept QLabel and QPlainTextEdit, which
// derive from QFrame.
bool IsKind(QWidget* w, Kind kind) {
    switch (kind) {
    case Kind::Panel:
        return QByteArray(w->metaObject()->className()) == "QFrame";
    case Kind::Label:
        return qobject_cast<QLabel*>(w) != nullptr;
    case Kind::Edit:
        return qobject_cast<QLineEdit*>(w) != nullptr;
    case Kind::Memo:
        return qobject_cast<QPlainTextEdit*>(w) != nullptr;
    case Kind::Button:
        return qobject_cast<QPushButton*>(w) != nullptr;
    case Kind::Group:
        return qobject_cast<QGroupBox*>(w) != nullptr;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// The checks go from the most specific class down. A memo matches none of them and yields an empty
// string, which is why memo rows leave their text unchecked.
QString TextOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return {};
}

// Edit lines and memos paint their text area in the Base and Text roles, while other widgets use
// Window and WindowText. For example, AufgabeE's colour is its Base colour and TitelP's is its
// Window colour.
bool HasTextArea(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QPlainTextEdit*>(w) != nullptr;
}

QColor ColourOf(QWidget* w) {
    return w->palette().color(HasTextArea(w) ? QPalette::Base : QPalette::Window);
}

QColor FontColourOf(QWidget* w) {
    return w->palette().color(HasTextArea(w) ? QPalette::Text : QPalette::WindowText);
}

enum class Desktop { Plain, Dark };

class LayoutTest : public WindowTest, public ::testing::WithParamInterface<Desktop> {
protected:
    // The dark desktop is installed after the fixture's own set-up. TearDown removes it only after
    // the fixture is torn down, so its destructor restores the application style, palette and font
    // last.
    void SetUp() override {
        WindowTest::SetUp();
        if (GetParam() == Desktop::Dark)
            desktop_ = std::make_unique<DarkDesktop>();
    }
    void TearDown() override {
        WindowTest::TearDown();
        desktop_.reset();
    }

private:
    // Stays empty on the plain desktop.
    std::unique_ptr<DarkDesktop> desktop_;
};

// Only direct children are checked in the final loop, in window coordinates. For example, SteuerP
// at 8, 392 with size 641 x 57 ends at 649, 449, inside the 658 x 459 client rectangle.
TEST_P(LayoutTest, WindowHasItsDesignedPlaceSizeColourAndFont) {
    TMesswirbel& window = Window();
    EXPECT_EQ(window.objectName(), "Messwirbel");
    EXPECT_EQ(window.windowTitle(), "Messwirbel");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.pos(), QPoint(14, 40));
    EXPECT_EQ(window.size(), QSize(658, 459));
    // The window fills its own background, so the navy shows wherever no child covers it.
    EXPECT_EQ(window.palette().color(QPalette::Window), Navy);
    EXPECT_TRUE(window.autoFillBackground());
    EXPECT_EQ(window.font().family(), Sans);
    EXPECT_EQ(window.font().pixelSize(), 11);

    // Every control lies inside the client area.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(window.rect().contains(child->geometry())) << child->objectName().toStdString();
}

TEST_P(LayoutTest, EveryControlAsDesigned) {
    for (const Designed& d : Layout()) {
        SCOPED_TRACE(d.name);
        QWidget* w = Control<QWidget>(d.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(IsKind(w, d.kind)) << w->metaObject()->className();
        // The parent is asserted before its name is read, so a control without a parent stops its
        // row.
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), d.parent);
        EXPECT_EQ(w->geometry(), d.geometry);
        if (d.text != nullptr) {
            EXPECT_EQ(TextOf(w), Utf8(d.text));
        }
        if (d.colour) {
            EXPECT_EQ(ColourOf(w), *d.colour);
            // A widget paints its palette's Window colour only when autoFillBackground is set, so
            // without it a panel's colour would not show.
            if (d.kind == Kind::Panel) {
                EXPECT_TRUE(w->autoFillBackground());
            }
        }
        if (d.fontColour) {
            EXPECT_EQ(FontColourOf(w), *d.fontColour);
        }
        // QFont::family returns the requested family, not the font it resolves to.
        // FontsMapToFontsWithTheWindowsMetrics checks the resolved one.
        EXPECT_EQ(w->font().family(), d.family);
        EXPECT_EQ(w->font().pixelSize(), d.pixelSize);
        EXPECT_EQ(w->font().bold(), d.bold);
        EXPECT_EQ(w->font().italic(), d.italic);
        // The selection panel waits hidden until it is opened.
        const bool hiddenAtStart = d.name == std::string("vicP") ||
                                   d.name == std::string("WidmungsP") ||
                                   d.name == std::string("AuswahlP");
        // The victory and dedication panels start hidden as well; every other control must not be
        // hidden.
        EXPECT_EQ(w->isHidden(), hiddenAtStart);
    }
}

TEST_P(LayoutTest, NoOtherNamedControls) {
    // A control added without a row above would escape the layout check.
    std::set<QString> designed;
    for (const Designed& d : Layout())
        designed.insert(QString::fromLatin1(d.name));
    // The search covers all descendants. Objects without a name, or with Qt's own names starting
    // with "qt_", are skipped.
    for (QWidget* w : Window().findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        EXPECT_TRUE(designed.count(name)) << name.toStdString();
    }
}

TEST_P(LayoutTest, PanelsHaveARaisedBevel) {
    for (const Designed& d : Layout()) {
        if (d.kind != Kind::Panel)
            continue;
        auto* panel = Control<QFrame>(d.name);
        // Every panel row in the table must have a raised, single-line panel bevel.
        EXPECT_EQ(panel->frameStyle(), QFrame::Panel | QFrame::Raised) << d.name;
        EXPECT_EQ(panel->lineWidth(), 1) << d.name;
    }
}

TEST_P(LayoutTest, LabelsAreAlignedAndDoNotSizeThemselves) {
    struct Row {
        const char* name;
        Qt::Alignment horizontal;
    };
    const Row rows[] = {
        {"versionsL", Qt::AlignHCenter},  {"TitelL", Qt::AlignHCenter},
        {"wwwL", Qt::AlignHCenter},       {"AufgabeTitelL", Qt::AlignHCenter},
        {"SpieltypL", Qt::AlignLeft},     {"AuswahlL", Qt::AlignRight},
        {"KommentarL", Qt::AlignHCenter}, {"PunkteTL", Qt::AlignHCenter},
        {"PunkteL", Qt::AlignHCenter},    {"ErfolgsL", Qt::AlignHCenter},
        {"vic1L", Qt::AlignHCenter},      {"vic2L", Qt::AlignHCenter},
        {"vic4L", Qt::AlignHCenter},      {"vic3L", Qt::AlignHCenter},
    };
    for (const Row& row : rows) {
        auto* label = Control<QLabel>(row.name);
        // Only the horizontal bits are compared, so the vertical alignment may be anything.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.horizontal) << row.name;
        // Plain text means a label shows any markup in its text literally.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << row.name;
        EXPECT_FALSE(label->wordWrap()) << row.name;
    }
    // Labels keep their designed size whatever text they get.
    auto* spieltyp = Control<QLabel>("SpieltypL");
    // 200 characters are far wider than 265 pixels. After pending events are processed, the label
    // still keeps its designed 265 x 21.
    spieltyp->setText(QString(200, QLatin1Char('x')));
    QApplication::processEvents();
    EXPECT_EQ(spieltyp->size(), QSize(265, 21));
}

TEST_P(LayoutTest, StackingOrderOfThePanels) {
    QStringList order;
    // children() lists siblings from bottom to top because Qt moves a raised widget to the end, so
    // the collected names give the stacking order.
    for (QObject* child : Window().children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && !w->objectName().isEmpty() && !w->isWindow())
            order << w->objectName();
    // The dedication panel lies on top and the work panel at the bottom.
    EXPECT_EQ(order, QStringList({"ArbeitsP", "AuswahlP", "TitelP", "SteuerP", "WidmungsP"}));
    // The victory panel lies over everything else on the work panel.
    EXPECT_EQ(Control<QWidget>("ArbeitsP")->children().last(), Control<QWidget>("vicP"));
}

TEST_P(LayoutTest, EditLinesAndMemos) {
    EXPECT_TRUE(Control<QLineEdit>("AufgabeE")->isReadOnly());
    EXPECT_FALSE(Control<QLineEdit>("EingabeE")->isReadOnly());
    EXPECT_TRUE(Control<QLineEdit>("KontrollE")->isReadOnly());
    // A long text shows its beginning, as the original's edit lines do.
    EXPECT_EQ(Control<QLineEdit>("KontrollE")->cursorPosition(), 0);

    auto* hints = Control<QPlainTextEdit>("HinweisM");
    EXPECT_EQ(hints->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The hint memo is editable and keeps its vertical scroll bar even when the text fits.
    EXPECT_FALSE(hints->isReadOnly());

    auto* dedication = Control<QPlainTextEdit>("WidmungsM");
    // Only the horizontal part of the dedication's default text alignment is checked.
    EXPECT_EQ(dedication->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST_P(LayoutTest, AccessibleNamesInGerman) {
    struct Row {
        const char* name;
        const char* accessible;
    };
    // Edit lines and memos are named; their text is their value.
    const Row named[] = {
        {"AufgabeE", "Aufgabe"},  {"EingabeE", "Deine Lösung"}, {"KontrollE", "Kontrolle"},
        {"HinweisM", "Hinweise"}, {"WidmungsM", "Widmung"},
    };
    for (const Row& row : named)
        EXPECT_EQ(Control<QWidget>(row.name)->accessibleName(), Utf8(row.accessible)) << row.name;
    // Labels keep their text as name, so what they show is read out.
    const Row described[] = {
        {"PunkteL", "Punkte"},     {"KommentarL", "Bewertung"}, {"ErfolgsL", "Bilanz"},
        {"SpieltypL", "Spieltyp"}, {"AuswahlL", "Auswahl"},     {"AufgabeTitelL", "Aufgabentitel"},
    };
    for (const Row& row : described) {
        EXPECT_EQ(Control<QWidget>(row.name)->accessibleDescription(), Utf8(row.accessible))
            << row.name;
        EXPECT_TRUE(Control<QWidget>(row.name)->accessibleName().isEmpty()) << row.name;
    }
}

TEST_P(LayoutTest, ScreenReaderSeesAWindowOfPanes) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window());
    ASSERT_NE(window, nullptr);
    // The window itself is exposed with the Window role and its title as name, while the listed
    // panels report Pane.
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), Utf8("Messwirbel"));
    for (const char* panel : {"TitelP", "ArbeitsP", "AufgabeP", "PunkteP", "SteuerP"}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Control<QWidget>(panel));
        ASSERT_NE(face, nullptr) << panel;
        EXPECT_EQ(face->role(), QAccessible::Pane) << panel;
    }
    // Labels keep their own interface.
    QAccessibleInterface* label =
        QAccessible::queryAccessibleInterface(Control<QWidget>("PunkteTL"));
    ASSERT_NE(label, nullptr);
    // A label inside a panel keeps the StaticText role.
    EXPECT_EQ(label->role(), QAccessible::StaticText);
}

TEST_P(LayoutTest, ScreenReaderReadsThePointsAsTheyChange) {
    Start();
    auto* points = Control<QLabel>("PunkteL");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(points);
    ASSERT_NE(face, nullptr);
    // The name is the label's text "0" and follows setText, while the description stays "Punkte".
    EXPECT_EQ(face->text(QAccessible::Name), Utf8("0"));
    EXPECT_EQ(face->text(QAccessible::Description), Utf8("Punkte"));
    points->setText(Utf8("35"));
    EXPECT_EQ(face->text(QAccessible::Name), Utf8("35"));
    QAccessibleInterface* input =
        QAccessible::queryAccessibleInterface(Control<QWidget>("EingabeE"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(QAccessible::Name), Utf8("Deine Lösung"));
    // A line edit reports its text as Value, while its accessible name stays "Deine Lösung".
    EXPECT_EQ(input->text(QAccessible::Value), Utf8("Hier musst du die Lösung eintippen"));
}

// Returns one string per text block, that is, per paragraph. A QTextDocument has at least one
// block, so an empty memo gives one empty line.
std::vector<QString> Lines(QPlainTextEdit* memo) {
    std::vector<QString> lines;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        lines.push_back(b.text());
    return lines;
}

// The first line names the game and the second is empty. The given lines then follow in order,
// with other lines allowed between them.
TEST_P(LayoutTest, HelpTextHoldsEveryGivenSentenceInOrder) {
    const std::vector<QString> lines = Lines(Control<QPlainTextEdit>("HinweisM"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[0].contains(Utf8("\"Messwirbel\"")));
    EXPECT_EQ(lines[1], "");

    // Whole lines, trailing blanks included, in this order.
    const char* given[] = {
        "\"Messwirbel\" ist ein tannwerk-Spiel, mit dem man das Umwandeln von",
        "Größen üben kann.",
        "Du kannst sofort anfangen, indem du auf \"Aufgabe stellen\" klickst.",
        "Oder du klickst auf \"Spieltyp auswählen\"; dann erscheint ein Fenster, mit ",
        "dem du die Vor-Einstellungen verändern kannst.",
        "*** Welche Möglichkeiten gibt es, einen \"Spieltyp\" auszuwählen?",
        "Im Auswahl-Fenster kannst du links anklicken, welche Größen du ",
        "bearbeiten möchtest. ",
        "Rechts sind zudem vier Schalter:",
        "Größen zerlegen heißt z.B., aus 11 cm machst du 1 dm 1 cm.",
        "Größen verbinden bedeutet umgekehrt, aus 1 dm 1 cm machst du 11 cm.",
        "Größen zerlegen heißt jetzt z.B., aus 1,1 cm wird 1 cm 1 mm.",
        "Größen verbinden bedeutet jetzt, aus 1 cm 1 mm wird 1,1 cm.",
        "*** Wie läuft das Spiel ab?",
        "Deine Lösung tippst du in die mittlere Zeile ein.",
        "Danach erscheint in der dritten Zeile die richtige Lösung. ",
        "Danach kannst du dir eine neue Aufgabe stellen lassen.",
        "*** Wie entstand das Spiel?",
    };
    // at only moves forward, so each sentence must be found at or after the line where the one
    // before it matched.
    std::size_t at = 0;
    for (const char* sentence : given) {
        const QString wanted = Utf8(sentence);
        while (at < lines.size() && lines[at] != wanted)
            ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << sentence;
    }
    // The history section has a text of its own.
    EXPECT_LT(at + 2, lines.size());

    // Quoted within lines.
    const QString all = Control<QPlainTextEdit>("HinweisM")->toPlainText();
    // The leading newline makes the fragment start a line.
    EXPECT_TRUE(all.contains(Utf8("\nvebinden (Beispiele siehe oben).")));
    EXPECT_TRUE(all.contains(Utf8("\"Eingabe prüfen\"")));
}

TEST_P(LayoutTest, DedicationHasThirteenLines) {
    const std::vector<QString> lines = Lines(Control<QPlainTextEdit>("WidmungsM"));
    // The 13 blocks are blank at 0, 2, 3, 5, 7, 9, 11 and 12, with the heading at 1 and name lines
    // at 4, 6, 8 and 10.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[1], "Dieses Programm ist gewidmet:");
    for (std::size_t i : {0u, 2u, 3u, 5u, 7u, 9u, 11u, 12u})
        EXPECT_EQ(lines[i], "") << i;
    for (std::size_t i : {4u, 6u, 8u, 10u}) {
        // Each name line is split on " * " and must hold 7 or 8 names, each non-empty and without
        // a blank.
        const QStringList names = lines[i].split(QStringLiteral(" * "));
        EXPECT_GE(names.size(), 7) << i;
        EXPECT_LE(names.size(), 8) << i;
        for (const QString& name : names) {
            EXPECT_FALSE(name.isEmpty()) << i;
            EXPECT_FALSE(name.contains(QLatin1Char(' '))) << i;
        }
    }
}

TEST_P(LayoutTest, FontsMapToFontsWithTheWindowsMetrics) {
    // Without the substitutes the wider fallback fonts overflow the layout.
    EXPECT_EQ(QFontInfo(Control<QWidget>("StartBB")->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(Control<QWidget>("PunkteL")->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(Control<QWidget>("TitelL")->font()).family(), "Liberation Serif");
}

// The selection group box shows the selection panel's 224, 224, 0 inside its
// frame, unshaded, around and between the family boxes.
TEST_P(LayoutTest, GroupBoxIsFilledWithTheDesignedColour) {
    Start();
    // The selection is opened and the pending events are processed, so the grab below renders the
    // laid-out panel.
    QTest::mouseClick(Control<QPushButton>("AuswahlOpenBB"), Qt::LeftButton);
    auto* group = Control<QGroupBox>("GrAuswahlGB");
    QApplication::processEvents();
    const QImage picture = Window().grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Spots are given in group box coordinates and shifted by the box's origin in the window.
    const QPoint origin = group->mapTo(&Window(), QPoint(0, 0));
    struct Spot {
        const char* name;
        QPoint at; // in the group box
    };
    // The group box is 265 x 257, so its columns run 0 to 264 and its rows 0 to 256. 263 and 255
    // are one pixel inside the frame line. The short-caption spot 88 + 12 lies mid-row on
    // FamilyCB2, which starts at y 88.
    const Spot spots[] = {
        {"below the last box", {130, 250}},         {"right of the boxes", {260, 130}},
        {"between two boxes", {130, 52}},           {"right of a short caption", {240, 88 + 12}},
        {"just above the bottom line", {130, 255}}, {"just left of the right line", {263, 130}},
        {"near the bottom left corner", {4, 252}},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name);
        EXPECT_EQ(QColor(picture.pixel(origin + spot.at)), QColor(224, 224, 0));
    }
    // The frame line itself is still drawn, along the box's bottom and right.
    EXPECT_NE(QColor(picture.pixel(origin + QPoint(130, 256))), QColor(224, 224, 0));
    EXPECT_NE(QColor(picture.pixel(origin + QPoint(264, 130))), QColor(224, 224, 0));
}

// A click anywhere in a family box's designed 249 x 25 rectangle toggles it,
// also far right of its caption; just outside it does not.
TEST_P(LayoutTest, WholeRectangleOfACheckBoxTakesTheClick) {
    Start();
    QTest::mouseClick(Control<QPushButton>("AuswahlOpenBB"), Qt::LeftButton);
    auto* box = Control<QCheckBox>("FamilyCB2"); // "Geldbeträge (ct, €)", a short caption
    // Row 2 of the family boxes starts at 22 + 33 x 2 = 88, so the box spans x 8 to 256 and y 88
    // to 112.
    ASSERT_EQ(box->geometry(), QRect(8, 22 + 33 * 2, 249, 25));
    const bool before = box->isChecked();
    // Click points are in the box's own coordinates and include its corners 0, 0 and 248, 24, the
    // last pixel of 249 x 25.
    const QPoint inside[] = {{240, 12}, {248, 0}, {248, 24}, {0, 0}, {160, 3}};
    bool expected = before;
    for (const QPoint& at : inside) {
        // Traces each point as one number; for example, 240, 12 becomes 24012.
        SCOPED_TRACE(at.x() * 100 + at.y());
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        // Each click flips the state, so the expected value alternates from the starting state.
        expected = !expected;
        EXPECT_EQ(box->isChecked(), expected);
    }
    // Right of the box, in the group box.
    auto* group = Control<QGroupBox>("GrAuswahlGB");
    // topRight is 256, 88 in the group box, so the click lands at 259, 100, three pixels right of
    // the box. The state must not change.
    QTest::mouseClick(group, Qt::LeftButton, {}, box->geometry().topRight() + QPoint(3, 12));
    EXPECT_EQ(box->isChecked(), expected);
}

// The same tests run on the plain and on the dark desktop, named Plain and Dark.
INSTANTIATE_TEST_SUITE_P(Desktops, LayoutTest, ::testing::Values(Desktop::Plain, Desktop::Dark),
                         [](const auto& info) {
                             return info.param == Desktop::Plain ? "Plain" : "Dark";
                         });

} // namespace
