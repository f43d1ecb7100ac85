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
class UsbError : public Error {
public:
    UsbError(int code, const std::string& name, const std::string& context = {})
        : Error(context.empty() ? name : context + ": " + name), code_(code), name_(name) {}
    int code() const { return code_; }
    const std::string& name() const { return name_; }

private:
    int code_;
    std::string name_;
};

// A settings, theme or panel file that cannot be used: names the file, the key and the reason.
class ConfigError : public Error {
public:
    using Error::Error;
};

} // namespace vestrel
