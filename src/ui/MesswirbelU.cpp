/*
 * The game window for practising unit conversions, laid out at fixed pixel positions with a title
 * bar, a work panel with the exercise and points, a hidden selection panel, a control bar and a
 * hidden dedication. Construction builds and wires the controls; the first activation then runs
 * FormActivate, which loads the settings, builds the family boxes and shows the work panel.
 * StartBB alternates between posing an exercise and checking the typed answer, whose judgement is
 * shown and then scored with a counting animation. All handlers share game_, which holds the
 * modes, the selection, the counters and the expected answer. random_ points either to a generator
 * the window owns or to one passed in.
 */
#include "ui/MesswirbelU.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QPushButton>
#include <QStringList>
#include <QTextOption>

#include "engine/cycle.h"
#include "engine/generator.h"
#include "engine/scoring.h"
#include "model/cp1252.h"
#include "model/quantity_text.h"
#include "platform/accessibility.h"
#include "platform/activation.h"
#include "platform/default_buttons.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "settings/settings.h"

namespace {

// The toolkit's standard colours named in the layout.
const QColor Navy(0, 0, 128);
const QColor Red(255, 0, 0);
const QColor Purple(128, 0, 128);
const QColor Maroon(128, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor Silver(192, 192, 192);

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString Arial = QStringLiteral("Arial");

// Every text in this file is kept as Windows-1252 bytes (the _w literals and the engine's strings)
// and passes through here before it reaches a widget.
QString W(std::string_view cp1252Text) { return FromCp1252(cp1252Text); }

// Copies the engine's colour channels one by one into a QColor.
QColor ToQColor(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// Thirteen lines; the names are the first classes that played the game.
constexpr std::string_view DedicationLines[] = {
    ""_w,
    "Dieses Programm ist gewidmet:"_w,
    ""_w,
    ""_w,
    "Annika * Bastian * Carla * Deniz * Elif * Frederik * Greta"_w,
    ""_w,
    "Hannes * Ida * Jonas * Kübra * Lasse * Mira * Noah * Ole"_w,
    ""_w,
    "Paula * Quentin * Rieke * Selin * Till * Ulla * Vincent"_w,
    ""_w,
    "Wiebke * Xaver * Yasemin * Zoé * Arne * Bente * Cem * Dörte"_w,
    ""_w,
    ""_w,
};

// The help text shown until the first exercise replaces it.
constexpr std::string_view HelpLines[] = {
    "*** Hinweise zum Spiel \"Messwirbel\" ***"_w,
    ""_w,
    "\"Messwirbel\" ist ein tannwerk-Spiel, mit dem man das Umwandeln von"_w,
    "Größen üben kann."_w,
    ""_w,
    "Du kannst sofort anfangen, indem du auf \"Aufgabe stellen\" klickst."_w,
    "Oder du klickst auf \"Spieltyp auswählen\"; dann erscheint ein Fenster, mit "_w,
    "dem du die Vor-Einstellungen verändern kannst."_w,
    ""_w,
    "*** Welche Möglichkeiten gibt es, einen \"Spieltyp\" auszuwählen?"_w,
    ""_w,
    "Im Auswahl-Fenster kannst du links anklicken, welche Größen du "_w,
    "bearbeiten möchtest. "_w,
    "Rechts sind zudem vier Schalter:"_w,
    "Mit dem oberen Schalter legst du fest, ob du Größen zerlegen oder "_w,
    "verbinden möchtest."_w,
    "Größen zerlegen heißt z.B., aus 11 cm machst du 1 dm 1 cm."_w,
    "Größen verbinden bedeutet umgekehrt, aus 1 dm 1 cm machst du 11 cm."_w,
    "Mit dem zweiten Schalter wählst du zwischen natürlichen Zahlen und "_w,
    "Komma-Zahlen. Mit Komma-Zahlen gilt:"_w,
    "Größen zerlegen heißt jetzt z.B., aus 1,1 cm wird 1 cm 1 mm."_w,
    "Größen verbinden bedeutet jetzt, aus 1 cm 1 mm wird 1,1 cm."_w,
    "Mit dem dritten Schalter speicherst du die aktuelle Einstellung; "_w,
    "sie gilt dann auch beim nächsten Start."_w,
    "Mit dem vierten Schalter geht es zurück zum Spiel."_w,
    ""_w,
    "*** Wie läuft das Spiel ab?"_w,
    ""_w,
    "Wenn du auf \"Aufgabe stellen\" geklickt hast, erscheint die Aufgabe "_w,
    "im Fenster mit den drei hervorgehobenen Zeilen. Je nach Spieltyp "_w,
    "sollst du die angezeigte Größe zerlegen oder"_w,
    "vebinden (Beispiele siehe oben)."_w,
    "Deine Lösung tippst du in die mittlere Zeile ein."_w,
    "Dann klickst du auf den mittleren Schalter unten, auf dem jetzt "_w,
    "\"Eingabe prüfen\" steht."_w,
    "Danach erscheint in der dritten Zeile die richtige Lösung. "_w,
    "Das Programm vergleicht sie mit deiner Lösung und zeigt dir das "_w,
    "Ergebnis rechts unter dem Eingabe-Fenster."_w,
    "Danach kannst du dir eine neue Aufgabe stellen lassen."_w,
    ""_w,
    "*** Wie entstand das Spiel?"_w,
    ""_w,
    "Die erste Fassung von \"Messwirbel\" entstand im Sommer 2008 in einer "_w,
    "Mathematik-AG: Die Schülerinnen und Schüler wollten ein Spiel, das "_w,
    "Aufgaben zum Umwandeln von Größen stellt und sofort nachrechnet."_w,
    "Ihr Lehrer schrieb es in den Sommerferien, die Klasse testete es "_w,
    "und fand die ersten Fehler."_w,
    "Im Herbst 2012 kamen die Komma-Zahlen, die Flächen-, Raum- und "_w,
    "Hohlmaße und das Auswahl-Fenster dazu; seit 2013 merkt sich das "_w,
    "Spiel deine Einstellungen."_w,
    "Viel Spaß beim Üben!"_w,
};

// Joins with '\n' and no trailing newline; an empty entry becomes a blank line, so {"a", "", "b"}
// gives "a\n\nb".
template <std::size_t N> QString JoinLines(const std::string_view (&lines)[N]) {
    QStringList list;
    for (std::string_view line : lines)
        list << W(line);
    return list.join(QLatin1Char('\n'));
}

// Every control gets an object name, so it can be found by name; geometry is relative to the
// parent.
QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    // The original panels have a one-pixel raised bevel.
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

// Labels show plain text without wrapping, always top-aligned plus the given horizontal alignment;
// the text goes through SetLabelText like every later change to a label.
QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment alignment,
                  const QString& text = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(geometry);
    SetLabelText(label, text);
    return label;
}

// The cursor is put at 0 after setting the text so a line longer than the edit shows its start.
QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry, const QString& text,
                    bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setText(text);
    edit->setReadOnly(readOnly);
    // An own font: the edit lines keep theirs whatever their panel's is.
    edit->setFont(WinFont(SansSerif, -11));
    edit->setCursorPosition(0);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const QString& text = {}) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// Owns a clock-seeded generator; random_ is the generator every exercise and score uses.
TMesswirbel::TMesswirbel(QWidget* parent)
    : QWidget(parent), ownRandom_(std::make_unique<StdRandom>(ClockSeed())), random_(ownRandom_.get()) {
    Init();
}

// Borrows the caller's generator, which must outlive the window; ownRandom_ stays empty, so
// FormActivate does not reseed it and the caller's sequence is kept.
TMesswirbel::TMesswirbel(Random& random, QWidget* parent) : QWidget(parent), random_(&random) {
    Init();
}

// Font substitutes are installed before any font is set, and the controls exist before their
// handlers are connected.
void TMesswirbel::Init() {
    InstallFontSubstitutes();
    InstallAccessibleRoles(this);
    setObjectName(QStringLiteral("Messwirbel"));
    setWindowTitle(QStringLiteral("Messwirbel"));
    // The designed 666 x 493 is the outer size with a sizing border of 4 and
    // a caption bar of 26 pixels; what is left, 658 x 459, holds the
    // controls (they reach 649, 449) with the designed margins.
    move(DesignedLeft, DesignedTop);
    // Sets only the client size; the outer size with frame is set by the caller.
    resize(DesignedClientWidth, DesignedClientHeight);
    SetColour(this, Navy);
    setFont(WinFont(SansSerif, -11));

    CreateControls();
    ConnectHandlers();

    // Everything that needs the window shown, above all loading the settings, waits in
    // FormActivate until the window first becomes active.
    activation_ = new FirstActivation(this, [this] { FormActivate(); });
}

TMesswirbel::~TMesswirbel() = default;

// Siblings created later stack above earlier ones, so the creation order decides which panel
// covers which: the dedication, created last, lies above all others. The colours set here are
// replaced in FormActivate.
void TMesswirbel::CreateControls() {
    // Panels without a designed colour show the face colour; without it they
    // would take the navy of the window.
    const QColor face = QApplication::palette().color(QPalette::Button);

    // Created bottom to top: ArbeitsP, AuswahlP, TitelP, SteuerP, WidmungsP.
    ArbeitsP = MakePanel(this, "ArbeitsP", {8, 64, 641, 321});
    SetColour(ArbeitsP, Purple);

    AufgabeP = MakePanel(ArbeitsP, "AufgabeP", {24, 8, 593, 153});
    SetColour(AufgabeP, face);
    AufgabeTitelL = MakeLabel(AufgabeP, "AufgabeTitelL", {32, 8, 529, 25}, Qt::AlignHCenter,
                              W("Aufgabe, Lösung und Kontrolle:"_w));
    AufgabeE = MakeEdit(AufgabeP, "AufgabeE", {32, 32, 529, 21}, W("Hier erscheint die Aufgabe"_w), true);
    EingabeE = MakeEdit(AufgabeP, "EingabeE", {32, 64, 529, 21},
                        W("Hier musst du die Lösung eintippen"_w), false);
    KontrollE = MakeEdit(AufgabeP, "KontrollE", {32, 96, 529, 21},
                         W("Hier erscheint zur Kontrolle die richtige Lösung"_w), true);
    SpieltypL = MakeLabel(AufgabeP, "SpieltypL", {32, 124, 265, 21}, Qt::AlignLeft);
    AuswahlL = MakeLabel(AufgabeP, "AuswahlL", {320, 124, 241, 25}, Qt::AlignRight);

    // The help memo keeps its vertical scroll bar and wraps at its width; ShowHints replaces its
    // text with each exercise's hints.
    HinweisM = new QPlainTextEdit(ArbeitsP);
    HinweisM->setObjectName(QStringLiteral("HinweisM"));
    HinweisM->setGeometry(24, 168, 377, 137);
    HinweisM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HinweisM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HinweisM->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    HinweisM->setPlainText(JoinLines(HelpLines));
    HinweisM->moveCursor(QTextCursor::Start);

    PunkteP = MakePanel(ArbeitsP, "PunkteP", {408, 168, 209, 137});
    SetColour(PunkteP, Maroon);
    KommentarL = MakeLabel(PunkteP, "KommentarL", {8, 8, 193, 25}, Qt::AlignHCenter);
    KommentarL->setFont(WinFont(SansSerif, -16, true));
    SetFontColour(KommentarL, Yellow);
    PunkteTL = MakeLabel(PunkteP, "PunkteTL", {8, 40, 193, 25}, Qt::AlignHCenter, QStringLiteral("Punkte:"));
    PunkteTL->setFont(WinFont(SansSerif, -16, true));
    SetFontColour(PunkteTL, Yellow);
    PunkteL = MakeLabel(PunkteP, "PunkteL", {8, 56, 193, 49}, Qt::AlignHCenter, QStringLiteral("0"));
    PunkteL->setFont(WinFont(Arial, -48, true));
    SetFontColour(PunkteL, Yellow);
    ErfolgsL = MakeLabel(PunkteP, "ErfolgsL", {8, 112, 193, 17}, Qt::AlignHCenter);

    // The victory panel has exactly the work panel's size at its origin, so once shown it covers
    // the whole exercise; it stays hidden until ScoreAnswer reports a victory.
    vicP = MakePanel(ArbeitsP, "vicP", {0, 0, 641, 321});
    SetColour(vicP, Red);
    vic1L = MakeLabel(vicP, "vic1L", {32, 32, 585, 57}, Qt::AlignHCenter,
                      W("Herzlichen Glückwunsch !!!"_w));
    vic1L->setFont(WinFont(TimesNewRoman, -48, true, true));
    vic2L = MakeLabel(vicP, "vic2L", {32, 104, 585, 49}, Qt::AlignHCenter,
                      QStringLiteral("Du hast mich geschafft!"));
    vic4L = MakeLabel(vicP, "vic4L", {32, 160, 585, 57}, Qt::AlignHCenter,
                      QStringLiteral("Du hast ... Punkte."));
    vic3L = MakeLabel(vicP, "vic3L", {32, 216, 585, 41}, Qt::AlignHCenter, QStringLiteral("Ich geb's auf!"));
    // The three lower victory lines share one smaller italic font; all four are yellow.
    for (QLabel* label : {vic2L, vic4L, vic3L})
        label->setFont(WinFont(TimesNewRoman, -32, true, true));
    for (QLabel* label : {vic1L, vic2L, vic4L, vic3L})
        SetFontColour(label, Yellow);
    vicP->hide();

    AuswahlP = MakePanel(this, "AuswahlP", {40, 72, 577, 281});
    // Start-up closes the selection panel before the pupil can see it; hidden
    // from the start it costs no paint and does not flash over the work panel.
    AuswahlP->hide();
    SetColour(AuswahlP, face);
    SetFontColour(AuswahlP, Maroon);
    AuswahlP->setFont(WinFont(SansSerif, -11));
    GrAuswahlGB = new QGroupBox(W("Größen-Auswahl"_w), AuswahlP);
    GrAuswahlGB->setObjectName(QStringLiteral("GrAuswahlGB"));
    GrAuswahlGB->setGeometry(8, 8, 265, 257);
    SpieltypBB = MakeButton(AuswahlP, "SpieltypBB", {304, 16, 265, 49});
    DezbruchBB = MakeButton(AuswahlP, "DezbruchBB", {304, 80, 265, 49});
    AuswahlSaveBB = MakeButton(AuswahlP, "AuswahlSaveBB", {304, 152, 265, 49},
                               QStringLiteral("Auswahl &speichern"));
    AuswahlCloseBB = MakeButton(AuswahlP, "AuswahlCloseBB", {304, 216, 265, 49},
                                W("&Zurück zum Spiel"_w));
    // Bitmap buttons draw their captions in the panel's font colour.
    for (QPushButton* button : {SpieltypBB, DezbruchBB, AuswahlSaveBB, AuswahlCloseBB})
        SetFontColour(button, Maroon);

    // The title panel's blue is replaced by the game type's colour whenever the selection panel
    // closes.
    TitelP = MakePanel(this, "TitelP", {8, 8, 641, 49});
    SetColour(TitelP, Blue);
    versionsL = MakeLabel(TitelP, "versionsL", {8, 8, 105, 33}, Qt::AlignHCenter);
    TitelL = MakeLabel(TitelP, "TitelL", {124, 12, 393, 29}, Qt::AlignHCenter,
                       QStringLiteral("* * *    M e s s w i r b e l   * * *"));
    TitelL->setFont(WinFont(TimesNewRoman, -24, true, true));
    SetFontColour(TitelL, Yellow);
    wwwL = MakeLabel(TitelP, "wwwL", {529, 8, 105, 33}, Qt::AlignHCenter);
    for (QLabel* label : {versionsL, wwwL}) {
        label->setFont(WinFont(SansSerif, -11));
        SetFontColour(label, Silver);
    }

    // The control bar runs from 392 to 449, below the work panel's bottom at 385.
    SteuerP = MakePanel(this, "SteuerP", {8, 392, 641, 57});
    SetColour(SteuerP, face);
    SteuerP->setFont(WinFont(SansSerif, -16));
    AuswahlOpenBB = MakeButton(SteuerP, "AuswahlOpenBB", {8, 8, 193, 41},
                               W("Spiel-&Typ auswählen"_w));
    StartBB = MakeButton(SteuerP, "StartBB", {208, 8, 201, 41}, QStringLiteral("&Aufgabe stellen"));
    EndeBB = MakeButton(SteuerP, "EndeBB", {416, 8, 217, 41}, QStringLiteral("Spiel be&enden"));

    // The dedication panel spans from the work panel's top to the control bar's bottom and, made
    // last, covers both when shown; clicks on the title or the memo toggle it.
    WidmungsP = MakePanel(this, "WidmungsP", {8, 64, 641, 385});
    SetColour(WidmungsP, face);
    WidmungsM = new QPlainTextEdit(WidmungsP);
    WidmungsM->setObjectName(QStringLiteral("WidmungsM"));
    WidmungsM->setGeometry(8, 16, 625, 353);
    WidmungsM->setFont(WinFont(TimesNewRoman, -19, true, true));
    SetColour(WidmungsM, Red);
    SetFontColour(WidmungsM, Yellow);
    // The centring is made the document's default before the text is set, so every paragraph of
    // the dedication is centred.
    QTextOption centred = WidmungsM->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    WidmungsM->document()->setDefaultTextOption(centred);
    WidmungsM->setPlainText(JoinLines(DedicationLines));
    WidmungsP->hide();

    // Names for a screen reader, so that it can follow the game.
    AufgabeE->setAccessibleName(QStringLiteral("Aufgabe"));
    EingabeE->setAccessibleName(W("Deine Lösung"_w));
    KontrollE->setAccessibleName(QStringLiteral("Kontrolle"));
    HinweisM->setAccessibleName(QStringLiteral("Hinweise"));
    WidmungsM->setAccessibleName(QStringLiteral("Widmung"));
    // A label's accessible name stays its text, so a screen reader reads the
    // points and the verdict and hears each change; the description says
    // what the text is.
    AufgabeTitelL->setAccessibleDescription(QStringLiteral("Aufgabentitel"));
    SpieltypL->setAccessibleDescription(QStringLiteral("Spieltyp"));
    AuswahlL->setAccessibleDescription(QStringLiteral("Auswahl"));
    KommentarL->setAccessibleDescription(QStringLiteral("Bewertung"));
    PunkteL->setAccessibleDescription(QStringLiteral("Punkte"));
    ErfolgsL->setAccessibleDescription(QStringLiteral("Bilanz"));
    vic4L->setAccessibleDescription(QStringLiteral("Endstand"));
    versionsL->setAccessibleDescription(QStringLiteral("Version"));
    wwwL->setAccessibleDescription(QStringLiteral("Herausgeber"));

    // Enter presses a focused button, otherwise the first default button
    // that can be pressed, in this order.
    defaults_ = new DefaultButtons(this);
    // The registration order is the fallback order for Enter when no registered button has the
    // focus.
    for (QPushButton* button :
         {StartBB, AuswahlCloseBB, AuswahlSaveBB, SpieltypBB, DezbruchBB, AuswahlOpenBB, EndeBB})
        defaults_->Register(button);
}

// Each button handler is a lambda, so the slots need not be Qt slots.
void TMesswirbel::ConnectHandlers() {
    connect(StartBB, &QPushButton::clicked, this, [this] { StartBBClick(); });
    connect(EndeBB, &QPushButton::clicked, this, [this] { EndeBBClick(); });
    connect(AuswahlOpenBB, &QPushButton::clicked, this, [this] { AuswahlOpenBBClick(); });
    connect(AuswahlCloseBB, &QPushButton::clicked, this, [this] { AuswahlCloseBBClick(); });
    connect(AuswahlSaveBB, &QPushButton::clicked, this, [this] { AuswahlSaveBBClick(); });
    connect(SpieltypBB, &QPushButton::clicked, this, [this] { SpieltypBBClick(); });
    connect(DezbruchBB, &QPushButton::clicked, this, [this] { DezbruchBBClick(); });
    // Labels and memos have no click signal: watch the mouse release.
    TitelL->installEventFilter(this);
    WidmungsM->viewport()->installEventFilter(this);
}

// A left release inside the title label or the dedication memo toggles the dedication; the event
// is still passed to the base filter, so the control also gets it.
bool TMesswirbel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == TitelL || watched == WidmungsM->viewport())) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // A release outside the control ends a drag, not a click.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
            TitelLClick();
    }
    return QWidget::eventFilter(watched, event);
}

