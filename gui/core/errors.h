#pragma once

#include <stdexcept>
#include <string>

namespace vestrel {

// Base of the program's own errors; what() is the text printed when one ends start-up.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No USB device with the ZR4's vendor and product identifiers.
class DeviceNotFound : public Error {
public:
    DeviceNotFound() : Error("Device not found") {}
};

// A failed libusb call: the libusb error code and its name (e.g. -9, "LIBUSB_ERROR_PIPE").
// With a cause in words the name follows it in brackets: "context: cause (name)".
class UsbError : public Error {
public:
    UsbError(int code, const std::string& name, const std::string& context = {},
             const std::string& cause = {})
        : Error(message(name, context, cause)), code_(code), name_(name) {}
    int code() const { return code_; }
    const std::string& name() const { return name_; }

private:
    static std::string message(const std::string& name, const std::string& context,
                               const std::string& cause) {
        const std::string tail = cause.empty() ? name : cause + " (" + name + ")";
        return context.empty() ? tail : context + ": " + tail;
    }

    int code_;
    std::string name_;
};

// A failure after a control's change took effect (the ZR4 took it; storing it
// failed): the control keeps the change. Any other failure of a control's
// value hook means the change did not take effect, and the control is put back.
class ChangeKept : public Error {
public:
    using Error::Error;
};

// A settings, theme or panel value that cannot be used: names its source (the
// file, or the record handed in), the key and the reason.
class ConfigError : public Error {
public:
    using Error::Error;
};

} // namespace vestrel
