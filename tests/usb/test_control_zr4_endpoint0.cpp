// The device control, on real libusb, against the emulated ZR4.
#include "zr4emu.h"

#include "ControlZR4Endpoint0.h"
#include "gui/core/errors.h"
#include "support/capture_output.h"
#include "vendor_id.h"

#include <libusb.h>

#include <QtTest>

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace vestrel;
namespace emu = vestrel::zr4emu;

// Registers the emulator's device options with Qt's meta-type system, so that a QTest data column
// can hold them, as construction_printsIdentity_data does.
Q_DECLARE_METATYPE(vestrel::zr4emu::DeviceOptions)

namespace {

// Vendor and product identifier as the "Device found:" line shows them.
const QString kIds = QString::asprintf("%04x:0001", VESTREL_VENDOR_ID);

// A construction: the object when it succeeded, the lines it printed, and the
// error that ended it otherwise.
struct Opening {
    // Set only when the constructor returned; every failure path leaves it empty, which the
    // failure tests check with !o.control.
    std::unique_ptr<ControlZR4Endpoint0> control;
    // What the constructor printed, one entry per line, in the order the tables expect: device
    // found, configuration, manufacturer, product, serial, firmware.
    QStringList lines;
    QString error;
    // The libusb code of a UsbError; it stays 0 for a missing device and for any other exception,
    // so a zero code together with notFound tells the cases apart.
    int usbCode = 0;
    bool notFound = false;
};

// Builds the control while output is captured and turns each outcome into an Opening, so a failing
// construction is recorded instead of ending the test. Catch clauses are tried in order; an
// exception of neither named type keeps only its message, with usbCode 0 and notFound false.
Opening open() {
    Opening o;
    test::CaptureOutput capture;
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
    // Capture ends before the lines are taken, so they hold only what was printed during
    // construction.
    capture.restore();
    o.lines = capture.lines();
    return o;
}

// Copies each byte of a table's QByteArray into the emulator's byte type; the tables give explicit
// lengths, as in QByteArray("\x64\x00", 2), so embedded zero bytes survive.
emu::Bytes bytes(const QByteArray& data) {
    return emu::Bytes(data.begin(), data.end());
}

// Renders each logged request with the emulator's formatter, giving strings such as "21 01 01 01
// 00 5A 01 00 | 00": the eight setup bytes, a bar, then the data stage.
QStringList formatted(const std::vector<emu::Request>& requests) {
    QStringList out;
    for (const auto& r : requests)
        out << QString::fromStdString(emu::formatRequest(r));
    return out;
}

// The operations of the device control by name, so that one table covers them all.
using SetOperation = std::function<int(ControlZR4Endpoint0&, int channel, int value)>;
using ReadOperation = std::function<int(ControlZR4Endpoint0&, int channel)>;

// A function-local static, built once on first use; each generic lambda forwards to one member, so
// a data row can name its operation as a string. The int passed back is the member's result, which
// the tables expect to be the number of data bytes sent: 1 for flags and mutes, 2 for volumes.
const std::map<QString, SetOperation>& setOperations() {
    static const std::map<QString, SetOperation> operations = {
        {"set_mic_20_db", [](auto& c, int ch, int v) { return c.set_mic_20_db(ch, v); }},
        {"set_48V", [](auto& c, int ch, int v) { return c.set_48V(ch, v); }},
        {"set_mic_int_switch", [](auto& c, int ch, int v) { return c.set_mic_int_switch(ch, v); }},
        {"set_mic_mute", [](auto& c, int ch, int v) { return c.set_mic_mute(ch, v); }},
        {"set_mic_volume", [](auto& c, int ch, int v) { return c.set_mic_volume(ch, v); }},
        {"set_headphone_volume",
         [](auto& c, int ch, int v) { return c.set_headphone_volume(ch, v); }},
        {"set_headphone_mute", [](auto& c, int ch, int v) { return c.set_headphone_mute(ch, v); }},
    };
    return operations;
}

// The read counterpart: each entry takes only a channel and passes back the decoded value.
const std::map<QString, ReadOperation>& readOperations() {
    static const std::map<QString, ReadOperation> operations = {
        {"read_mic_20_db", [](auto& c, int ch) { return c.read_mic_20_db(ch); }},
        {"read_48V", [](auto& c, int ch) { return c.read_48V(ch); }},
        {"read_mic_int_switch", [](auto& c, int ch) { return c.read_mic_int_switch(ch); }},
        {"read_mic_mute", [](auto& c, int ch) { return c.read_mic_mute(ch); }},
        {"read_mic_volume", [](auto& c, int ch) { return c.read_mic_volume(ch); }},
        {"read_headphone_volume", [](auto& c, int ch) { return c.read_headphone_volume(ch); }},
        {"read_headphone_mute", [](auto& c, int ch) { return c.read_headphone_mute(ch); }},
    };
    return operations;
}

// Runs one named operation; for the two raw transfers, channel is the entity
// and value is wValue.
void runOperation(ControlZR4Endpoint0& control, const QString& name, int channel, int value) {
    // Set names are looked up first, then read names; anything else must be one of the two raw
    // transfers. The raw read asks for 4 bytes with wValue = value and the entity = channel; the
    // raw write sends one 0x00 byte. Channel 90 and value 1 give entity 90, wValue 0x0001, as
    // refusedRequestNamesItsControl expects in its message.
    if (setOperations().count(name))
        setOperations().at(name)(control, channel, value);
    else if (readOperations().count(name))
        readOperations().at(name)(control, channel);
    else if (name == "vestrel_control_read")
        control.vestrel_control_read(value, channel, 4);
    else if (name == "vestrel_control_write")
        control.vestrel_control_write(value, channel, {0x00});
    else
        QFAIL(qPrintable("unknown operation " + name));
}

// Each value names one way construction_failures makes construction fail, either by changing
// DeviceOptions before the device exists or by configuring a fault on the emulated device
// afterwards.
enum class Scenario {
    NoDevice,
    OtherProduct,
    OtherVendor,
    FirmwareStalled,
    OpenRefused,
    StringStalled,
    ConfigurationGone,
    ConfigurationGarbled
};

} // namespace