// Runs once, at the first activation, in this order: texts, colours, settings, button captions,
// generator, counters, family boxes, then the work panel via the close button, and last the focus.
void TMesswirbel::FormActivate() {
    SetLabelText(versionsL, W("Tannwerk\rv II.1.01ß - iii/mmxiii"_w));
    SetLabelText(wwwL, W("Freeware\r"_w) + W(MakerAddress));
    SetColour(WidmungsP, QColor(255, 192, 64));
    WidmungsP->raise();
    // Raised before hiding, so the dedication appears above everything each time the title is
    // clicked.
    SetControlVisible(WidmungsP, false);

    SetColour(AuswahlP, QColor(224, 224, 0));
    SetColour(AufgabeP, QColor(128, 0, 128));
    SetColour(ArbeitsP, QColor(96, 0, 96));
    SetColour(AufgabeE, QColor(255, 224, 225));
    SetFontColour(AufgabeP, QColor(255, 224, 225));
    SetColour(HinweisM, QColor(255, 192, 255));
    SetColour(EingabeE, QColor(255, 224, 225));
    SetColour(KontrollE, QColor(255, 224, 225));
    SetColour(SteuerP, QColor(64, 0, 0));
    SetFontColour(SteuerP, QColor(128, 0, 0));
    // The bar's buttons draw their captions in the bar's font colour.
    for (QPushButton* button : {AuswahlOpenBB, StartBB, EndeBB})
        SetFontColour(button, QColor(128, 0, 0));

    // The settings are read from the current directory, and the mode captions below follow what
    // was loaded.
    LoadSettings(game_, QDir::currentPath());
    // Lets pending paints and events run between steps.
    ProcessMessages();
    SpieltypBB->setText(W(SpieltypButtonCaption(game_)));
    ProcessMessages();
    DezbruchBB->setText(W(DezbruchButtonCaption(game_)));

    // Only an owned generator is reseeded; a generator passed in keeps its sequence.
    if (ownRandom_)
        ownRandom_->Seed(ClockSeed());
    // Every start begins at zero exercises and zero right answers, whatever the settings held.
    game_.TaskCount = 0;
    game_.RightCount = 0;

    BuildFamilyChecks();
    // click() runs AuswahlCloseBBClick through the signal: the work panel shows and the game-type
    // caption, title colour and selection caption are written from the loaded game_.
    AuswahlCloseBB->click();

    // Enter goes to the start button from the first moment.
    defaults_->SetDefault(StartBB, true);
    StartBB->setFocus();
    ProcessMessages();
}

