/*
 * Tests the panel state store: the exact text iniText writes, the tolerant rules by which parseIni
 * reads text, the wording of the problem lines it reports, and writing and reading the file in the
 * per-user data folder. initTestCase points XDG_DATA_HOME at a temporary folder before any slot
 * runs, so stateFolder resolves to home/Vestrel. The data-driven rows pair input text with the
 * expected values and the number of problems. The file slots share that folder, and one of them
 * points XDG_DATA_HOME elsewhere and then back.
 */
#include "gui/core/errors.h"
#include "gui/uis/windows/main_window/panel_state_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace vestrel;
using panel_state::ReadValues;
using panel_state::Values;

// Registers ReadValues with the meta-type system so that addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(ReadValues)

namespace {
// Builds a ReadValues with one key set; an empty ReadValues{} stands for "nothing read" in the
// rows below.
ReadValues only(panel_state::Key key, int value) {
    ReadValues values;
    values[key] = value;
    return values;
}
} // namespace

class PanelStateFileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        // Set before every other slot, so no test writes into the real user's data folder.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }

    void writtenText_data() {
        // Values are positional in the order micvolume, micint, mic20db, mic48v, speakervolume,
        // mutestatus, dimstatus, as the expected text shows; each key is written as "key = value"
        // and the text ends with a blank line.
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

    void readingRules_data() {
        using namespace panel_state;
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<ReadValues>("expected");
        QTest::addColumn<int>("problems");
        // Key names are matched without regard to case, either ':' or '=' separates key from
        // value, and blanks around the separator are optional.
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
        // Comment lines, blank lines and unknown keys such as "volume" are skipped without
        // counting as problems.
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
        QTest::newRow("out of range kept for the control to clamp")
            << QByteArray("[DEFAULT]\nmicvolume = 150\n") << only(MicVolume, 150) << 0;
        // A number beyond the int range is clamped to the nearest limit, here INT_MIN, rather than
        // rejected.
        QTest::newRow("beyond int saturates")
            << QByteArray("[DEFAULT]\nspeakervolume = -99999999999999999999\n")
            << only(SpeakerVolume, INT_MIN) << 0;
        QTest::newRow("bad value skipped, the rest applies")
            << QByteArray("[DEFAULT]\nmicvolume = 1x\nmicint = 1\n") << only(MicInt, 1) << 1;
        // An empty value and a value followed by "; on" each count as one problem, so inline
        // comments are not stripped.
        QTest::newRow("empty and inline-comment values are bad")
            << QByteArray("[DEFAULT]\nmicvolume =\nmicint = 1 ; on\n") << ReadValues{} << 2;
        // Splitting at the first '=' leaves "1=2" as the value, which is not a whole number.
        QTest::newRow("first separator splits")
            << QByteArray("[DEFAULT]\nmicvolume = 1=2\n") << ReadValues{} << 1;
        QTest::newRow("carriage returns tolerated")
            << QByteArray("[DEFAULT]\r\nmic20db = 1\r\n") << only(Mic20db, 1) << 0;
        QTest::newRow("line that is no entry")
            << QByteArray("[DEFAULT]\nnonsense\nmic20db = 1\n") << only(Mic20db, 1) << 1;
        QTest::newRow("entry before any section is ignored")
            << QByteArray("micvolume = 4\n[DEFAULT]\n") << ReadValues{} << 0;
        QTest::newRow("key given twice: the last one")
            << QByteArray("[DEFAULT]\nmicint = 1\nmicint = 0\n") << only(MicInt, 0) << 0;
        // Bytes outside ASCII make the value bad, even though the key is known.
        QTest::newRow("non-ASCII value")
            << QByteArray("[DEFAULT]\nmicvolume = \xd9\xa3\n") << ReadValues{} << 1;
    }
    void readingRules() {
        QFETCH(QByteArray, text);
        QFETCH(ReadValues, expected);
        QFETCH(int, problems);
        // The parse result carries the read values and a list of problem lines; the rows above
        // expect one problem per bad entry or non-entry line.
        const auto result = panel_state::parseIni(text);
        QCOMPARE(result.values, expected);
        QCOMPARE(result.problems.size(), problems);
    }

    void badValueMessageNamesKeyAndValue() {
        const auto result = panel_state::parseIni("[DEFAULT]\nmutestatus = yes\n");
        QCOMPARE(result.problems.size(), 1);
        QVERIFY(result.problems[0].contains("mutestatus"));
        QVERIFY(result.problems[0].contains("yes"));
    }

    // The printed line shows the value quoted, so an empty one is visible, and
    // control characters as escapes, so none reaches the terminal raw.
    void problemLinesShowValuesPlainly_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        // An empty value prints as "" so the reader can see it.
        QTest::newRow("empty value")
            << QByteArray("[DEFAULT]\nmicvolume =\n")
            << "config.ini: micvolume = \"\" is not a whole number; skipped";
        // ESC and TAB print as \x1b and \x09, two-digit hex escapes, so nothing in the value can
        // act on the terminal.
        QTest::newRow("control characters in a value")
            << QByteArray("[DEFAULT]\nmicvolume = 1\x1b[2J\t2\n")
            << "config.ini: micvolume = \"1\\x1b[2J\\x092\" is not a whole number; skipped";
        QTest::newRow("control characters in a line") << QByteArray("[DEFAULT]\nno\x07"
                                                                    "entry\n")
                                                      << "config.ini: line 2 ignored: no\\x07entry";
    }
    void problemLinesShowValuesPlainly() {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QCOMPARE(panel_state::parseIni(text).problems, QStringList{problem});
    }

    // The folder is removed first so that readStateFile reports no file; writeStateFile must
    // create the folder itself, and a second write replaces the whole content rather than
    // appending.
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
        // Root ignores directory permissions, so the failing write could not be provoked.
        if (geteuid() == 0)
            QSKIP("permissions do not bind root");
        panel_state::writeStateFile({3, 0, 0, 0, -80, 0, 0});
        const QString folder = panel_state::stateFolder();
        // Read and search only: the folder can no longer take a new or replaced file.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(Error, panel_state::writeStateFile({4, 0, 0, 0, -80, 0, 0}));
        // Write permission is restored before the read-back, so the later slots and the temporary
        // folder's removal can still change it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(*panel_state::readStateFile(), panel_state::iniText({3, 0, 0, 0, -80, 0, 0}));
    }

    void folderThatIsAFileFailsTheWrite() {
        QTemporaryDir other;
        qputenv("XDG_DATA_HOME", other.path().toUtf8());
        // A regular file stands where the Vestrel folder would be, so the folder cannot be
        // created.
        QFile blocker(other.path() + "/Vestrel");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(Error, panel_state::writeStateFile({0, 0, 0, 0, -80, 0, 0}));
        // Restored so that the slots after this one use home again.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }

private:
    // Shared by all slots and removed with the test object.
    QTemporaryDir home;
};

QTEST_GUILESS_MAIN(PanelStateFileTest)
#include "test_panel_state_file.moc"
