// glib and umockdev come first: Qt's "signals" macro breaks their headers.
#include <umockdev.h>

#include "vendor_id.h"
#include "zr4emu.h"

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace vestrel::zr4emu {

namespace {

// These are the string indices the device descriptor advertises; getDescriptor answers a string
// read at the same index, so the two must agree.
constexpr std::uint8_t kStringIndexManufacturer = 1;
constexpr std::uint8_t kStringIndexProduct = 2;
constexpr std::uint8_t kStringIndexSerial = 3;

// Entities of the ZR4's AudioControl interface that hold settable controls.
constexpr int kOutFeatureUnit = 3;
constexpr int kInFeatureUnit = 7;
// Flag entities hold one on/off bit per channel, bit 0 for channel 1 up to bit 7 for channel 8
// (see setCur).
constexpr int kMic20dB = 0x5A;
constexpr int kPhantom48V = 0x5B;
constexpr int kMicIntSwitch = 0x64;
// A GET CUR of this entity returns options.firmware for any wValue; setCur knows no such entity,
// so a SET CUR to it stalls.
constexpr int kFirmwareVersion = 0x65;
// These are selectors carried in wValue's high byte, understood only by the two feature units.
constexpr int kSelectorMute = 1;
constexpr int kSelectorVolume = 2;

bool isFlagEntity(int entity) {
    return entity == kMic20dB || entity == kPhantom48V || entity == kMicIntSwitch;
}
bool isFeatureUnit(int entity) {
    return entity == kOutFeatureUnit || entity == kInFeatureUnit;
}

// A Match with no field set selects every request; value and index compare whole little-endian
// words, so setup bytes 01 02 at offset 2 equal value 0x0201.
bool matches(const Match& m, const Request& r) {
    return (!m.requestType || *m.requestType == r.setup[0]) &&
           (!m.request || *m.request == r.setup[1]) && (!m.value || *m.value == r.value()) &&
           (!m.index || *m.index == r.index());
}

// Produces lower-case hex padded with zeros, as the idVendor attribute and the descriptors hex use
// it: hexField(0x1a, 4) gives "001a".
std::string hexField(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// USB fields are little-endian: 0x0100 is pushed as 00 then 01.
void appendLe16(Bytes& out, unsigned value) {
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t(value >> 8 & 0xFF));
}

// The device descriptor followed by a configuration with the one AudioControl
// interface: all that libusb reads from sysfs to list and open the device.
Bytes descriptors(const DeviceOptions& o) {
    // After these bytes come vendor, product and release through appendLe16, then the three string
    // indices, each 0 when its option is absent.
    Bytes d = {18, 0x01, 0x00, 0x02, 0xEF, 0x02, 0x01, 64};
    appendLe16(d, o.vendorId);
    appendLe16(d, o.productId);
    appendLe16(d, 0x0100);
    d.push_back(o.manufacturer ? kStringIndexManufacturer : 0);
    d.push_back(o.product ? kStringIndexProduct : 0);
    d.push_back(o.serial ? kStringIndexSerial : 0);
    d.push_back(1); // bNumConfigurations
    const Bytes config = {9, 0x02, 18,   0,    1,    std::uint8_t(o.configurationValue),
                          0, 0x80, 50,   9,    0x04, 0,
                          0, 0,    0x01, 0x01, 0x20, 0};
    d.insert(d.end(), config.begin(), config.end());
    return d;
}

// Each byte is widened to a UTF-16LE unit by a zero high byte; 126 characters give bLength 2 + 252
// = 254, the largest even length a byte holds.
Bytes stringDescriptor(std::string text) {
    text.resize(std::min<std::size_t>(text.size(), 126)); // bLength is one byte
    Bytes d = {std::uint8_t(2 + 2 * text.size()), 0x03};
    for (unsigned char c : text) {
        d.push_back(c);
        d.push_back(0);
    }
    return d;
}

// A submitted urb waiting to be reaped; finished is false only while an unanswered request waits
// for a discard.
struct Urb {
    UMockdevIoctlData* data; // our reference to the client's urb
    bool finished;
};

} // namespace

std::string toHex(const Bytes& bytes) {
    std::string out;
    for (std::uint8_t b : bytes) {
        if (!out.empty())
            out += ' ';
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        out += pair;
    }
    return out;
}

// A stalled IN request keeps no data, so its line reads "<setup> | STALL", while a stalled OUT
// request still shows its data stage before " STALL".
std::string formatRequest(const Request& request) {
    std::string line = toHex(Bytes(request.setup.begin(), request.setup.end())) + " |";
    if (!request.data.empty())
        line += " " + toHex(request.data);
    switch (request.outcome) {
    case Request::Outcome::Answered:
        break;
    case Request::Outcome::Stalled:
        line += " STALL";
        break;
    case Request::Outcome::Unanswered:
        line += " NO REPLY";
        break;
    case Request::Outcome::Gone:
        line += " GONE";
        break;
    }
    return line;
}

DeviceOptions::DeviceOptions() : vendorId(VESTREL_VENDOR_ID) {}

// Everything the ioctl handler touches. It runs on umockdev's own thread, so
// every access goes through the mutex.
struct Device::State {
    // The file is opened for appending, so devices or runs sharing a path add to one file; if
    // fopen fails, logFile stays null and requests are kept only in memory.
    explicit State(DeviceOptions o) : options(std::move(o)) {
        if (!options.logFile.empty())
            logFile = std::fopen(options.logFile.c_str(), "a");
    }
    // Drops the references still held for unreaped urbs before closing the file.
    ~State() {
        while (!urbs.empty())
            forget(urbs.begin()->first);
        if (logFile)
            std::fclose(logFile);
    }

    // Both umockdev callbacks and the Device methods take this lock before touching any member
    // below.
    std::mutex mutex;
    const DeviceOptions options;
    std::FILE* logFile = nullptr;
    // Holds every request in arrival order, whatever its outcome; clearLog empties it, but the
    // file keeps its lines.
    std::vector<Request> log;
    // Rules from fail and from reply; answer searches both newest first.
    std::vector<std::pair<Match, Fault>> faults;
    std::vector<std::pair<Match, Bytes>> replies;
    // Set by unplug; from then on, every request ends as Gone.
    bool gone = false;
    std::map<int, std::uint8_t> flags;                    // entity -> one bit per channel
    std::map<std::pair<int, int>, std::uint8_t> mutes;    // (entity, channel)
    std::map<std::pair<int, int>, std::uint16_t> volumes; // (entity, channel)
    std::map<UMockdevIoctlClient*, std::deque<Urb>> urbs; // submitted, per open file
    std::vector<unsigned long> ioctls;                    // every request code, in order

    // Releases one client's urbs and its queue; an unknown client is ignored, so a second call
    // does nothing.
    void forget(UMockdevIoctlClient* client) {
        auto it = urbs.find(client);
        if (it == urbs.end())
            return;
        for (Urb& urb : it->second)
            g_object_unref(urb.data);
        urbs.erase(it);
    }

    // The answer of the device's control state to a GET CUR; nullopt: STALL.
    std::optional<Bytes> getCur(int entity, int value) const {
        // wValue holds the selector in its high byte and the channel in its low byte, so 0x0201
        // means the volume of channel 1.
        const int selector = value >> 8;
        const int channel = value & 0xFF;
        if (entity == kFirmwareVersion)
            return options.firmware;
        // A flag entity answers its whole channel bitmask, which reads 0 until a channel is set.
        if (isFlagEntity(entity)) {
            auto it = flags.find(entity);
            return Bytes{it == flags.end() ? std::uint8_t(0) : it->second};
        }
        // Unset mutes and volumes read as 0; any other selector or entity falls through to a
        // STALL.
        if (isFeatureUnit(entity) && selector == kSelectorMute) {
            auto it = mutes.find({entity, channel});
            return Bytes{it == mutes.end() ? std::uint8_t(0) : it->second};
        }
        if (isFeatureUnit(entity) && selector == kSelectorVolume) {
            auto it = volumes.find({entity, channel});
            Bytes out;
            appendLe16(out, it == volumes.end() ? 0 : it->second);
            return out;
        }
        return std::nullopt;
    }

    // A SET CUR; false: the device does not know the control (STALL).
    bool setCur(int entity, int value, const Bytes& data) {
        // For flag entities, wValue's high byte carries the new state and the data stage is
        // ignored; feature units take their value from the data stage.
        const int high = value >> 8;
        const int channel = value & 0xFF;
        if (isFlagEntity(entity)) {
            // Channels outside 1..8 would need bits beyond the one byte.
            if (channel < 1 || channel > 8)
                return false;
            const std::uint8_t bit = std::uint8_t(1u << (channel - 1));
            // Only the channel's bit changes, copied from the same bit of high: wValue 0x0403
            // gives channel 3 and bit 0x04, so 0x04 & 0x04 sets it, and wValue 0x0003 clears it.
            flags[entity] = std::uint8_t((flags[entity] & ~bit) | (high & bit));
            return true;
        }
        // A data stage too short for the control stalls rather than storing part of a value.
        if (isFeatureUnit(entity) && high == kSelectorMute && data.size() >= 1) {
            mutes[{entity, channel}] = data[0];
            return true;
        }
        if (isFeatureUnit(entity) && high == kSelectorVolume && data.size() >= 2) {
            // The value is stored little-endian: data 2A 00 stores 42.
            volumes[{entity, channel}] = std::uint16_t(data[0] | data[1] << 8);
            return true;
        }
        return false;
    }

    // Only string descriptors are answered; any other descriptor type stalls.
    std::optional<Bytes> getDescriptor(int value) const {
        if (value >> 8 != 0x03) // only strings: libusb reads the rest from sysfs
            return std::nullopt;
        const int index = value & 0xFF;
        const std::optional<std::string>* text = nullptr;
        // Index 0 answers a fixed language list, whatever the options say.
        if (index == 0)
            return Bytes{0x04, 0x03, 0x09, 0x04};
        if (index == kStringIndexManufacturer)
            text = &options.manufacturer;
        else if (index == kStringIndexProduct)
            text = &options.product;
        else if (index == kStringIndexSerial)
            text = &options.serial;
        // An index the descriptor does not use, or an absent string, stalls.
        if (!text || !*text)
            return std::nullopt;
        return stringDescriptor(**text);
    }

    // Decides what the device does with one request; fills in request.data for IN.
    void answer(Request& request, const Bytes& outData) {
        // Bit 7 of bmRequestType marks a device-to-host request.
        const bool in = request.requestType() & 0x80;
        // OUT data is kept whatever the outcome, so a stalled SET CUR still logs its bytes.
        if (!in)
            request.data = outData;
        // An unplugged device ignores every rule.
        if (gone) {
            request.outcome = Request::Outcome::Gone;
            return;
        }
        // Faults are checked before replies and newest first, so any matching fault beats any
        // reply rule.
        for (auto it = faults.rbegin(); it != faults.rend(); ++it) {
            if (matches(it->first, request)) {
                request.outcome = it->second == Fault::Stall ? Request::Outcome::Stalled
                                                             : Request::Outcome::Unanswered;
                return;
            }
        }
        // The entity sits in wIndex's high byte: wIndex 0x0700 is entity 7.
        const int entity = request.index() >> 8;
        std::optional<Bytes> reply;
        if (in) {
            // Reply rules apply only to IN requests, and the newest match is used ahead of the
            // emulated state.
            for (auto it = replies.rbegin(); it != replies.rend() && !reply; ++it)
                if (matches(it->first, request))
                    reply = it->second;
        }
        // Only a standard GET DESCRIPTOR (0x80, 6) and a class GET CUR (0xA1, 1) fall back to the
        // emulated state.
        if (!reply && in && request.setup[0] == 0x80 && request.setup[1] == 6)
            reply = getDescriptor(request.value());
        if (!reply && in && request.setup[0] == 0xA1 && request.setup[1] == 1)
            reply = getCur(entity, request.value());
        if (in) {
            if (!reply) {
                request.outcome = Request::Outcome::Stalled;
                return;
            }
            // A reply longer than wLength is cut: the 10-byte firmware reply to a wLength of 4
            // sends 4 bytes.
            if (reply->size() > request.length())
                reply->resize(request.length());
            request.data = *reply;
            return;
        }
        // Only a SET CUR (0x21, 1) that setCur accepts counts as answered; every other OUT request
        // stalls.
        const bool known = request.setup[0] == 0x21 && request.setup[1] == 1 &&
                           setCur(entity, request.value(), outData);
        if (!known)
            request.outcome = Request::Outcome::Stalled;
    }

    // Each line is flushed at once, so the file holds every request up to the last even if the
    // destructor never runs.
    void record(const Request& request) {
        log.push_back(request);
        if (logFile) {
            std::fprintf(logFile, "%s\n", formatRequest(request).c_str());
            std::fflush(logFile);
        }
    }

    // Handles USBDEVFS_SUBMITURB: it reads the setup packet and any OUT data, decides the outcome,
    // logs it and queues the urb for a later reap; the submit fails only for Gone or bad
    // arguments.
    void submit(UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
        GError* error = nullptr;
        // The argument is resolved as the client's usbdevfs_urb; if that fails, the ioctl ends
        // with EFAULT.
        UMockdevIoctlData* urbData =
            umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), &error);
        if (!urbData) {
            g_clear_error(&error);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return;
        }
        auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
        // Only control urbs on endpoint 0 with room for the 8-byte setup packet are emulated;
        // anything else gets EINVAL.
        if (urb->type != USBDEVFS_URB_TYPE_CONTROL || urb->endpoint != 0 ||
            urb->buffer_length < 8) {
            g_object_unref(urbData);
            umockdev_ioctl_client_complete(client, -1, EINVAL);
            return;
        }
        // The buffer holds the setup packet followed by the data stage, buffer_length bytes in
        // all.
        UMockdevIoctlData* buffer = umockdev_ioctl_data_resolve(
            urbData, offsetof(usbdevfs_urb, buffer), std::size_t(urb->buffer_length), &error);
        if (!buffer) {
            g_clear_error(&error);
            g_object_unref(urbData);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return;
        }
        std::uint8_t* bytes = buffer->data;
        // Counts the bytes after the setup packet; OUT data is read up to min(wLength, room), so
        // wLength 2 with buffer_length 10 reads 2 bytes.
        const std::size_t room = std::size_t(urb->buffer_length) - 8;

        Request request;
        std::memcpy(request.setup.data(), bytes, 8);
        const bool in = request.requestType() & 0x80;
        Bytes outData;
        if (!in)
            outData.assign(bytes + 8, bytes + 8 + std::min<std::size_t>(request.length(), room));
        // The request is logged whatever its outcome, Gone included.
        answer(request, outData);
        record(request);

        switch (request.outcome) {
        // The submit itself fails with ENODEV and nothing is queued, so both references are
        // dropped here.
        case Request::Outcome::Gone:
            g_object_unref(buffer);
            g_object_unref(urbData);
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            return;
        // The urb stays unfinished, so every reap answers EAGAIN until the host discards it.
        case Request::Outcome::Unanswered:
            urbs[client].push_back({urbData, false});
            break;
        case Request::Outcome::Stalled:
            // A stall completes the urb with -EPIPE and no data.
            urb->status = -EPIPE;
            urb->actual_length = 0;
            urbs[client].push_back({urbData, true});
            break;
        case Request::Outcome::Answered: {
            // For IN, the reply is copied after the setup packet, at most room bytes; for OUT, the
            // whole data stage read is reported.
            std::size_t n = in ? std::min(request.data.size(), room) : outData.size();
            if (in && n > 0)
                std::memcpy(bytes + 8, request.data.data(), n);
            urb->status = 0;
            urb->actual_length = int(n);
            // urbData stays referenced in the queue until it is reaped or forgotten.
            urbs[client].push_back({urbData, true});
            break;
        }
        }
        // Only the buffer reference ends here; the submit succeeds even for a stall, whose status
        // arrives with the reap.
        g_object_unref(buffer);
        umockdev_ioctl_client_complete(client, 0, 0);
    }

    // Returns this client's oldest finished urb and leaves unfinished ones queued; with none
    // finished, the reap fails with EAGAIN, so REAPURB never blocks either.
    void reap(UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
        auto& queue = urbs[client];
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->finished) {
                // The reap's argument points at the client's urb pointer.
                GError* error = nullptr;
                UMockdevIoctlData* slot =
                    umockdev_ioctl_data_resolve(arg, 0, sizeof(void*), &error);
                if (!slot) {
                    g_clear_error(&error);
                    umockdev_ioctl_client_complete(client, -1, EFAULT);
                    return;
                }
                // client_addr is the urb's address in the client, and that is what the reap hands
                // back.
                const gulong address = it->data->client_addr;
                std::memcpy(slot->data, &address, sizeof(void*));
                g_object_unref(slot);
                g_object_unref(it->data);
                // erase invalidates it, so the loop returns straight after.
                queue.erase(it);
                umockdev_ioctl_client_complete(client, 0, 0);
                return;
            }
        }
        umockdev_ioctl_client_complete(client, -1, EAGAIN);
    }

    // Marks the matching unfinished urb finished with -ENOENT so the next reap returns it; an
    // address that is unknown or already finished fails with EINVAL.
    void discard(UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
        gulong address = 0;
        // Reads at most data_len bytes of the urb address; the rest stays zero.
        std::memcpy(&address, arg->data, std::min<std::size_t>(sizeof address, arg->data_len));
        for (Urb& urb : urbs[client]) {
            if (!urb.finished && urb.data->client_addr == address) {
                reinterpret_cast<usbdevfs_urb*>(urb.data->data)->status = -ENOENT;
                urb.finished = true;
                umockdev_ioctl_client_complete(client, 0, 0);
                return;
            }
        }
        umockdev_ioctl_client_complete(client, -1, EINVAL);
    }
};

