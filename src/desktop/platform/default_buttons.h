// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Buttons with a default flag of their own, as the design's toolkit has them.
// Several buttons may hold it. Return or keypad Enter (without Shift, Ctrl or
// Alt) anywhere in the window presses the focused push button; otherwise the
// first default button that is visible (with all its parents) and enabled, in
// the order the buttons were registered; with none, the key goes on to the
// focused control as usual.
//
// Qt cannot do this by itself: in a plain QWidget window setDefault() only
// draws the frame, and a QDialog allows one default button and closes on
// Escape. So the flag lives here, auto-default is off on every registered
// button, and setDefault() is used for the look only: the focused push button
// shows the frame, or, while no push button has the focus, every button that
// holds the flag.
//
// An editable multi-line memo keeps Enter for its line breaks, as the
// designed memo does; a read-only memo and every other control hand it to
// the buttons. SetWantsReturn() changes that for one control.
//
// Alt+letter accelerators of the window's push buttons click the button at
// once and leave the focus where it is (Qt would focus the button and click
// it a tenth of a second later). Qt already ignores hidden and disabled ones.
// An Alt+letter that no visible, enabled button has types nothing (Qt would
// put the letter into the focused edit line or memo); AltGr characters,
// which arrive without Alt, are typed as usual.

#include <QObject>
#include <QPointer>
#include <QVector>

class QPushButton;
class QWidget;

namespace platform {

class DefaultButtons : public QObject {
    Q_OBJECT
public:
    // Filters the keys of `window` and all its children, also those created
    // later. Lives as long as the window.
    explicit DefaultButtons(QWidget* window);
    ~DefaultButtons() override;

    void Register(QPushButton* button);
    // Registers the button first if needed.
    void SetDefault(QPushButton* button, bool isDefault);
    static bool IsDefault(const QPushButton* button);

    // Whether Enter in `control` stays in the control instead of pressing a
    // button.
    static void SetWantsReturn(QWidget* control, bool wants);
    static bool WantsReturn(const QWidget* control);

    // The button Enter would press now, or nullptr.
    QPushButton* EnterTarget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateLook();
    // The one pressable registered button whose accelerator is `key`.
    QPushButton* AcceleratorTarget(int key) const;
    bool Owns(const QObject* watched) const;

    QPointer<QWidget> window_;
    QVector<QPointer<QPushButton>> buttons_;
};

} // namespace platform
