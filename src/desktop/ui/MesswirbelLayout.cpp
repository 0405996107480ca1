// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's layout: every control with its designed place, text, font
// and colour, and the colours start-up gives the window.
#include "ui/MesswirbelU.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include "base/text.h"
#include "model/cp1252.h"
#include "platform/default_buttons.h"
#include "platform/look.h"
#include "platform/widgets.h"
#include "ui/MesswirbelDesign.h"
#include "ui/MesswirbelTexts.h"

namespace ui {

using namespace model::literals;
using namespace platform;
using base::FromCp1252;
using base::ToCp1252;
using namespace ui::design;

namespace {

// Panels without a designed colour show the face colour; without it they
// would take the navy of the window.
const QColor& Face = system_colour::Face;

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString Arial = QStringLiteral("Arial");

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    // The designed panels have a one-pixel raised bevel.
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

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

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry,
                        const QString& text = {}) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

void TMesswirbel::CreateControls() {
    setObjectName(QStringLiteral("Messwirbel"));
    setWindowTitle(QStringLiteral("Messwirbel"));
    // The designed 666 x 493 is the outer size with a sizing border of 4 and
    // a caption bar of 26 pixels; what is left, 658 x 459, holds the
    // controls (they reach 649, 449) with the designed margins.
    move(DesignedLeft, DesignedTop);
    resize(DesignedClientWidth, DesignedClientHeight);
    // Fusion and the standard colours first, the designed ones on top; the
    // controls made below inherit them.
    new PinnedLook(this);
    SetColour(this, Navy);
    setFont(WinFont(SansSerif, -11));

    // Created bottom to top: ArbeitsP, AuswahlP, TitelP, SteuerP, WidmungsP.
    CreateWorkPanel();
    CreateSelectionPanel();
    CreateTitlePanel();
    CreateControlBar();
    CreateDedicationPanel();
    NameControlsForScreenReaders();
    RegisterDefaultButtons();
    ApplyFocusOrder();
}

// ArbeitsP: the exercise, the hints, the points and, over them, the victory.
void TMesswirbel::CreateWorkPanel() {
    ArbeitsP = MakePanel(this, "ArbeitsP", {8, 64, 641, 321});
    SetColour(ArbeitsP, Purple);
    CreateTaskPanel();
    CreateHintMemo();
    CreatePointsPanel();
    CreateVictoryPanel();
}

void TMesswirbel::CreateTaskPanel() {
    AufgabeP = MakePanel(ArbeitsP, "AufgabeP", {24, 8, 593, 153});
    SetColour(AufgabeP, Face);
    AufgabeTitelL = MakeLabel(AufgabeP, "AufgabeTitelL", {32, 8, 529, 25}, Qt::AlignHCenter,
                              FromCp1252("Aufgabe, Lösung und Kontrolle:"_w));
    AufgabeE = MakeEdit(AufgabeP, "AufgabeE", {32, 32, 529, 21},
                        FromCp1252("Hier erscheint die Aufgabe"_w), true);
    EingabeE = MakeEdit(AufgabeP, "EingabeE", {32, 64, 529, 21},
                        FromCp1252("Hier musst du die Lösung eintippen"_w), false);
    KontrollE = MakeEdit(AufgabeP, "KontrollE", {32, 96, 529, 21},
                         FromCp1252("Hier erscheint zur Kontrolle die richtige Lösung"_w), true);
    SpieltypL = MakeLabel(AufgabeP, "SpieltypL", {32, 124, 265, 21}, Qt::AlignLeft);
    AuswahlL = MakeLabel(AufgabeP, "AuswahlL", {320, 124, 241, 25}, Qt::AlignRight);
}

void TMesswirbel::CreateHintMemo() {
    HinweisM = new QPlainTextEdit(ArbeitsP);
    HinweisM->setObjectName(QStringLiteral("HinweisM"));
    HinweisM->setGeometry(24, 168, 377, 137);
    HinweisM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HinweisM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HinweisM->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    HinweisM->setPlainText(HelpText());
    HinweisM->moveCursor(QTextCursor::Start);
    // Tab moves on, as the designed memo does; a tab typed into the hints
    // would trap a keyboard user.
    HinweisM->setTabChangesFocus(true);
}

void TMesswirbel::CreatePointsPanel() {
    PunkteP = MakePanel(ArbeitsP, "PunkteP", {408, 168, 209, 137});
    SetColour(PunkteP, Maroon);
    KommentarL = MakeLabel(PunkteP, "KommentarL", {8, 8, 193, 25}, Qt::AlignHCenter);
    KommentarL->setFont(WinFont(SansSerif, -16, true));
    SetFontColour(KommentarL, Yellow);
    PunkteTL = MakeLabel(PunkteP, "PunkteTL", {8, 40, 193, 25}, Qt::AlignHCenter,
                         QStringLiteral("Punkte:"));
    PunkteTL->setFont(WinFont(SansSerif, -16, true));
    SetFontColour(PunkteTL, Yellow);
    PunkteL =
        MakeLabel(PunkteP, "PunkteL", {8, 56, 193, 49}, Qt::AlignHCenter, QStringLiteral("0"));
    PunkteL->setFont(WinFont(Arial, -48, true));
    SetFontColour(PunkteL, Yellow);
    ErfolgsL = MakeLabel(PunkteP, "ErfolgsL", {8, 112, 193, 17}, Qt::AlignHCenter);
}

void TMesswirbel::CreateVictoryPanel() {
    vicP = MakePanel(ArbeitsP, "vicP", {0, 0, 641, 321});
    SetColour(vicP, Red);
    vic1L = MakeLabel(vicP, "vic1L", {32, 32, 585, 57}, Qt::AlignHCenter,
                      FromCp1252("Herzlichen Glückwunsch !!!"_w));
    vic1L->setFont(WinFont(TimesNewRoman, -48, true, true));
    vic2L = MakeLabel(vicP, "vic2L", {32, 104, 585, 49}, Qt::AlignHCenter,
                      QStringLiteral("Du hast mich geschafft!"));
    vic4L = MakeLabel(vicP, "vic4L", {32, 160, 585, 57}, Qt::AlignHCenter,
                      QStringLiteral("Du hast ... Punkte."));
    vic3L = MakeLabel(vicP, "vic3L", {32, 216, 585, 41}, Qt::AlignHCenter,
                      QStringLiteral("Ich geb's auf!"));
    for (QLabel* label : {vic2L, vic4L, vic3L})
        label->setFont(WinFont(TimesNewRoman, -32, true, true));
    for (QLabel* label : {vic1L, vic2L, vic4L, vic3L})
        SetFontColour(label, Yellow);
    vicP->hide();
}

// AuswahlP: the family boxes (made at start-up) and the settings buttons.
void TMesswirbel::CreateSelectionPanel() {
    AuswahlP = MakePanel(this, "AuswahlP", {40, 72, 577, 281});
    // Start-up closes the selection panel before the pupil can see it; hidden
    // from the start it costs no paint and does not flash over the work panel.
    AuswahlP->hide();
    SetColour(AuswahlP, Face);
    SetFontColour(AuswahlP, Maroon);
    AuswahlP->setFont(WinFont(SansSerif, -11));
    GrAuswahlGB = new QGroupBox(FromCp1252("Größen-Auswahl"_w), AuswahlP);
    GrAuswahlGB->setObjectName(QStringLiteral("GrAuswahlGB"));
    GrAuswahlGB->setGeometry(8, 8, 265, 257);
    SpieltypBB = MakeButton(AuswahlP, "SpieltypBB", {304, 16, 265, 49});
    DezbruchBB = MakeButton(AuswahlP, "DezbruchBB", {304, 80, 265, 49});
    AuswahlSaveBB = MakeButton(AuswahlP, "AuswahlSaveBB", {304, 152, 265, 49},
                               QStringLiteral("Auswahl &speichern"));
    AuswahlCloseBB = MakeButton(AuswahlP, "AuswahlCloseBB", {304, 216, 265, 49},
                                FromCp1252("&Zurück zum Spiel"_w));
    // Bitmap buttons draw their captions in the panel's font colour.
    for (QPushButton* button : {SpieltypBB, DezbruchBB, AuswahlSaveBB, AuswahlCloseBB})
        SetFontColour(button, Maroon);
}

void TMesswirbel::CreateTitlePanel() {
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
}

// SteuerP: the three buttons of the game.
void TMesswirbel::CreateControlBar() {
    SteuerP = MakePanel(this, "SteuerP", {8, 392, 641, 57});
    SetColour(SteuerP, Face);
    SteuerP->setFont(WinFont(SansSerif, -16));
    AuswahlOpenBB =
        MakeButton(SteuerP, "AuswahlOpenBB", {8, 8, 193, 41}, FromCp1252("Spiel-&Typ auswählen"_w));
    StartBB = MakeButton(SteuerP, "StartBB", {208, 8, 201, 41}, FromCp1252(PoseCaption));
    EndeBB = MakeButton(SteuerP, "EndeBB", {416, 8, 217, 41}, QStringLiteral("Spiel be&enden"));
}

void TMesswirbel::CreateDedicationPanel() {
    WidmungsP = MakePanel(this, "WidmungsP", {8, 64, 641, 385});
    SetColour(WidmungsP, Face);
    WidmungsM = new QPlainTextEdit(WidmungsP);
    WidmungsM->setObjectName(QStringLiteral("WidmungsM"));
    WidmungsM->setGeometry(8, 16, 625, 353);
    WidmungsM->setFont(WinFont(TimesNewRoman, -19, true, true));
    SetColour(WidmungsM, Red);
    SetFontColour(WidmungsM, Yellow);
    QTextOption centred = WidmungsM->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    WidmungsM->document()->setDefaultTextOption(centred);
    WidmungsM->setPlainText(DedicationText());
    WidmungsM->setTabChangesFocus(true);
    WidmungsP->hide();
}

// Names for a screen reader, so that it can follow the game.
void TMesswirbel::NameControlsForScreenReaders() {
    AufgabeE->setAccessibleName(QStringLiteral("Aufgabe"));
    EingabeE->setAccessibleName(FromCp1252("Deine Lösung"_w));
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
}

// Enter presses a focused button, otherwise the first default button that
// can be pressed, in this order.
void TMesswirbel::RegisterDefaultButtons() {
    defaults_ = new DefaultButtons(this);
    for (QPushButton* button :
         {StartBB, AuswahlCloseBB, AuswahlSaveBB, SpieltypBB, DezbruchBB, AuswahlOpenBB, EndeBB})
        defaults_->Register(button);
}

void TMesswirbel::ApplyFocusOrder() {
    // As the eye reads the window: the work panel, or the selection panel
    // in its place (family boxes left, then the buttons right), the control
    // bar, and the dedication over all. Hidden controls are passed over.
    std::vector<QWidget*> order = {AufgabeE, EingabeE, KontrollE, HinweisM};
    for (QCheckBox* box : familyChecks_)
        if (box != nullptr)
            order.push_back(box);
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpieltypBB, DezbruchBB, AuswahlSaveBB, AuswahlCloseBB,
                                         AuswahlOpenBB, StartBB, EndeBB, WidmungsM})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TMesswirbel::ApplyStartColours() {
    SetColour(AuswahlP, Mustard);
    SetColour(AufgabeP, Purple);
    SetColour(ArbeitsP, DeepPurple);
    SetColour(AufgabeE, Blush);
    SetFontColour(AufgabeP, Blush);
    SetColour(HinweisM, Lilac);
    SetColour(EingabeE, Blush);
    SetColour(KontrollE, Blush);
    SetColour(SteuerP, DarkMaroon);
    SetFontColour(SteuerP, Maroon);
    // The bar's buttons draw their captions in the bar's font colour.
    for (QPushButton* button : {AuswahlOpenBB, StartBB, EndeBB})
        SetFontColour(button, Maroon);
}

} // namespace ui
