/*
 * Opens the ZR4 over libusb and turns each control call into one class CUR request on the default
 * control pipe. The constructor finds the device through the shared context, opens it, prints its
 * identity and reads the firmware version. Every later setter or reader goes through controlRead
 * or controlWrite. Those two check that the handle is open and that wValue, the entity and the
 * length fit their USB fields before any transfer. The flag, mute and volume helpers each place
 * the channel and state differently, and the public methods only bind an entity and a label to one
 * of them. Failures are thrown: usbError wraps libusb codes, while requireRange and requireReply
 * throw Error.
 */
#include "ControlZR4Endpoint0.h"

#include "gui/core/errors.h"
#include "gui/core/output.h"
#include "vendor_id.h"

#include <libusb.h>

#include <QString>
#include <QStringList>

#include <mutex>
#include <string>

namespace vestrel {

namespace {

constexpr int kVendorId = VESTREL_VENDOR_ID;
constexpr int kProductId = 1;
// Each transfer's timeout; the LIBUSB_ERROR_TIMEOUT wording in usbError quotes it as 1 s, so the
// two go together.
constexpr unsigned kTimeoutMs = 1000;
// The wLength asked for; the device may send fewer bytes, and an empty reply prints as kAbsent.
constexpr int kFirmwareVersionLength = 10;
// The AudioControl interface, the low byte of every wIndex.
constexpr int kInterface = 0;

// A libusb call that failed, with the reason in words a user can act on and
// the libusb code at the end.
UsbError usbError(int code, const std::string& context) {
    // Four codes get their own wording; any other falls back to libusb's description of the code.
    std::string cause;
    switch (code) {
    case LIBUSB_ERROR_NO_DEVICE:
        cause = "the ZR4 is not connected";
        break;
    case LIBUSB_ERROR_ACCESS:
        cause = "this user may not use the ZR4";
        break;
    case LIBUSB_ERROR_TIMEOUT:
        cause = "the ZR4 did not answer within 1 s";
        break;
    case LIBUSB_ERROR_PIPE:
        cause = "the ZR4 refused the request";
        break;
    default:
        cause = libusb_strerror(code);
    }
    return UsbError(code, libusb_error_name(code), context, cause);
}

std::string hex16(int value) {
    // Four hex digits, zero-padded: a volume request on channel 1 has wValue 2 << 8 | 1 = 513,
    // shown as "0x0201".
    return QString::asprintf("0x%04x", value).toStdString();
}

void requireRange(const char* operation, const char* what, int value, int low, int high) {
    // Both bounds are inclusive; channel 9 in set_48V gives "set_48V: channel 9 is outside 1..8".
    if (value < low || value > high)
        throw Error(std::string(operation) + ": " + what + " " + std::to_string(value) +
                    " is outside " + std::to_string(low) + ".." + std::to_string(high));
}

// The flag encoding puts the state at bit channel - 1 of wValue's high byte.
void requireFlagChannel(const char* operation, int channel) {
    // setFlag shifts the state by channel + 7, so channel 8 lands on bit 15, the top of wValue;
    // channel 0 would land in the low byte beside the channel number.
    requireRange(operation, "channel", channel, 1, 8);
}

// Mutes and volumes carry the channel in wValue's low byte, under the selector.
void requireFeatureChannel(const char* operation, int channel) {
    // The channel is ORed under selector << 8, so anything above 0xFF would change the selector.
    requireRange(operation, "channel", channel, 0, 0xFF);
}

void requireReply(const char* operation, const std::vector<std::uint8_t>& reply, std::size_t need) {
    // Only a minimum: bytes past `need` are ignored.
    if (reply.size() < need)
        throw Error(std::string(operation) + ": the reply has " + std::to_string(reply.size()) +
                    (reply.size() == 1 ? " byte, " : " bytes, ") + std::to_string(need) +
                    " needed");
}

QString hexBytes(const std::vector<std::uint8_t>& bytes) {
    // Lower-case pairs joined by spaces, so {0x01, 0xA0} gives "01 a0".
    QStringList pairs;
    for (std::uint8_t b : bytes)
        pairs << QString::asprintf("%02x", b);
    return pairs.join(' ');
}

// A string that the device does not have (index 0) or does not find.
const QString kAbsent = QStringLiteral("(none)");

QString readString(libusb_device_handle* handle, std::uint8_t index, const char* what) {
    // Index 0 means the device descriptor names no string, so no request is made.
    if (index == 0)
        return kAbsent;
    // A string descriptor is at most 255 bytes long, so its ASCII form fits; r is the count
    // written.
    unsigned char buffer[255];
    const int r = libusb_get_string_descriptor_ascii(handle, index, buffer, sizeof buffer);
    // A missing string is shown as absent; any other failure throws.
    if (r == LIBUSB_ERROR_NOT_FOUND)
        return kAbsent;
    if (r < 0)
        throw usbError(r, std::string("Cannot read the ZR4's ") + what);
    // The device's own text: a terminal must not act on what it holds. Not
    // cut: it is short, and the end of a serial number matters.
    return escapeControls(QString::fromLatin1(reinterpret_cast<const char*>(buffer), r));
}

} // namespace

libusb_context* ControlZR4Endpoint0::context() {
    // Function-local statics: the mutex serialises the first initialisation across threads, and
    // ctx stays set once it succeeds.
    static std::mutex mutex;
    static libusb_context* ctx = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (!ctx) {
        const int r = libusb_init(&ctx);
        if (r < 0) {
            // Left null so that a later call tries libusb_init again.
            ctx = nullptr;
            throw usbError(r, "Cannot initialise libusb");
        }
    }
    return ctx;
}

ControlZR4Endpoint0::ControlZR4Endpoint0() {
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context(), &list);
    if (count < 0)
        throw usbError(int(count), "Cannot list the USB devices");
    // A copy of the matched descriptor, since the list and its devices are released below.
    libusb_device_descriptor descriptor{};
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor d{};
        // A device whose descriptor cannot be read is skipped; the first match wins.
        if (libusb_get_device_descriptor(list[i], &d) == 0 && d.idVendor == kVendorId &&
            d.idProduct == kProductId) {
            // Our own reference: freeing the list with 1 drops the list's references, which could
            // otherwise free the device.
            dev = libusb_ref_device(list[i]);
            descriptor = d;
            break;
        }
    }
    libusb_free_device_list(list, 1);
    if (!dev)
        throw DeviceNotFound();

    // No object comes into being on a failure below, so nothing may stay open.
    try {
        printLine(QString::asprintf("Device found: Bus %03i Device %03i: ID %04x:%04x",
                                    libusb_get_bus_number(dev), libusb_get_device_address(dev),
                                    descriptor.idVendor, descriptor.idProduct));
        int r = libusb_open(dev, &handle);
        if (r < 0) {
            // Kept null so that the catch below does not close a handle that was never opened.
            handle = nullptr;
            throw usbError(r, "Cannot open the ZR4");
        }
        int configuration = 0;
        r = libusb_get_configuration(handle, &configuration);
        if (r < 0)
            throw usbError(r, "Cannot read the ZR4's configuration");
        printLine(QStringLiteral("Configuration: %1").arg(configuration));
        printLine("Manufacturer: " +
                  readString(handle, descriptor.iManufacturer, "manufacturer string"));
        printLine("Product: " + readString(handle, descriptor.iProduct, "product string"));
        printLine("Serial: " + readString(handle, descriptor.iSerialNumber, "serial number"));
        // Uses the same path as every request: wValue 0, entity GET_FIRMWARE_VERSION, and the open
        // handle already set.
        const auto firmware = controlRead(0, GET_FIRMWARE_VERSION, kFirmwareVersionLength,
                                          "Cannot read the ZR4's firmware version");
        printLine("Firmware Version: " + (firmware.empty() ? kAbsent : hexBytes(firmware)));
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle and the device
        // reference are released here before rethrowing.
        if (handle)
            libusb_close(handle);
        libusb_unref_device(dev);
        throw;
    }
}