namespace {

// Runs for each ioctl on the device node; returning FALSE leaves codes not listed here to
// umockdev.
gboolean handleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer userData) {
    // userData is the heap shared_ptr made for this signal connection, which keeps State alive as
    // long as the handler can call in.
    auto& state = **static_cast<std::shared_ptr<Device::State>*>(userData);
    std::lock_guard<std::mutex> lock(state.mutex);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    // The code is recorded before dispatch, so codes left to umockdev appear as well.
    state.ioctls.push_back(request);
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
        GError* error = nullptr;
        UMockdevIoctlData* caps =
            umockdev_ioctl_data_resolve(arg, 0, sizeof(std::uint32_t), &error);
        if (!caps) {
            g_clear_error(&error);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return TRUE;
        }
        // Reports exactly these two capabilities.
        const std::uint32_t value =
            USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM;
        std::memcpy(caps->data, &value, sizeof value);
        g_object_unref(caps);
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    case USBDEVFS_SUBMITURB:
        state.submit(client, arg);
        return TRUE;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY:
        state.reap(client, arg);
        return TRUE;
    case USBDEVFS_DISCARDURB:
        state.discard(client, arg);
        return TRUE;
    default:
        return FALSE; // umockdev's default (claiming and releasing succeed)
    }
}

// A closed file's urbs go with it: a later client may get the same address.
void clientVanished(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer userData) {
    auto& state = **static_cast<std::shared_ptr<Device::State>*>(userData);
    std::lock_guard<std::mutex> lock(state.mutex);
    state.forget(client);
}