// Lets a Scenario be a QTest data column.
Q_DECLARE_METATYPE(Scenario)

class TestControlZR4Endpoint0 : public QObject {
    Q_OBJECT

    std::unique_ptr<emu::Bus> bus;

    // A ZR4 on the bus and the device control opened on it.
    struct Opened {
        // Member initialisers run in declaration order, so the emulated device is on the bus
        // before open() searches for it.
        explicit Opened(emu::Bus& bus, emu::DeviceOptions options = {})
            : device(bus, std::move(options)), opening(open()) {}
        // Declared before opening, so it is destroyed after it: the control goes away while the
        // device is still on the bus.
        emu::Device device;
        Opening opening;
        // Dereferences without a check; each test first verifies opening.control.
        ControlZR4Endpoint0& control() { return *opening.control; }
    };

private slots:
    void initTestCase() {
        // Refuses to run outside the mocked environment, printing howToRun as the failure reason.
        QVERIFY2(emu::Bus::inMockEnvironment(), emu::Bus::howToRun);
        // The bus must exist before libusb's context is made.
        bus = std::make_unique<emu::Bus>();
    }

    // Each row pairs emulator options with the exact lines the constructor must print.
    void construction_printsIdentity_data() {
        QTest::addColumn<emu::DeviceOptions>("options");
        QTest::addColumn<QStringList>("lines");

        // Default options: bus 1, address 2, configuration 1, all three strings and a ten-byte
        // firmware reply, as the first row's expected lines show.
        const emu::DeviceOptions standard;
        QTest::newRow("default ZR4") << standard
                                     << QStringList{
                                            "Device found: Bus 001 Device 002: ID " + kIds,
                                            "Configuration: 1",
                                            "Manufacturer: Vestrel",
                                            "Product: ZR4",
                                            "Serial: ZR4-000123",
                                            "Firmware Version: 01 04 02 00 20 26 12 14 00 00",
                                        };

        // Bus and address are printed as three zero-padded decimal digits: 3 gives "003", 117
        // stays "117".
        emu::DeviceOptions elsewhere;
        elsewhere.bus = 3;
        elsewhere.address = 117;
        elsewhere.configurationValue = 2;
        elsewhere.manufacturer = "Maker";
        QTest::newRow("bus 3, device 117, configuration 2")
            << elsewhere
            << QStringList{"Device found: Bus 003 Device 117: ID " + kIds,
                           "Configuration: 2",
                           "Manufacturer: Maker",
                           "Product: ZR4",
                           "Serial: ZR4-000123",
                           "Firmware Version: 01 04 02 00 20 26 12 14 00 00"};

        // Resetting the optional serial leaves the device without a serial string, and its line
        // reads "(none)".
        emu::DeviceOptions noSerial;
        noSerial.serial.reset();
        QTest::newRow("serial index 0")
            << noSerial
            << QStringList{"Device found: Bus 001 Device 002: ID " + kIds,
                           "Configuration: 1",
                           "Manufacturer: Vestrel",
                           "Product: ZR4",
                           "Serial: (none)",
                           "Firmware Version: 01 04 02 00 20 26 12 14 00 00"};

        // With no strings at all, each of the three lines reads "(none)" and no string descriptor
        // is requested.
        emu::DeviceOptions noStrings;
        noStrings.manufacturer.reset();
        noStrings.product.reset();
        noStrings.serial.reset();
        QTest::newRow("no strings at all")
            << noStrings
            << QStringList{"Device found: Bus 001 Device 002: ID " + kIds,
                           "Configuration: 1",
                           "Manufacturer: (none)",
                           "Product: (none)",
                           "Serial: (none)",
                           "Firmware Version: 01 04 02 00 20 26 12 14 00 00"};

        // The device's strings are outside text: escaped like any other, but
        // never cut, as a descriptor holds at most 126 characters and the end
        // of a serial number tells one device from another.
        emu::DeviceOptions oddStrings;
        // ESC, BEL and DEL come out as \x1b, \x07 and \x7f, while printable characters such as ']'
        // and ';' are kept as they are.
        oddStrings.manufacturer = std::string("a\x1b]0;x\x07") + "b\x7f";
        // 120 characters, printed in full.
        oddStrings.product = std::string(120, 'P');
        // 126 characters in all; the expected line repeats the whole string, so nothing is cut
        // from its end.
        const std::string longestSerial = std::string(120, 'S') + "000124";
        oddStrings.serial = longestSerial;
        QTest::newRow("control characters and long strings")
            << oddStrings
            << QStringList{"Device found: Bus 001 Device 002: ID " + kIds,
                           "Configuration: 1",
                           "Manufacturer: a\\x1b]0;x\\x07b\\x7f",
                           "Product: " + QString(120, 'P'),
                           "Serial: " + QString::fromStdString(longestSerial),
                           "Firmware Version: 01 04 02 00 20 26 12 14 00 00"};

        emu::DeviceOptions shortFirmware;
        // The firmware line shows exactly the bytes received, as lowercase hex pairs: three bytes
        // give "aa 0b 01" although ten were asked for.
        shortFirmware.firmware = {0xAA, 0x0B, 0x01};
        QTest::newRow("3-byte firmware reply")
            << shortFirmware
            << QStringList{"Device found: Bus 001 Device 002: ID " + kIds,
                           "Configuration: 1",
                           "Manufacturer: Vestrel",
                           "Product: ZR4",
                           "Serial: ZR4-000123",
                           "Firmware Version: aa 0b 01"};

        // An empty reply prints "(none)" instead of an empty list.
        emu::DeviceOptions noFirmware;
        noFirmware.firmware = {};
        QTest::newRow("empty firmware reply")
            << noFirmware
            << QStringList{"Device found: Bus 001 Device 002: ID " + kIds,
                           "Configuration: 1",
                           "Manufacturer: Vestrel",
                           "Product: ZR4",
                           "Serial: ZR4-000123",
                           "Firmware Version: (none)"};
    }