// The caption is the state: "&Aufgabe stellen" means pose a new exercise, any other caption means
// check the answer, so a change to this caption text must be made in both places and in the else
// branch's setText.
void TMesswirbel::StartBBClick() {
    if (StartBB->text() == W("&Aufgabe stellen"_w)) {
        // During an exercise the selection cannot be opened, so the modes and the family cannot
        // change before the answer is checked.
        SetControlEnabled(AuswahlOpenBB, false);
        SetColour(EingabeE, QColor(255, 224, 225));
        StartBB->setText(W("Eingabe &prüfen"_w));
        EingabeE->clear();
        KontrollE->clear();
        // BeginExercise picks the exercise's family into game_, which PoseExercise then uses.
        BeginExercise(game_, *random_);
        PoseExercise(game_.CurrentFamily);
        EingabeE->setReadOnly(false);
        EingabeE->setFocus();
        defaults_->SetDefault(StartBB, true);
        return;
    }

    // The input locks and the caption returns before checking, so a second Enter during scoring
    // cannot check twice.
    EingabeE->setReadOnly(true);
    StartBB->setText(W("&Aufgabe stellen"_w));
    // Split mode is tested first and wins over the decimal flag; decimal only matters when
    // combining.
    if (game_.SplitMode)
        CheckSplitAnswer();
    else if (game_.DecimalMode)
        CheckDecimalAnswer();
    else
        CheckWholeAnswer();
}

