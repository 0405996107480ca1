// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* MainWindowProperty = "messwirbelMainWindow";

QAccessibleInterface* RoleFactory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Only the most derived class name decides, so labels and other frames
    // keep the interfaces Qt gives them.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (widget->isWindow() && widget->property(MainWindowProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QFrame"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles(QWidget* window) {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(RoleFactory);
        installed = true;
    }
    if (window != nullptr)
        window->setProperty(MainWindowProperty, true);
}

} // namespace platform
