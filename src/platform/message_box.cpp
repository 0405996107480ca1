/*
 * Shows the program's error boxes through a replaceable handler: once SetErrorBoxHandler installs
 * one, it receives parent and text instead of QMessageBox::critical, and the previous handler is
 * returned so a caller can put it back.
 */
#include "platform/message_box.h"

#include <QMessageBox>

#include <utility>

namespace platform {

namespace {

ErrorBoxHandler& Handler() {
    static ErrorBoxHandler handler;
    return handler;
}

} // namespace

void ShowErrorBox(QWidget* parent, const QString& text) {
    if (Handler()) {
        Handler()(parent, text);
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Messwirbel"), text);
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

} // namespace platform