// Fills the title, the hints and the task line from one Exercise; the expected answer stays in
// game_ for the check.
void TMesswirbel::PoseExercise(QuantityFamily f) {
    // The whole exercise is made before anything is shown, so no click can
    // meet half of it.
    const Exercise exercise = ::PoseExercise(game_, *random_, f);
    SetLabelText(AufgabeTitelL, W(exercise.Title));
    ShowHints(exercise.Hints);
    AufgabeE->setText(W(exercise.TaskLine));
    AufgabeE->setCursorPosition(0);
    // A task the engine marks as looking wrong puts the engine's bad-input text into the answer
    // line.
    if (exercise.TaskLooksWrong)
        EingabeE->setText(W(BadInputText()));
    ProcessMessages();
}

// Replaces the help or the previous hints; each engine line becomes one memo line.
void TMesswirbel::ShowHints(const HintLines& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (std::string_view line : lines)
        text << W(line);
    HinweisM->setPlainText(text.join(QLatin1Char('\n')));
    // The view stays at the top of the memo.
    HinweisM->moveCursor(QTextCursor::Start);
}

// The three checks convert the typed text to Windows-1252 and compare it with what PoseExercise
// left in game_: the expected text for splitting, the amount and answer unit otherwise.
void TMesswirbel::CheckSplitAnswer() {
    ShowJudgement(::CheckSplitAnswer(ToCp1252(EingabeE->text()), game_.ExpectedText,
                                     game_.CurrentFamily));
}

