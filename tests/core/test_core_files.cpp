// Paths, the settings and theme files, the JSON written form, icon paths and
// style-sheet templates.

#include "gui/core/config_value.h"
#include "gui/core/functions.h"
#include "gui/core/json_io.h"
#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/core/paths.h"
#include "gui/core/style_template.h"
#include "gui/core/whole_file.h"
#include "support/capture_output.h"
#include "support/file_bytes.h"
#include "support/json_data.h"
#include "support/small_disk.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <sys/stat.h>

using namespace vestrel;
using test::deepMember;
using test::nested;
using test::readBytes;
using test::writeBytes;

namespace {

// A throw-away application folder with a settings file and a theme file.
class AppFolder {
public:
    // Points the application folder at the temporary directory and empties both caches, so each
    // test starts with nothing loaded. `dir` is built before this body runs, so its path already
    // exists.
    AppFolder() {
        paths::setApplicationFolderForTesting(dir.path());
        Settings::resetForTesting();
        Themes::resetForTesting();
    }
    // An empty folder puts back the executable's own folder (see
    // applicationFolderIsTheExecutables). The caches are emptied again so the next test cannot
    // inherit a loaded file. `dir` is removed only after this body ends.
    ~AppFolder() {
        paths::setApplicationFolderForTesting({});
        Settings::resetForTesting();
        Themes::resetForTesting();
    }
    // The layout the code reads: the settings file under [core]/settings and theme files under
    // [core]/gui/themes.
    QString core() const { return dir.path() + "/gui/core"; }
    QString settingsFile() const { return core() + "/settings/settings.json"; }
    QString themeFile(const QString& name) const {
        return core() + "/gui/themes/" + name + ".json";
    }
    void writeSettings(const QByteArray& bytes) const { writeBytes(settingsFile(), bytes); }
    void writeTheme(const QString& name, const QByteArray& bytes) const {
        writeBytes(themeFile(name), bytes);
    }

    QTemporaryDir dir;
};

} // namespace

class TestCoreFiles : public QObject {
    Q_OBJECT

private slots:
    void join_data();
    void join();
    void normalise_data();
    void normalise();
    void applicationFolderIsTheExecutables();

    void settingsFirstLoadWarnsWithoutFile_data();
    void settingsFirstLoadWarnsWithoutFile();
    void settingsFirstLoadQuietWithFile();
    void settingsConstructionFailures_data();
    void settingsConstructionFailures();
    void settingsTopLevelArrayConstructsButLookUpFails();
    void everyConstructionReadsTheFileAgain();

    void themesFirstLoadPrintsRelativePath();
    void themesFirstLoadWarnsWhenThemeMissing();
    void themesFirstLoadFailsWithoutSettings();
    void themeNameMustStayInItsFolder_data();
    void themeNameMustStayInItsFolder();
    void longThemeNameIsShownWhole_data();
    void longThemeNameIsShownWhole();
    void themeNameKeptForTheRun();
    void themeColourLookUp();

    void configValuesCheckTypes_data();
    void configValuesCheckTypes();
    void integerFromText_data();
    void integerFromText();

    void storeToJsonWrittenForm_data();
    void storeToJsonWrittenForm();
    void storeToJsonRoundTripsNonAscii();
    void storeToJsonIntoMissingFolderIsSilent();
    void storeToJsonThatCannotSerialiseKeepsTheFile();
    // QTest pairs each _data slot with its test by name, so this one feeds
    // fullDiskKeepsTheJsonFile although it is declared apart. Tests run in declaration order.
    void fullDiskKeepsTheJsonFile_data();
    void replacedFileKeepsItsMode_data();
    void replacedFileKeepsItsMode();
    void loopOfLinksIsNotReplaced();
    void fullDiskKeepsTheJsonFile();
    void wholeFileReadIsBounded_data();
    void wholeFileReadIsBounded();
    void readFileLimitsNesting_data();
    void readFileLimitsNesting();
    void damagedTextInEachFile_data();
    void damagedTextInEachFile();
    void readFromJsonNullOnMissingOrMalformed_data();
    void readFromJsonNullOnMissingOrMalformed();
    void shippedDataFilesHoldEveryKey();

    void svgIconPaths_data();
    void svgIconPaths();
    void imagePathsFollowWorkingDirectory();

    void styleTemplateFills_data();
    void styleTemplateFills();
    void styleTemplateErrors_data();
    void styleTemplateErrors();
};

void TestCoreFiles::join_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/a/b"
                           << "c.svg"
                           << "/a/b/c.svg";
    // A trailing slash on the folder does not produce a doubled one.
    QTest::newRow("folder ends with /") << "/a/b/"
                                        << "c.svg"
                                        << "/a/b/c.svg";
    // An absolute name replaces the folder entirely.
    QTest::newRow("name starts with /") << "/a/b"
                                        << "/etc/x"
                                        << "/etc/x";
    QTest::newRow("empty name") << "/a/b/"
                                << ""
                                << "/a/b/";
    // An empty name still gets a separator, so both empty-name rows give "/a/b/".
    QTest::newRow("empty name, no slash") << "/a/b"
                                          << ""
                                          << "/a/b/";
    QTest::newRow("subfolder name") << "/a"
                                    << "sub/c.svg"
                                    << "/a/sub/c.svg";
}

// join only concatenates. Dots are left to normalise.
void TestCoreFiles::join() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(paths::join(folder, name), expected);
}

void TestCoreFiles::normalise_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("already normal") << "/a/b/c"
                                    << "/a/b/c";
    QTest::newRow("repeated /") << "/a//b///c"
                                << "/a/b/c";
    QTest::newRow("trailing /") << "/a/b/"
                                << "/a/b";
    QTest::newRow("dot") << "/a/./b/."
                         << "/a/b";
    QTest::newRow("dot dot") << "/a/b/../c"
                             << "/a/c";
    QTest::newRow("dot dot twice") << "/a/b/c/../../d"
                                   << "/a/d";
    // Above the root, ".." has nothing to remove and is dropped.
    QTest::newRow("dot dot above root") << "/../a"
                                        << "/a";
    QTest::newRow("relative dot dot kept") << "../a/b"
                                           << "../a/b";
    // A relative path keeps a ".." it cannot cancel. The first ".." removes "a" and the second
    // stays.
    QTest::newRow("relative leaves start") << "a/../../b"
                                           << "../b";
    QTest::newRow("relative to nothing") << "a/.."
                                         << ".";
    QTest::newRow("root") << "/"
                          << "/";
    // Both the empty path and a relative path that cancels out give ".".
    QTest::newRow("empty") << ""
                           << ".";
    QTest::newRow("relative with dots") << "./gui/./core//x/"
                                        << "gui/core/x";
}

void TestCoreFiles::normalise() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(paths::normalise(path), expected);
}