    void construction_printsIdentity() {
        QFETCH(emu::DeviceOptions, options);
        QFETCH(QStringList, lines);

        // The row's options shape the emulated device that open() finds.
        Opened zr4(*bus, options);
        // An empty error means construction succeeded.
        QCOMPARE(zr4.opening.error, QString());
        QCOMPARE(zr4.opening.lines, lines);

        // The firmware request is the only class request, with its exact setup bytes.
        const auto firmware = zr4.device.classRequests();
        // The expected setup decodes as a class request to an interface, device to host (0xA1),
        // bRequest 1, wValue 0, wIndex 0x6500, wLength 10, the last two little-endian.
        QCOMPARE(firmware.size(), 1u);
        QCOMPARE(emu::toHex({firmware[0].setup.begin(), firmware[0].setup.end()}),
                 std::string("A1 01 00 00 00 65 0A 00"));

        // A string whose index is 0 is never asked for.
        QList<int> asked;
        // Gathers string descriptor reads: standard device-to-host GET_DESCRIPTOR (0x80) with type
        // 3 in wValue's high byte. Index 0 is left out, as it is the language list rather than a
        // device string.
        for (const auto& r : zr4.device.requests())
            if (r.requestType() == 0x80 && r.value() >> 8 == 0x03 && (r.value() & 0xFF) != 0)
                asked << (r.value() & 0xFF);
        // The strings present, numbered 1, 2, 3 for manufacturer, product and serial; the read
        // indexes must equal this list exactly, in order.
        QList<int> present;
        if (options.manufacturer)
            present << 1;
        if (options.product)
            present << 2;
        if (options.serial)
            present << 3;
        QCOMPARE(asked, present);

        // Only control transfers on the default pipe: no interface claimed, no
        // kernel driver detached, no configuration set.
        const QList<unsigned long> transfers = {USBDEVFS_GET_CAPABILITIES, USBDEVFS_SUBMITURB,
                                                USBDEVFS_REAPURB, USBDEVFS_REAPURBNDELAY};
        // Every ioctl must be one of those four; a stray one is named in hex in the failure
        // message.
        for (unsigned long request : zr4.device.ioctls())
            QVERIFY2(transfers.contains(request), qPrintable(QString::number(request, 16)));
    }

    // printed counts the lines before the failure: 5 when the firmware request stalls (up to
    // serial), 3 when the product string stalls (found, configuration, manufacturer), 1 when
    // opening or the configuration read fails (only "Device found").
    void construction_failures_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("printed");
        QTest::addColumn<int>("usbCode");
        QTest::addColumn<QString>("message");

