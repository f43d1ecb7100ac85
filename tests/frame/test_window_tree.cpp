// The main window's widget tree, its background frame and its credits bar,
// built on the test host from temporary settings and theme files.

#include "support/chrome_host.h"

#include "gui/core/errors.h"
#include "gui/uis/columns/ui_right_column.h"
#include "gui/uis/pages/ui_main_pages.h"
#include "gui/widgets/py_credits_bar/py_credits.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"
#include "gui/widgets/py_title_bar/py_title_button.h"
#include "gui/widgets/py_window/py_window.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace vestrel;
using vestrel::test::TempAppFolder;
using vestrel::test::TestHost;

Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(StyleNumber)

namespace {
// Margins of the layouts the tree builds flush. The tree test compares them against the central
// layout in the platform frame mode, and against the left column, title bar, content area and
// credits layouts in both modes.
const QMargins kZero(0, 0, 0, 0);

// Returns the widget at a layout position. It returns null when the index is past the end or the
// item holds a spacer or a nested layout, so a QCOMPARE against an expected widget fails instead
// of dereferencing a missing item.
QWidget* itemWidget(QLayout* layout, int index) {
    QLayoutItem* item = layout->itemAt(index);
    return item ? item->widget() : nullptr;
}

// Rebuilds the sheet PyWindow writes for the #pod_bg_app frame, character for character, with its
// leading newline and indentation, because the tests compare whole strings. The last three texts
// go through one multi-argument arg, which fills %4 to %6 in a single pass, so text already
// inserted is never scanned again for placeholders.
QString frameSheet(const char* bg, int radius, int border, const char* borderColor,
                   const char* text, const char* font) {
    return QStringLiteral("\n    #pod_bg_app {\n        background-color: %1;\n"
                          "        border-radius: %2;\n        border: %3px solid %4;\n    }\n"
                          "    QFrame { \n        color: %5;\n        font: %6;\n    }\n    ")
        .arg(QLatin1String(bg))
        .arg(radius)
        .arg(border)
        .arg(QLatin1String(borderColor), QLatin1String(text), QLatin1String(font));
}

// The sheet the tree gives the frame: theme bg_one, bg_two and text_foreground.
QString treeFrameSheet(int radius, int border) {
    // Only radius and border vary between modes: the tree test passes 10 and 2 with the custom
    // title bar, and 0 and 0 with the platform frame.
    return frameSheet("#1e2229", radius, border, "#252a33", "#8a95aa", "9pt 'Segoe UI'");
}

// Counts, per widget, the style changes the application delivers while it is
// installed.
class StyleChangeCounter : public QObject {
public:
    // The filter sits on the application object, so it sees events for every object for as long as
    // the counter lives. The destructor removes it, so a counter on the stack stops counting when
    // its scope ends.
    StyleChangeCounter() { qApp->installEventFilter(this); }
    ~StyleChangeCounter() override { qApp->removeEventFilter(this); }

    // Keyed by object address. A widget that never got a style change has no entry, and
    // QHash::value gives 0 for it.
    QHash<const QObject*, int> counts;

protected:
    // Counts only StyleChange and returns false, so every event still reaches its target and
    // styling itself is not altered.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StyleChange)
            ++counts[watched];
        return false;
    }
};
} // namespace