// Deletes one connection's shared_ptr when the signal is disconnected, dropping that connection's
// share of State.
void releaseState(gpointer userData, GClosure*) {
    delete static_cast<std::shared_ptr<Device::State>*>(userData);
}

} // namespace

Device::Device(Bus& bus, DeviceOptions options)
    : bus_(bus), options_(std::move(options)), state_(std::make_shared<State>(options_)) {
    // These limits also keep busnum and devnum at three digits.
    if (options_.bus < 1 || options_.bus > 255 || options_.address < 1 || options_.address > 127)
        throw std::invalid_argument("zr4emu: bus 1..255 and address 1..127");
    auto* testbed = static_cast<UMockdevTestbed*>(bus_.testbed_);
    const std::string busText = std::to_string(options_.bus);
    // Pads to three digits: bus 1 gives "001", bus 42 gives "042".
    const std::string busnum = (options_.bus < 10 ? "00" : options_.bus < 100 ? "0" : "") + busText;
    const std::string devnum = (options_.address < 10    ? "00"
                                : options_.address < 100 ? "0"
                                                         : "") +
                               std::to_string(options_.address);
    // Bus 1 at address 2 gives ".../usb1/1-2".
    sysfsPath_ = "/sys/devices/pci0000:00/0000:00:14.0/usb" + busText + "/" + busText + "-" +
                 std::to_string(options_.address);
    devnode_ = "/dev/bus/usb/" + busnum + "/" + devnum;
    // Each bus takes a block of 128 minors: bus 1 at address 2 gives minor 1, hence "189:1".
    const int minor = (options_.bus - 1) * 128 + options_.address - 1;
    std::string hex;
    for (std::uint8_t b : descriptors(options_))
        hex += hexField(b, 2);
    // Sysfs attributes end in a newline, as the kernel writes them.
    auto attribute = [](const std::string& name, const std::string& value) {
        // The escaped \n becomes part of the attribute's value, and the real newline ends the
        // description line.
        return "A: " + name + "=" + value + "\\n\n";
    };
    // P takes the sysfs path without "/sys" and N takes the node without "/dev/"; the E lines are
    // properties, the A lines attributes and H the descriptors as hex.
    const std::string description =
        "P: " + sysfsPath_.substr(4) + "\n" + "N: " + devnode_.substr(5) + "\n" +
        "E: SUBSYSTEM=usb\n" + "E: DEVTYPE=usb_device\n" + "E: DEVNAME=" + devnode_ + "\n" +
        "E: BUSNUM=" + busnum + "\n" + "E: DEVNUM=" + devnum + "\n" + attribute("busnum", busText) +
        attribute("devnum", std::to_string(options_.address)) + attribute("speed", "480") +
        attribute("bConfigurationValue", std::to_string(options_.configurationValue)) +
        attribute("bNumConfigurations", "1") +
        attribute("idVendor", hexField(options_.vendorId, 4)) +
        attribute("idProduct", hexField(options_.productId, 4)) +
        attribute("dev", "189:" + std::to_string(minor)) + "H: descriptors=" + hex + "\n";

    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed, description.c_str(), &error)) {
        std::string message = std::string("zr4emu: cannot add the device: ") + error->message;
        g_error_free(error);
        throw std::runtime_error(message);
    }
    // Each of the two connections holds its own shared_ptr to State, freed by releaseState, so
    // State outlives this Device for as long as the handler can still emit.
    auto* handler = umockdev_ioctl_base_new();
    g_signal_connect_data(handler, "handle-ioctl", G_CALLBACK(handleIoctl),
                          new std::shared_ptr<State>(state_), releaseState, GConnectFlags(0));
    g_signal_connect_data(handler, "client-vanished", G_CALLBACK(clientVanished),
                          new std::shared_ptr<State>(state_), releaseState, GConnectFlags(0));
    // On failure the added device is removed and the handler freed before throwing, so nothing
    // stays on the test bed.
    if (!umockdev_testbed_attach_ioctl(testbed, devnode_.c_str(), handler, &error)) {
        std::string message = std::string("zr4emu: cannot attach the device: ") + error->message;
        g_error_free(error);
        g_object_unref(handler);
        umockdev_testbed_remove_device(testbed, sysfsPath_.c_str());
        throw std::runtime_error(message);
    }
    handler_ = handler;
    plugged_ = true;
}