void TestCoreFiles::applicationFolderIsTheExecutables() {
    // An empty override means the folder of the running executable, with its links resolved.
    paths::setApplicationFolderForTesting({});
    QCOMPARE(paths::applicationFolder(),
             QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
    QCOMPARE(paths::coreFolder(), paths::applicationFolder() + "/gui/core");
}

// The warning shows the path whole, so that the user finds the file, with its
// controls escaped; only a path longer than any the system opens is cut.
void TestCoreFiles::settingsFirstLoadWarnsWithoutFile_data() {
    QTest::addColumn<QString>("folder"); // the application folder; empty: a temporary one
    QTest::addColumn<QString>("shown");  // the settings path as the warning shows it
    // The settings file's place below the application folder: 32 characters.
    const QString file = "/gui/core/settings/settings.json";
    // An empty folder asks the test to use the temporary one, with a directory at the settings
    // path.
    QTest::newRow("a folder named like the file") << QString() << QString();
    // Each control, whether ESC, newline, DEL or the C1 character, is shown as \x and two hex
    // digits. The printable text around them is kept.
    QTest::newRow("controls in the folder")
        << "/nowhere/a\x1b[31mRED\nb\x7f\u009b"
        << "/nowhere/a\\x1b[31mRED\\x0ab\\x7f\\x9b" + file;
    // 4,096 - 1 - 32 = 4,063 x's after the slash give a folder of 4,064 characters. With the 32 of
    // the file part, the path is 4,096 characters long and is shown whole.
    const QString longest = "/" + QString(4096 - 1 - file.size(), 'x');
    QTest::newRow("path of 4,096 characters") << longest << longest + file;
    // One more character makes 4,097. The warning keeps the first 4,096 characters and then
    // "[...]", so the file part loses its final letter.
    QTest::newRow("path of 4,097 characters")
        << longest + "y" << longest + "y" + file.chopped(1) + "[...]";
}

void TestCoreFiles::settingsFirstLoadWarnsWithoutFile() {
    QFETCH(QString, folder);
    QFETCH(QString, shown);
    AppFolder app;
    if (folder.isEmpty()) {
        // A folder named like the file is not a regular file either.
        QDir().mkpath(app.settingsFile());
        folder = app.dir.path();
        shown = app.settingsFile();
    } else {
        // A folder that does not exist. AppFolder's destructor still puts back the default.
        paths::setApplicationFolderForTesting(folder);
    }
    test::CaptureOutput out;
    Settings::firstLoad();
    // Output is restored before any check, so QTest's own messages are not captured.
    out.restore();
    QCOMPARE(out.lines(),
             QStringList{"WARNING: \"settings.json\" not found! check in the folder " + shown});
    // The paths are set even though the file is missing, so later messages can name it.
    QCOMPARE(Settings::settings_path(), folder + "/gui/core/settings/settings.json");
    QCOMPARE(Settings::current_dir(), folder + "/gui/core");
    // The error of a construction names the file as the warning does.
    try {
        Settings settings;
        QFAIL("there is no settings file");
    } catch (const ConfigError& e) {
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(shown + ": "), e.what());
    }
}

void TestCoreFiles::settingsFirstLoadQuietWithFile() {
    AppFolder app;
    app.writeSettings(R"({"theme_name": "t"})");
    test::CaptureOutput out;
    Settings::firstLoad();
    out.restore();
    // A file that is present makes the first load print nothing.
    QCOMPARE(out.text(), QString());
    // Each Settings construction reads the file.
    QCOMPARE(Settings().items.at("theme_name").get<std::string>(), std::string("t"));
}

void TestCoreFiles::settingsConstructionFailures_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << false << QByteArray() << "cannot open";
    QTest::newRow("malformed") << true << QByteArray("{\"a\": 1,") << "not valid JSON";
    // An empty file is refused as not valid JSON, not as missing.
    QTest::newRow("empty") << true << QByteArray() << "not valid JSON";
    QTest::newRow("byte-order mark")
        << true << QByteArray("\xEF\xBB\xBF{\"a\": 1}") << "byte-order mark";
    QTest::newRow("not UTF-8") << true << QByteArray("{\"a\": \"\xFF\xFE\"}") << "not valid JSON";
    // The JSON reader takes a NUL byte for the end of the text.
    QTest::newRow("NUL after the value")
        << true << QByteArray("{\"a\": 1}\0this is not JSON }}}", 29)
        << "not valid JSON: holds a NUL byte at offset 8";
    QTest::newRow("NUL before the value")
        << true << QByteArray("\0{\"a\": 1}", 9) << "not valid JSON: holds a NUL byte at offset 0";
    // The text the reader last read comes from the file: cut and escaped.
    QTest::newRow("unended text of 100,000 characters")
        << true << "{\"a\": \"" + QByteArray(100000, 'x')
        << "last read: '\"" + QString(39, 'x') + "[...]'";
    // The DEL byte appears escaped inside the quoted excerpt.
    QTest::newRow("DEL in a literal") << true << QByteArray("{\"a\": tru\x7f}") << "tru\\x7f'";
    // The library quotes a number it cannot hold, as long as it is written.
    QTest::newRow("number of 200,001 digits")
        << true << "{\"a\": 1" + QByteArray(200000, '0') + "}"
        << "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1" +
               QString(39, '0') + "[...]'";
}

