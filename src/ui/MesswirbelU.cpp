#include "ui/MesswirbelU.h"

TMesswirbel::TMesswirbel(QWidget* parent) : QWidget(parent) {
    setObjectName("Messwirbel");
    setWindowTitle("Messwirbel");
}