// Removes the device only if unplug has not already done so, then detaches the handler and drops
// this reference to it.
Device::~Device() {
    auto* testbed = static_cast<UMockdevTestbed*>(bus_.testbed_);
    if (plugged_)
        remove(testbed);
    umockdev_testbed_detach_ioctl(testbed, devnode_.c_str(), nullptr);
    g_object_unref(static_cast<UMockdevIoctlBase*>(handler_));
}

// Returns a copy taken under the lock, so the caller can read it while the program keeps sending
// requests.
std::vector<Request> Device::requests() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->log;
}

// The type bits 01 select class requests, so the string reads (type 0x80) are left out.
std::vector<Request> Device::classRequests() const {
    std::vector<Request> out;
    for (const Request& r : requests())
        if (r.isClassRequest())
            out.push_back(r);
    return out;
}

std::vector<unsigned long> Device::ioctls() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->ioctls;
}

void Device::clearLog() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->log.clear();
}

// Rules are only ever appended; answer scans from the back, so a later rule for the same match
// overrides an earlier one.
void Device::fail(const Match& match, Fault fault) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->faults.emplace_back(match, fault);
}

// Appends a reply rule that answer scans newest first, like the fault rules; it applies only to IN
// requests.
void Device::reply(const Match& match, Bytes bytes) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->replies.emplace_back(match, std::move(bytes));
}