void TMesswirbel::CheckDecimalAnswer() {
    ShowJudgement(::CheckDecimalAnswer(ToCp1252(EingabeE->text()), game_.CurrentFamily,
                                       game_.ExpectedAmount, game_.AnswerUnit));
}

void TMesswirbel::CheckWholeAnswer() {
    ShowJudgement(::CheckWholeAnswer(ToCp1252(EingabeE->text()), game_.CurrentFamily,
                                     game_.ExpectedAmount, game_.AnswerUnit));
}

// Returns false when the window was destroyed during scoring, true otherwise. ControlBeforeScoring
// decides whether the correct solution appears before the points count or after it.
bool TMesswirbel::ShowJudgement(const Judgement& judgement) {
    const QString input = W(judgement.InputText);
    // A typed text without a Windows-1252 form stays as the pupil typed it
    // where the answer is kept unchanged.
    if (ToCp1252(EingabeE->text()) != judgement.InputText)
        EingabeE->setText(input);
    if (judgement.ControlBeforeScoring)
        KontrollE->setText(W(judgement.ControlText));

    // ScoreAnswer waits and processes events, during which the window may be closed and deleted;
    // after that no member may be touched, which the guard checks.
    QPointer<TMesswirbel> self(this);
    ScoreAnswer(judgement.Verdict);
    if (!self)
        return false;

    if (!judgement.ControlBeforeScoring)
        KontrollE->setText(W(judgement.ControlText));
    KontrollE->setCursorPosition(0);
    return true;
}

