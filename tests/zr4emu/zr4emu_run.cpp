// zr4emu-run: runs a program against the emulated ZR4.
//
//   zr4emu-run [--stall=MATCH | --no-reply=MATCH]... LOG_FILE PROGRAM [ARGUMENT...]
//
// Puts one emulated ZR4 (the build's vendor identifier, product 1, bus 001,
// device 002) on a umockdev test bed, starts PROGRAM with its ARGUMENTs under
// the umockdev preload so that its libusb sees that device and nothing else,
// and waits for it. Every request the device receives is appended to LOG_FILE
// (emptied first), one line each: the 8 setup bytes, "|", the data stage, and
// " STALL" when the device refused the request, " NO REPLY" when it left it
// unanswered.
//
// --stall and --no-reply make the device refuse, or never answer, the SET CUR
// requests that MATCH selects: "VALUE:INDEX", each four hex digits as wValue
// and wIndex, or "*" for any (e.g. "*:6400", "0201:0700").
//
// Exit status: the program's own; 128 + the signal number when a signal ended
// it; 127 when it could not be started; 2 for a wrong command line.
// SIGINT, SIGTERM and SIGHUP are passed on to the program, so the test bed is
// always cleaned up after it.

#include "zr4emu.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

volatile sig_atomic_t child = 0;

void forwardSignal(int signal) {
    if (child > 0)
        ::kill(child, signal);
}

std::optional<std::uint16_t> hexField(const std::string& text) {
    if (text == "*")
        return std::nullopt;
    if (text.size() != 4 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::invalid_argument(text);
    return std::uint16_t(std::stoul(text, nullptr, 16));
}

// "--stall=VALUE:INDEX" or "--no-reply=VALUE:INDEX"; false for anything else.
bool parseFault(const std::string& argument,
                std::vector<std::pair<vestrel::zr4emu::Match, vestrel::zr4emu::Fault>>& faults) {
    using vestrel::zr4emu::Fault;
    Fault fault;
    std::string match;
    if (argument.rfind("--stall=", 0) == 0) {
        fault = Fault::Stall;
        match = argument.substr(8);
    } else if (argument.rfind("--no-reply=", 0) == 0) {
        fault = Fault::NoReply;
        match = argument.substr(11);
    } else {
        return false;
    }
    const auto colon = match.find(':');
    if (colon == std::string::npos)
        throw std::invalid_argument(match);
    faults.push_back(
        {{0x21, 0x01, hexField(match.substr(0, colon)), hexField(match.substr(colon + 1))}, fault});
    return true;
}

void preloadUmockdev() {
    const char* preload = std::getenv("LD_PRELOAD");
    std::string value = preload ? preload : "";
    if (value.find("libumockdev-preload") != std::string::npos)
        return;
    value = value.empty() ? "libumockdev-preload.so.0" : "libumockdev-preload.so.0:" + value;
    ::setenv("LD_PRELOAD", value.c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<vestrel::zr4emu::Match, vestrel::zr4emu::Fault>> faults;
    int first = 1;
    try {
        while (first < argc && parseFault(argv[first], faults))
            ++first;
    } catch (const std::exception&) {
        first = argc; // a malformed match: show the usage
    }
    if (argc - first < 2) {
        std::fprintf(stderr,
                     "usage: %s [--stall=VALUE:INDEX | --no-reply=VALUE:INDEX]... LOG_FILE "
                     "PROGRAM [ARGUMENT...]\n",
                     argv[0]);
        return 2;
    }
    argv += first - 1; // LOG_FILE is argv[1] from here on
    const std::string logFile = argv[1];
    if (!std::ofstream(logFile, std::ios::trunc)) {
        std::fprintf(stderr, "zr4emu-run: cannot write %s\n", logFile.c_str());
        return 2;
    }

    try {
        vestrel::zr4emu::Bus bus;
        vestrel::zr4emu::DeviceOptions options;
        options.logFile = logFile;
        // The program has ended by the time the device goes: nobody to tell.
        options.announceRemoval = false;
        vestrel::zr4emu::Device zr4(bus, options);
        for (const auto& [match, fault] : faults)
            zr4.fail(match, fault);

        struct sigaction action {};
        action.sa_handler = forwardSignal;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            ::sigaction(signal, &action, nullptr);

        // Everything the child needs is prepared here: after fork() in a process
        // with threads it may only exec or _exit.
        preloadUmockdev();
        const std::string cannotStart = std::string("zr4emu-run: cannot start ") + argv[2] + ": ";
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("zr4emu-run: fork");
            return 127;
        }
        if (pid == 0) {
            ::execvp(argv[2], argv + 2);
            const char* reason = std::strerror(errno);
            (void)!::write(STDERR_FILENO, cannotStart.data(), cannotStart.size());
            (void)!::write(STDERR_FILENO, reason, std::strlen(reason));
            (void)!::write(STDERR_FILENO, "\n", 1);
            ::_exit(127);
        }
        child = pid;
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                std::perror("zr4emu-run: waitpid");
                return 127;
            }
        }
        child = 0;
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        return 128 + WTERMSIG(status);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zr4emu-run: %s\n", e.what());
        return 127;
    }
}