void Device::refuseOpen() {
    // Read-only sysctl entries refuse writers even with root's override, so
    // an open for writing through this link fails with EACCES for any user.
    const std::string node = bus_.rootDir() + devnode_;
    ::unlink(node.c_str());
    // The old node was unlinked first, because symlink fails while anything remains at the path.
    if (::symlink("/proc/sys/kernel/osrelease", node.c_str()) != 0)
        throw std::runtime_error("zr4emu: cannot replace " + node);
}

void Device::setAttribute(const std::string& name, const std::optional<std::string>& value) {
    // nullopt deletes the attribute file under the test bed's root; a file that is already missing
    // is not an error.
    if (!value) {
        const std::string file = bus_.rootDir() + sysfsPath_ + "/" + name;
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            throw std::runtime_error("zr4emu: cannot remove " + file);
        return;
    }
    // With its newline, as the kernel writes it.
    umockdev_testbed_set_attribute(static_cast<UMockdevTestbed*>(bus_.testbed_), sysfsPath_.c_str(),
                                   name.c_str(), (*value + "\n").c_str());
}

// gone is set even on a repeated call, so requests on files still open end as Gone.
void Device::unplug() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->gone = true;
    }
    // A second unplug leaves the test bed alone.
    if (!plugged_)
        return;
    remove(static_cast<UMockdevTestbed*>(bus_.testbed_));
    plugged_ = false;
}

// With announceRemoval off no uevent is sent, but the device is removed from the test bed either
// way.
void Device::remove(void* testbed) {
    auto* bed = static_cast<UMockdevTestbed*>(testbed);
    if (options_.announceRemoval)
        umockdev_testbed_uevent(bed, sysfsPath_.c_str(), "remove");
    umockdev_testbed_remove_device(bed, sysfsPath_.c_str());
}

// An answer that would stall comes back as an empty vector.
Bytes Device::current(int entity, int value) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->getCur(entity, value).value_or(Bytes{});
}

Bus::Bus() : testbed_(umockdev_testbed_new()) {}

Bus::~Bus() {
    g_object_unref(static_cast<UMockdevTestbed*>(testbed_));
}

// Copies the path and frees glib's string.
std::string Bus::rootDir() const {
    gchar* dir = umockdev_testbed_get_root_dir(static_cast<UMockdevTestbed*>(testbed_));
    std::string out = dir;
    g_free(dir);
    return out;
}

// Checks only that the preload library's name appears somewhere in LD_PRELOAD.
bool Bus::inMockEnvironment() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "libumockdev-preload");
}

} // namespace vestrel::zr4emu
