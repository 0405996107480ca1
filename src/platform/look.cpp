// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/look.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace platform {

// The three colour groups get the same system colours, except that disabled texts use GrayText and
// a disabled edit field's Base takes the panel colour Face.
QPalette StandardPalette() {
    using namespace system_colour;
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? GrayText : WindowText;
        palette.setColor(group, QPalette::Window, Face);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, disabled ? Face : Window);
        palette.setColor(group, QPalette::AlternateBase, Face);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, GrayText);
        palette.setColor(group, QPalette::Button, Face);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, Window);
        palette.setColor(group, QPalette::Light, Highlight3D);
        palette.setColor(group, QPalette::Midlight, Light3D);
        palette.setColor(group, QPalette::Mid, Shadow3D);
        palette.setColor(group, QPalette::Dark, Shadow3D);
        palette.setColor(group, QPalette::Shadow, DarkShadow3D);
        palette.setColor(group, QPalette::Highlight, Highlight);
        palette.setColor(group, QPalette::HighlightedText, HighlightText);
        palette.setColor(group, QPalette::Link, HotLight);
        palette.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
        palette.setColor(group, QPalette::ToolTipBase, InfoBack);
        palette.setColor(group, QPalette::ToolTipText, text);
    }
    return palette;
}

QStyle* PinnedStyle() {
    // A QPointer is reset if the style is destroyed, so the next call creates Fusion anew.
    static QPointer<QStyle> style;
    if (style == nullptr) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        if (style == nullptr)
            return QApplication::style();
        // Parented to the application, the one Fusion instance lives as long as qApp and serves
        // every window.
        style->setParent(qApp);
    }
    return style;
}

// The filter object is a child of the window and dies with it; its destructor removes the
// application-wide filter.
PinnedLook::PinnedLook(QWidget* window) : QObject(window), window_(window) {
    window->setPalette(StandardPalette());
    Pin(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        Pin(child);
    // On the application, as a widget created later is polished before its
    // parent hears of it.
    qApp->installEventFilter(this);
}

PinnedLook::~PinnedLook() {
    // At program exit qApp may already be gone.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

// Walks up the parent chain, so a menu or box parented to any widget of the window counts as its
// own.
bool PinnedLook::Owns(const QObject* object) const {
    for (const QObject* o = object; o != nullptr; o = o->parent())
        if (o == window_)
            return true;
    return false;
}

void PinnedLook::Pin(QWidget* widget) {
    QStyle* style = PinnedStyle();
    // setStyle is called only when the style differs, leaving already pinned widgets untouched.
    if (widget->style() != style)
        widget->setStyle(style);
    // A window of its own (a box, a context menu) inherits nothing.
    if (widget != window_ && widget->isWindow()) {
        widget->setPalette(StandardPalette());
        widget->setFont(window_->font());
    }
}

bool PinnedLook::eventFilter(QObject* watched, QEvent* event) {
    // Polish comes before the style polishes the widget, once per widget.
    if (event->type() == QEvent::Polish && window_ != nullptr && watched->isWidgetType() &&
        Owns(watched))
        Pin(static_cast<QWidget*>(watched));
    // The event is never consumed; the style still polishes the widget after the pin.
    return QObject::eventFilter(watched, event);
}

} // namespace platform
