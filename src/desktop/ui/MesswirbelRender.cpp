// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The game screen's View in the window's controls. Only what changed since
// the last View is set: a line edit keeps its cursor and undo steps, a memo
// its scroll position, and no default button is told twice.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextCursor>

#include "base/text.h"
#include "platform/default_buttons.h"
#include "platform/widgets.h"
#include "ui/MesswirbelU.h"

namespace ui {

using base::FromCp1252;
using namespace platform;
using screen::View;

namespace {

// Alpha stays at Qt's default, so every colour set through here is opaque.
QColor ToQColor(const model::Rgb& c) {
    return QColor(c.R, c.G, c.B);
}

} // namespace

// Each part compares the new View with shown_, the View the controls held before, and sets only
// what differs. A few values are checked against the widget itself instead.
void TMesswirbel::Render() {
    const View& v = screen_.Shown();
    RenderTitle(v);
    RenderTask(v);
    RenderPoints(v);
    RenderSelection(v);
    RenderButtons(v);
    RenderEnter(v);
    // shown_ is assigned only after every part has compared against the old value. Done earlier,
    // each difference would vanish and no control would change.
    shown_ = v;
    screen_.Consumed();
}

void TMesswirbel::RenderTitle(const View& v) {
    if (v.VersionText != shown_.VersionText)
        SetLabelText(versionsL, FromCp1252(v.VersionText));
    if (v.WwwText != shown_.WwwText)
        SetLabelText(wwwL, FromCp1252(v.WwwText));
    if (v.TitleColour != shown_.TitleColour)
        SetColour(TitelP, ToQColor(v.TitleColour));
    // Checked against the panel, not shown_, because FormActivate hides it outside Render.
    // isVisible also reads false while the window itself is hidden.
    if (v.DedicationVisible != WidmungsP->isVisible())
        SetControlVisible(WidmungsP, v.DedicationVisible);
    // A panel goes before the other comes, so that no focus stays hidden.
    if (!v.WorkVisible && v.WorkVisible != shown_.WorkVisible)
        SetControlVisible(ArbeitsP, false);
    if (!v.SelectionVisible && v.SelectionVisible != shown_.SelectionVisible)
        SetControlVisible(AuswahlP, false);
    // Going from work to selection, for example, the first check hides ArbeitsP and this one shows
    // AuswahlP. The other two checks do nothing.
    if (v.SelectionVisible && v.SelectionVisible != shown_.SelectionVisible)
        SetControlVisible(AuswahlP, true);
    if (v.WorkVisible && v.WorkVisible != shown_.WorkVisible)
        SetControlVisible(ArbeitsP, true);
}

void TMesswirbel::RenderTask(const View& v) {
    if (v.TaskTitle != shown_.TaskTitle)
        SetLabelText(AufgabeTitelL, FromCp1252(v.TaskTitle));
    // NewTask rewrites the hints and the task line even when the text repeats, so a new task
    // starts with the memo at its top and the line at its start.
    if (v.NewTask || v.Hints != shown_.Hints)
        ShowHints(v.Hints);
    if (v.NewTask || v.TaskLine != shown_.TaskLine) {
        AufgabeE->setText(FromCp1252(v.TaskLine));
        // setText leaves the cursor at the end, so position 0 shows a long line from its
        // beginning.
        AufgabeE->setCursorPosition(0);
    }
    // The input is written only on the screen's flag, never by comparison, because the pupil's
    // typing is not in shown_. Otherwise its cursor and undo steps stay.
    if (v.SetInput)
        EingabeE->setText(FromCp1252(v.Input));
    if (v.InputReadOnly != EingabeE->isReadOnly())
        EingabeE->setReadOnly(v.InputReadOnly);
    if (v.InputColour != shown_.InputColour)
        SetColour(EingabeE, ToQColor(v.InputColour));
    if (v.Control != shown_.Control) {
        KontrollE->setText(FromCp1252(v.Control));
        KontrollE->setCursorPosition(0);
    }
    if (v.GameType != shown_.GameType)
        SetLabelText(SpieltypL, FromCp1252(v.GameType));
    if (v.Selection != shown_.Selection)
        SetLabelText(AuswahlL, FromCp1252(v.Selection));
}

// An empty list clears the memo, and the lines are joined without a trailing newline.
void TMesswirbel::ShowHints(const std::vector<std::string>& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        text << FromCp1252(line);
    HinweisM->setPlainText(text.join(QLatin1Char('\n')));
    // The view stays at the top of the memo.
    HinweisM->moveCursor(QTextCursor::Start);
}

void TMesswirbel::RenderPoints(const View& v) {
    if (v.PointsColour != shown_.PointsColour)
        SetColour(PunkteP, ToQColor(v.PointsColour));
    if (v.Comment != shown_.Comment)
        SetLabelText(KommentarL, FromCp1252(v.Comment));
    if (v.TallyColour != shown_.TallyColour)
        SetFontColour(ErfolgsL, ToQColor(v.TallyColour));
    // The value is a plain number, so no Cp1252 conversion is needed.
    if (v.Points != shown_.Points)
        PunkteL->setText(QString::number(v.Points));
    if (v.Tally != shown_.Tally)
        SetLabelText(ErfolgsL, FromCp1252(v.Tally));
    if (v.VictoryText != shown_.VictoryText)
        SetLabelText(vic4L, FromCp1252(v.VictoryText));
    if (v.Victory != shown_.Victory) {
        SetControlVisible(vicP, v.Victory);
        // The panel is raised on every change, even when it is hidden, so a shown victory panel
        // lies above the siblings created after it.
        vicP->raise();
    }
}

void TMesswirbel::RenderSelection(const View& v) {
    if (v.GameTypeToggle != shown_.GameTypeToggle)
        SpieltypBB->setText(FromCp1252(v.GameTypeToggle));
    if (v.NumberKindToggle != shown_.NumberKindToggle)
        DezbruchBB->setText(FromCp1252(v.NumberKindToggle));
    // The ticks are not diffed against shown_; they are compared with the boxes themselves.
    RenderFamilyTicks();
}

void TMesswirbel::RenderFamilyTicks() {
    // Ticking a box raises CBClick, which renders the ticks again: each
    // round sets one box more, and ends when the boxes show the screen's.
    for (model::QuantityFamily f = 0; f < model::FamilyCount; ++f) {
        QCheckBox* box = familyChecks_[f];
        const bool ticked = screen_.Shown().FamilyTicked[f];
        // Boxes stay null until BuildFamilyChecks fills familyChecks_, so a Render before start-up
        // skips them. Calling setChecked only where a box differs ends the CBClick rounds.
        if (box != nullptr && box->isChecked() != ticked)
            box->setChecked(ticked);
    }
}

void TMesswirbel::RenderButtons(const View& v) {
    if (v.StartCaption != shown_.StartCaption)
        StartBB->setText(FromCp1252(v.StartCaption));
    if (v.StartEnabled != StartBB->isEnabled())
        SetControlEnabled(StartBB, v.StartEnabled);
    if (v.OpenEnabled != AuswahlOpenBB->isEnabled())
        SetControlEnabled(AuswahlOpenBB, v.OpenEnabled);
}

void TMesswirbel::RenderEnter(const View& v) {
    // An empty name or "-" leaves the focus where it is, and so does a name that no child carries.
    if (!v.Focus.empty() && v.Focus != "-")
        if (QWidget* control = Named(v.Focus))
            control->setFocus();
    auto* released = qobject_cast<QPushButton*>(Named(v.Released));
    for (const screen::DefaultChange& change : v.DefaultChanges) {
        auto* button = qobject_cast<QPushButton*>(Named(change.Button));
        defaults_->SetDefault(button, change.Default);
        // Disabling takes the focus from the button, back to the window.
        if (button == released && released != nullptr && !change.Default)
            SetControlEnabled(released, false);
    }
    // Every released button ends enabled. When it has just lost its default, the disable above
    // first moved the focus off it.
    if (released != nullptr)
        SetControlEnabled(released, true);
}

QWidget* TMesswirbel::Named(std::string_view name) const {
    if (name.empty())
        return nullptr;
    // Searches all descendants by object name, the names the layout gives. A name given twice
    // returns one of its matches.
    return findChild<QWidget*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

} // namespace ui
