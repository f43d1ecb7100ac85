// The device control, on real libusb, against the emulated ZR4.
#include "zr4emu.h" // before Qt: it must stay free of glib, but keep the order anyway

#include "ControlZR4Endpoint0.h"
#include "gui/core/errors.h"

#include <libusb.h>

#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace vestrel;
namespace emu = vestrel::zr4emu;

namespace {

// Collects what the code under test prints on standard output.
class StdoutCapture {
public:
    StdoutCapture() {
        file_.open();
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        ::dup2(file_.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }
    QStringList lines() {
        restore();
        file_.seek(0);
        const QString text = QString::fromUtf8(file_.readAll());
        return text.split('\n', Qt::SkipEmptyParts);
    }

private:
    void restore() {
        if (saved_ < 0)
            return;
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

// A construction: the object when it succeeded, the lines it printed, and the
// error that ended it otherwise.
struct Opening {
    std::unique_ptr<ControlZR4Endpoint0> control;
    QStringList lines;
    QString error;
    int usbCode = 0;
    bool notFound = false;
};

Opening open() {
    Opening o;
    StdoutCapture capture;
    try {
        o.control = std::make_unique<ControlZR4Endpoint0>();
    } catch (const DeviceNotFound& e) {
        o.notFound = true;
        o.error = e.what();
    } catch (const UsbError& e) {
        o.usbCode = e.code();
        o.error = e.what();
    } catch (const std::exception& e) {
        o.error = e.what();
    }
    o.lines = capture.lines();
    return o;
}

QStringList formatted(const std::vector<emu::Request>& requests) {
    QStringList out;
    for (const auto& r : requests)
        out << QString::fromStdString(emu::formatRequest(r));
    return out;
}

} // namespace

class TestControlZR4Endpoint0 : public QObject {
    Q_OBJECT

    std::unique_ptr<emu::Bus> bus;

private slots:
    void initTestCase() {
        QVERIFY2(emu::Bus::inMockEnvironment(), "run this test under umockdev-wrapper");
        // The bus must exist before libusb's context is made.
        bus = std::make_unique<emu::Bus>();
    }

    void smoke() {
        emu::Device zr4(*bus);
        Opening o = open();
        QCOMPARE(o.error, QString());
        qDebug() << o.lines;
        qDebug() << formatted(zr4.requests());
        QVERIFY(o.control);
        QCOMPARE(o.control->set_mic_volume(1, 100), 2);
        qDebug() << formatted(zr4.classRequests());
    }
};

QTEST_GUILESS_MAIN(TestControlZR4Endpoint0)
#include "tst_control_zr4_endpoint0.moc"
