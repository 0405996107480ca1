#pragma once
// Looks of the original desktop toolkit on Qt widgets: fonts given as a
// Windows height, colours of panels and edit lines, label texts with CR.

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Maps "MS Sans Serif" (and the other Windows fonts) to fonts that exist
// here. Call once after the QApplication is made.
void InstallFontSubstitutes();

// A font from a Windows height: -N is N pixels.
QFont WinFont(const QString& family, int height, bool bold = false, bool italic = false);

// Background colour of a panel, edit line or memo.
void SetColour(QWidget* widget, const QColor& colour);
// Text colour of a widget and its children.
void SetFontColour(QWidget* widget, const QColor& colour);

// A label text; CR (and CR LF) starts a new line, "&" shows as it stands.
void SetLabelText(QLabel* label, const QString& text);
