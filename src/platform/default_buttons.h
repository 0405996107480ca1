#pragma once
// Buttons with a default flag of their own. Several buttons may hold it;
// Enter anywhere in the window presses the focused button, otherwise the
// first default button that is visible and enabled, in the order the buttons
// were registered.

#include <QObject>
#include <QPointer>
#include <QVector>

class QPushButton;
class QWidget;

class DefaultButtons : public QObject {
    Q_OBJECT
public:
    // Filters Return and keypad Enter for `window` and all its children.
    explicit DefaultButtons(QWidget* window);

    void Register(QPushButton* button);
    void SetDefault(QPushButton* button, bool isDefault);
    static bool IsDefault(const QPushButton* button);

    // The button Enter would press now, or nullptr.
    QPushButton* EnterTarget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QVector<QPointer<QPushButton>> buttons_;
};
