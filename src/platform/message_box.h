#pragma once
// The one error message box of the program.

#include <QString>

class QWidget;

void ShowErrorBox(QWidget* parent, const QString& text);
