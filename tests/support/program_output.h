#pragma once

// What a started program writes, read while the caller waits on it. A pipe
// holds 64 KiB: once nobody reads it, the program stops in its next write,
// whatever it was doing, and a wait that does not read may wait for ever for
// what the program was about to do. So every wait on a started program goes
// through waitUntil(), which reads both streams while it waits.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <functional>

namespace vestrel::test {

class ProgramOutput {
public:
    explicit ProgramOutput(QProcess& process) : process_(process) {}
    ProgramOutput(const ProgramOutput&) = delete;
    ProgramOutput& operator=(const ProgramOutput&) = delete;

    // Reads until `done` holds: true then. False when the program ended first
    // (`done` is asked once more after its last output) or after `timeoutMs`.
    // `done` is asked after every read and at least every `pollMs`, so it may
    // also look at what the program changes elsewhere (a file, a log).
    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30000, int pollMs = 10) {
        const QDeadlineTimer deadline(timeoutMs);
        for (bool looked = false;; looked = true) {
            take();
            if (done())
                return true;
            if (process_.state() == QProcess::NotRunning) {
                take();
                return done();
            }
            // The program is looked at once even with no time left: only a
            // wait on it brings its output, and news of its end, in.
            if (looked && deadline.hasExpired())
                return false;
            // Reads whichever stream has something; returns early only for
            // the current read channel, otherwise after `pollMs`.
            process_.waitForReadyRead(int(std::min<qint64>(pollMs, deadline.remainingTime())));
        }
    }
    // Waits for the program's end, reading meanwhile; false after `timeoutMs`.
    bool waitForEnd(int timeoutMs = 30000) {
        return waitUntil([this] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
    }
    // Reads for `ms`, or until the program ends.
    void readFor(int ms) {
        waitUntil([] { return false; }, ms);
    }

    // Everything read so far, each stream whole (merged channels: all in `out`).
    QByteArray out;
    QByteArray err;

private:
    // Only the streams the program has: asked for one it merged or
    // forwarded, Qt prints a warning at every poll.
    void take() {
        const QProcess::ProcessChannelMode mode = process_.processChannelMode();
        if (mode != QProcess::ForwardedChannels && mode != QProcess::ForwardedOutputChannel)
            out += process_.readAllStandardOutput();
        if (mode == QProcess::SeparateChannels || mode == QProcess::ForwardedOutputChannel)
            err += process_.readAllStandardError();
    }

    QProcess& process_;
};

} // namespace vestrel::test
