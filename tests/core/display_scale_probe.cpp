// Creates the application on whatever platform the command line names, makes
// the display-scale choice and prints the two variables it wrote.
#include "startup.h"

#include "gui/core/output.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vestrel::applyDisplayScale();
    vestrel::printLine("QT_SCALE_FACTOR=" + qEnvironmentVariable("QT_SCALE_FACTOR"));
    vestrel::printLine("QT_FONT_DPI=" + qEnvironmentVariable("QT_FONT_DPI"));
    return 0;
}
