// The program entry: one window and the message loop. The window runs its
// start-up itself when it first becomes active.
#include <QApplication>
#include <QIcon>

#include "platform/activation.h"
#include "platform/widgets.h"
#include "ui/MesswirbelU.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Messwirbel"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/48/org.example.Messwirbel.png"));
    icon.addFile(QStringLiteral(":/icons/256/org.example.Messwirbel.png"));
    QApplication::setWindowIcon(icon);
    platform::InstallFontSubstitutes();
    ui::TMesswirbel window;
    // Under X without a window manager show() alone activates nothing.
    platform::ShowAndActivate(&window);
    return app.exec();
}
