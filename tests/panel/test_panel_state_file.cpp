/*
 * Tests the panel's state store. iniText turns Values into fixed-order "[DEFAULT]" text, and
 * parseIni reads such text back into ReadValues together with printable problem lines.
 * readStateFile and writeStateFile use config.ini in a "Vestrel" folder under XDG_DATA_HOME, and
 * removeLeftoverTemporaries sweeps what an interrupted write left there. XDG_DATA_HOME points at a
 * shared temporary home, and tests that move it to another folder set it back. A read that could
 * block runs on its own thread under a time limit.
 */
#include "gui/core/errors.h"
#include "gui/uis/windows/main_window/panel_state_file.h"
#include "support/file_bytes.h"
#include "support/small_disk.h"
#include "support/state_folder_events.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace vestrel;
using panel_state::ReadValues;
using panel_state::Values;
using test::readBytes;
using test::writeBytes;

// Registering ReadValues lets the data functions use it as a QTest column type.
Q_DECLARE_METATYPE(ReadValues)

namespace {
// Builds a ReadValues in which only the given key holds a value; every other key stays without
// one.
ReadValues only(panel_state::Key key, int value) {
    ReadValues values;
    values[key] = value;
    return values;
}

// What a read of the stored state gave: its text, or the error it ended with.
struct ReadOutcome {
    // Stays false when the read had not finished within five seconds.
    bool endedInTime = false;
    // Holds the file's text only when the read succeeded; otherwise error holds the message.
    std::optional<QByteArray> text;
    QString error;
};

// Reads the stored state on a thread of its own, so that a read that blocks
// fails the test instead of hanging it. A reader held in the open of a FIFO
// at `path` is then let go by opening the other end.
ReadOutcome readStateFileBounded(const QString& path) {
    ReadOutcome outcome;
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    // The thread captures outcome and ended by reference, which holds because the join below comes
    // before the return. Both catch clauses stop an exception from leaving the thread, which would
    // end the whole program.
    std::thread reader([&outcome, &ended] {
        try {
            outcome.text = panel_state::readStateFile();
        } catch (const Error& e) {
            outcome.error = QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            outcome.error = "unexpected exception: " + QString::fromUtf8(e.what());
        }
        ended.set_value();
    });
    // First waits up to five seconds and records whether the read finished. Only if it did not,
    // the loop opens the path for writing every 100 ms. A non-blocking write open on a FIFO
    // succeeds once a reader is waiting, which releases a reader blocked in its own open.
    outcome.endedInTime = end.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    while (end.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    // Joining before returning keeps outcome and ended alive for as long as the thread uses them.
    reader.join();
    return outcome;
}
} // namespace

class PanelStateFileTest : public QObject {
    Q_OBJECT
private slots:
    // A failure to create the shared home stops the run, since every test places the state folder
    // under it.
    void initTestCase() {
        QVERIFY(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }

    // Fields go in the order micvolume, micint, mic20db, mic48v, speakervolume, mutestatus,
    // dimstatus, as the texts show. Values are written as given without clamping, and the text
    // ends with an empty line.
    void writtenText_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("initial state")
            << Values{0, 0, 0, 0, -80, 0, 0}
            << QByteArray("[DEFAULT]\nmicvolume = 0\nmicint = 0\nmic20db = 0\nmic48v = 0\n"
                          "speakervolume = -80\nmutestatus = 0\ndimstatus = 0\n\n");
        QTest::newRow("values kept as given")
            << Values{100, 2, 1, 1, 0, 1, 1}
            << QByteArray("[DEFAULT]\nmicvolume = 100\nmicint = 2\nmic20db = 1\nmic48v = 1\n"
                          "speakervolume = 0\nmutestatus = 1\ndimstatus = 1\n\n");
    }
    void writtenText() {
        QFETCH(Values, values);
        QFETCH(QByteArray, text);
        QCOMPARE(panel_state::iniText(values), text);
    }