void TestCoreFiles::settingsConstructionFailures() {
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    AppFolder app;
    if (present)
        app.writeSettings(bytes);
    try {
        Settings s;
        QFAIL("construction should fail");
    } catch (const ConfigError& e) {
        const QString message = QString::fromUtf8(e.what());
        QVERIFY2(message.contains(app.settingsFile()), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // However large the file, the message must stay within 300 characters beyond the path.
        QVERIFY2(message.size() < app.settingsFile().size() + 300, "a message as long as the file");
    }
}

void TestCoreFiles::settingsTopLevelArrayConstructsButLookUpFails() {
    AppFolder app;
    app.writeSettings("[1, 2]");
    // A top-level array still constructs. The check is left to each look-up.
    Settings s;
    QVERIFY(s.items.is_array());
    try {
        // The third argument is the name the message shows, not the path.
        configInt(s.items, {"time_animation"}, "settings.json");
        QFAIL("the look-up should fail");
    } catch (const ConfigError& e) {
        QCOMPARE(QString(e.what()),
                 "settings.json: the top-level value is not an object (found array)");
    }
}

void TestCoreFiles::everyConstructionReadsTheFileAgain() {
    AppFolder app;
    app.writeSettings(R"({"theme_name": "t", "time_animation": 1})");
    app.writeTheme("t", R"({"app_color": {"bg_one": "#000000"}})");
    // The first load fixes the theme name. The settings and theme files themselves are read again
    // at each construction.
    Settings::firstLoad();
    QCOMPARE(configInt(Settings().items, {"time_animation"}, "s"), 1);
    app.writeSettings(R"({"theme_name": "t", "time_animation": 2})");
    QCOMPARE(configInt(Settings().items, {"time_animation"}, "s"), 2);

    QCOMPARE(themeColor(Themes(), "bg_one"), QString("#000000"));
    app.writeTheme("t", R"({"app_color": {"bg_one": "#ffffff"}})");
    QCOMPARE(themeColor(Themes(), "bg_one"), QString("#ffffff"));
}

void TestCoreFiles::themesFirstLoadPrintsRelativePath() {
    AppFolder app;
    app.writeSettings(R"({"theme_name": "night"})");
    app.writeTheme("night", R"({"app_color": {}})");
    test::CaptureOutput out;
    Settings::firstLoad();
    Themes::firstLoad();
    out.restore();
    // The first load prints the theme file's path relative to the core folder.
    QCOMPARE(out.lines(), QStringList{"gui/themes/night.json"});
    QCOMPARE(Themes::json_file(), QString("gui/themes/night.json"));
    // Themes::settings_path names the absolute path of the theme file.
    QCOMPARE(Themes::settings_path(), app.themeFile("night"));
}

void TestCoreFiles::themesFirstLoadWarnsWhenThemeMissing() {
    AppFolder app;
    app.writeSettings(R"({"theme_name": "night"})");
    test::CaptureOutput out;
    Settings::firstLoad();
    Themes::firstLoad();
    // A missing theme file gives the path line, then a warning, and the first load does not throw.
    out.restore();
    QCOMPARE(out.lines(),
             (QStringList{"gui/themes/night.json",
                          "WARNING: \"gui/themes/night.json\" not found! check in the folder " +
                              app.themeFile("night")}));
    // The program goes on until the theme is first constructed.
    QVERIFY_THROWS_EXCEPTION(ConfigError, Themes());
}

void TestCoreFiles::themesFirstLoadFailsWithoutSettings() {
    AppFolder app;
    test::CaptureOutput out;
    Settings::firstLoad();
    // The theme's first load needs the settings and throws without them.
    QVERIFY_THROWS_EXCEPTION(ConfigError, Themes::firstLoad());
    out.restore();
    // Only the settings warning: the theme path line is never reached.
    QCOMPARE(out.lines().size(), 1);
    QVERIFY(out.lines().first().startsWith("WARNING: \"settings.json\""));
}

void TestCoreFiles::themeNameMustStayInItsFolder_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("shown"); // the name as the refusal shows it; empty: not checked
    // These three rows are refused, but their message is only checked for the key name.
    QTest::newRow("missing") << QByteArray(R"({"app_name": "x"})") << "";
    QTest::newRow("not a text") << QByteArray(R"({"theme_name": 3})") << "";
    QTest::newRow("empty") << QByteArray(R"({"theme_name": ""})") << "";
    // Names that leave gui/themes, are absolute, or reach a subfolder are refused and shown as
    // written.
    QTest::newRow("parent folder")
        << QByteArray(R"({"theme_name": "../../settings/settings"})") << "../../settings/settings";
    QTest::newRow("dot dot alone") << QByteArray(R"({"theme_name": ".."})") << "..";
    QTest::newRow("absolute") << QByteArray(R"({"theme_name": "/etc/passwd"})") << "/etc/passwd";
    QTest::newRow("subfolder") << QByteArray(R"({"theme_name": "a/b"})") << "a/b";
    // A control character names another file than the one the user wrote, and
    // a terminal would act on it in every line that shows the name.
    QTest::newRow("terminal controls")
        << QByteArray(R"({"theme_name": "a\u001b]0;x\u0007b"})") << "a\\x1b]0;x\\x07b";
    QTest::newRow("NUL") << QByteArray(R"({"theme_name": "a\u0000b"})") << "a\\x00b";
    QTest::newRow("DEL") << QByteArray(R"({"theme_name": "a\u007f"})") << "a\\x7f";
    QTest::newRow("C1 control") << QByteArray(R"({"theme_name": "a\u009b2J"})") << "a\\x9b2J";
    // Cut to 40 characters, "../" and 37 x's, before "[...]".
    QTest::newRow("long and leaving the folder")
        << "{\"theme_name\": \"../" + QByteArray(100000, 'x') + "\"}"
        << "../" + QString(37, 'x') + "[...]";
    // No file name holds more than 255 bytes, ".json" included.
    QTest::newRow("251 bytes") << "{\"theme_name\": \"" + QByteArray(251, 'x') + "\"}"
                               << QString(40, 'x') + "[...]";
    // 126 characters of two bytes each make 252 bytes, and with ".json", 257. The excerpt is cut
    // at 40 characters, not 40 bytes.
    QTest::newRow("126 two-byte characters")
        << "{\"theme_name\": \"" + QString(126, QChar(0xe9)).toUtf8() + "\"}"
        << QString(40, QChar(0xe9)) + "[...]";
}

void TestCoreFiles::themeNameMustStayInItsFolder() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, shown);
    AppFolder app;
    app.writeSettings(settings);
    test::CaptureOutput out;
    try {
        Themes::firstLoad();
        QFAIL("the first load should fail");
    } catch (const ConfigError& e) {
        QVERIFY2(QString(e.what()).contains("theme_name"), e.what());
        if (!shown.isEmpty())
            QCOMPARE(QString(e.what()), app.settingsFile() +
                                            ": key 'theme_name' must name a file in gui/themes, "
                                            "not \"" +
                                            shown + "\"");
    }
    out.restore();
    // A refused name prints nothing: the first load throws before any line.
    QCOMPARE(out.text(), QString());
}

// A theme name is a file name: the start-up lines and the theme file's errors
// show it whole, so they name the file that is read.
void TestCoreFiles::longThemeNameIsShownWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("60 characters") << "theme_" + QString(54, '0');
    // 250 bytes plus ".json" make exactly 255, the longest name accepted.
    QTest::newRow("250 bytes") << QString(250, 'x');
    // 125 characters of two bytes make 250 bytes, also the limit.
    QTest::newRow("125 two-byte characters") << QString(125, QChar(0xe9));
}