// StartBB stays disabled while the points count, so no exercise can start in the middle. Counting
// from 3 to 5 shows 3, 4, 5 with a tenth of a second after each; from 5 to 5 it shows 5 once; a
// falling score counts down.
void TMesswirbel::ScoreAnswer(bool verdict) {
    SetControlEnabled(StartBB, false);
    const ScoreOutcome outcome = ::ScoreAnswer(game_, *random_, verdict);
    SetColour(PunkteP, ToQColor(outcome.PanelColour));
    SetColour(EingabeE, ToQColor(outcome.InputColour));
    SetLabelText(KommentarL, W(outcome.Comment));
    SetFontColour(ErfolgsL, ToQColor(outcome.SuccessFontColour));

    // One value a step, a tenth of a second each; the window stays alive
    // meanwhile and may be closed in the middle.
    QPointer<TMesswirbel> self(this);
    const int step = outcome.To >= outcome.From ? 1 : -1;
    for (std::int32_t m = outcome.From;; m += step) {
        PunkteL->setText(QString::number(m));
        // Stops at once when the wait fails or the window is gone.
        if (!WaitTicks(10, this) || !self)
            return;
        ProcessMessages();
        if (!self)
            return;
        // The end value is tested after it was shown and waited on, so the last value shown is
        // always To.
        if (m == outcome.To)
            break;
    }

    // The victory panel is raised over the work panel and both bar buttons for playing stay
    // disabled.
    if (outcome.Victory) {
        SetLabelText(vic4L, W(outcome.VictoryText));
        SetControlVisible(vicP, true);
        vicP->raise();
        return; // StartBB and AuswahlOpenBB stay disabled
    }
    // Only without a victory does the tally appear and do the buttons come back.
    SetLabelText(ErfolgsL, W(outcome.Tally));
    SetControlEnabled(AuswahlOpenBB, true);
    SetControlEnabled(StartBB, true);
}