ControlZR4Endpoint0::~ControlZR4Endpoint0() {
    // The handle is null after handle_close; dev is always set once construction succeeded.
    if (handle)
        libusb_close(handle);
    libusb_unref_device(dev);
}

void ControlZR4Endpoint0::requireOpen(const char* operation) const {
    if (!handle)
        throw Error(std::string(operation) + ": the ZR4 is closed");
}

std::vector<std::uint8_t> ControlZR4Endpoint0::vestrel_control_read(int value, int index,
                                                                    int length) {
    // The message names the entity and value, such as "Control read of entity 7, value 0x0201".
    return controlRead(value, index, length,
                       "Control read of entity " + std::to_string(index) + ", value " +
                           hex16(value));
}

std::vector<std::uint8_t> ControlZR4Endpoint0::controlRead(int value, int index, int length,
                                                           const std::string& what) {
    const char* operation = "vestrel_control_read";
    requireOpen(operation);
    requireRange(operation, "value", value, 0, 0xFFFF);
    requireRange(operation, "index", index, 0, 0xFF);
    requireRange(operation, "length", length, 0, 0xFFFF);
    // wLength below is `length` alone, so the extra byte is never requested.
    std::vector<std::uint8_t> buffer(std::size_t(length) + 1); // +1: never a null buffer
    // bmRequestType 0x20 | 0x01 | 0x80 = 0xA1, device to host; wIndex for entity 7 is 0x0700.
    const int r = libusb_control_transfer(
        handle, std::uint8_t(REQUEST_TYPE_CLASS | RECIPIENT_INTERFACE | ENDPOINT_IN),
        AUDIO_REQUEST_CUR, std::uint16_t(value), std::uint16_t(index << 8 | kInterface),
        buffer.data(), std::uint16_t(length), kTimeoutMs);
    if (r < 0)
        throw usbError(r, what);
    // r is the number of bytes received, at most length; a short reply is returned, not treated as
    // an error.
    buffer.resize(std::size_t(r));
    return buffer;
}

