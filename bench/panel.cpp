// In-process costs on the emulated ZR4 (run under umockdev-wrapper): one knob
// step of the real panel against one bare control transfer, and paint times.
#include "zr4emu.h" // before Qt

#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/uis/windows/main_window/panel_state_file.h"
#include "gui/widgets/drop_shadow.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_meter/py_meter.h"
#include "gui/widgets/py_window/py_window.h"
#include "gui/uis/windows/main_window/trayIcon.h"
#include "main_window.h"

#include "support/chrome_host.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <vector>

using namespace vestrel;

namespace {

// Median milliseconds per call over `count` calls, after a few warm-up calls;
// the median keeps the disk's occasional slow flush out of the figure.
double perCall(int count, const std::function<void(int)>& call) {
    for (int i = 0; i < 5; ++i)
        call(i);
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        timer.start();
        call(i);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long rssKb() {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

double paintMs(QWidget* widget, int count) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    return perCall(count, [&](int) {
        image.fill(Qt::transparent);
        widget->render(&image);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (!zr4emu::Bus::inMockEnvironment()) {
        std::fprintf(stderr, "bench_panel: run it under umockdev-wrapper (bench/run.sh does)\n");
        return 2;
    }
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    zr4emu::Bus bus;
    zr4emu::Device device(bus);

    // The program's own lines would drown the figures.
    std::fflush(stdout);
    const int results = dup(STDOUT_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    FILE* report = fdopen(results, "w");

    QApplication app(argc, argv);
    Settings::firstLoad();
    Themes::firstLoad();
    const long rssApp = rssKb();
    // The start-up's parts, each on its own: the window tree, the tray icon.
    QElapsedTimer part;
    part.start();
    // The font database is set up at the first use of a font; the empty window
    // never pays for it.
    QFontDatabase::families();
    QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 10)).horizontalAdvance(QStringLiteral("x"));
    const double fontsMs = part.nsecsElapsed() / 1e6;
    part.start();
    auto host = std::make_unique<test::TestHost>();
    const double treeMs = part.nsecsElapsed() / 1e6;
    part.start();
    auto tray = std::make_unique<TrayIcon>();
    const double trayMs = part.nsecsElapsed() / 1e6;
    host.reset();
    tray.reset();
    part.start();
    MainWindow window;
    const double mainWindowMs = part.nsecsElapsed() / 1e6;
    const long rssBuilt = rssKb();
    // The window is shown by its constructor; its first paint runs here.
    part.start();
    QApplication::processEvents();
    const double firstPaintMs = part.nsecsElapsed() / 1e6;
    const long rssShown = rssKb();

    const int steps = 300;
    const double knobStep =
        perCall(steps, [&](int i) { window.micKnob->set_value(i % 2 ? 40 : 41); });
    const double transfer =
        perCall(steps, [&](int i) { window.vestrelControlEndpoint0->set_mic_volume(1, i % 101); });
    const panel_state::Values values{40, 0, 0, 0, -80, 0, 0};
    const panel_state::Values other{41, 0, 0, 0, -80, 0, 0};
    // Alternating, so each call is a durable replacement and none is skipped.
    const double store =
        perCall(steps, [&](int i) { panel_state::writeStateFile(i % 2 ? other : values); });
    const double storeUnchanged = perCall(steps, [&](int) { panel_state::writeStateFile(values); });
    // The same bytes replaced by rename without the flush to disk.
    const QString plain = home.filePath("plain.ini");
    const double storeNoSync = perCall(steps, [&](int) {
        QFile file(plain + ".tmp");
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(panel_state::iniText(values));
        file.close();
        std::rename(QFile::encodeName(plain + ".tmp"), QFile::encodeName(plain));
    });
    // What a user's knob step costs on screen: the knob repainted in the shown window.
    const double stepRepaint = perCall(100, [&](int i) {
        window.speaker_knob->set_value(i % 2 ? -40 : -41);
        window.speaker_knob->repaint();
    });

    const double knobPaint = paintMs(window.speaker_knob, 500);
    PyMeter meter;
    meter.resize(40, 200);
    meter.set_value(-120, -240);
    const double meterPaint = paintMs(&meter, 500);
    const double windowPaint = paintMs(&window, 100);
    // Each paint after a change of the shadow's colour blurs it again, as a resize does.
    QGraphicsDropShadowEffect* shadow = window.ui.window->shadow;
    const QColor shadowColor = shadow->color();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    const double windowPaintReblurred = perCall(50, [&](int i) {
        shadow->setColor(i % 2 ? shadowColor : QColor(0, 0, 0, 150));
        image.fill(Qt::transparent);
        window.render(&image);
    });
    shadow->setColor(shadowColor);
    shadow->setEnabled(false);
    const double windowPaintNoShadow = paintMs(&window, 100);
    const double stepRepaintNoShadow = perCall(100, [&](int i) {
        window.speaker_knob->set_value(i % 2 ? -40 : -41);
        window.speaker_knob->repaint();
    });
    // For comparison, the plain effect of the same settings installed on the
    // frame, which blurs on every paint.
    installDropShadow(window.ui.window, shadow->blurRadius(), shadow->color());
    const double windowPaintPlain = paintMs(&window, 50);
    const double stepRepaintPlain = perCall(50, [&](int i) {
        window.speaker_knob->set_value(i % 2 ? -40 : -41);
        window.speaker_knob->repaint();
    });

    std::fprintf(report,
                 "knob step (set_value -> request -> config.ini)  %6.3f ms   bare transfer %6.3f "
                 "ms   ratio %.2fx\n",
                 knobStep, transfer, knobStep / transfer);
    std::fprintf(report,
                 "  against the bare transfer plus one durable write   ratio %.2fx (target <= "
                 "1.2x)\n",
                 knobStep / (transfer + store));
    std::fprintf(report, "  of which the state file write (synced)        %6.3f ms\n", store);
    std::fprintf(report, "  the same write + rename without fsync         %6.3f ms\n", storeNoSync);
    std::fprintf(report, "  a store of the bytes the file already holds   %6.3f ms\n",
                 storeUnchanged);
    std::fprintf(report, "speaker knob step with its repaint on screen    %6.3f ms\n", stepRepaint);
    std::fprintf(report, "  the same with the frame's shadow off          %6.3f ms\n",
                 stepRepaintNoShadow);
    std::fprintf(report, "  the same with a plain drop-shadow effect      %6.3f ms\n",
                 stepRepaintPlain);
    std::fprintf(report, "paint: speaker knob 150x150                      %6.3f ms\n", knobPaint);
    std::fprintf(report, "paint: level meter 40x200                        %6.3f ms\n", meterPaint);
    std::fprintf(report,
                 "paint: whole window %dx%d                      %6.3f ms (target < 4 ms)\n",
                 window.width(), window.height(), windowPaint);
    std::fprintf(report, "  the same with the shadow blurred again        %6.3f ms\n",
                 windowPaintReblurred);
    std::fprintf(report, "  the same with the frame's shadow off          %6.3f ms\n",
                 windowPaintNoShadow);
    std::fprintf(report, "  the same with a plain drop-shadow effect      %6.3f ms\n",
                 windowPaintPlain);
    std::fprintf(report,
                 "construction: fonts set up %.1f ms, window tree %.1f ms, tray icon %.1f ms, "
                 "whole MainWindow %.1f ms (second build), its first paint %.1f ms\n",
                 fontsMs, treeMs, trayMs, mainWindowMs, firstPaintMs);
    std::fprintf(report,
                 "resident memory: application %ld kB, window built %ld kB, first paint %ld kB\n",
                 rssApp, rssBuilt, rssShown);
    std::fflush(report);
    return 0;
}