// Each slot makes its own TempAppFolder before anything is built. The ConfigError messages checked
// below begin with that folder's settings path, so the build reads its settings from there.
class WindowTreeTest : public QObject {
    Q_OBJECT
private slots:
    // Runs tree() twice, once with the custom title bar and once with the platform frame.
    void tree_data() {
        QTest::addColumn<bool>("custom");
        QTest::newRow("custom title bar") << true;
        QTest::newRow("platform frame") << false;
    }
    // Writes the real settings with the chosen mode and new column minimums, builds the host, then
    // walks the tree: names, sheets, margins, the order of items in each layout, and finally the
    // laid-out sizes once the window is shown.
    void tree() {
        QFETCH(bool, custom);
        TempAppFolder app;
        Json settings = TempAppFolder::realSettings();
        settings["custom_title_bar"] = custom;
        // The two minimums differ from each other and from every other size checked, so the widths
        // 12 and 30 seen later can only come from these keys.
        settings["left_column_size"]["minimum"] = 12;
        settings["right_column_size"]["minimum"] = 30;
        app.writeSettings(settings);

        TestHost host;
        UI_MainWindow& ui = host.ui;

        QCOMPARE(host.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(host.size(), QSize(1000, 640));
        QCOMPARE(host.minimumSize(), QSize(960, 600));
        // The loaded settings and theme must equal exactly what was written, so loading neither
        // adds nor drops a key.
        QVERIFY(ui.settings.items == settings);
        QVERIFY(ui.themes.items == TempAppFolder::realTheme());

        QCOMPARE(host.centralWidget(), ui.central_widget);
        QCOMPARE(ui.central_widget->styleSheet(),
                 QStringLiteral("\n            font: 9pt \"DejaVu Sans\";\n"
                                "            color: #8a95aa;\n        "));
        // With the custom title bar the frame is inset by 10 pixels on each side. The geometry
        // check after showing expects the same inset.
        QCOMPARE(ui.central_widget_layout->contentsMargins(),
                 custom ? QMargins(10, 10, 10, 10) : kZero);
        QCOMPARE(ui.central_widget_layout->count(), 1);
        QCOMPARE(itemWidget(ui.central_widget_layout, 0), ui.window);

        QCOMPARE(ui.window->objectName(), QStringLiteral("pod_bg_app"));
        // Worked values: the custom title bar gives radius 10 and border 2; the platform frame
        // gives a flat frame with 0 and 0.
        QCOMPARE(ui.window->styleSheet(), custom ? treeFrameSheet(10, 2) : treeFrameSheet(0, 0));
        // A shadow object exists only in custom mode, yet it is never the frame's graphics effect.
        QCOMPARE(ui.window->shadow != nullptr, custom);
        QCOMPARE(ui.window->graphicsEffect(), nullptr); // the shadow is drawn beneath
        // The frame holds exactly the left column frame and then the right app frame; the left
        // menu frame is not among its items.
        QCOMPARE(ui.window->layout_->count(), 2);
        QCOMPARE(itemWidget(ui.window->layout_, 0), ui.left_column_frame);
        QCOMPARE(itemWidget(ui.window->layout_, 1), ui.right_app_frame);

        // Left menu: built, never placed, no menu buttons.
        QVERIFY(ui.left_menu_frame->parent() == nullptr);
        // Both the menu frame and the menu stay without a parent, so they belong to no window.
        QVERIFY(ui.left_menu->parent() == nullptr);
        // The 56 follows the rule pixelSizes checks: lef_menu_size.minimum plus twice
        // left_menu_content_margins. With margins of 3 (checked below), the menu size read is 50.
        QCOMPARE(ui.left_menu_frame->minimumSize(), QSize(56, 0));
        QCOMPARE(ui.left_menu_frame->maximumSize(), QSize(56, 17280));
        QCOMPARE(ui.left_menu_layout->contentsMargins(), QMargins(3, 3, 3, 3));
        QCOMPARE(ui.left_menu_layout->count(), 0);

        // Minimum and maximum both take the minimum from the settings, which pins the column to 12
        // pixels.
        QCOMPARE(ui.left_column_frame->minimumWidth(), 12);
        QCOMPARE(ui.left_column_frame->maximumWidth(), 12);
        QCOMPARE(ui.left_column_frame->styleSheet(), QStringLiteral("background: #252a33"));
        QCOMPARE(ui.left_column_layout->contentsMargins(), kZero);
        QCOMPARE(itemWidget(ui.left_column_layout, 0), ui.left_column);
        QCOMPARE(ui.left_column->title_label->text(), QStringLiteral("Settings Left Frame"));

        // The right app area stacks the title bar, the content area and the credits from top to
        // bottom, with 3-pixel margins and 6 pixels between them.
        QCOMPARE(ui.right_app_layout->contentsMargins(), QMargins(3, 3, 3, 3));
        QCOMPARE(ui.right_app_layout->spacing(), 6);
        QCOMPARE(ui.right_app_layout->count(), 3);
        QCOMPARE(itemWidget(ui.right_app_layout, 0), ui.title_bar_frame);
        QCOMPARE(itemWidget(ui.right_app_layout, 1), ui.content_area_frame);
        QCOMPARE(itemWidget(ui.right_app_layout, 2), ui.credits_frame);

        QCOMPARE(ui.title_bar_frame->minimumHeight(), 40);
        QCOMPARE(ui.title_bar_frame->maximumHeight(), 40);
        QCOMPARE(ui.title_bar_layout->contentsMargins(), kZero);
        QCOMPARE(itemWidget(ui.title_bar_layout, 0), ui.title_bar);
        // The maximize and restore button is hidden in both modes.
        QVERIFY(ui.title_bar->maximize_restore_button->isHidden());
        // Window buttons sit in the bar only with the custom title bar.
        QCOMPARE(ui.title_bar->bg_layout->indexOf(ui.title_bar->close_button) >= 0, custom);

        QCOMPARE(ui.content_area_layout->contentsMargins(), kZero);
        QCOMPARE(ui.content_area_layout->spacing(), 0);
        QCOMPARE(itemWidget(ui.content_area_layout, 0), ui.content_area_left_frame);
        QCOMPARE(itemWidget(ui.content_area_layout, 1), ui.right_column_frame);
        // The left content frame is the one widget here named MainPages, and the pages widget from
        // load_pages is parented on it directly.
        QCOMPARE(ui.content_area_left_frame->objectName(), QStringLiteral("MainPages"));
        QCOMPARE(ui.load_pages->pages->parentWidget(), ui.content_area_left_frame);

        // Pinned to the right column minimum written above, the same way the left column is
        // pinned.
        QCOMPARE(ui.right_column_frame->minimumWidth(), 30);
        QCOMPARE(ui.right_column_frame->maximumWidth(), 30);
        QCOMPARE(ui.content_area_right_layout->contentsMargins(), QMargins(5, 5, 5, 5));
        QCOMPARE(ui.content_area_right_layout->spacing(), 0);
        QCOMPARE(itemWidget(ui.content_area_right_layout, 0), ui.content_area_right_bg_frame);
        QCOMPARE(ui.content_area_right_bg_frame->objectName(),
                 QStringLiteral("content_area_right_bg_frame"));
        // The sheet uses an object-name selector, so its radius and background apply to this frame
        // only and not to the widgets inside it.
        QCOMPARE(ui.content_area_right_bg_frame->styleSheet(),
                 QStringLiteral("\n        #content_area_right_bg_frame {\n"
                                "            border-radius: 8px;\n"
                                "            background-color: #252a33;\n        }\n        "));
        // All three labels of the right column are hidden after the build.
        QVERIFY(ui.right_column->label_1->isHidden());
        QVERIFY(ui.right_column->label_2->isHidden());
        QVERIFY(ui.right_column->label_3->isHidden());

        QCOMPARE(ui.credits_frame->minimumHeight(), 26);
        QCOMPARE(ui.credits_frame->maximumHeight(), 26);
        QCOMPARE(ui.credits_layout->contentsMargins(), kZero);
        QCOMPARE(itemWidget(ui.credits_layout, 0), ui.credits);
        QCOMPARE(ui.credits->copyright_label->text(), QStringLiteral("By: Vestrel"));
        QCOMPARE(ui.credits->version_label->text(), QStringLiteral("v1.0.0"));

        // Only the named frames carry names.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ui.central_widget, ui.left_column_frame, ui.right_app_frame, ui.title_bar_frame,
                 ui.content_area_frame, ui.right_column_frame, ui.credits_frame,
                 ui.left_menu_frame})
            QVERIFY2(w->objectName().isEmpty(), qPrintable(w->objectName()));

