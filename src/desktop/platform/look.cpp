// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/look.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace platform {

namespace {

// Fusion with two habits of the original platform.
class PinnedFusion : public QProxyStyle {
public:
    explicit PinnedFusion(QStyle* fusion) : QProxyStyle(fusion) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox || option->rect.isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Fusion draws a group box from a translucent picture: a faint line
        // round the edge over a black tint of 3/255 inside (and 7 to 10/255
        // along the line), which turns a designed fill of 224 into 221. Only
        // the line is kept; inside, the parent's colour shows as designed.
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        QImage frame((QSizeF(option->rect.size()) * ratio).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        {
            QPainter framePainter(&frame);
            framePainter.translate(-option->rect.topLeft());
            QProxyStyle::drawPrimitive(element, option, &framePainter, widget);
        }
        constexpr int Tint = 10;
        for (int y = 0; y < frame.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                if (qAlpha(line[x]) <= Tint)
                    line[x] = 0;
        }
        painter->drawImage(option->rect.topLeft(), frame);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        // A click anywhere in a check box's rectangle toggles it, also right
        // of its caption, not only on the square and the caption.
        if (element == SE_CheckBoxClickRect)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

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
    static QPointer<QStyle> style;
    if (style == nullptr) {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        if (fusion == nullptr)
            return QApplication::style();
        style = new PinnedFusion(fusion);
        style->setParent(qApp);
    }
    return style;
}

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
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

bool PinnedLook::Owns(const QObject* object) const {
    for (const QObject* o = object; o != nullptr; o = o->parent())
        if (o == window_)
            return true;
    return false;
}

void PinnedLook::Pin(QWidget* widget) {
    QStyle* style = PinnedStyle();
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
    return QObject::eventFilter(watched, event);
}

} // namespace platform
