// The program entry: one window and the message loop.
#include <QApplication>

#include "ui/MesswirbelU.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TMesswirbel window;
    window.show();
    return app.exec();
}
