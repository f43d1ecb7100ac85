// The start-up floor: the application object, the ZR4 opened with the same
// transfers a first start of the program makes, and an empty window.
#include "ControlZR4Endpoint0.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vestrel::ControlZR4Endpoint0 zr4;
    zr4.set_mic_volume(1, 0);
    zr4.set_mic_int_switch(1, false);
    zr4.set_mic_20_db(1, false);
    zr4.set_48V(1, false);
    zr4.set_headphone_volume(0, 20);
    zr4.set_headphone_mute(0, false);
    zr4.set_headphone_volume(0, 20);
    QWidget window;
    window.resize(1000, 640);
    // The program prints its last start-up line right before it shows its window.
    std::puts("ready to show");
    std::fflush(stdout);
    window.show();
    return QApplication::exec();
}