        // Laid out: the frame sits inside the outer margins, the bars at their heights.
        host.show();
        // Geometry only settles once the window is shown and exposed, so the checks after this
        // point wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Worked values: custom mode gives the frame (10, 10, 980, 620), and the platform frame
        // gives (0, 0, 1000, 640). QTRY retries until the layout has run.
        const int outer = custom ? 10 : 0;
        QTRY_COMPARE(ui.window->geometry(), QRect(outer, outer, 1000 - 2 * outer, 640 - 2 * outer));
        QCOMPARE(ui.title_bar_frame->height(), 40);
        QCOMPARE(ui.credits_frame->height(), 26);
        // The pinned column widths still hold after real layout.
        QCOMPARE(ui.left_column_frame->width(), 12);
        QCOMPARE(ui.right_column_frame->width(), 30);
        // The left menu was never placed in the tree, so it stays invisible even though its host
        // is shown.
        QVERIFY(!ui.left_menu->isVisible());
    }

    // The tree test shows TestHost named MainWindow. Here a host that names itself before setup_ui
    // must keep that name.
    void keepsAGivenWindowName() {
        TempAppFolder app;
        // Named supplies the two overrides a MainWindowHost needs here; its close only hides the
        // window.
        class Named : public QMainWindow, public MainWindowHost {
        public:
            Named() {
                setObjectName(QStringLiteral("ControlWindow"));
                ui.setup_ui(*this);
            }
            QMainWindow* mainWindow() override { return this; }
            void close() override { hide(); }
        } named;
        QCOMPARE(named.objectName(), QStringLiteral("ControlWindow"));
    }

    // A settings value missing or of the wrong type ends the build with a
    // ConfigError that names the key.
    void badSettings_data() {
        // The key is also the text the error message must contain.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // JSON text; empty removes the key
        QTest::newRow("custom_title_bar as text") << "custom_title_bar"
                                                  << "\"yes\"";
        QTest::newRow("startup_size of one number") << "startup_size"
                                                    << "[1000]";
        QTest::newRow("minimum_size of texts") << "minimum_size"
                                               << "[\"960\", \"600\"]";
        // The key name is spelled as the code reads it; the empty value removes it from the
        // settings.
        QTest::newRow("lef_menu_size missing") << "lef_menu_size"
                                               << "";
        // A fractional number where an integer is wanted.
        QTest::newRow("left_menu_content_margins as float") << "left_menu_content_margins"
                                                            << "3.5";
        // A font object that has a title size but no text size.
        QTest::newRow("font without text_size") << "font"
                                                << R"({"family": "A", "title_size": 10})";
        QTest::newRow("text_size as text")
            << "font"
            << R"({"family": "A", "title_size": 10, "text_size": "9"})";
        QTest::newRow("copyright missing") << "copyright"
                                           << "";
        // Sizes a window system cannot hold, and integers beyond int.
        QTest::newRow("startup_size beyond a window") << "startup_size"
                                                      << "[2147483647, 600]";
        // One more than 32767 used as a height.
        QTest::newRow("minimum_size beyond a window") << "minimum_size"
                                                      << "[960, 32768]";
        // Larger than any int, so it cannot be read as one.
        QTest::newRow("startup_size beyond int") << "startup_size"
                                                 << "[3000000000, 600]";
        // Also larger than any int, this time in a single margin value.
        QTest::newRow("margins beyond int") << "left_menu_content_margins"
                                            << "4294968296";
        // The smallest int, far below any negative size the build accepts.
        QTest::newRow("minimum_size far below zero") << "minimum_size"
                                                     << "[-2147483648, 600]";
    }
    // Removes or replaces one key, then expects building TestHost to throw a ConfigError. Its
    // message must begin with the settings path and a colon, and must name the key.
    void badSettings() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        TempAppFolder app;
        Json settings = TempAppFolder::realSettings();
        // An empty value removes the key; erasing a key that is already missing leaves the
        // settings unchanged.
        if (value.isEmpty())
            settings.erase(key.toStdString());
        else
            settings[key.toStdString()] = Json::parse(value.toStdString());
        app.writeSettings(settings);
        try {
            TestHost host;
            // Reached only if construction returned normally; QFAIL ends the row right here.
            QFAIL("the tree was built");
        } catch (const ConfigError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(key), e.what());
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(app.settingsPath() + ": "), e.what());
        }
    }

    // Every size, margin and width is held within 32767 pixels either side of
    // zero before the tree adds any of them up; small negatives stay as they were.
    void pixelSizes_data() {
        // Each key is a dotted path into the settings object.
        QTest::addColumn<QStringList>("keys"); // each set to the value
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("says"); // the message after the file; empty: built
        const QString menu = "lef_menu_size.minimum";
        const QString margins = "left_menu_content_margins";
        // With both keys at 1.5e9, the width minimum + 2 × margins would be 4.5e9, past any int.
        // The expected message names the margins key, so its bound is checked before the menu
        // width's.
        QTest::newRow("left menu sizes that overflow their sum")
            << QStringList{menu, margins} << qint64(1500000000)
            << "key 'left_menu_content_margins' must not exceed 32767 pixels, not 1500000000";
        QTest::newRow("left menu width one beyond")
            << QStringList{menu} << qint64(32768)
            << "key 'lef_menu_size.minimum' must not exceed 32767 pixels, not 32768";
        // The lower bound is -32767, not -32768; the right column row below shows that -32768 is
        // refused.
        QTest::newRow("margins far below zero")
            << QStringList{margins} << qint64(-1500000000)
            << "key 'left_menu_content_margins' must not be below -32767 pixels, not -1500000000";
        QTest::newRow("left column width one beyond")
            << QStringList{"left_column_size.minimum"} << qint64(32768)
            << "key 'left_column_size.minimum' must not exceed 32767 pixels, not 32768";
        QTest::newRow("right column width one below")
            << QStringList{"right_column_size.minimum"} << qint64(-32768)
            << "key 'right_column_size.minimum' must not be below -32767 pixels, not -32768";
        // At the limit the build succeeds: 32767 + 2 × 32767 = 98301, which fits in an int and
        // becomes the expected frame width.
        QTest::newRow("left menu at the limit")
            << QStringList{menu, margins} << qint64(32767) << "";
        // Width becomes the real menu minimum minus 6.
        QTest::newRow("negative margins") << QStringList{margins} << qint64(-3) << "";
    }
    void pixelSizes() {
        QFETCH(QStringList, keys);
        QFETCH(qint64, value);
        QFETCH(QString, says);
        TempAppFolder app;
        Json settings = TempAppFolder::realSettings();
        for (const QString& key : keys) {
            // Walks the dotted path. operator[] on a missing key creates an empty entry, so each
            // step always lands on a node.
            Json* node = &settings;
            for (const QString& part : key.split('.'))
                node = &(*node)[part.toStdString()];
            *node = value;
        }
        app.writeSettings(settings);
        try {
            TestHost host;
            QVERIFY2(says.isEmpty(), "the tree was built");
            // Recomputes the expected width from the written settings with the same formula, since
            // real values are used for any key not set.
            const int m = settings["left_menu_content_margins"].get<int>();
            const int w = settings["lef_menu_size"]["minimum"].get<int>() + 2 * m;
            QCOMPARE(host.ui.left_menu_frame->minimumSize(), QSize(w, 0));
            QCOMPARE(host.ui.left_menu_frame->maximumSize(), QSize(w, 17280));
            if (m >= 0) // Qt gives a negative margin the style's own
                QCOMPARE(host.ui.left_menu_layout->contentsMargins(), QMargins(m, m, m, m));
        } catch (const ConfigError& e) {
            // The whole message must match. A row expected to build that throws anyway fails here,
            // because its expected text is just the path and ": ".
            QCOMPARE(QString(e.what()), app.settingsPath() + ": " + says);
        }
    }

    // Each widget is made under the parent the tree gives it. One made apart
    // and placed afterwards is styled again, with everything built inside it,
    // each time it moves: a deep tree took several hundred style changes.
    void treeIsStyledOnce_data() { tree_data(); }
    // Counts the style changes each widget gets while the host is built, in both title bar modes.
    void treeIsStyledOnce() {
        QFETCH(bool, custom);
        TempAppFolder app;
        Json settings = TempAppFolder::realSettings();
        settings["custom_title_bar"] = custom;
        app.writeSettings(settings);

        // The counter is made before the host, so every style change during construction is
        // counted.
        StyleChangeCounter counter;
        TestHost host;
        // findChildren searches recursively; the central widget itself is added because it is not
        // its own child.
        QList<QWidget*> tree = host.ui.central_widget->findChildren<QWidget*>();
        tree << host.ui.central_widget;
        // Checks that the tree is large, so the bound below is tested over a deep tree and not a
        // near-empty one.
        QVERIFY(tree.size() > 50);
        // Made under its parent, a widget is styled when made and again when
        // given its own sheet; never for being placed.
        for (QWidget* w : tree) {
            // Widgets that never got a style change read as 0.
            const int n = counter.counts.value(w);
            // The message gives the count, the class, the object name and the parent's class, so
            // the widget at fault can be found.
            QVERIFY2(n <= 2,
                     qPrintable(QStringLiteral("%1 style changes of %2 \"%3\" in %4")
                                    .arg(n)
                                    .arg(QLatin1String(w->metaObject()->className()))
                                    .arg(w->objectName())
                                    .arg(QLatin1String(w->parent()->metaObject()->className()))));
        }
    }

    // A failure ends the build at its step; what came before stays, owned by
    // the main window.
    void failureKeepsEarlierSteps() {
        TempAppFolder app;
        Json settings = TempAppFolder::realSettings();
        // Removing this key makes setup_ui throw at the left menu step; the null left_menu_frame
        // below shows where it stopped.
        settings.erase("lef_menu_size");
        app.writeSettings(settings);
        // Catching takes the error inside its constructor, so the host and its partly built tree
        // survive to be inspected.
        class Catching : public QMainWindow, public MainWindowHost {
        public:
            Catching() {
                try {
                    ui.setup_ui(*this);
                } catch (const ConfigError&) {
                    failed = true;
                }
            }
            QMainWindow* mainWindow() override { return this; }
            void close() override { hide(); }
            bool failed = false;
        } host;
        // The window and central widget from earlier steps exist and are parented on the host.
        // Members from later steps stay null, and the startup size of 1000×640 was applied before
        // the failing step.
        QVERIFY(host.failed);
        QVERIFY(host.ui.window);
        QCOMPARE(host.ui.window->parentWidget(), host.ui.central_widget);
        QCOMPARE(host.ui.central_widget->parentWidget(), &host);
        QVERIFY(host.ui.central_widget->isHidden());
        QCOMPARE(host.ui.left_menu_frame, nullptr);
        QCOMPARE(host.ui.title_bar, nullptr);
        QCOMPARE(host.size(), QSize(1000, 640));
    }

    // Removing one theme colour must also stop the build with a ConfigError.
    void missingThemeColour() {
        TempAppFolder app;
        Json theme = TempAppFolder::realTheme();
        theme["app_color"].erase("text_description");
        app.writeTheme(theme);
        // The host is built inside the macro and discarded; only the exception matters.
        QVERIFY_THROWS_EXCEPTION(ConfigError, TestHost());
    }

    // The text size goes into the window's font sheet and the credits bar's as
    // the settings wrote it.
    void fractionalTextSize_data() {
        // A Json column, which needs the metatype declared at the top.
        QTest::addColumn<Json>("size");
        QTest::addColumn<QString>("font");
        // The text size is printed as written: 9 stays 9, 9.0 keeps its decimal, and 9.1 shows as
        // 9.1 rather than as a long binary fraction.
        QTest::newRow("integer") << Json(9) << "font: 9pt \"DejaVu Sans\";";
        QTest::newRow("whole with decimals") << Json(9.0) << "font: 9.0pt \"DejaVu Sans\";";
        QTest::newRow("9.5") << Json(9.5) << "font: 9.5pt \"DejaVu Sans\";";
        QTest::newRow("9.1, no binary tail") << Json(9.1) << "font: 9.1pt \"DejaVu Sans\";";
    }
    // The same font line must appear in both the central widget's sheet and the credits frame's
    // sheet.
    void fractionalTextSize() {
        QFETCH(Json, size);
        QFETCH(QString, font);
        TempAppFolder app;
        Json settings = TempAppFolder::realSettings();
        settings["font"]["text_size"] = size;
        app.writeSettings(settings);
        TestHost host;
        const QString central = host.ui.central_widget->styleSheet();
        const QString credits = host.ui.credits->bg_frame->styleSheet();
        QVERIFY2(central.contains(font), qPrintable(central));
        QVERIFY2(credits.contains(font), qPrintable(credits));
    }

    // The background frame on its own.
    void frameSheets() {
        TempAppFolder app;
        // Built with no parent and default options; these defaults differ from the theme colours
        // the tree passes in.
        PyWindow frame(nullptr);
        const QString defaults = frameSheet("#2c313c", 10, 2, "#343b48", "#fff", "9pt 'Segoe UI'");
        QCOMPARE(frame.styleSheet(), defaults);

        // Fields left unset in StyleValues take the values from construction.
        PyWindow::StyleValues flat;
        flat.border_radius = 0;
        flat.border_size = 0;
        frame.set_stylesheet(flat);
        QCOMPARE(frame.styleSheet(),
                 frameSheet("#2c313c", 0, 0, "#343b48", "#fff", "9pt 'Segoe UI'"));

        // Values not given come from construction, never from an earlier call.
        PyWindow::StyleValues borderOnly;
        // Border 2 equals the construction default. The result equals the defaults, which shows
        // that the radius 0 set by the earlier call was not kept.
        borderOnly.border_size = 2;
        frame.set_stylesheet(borderOnly);
        QCOMPARE(frame.styleSheet(), defaults);

        PyWindow::StyleValues colours;
        colours.bg_color = QStringLiteral("#000000");
        colours.text_font = QStringLiteral("12pt 'X'");
        frame.set_stylesheet(colours);
        QCOMPARE(frame.styleSheet(), frameSheet("#000000", 10, 2, "#343b48", "#fff", "12pt 'X'"));
        // Called without arguments, it restores every construction value.
        frame.set_stylesheet();
        QCOMPARE(frame.styleSheet(), defaults);
        // The stored radius stays at its construction value through all the calls above.
        QCOMPARE(frame.border_radius, 10);
    }

    // A shadow is expected only when the custom title bar and the enable option are both on.
    void frameShadow_data() {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("shadow");
        QTest::newRow("custom, enabled") << true << true << true;
        QTest::newRow("custom, disabled") << true << false << false;
        QTest::newRow("platform frame, enabled") << false << true << false;
    }
    // Options sets only enable_shadow. The title bar mode reaches PyWindow through the written
    // settings, as the platform-frame row shows: it is enabled yet gets no shadow.
    void frameShadow() {
        QFETCH(bool, custom);
        QFETCH(bool, enable);
        QFETCH(bool, shadow);
        TempAppFolder app;
        Json settings = TempAppFolder::realSettings();
        settings["custom_title_bar"] = custom;
        app.writeSettings(settings);
        PyWindow::Options options;
        options.enable_shadow = enable;
        PyWindow frame(nullptr, options);
        // Drawn beneath the frame, never installed on it.
        QCOMPARE(frame.graphicsEffect(), nullptr);
        QGraphicsDropShadowEffect* effect = frame.shadow;
        QCOMPARE(effect != nullptr, shadow);
        if (effect) {
            // Blur radius 20, no offset, and black at alpha 160.
            QCOMPARE(effect->blurRadius(), 20.0);
            QCOMPARE(effect->offset(), QPointF(0, 0));
            QCOMPARE(effect->color(), QColor(0, 0, 0, 160));
        }
    }

    void frameLayoutIsHorizontal_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("vertical") << Qt::Vertical;
        QTest::newRow("horizontal") << Qt::Horizontal;
    }
    // Whatever orientation is asked for, layout_ is the frame's installed layout and runs left to
    // right. The margin of 4 applies to every side, and the spacing is 7.
    void frameLayoutIsHorizontal() {
        QFETCH(Qt::Orientation, orientation);
        TempAppFolder app;
        PyWindow::Options options;
        options.layout = orientation;
        options.margin = 4;
        options.spacing = 7;
        PyWindow frame(nullptr, options);
        QCOMPARE(frame.layout(), frame.layout_);
        QCOMPARE(frame.layout_->direction(), QBoxLayout::LeftToRight);
        QCOMPARE(frame.layout_->contentsMargins(), QMargins(4, 4, 4, 4));
        QCOMPARE(frame.layout_->spacing(), 7);
    }

    void creditsSheet_data() {
        QTest::addColumn<StyleNumber>("size");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("padding");
        QTest::addColumn<QString>("sizeText");
        // Five rows: defaults at 9 pt, a fractional size, radius 0 with padding 3, 9.1 printed
        // without a binary tail, and 9.0 keeping its decimal.
        QTest::newRow("defaults, 9 pt") << StyleNumber(9) << 8 << 10 << "9";
        QTest::newRow("fractional size") << StyleNumber(9.5) << 8 << 10 << "9.5";
        QTest::newRow("radius 0, padding 3") << StyleNumber(11) << 0 << 3 << "11";
        QTest::newRow("9.1, no binary tail") << StyleNumber(9.1) << 8 << 10 << "9.1";
        QTest::newRow("whole with decimals") << StyleNumber(9.0) << 8 << 10 << "9.0";
    }
    void creditsSheet() {
        QFETCH(StyleNumber, size);
        QFETCH(int, radius);
        QFETCH(int, padding);
        QFETCH(QString, sizeText);
        PyCredits::Options options;
        options.radius = radius;
        options.padding = padding;
        PyCredits credits(QStringLiteral("(c) me"), QStringLiteral("v2"), QStringLiteral("#252a33"),
                          QStringLiteral("DejaVu Sans"), size, QStringLiteral("#4f5b6e"), options);
        // The %3 placeholder appears twice, and arg(padding) fills both. The args fill %1, %2 and
        // %3 in order, so the size goes in as text exactly as written.
        const QString expected =
            QStringLiteral("\n        #bg_frame {\n            border-radius: %1px;\n"
                           "            background-color: #252a33;\n        }\n"
                           "        .QLabel {\n            font: %2pt \"DejaVu Sans\";\n"
                           "            color: #4f5b6e;\n            padding-left: %3px;\n"
                           "            padding-right: %3px;\n        }\n        ")
                .arg(radius)
                .arg(sizeText)
                .arg(padding);
        QCOMPARE(credits.bg_frame->styleSheet(), expected);
        // The sheet sits on bg_frame only; the outer credits widget carries none.
        QCOMPARE(credits.styleSheet(), QString());
        QCOMPARE(credits.bg_frame->objectName(), QStringLiteral("bg_frame"));
    }

    // Copyright at the left end, version at the right, even when one is empty.
    void creditsPlacement_data() {
        QTest::addColumn<QString>("copyright");
        QTest::addColumn<QString>("version");
        QTest::newRow("both") << "By: Vestrel"
                              << "v1.0.0";
        QTest::newRow("empty copyright") << ""
                                         << "v1.0.0";
        QTest::newRow("empty version") << "By: Vestrel"
                                       << "";
    }
    // Lays out a 500×26 bar and checks where each label ends up.
    void creditsPlacement() {
        QFETCH(QString, copyright);
        QFETCH(QString, version);
        PyCredits credits(copyright, version, QStringLiteral("#252a33"),
                          QStringLiteral("DejaVu Sans"), 9, QStringLiteral("#4f5b6e"));
        credits.resize(500, 26);
        credits.show();
        QVERIFY(QTest::qWaitForWindowExposed(&credits));
        QCOMPARE(credits.copyright_label->text(), copyright);
        QCOMPARE(credits.version_label->text(), version);
        QCOMPARE(credits.copyright_label->x(), 0);
        // QRect::right is x + width - 1, so 499 means the version label reaches the bar's right
        // edge.
        QCOMPARE(credits.version_label->geometry().right(), 499);
        QCOMPARE(credits.copyright_label->alignment(), Qt::AlignVCenter);
        QCOMPARE(credits.version_label->alignment(), Qt::AlignVCenter);
        // Item 1 of bg_layout is the separator spacer between the two labels; it keeps them at
        // opposite ends even when one text is empty.
        QCOMPARE(credits.bg_layout->itemAt(1)->spacerItem(), credits.separator);
    }
};

// Creates the application object and runs every slot, once per data row. The moc include below is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowTreeTest)
#include "test_window_tree.moc"