        // A device that is absent or does not match prints nothing and carries no USB code.
        QTest::newRow("no device") << Scenario::NoDevice << 0 << 0 << "Device not found";
        QTest::newRow("other product") << Scenario::OtherProduct << 0 << 0 << "Device not found";
        QTest::newRow("other vendor") << Scenario::OtherVendor << 0 << 0 << "Device not found";
        QTest::newRow("firmware request stalled")
            << Scenario::FirmwareStalled << 5 << int(LIBUSB_ERROR_PIPE)
            << "Cannot read the ZR4's firmware version: the ZR4 refused the request "
               "(LIBUSB_ERROR_PIPE)";
        QTest::newRow("open refused")
            << Scenario::OpenRefused << 1 << int(LIBUSB_ERROR_ACCESS)
            << "Cannot open the ZR4: this user may not use the ZR4 (LIBUSB_ERROR_ACCESS)";
        // libusb reads the configuration value from sysfs at every call.
        QTest::newRow("configuration value gone")
            << Scenario::ConfigurationGone << 1 << int(LIBUSB_ERROR_NO_DEVICE)
            << "Cannot read the ZR4's configuration: the ZR4 is not connected "
               "(LIBUSB_ERROR_NO_DEVICE)";
        QTest::newRow("configuration value garbled")
            << Scenario::ConfigurationGarbled << 1 << int(LIBUSB_ERROR_IO)
            << "Cannot read the ZR4's configuration: Input/Output Error (LIBUSB_ERROR_IO)";
        QTest::newRow("product string stalled")
            << Scenario::StringStalled << 3 << int(LIBUSB_ERROR_PIPE)
            << "Cannot read the ZR4's product string: the ZR4 refused the request "
               "(LIBUSB_ERROR_PIPE)";
    }

    void construction_failures() {
        QFETCH(Scenario, scenario);
        QFETCH(int, printed);
        QFETCH(int, usbCode);
        QFETCH(QString, message);

        std::unique_ptr<emu::Device> device;
        emu::DeviceOptions options;
        // Product 2 no longer matches the "…:0001" the control looks for.
        if (scenario == Scenario::OtherProduct)
            options.productId = 2;
        // The uint16_t cast wraps, so even 0xFFFF changes, to 0.
        if (scenario == Scenario::OtherVendor)
            options.vendorId = std::uint16_t(options.vendorId + 1);
        // NoDevice leaves the bus empty; every other scenario needs the device, which the lines
        // below dereference.
        if (scenario != Scenario::NoDevice)
            device = std::make_unique<emu::Device>(*bus, options);
        // Empty fields in the pattern match any value, so this stalls any request with wIndex
        // 0x6500, which is the firmware request.
        if (scenario == Scenario::FirmwareStalled)
            device->fail({{}, {}, {}, std::uint16_t(0x6500)}, emu::Fault::Stall);
        // GET_DESCRIPTOR (bRequest 6) for string index 2 (wValue 0x0302), the product string;
        // manufacturer has already been printed by then.
        if (scenario == Scenario::StringStalled)
            device->fail({0x80, 6, std::uint16_t(0x0302), {}}, emu::Fault::Stall);
        if (scenario == Scenario::OpenRefused)
            device->refuseOpen();
        // Removing the attribute and giving it a non-numeric value lead to different libusb codes,
        // NO_DEVICE and IO.
        if (scenario == Scenario::ConfigurationGone)
            device->setAttribute("bConfigurationValue", std::nullopt);
        if (scenario == Scenario::ConfigurationGarbled)
            device->setAttribute("bConfigurationValue", "x");

        const Opening o = open();
        QVERIFY(!o.control);
        QCOMPARE(o.error, message);
        // In this table a zero code marks exactly the not-found rows.
        QCOMPARE(o.notFound, usbCode == 0);
        QCOMPARE(o.usbCode, usbCode);
        QCOMPARE(o.lines.size(), printed);
        // When a device matched, its "Device found" line comes first even though construction then
        // failed.
        if (printed > 0)
            QVERIFY(o.lines[0].startsWith("Device found: Bus 001 Device 002: ID "));
    }

    void construction_usesFirstMatchingDeviceOfTheList() {
        emu::DeviceOptions first, second;
        first.address = 2;
        first.serial = "FIRST";
        second.address = 5;
        second.serial = "SECOND";
        // Two matching devices that differ only in address and serial.
        emu::Device a(*bus, first), b(*bus, second);

        // Which of the two comes first is libusb's business; ask it.
        libusb_device** list = nullptr;
        // Enumerates through the control's own libusb context, so the list matches what the
        // constructor walks.
        const ssize_t count = libusb_get_device_list(ControlZR4Endpoint0::context(), &list);
        QCOMPARE(count, 2);
        int firstAddress = 0;
        // Both addresses are nonzero (2 and 5), so the loop stops at the first entry.
        for (ssize_t i = 0; i < count && !firstAddress; ++i)
            firstAddress = libusb_get_device_address(list[i]);
        // The 1 unreferences each device as the list is freed.
        libusb_free_device_list(list, 1);
        emu::Device& used = firstAddress == 2 ? a : b;
        emu::Device& unused = firstAddress == 2 ? b : a;

        const Opening o = open();
        QVERIFY(o.control);
        QCOMPARE(o.lines[0],
                 QString::asprintf("Device found: Bus 001 Device %03d: ID ", firstAddress) + kIds);
        // lines[4] is the serial line, which tells the two devices apart.
        QCOMPARE(o.lines[4], "Serial: " + QString::fromStdString(*used.options().serial));
        // The device used gets only its one firmware request; the other gets no request at all.
        QCOMPARE(used.classRequests().size(), 1u);
        QVERIFY(unused.requests().empty());
    }

    void rawTransfers() {
        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        // Drops the construction's requests from the log, so the comparison below sees only the
        // two raw transfers.
        zr4.device.clearLog();
        // Answers any class IN request (0xA1) with three bytes, though four are asked for.
        zr4.device.reply({0xA1, {}, {}, {}}, {0x11, 0x22, 0x33});

        // A reply shorter than the length asked for is no error.
        const auto reply = zr4.control().vestrel_control_read(0x0201, 7, 4);
        QCOMPARE(reply, (std::vector<std::uint8_t>{0x11, 0x22, 0x33}));
        // Returns 1, the data bytes written.
        QCOMPARE(zr4.control().vestrel_control_write(0x0101, 90, {0x00}), 1);

        // Read: wValue 0x0201 and wIndex 0x0700 (entity 7 in the high byte), wLength 4. Write:
        // wValue 0x0101, wIndex 0x5A00 for entity 90, one data byte.
        QCOMPARE(
            formatted(zr4.device.requests()),
            (QStringList{"A1 01 01 02 00 07 04 00 | 11 22 33", "21 01 01 01 00 5A 01 00 | 00"}));
    }

    void setOperations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("result");

        // wValue and wIndex are little-endian on the wire: 0x0101 is "01 01", 0x5A00 is "00 5A".
        QTest::newRow("20 dB pad, channel 1 on")
            << "set_mic_20_db" << 1 << 1 << "21 01 01 01 00 5A 01 00 | 00" << 1;
        QTest::newRow("20 dB pad, channel 1 off")
            << "set_mic_20_db" << 1 << 0 << "21 01 01 00 00 5A 01 00 | 00" << 1;
        QTest::newRow("48 V, channel 1 off")
            << "set_48V" << 1 << 0 << "21 01 01 00 00 5B 01 00 | 00" << 1;
        QTest::newRow("48 V, channel 1 on")
            << "set_48V" << 1 << 1 << "21 01 01 01 00 5B 01 00 | 00" << 1;
        QTest::newRow("mic switch, channel 2 on")
            << "set_mic_int_switch" << 2 << 1 << "21 01 02 02 00 64 01 00 | 00" << 1;
        QTest::newRow("mic switch, channel 8 on")
            << "set_mic_int_switch" << 8 << 1 << "21 01 08 80 00 64 01 00 | 00" << 1;
        // Mutes keep wValue 0x0101 and carry the value as the one data byte.
        QTest::newRow("mic mute, channel 1 on")
            << "set_mic_mute" << 1 << 1 << "21 01 01 01 00 07 01 00 | 01" << 1;
        QTest::newRow("mic mute, channel 1 off")
            << "set_mic_mute" << 1 << 0 << "21 01 01 01 00 07 01 00 | 00" << 1;
        // Volumes use wValue 0x0201 and two little-endian data bytes: 100 is "64 00", -1 is "FF
        // FF", and 70000 = 0x11170 keeps 0x1170, "70 11".
        QTest::newRow("mic volume 100")
            << "set_mic_volume" << 1 << 100 << "21 01 01 02 00 07 02 00 | 64 00" << 2;
        QTest::newRow("mic volume -1")
            << "set_mic_volume" << 1 << -1 << "21 01 01 02 00 07 02 00 | FF FF" << 2;
        QTest::newRow("mic volume 70000: its low 16 bits")
            << "set_mic_volume" << 1 << 70000 << "21 01 01 02 00 07 02 00 | 70 11" << 2;
        // The speaker controls live at entity 3 with channel 0.
        QTest::newRow("speaker volume 20 (knob at -80)")
            << "set_headphone_volume" << 0 << 20 << "21 01 00 02 00 03 02 00 | 14 00" << 2;
        QTest::newRow("speaker volume -1")
            << "set_headphone_volume" << 0 << -1 << "21 01 00 02 00 03 02 00 | FF FF" << 2;
        QTest::newRow("speaker mute on")
            << "set_headphone_mute" << 0 << 1 << "21 01 00 01 00 03 01 00 | 01" << 1;
        QTest::newRow("speaker mute off")
            << "set_headphone_mute" << 0 << 0 << "21 01 00 01 00 03 01 00 | 00" << 1;
    }

    void setOperations() {
        QFETCH(QString, operation);
        QFETCH(int, channel);
        QFETCH(int, value);
        QFETCH(QString, sent);
        QFETCH(int, result);

        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        zr4.device.clearLog();
        // The leading :: reaches the namespace-scope table, which this slot's own name hides
        // inside the class.
        QCOMPARE(::setOperations().at(operation)(zr4.control(), channel, value), result);
        QCOMPARE(formatted(zr4.device.requests()), QStringList{sent});
    }

    void readOperations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("value");

        // Every read asks for 4 bytes (wLength "04 00"); flag reads send only the channel in
        // wValue, with a zero high byte.
        QTest::newRow("mic volume 64 00") << "read_mic_volume" << 1 << QByteArray("\x64\x00", 2)
                                          << "A1 01 01 02 00 07 04 00" << 100;
        // Volumes decode as unsigned 16-bit little-endian, so FF FF gives 65535 rather than -1.
        QTest::newRow("mic volume FF FF") << "read_mic_volume" << 1 << QByteArray("\xFF\xFF", 2)
                                          << "A1 01 01 02 00 07 04 00" << 65535;
        // Only the first two bytes of a longer reply count.
        QTest::newRow("speaker volume 14 00 00 00")
            << "read_headphone_volume" << 0 << QByteArray("\x14\x00\x00\x00", 4)
            << "A1 01 00 02 00 03 04 00" << 20;
        // Flag reads test bit (channel - 1) of the first byte: 0x02 gives 0 for channel 1 and 1
        // for channel 2.
        QTest::newRow("48 V channel 1 of 02")
            << "read_48V" << 1 << QByteArray("\x02", 1) << "A1 01 01 00 00 5B 04 00" << 0;
        QTest::newRow("48 V channel 2 of 02")
            << "read_48V" << 2 << QByteArray("\x02", 1) << "A1 01 02 00 00 5B 04 00" << 1;
        QTest::newRow("20 dB channel 8 of 80")
            << "read_mic_20_db" << 8 << QByteArray("\x80", 1) << "A1 01 08 00 00 5A 04 00" << 1;
        QTest::newRow("mic switch channel 1 of FE")
            << "read_mic_int_switch" << 1 << QByteArray("\xFE", 1) << "A1 01 01 00 00 64 04 00"
            << 0;
        QTest::newRow("mic mute 01")
            << "read_mic_mute" << 1 << QByteArray("\x01", 1) << "A1 01 01 01 00 07 04 00" << 1;
        // Mute reads pass the first byte back unmasked, so 05 gives 5.
        QTest::newRow("speaker mute 05: the byte as it is")
            << "read_headphone_mute" << 0 << QByteArray("\x05\x00", 2) << "A1 01 00 01 00 03 04 00"
            << 5;
    }

    void readOperations() {
        QFETCH(QString, operation);
        QFETCH(int, channel);
        QFETCH(QByteArray, reply);
        QFETCH(QString, setup);
        QFETCH(int, value);

        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        zr4.device.clearLog();
        zr4.device.reply({0xA1, {}, {}, {}}, bytes(reply));
        // Again :: reaches the table rather than this slot's own name.
        QCOMPARE(::readOperations().at(operation)(zr4.control(), channel), value);
        const auto sent = zr4.device.requests();
        // One transfer per read, with no retries or extra requests.
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(QString::fromStdString(emu::toHex({sent[0].setup.begin(), sent[0].setup.end()})),
                 setup);
    }

    // Round trip through the emulator's stored state instead of through canned replies.
    void readsReturnWhatWasSet() {
        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        auto& c = zr4.control();
        c.set_48V(2, true);
        c.set_48V(1, false);
        c.set_mic_20_db(1, true);
        c.set_mic_int_switch(1, true);
        c.set_mic_int_switch(1, false);
        c.set_mic_volume(1, -1);
        c.set_headphone_volume(0, 20);
        c.set_headphone_mute(0, true);
        c.set_mic_mute(1, false);

        // Both 48 V channels share one stored byte: channel 2 on and channel 1 off leave 0x02.
        QCOMPARE(zr4.device.current(0x5B, 0), emu::Bytes{0x02});
        QCOMPARE(c.read_48V(1), 0);
        QCOMPARE(c.read_48V(2), 1);
        QCOMPARE(c.read_mic_20_db(1), 1);
        QCOMPARE(c.read_mic_int_switch(1), 0);
        // -1 was sent as FF FF and reads back as 65535.
        QCOMPARE(c.read_mic_volume(1), 65535);
        QCOMPARE(c.read_headphone_volume(0), 20);
        QCOMPARE(c.read_headphone_mute(0), 1);
        QCOMPARE(c.read_mic_mute(1), 0);
    }

    void readFailures_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("reply"); // null: the device stalls
        QTest::addColumn<int>("usbCode");
        QTest::addColumn<QString>("message");

        // Volumes need 2 bytes, flags and mutes 1; a shorter reply is reported as a plain Error
        // with no USB code, hence 0.
        QTest::newRow("volume from one byte") << "read_mic_volume" << QByteArray("\x64", 1) << 0
                                              << "read_mic_volume: the reply has 1 byte, 2 needed";
        QTest::newRow("volume from nothing") << "read_headphone_volume" << QByteArray("") << 0
                                             << "read_headphone_volume: the reply has 0 bytes, "
                                                "2 needed";
        QTest::newRow("flag from nothing")
            << "read_48V" << QByteArray("") << 0 << "read_48V: the reply has 0 bytes, 1 needed";
        QTest::newRow("mute from nothing") << "read_mic_mute" << QByteArray("") << 0
                                           << "read_mic_mute: the reply has 0 bytes, 1 needed";
        // QByteArray() is null and means a stall; QByteArray("") is empty but not null, so the
        // rows above get a zero-byte reply.
        QTest::newRow("stalled read")
            << "read_mic_volume" << QByteArray() << int(LIBUSB_ERROR_PIPE)
            << "Cannot read the microphone gain: the ZR4 refused the request "
               "(LIBUSB_ERROR_PIPE)";
    }

    void readFailures() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, reply);
        QFETCH(int, usbCode);
        QFETCH(QString, message);

        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        if (reply.isNull())
            zr4.device.fail({0xA1, {}, {}, {}}, emu::Fault::Stall);
        else
            zr4.device.reply({0xA1, {}, {}, {}}, bytes(reply));
        // Channel 1 is valid for every read in the table, so only the reply decides the outcome.
        try {
            ::readOperations().at(operation)(zr4.control(), 1);
            QFAIL("the read returned a value");
        } catch (const UsbError& e) {
            QCOMPARE(e.code(), usbCode);
            QCOMPARE(QString(e.what()), message);
        } catch (const Error& e) {
            QCOMPARE(0, usbCode);
            QCOMPARE(QString(e.what()), message);
        }
    }

    // A refused request names what it was for, so the printed line tells the user.
    void refusedRequestNamesItsControl_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("message");
        const QString refused = ": the ZR4 refused the request (LIBUSB_ERROR_PIPE)";
        QTest::newRow("20dB") << "set_mic_20_db" << 1 << "Cannot set 20dB" + refused;
        QTest::newRow("48V read") << "read_48V" << 1 << "Cannot read 48V" + refused;
        QTest::newRow("MIC/INT") << "set_mic_int_switch" << 1 << "Cannot set MIC/INT" + refused;
        QTest::newRow("microphone mute")
            << "set_mic_mute" << 1 << "Cannot set the microphone mute" + refused;
        QTest::newRow("speaker level")
            << "set_headphone_volume" << 0 << "Cannot set the speaker level" + refused;
        QTest::newRow("MUTE") << "set_headphone_mute" << 0 << "Cannot set MUTE" + refused;
        QTest::newRow("raw write") << "vestrel_control_write" << 90
                                   << "Control write of entity 90, value 0x0001" + refused;
        QTest::newRow("raw read") << "vestrel_control_read" << 90
                                  << "Control read of entity 90, value 0x0001" + refused;
    }

    void refusedRequestNamesItsControl() {
        QFETCH(QString, operation);
        QFETCH(int, channel);
        QFETCH(QString, message);

        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        // bRequest 1 matches every class request this control sends, reads and writes alike, so
        // any named operation stalls.
        zr4.device.fail({{}, 0x01, {}, {}}, emu::Fault::Stall);
        try {
            // Value 1 gives the raw transfers wValue 0x0001, as their messages show.
            runOperation(zr4.control(), operation, channel, 1);
            QFAIL("the request went through");
        } catch (const UsbError& e) {
            QCOMPARE(e.code(), int(LIBUSB_ERROR_PIPE));
            QCOMPARE(QString(e.what()), message);
        }
    }

    void argumentsNoRequestCanCarry_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");

        // Flag channels run 1..8, one bit each of a byte; mute and volume channels 0..255, the low
        // byte of wValue; raw wValue 0..65535 and entity 0..255, one byte of wIndex.
        QTest::newRow("flag channel 0")
            << "set_48V" << 0 << 1 << "set_48V: channel 0 is outside 1..8";
        QTest::newRow("flag channel 9")
            << "set_mic_20_db" << 9 << 1 << "set_mic_20_db: channel 9 is outside 1..8";
        QTest::newRow("flag channel -1")
            << "set_mic_int_switch" << -1 << 0 << "set_mic_int_switch: channel -1 is outside 1..8";
        QTest::newRow("flag read channel 9")
            << "read_48V" << 9 << 0 << "read_48V: channel 9 is outside 1..8";
        QTest::newRow("flag read channel 0")
            << "read_mic_20_db" << 0 << 0 << "read_mic_20_db: channel 0 is outside 1..8";
        QTest::newRow("mute channel 256")
            << "set_mic_mute" << 256 << 1 << "set_mic_mute: channel 256 is outside 0..255";
        QTest::newRow("volume channel -1")
            << "read_mic_volume" << -1 << 0 << "read_mic_volume: channel -1 is outside 0..255";
        QTest::newRow("raw read, wValue 0x10000")
            << "vestrel_control_read" << 7 << 0x10000
            << "vestrel_control_read: value 65536 is outside 0..65535";
        QTest::newRow("raw write, entity 256")
            << "vestrel_control_write" << 256 << 0
            << "vestrel_control_write: index 256 is outside 0..255";
    }

    void argumentsNoRequestCanCarry() {
        QFETCH(QString, operation);
        QFETCH(int, channel);
        QFETCH(int, value);
        QFETCH(QString, message);

        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        zr4.device.clearLog();
        try {
            runOperation(zr4.control(), operation, channel, value);
            QFAIL("the operation went through");
        } catch (const UsbError& e) {
            // A USB error would mean a transfer was attempted.
            QFAIL(e.what());
        } catch (const Error& e) {
            QCOMPARE(QString(e.what()), message);
        }
        // Checked after the exception: the arguments were rejected before anything reached the
        // device.
        QVERIFY(zr4.device.requests().empty());
    }

    void unansweredRequestTimesOut() {
        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        // NoReply on wIndex 0x0700 covers every microphone mute and volume request.
        zr4.device.fail({{}, {}, {}, std::uint16_t(0x0700)}, emu::Fault::NoReply);

        QElapsedTimer timer;
        timer.start();
        try {
            zr4.control().set_mic_volume(1, 50);
            QFAIL("the request did not time out");
        } catch (const UsbError& e) {
            QCOMPARE(e.code(), int(LIBUSB_ERROR_TIMEOUT));
            QCOMPARE(QString(e.what()), "Cannot set the microphone gain: the ZR4 did not answer "
                                        "within 1 s (LIBUSB_ERROR_TIMEOUT)");
        }
        // At least 900 ms passed, close to the 1 s the message names.
        QVERIFY(timer.elapsed() >= 900);
        // The data "32 00" is 50, little-endian; the log marks the request as unanswered.
        QCOMPARE(formatted(zr4.device.classRequests()).last(),
                 "21 01 01 02 00 07 02 00 | 32 00 NO REPLY");

        // The device stays usable after the host gave up on one request.
        QCOMPARE(zr4.control().set_headphone_mute(0, true), 1);
        // Entity 3's mute, wValue 0x0100, is outside the fault's wIndex and goes through; the
        // stored byte is 1.
        QCOMPARE(zr4.device.current(3, 0x0100), emu::Bytes{0x01});
    }

    void deviceGoneBetweenTwoRequests() {
        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        // Two data bytes reached the device before it was unplugged.
        QCOMPARE(zr4.control().set_mic_volume(1, 40), 2);
        zr4.device.unplug();
        try {
            zr4.control().set_mic_volume(1, 41);
            QFAIL("the request reached a device that is gone");
        } catch (const UsbError& e) {
            QCOMPARE(e.code(), int(LIBUSB_ERROR_NO_DEVICE));
            QCOMPARE(QString(e.what()), "Cannot set the microphone gain: the ZR4 is not connected "
                                        "(LIBUSB_ERROR_NO_DEVICE)");
        }
        // A new look-up no longer finds it.
        const Opening again = open();
        // The unplugged device is gone from enumeration, so the look-up fails as not found and,
        // with no device matched, prints no line.
        QVERIFY(again.notFound);
        QVERIFY(again.lines.isEmpty());
    }

    void requestsAfterHandleCloseFail() {
        Opened zr4(*bus);
        QVERIFY(zr4.opening.control);
        zr4.device.clearLog();
        zr4.control().handle_close();
        // A second close must not throw.
        zr4.control().handle_close();
        QVERIFY_THROWS_EXCEPTION(Error, zr4.control().set_48V(1, true));
        QVERIFY_THROWS_EXCEPTION(Error, zr4.control().read_mic_volume(1));
        // Both calls fail before any transfer is made.
        QVERIFY(zr4.device.requests().empty());
    }
};

// A QCoreApplication without a GUI is enough, since only USB transfers and printed lines are
// tested.
QTEST_GUILESS_MAIN(TestControlZR4Endpoint0)
#include "test_control_zr4_endpoint0.moc"