    // Keys match in any case and may be separated by "=" or ":" with or without blanks. Only the
    // case-sensitive section "[DEFAULT]" counts. Comments, blank lines, unknown keys and entries
    // in other sections are skipped without a problem, while a bad value is a problem that leaves
    // the other entries in force.
    void readingRules_data() {
        using namespace panel_state;
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<ReadValues>("expected");
        QTest::addColumn<int>("problems");
        QTest::newRow("upper-case key")
            << QByteArray("[DEFAULT]\nMICVOLUME = 10\n") << only(MicVolume, 10) << 0;
        QTest::newRow("colon, mixed case")
            << QByteArray("[DEFAULT]\nmicVolume: 10\n") << only(MicVolume, 10) << 0;
        QTest::newRow("no blanks")
            << QByteArray("[DEFAULT]\nmicvolume=10\n") << only(MicVolume, 10) << 0;
        QTest::newRow("other section ignored")
            << QByteArray("[DEFAULT]\n[other]\nmicvolume = 10\n") << ReadValues{} << 0;
        QTest::newRow("section name is case-sensitive")
            << QByteArray("[default]\nmicvolume = 10\n") << ReadValues{} << 0;
        QTest::newRow("comments, blanks, unknown keys")
            << QByteArray("# c\n[DEFAULT]\n; c\n\n   \nvolume = 3\nmic48v = 1\n") << only(Mic48V, 1)
            << 0;
        QTest::newRow("sign and leading zeros")
            << QByteArray("[DEFAULT]\nspeakervolume = -30\nmicvolume = +5\nmicint = 007\n") <<
            [] {
                ReadValues v;
                v[MicVolume] = 5;
                v[MicInt] = 7;
                v[SpeakerVolume] = -30;
                return v;
            }()
            << 0;
        // Range is no concern of the parser; 150 is returned as is.
        QTest::newRow("out of range kept for the control to clamp")
            << QByteArray("[DEFAULT]\nmicvolume = 150\n") << only(MicVolume, 150) << 0;
        // A number past the range of int saturates to INT_MIN and counts as no problem.
        QTest::newRow("beyond int saturates")
            << QByteArray("[DEFAULT]\nspeakervolume = -99999999999999999999\n")
            << only(SpeakerVolume, INT_MIN) << 0;
        QTest::newRow("bad value skipped, the rest applies")
            << QByteArray("[DEFAULT]\nmicvolume = 1x\nmicint = 1\n") << only(MicInt, 1) << 1;
        // There are no inline comments: "1 ; on" is a bad value, like an empty one, giving two
        // problems.
        QTest::newRow("empty and inline-comment values are bad")
            << QByteArray("[DEFAULT]\nmicvolume =\nmicint = 1 ; on\n") << ReadValues{} << 2;
        // The line splits at the first "=", so the value "1=2" is not a number.
        QTest::newRow("first separator splits")
            << QByteArray("[DEFAULT]\nmicvolume = 1=2\n") << ReadValues{} << 1;
        QTest::newRow("carriage returns tolerated")
            << QByteArray("[DEFAULT]\r\nmic20db = 1\r\n") << only(Mic20db, 1) << 0;
        QTest::newRow("carriage returns alone end lines")
            << QByteArray("[DEFAULT]\rmicvolume = 10\rmic20db = 1\r") <<
            [] {
                ReadValues v;
                v[MicVolume] = 10;
                v[Mic20db] = 1;
                return v;
            }()
            << 0;
        QTest::newRow("mixed line ends, no end on the last line")
            << QByteArray("[DEFAULT]\r\nmicint = 1\rmic48v = 1\nmutestatus = 1") <<
            [] {
                ReadValues v;
                v[MicInt] = 1;
                v[Mic48V] = 1;
                v[MuteStatus] = 1;
                return v;
            }()
            << 0;
        QTest::newRow("line that is no entry")
            << QByteArray("[DEFAULT]\nnonsense\nmic20db = 1\n") << only(Mic20db, 1) << 1;
        // Entries before any section belong to no section and are skipped silently.
        QTest::newRow("entry before any section is ignored")
            << QByteArray("micvolume = 4\n[DEFAULT]\n") << ReadValues{} << 0;
        QTest::newRow("key given twice: the last one")
            << QByteArray("[DEFAULT]\nmicint = 1\nmicint = 0\n") << only(MicInt, 0) << 0;
        // A value made of non-ASCII bytes is not read as a number and counts as a problem.
        QTest::newRow("non-ASCII value")
            << QByteArray("[DEFAULT]\nmicvolume = \xd9\xa3\n") << ReadValues{} << 1;
    }
    void readingRules() {
        QFETCH(QByteArray, text);
        QFETCH(ReadValues, expected);
        QFETCH(int, problems);
        const auto result = panel_state::parseIni(text);
        QCOMPARE(result.values, expected);
        QCOMPARE(result.problems.size(), problems);
    }

