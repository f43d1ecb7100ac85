// Opens the ZR4, sets the microphone volume to argv[1], exits with argv[2].
#include "ControlZR4Endpoint0.h"
#include "gui/core/output.h"

#include <QString>

#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    try {
        vestrel::ControlZR4Endpoint0 control;
        control.set_mic_volume(1, std::atoi(argv[1]));
    } catch (const std::exception& e) {
        vestrel::printErrorLine(QString::fromUtf8(e.what()));
        return 1;
    }
    return std::atoi(argv[2]);
}