void TestCoreFiles::longThemeNameIsShownWhole() {
    QFETCH(QString, name);
    AppFolder app;
    app.writeSettings("{\"theme_name\": \"" + name.toUtf8() + "\"}");
    const QString relative = "gui/themes/" + name + ".json";
    test::CaptureOutput out;
    Settings::firstLoad();
    Themes::firstLoad();
    out.restore();
    // The name appears in full, with no "[...]", in both lines.
    QCOMPARE(out.lines(),
             (QStringList{relative, "WARNING: \"" + relative + "\" not found! check in the folder " +
                                        app.themeFile(name)}));
    QCOMPARE(Themes::settings_path(), app.themeFile(name));
    try {
        Themes theme;
        QFAIL("the theme file is missing");
    } catch (const ConfigError& e) {
        // The missing-file error ends with the system's text for ENOENT.
        QCOMPARE(QString(e.what()), app.themeFile(name) + ": cannot open: " +
                                        QString::fromLocal8Bit(std::strerror(ENOENT)));
    }
    // Once the file exists, a colour that is not text is refused, naming the theme file and the
    // dotted key.
    app.writeTheme(name, R"({"app_color": {"bg_one": "#123456", "bad": 5}})");
    try {
        themeColor(Themes(), "bad");
        QFAIL("the colour is no text");
    } catch (const ConfigError& e) {
        QVERIFY2(QString(e.what()).startsWith(app.themeFile(name) + ": key 'app_color.bad' "),
                 e.what());
    }
}

void TestCoreFiles::themeNameKeptForTheRun() {
    AppFolder app;
    app.writeSettings(R"({"theme_name": "one"})");
    app.writeTheme("one", R"({"app_color": {"red": "#ff0000"}})");
    app.writeTheme("two", R"({"app_color": {"red": "#00ff00"}})");
    test::CaptureOutput out;
    Themes::firstLoad();
    out.restore();
    // Changing the settings after the first load must not switch themes: the name chosen at first
    // load stays for the run.
    app.writeSettings(R"({"theme_name": "two"})");
    QCOMPARE(themeColor(Themes(), "red"), QString("#ff0000"));
}

void TestCoreFiles::themeColourLookUp() {
    // ConfigItems is built straight from parsed JSON and a path. Every error from it names that
    // path.
    const ConfigItems theme{Json::parse(R"({"app_color": {"bg_one": "#123456", "bad": 5}})"),
                            "/themes/night.json"};
    QCOMPARE(themeColor(theme, "bg_one"), QString("#123456"));
    QVERIFY_THROWS_EXCEPTION(ConfigError, themeColor(theme, "bg_two"));
    QVERIFY_THROWS_EXCEPTION(ConfigError, themeColor(theme, "bad"));
    // The message names the theme's own file.
    try {
        themeColor(theme, "bg_two");
    } catch (const ConfigError& e) {
        QCOMPARE(QString(e.what()), "/themes/night.json: missing key 'app_color.bg_two'");
    }
}

void TestCoreFiles::configValuesCheckTypes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("says"); // part of the message, when it fails
    QTest::newRow("int") << "int" << QByteArray(R"({"a": {"b": 3}})") << true << "";
    // A value of another type is shown again, as the file wrote it.
    QTest::newRow("int as text") << "int" << QByteArray(R"({"a": {"b": "3"}})") << false
                                 << "key 'a.b' must be an integer, not string \"3\"";
    QTest::newRow("int as double") << "int" << QByteArray(R"({"a": {"b": 3.5}})") << false
                                   << "key 'a.b' must be an integer, not number 3.5";
    // The message is not fixed here. The test still requires the file name, the key and a short
    // length.
    QTest::newRow("int missing") << "int" << QByteArray(R"({"a": {}})") << false << "";
    // A parent of another type is named as the fault, not its missing child.
    QTest::newRow("parent not object")
        << "int" << QByteArray(R"({"a": 1})") << false << "key 'a' is not an object (found number)";
    QTest::newRow("parent is an array") << "string" << QByteArray(R"({"a": [{"b": "x"}]})") << false
                                        << "key 'a' is not an object (found array)";
    QTest::newRow("parent is null") << "pair" << QByteArray(R"({"a": null})") << false
                                    << "key 'a' is not an object (found null)";
    QTest::newRow("bool") << "bool" << QByteArray(R"({"a": {"b": true}})") << true << "";
    QTest::newRow("bool as int") << "bool" << QByteArray(R"({"a": {"b": 1}})") << false
                                 << "key 'a.b' must be a boolean, not number 1";
    QTest::newRow("string") << "string" << QByteArray(R"({"a": {"b": "x"}})") << true << "";
    QTest::newRow("string as null") << "string" << QByteArray(R"({"a": {"b": null}})") << false
                                    << "key 'a.b' must be a string, not null";
    QTest::newRow("string as array") << "string" << QByteArray(R"({"a": {"b": [1, "x"]}})") << false
                                     << "key 'a.b' must be a string, not array [1,\"x\"]";
    QTest::newRow("pair") << "pair" << QByteArray(R"({"a": {"b": [1, 2]}})") << true << "";
    QTest::newRow("pair too long") << "pair" << QByteArray(R"({"a": {"b": [1, 2, 3]}})") << false
                                   << "not an array of 3 elements";
    // "element" is singular for a length of 1.
    QTest::newRow("pair of one") << "pair" << QByteArray(R"({"a": {"b": [1]}})") << false
                                 << "not an array of 1 element";
    // Elements are counted from 1, so the first of the pair is element 1.
    QTest::newRow("pair of texts") << "pair" << QByteArray(R"({"a": {"b": ["1", 2]}})") << false
                                   << "element 1 (\"1\") is not an integer";
    QTest::newRow("pair as object") << "pair" << QByteArray(R"({"a": {"b": {}}})") << false
                                    << "key 'a.b' must be an array of two integers, not object {}";
    // Text from the file is shown cut and with the controls a terminal acts on
    // escaped, as the state file's problem lines show it.
    const QByteArray x100k(100000, 'x');
    QTest::newRow("text of 100,000 characters in a pair")
        << "pair"
        << "{\"a\": {\"b\": [\"" + x100k + "\", 1]}}" << false
        << "key 'a.b' must be an array of two integers; its element 1 (\"" + QString(39, 'x') +
               "[...]) is not an integer";
    QTest::newRow("text of 100,000 characters for an int")
        << "int"
        << "{\"a\": {\"b\": \"" + x100k + "\"}}" << false
        << "key 'a.b' must be an integer, not string \"" + QString(39, 'x') + "[...]";
    // The options argument {{}, true} is passed through as given.
    QTest::newRow("text of 100,000 characters for a whole number")
        << "whole"
        << "{\"a\": {\"b\": \"" + x100k + "\"}}" << false
        << "key 'a.b' must be a whole number, not \"" + QString(39, 'x') + "[...]";
    QTest::newRow("terminal controls in a text")
        << "int"
        << QByteArray("{\"a\": {\"b\": \"1\\u001b]0;x\\u0007\x7f\xc2\x9b"
                      "2J\"}}")
        << false << "key 'a.b' must be an integer, not string \"1\\u001b]0;x\\u0007\\x7f\\x9b2J\"";
    // Integers beyond int are refused, not wrapped.
    QTest::newRow("int beyond int")
        << "int" << QByteArray(R"({"a": {"b": 3000000000}})") << false << "not 3000000000";
    // 4,294,968,296 is 2^32 + 1,000, so cutting it to 32 bits would give 1,000.
    QTest::newRow("int that would wrap to 1000")
        << "int" << QByteArray(R"({"a": {"b": 4294968296}})") << false << "not 4294968296";
    QTest::newRow("int below int")
        << "int" << QByteArray(R"({"a": {"b": -2147483649}})") << false << "not -2147483649";
    // The second element of the pair is element 2.
    QTest::newRow("pair beyond int") << "pair" << QByteArray(R"({"a": {"b": [1, 3000000000]}})")
                                     << false << "element 2 (3000000000) is beyond";
}

void TestCoreFiles::configValuesCheckTypes() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, says);
    // Each look-up below reads a.b. A passing row must give the one value its kind checks for.
    const Json items = Json::parse(json.toStdString());
    const QString file = "settings.json";
    try {
        if (kind == "int")
            QCOMPARE(configInt(items, {"a", "b"}, file), 3);
        else if (kind == "bool")
            QCOMPARE(configBool(items, {"a", "b"}, file), true);
        else if (kind == "string")
            QCOMPARE(configString(items, {"a", "b"}, file), QString("x"));
        else if (kind == "whole")
            QCOMPARE(configWholeNumber(items, {"a", "b"}, file, {{}, true}), 3);
        else
            QCOMPARE(configIntPair(items, {"a", "b"}, file), std::make_pair(1, 2));
        // Reached only when nothing throws, so a row marked as failing that returns a value fails
        // here.
        QVERIFY(ok);
    } catch (const ConfigError& e) {
        QVERIFY2(!ok, e.what());
        const QString message = e.what();
        QVERIFY2(message.startsWith("settings.json: "), e.what());
        // The message names either the key or its parent, whichever is at fault.
        QVERIFY2(message.contains("'a.b'") || message.contains("'a'"), e.what());
        QVERIFY2(message.contains(says), e.what());
        // Even for 100,000-character values, the message must stay under 200 characters.
        QVERIFY2(message.size() < 200, "a message as long as the value");
    }
}

// One reading of integers in text; only what lies beyond int differs: refused
// where the number is used as it stands, saturated where a clamp follows.
void TestCoreFiles::integerFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("refused"); // the number read; invalid for none
    QTest::addColumn<QVariant>("saturated");
    const QVariant none;
    // Saturation reaches exactly these two limits.
    const QVariant most(INT_MAX), least(INT_MIN);
    QTest::newRow("plain") << "40" << QVariant(40) << QVariant(40);
    QTest::newRow("signs and blanks") << " -30\t" << QVariant(-30) << QVariant(-30);
    QTest::newRow("plus") << "+5" << QVariant(5) << QVariant(5);
    // Leading zeros do not count towards overflow: 25 digits still read as -7.
    QTest::newRow("leading zeros") << "-0000000000000000000000007" << QVariant(-7) << QVariant(-7);
    QTest::newRow("largest int") << "2147483647" << most << most;
    QTest::newRow("smallest int") << "-2147483648" << least << least;
    QTest::newRow("one past the largest") << "2147483648" << none << most;
    QTest::newRow("one past the smallest") << "-2147483649" << none << least;
    // Any number of extra digits saturates to INT_MAX rather than failing.
    QTest::newRow("more digits than any integer") << "+99999999999999999999999999" << none << most;
    // Text that is not an integer gives nothing under either mode.
    QTest::newRow("empty") << "" << none << none;
    QTest::newRow("sign alone") << "-" << none << none;
    QTest::newRow("two signs") << "+-1" << none << none;
    QTest::newRow("fraction") << "1.0" << none << none;
    QTest::newRow("exponent") << "1e3" << none << none;
    QTest::newRow("hexadecimal") << "0x10" << none << none;
    QTest::newRow("blank inside") << "1 2" << none << none;
    QTest::newRow("digits of another script") << "\u0663" << none << none;
}

