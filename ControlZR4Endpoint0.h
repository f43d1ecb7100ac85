#pragma once

// The link to the ZR4: finds and opens the interface with libusb, prints its
// identity, and sets and reads its controls with USB Audio Class 2.0 CUR
// requests to entities of the AudioControl interface (interface 0) over the
// default control pipe.

#include <cstdint>
#include <string>
#include <vector>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace vestrel {

// Request codes.
inline constexpr int AUDIO_REQUEST_CUR = 1;
inline constexpr int AUDIO_REQUEST_RANGE = 2;

// Entities of the interface's topology (the high byte of wIndex).
inline constexpr int AUDIO_OUT_CLOCK_ID = 1;
inline constexpr int AUDIO_OUT_FU_ID = 3;
inline constexpr int AUDIO_IN_CLOCK_ID = 5;
inline constexpr int AUDIO_IN_FU_ID = 7;

// Vendor entities, addressed like the entities above.
inline constexpr int AUDIO_IN_SET_MIC_20_DB = 90;
inline constexpr int AUDIO_IN_SET_48V = 91;
inline constexpr int I2C_SEND_TO_DEVICE = 92;
inline constexpr int DEVICE_ID_CHECK = 93;
inline constexpr int TURN_OFF_OTG_CHIP = 94;
inline constexpr int TURN_ON_OTG_CHIP = 95;
inline constexpr int START_OTA = 96;
inline constexpr int CHECK_DATA = 97;
inline constexpr int GET_UUID = 98;
inline constexpr int GET_UID = 99;
inline constexpr int MIC_INT_SWITCH = 100;
inline constexpr int GET_FIRMWARE_VERSION = 101;

// Fields of bmRequestType.
inline constexpr int ENDPOINT_IN = 0x80;
inline constexpr int ENDPOINT_OUT = 0x00;
inline constexpr int REQUEST_TYPE_STANDARD = 0x00;
inline constexpr int REQUEST_TYPE_CLASS = 0x20;
inline constexpr int REQUEST_TYPE_VENDOR = 0x40;
inline constexpr int REQUEST_TYPE_RESERVED = 0x60;
inline constexpr int RECIPIENT_DEVICE = 0;
inline constexpr int RECIPIENT_INTERFACE = 1;
inline constexpr int RECIPIENT_ENDPOINT = 2;
inline constexpr int RECIPIENT_OTHER = 3;

inline constexpr int OTG_CHIP_I2C_ADDDRESS = 0x75;
inline constexpr int OTG_OTA_START_I2C_REG = 5;

// Feature-unit control selectors.
inline constexpr int AUDIO_FU_CONTROL_UNDEF = 0;
inline constexpr int AUDIO_FU_CONTROL_MUTE = 1;
inline constexpr int AUDIO_FU_CONTROL_VOLUME = 2;
inline constexpr int AUDIO_FU_CONTROL_BASS = 3;
inline constexpr int AUDIO_FU_CONTROL_MID = 4;
inline constexpr int AUDIO_FU_CONTROL_TREBLE = 5;
inline constexpr int AUDIO_FU_CONTROL_EQUALIZER = 6;
inline constexpr int AUDIO_FU_CONTROL_AGC = 7;
inline constexpr int AUDIO_FU_CONTROL_DELAY = 8;
inline constexpr int AUDIO_FU_CONTROL_BASS_BOOST = 9;
inline constexpr int AUDIO_FU_CONTROL_LOUDNESS = 10;
inline constexpr int AUDIO_FU_CONTROL_INP_GAIN = 11;
inline constexpr int AUDIO_FU_CONTROL_INP_GAIN_PAD = 12;
inline constexpr int AUDIO_FU_CONTROL_PHASE_INVERT = 13;
inline constexpr int AUDIO_FU_CONTROL_UNDERFLOW = 14;
inline constexpr int AUDIO_FU_CONTROL_OVERFLOW = 15;
inline constexpr int AUDIO_FU_CONTROL_LATENCY = 16;

