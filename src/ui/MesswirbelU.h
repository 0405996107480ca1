#pragma once
// The main window: every control of the game. The window only puts the
// engine's results into its controls.

#include <QWidget>

class TMesswirbel : public QWidget {
    Q_OBJECT
public:
    explicit TMesswirbel(QWidget* parent = nullptr);
};