void TestCoreFiles::integerFromText() {
    QFETCH(QString, text);
    QFETCH(QVariant, refused);
    QFETCH(QVariant, saturated);
    // Turns an empty optional into an invalid QVariant, so one QCOMPARE covers both outcomes.
    const auto read = [](std::optional<int> n) { return n ? QVariant(*n) : QVariant(); };
    QCOMPARE(read(vestrel::integerFromText(text, BeyondInt::Refuse)), refused);
    QCOMPARE(read(vestrel::integerFromText(text, BeyondInt::Saturate)), saturated);
}

void TestCoreFiles::storeToJsonWrittenForm_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("expected");
    // An empty object stays "{}". None of the expected forms ends with a newline.
    QTest::newRow("empty object") << QByteArray("{}") << QByteArray("{}");
    QTest::newRow("insertion order")
        << QByteArray(R"({"b": 1, "a": 2})") << QByteArray("{\n    \"b\": 1,\n    \"a\": 2\n}");
    QTest::newRow("nesting and literals")
        << QByteArray(R"({"x": [1, true, null, {}, []], "y": {"z": false}})")
        << QByteArray("{\n    \"x\": [\n        1,\n        true,\n        null,\n        {},\n"
                      "        []\n    ],\n    \"y\": {\n        \"z\": false\n    }\n}");
    QTest::newRow("non-ASCII escaped")
        << QByteArray("{\"k\": \"d\xC3\xA9j\xC3\xA0 \xF0\x9F\x8E\xB5\"}")
        << QByteArray("{\n    \"k\": \"d\\u00e9j\\u00e0 \\ud83c\\udfb5\"\n}");
}

void TestCoreFiles::storeToJsonWrittenForm() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, expected);
    AppFolder app;
    // storeToJson does not create the folder; see storeToJsonIntoMissingFolderIsSilent.
    QDir().mkpath(app.core() + "/settings");
    // A bare file name, which storeToJson places in [core]/settings.
    Settings::storeToJson("pannel.json", Json::parse(json.toStdString()));
    QCOMPARE(readBytes(app.core() + "/settings/pannel.json"), expected);
}

void TestCoreFiles::storeToJsonRoundTripsNonAscii() {
    AppFolder app;
    QDir().mkpath(app.core() + "/settings");
    Json data = Json::object();
    data["name"] = "Grüße 🎵";
    data["n"] = -5;
    Settings::storeToJson("pannel.json", data);
    const Json back = Settings::readFromJson("pannel.json");
    QCOMPARE(back, data);
    // The first key read back is the first key written, so the order survives the trip.
    QCOMPARE(back.begin().key(), std::string("name"));
}

void TestCoreFiles::storeToJsonIntoMissingFolderIsSilent() {
    AppFolder app;
    test::CaptureOutput out;
    test::CaptureOutput err(STDERR_FILENO);
    // Neither a throw nor any output: with no folder the store does nothing.
    Settings::storeToJson("pannel.json", Json{{"a", 1}});
    err.restore();
    out.restore();
    QVERIFY(!QFile::exists(app.core() + "/settings/pannel.json"));
    QCOMPARE(out.text() + err.text(), QString());
}

// Text that is not UTF-8 cannot be written; the store stays silent and the file
// that was there is kept whole.
void TestCoreFiles::storeToJsonThatCannotSerialiseKeepsTheFile() {
    AppFolder app;
    QDir().mkpath(app.core() + "/settings");
    Settings::storeToJson("pannel.json", Json{{"a", 1}});
    const QByteArray before = readBytes(app.core() + "/settings/pannel.json");
    test::CaptureOutput out;
    test::CaptureOutput err(STDERR_FILENO);
    // Bytes that are not UTF-8 cannot be serialised.
    Settings::storeToJson("pannel.json", Json{{"a", "\xff\xfe"}});
    err.restore();
    out.restore();
    QCOMPARE(readBytes(app.core() + "/settings/pannel.json"), before);
    // No other visible file is left beside the kept one.
    QCOMPARE(QDir(app.core() + "/settings").entryList(QDir::Files), QStringList{"pannel.json"});
    QCOMPARE(out.text() + err.text(), QString());
}