// Audio-control interface descriptor subtypes.
inline constexpr int AUDIO_CONTROL_UNDEF = 0;
inline constexpr int AUDIO_CONTROL_HEADER = 1;
inline constexpr int AUDIO_CONTROL_INPUT_TERMINAL = 2;
inline constexpr int AUDIO_CONTROL_OUTPUT_TERMINAL = 3;
inline constexpr int AUDIO_CONTROL_MIXER_UNIT = 4;
inline constexpr int AUDIO_CONTROL_SELECTOR_UNIT = 5;
inline constexpr int AUDIO_CONTROL_FEATURE_UNIT = 6;
inline constexpr int AUDIO_CONTROL_EFFECT_UNIT = 7;
inline constexpr int AUDIO_CONTROL_PROCESSING_UNIT = 8;
inline constexpr int AUDIO_CONTROL_EXTENSION_UNIT = 9;
inline constexpr int AUDIO_CONTROL_CLOCK_SOURCE = 10;
inline constexpr int AUDIO_CONTROL_CLOCK_SELECTOR = 11;
inline constexpr int AUDIO_CONTROL_CLOCK_MULTIPLIER = 12;
inline constexpr int AUDIO_CONTROL_SAMPLERATE_CONVERTER = 13;

// A plain class, not a Qt object. Failures are exceptions: DeviceNotFound,
// UsbError (the libusb code and name) and Error for an argument that no
// request can carry or a reply too short to decode.
class ControlZR4Endpoint0 {
public:
    // Finds the first device with the build's vendor identifier and product
    // identifier 1, opens it, prints its six identity lines and reads its
    // firmware version.
    ControlZR4Endpoint0();
    ~ControlZR4Endpoint0();
    ControlZR4Endpoint0(const ControlZR4Endpoint0&) = delete;
    ControlZR4Endpoint0& operator=(const ControlZR4Endpoint0&) = delete;

    // The process's one libusb context, initialised at its first use and
    // never released.
    static libusb_context* context();

    // Class GET CUR: value is wValue (0..65535), index the entity (0..255),
    // length wLength. Returns the bytes received; fewer than length is no error.
    std::vector<std::uint8_t> vestrel_control_read(int value, int index, int length);
    // Class SET CUR with data as the data stage. Returns the number of bytes sent.
    int vestrel_control_write(int value, int index, const std::vector<std::uint8_t>& data);
    // Closes the handle; requests made afterwards fail.
    void handle_close();

    // Flags of the vendor entities: channel 1..8, the state travels in wValue.
    int set_mic_20_db(int channel, bool enable);
    int read_mic_20_db(int channel);
    int set_48V(int channel, bool enable);
    int read_48V(int channel);
    int set_mic_int_switch(int channel, bool enable);
    int read_mic_int_switch(int channel);

    // Mutes and volumes of the feature units: channel 0 (master) .. 255.
    int set_mic_mute(int channel, bool enable);
    int read_mic_mute(int channel);
    int set_mic_volume(int channel, int volume);
    int read_mic_volume(int channel);
    int set_headphone_volume(int channel, int volume);
    int read_headphone_volume(int channel);
    int set_headphone_mute(int channel, bool enable);
    int read_headphone_mute(int channel);

private:
    // `control` names what the request is for in a failure's message ("20dB").
    int setFlag(const char* operation, const char* control, int entity, int channel, bool enable);
    int readFlag(const char* operation, const char* control, int entity, int channel);
    int setMute(const char* operation, const char* control, int entity, int channel, bool enable);
    int readMute(const char* operation, const char* control, int entity, int channel);
    int setVolume(const char* operation, const char* control, int entity, int channel, int volume);
    int readVolume(const char* operation, const char* control, int entity, int channel);
    // The transfers; `what` starts the message of a failed request.
    std::vector<std::uint8_t> controlRead(int value, int index, int length,
                                          const std::string& what);
    int controlWrite(int value, int index, const std::vector<std::uint8_t>& data,
                     const std::string& what);
    void requireOpen(const char* operation) const;

    libusb_device* dev = nullptr;
    libusb_device_handle* handle = nullptr;
};

} // namespace vestrel
