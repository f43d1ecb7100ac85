// The launcher runs a program against the emulated ZR4 and logs what it sent.
#include "support/program_output.h"
#include "vendor_id.h"

#include <QtTest>

namespace {
// Vendor and product identifier as the "Device found:" line shows them.
const QString kIds = QString::asprintf("%04x:0001", VESTREL_VENDOR_ID);
} // namespace

// Each row runs zr4emu-run as options, then the log file path, then the program and its arguments,
// and checks its exit code, the logged requests, the program's first output line and its standard
// error.
class TestZr4emuRun : public QObject {
    Q_OBJECT

    QString bin(const QString& name) const {
        // Every binary this test starts is looked up beside the test executable.
        return QCoreApplication::applicationDirPath() + "/" + name;
    }

private slots:
    void runsProgramAgainstEmulatedZr4_data() {
        QTest::addColumn<QStringList>("options"); // before the log file
        QTest::addColumn<QStringList>("program"); // after the log file
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("firstLine"); // of the program's standard output
        QTest::addColumn<QString>("error");     // part of the standard error

        // The lines every zr4probe run below logs before its own request, in formatRequest's form:
        // string descriptor reads, then a GET CUR of the firmware-version entity.
        const QStringList opened = {
            "80 06 00 03 00 00 04 00 | 04 03 09 04",
            "80 06 01 03 09 04 FF 00 | 10 03 56 00 65 00 73 00 74 00 72 00 65 00 6C 00",
            "80 06 00 03 00 00 04 00 | 04 03 09 04",
            "80 06 02 03 09 04 FF 00 | 08 03 5A 00 52 00 34 00",
            "80 06 00 03 00 00 04 00 | 04 03 09 04",
            "80 06 03 03 09 04 FF 00 | 16 03 5A 00 52 00 34 00 2D 00 30 00 30 00 30 00 31 00 32 "
            "00 33 00",
            "A1 01 00 00 00 65 0A 00 | 01 04 02 00 20 26 12 14 00 00",
        };
        // With 42 and 3, the SET CUR carries 42 as 2A 00, and the launcher exits with the
        // program's status 3.
        QTest::newRow("the program's requests and exit status")
            << QStringList() << QStringList{bin("zr4probe"), "42", "3"} << 3
            << (opened + QStringList{"21 01 01 02 00 07 02 00 | 2A 00"})
            << "Device found: Bus 001 Device 002: ID " + kIds << QString();
        // -1 goes out as FF FF, its 16-bit two's complement, and status 0 passes through
        // unchanged.
        QTest::newRow("status 0") << QStringList() << QStringList{bin("zr4probe"), "-1", "0"} << 0
                                  << (opened + QStringList{"21 01 01 02 00 07 02 00 | FF FF"})
                                  << "Device found: Bus 001 Device 002: ID " + kIds << QString();
        // Status 127 with an empty log: the program never ran, so the device saw no request.
        QTest::newRow("a program that does not exist")
            << QStringList() << QStringList{bin("no-such-program")} << 127 << QStringList()
            << QString() << "zr4emu-run: cannot start " + bin("no-such-program");
        // The rule matches wValue 0201 and wIndex 0700 of that SET CUR; the stall reaches the
        // program as LIBUSB_ERROR_PIPE, and it exits with 1.
        QTest::newRow("a stalled request")
            << QStringList{"--stall=0201:0700"} << QStringList{bin("zr4probe"), "42", "3"} << 1
            << (opened + QStringList{"21 01 01 02 00 07 02 00 | 2A 00 STALL"})
            << "Device found: Bus 001 Device 002: ID " + kIds << "LIBUSB_ERROR_PIPE";
        // The * leaves wValue open; the request is never completed, so libusb reports a timeout.
        QTest::newRow("an unanswered request, any value")
            << QStringList{"--no-reply=*:0700"} << QStringList{bin("zr4probe"), "42", "3"} << 1
            << (opened + QStringList{"21 01 01 02 00 07 02 00 | 2A 00 NO REPLY"})
            << "Device found: Bus 001 Device 002: ID " + kIds << "LIBUSB_ERROR_TIMEOUT";
        // wValue 0300 does not match the SET CUR, so the run ends exactly as in the first row.
        QTest::newRow("a rule for another request")
            << QStringList{"--stall=0201:0300"} << QStringList{bin("zr4probe"), "42", "3"} << 3
            << (opened + QStringList{"21 01 01 02 00 07 02 00 | 2A 00"})
            << "Device found: Bus 001 Device 002: ID " + kIds << QString();
        // Rejected before any program runs: status 2 and the usage text.
        QTest::newRow("a malformed rule")
            << QStringList{"--stall=07:0700"} << QStringList{bin("zr4probe"), "42", "3"} << 2
            << QStringList() << QString() << "usage:";
        QTest::newRow("no program given")
            << QStringList() << QStringList() << 2 << QStringList() << QString() << "usage:";
    }

    void runsProgramAgainstEmulatedZr4() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, program);
        QFETCH(int, status);
        QFETCH(QStringList, log);
        QFETCH(QString, firstLine);
        QFETCH(QString, error);

        // Each row gets its own directory, because the device appends to its log file and an
        // earlier row's lines would otherwise remain.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString logFile = dir.filePath("zr4.log");
        QProcess run;
        vestrel::test::ProgramOutput output(run);
        run.start(bin("zr4emu-run"), options + QStringList{logFile} + program);
        // The row fails if the launcher has not ended within 30 seconds.
        QVERIFY(output.waitForEnd(30000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromUtf8(output.out);
        const QString err = QString::fromUtf8(output.err);
        QCOMPARE(run.exitCode(), status);

        QFile file(logFile);
        // Status 2 means the launcher stopped at its arguments, so only the standard error is
        // compared.
        if (program.isEmpty() || status == 2) {
            QVERIFY(err.contains(error));
            return;
        }
        // The program-not-found row expects an empty log, so the file must exist even then.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // SkipEmptyParts drops the empty piece after the final newline.
        QCOMPARE(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts), log);
        // This is the text before the first newline; empty output gives an empty string, as the
        // 127 row expects.
        QCOMPARE(out.section('\n', 0, 0), firstLine);
        if (!error.isEmpty())
            QVERIFY2(err.contains(error), qPrintable(err));
        else // tearing the emulated device down prints nothing either
            QCOMPARE(err, QString());
    }
};

QTEST_GUILESS_MAIN(TestZr4emuRun)
#include "test_zr4emu_run.moc"