// Shows the dedication when hidden and hides it when shown.
void TMesswirbel::TitelLClick() {
    SetControlVisible(WidmungsP, !WidmungsP->isVisible());
}

void TMesswirbel::EndeBBClick() { close(); }

// One box per family, each in a row 33 pixels below the last from y 22, so family 3 sits at y 121.
// The caption is the family name and its unit symbols from 0 to TopUnit; TopUnit 2 gives three
// symbols in the brackets.
void TMesswirbel::BuildFamilyChecks() {
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        auto* box = new QCheckBox(GrAuswahlGB);
        familyChecks_[f] = box;
        std::string caption(FamilyNames[f]);
        caption += " (";
        for (int unit = 0; unit <= TopUnit[f]; ++unit) {
            if (unit > 0)
                caption += ", ";
            caption += UnitSymbols[f][unit];
        }
        caption += ")";
        box->setObjectName(QStringLiteral("FamilyCB%1").arg(f));
        box->setText(W(caption));
        box->setGeometry(8, 22 + 33 * f, 249, 25);
        // The tag holds the family index that CBClick reads back.
        box->setProperty("tag", f);
        connect(box, &QCheckBox::toggled, this, [this, box] { CBClick(box); });
        // A child made after its parent was shown stays hidden until shown itself.
        box->show();
    }
    // Ticking raises CBClick for each ticked box; it finds the selection as
    // it is and changes nothing.
    for (QuantityFamily f = 0; f < FamilyCount; ++f)
        familyChecks_[f]->setChecked(game_.Selection.IsSelected(f));
    ProcessMessages();
}

