// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Looks and habits of the design's desktop toolkit on Qt widgets: fonts given
// as a Windows height, colours of panels and edit lines, label texts with CR,
// and where the focus goes when a control is disabled or hidden. Palettes
// only, no style sheets: those are slow at start-up and override palettes.

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace platform {

// Maps "MS Sans Serif" (which no fontconfig rule knows) and, should the
// fontconfig aliases be missing, "Arial" and "Times New Roman" to the
// Liberation fonts, which have the metrics of the Windows fonts. On Windows
// only a face that is missing gets a stand-in, from the Liberation fonts in
// the folder "fonts" beside the program. Call after the QApplication is made;
// calling it again does no harm.
void InstallFontSubstitutes();

// Gives a top-level window the outer size `outer`, frame included, where the
// frame is known before the window is shown (Windows). Elsewhere the window
// manager draws the frame and the window keeps the client size it has.
void SetOuterSize(QWidget* window, const QSize& outer);

// A font from a Windows height: -N is N pixels. A positive height (cell
// height) is taken as the pixel size too, 0 keeps the parent's size. All
// other properties are set too, so none comes from the desktop's font.
QFont WinFont(const QString& family, int height, bool bold = false, bool italic = false);

// Background colour: of an edit line or memo its text area, of anything else
// (panel, label, window) its face, filled in.
void SetColour(QWidget* widget, const QColor& colour);

// Font colour. As in the design's toolkit, a panel's font colour applies to the
// labels, check boxes and group box titles within it, but not to edit lines
// and memos (they keep their own font) nor to push buttons (the toolkit draws
// their captions in the system colour). Given an edit line, memo or button
// itself, it colours its text. Disabled controls keep the greyed text.
void SetFontColour(QWidget* widget, const QColor& colour);

// A label text; CR (and CR LF) starts a new line, "&" shows as it stands.
void SetLabelText(QLabel* label, const QString& text);

// Enabling and hiding as in the design's toolkit: a control that holds the focus, or
// contains the control that does, leaves it to the window itself when it is
// disabled or hidden. Qt would pass the focus on to the next control, often a
// button, which Enter would then press instead of the default button.
void SetControlEnabled(QWidget* control, bool enabled);
void SetControlVisible(QWidget* control, bool visible);

} // namespace platform