// A full file system: a small value still held in a write buffer when the
// file is put in place must not leave it empty. Every writer of a JSON file
// reports the failure its own way and keeps the old file whole.
void TestCoreFiles::fullDiskKeepsTheJsonFile_data() {
    QTest::addColumn<QString>("writer");
    QTest::newRow("json_io::writeFile") << "writeFile";
    QTest::newRow("Settings::serialize") << "serialize";
    QTest::newRow("Settings::storeToJson") << "storeToJson";
}

void TestCoreFiles::fullDiskKeepsTheJsonFile() {
    QFETCH(QString, writer);
    test::SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));
    paths::setApplicationFolderForTesting(disk.path());
    Settings::resetForTesting();
    // The guard puts back the folder and empties the cache even when a failed check returns early.
    const auto restore = qScopeGuard([] {
        paths::setApplicationFolderForTesting({});
        Settings::resetForTesting();
    });
    const QString folder = disk.path() + "/gui/core/settings";
    // storeToJson writes pannel.json; the other two writers write settings.json.
    const QString file = folder + (writer == "storeToJson" ? "/pannel.json" : "/settings.json");
    QVERIFY(QDir().mkpath(folder));
    const Json old = Json::parse(R"({"theme_name": "vestrel_dark", "WindowWidth": 1280})");
    // The old file is written while there is still room.
    json_io::writeFile(file, old);
    const QByteArray before = readBytes(file);
    QVERIFY(!before.isEmpty());
    disk.fill();

    // A value small enough to sit in a write buffer, so a failure can only surface when the file
    // is put in place.
    const Json small{{"a", 1}};
    test::CaptureOutput out;
    test::CaptureOutput err(STDERR_FILENO);
    std::optional<QString> failure;
    try {
        if (writer == "writeFile") {
            json_io::writeFile(file, small);
        } else if (writer == "serialize") {
            Settings settings;
            settings.items = small;
            settings.serialize();
        } else {
            Settings::storeToJson("pannel.json", small);
        }
    } catch (const ConfigError& e) {
        failure = QString::fromUtf8(e.what());
    }
    err.restore();
    out.restore();
    QCOMPARE(out.text() + err.text(), QString());
    // storeToJson stays silent and throws nothing. writeFile and serialize must throw a
    // ConfigError naming the file and ENOSPC.
    if (writer == "storeToJson") {
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    } else {
        QVERIFY2(failure, "the write reported success on a full disk");
        QVERIFY2(failure->startsWith(file + ": cannot write: ") &&
                     failure->contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(*failure));
    }
    QCOMPARE(readBytes(file), before);
    // Hidden entries are listed too, so no temporary file may be left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});

    disk.release();
    // With space freed, the same write succeeds in the usual written form.
    json_io::writeFile(file, small);
    QCOMPARE(readBytes(file), QByteArray("{\n    \"a\": 1\n}"));
}

// A replaced file keeps the permissions it had; a new one gets the usual
// ones of the user's umask.
void TestCoreFiles::replacedFileKeepsItsMode_data() {
    QTest::addColumn<int>("before"); // -1: no file yet
    QTest::addColumn<int>("after");
    // With umask 022, a new file gets 0666 & ~022 = 0644.
    QTest::newRow("new file") << -1 << 0644;
    QTest::newRow("owner only") << 0600 << 0600;
    QTest::newRow("group may read") << 0640 << 0640;
    QTest::newRow("group may write") << 0660 << 0660;
}

void TestCoreFiles::replacedFileKeepsItsMode() {
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir dir;
    const QString file = dir.filePath("pannel.json");
    // A fixed umask makes the new-file row predictable. The guard restores the old mask.
    const mode_t savedMask = ::umask(022);
    const auto restore = qScopeGuard([savedMask] { ::umask(savedMask); });
    if (before >= 0) {
        writeBytes(file, "{}");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(before)), 0);
    }
    json_io::writeFile(file, Json{{"a", 1}});
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    // Only the permission bits are compared, setuid, setgid and sticky included.
    QCOMPARE(int(info.st_mode & 07777), after);
    QCOMPARE(readBytes(file), QByteArray("{\n    \"a\": 1\n}"));
}

// Links that lead nowhere but to each other are the user's, not a file to
// write: the write fails and leaves them.
void TestCoreFiles::loopOfLinksIsNotReplaced() {
    QTemporaryDir dir;
    const QString file = dir.filePath("pannel.json");
    // QFile::link(target, name): pannel.json points at other.json and, on the next line,
    // other.json back at it.
    QVERIFY(QFile::link(dir.filePath("other.json"), file));
    QVERIFY(QFile::link(file, dir.filePath("other.json")));
    try {
        json_io::writeFile(file, Json{{"a", 1}});
        QFAIL("the write reported success");
    } catch (const ConfigError& e) {
        QVERIFY2(QString(e.what()).startsWith(file + ": cannot write: " +
                                              QString::fromLocal8Bit(std::strerror(ELOOP))),
                 e.what());
    }
    // Both links still point at each other, and nothing else was created in the folder.
    QCOMPARE(QFileInfo(file).symLinkTarget(), dir.filePath("other.json"));
    QCOMPARE(QFileInfo(dir.filePath("other.json")).symLinkTarget(), file);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                        QDir::NoDotAndDotDot),
             (QStringList{"other.json", "pannel.json"}));
}

// A file is read whole up to the limit and refused beyond it, also where its
// size as the file system gives it is not what it holds: a file under /proc
// says 0 bytes and holds more, as a file that grows while it is read, and one
// under /proc/sys answers a read past its start with the end, so that only a
// first read large enough gets its bytes.
void TestCoreFiles::wholeFileReadIsBounded_data() {
    QTest::addColumn<QString>("path"); // empty: a file of `size` bytes
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("read");
    QTest::newRow("empty") << QString() << 0 << 10 << true;
    QTest::newRow("at the limit") << QString() << 10 << 10 << true;
    QTest::newRow("one byte over the limit") << QString() << 11 << 10 << false;
    // 4 MiB exactly at the limit is still read whole.
    QTest::newRow("large, at the limit") << QString() << (1 << 22) << (1 << 22) << true;
    // The stat size says 0 while reading yields the command line.
    QTest::newRow("0 bytes said, more held") << "/proc/self/cmdline" << 0 << (1 << 20) << true;
    QTest::newRow("0 bytes said, more than the limit held")
        << "/proc/self/cmdline" << 0 << 3 << false;
    QTest::newRow("0 bytes said, a read past the start gives the end")
        << "/proc/sys/kernel/pid_max" << 0 << (1 << 20) << true;
}

