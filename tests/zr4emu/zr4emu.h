#pragma once

// The emulated ZR4: a USB device on a umockdev test bed, so that the program's
// real libusb code enumerates, opens and talks to it unchanged. The process
// must run with the umockdev preload (umockdev-wrapper); the launcher
// zr4emu-run sets it up for a child process instead.
//
// One Bus per process, made before libusb is first used (libusb binds its
// hot-plug monitor to the test bed it sees at start) and destroyed after its
// devices. Devices come and go on it; each keeps the controls the program can
// set, answers reads from them and logs every request it receives.
//
// This header pulls in no glib: Qt's "signals" macro breaks glib's headers.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vestrel::zr4emu {

using Bytes = std::vector<std::uint8_t>;

// "A1 01 00 00" for {0xA1, 0x01, 0x00, 0x00}.
std::string toHex(const Bytes& bytes);

// One control request as the device received it.
struct Request {
    enum class Outcome { Answered, Stalled, Unanswered, Gone };

    std::array<std::uint8_t, 8> setup{};
    Bytes data; // OUT: the data stage received; IN: the reply sent
    Outcome outcome = Outcome::Answered;

    std::uint8_t requestType() const { return setup[0]; }
    std::uint16_t value() const { return std::uint16_t(setup[2] | setup[3] << 8); }
    std::uint16_t index() const { return std::uint16_t(setup[4] | setup[5] << 8); }
    std::uint16_t length() const { return std::uint16_t(setup[6] | setup[7] << 8); }
    bool isClassRequest() const { return (setup[0] & 0x60) == 0x20; }
};

// One log line: "21 01 01 01 00 5A 01 00 | 00", then " STALL", " NO REPLY" or
// " GONE" when the request was not answered.
std::string formatRequest(const Request& request);

struct DeviceOptions {
    DeviceOptions();

    std::uint16_t vendorId; // the build's VESTREL_VENDOR_ID
    std::uint16_t productId = 1;
    int bus = 1;     // 1..255
    int address = 2; // 1..127
    int configurationValue = 1;
    // An absent string has index 0 in the device descriptor.
    std::optional<std::string> manufacturer = std::string("Vestrel");
    std::optional<std::string> product = std::string("ZR4");
    std::optional<std::string> serial = std::string("ZR4-000123");
    // The reply to the firmware-version request, cut to what the host asks for.
    Bytes firmware = {0x01, 0x04, 0x02, 0x00, 0x20, 0x26, 0x12, 0x14, 0x00, 0x00};
    // Whether the device's removal is announced with a "remove" uevent. A process
    // with no client left to tell (the launcher, after its program ended) turns
    // it off: libudev there may not find the test bed's device and prints an
    // error for it.
    bool announceRemoval = true;
    // When set, every request is also appended to this file, one line each.
    std::string logFile;
};

// Selects requests by their setup fields; an unset field matches anything.
struct Match {
    std::optional<std::uint8_t> requestType;
    std::optional<std::uint8_t> request;
    std::optional<std::uint16_t> value;
    std::optional<std::uint16_t> index;
};

enum class Fault {
    Stall,   // the device answers with a STALL
    NoReply, // the device never answers: the host times out
};

class Bus;

class Device {
public:
    // Plugs the device in; it is unplugged again when destroyed.
    Device(Bus& bus, DeviceOptions options = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const DeviceOptions& options() const { return options_; }
    std::string sysfsPath() const { return sysfsPath_; }

    std::vector<Request> requests() const;
    // Only the class requests: the program's own, without libusb's string reads.
    std::vector<Request> classRequests() const;
    // The request codes of every ioctl on the device node (USBDEVFS_...), in order.
    std::vector<unsigned long> ioctls() const;
    void clearLog();

    // Later matching requests fail in this way (the newest rule that matches wins).
    void fail(const Match& match, Fault fault);
    // Later matching device-to-host requests get these bytes (cut to wLength).
    void reply(const Match& match, Bytes bytes);
    // Opening the device node fails with EACCES from now on.
    void refuseOpen();
    // Rewrites one of the device's sysfs attributes (libusb reads some of them,
    // the configuration value among them, at every call); nullopt removes it.
    void setAttribute(const std::string& name, const std::optional<std::string>& value);
    // The device leaves the bus: requests fail with ENODEV, new look-ups miss it.
    void unplug();

    // What a GET CUR of this entity and wValue would answer now (empty: a STALL).
    Bytes current(int entity, int value) const;

    struct State;

private:
    void remove(void* testbed); // UMockdevTestbed

    Bus& bus_;
    DeviceOptions options_;
    std::string sysfsPath_;
    std::string devnode_;
    std::shared_ptr<State> state_;
    void* handler_ = nullptr; // UMockdevIoctlBase
    bool plugged_ = false;
};

class Bus {
public:
    Bus();
    ~Bus();
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    std::string rootDir() const;
    // True when the umockdev preload is active in this process.
    static bool inMockEnvironment();
    // The failure text for a test that needs the preload and lacks it.
    static constexpr const char* howToRun =
        "the emulated ZR4 needs the umockdev preload: run this test through ctest, "
        "or as umockdev-wrapper <test program>";

private:
    friend class Device;
    void* testbed_; // UMockdevTestbed
};

} // namespace vestrel::zr4emu