int ControlZR4Endpoint0::vestrel_control_write(int value, int index,
                                               const std::vector<std::uint8_t>& data) {
    return controlWrite(value, index, data,
                        "Control write of entity " + std::to_string(index) + ", value " +
                            hex16(value));
}

int ControlZR4Endpoint0::controlWrite(int value, int index, const std::vector<std::uint8_t>& data,
                                      const std::string& what) {
    const char* operation = "vestrel_control_write";
    requireOpen(operation);
    requireRange(operation, "value", value, 0, 0xFFFF);
    requireRange(operation, "index", index, 0, 0xFF);
    // wLength is a 16-bit field.
    if (data.size() > 0xFFFF)
        throw Error(std::string(operation) + ": " + std::to_string(data.size()) +
                    " bytes do not fit in one request");
    std::vector<std::uint8_t> buffer(data);
    buffer.push_back(0); // libusb wants a writable buffer; this keeps it non-null
    // (0x20 | 0x01) & ~0x80 = 0x21, host to device; the length sent is data.size(), so the
    // trailing zero stays local.
    const int r = libusb_control_transfer(
        handle, std::uint8_t((REQUEST_TYPE_CLASS | RECIPIENT_INTERFACE) & ~ENDPOINT_IN),
        AUDIO_REQUEST_CUR, std::uint16_t(value), std::uint16_t(index << 8 | kInterface),
        buffer.data(), std::uint16_t(data.size()), kTimeoutMs);
    if (r < 0)
        throw usbError(r, what);
    return r;
}

void ControlZR4Endpoint0::handle_close() {
    // Safe to call twice; dev stays referenced until the destructor.
    if (handle)
        libusb_close(handle);
    handle = nullptr;
}

int ControlZR4Endpoint0::setFlag(const char* operation, const char* control, int entity,
                                 int channel, bool enable) {
    requireFlagChannel(operation, channel);
    // The state goes to bit channel - 1 of the high byte and the channel to the low byte: channel
    // 3 enabled gives 1 << 10 | 3 = 0x0403, disabled 0x0003. The data stage is one zero byte.
    const int value = int(enable) << (channel + 7) | channel;
    return controlWrite(value, entity, {0x00}, std::string("Cannot set ") + control);
}

int ControlZR4Endpoint0::readFlag(const char* operation, const char* control, int entity,
                                  int channel) {
    requireFlagChannel(operation, channel);
    // wValue is the bare channel; byte 0 of the reply holds one bit per channel.
    const auto reply = controlRead(channel, entity, 4, std::string("Cannot read ") + control);
    requireReply(operation, reply, 1);
    // Shift binds tighter than &: a reply of 0x05 on channel 3 gives 0x05 >> 2 & 1 = 1.
    return reply[0] >> (channel - 1) & 1;
}

int ControlZR4Endpoint0::setMute(const char* operation, const char* control, int entity,
                                 int channel, bool enable) {
    requireFeatureChannel(operation, channel);
    // wValue is 1 << 8 | channel, so the master channel 0 gives 0x0100; the data is one byte, 1 or
    // 0.
    return controlWrite(AUDIO_FU_CONTROL_MUTE << 8 | channel, entity,
                        {std::uint8_t(enable ? 1 : 0)}, std::string("Cannot set ") + control);
}

