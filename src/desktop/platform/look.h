// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One look on every desktop. The window draws with Fusion (it ships with Qt
// everywhere) and a complete palette of the design's toolkit's standard
// colours; the colours the game designs are set on top of it. A dark desktop
// palette, a theme's style or its fonts would otherwise fill every role the
// game leaves open: light text on the pink edit lines, dark buttons.
//
// A palette or font with every role and property set on the window is
// inherited whole by all its controls, whatever palette or font the desktop
// gives the application or a class of widgets, now or on a theme change. A
// style is not inherited, so each widget of the window gets it when it is
// first polished.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QStyle;
class QWidget;

namespace platform {

// The standard colours of the design's toolkit.
namespace system_colour {
inline const QColor Face(240, 240, 240);     // button face, panels
inline const QColor Window(255, 255, 255);   // edit lines and memos
inline const QColor WindowText(0, 0, 0);     // text of controls
inline const QColor GrayText(109, 109, 109); // disabled text
inline const QColor Highlight(0, 120, 215);  // selected text
inline const QColor HighlightText(255, 255, 255);
inline const QColor Highlight3D(255, 255, 255); // bevels, light to dark
inline const QColor Light3D(227, 227, 227);
inline const QColor Shadow3D(160, 160, 160);
inline const QColor DarkShadow3D(105, 105, 105);
inline const QColor InfoBack(255, 255, 225);
inline const QColor HotLight(0, 102, 204);
} // namespace system_colour

// Every role in the active, inactive and disabled group, from the colours
// above: black text on white edit lines and on the face, grey when disabled.
QPalette StandardPalette();

// The one style instance the pinned widgets share: Fusion, with a group box
// that leaves its fill to the parent's colour and check boxes that take a
// click anywhere in their rectangle. Made on first use and dropped with the
// application.
QStyle* PinnedStyle();

// Gives `window` the pinned style and the standard palette, and keeps them
// on every widget created in it later and on the windows it opens (boxes,
// context menus), which also get the window's font. Call before the window's
// own colours and fonts are set; they go on top. Lives as the window's child.
class PinnedLook : public QObject {
    Q_OBJECT
public:
    explicit PinnedLook(QWidget* window);
    ~PinnedLook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Owns(const QObject* object) const;
    void Pin(QWidget* widget);

    QPointer<QWidget> window_;
};

} // namespace platform
