#pragma once

#include <QSize>
#include <QString>

namespace vestrel {

// One row of the display-scale choice.
struct DisplayScale {
    QString scaleFactor; // QT_SCALE_FACTOR
    QString fontDpi;     // QT_FONT_DPI
    QString line;        // the line printed
};

// Classifies a primary screen by its size: at least 3840x2160, at least
// 2560x1440, or smaller (both sides inclusive, both must hold).
DisplayScale chooseDisplayScale(const QSize& screenSize);

// Reads the primary screen, writes QT_SCALE_FACTOR and QT_FONT_DPI, prints the line.
// Needs the application object.
void applyDisplayScale();

// Puts /dev/null on each of standard input, output and error that is closed,
// so that no file opened later takes its place, and makes a write to a pipe
// nobody reads fail instead of ending the program. Called first in main.
void prepareStandardStreams();

// The components' load-time effects, in their order: the settings check and
// the theme path line. Runs before the application object exists.
void loadComponents();

// One panel per user: a lock on "panel.lock" in the data folder, held while
// the object lives. The system drops it when the process ends in any way, so a
// killed instance leaves nothing that blocks the next start. Throws Error when
// another instance holds it, the folder cannot be used, or what stands at
// "panel.lock" is no regular file.
class PanelLock {
public:
    PanelLock();
    ~PanelLock();
    PanelLock(const PanelLock&) = delete;
    PanelLock& operator=(const PanelLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace vestrel