    // The message for a bad value contains both the key and the value that was refused.
    void badValueMessageNamesKeyAndValue() {
        const auto result = panel_state::parseIni("[DEFAULT]\nmutestatus = yes\n");
        QCOMPARE(result.problems.size(), 1);
        QVERIFY(result.problems[0].contains("mutestatus"));
        QVERIFY(result.problems[0].contains("yes"));
    }

    // Line numbers count "\r\n", "\n" and "\r" alike; past ten problem lines
    // one line gives the count of the rest.
    void problemLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("numbered across line ends")
            << QByteArray("[DEFAULT]\r\none\rtwo\n\r\nthree")
            << QStringList{"config.ini: line 2 ignored: one", "config.ini: line 3 ignored: two",
                           "config.ini: line 5 ignored: three"};
        QByteArray ten, twentyFive;
        QStringList firstTen;
        // Twenty-five numbered junk lines. The first ten form their own text and give the ten
        // expected problem lines.
        for (int i = 1; i <= 25; ++i) {
            const QByteArray line = "junk" + QByteArray::number(i) + "\n";
            if (i <= 10) {
                ten += line;
                firstTen << QStringLiteral("config.ini: line %1 ignored: junk%1").arg(i);
            }
            twentyFive += line;
        }
        QTest::newRow("ten are all listed") << ten << firstTen;
        // The 25 junk lines and the one bad value make 26 problems: ten are listed and one line
        // counts the other 16.
        QTest::newRow("the rest counted")
            << twentyFive + "[DEFAULT]\nmicvolume = x\n"
            << firstTen + QStringList{"config.ini: 16 more problem lines not shown"};
    }
    void problemLines() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, problems);
        QCOMPARE(panel_state::parseIni(text).problems, problems);
    }

    // A large file of junk is read in one pass: no work per line beyond the line.
    void largeFileReadQuickly() {
        QByteArray text;
        const QByteArray junk[] = {"no entry here at all, just words and more words\n",
                                   "[unterminated section\r\n",
                                   "key = value in another section : with = more\r",
                                   "[DEFAULT]\n",
                                   "unknown = 12345678901234567890\n",
                                   "micvolume = not a number at all but a long line\n"};
        // Cycles the six junk lines until the text passes 10 MiB, then appends one valid entry at
        // the end.
        for (int i = 0; text.size() < 10 * 1024 * 1024; ++i)
            text += junk[i % 6];
        text += "[DEFAULT]\nmicvolume = 33\n";
        QElapsedTimer timer;
        timer.start();
        const auto result = panel_state::parseIni(text);
        const qint64 elapsed = timer.elapsed();
        // The final entry wins over the bad micvolume lines before it.
        QCOMPARE(result.values[panel_state::MicVolume], std::optional<int>(33));
        // Eleven lines means ten listed problems plus the count line.
        QCOMPARE(result.problems.size(), 11);
#if defined(__SANITIZE_ADDRESS__)
        // Instrumented code runs many times slower; this still catches work per
        // line that does not belong there.
        const qint64 limit = 30000;
#else
        // The limit is in milliseconds, as returned by QElapsedTimer::elapsed.
        const qint64 limit = 1000;
#endif
        QVERIFY2(elapsed < limit, qPrintable(QStringLiteral("%1 ms for 10 MB").arg(elapsed)));
    }

    // The printed line shows the value quoted, so an empty one is visible, and
    // control characters as escapes, so none reaches the terminal raw.
    void problemLinesShowValuesPlainly_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        // The empty value appears as two quotes, so the line shows that nothing was given.
        QTest::newRow("empty value")
            << QByteArray("[DEFAULT]\nmicvolume =\n")
            << "config.ini: micvolume = \"\" is not a whole number; skipped";
        QTest::newRow("control characters in a value")
            << QByteArray("[DEFAULT]\nmicvolume = 1\x1b[2J\t2\n")
            << "config.ini: micvolume = \"1\\x1b[2J\\x092\" is not a whole number; skipped";
        QTest::newRow("control characters in a line") << QByteArray("[DEFAULT]\nno\x07"
                                                                    "entry\n")
                                                      << "config.ini: line 2 ignored: no\\x07entry";
        // DEL and the C1 controls (as UTF-8) are commands to some terminals too;
        // U+00A0 is the first character past them.
        QTest::newRow("DEL and C1 controls in a value")
            << QByteArray("[DEFAULT]\nmicvolume = 1\x7f\xc2\x80\xc2\x9b"
                          "2J\xc2\x9f\xc2\xa0"
                          "3\n")
            << "config.ini: micvolume = \"1\\x7f\\x80\\x9b2J\\x9f\u00a03\" is not a whole "
               "number; skipped";
        QTest::newRow("C1 control in a line")
            << QByteArray("[DEFAULT]\nno\xc2\x9b"
                          "31mentry\n")
            << "config.ini: line 2 ignored: no\\x9b31mentry";
        // Shown text is cut after 40 characters, counted before escaping.
        const QByteArray forty(40, 'v');
        QTest::newRow("value of 40 characters shown whole")
            << "[DEFAULT]\nmicvolume = " + forty + "\n"
            << QString("config.ini: micvolume = \"" + forty + "\" is not a whole number; skipped");
        QTest::newRow("longer value cut")
            << "[DEFAULT]\nmicvolume = " + forty + "w\n"
            << QString("config.ini: micvolume = \"" + forty + "[...]\" is not a whole number; skipped");
        QTest::newRow("line of 40 characters shown whole")
            << "[DEFAULT]\n" + forty + "\n" << QString("config.ini: line 2 ignored: " + forty);
        // A line of NUL bytes is cut to forty escaped NULs, however long it is.
        QTest::newRow("10 MB line of NUL bytes")
            << "[DEFAULT]\n" + QByteArray(10 * 1024 * 1024, '\0') + "\n"
            << "config.ini: line 2 ignored: " + QString("\\x00").repeated(40) + "[...]";
        // 39 ones and two ESC characters make 41 characters. The cut falls after the first ESC,
        // which appears escaped, and the escape text does not count toward the forty.
        QTest::newRow("escapes at the cut")
            << "[DEFAULT]\nmicvolume = " + QByteArray(39, '1') + "\x1b\x1b\n"
            << QString("config.ini: micvolume = \"" + QByteArray(39, '1') +
                       "\\x1b[...]\" is not a whole number; skipped");
        // A character outside the BMP is two UTF-16 units; it is never split.
        QTest::newRow("no half character at the cut")
            << "[DEFAULT]\n" + QByteArray(39, 'x') + "\xf0\x9f\x98\x80\n"
            << QString("config.ini: line 2 ignored: " + QByteArray(39, 'x') + "[...]");
    }
    void problemLinesShowValuesPlainly() {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QCOMPARE(panel_state::parseIni(text).problems, QStringList{problem});
    }

    // Only a regular file up to the size limit is read, also through a link;
    // anything else is an error naming the file, and is left as it was.
    void storedFileReading_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("readable");
        // The rows sit at the limit and one byte past it, so the check is on the size exactly.
        const qint64 limit = panel_state::maxStateFileSize;
        QTest::newRow("file at the size limit") << "file" << limit << true;
        QTest::newRow("file one byte over the limit") << "file" << limit + 1 << false;
        QTest::newRow("link to a file elsewhere") << "link to file" << qint64(150) << true;
        QTest::newRow("link to a device") << "link to /dev/null" << qint64(0) << false;
        QTest::newRow("folder") << "folder" << qint64(0) << false;
        QTest::newRow("fifo") << "fifo" << qint64(0) << false;
    }
    void storedFileReading() {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        QFETCH(bool, readable);
        // Each row gets its own data folder. The guard points XDG_DATA_HOME back at the shared
        // home even when a check fails.
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        const auto restoreHome =
            qScopeGuard([this] { qputenv("XDG_DATA_HOME", home.path().toUtf8()); });
        // The state folder is created first, then the state file's path is made into the kind this
        // row asks for.
        QVERIFY(QDir().mkpath(panel_state::stateFolder()));
        const QString path = panel_state::stateFilePath();
        if (kind == "file") {
            // resize extends the empty new file to the wanted size.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
        } else if (kind == "link to file") {
            QFile target(data.path() + "/elsewhere.ini");
            QVERIFY(target.open(QIODevice::WriteOnly) && target.resize(size));
            target.close();
            QVERIFY(QFile::link(target.fileName(), path));
        } else if (kind == "link to /dev/null") {
            QVERIFY(QFile::link("/dev/null", path));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        // A snapshot of link target, folder or not, and size; comparing it before and after the
        // read shows the read changed none of them.
        const auto what = [&] {
            const QFileInfo info(path);
            return QStringList{info.isSymLink() ? info.symLinkTarget() : QString(),
                               info.isDir() ? "folder" : "not a folder",
                               QString::number(info.size())};
        };
        const QStringList before = what();
        const ReadOutcome read = readStateFileBounded(path);
        // A FIFO read that blocks in its open shows up here as a failure instead of a hang.
        QVERIFY2(read.endedInTime, "the read was still blocked after five seconds");
        if (readable) {
            QVERIFY2(read.text, qPrintable(read.error));
            QCOMPARE(read.text->size(), size);
        } else {
            QVERIFY2(!read.error.isEmpty(), "read without an error");
            // Every refused kind gives an error naming the state file's path, followed by the
            // reason.
            QVERIFY2(read.error.startsWith("cannot read " + path + ": "), qPrintable(read.error));
        }
        QCOMPARE(what(), before);
    }

    // With the folder gone there is no file, and the read returns an empty optional rather than
    // throwing. The first write creates the folder, and the second replaces the file's whole
    // content.
    void writesIntoPerUserFolder() {
        QDir(home.path() + "/Vestrel").removeRecursively();
        QVERIFY(!panel_state::readStateFile());
        panel_state::writeStateFile({1, 0, 0, 0, -80, 0, 0});
        QCOMPARE(panel_state::stateFilePath(), home.path() + "/Vestrel/config.ini");
        QCOMPARE(*panel_state::readStateFile(), panel_state::iniText({1, 0, 0, 0, -80, 0, 0}));
        panel_state::writeStateFile({2, 0, 0, 0, -80, 0, 0});
        QCOMPARE(*panel_state::readStateFile(), panel_state::iniText({2, 0, 0, 0, -80, 0, 0}));
    }

    void failedWriteKeepsOldFileAndThrows() {
        // Root ignores the folder permissions the test relies on.
        if (geteuid() == 0)
            QSKIP("permissions do not bind root");
        panel_state::writeStateFile({3, 0, 0, 0, -80, 0, 0});
        const QString folder = panel_state::stateFolder();
        // The folder becomes read and search only, while config.ini itself stays writable; the
        // write is expected to fail anyway, so a write that changed the file in place would not
        // pass. Permissions are restored before the old content is checked.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(Error, panel_state::writeStateFile({4, 0, 0, 0, -80, 0, 0}));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(*panel_state::readStateFile(), panel_state::iniText({3, 0, 0, 0, -80, 0, 0}));
    }

    void folderThatIsAFileFailsTheWrite() {
        QTemporaryDir other;
        qputenv("XDG_DATA_HOME", other.path().toUtf8());
        // A regular file named "Vestrel" takes the place of the folder, so the write cannot create
        // the state folder and throws.
        QFile blocker(other.path() + "/Vestrel");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(Error, panel_state::writeStateFile({0, 0, 0, 0, -80, 0, 0}));
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }

    // A full file system: the write fails with the reason and the old file stays
    // whole, with no temporary file left beside it.
    void fullDiskKeepsOldFile() {
        // The test is skipped with the reason the small file system gives when it cannot be
        // mounted.
        test::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason()));
        qputenv("XDG_DATA_HOME", disk.path().toUtf8());
        const Values old{40, 1, 1, 1, -30, 1, 0};
        panel_state::writeStateFile(old);
        disk.fill();
        try {
            panel_state::writeStateFile({0, 0, 0, 0, -80, 0, 0});
            QFAIL("the write reported success on a full disk");
        } catch (const Error& e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.contains(panel_state::stateFilePath()), e.what());
            // The error names both the state file's path and the system's text for a full device.
            QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), e.what());
        }
        QCOMPARE(*panel_state::readStateFile(), panel_state::iniText(old));
        // Hidden entries are listed too, so a temporary left by the failed write would show up
        // here.
        QCOMPARE(QDir(panel_state::stateFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"config.ini"});
        // Once space is released, writes succeed again on the same folder.
        disk.release();
        panel_state::writeStateFile({1, 0, 0, 0, -80, 0, 0});
        QCOMPARE(*panel_state::readStateFile(), panel_state::iniText({1, 0, 0, 0, -80, 0, 0}));
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }

    // The sweep at start removes only what an interrupted write of the program
    // left: "config.ini.vestrel-tmp-" and six letters or digits, exactly, as a
    // regular file. Whatever else the user keeps beside the state file stays,
    // a link or a folder named like a temporary included, and the file a link
    // points to.
    void sweepKeepsWhatItDidNotMake_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "file", "link", "folder link" or "folder"
        // Each name misses the pattern in one way: letter case, a missing or changed part, five or
        // seven characters instead of six, a hyphen, a non-ASCII letter, a leading dot or another
        // base name.
        for (const char* name :
             {"config.ini.backup", "config.ini.before", "config.ini.saved1", "Config.Ini.qwerty",
              "config.ini.202412", "config.ini.QWERTY", "config.ini.bak", "config.ini.aB3xZ9",
              "CONFIG.INI.vestrel-tmp-Ab12Cd", "config.ini.Vestrel-Tmp-Ab12Cd",
              "config.ini.vestrel-tmp-Ab12C", "config.ini.vestrel-tmp-Ab12Cde",
              "config.ini.vestrel-tmp-Ab-2Cd", "config.ini.vestrel-tmp-Ab12C\xc3\xa9",
              ".config.ini.vestrel-tmp-Ab12Cd", "other.ini.vestrel-tmp-Ab12Cd", "panel.lock"})
            QTest::newRow(name) << QString::fromUtf8(name) << "file";
        // The last three rows use names that fit the pattern exactly; only their kind (a link, a
        // link to a folder, a folder) must keep them.
        QTest::newRow("link named like a temporary") << "config.ini.vestrel-tmp-Ab12Cd"
                                                     << "link";
        QTest::newRow("link to a folder") << "config.ini.vestrel-tmp-Zz09aB"
                                          << "folder link";
        QTest::newRow("folder named like a temporary") << "config.ini.vestrel-tmp-Ab12Cd"
                                                       << "folder";
    }
    void sweepKeepsWhatItDidNotMake() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        const QString folder = panel_state::stateFolder();
        // The folder is emptied first, so only this row's entry is there.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        // The link target lies outside the state folder and is checked after the sweep, which
        // would catch a sweep that followed a link and removed or changed the file it points to.
        const QByteArray mine = "the user's own\n";
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("mine.ini");
        writeBytes(target, mine);
        const QString path = folder + '/' + name;
        if (kind == "file")
            writeBytes(path, mine);
        else if (kind == "link")
            QVERIFY(QFile::link(target, path));
        else if (kind == "folder link")
            QVERIFY(QFile::link(elsewhere.path(), path));
        else
            QVERIFY(QDir().mkpath(path + "/inside"));
        panel_state::removeLeftoverTemporaries();
        const QFileInfo left(path);
        // isSymLink keeps a link counted as present even if its target had gone.
        QVERIFY2(left.exists() || left.isSymLink(), qPrintable(name + " was removed"));
        if (kind == "file")
            QCOMPARE(readBytes(path), mine);
        if (kind == "folder")
            QVERIFY(QFileInfo(path + "/inside").isDir());
        QCOMPARE(readBytes(target), mine);
    }

    // What a write interrupted between making its temporary and renaming it
    // leaves is removed at the next start.
    void crashLeftoversAreRemoved() {
        const QString folder = panel_state::stateFolder();
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        panel_state::writeStateFile({6, 0, 0, 0, -80, 0, 0});
        // Records the names of temporaries made in the state folder during the next write; one
        // write is expected to make exactly one.
        test::StateFolderEvents events;
        panel_state::writeStateFile({7, 0, 0, 0, -80, 0, 0});
        const QStringList made = events.temporaryNames();
        QCOMPARE(made.size(), 1);
        // The same name again, as a crash before the rename would leave it,
        // and one of another write.
        writeBytes(folder + '/' + made[0], "[DEFAULT]\nmicvol");
        writeBytes(folder + "/config.ini.vestrel-tmp-Zz09aB", {});
        writeBytes(folder + "/panel.lock", {});
        panel_state::removeLeftoverTemporaries();
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot,
                                        QDir::Name),
                 (QStringList{"config.ini", "panel.lock"}));
        // The sweep leaves config.ini with the last completed write's content, the one with 7.
        QCOMPARE(readBytes(panel_state::stateFilePath()),
                 panel_state::iniText({7, 0, 0, 0, -80, 0, 0}));
        // No folder: nothing to do, nothing created.
        QDir(folder).removeRecursively();
        panel_state::removeLeftoverTemporaries();
        QVERIFY(!QDir(folder).exists());
    }

private:
    // The shared XDG_DATA_HOME for the tests; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir home;
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application.
QTEST_GUILESS_MAIN(PanelStateFileTest)
#include "test_panel_state_file.moc"