void TestCoreFiles::wholeFileReadIsBounded() {
    QFETCH(QString, path);
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(bool, read);
    QTemporaryDir dir;
    QByteArray expected;
    if (path.isEmpty()) {
        path = dir.filePath("file");
        // A repeating alphabet, so lost or misplaced bytes change the comparison.
        for (int i = 0; i < size; ++i)
            expected += char('a' + i % 26);
        writeBytes(path, expected);
    } else {
        expected = readBytes(path);
        // For a system file, the row's expectation must fit what it holds now: more than the
        // limit, or marked as read.
        QVERIFY(expected.size() > limit || read);
    }
    const whole_file::Contents contents = whole_file::read(path, limit);
    if (read) {
        QCOMPARE(contents.status, whole_file::Contents::Status::Read);
        QCOMPARE(contents.bytes, expected);
    } else {
        QCOMPARE(contents.status, whole_file::Contents::Status::CannotRead);
        QCOMPARE(contents.reason, QStringLiteral("larger than %1 bytes").arg(limit));
        // A refused file returns no bytes, only the reason.
        QVERIFY(contents.bytes.isEmpty());
    }
}

// Nesting beyond the limit is refused while reading, before the parsed value
// is copied; text that only looks like nesting is not counted.
void TestCoreFiles::readFileLimitsNesting_data() {
    const int most = json_io::kDeepestNesting;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::newRow("deepest allowed, arrays") << nested(most, false) << true;
    QTest::newRow("deepest allowed, objects") << nested(most, true) << true;
    QTest::newRow("one level deeper, arrays") << nested(most + 1, false) << false;
    QTest::newRow("one level deeper, objects") << nested(most + 1, true) << false;
    // The outer object adds a level, so the most deeply nested arrays reach most + 1.
    QTest::newRow("one level deeper, inside an object")
        << "{\"a\": 1, \"b\": " + nested(most, false) + "}" << false;
    // Depth is the deepest path, not a sum: each sibling at most - 1, inside the array, reaches
    // exactly most.
    QTest::newRow("siblings each at the deepest level")
        << "[" + nested(most - 1, true) + ", " + nested(most - 1, false) + "]" << true;
    QTest::newRow("200000 levels, members after them") << deepMember(200000) << false;
    // Brackets inside strings are not counted as nesting.
    QTest::newRow("brackets inside text")
        << "{\"a\": \"" + QByteArray(1000, '[') + "\", \"b\": \"" + QByteArray(1000, '{') + "\"}"
        << true;
    QTest::newRow("escaped quote inside text")
        << "{\"a\": \"\\\"" + QByteArray(1000, '[') + "\"}" << true;
    // The JSON text "\\" is an escaped backslash, so the string ends at the next quote. The nested
    // value after it counts, and inside the object it reaches most + 1.
    QTest::newRow("escaped backslash ends the text")
        << "{\"a\": \"\\\\\", \"b\": " + nested(most, false) + "}" << false;
}

void TestCoreFiles::readFileLimitsNesting() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QTemporaryDir dir;
    const QString path = dir.filePath("nested.json");
    writeBytes(path, bytes);
    try {
        const Json value = json_io::readFile(path);
        QVERIFY2(ok, "read without complaint");
        QVERIFY(value.is_structured());
    } catch (const ConfigError& e) {
        QVERIFY2(!ok, e.what());
        // The message names the file and the limit.
        QCOMPARE(QString(e.what()), path + ": nested too deep: more than " +
                                        QString::number(json_io::kDeepestNesting) +
                                        " levels of arrays and objects");
    }
}

// Too deep a settings or theme file, or one holding a NUL byte, ends its
// construction, naming the file; such a panel file reads as null, like any
// damaged one.
void TestCoreFiles::damagedTextInEachFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    // `{"app_color": {}}` is 17 bytes, so the NUL sits at offset 17. 36 bytes in all.
    const QByteArray withNul("{\"app_color\": {}}\0{\"WindowWidth\": 1}", 36);
    for (const char* file : {"settings", "theme", "panel"}) {
        QTest::addRow("%s nested too deep", file)
            << file << deepMember(200000) << ": nested too deep";
        QTest::addRow("%s with a NUL byte", file)
            << file << withNul << ": not valid JSON: holds a NUL byte at offset 17";
    }
}

void TestCoreFiles::damagedTextInEachFile() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    AppFolder app;
    // All three files start valid. Only the row's file is then overwritten.
    app.writeSettings(R"({"theme_name": "t"})");
    app.writeTheme("t", R"({"app_color": {}})");
    const QString panel = app.core() + "/settings/pannel.json";
    writeBytes(panel, "{}");
    const QString path = file == "settings" ? app.settingsFile()
                         : file == "theme"  ? app.themeFile("t")
                                            : panel;
    writeBytes(path, bytes);
    test::CaptureOutput out;
    try {
        Settings::firstLoad();
        Themes::firstLoad();
        Themes theme;
        // Only a damaged panel file lets settings and theme loading succeed.
        QVERIFY2(file == "panel", "the file was read");
    } catch (const ConfigError& e) {
        QVERIFY2(file != "panel", e.what());
        QVERIFY2(QString(e.what()).startsWith(path + says), e.what());
    }
    out.restore();
    test::CaptureOutput quiet;
    // readFromJson is not part of settings or theme loading, so it is checked in every row and
    // must print nothing.
    const Json panelValue = Settings::readFromJson("pannel.json");
    quiet.restore();
    QCOMPARE(panelValue.is_null(), file == "panel");
    QCOMPARE(quiet.text(), QString());
}

void TestCoreFiles::readFromJsonNullOnMissingOrMalformed_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("malformed") << true << QByteArray("{\"WindowWidth\": ");
    QTest::newRow("byte-order mark") << true << QByteArray("\xEF\xBB\xBF{}");
    // A NUL after the value makes the panel file read as null, where the settings file would
    // throw.
    QTest::newRow("NUL after the value") << true << QByteArray("{\"WindowWidth\": 1}\0junk", 23);
}

void TestCoreFiles::readFromJsonNullOnMissingOrMalformed() {
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    AppFolder app;
    if (present)
        writeBytes(app.core() + "/settings/pannel.json", bytes);
    test::CaptureOutput out;
    const Json value = Settings::readFromJson("pannel.json");
    out.restore();
    QVERIFY(value.is_null());
    QCOMPARE(out.text(), QString());
}

