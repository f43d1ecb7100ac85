// In-process costs on the emulated ZR4 (run under umockdev-wrapper): a knob
// step of the real panel against a bare control transfer and a durable write,
// paint times with the frame's shadow kept, off and as a plain effect, and the
// start-up's parts. Compared figures are taken in turn in the same loop.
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

#include "figures.h"

#include <QApplication>
#include <QDirIterator>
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
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vestrel;

namespace {

// Milliseconds that `call` takes.
double msOf(const std::function<void()>& call) {
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.nsecsElapsed() / 1e6;
}

// Each side's milliseconds, the sides taken in turn, after a few warm-up rounds.
std::vector<std::vector<double>> inTurn(int rounds,
                                        const std::vector<std::function<double(int)>>& sides) {
    return bench::alternate<double>(5, rounds, sides);
}

// Median milliseconds per call; the median keeps the disk's occasional slow
// flush out of the figure.
double perCall(int rounds, const std::function<void(int)>& call) {
    return bench::median(inTurn(rounds, {[&](int i) { return msOf([&] { call(i); }); }})[0]);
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
    // The font database is set up at the first use of a font; the empty window
    // never pays for it.
    const double fontsMs = msOf([] {
        QFontDatabase::families();
        QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 10))
            .horizontalAdvance(QStringLiteral("x"));
    });
    const double treeMs = msOf([] { test::TestHost host; });
    const double trayMs = msOf([] { TrayIcon tray; });
    std::unique_ptr<MainWindow> built;
    const double mainWindowMs = msOf([&] { built = std::make_unique<MainWindow>(); });
    MainWindow& window = *built;
    const long rssBuilt = rssKb();
    // The window is shown by its constructor; its first paint runs here.
    const double firstPaintMs = msOf([] { QApplication::processEvents(); });
    const long rssShown = rssKb();

    // A knob step against what it must do at the least: one transfer and one
    // durable write of the state file, of states the knob never stores, so
    // that every store in a round replaces the file.
    const panel_state::Values notTheKnobs[2] = {{50, 0, 0, 0, -80, 0, 0}, {51, 0, 0, 0, -80, 0, 0}};
    const auto knobStep = [&](int i) {
        return msOf([&] { window.micKnob->set_value(i % 2 ? 40 : 41); });
    };
    const auto transferAndWrite = [&](int i) {
        return msOf([&] {
            window.vestrelControlEndpoint0->set_mic_volume(1, i % 101);
            panel_state::writeStateFile(notTheKnobs[i % 2]);
        });
    };
    const auto transfer = [&](int i) {
        return msOf([&] { window.vestrelControlEndpoint0->set_mic_volume(1, i % 101); });
    };
    const auto knob = inTurn(300, {knobStep, transferAndWrite, transfer});

    // The durable write against the same bytes replaced by rename without the
    // flush to disk, and a store of the bytes the file already holds against
    // it: each round stores the other of two states, so its first store
    // replaces the file and its last finds the same bytes there.
    const panel_state::Values states[2] = {{40, 0, 0, 0, -80, 0, 0}, {41, 0, 0, 0, -80, 0, 0}};
    const auto durableWrite = [&](int i) {
        return msOf([&] { panel_state::writeStateFile(states[i % 2]); });
    };
    const QString plain = home.filePath("plain.ini");
    const auto writeNoFlush = [&](int i) {
        return msOf([&] {
            QFile file(plain + ".tmp");
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(panel_state::iniText(states[i % 2]));
            file.close();
            std::rename(QFile::encodeName(plain + ".tmp"), QFile::encodeName(plain));
        });
    };
    const auto store = inTurn(300, {durableWrite, writeNoFlush, durableWrite});

    // The frame's shadow three ways: the kept blur drawn beneath the frame, no
    // shadow, and for comparison the plain effect of the same settings on the
    // frame, which blurs on every paint. A switch and the repaint it asks for
    // are made before the clock starts.
    QGraphicsDropShadowEffect* shadow = window.ui.window->shadow;
    QGraphicsDropShadowEffect* plainEffect =
        installDropShadow(window.ui.window, shadow->blurRadius(), shadow->color());
    enum class Shadow { kept, off, plain };
    const auto use = [&](Shadow kind) {
        shadow->setEnabled(kind == Shadow::kept);
        plainEffect->setEnabled(kind == Shadow::plain);
        QApplication::processEvents();
    };
    // What a user's knob step costs on screen: the knob repainted in the shown window.
    int speakerSteps = 0;
    const auto stepWith = [&](Shadow kind) {
        return [&, kind](int) {
            use(kind);
            return msOf([&] {
                window.speaker_knob->set_value(++speakerSteps % 2 ? -40 : -41);
                window.speaker_knob->repaint();
            });
        };
    };
    const auto step =
        inTurn(100, {stepWith(Shadow::kept), stepWith(Shadow::off), stepWith(Shadow::plain)});

    // The whole window, each way after one paint untimed, and with the kept
    // shadow blurred again: after a change of its colour, as after a resize.
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    const auto render = [&] {
        image.fill(Qt::transparent);
        window.render(&image);
    };
    const auto paintWith = [&](Shadow kind) {
        return [&, kind](int) {
            use(kind);
            render();
            return msOf(render);
        };
    };
    const QColor shadowColor = shadow->color();
    const auto paintReblurred = [&](int) {
        use(Shadow::kept);
        render();
        shadow->setColor(QColor(0, 0, 0, 150));
        const double ms = msOf(render);
        shadow->setColor(shadowColor);
        return ms;
    };
    const auto paint = inTurn(100, {paintWith(Shadow::kept), paintWith(Shadow::off),
                                    paintWith(Shadow::plain), paintReblurred});

    const double knobPaint = paintMs(window.speaker_knob, 500);
    PyMeter meter;
    meter.resize(40, 200);
    meter.set_value(-120, -240);
    const double meterPaint = paintMs(&meter, 500);

    // The same window on an application folder whose every SVG icon is 16 MiB
    // of zeros, which no reader decodes, painted in turn with the first: once
    // read, an icon file costs a paint nothing more for its size.
    test::TempAppFolder zeroIcons;
    const QByteArray zeros(16 << 20, '\0');
    QDirIterator icons(zeroIcons.iconPath(QString()), {QStringLiteral("*.svg")}, QDir::Files);
    while (icons.hasNext()) {
        QFile icon(icons.next());
        icon.open(QIODevice::WriteOnly | QIODevice::Truncate);
        icon.write(zeros);
    }
    Settings::firstLoad();
    Themes::firstLoad();
    MainWindow zeroWindow;
    QApplication::processEvents();
    use(Shadow::kept);
    QImage zeroImage(zeroWindow.size(), QImage::Format_ARGB32_Premultiplied);
    const auto paintOf = [](QWidget& widget, QImage& into) {
        return [&widget, &into](int) {
            return msOf([&] {
                into.fill(Qt::transparent);
                widget.render(&into);
            });
        };
    };
    const auto iconPaint = inTurn(100, {paintOf(zeroWindow, zeroImage), paintOf(window, image)});

    using bench::compare;
    using bench::row;
    row(report,
        "knob step (set_value → request → readout → \"config.ini\"), against one bare "
        "transfer plus one durable write",
        compare(knob[0], knob[1]), "ms", 1.2);
    row(report, "the same, against one bare transfer", compare(knob[0], knob[2]), "ms");
    row(report, "durable write of the state file, against the same without the flush to disk",
        compare(store[0], store[1]), "ms");
    row(report, "a store of the bytes the file already holds, against a durable write",
        compare(store[2], store[0]), "ms");
    row(report, "speaker knob step with its repaint on screen", bench::median(step[0]), "ms", 5);
    row(report, "the same with the frame's shadow off, against the kept shadow",
        compare(step[1], step[0]), "ms");
    row(report, "the same with a plain drop-shadow effect, against the kept shadow",
        compare(step[2], step[0]), "ms");
    const std::string wholeWindow = "whole-window paint (" + std::to_string(window.width()) + "x" +
                                    std::to_string(window.height()) + ")";
    row(report, wholeWindow.c_str(), bench::median(paint[0]), "ms", 4);
    row(report, "the same with the shadow blurred again, against the kept blur",
        compare(paint[3], paint[0]), "ms");
    row(report, "the same with the frame's shadow off, against the kept shadow",
        compare(paint[1], paint[0]), "ms");
    row(report, "the same with a plain drop-shadow effect, against the kept shadow",
        compare(paint[2], paint[0]), "ms");
    row(report, "the same with a 16 MiB file of zeros at every SVG icon, against the shipped icons",
        compare(iconPaint[0], iconPaint[1]), "ms", 1.2);
    row(report, "speaker knob paint (150x150)", knobPaint, "ms");
    row(report, "level meter paint (40x200)", meterPaint, "ms");
    // Once each, in the order of a start.
    row(report, "once: the font database set up", fontsMs, "ms");
    row(report, "once: the window tree of the frame and chrome", treeMs, "ms");
    row(report, "once: the tray icon", trayMs, "ms");
    row(report, "once: the whole MainWindow (a second build)", mainWindowMs, "ms");
    row(report, "once: its first paint", firstPaintMs, "ms");
    row(report, "resident memory: the application object", rssApp / 1024.0, "MiB");
    row(report, "resident memory: the window built", rssBuilt / 1024.0, "MiB");
    row(report, "resident memory: after its first paint", rssShown / 1024.0, "MiB");
    std::fflush(report);
    return 0;
}