// Reads the family from the sender's tag and hands the new tick state to ApplyFamilyTick. When
// that reports true, every box is ticked again; each box that changes re-enters this handler.
void TMesswirbel::CBClick(QCheckBox* sender) {
    // The newest box of the family decides, as boxes of an earlier build
    // carry the same tag.
    const QuantityFamily f = sender->property("tag").toInt();
    if (ApplyFamilyTick(game_.Selection, f, familyChecks_[f]->isChecked())) {
        for (QCheckBox* box : familyChecks_)
            box->setChecked(true);
    }
}

// Saves to the current directory. A failure shows the error and leaves Enter where it was; a file
// not created and a file saved both hand Enter to the close button.
void TMesswirbel::AuswahlSaveBBClick() {
    const SaveOutcome outcome = SaveSettings(game_, QDir::currentPath());
    switch (outcome.result) {
    case SaveOutcome::NotCreated:
        break; // passed over in silence
    case SaveOutcome::Failed:
        // The handler ends here: Enter stays where it was.
        ShowErrorBox(this, outcome.error);
        return;
    case SaveOutcome::Saved:
        break;
    }
    HandDefaultToClose(AuswahlSaveBB);
}

// Swaps the work panel for the selection panel; the start and open buttons are disabled so no
// exercise runs meanwhile, and Enter goes to the close button.
void TMesswirbel::AuswahlOpenBBClick() {
    SetControlVisible(ArbeitsP, false);
    SetControlVisible(AuswahlP, true);
    SetControlEnabled(StartBB, false);
    SetControlEnabled(AuswahlOpenBB, false);
    defaults_->SetDefault(AuswahlCloseBB, true);
}

// The reverse of opening; it also renews the game-type caption, the title colour and the selection
// caption from game_, which the selection buttons may have changed.
void TMesswirbel::AuswahlCloseBBClick() {
    SetControlVisible(AuswahlP, false);
    SetControlVisible(ArbeitsP, true);
    SetControlEnabled(StartBB, true);
    SetControlEnabled(AuswahlOpenBB, true);
    const Caption gameType = GameTypeCaption(game_);
    SetLabelText(SpieltypL, W(gameType.text));
    SetColour(TitelP, ToQColor(gameType.colour));
    SetLabelText(AuswahlL, W(SelectionCaption(game_)));
}

// Flips splitting and combining; the checks in StartBBClick read the flag, so it applies from the
// next exercise.
void TMesswirbel::SpieltypBBClick() {
    game_.SplitMode = !game_.SplitMode;
    SpieltypBB->setText(W(SpieltypButtonCaption(game_)));
    HandDefaultToClose(SpieltypBB);
}

// Flips natural and decimal numbers, with its caption and Enter handled as for the game type.
void TMesswirbel::DezbruchBBClick() {
    game_.DecimalMode = !game_.DecimalMode;
    DezbruchBB->setText(W(DezbruchButtonCaption(game_)));
    HandDefaultToClose(DezbruchBB);
}

// Normalises against the current family; when the form looks wrong the input line shows the
// bad-input text, and the normalised text is still returned.
std::string TMesswirbel::NormaliseMixed(std::string_view text) {
    NormalForm normal = ::NormaliseMixed(text, game_.CurrentFamily);
    if (normal.looksWrong)
        EingabeE->setText(W(BadInputText()));
    return std::move(normal.text);
}

// Moves Enter from the pressed button to the close button. A focused button takes Enter first, so
// the pressed button is disabled and enabled again to lose its focus.
void TMesswirbel::HandDefaultToClose(QPushButton* from) {
    defaults_->SetDefault(from, false);
    // Disabling takes the focus from the button, back to the window.
    SetControlEnabled(from, false);
    defaults_->SetDefault(AuswahlCloseBB, true);
    SetControlEnabled(from, true);
}