void TestCoreFiles::shippedDataFilesHoldEveryKey() {
    // The data tree beside the test executable is the one the program ships.
    paths::setApplicationFolderForTesting({});
    Settings::resetForTesting();
    Themes::resetForTesting();
    test::CaptureOutput out;
    Settings::firstLoad();
    Themes::firstLoad();
    out.restore();
    QCOMPARE(out.lines().size(), 1); // the theme path line, no warnings

    // Each look-up throws on a missing or mistyped key, so the calls alone are the checks.
    const Json s = Settings().items;
    const QString f = "settings.json";
    configString(s, {"app_name"}, f);
    configBool(s, {"custom_title_bar"}, f);
    configIntPair(s, {"startup_size"}, f);
    configIntPair(s, {"minimum_size"}, f);
    configString(s, {"font", "family"}, f);
    configInt(s, {"font", "title_size"}, f);
    configInt(s, {"font", "text_size"}, f);
    configInt(s, {"lef_menu_size", "minimum"}, f);
    configInt(s, {"lef_menu_size", "maximum"}, f);
    configInt(s, {"left_menu_content_margins"}, f);
    // The left column's minimum must be 0, not just present.
    QCOMPARE(configInt(s, {"left_column_size", "minimum"}, f), 0);
    configInt(s, {"left_column_size", "maximum"}, f);
    configInt(s, {"right_column_size", "minimum"}, f);
    configInt(s, {"right_column_size", "maximum"}, f);
    configInt(s, {"time_animation"}, f);
    configString(s, {"copyright"}, f);
    configString(s, {"version"}, f);

    const ConfigItems theme = Themes();
    for (const char* key : {"bg_one",
                            "bg_two",
                            "bg_three",
                            "dark_one",
                            "dark_three",
                            "dark_four",
                            "icon_color",
                            "icon_hover",
                            "icon_pressed",
                            "icon_active",
                            "context_color",
                            "text_foreground",
                            "text_title",
                            "text_active",
                            "text_description",
                            "strip_title",
                            "mic_gain_knob_progress",
                            "mic_gain_knob_bg",
                            "speaker_knob",
                            "green",
                            "oringe",
                            "red",
                            "mixer_color_bg"}) {
        // Each theme colour must be present, be text, and parse as a valid QColor.
        const QColor colour(themeColor(theme, key));
        QVERIFY2(colour.isValid(), key);
    }

    // The shipped panel file must read as an object, not null.
    QVERIFY(Settings::readFromJson("pannel.json").is_object());
    for (const char* icon :
         {"icon_close.svg", "icon_minimize.svg", "icon_maximize.svg", "icon_restore.svg",
          "icon_menu.svg", "icon_menu_close.svg", "active_menu.svg", "icon_settings.svg",
          "icon_info.svg", "icon_home.svg", "icon_widgets.svg", "icon_add_user.svg",
          "icon_file.svg", "icon_folder_open.svg", "icon_save.svg", "no_icon.svg"}) {
        QVERIFY2(QFile::exists(paths::coreFolder() + "/gui/images/svg_icons/" + icon), icon);
    }
    QVERIFY(QFile::exists(paths::applicationFolder() + "/icon.png"));
    QVERIFY(QFile::exists(paths::applicationFolder() + "/icon.ico"));
}

void TestCoreFiles::svgIconPaths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the application folder, or absolute
    QTest::newRow("plain") << "icon_close.svg"
                           << "gui/core/gui/images/svg_icons/icon_close.svg";
    QTest::newRow("subfolder") << "sub/x.svg"
                               << "gui/core/gui/images/svg_icons/sub/x.svg";
    // Absolute names are kept but normalised.
    QTest::newRow("absolute") << "/tmp//x.svg"
                              << "/tmp/x.svg";
    // ".." may leave the icon folder. Only normalisation applies.
    QTest::newRow("leaves the folder") << "../../x.svg"
                                       << "gui/core/gui/x.svg";
    // An empty name gives the icon folder itself.
    QTest::newRow("empty") << ""
                           << "gui/core/gui/images/svg_icons";
}

void TestCoreFiles::svgIconPaths() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    AppFolder app;
    // Relative expectations are taken below the temporary application folder.
    const QString full = expected.startsWith('/') ? expected : app.dir.path() + "/" + expected;
    test::CaptureOutput out;
    // Called twice: the result must not change, and each call prints its path, giving two lines.
    const QString first = Functions::set_svg_icon(name);
    const QString second = Functions::set_svg_icon(name);
    out.restore();
    QCOMPARE(first, full);
    QCOMPARE(second, full);
    QCOMPARE(out.lines(), (QStringList{full, full}));
}

void TestCoreFiles::imagePathsFollowWorkingDirectory() {
    QTemporaryDir one, two;
    const QString saved = QDir::currentPath();
    test::CaptureOutput out;
    QDir::setCurrent(one.path());
    const QString svgOne = Functions::set_svg_image("a.svg");
    const QString imgOne = Functions::set_image("b.png");
    const QString iconOne = Functions::set_svg_icon("c.svg");
    QDir::setCurrent(two.path());
    const QString svgTwo = Functions::set_svg_image("a.svg");
    const QString imgTwo = Functions::set_image("b.png");
    const QString iconTwo = Functions::set_svg_icon("c.svg");
    QDir::setCurrent(saved);
    out.restore();
    // The expected paths are canonical, since the temporary folder may lie behind a link.
    const QString oneReal = QDir(one.path()).canonicalPath();
    QCOMPARE(svgOne, oneReal + "/gui/images/svg_images/a.svg");
    QCOMPARE(imgOne, oneReal + "/gui/images/images/b.png");
    QCOMPARE(svgTwo, QDir(two.path()).canonicalPath() + "/gui/images/svg_images/a.svg");
    QCOMPARE(imgTwo, QDir(two.path()).canonicalPath() + "/gui/images/images/b.png");
    // Icon paths do not follow the working directory. With no AppFolder here, they lie below the
    // executable's folder.
    QCOMPARE(iconOne, iconTwo);
    QCOMPARE(out.lines().size(), 2); // only the icon operation prints
}

void TestCoreFiles::styleTemplateFills_data() {
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("expected");
    QTest::newRow("placeholders and braces")
        << "QFrame {{ background: {_bg}; border-radius: {_radius}px; }}"
        << "QFrame { background: #101010; border-radius: 8px; }";
    QTest::newRow("repeated placeholder") << "{_bg}{_bg}"
                                          << "#101010#101010";
    QTest::newRow("double keeps its fraction") << "{_scale}"
                                               << "1.5";
    // A double with no fraction still keeps ".0".
    QTest::newRow("whole double") << "{_whole}"
                                  << "2.0";
    QTest::newRow("no placeholders") << "a {{}} b"
                                     << "a {} b";
}

void TestCoreFiles::styleTemplateFills() {
    QFETCH(QString, tmpl);
    QFETCH(QString, expected);
    // One value of each kind: text, an integer and two doubles.
    const QString filled = fillStyleTemplate(
        tmpl, {{"_bg", "#101010"}, {"_radius", 8}, {"_scale", 1.5}, {"_whole", 2.0}});
    QCOMPARE(filled, expected);
}

void TestCoreFiles::styleTemplateErrors_data() {
    QTest::addColumn<QString>("tmpl");
    QTest::newRow("unknown placeholder") << "{_nope}";
    QTest::newRow("unmatched open") << "a { b";
    QTest::newRow("single close") << "a } b";
}

void TestCoreFiles::styleTemplateErrors() {
    QFETCH(QString, tmpl);
    // An unknown name or an unpaired brace throws std::invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fillStyleTemplate(tmpl, {{"_bg", "#000"}}));
}

// A core application with no windows.
QTEST_GUILESS_MAIN(TestCoreFiles)
#include "test_core_files.moc"