int ControlZR4Endpoint0::readMute(const char* operation, const char* control, int entity,
                                  int channel) {
    requireFeatureChannel(operation, channel);
    const auto reply = controlRead(AUDIO_FU_CONTROL_MUTE << 8 | channel, entity, 4,
                                   std::string("Cannot read ") + control);
    requireReply(operation, reply, 1);
    // The byte is returned as sent, not reduced to 0 or 1.
    return reply[0];
}

int ControlZR4Endpoint0::setVolume(const char* operation, const char* control, int entity,
                                   int channel, int volume) {
    requireFeatureChannel(operation, channel);
    // The low 16 bits in two's complement, low byte first.
    const auto bits = static_cast<unsigned>(volume);
    // A volume of -256 has bits 0xFFFFFF00 and goes out as {0x00, 0xFF}.
    return controlWrite(AUDIO_FU_CONTROL_VOLUME << 8 | channel, entity,
                        {std::uint8_t(bits & 0xFF), std::uint8_t(bits >> 8 & 0xFF)},
                        std::string("Cannot set ") + control);
}

int ControlZR4Endpoint0::readVolume(const char* operation, const char* control, int entity,
                                    int channel) {
    requireFeatureChannel(operation, channel);
    const auto reply = controlRead(AUDIO_FU_CONTROL_VOLUME << 8 | channel, entity, 4,
                                   std::string("Cannot read ") + control);
    requireReply(operation, reply, 2);
    // Two bytes little-endian with no sign extension: {0x00, 0xFF} reads as 65280.
    return reply[0] | reply[1] << 8;
}

// `operation` names the method in argument and reply errors; the label starts the message of a
// failed transfer.
int ControlZR4Endpoint0::set_mic_20_db(int channel, bool enable) {
    return setFlag("set_mic_20_db", "20dB", AUDIO_IN_SET_MIC_20_DB, channel, enable);
}
int ControlZR4Endpoint0::read_mic_20_db(int channel) {
    return readFlag("read_mic_20_db", "20dB", AUDIO_IN_SET_MIC_20_DB, channel);
}
int ControlZR4Endpoint0::set_48V(int channel, bool enable) {
    return setFlag("set_48V", "48V", AUDIO_IN_SET_48V, channel, enable);
}
int ControlZR4Endpoint0::read_48V(int channel) {
    return readFlag("read_48V", "48V", AUDIO_IN_SET_48V, channel);
}
int ControlZR4Endpoint0::set_mic_int_switch(int channel, bool enable) {
    return setFlag("set_mic_int_switch", "MIC/INT", MIC_INT_SWITCH, channel, enable);
}
int ControlZR4Endpoint0::read_mic_int_switch(int channel) {
    return readFlag("read_mic_int_switch", "MIC/INT", MIC_INT_SWITCH, channel);
}
int ControlZR4Endpoint0::set_mic_mute(int channel, bool enable) {
    // The microphone controls address the input feature unit; the headphone ones below use the
    // output feature unit.
    return setMute("set_mic_mute", "the microphone mute", AUDIO_IN_FU_ID, channel, enable);
}
int ControlZR4Endpoint0::read_mic_mute(int channel) {
    return readMute("read_mic_mute", "the microphone mute", AUDIO_IN_FU_ID, channel);
}
int ControlZR4Endpoint0::set_mic_volume(int channel, int volume) {
    return setVolume("set_mic_volume", "the microphone gain", AUDIO_IN_FU_ID, channel, volume);
}
int ControlZR4Endpoint0::read_mic_volume(int channel) {
    return readVolume("read_mic_volume", "the microphone gain", AUDIO_IN_FU_ID, channel);
}
int ControlZR4Endpoint0::set_headphone_volume(int channel, int volume) {
    return setVolume("set_headphone_volume", "the speaker level", AUDIO_OUT_FU_ID, channel, volume);
}
int ControlZR4Endpoint0::read_headphone_volume(int channel) {
    return readVolume("read_headphone_volume", "the speaker level", AUDIO_OUT_FU_ID, channel);
}
int ControlZR4Endpoint0::set_headphone_mute(int channel, bool enable) {
    return setMute("set_headphone_mute", "MUTE", AUDIO_OUT_FU_ID, channel, enable);
}
int ControlZR4Endpoint0::read_headphone_mute(int channel) {
    return readMute("read_headphone_mute", "MUTE", AUDIO_OUT_FU_ID, channel);
}

} // namespace vestrel
