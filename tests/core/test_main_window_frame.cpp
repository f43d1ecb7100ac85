// The real MainWindow on the emulated ZR4 as a window: its page, its frame and
// title from the settings and the theme, the grips, dragging, and hiding,
// showing and quitting.
#include "support/main_window_test_case.h" // before Qt

#include "gui/core/errors.h"
#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/trayIcon.h"
#include "gui/widgets/py_grips/py_grips.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"
#include "gui/widgets/py_title_bar/py_title_button.h"
#include "main_window.h"

#include "support/capture_output.h"
#include "support/chrome_host.h"
#include "support/moved_widgets.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QtTest>

#include <unistd.h>

using namespace vestrel;
using vestrel::test::lines;
using vestrel::test::setRequests;

// Each slot builds the window through start() from the shared test case; slots that write their
// own settings or theme reload Settings and Themes once the temporary folder's block has ended, so
// the slots after them read the normal files again.
class MainWindowFrameTest : public test::MainWindowTestCase {
    Q_OBJECT
private slots:
    // A normal start: the frameless window, the titles, the names and theme-built style sheets of
    // the labels, the sizes of the controls, and that the controls are the first page's direct
    // children, in order, and were never reparented.
    void panelPage() {
        // Made before start(), so the span it covers includes every widget the window creates
        // while it is being built.
        test::MovedWidgets moves;
        start();
        // The window title and the title bar's label are two separate strings: the first is
        // "Vestrel " with a trailing space, the second the full name.
        QCOMPARE(window->windowTitle(), QStringLiteral("Vestrel "));
        QCOMPARE(window->ui.title_bar->title_label->text(), QStringLiteral("Vestrel Audio Mixer"));
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->inputLable->text(), QStringLiteral("Input"));
        QCOMPARE(window->inputLable->objectName(), QStringLiteral("stripTitle"));
        QCOMPARE(window->microphoneLabel->objectName(), QStringLiteral("gainValueLabel"));
        // The expected style sheets are built from whatever "strip_title" colour the theme holds,
        // so a theme edit does not break this check.
        const QString stripTitle = themeColor(window->themes, "strip_title");
        QCOMPARE(window->inputLable->styleSheet(),
                 "color:" + stripTitle + ";background-color: none;");
        QCOMPARE(window->microphoneLabel->styleSheet(),
                 "color:" + stripTitle + ";font-size: 10px;background-color: none;");
        QCOMPARE(window->micKnob->size(), QSize(48, 48));
        QCOMPARE(window->speaker_knob->size(), QSize(150, 150));
        for (PyPushButton* b : {window->mic_intr_button, window->Button_20db, window->Button_48V})
            QCOMPARE(b->size(), QSize(32, 18));
        QCOMPARE(window->mute_button->text(), QStringLiteral("MUTE"));
        QCOMPARE(window->DIM_button->text(), QStringLiteral("DIM"));
        QVERIFY(window->mute_button->minimumWidth() == 80 &&
                window->mute_button->minimumHeight() == 40);
        // The global slot 0 must point at this window's own mute button.
        QCOMPARE(G_MONITOR_MUTE_BUTTON[0], window->mute_button);
        QCOMPARE(window->ui.load_pages->pages->currentWidget(), window->ui.load_pages->page_1);
        QCOMPARE(window->ui.right_column->menus->currentWidget(), window->ui.right_column->menu_1);
        // Every control is made under the first page, in the order it stands
        // there; none is moved in after it was made.
        QWidget* page = window->ui.load_pages->page_1;
        const QList<QWidget*> controls = {
            window->inputLable,      window->micKnob,     window->microphoneLabel,
            window->mic_intr_button, window->Button_20db, window->Button_48V,
            window->speaker_knob,    window->mute_button, window->DIM_button};
        // A list compare, so an extra direct child, a missing one or a change of order all fail
        // it.
        QCOMPARE(page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), controls);
        // On failure the message names the moved control's class and object name.
        for (QWidget* control : controls)
            QVERIFY2(!moves.moved(control),
                     qPrintable(control->metaObject()->className() + QStringLiteral(" ") +
                                control->objectName()));
        // The input column sits left of the speaker knob, the buttons below it.
        const QPoint mic = window->micKnob->mapTo(window.get(), QPoint());
        const QPoint speaker = window->speaker_knob->mapTo(window.get(), QPoint());
        const QPoint mute = window->mute_button->mapTo(window.get(), QPoint());
        QVERIFY(mic.x() < speaker.x());
        QVERIFY(mute.y() > speaker.y());
        // No button came from the description tables.
        QVERIFY(!window->findChild<QPushButton*>("btn_home"));
        QVERIFY(!window->findChild<QPushButton*>("btn_top_settings"));
    }

    // With "custom_title_bar" false the window keeps the platform frame: no frameless flag, no
    // translucent background, no grips, and the title label shows "Vestrel " instead of the full
    // name.
    void platformFrameWithoutCustomTitleBar() {
        {
            // Lives only inside this block, so the settings reload below runs after it is gone.
            test::TempAppFolder folder;
            Json settings = test::TempAppFolder::realSettings();
            settings["custom_title_bar"] = false;
            folder.writeSettings(settings);
            // The reloads must come after writeSettings, or start() would read the settings loaded
            // before the edit.
            Settings::firstLoad();
            Themes::firstLoad();
            start();
            QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
            QVERIFY(!window->testAttribute(Qt::WA_TranslucentBackground));
            QVERIFY(!window->left_grip && !window->top_left_grip && !window->bottom_right_grip);
            QCOMPARE(window->findChildren<PyGrips*>().size(), 0);
            QCOMPARE(window->windowTitle(), QStringLiteral("Vestrel "));
            QCOMPARE(window->ui.title_bar->title_label->text(), QStringLiteral("Vestrel "));
            // Resizing with every grip pointer null must still lay out the page; the speaker knob
            // staying visible shows it did.
            window->resize(900, 700); // no grips to place
            QCoreApplication::processEvents();
            QVERIFY(window->speaker_knob->isVisible());
            // The window is destroyed while the temporary folder still exists.
            window.reset();
        }
        Settings::firstLoad();
        Themes::firstLoad();
    }

    // A title of another JSON type: numbers and booleans show as their JSON
    // text, other types end start-up naming the file and the key.
    void appNameOfOtherTypes_data() {
        // A row's "json" is parsed as JSON, so "42" becomes a number and "true" a boolean, not
        // strings.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("title"); // empty: start-up ends
        QTest::newRow("integer") << "42"
                                 << "Vestrel 42";
        QTest::newRow("fraction") << "2.5"
                                  << "Vestrel 2.5";
        QTest::newRow("boolean") << "true"
                                 << "Vestrel true";
        // An empty title marks a row whose start-up must throw ConfigError.
        QTest::newRow("array") << "[1]"
                               << "";
        QTest::newRow("object") << "{}"
                                << "";
        QTest::newRow("null") << "null"
                              << "";
    }

    // Either start() succeeds and the label is compared with the row's title, or it throws
    // ConfigError, which passes only on a row with an empty title and a message beginning with the
    // settings path and the key.
    void appNameOfOtherTypes() {
        QFETCH(QString, json);
        QFETCH(QString, title);
        {
            test::TempAppFolder folder;
            Json settings = test::TempAppFolder::realSettings();
            // Replaces the string with a value of the row's JSON type, so the title must be built
            // from a non-string.
            settings["app_name"] = Json::parse(json.toStdString());
            folder.writeSettings(settings);
            Settings::firstLoad();
            Themes::firstLoad();
            try {
                start();
                QCOMPARE(window->ui.title_bar->title_label->text(), title);
            } catch (const ConfigError& e) {
                QVERIFY2(title.isEmpty(), e.what());
                QVERIFY2(QString(e.what()).startsWith(folder.settingsPath() + ": key 'app_name'"),
                         e.what());
            }
            // Also runs after a throw; resetting an empty window pointer does nothing.
            window.reset();
        }
        Settings::firstLoad();
        Themes::firstLoad();
    }

    // A theme missing the "speaker_knob" colour makes the constructor throw ConfigError naming the
    // key, prefixed with the theme file's path, before any request reaches the device.
    void themeWithoutPanelColourEndsStartup() {
        {
            test::TempAppFolder folder;
            Json theme = test::TempAppFolder::realTheme();
            theme["app_color"].erase("speaker_knob");
            folder.writeTheme(theme);
            Settings::firstLoad();
            Themes::firstLoad();
            try {
                // Constructed directly rather than through start(), so the throw lands in this
                // catch; QFAIL runs only if construction returned.
                MainWindow w;
                QFAIL("started without the colour");
            } catch (const ConfigError& e) {
                QVERIFY2(QString(e.what()).contains("speaker_knob"), e.what());
                QVERIFY2(QString(e.what()).startsWith(folder.themePath() + ": "), e.what());
            }
            // No set request reached the emulated device, so the throw came before any restore.
            QVERIFY(setRequests(*device).isEmpty()); // nothing was restored
        }
        Settings::firstLoad();
        Themes::firstLoad();
    }

    // Worked numbers for 1000 by 600: the side grips are 10 wide at x 5 and 985 (1000 - 15); the
    // top and bottom ones are 990 long (1000 - 10) at y 5 and 585 (600 - 15); the 15-square
    // corners sit at 980 (1000 - 20) and 580 (600 - 20).
    void gripsFollowTheSize() {
        start();
        window->resize(1000, 600);
        // Delivers the resize events, so the grips are placed before their geometry is read.
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), QSize(1000, 600));
        QCOMPARE(window->left_grip->geometry(), QRect(5, 10, 10, 600));
        QCOMPARE(window->right_grip->geometry(), QRect(985, 10, 10, 600));
        QCOMPARE(window->top_grip->geometry(), QRect(5, 5, 990, 10));
        QCOMPARE(window->bottom_grip->geometry(), QRect(5, 585, 990, 10));
        QCOMPARE(window->top_right_grip->geometry(), QRect(980, 5, 15, 15));
        QCOMPARE(window->bottom_left_grip->geometry(), QRect(5, 580, 15, 15));
        QCOMPARE(window->bottom_right_grip->geometry(), QRect(980, 580, 15, 15));
        QCOMPARE(window->top_left_grip->geometry(), QRect(5, 5, 15, 15));
    }

    // The title bar's close button only hides the window; the tray's "&Show" prints "pannle show"
    // and brings it back unmaximized; "&Quit" ends the running event loop with 0.
    void closeButtonHidesAndQuitEndsWithZero() {
        start();
        QTest::mouseClick(window->ui.title_bar->close_button, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        // Show brings it back in its normal state.
        window->showMaximized();
        window->hide();
        // Captures from here on, so only the Show action's line is seen.
        test::CaptureOutput out(STDOUT_FILENO);
        // Actions are matched by their full text, '&' included.
        for (QAction* action : window->tray_icon->trayMenu->actions())
            if (action->text() == "&Show")
                action->trigger();
        QVERIFY(lines(out.text()).contains("pannle show"));
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMaximized());
        // "&Quit" ends the event loop with status 0, asking nothing. Both
        // timers die with this test, so neither can end a later test's loop.
        QObject thisTest;
        // A zero timer fires only once exec() below has started the loop, so Quit is triggered
        // inside a running loop.
        QTimer::singleShot(0, &thisTest, [&] {
            for (QAction* action : window->tray_icon->trayMenu->actions())
                if (action->text() == "&Quit")
                    action->trigger();
        });
        // If Quit never ends the loop, this one ends it with 99 after five seconds, so the compare
        // fails instead of hanging.
        QTimer::singleShot(5000, &thisTest, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // A right-button press at global (100.6, 200.4) stores dragPos as (101, 200): each coordinate
    // is rounded to the nearest integer and the local position plays no part.
    void dragPosRoundsTheGlobalPoint() {
        start();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3.4, 4.6), QPointF(100.6, 200.4),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
        QCOMPARE(window->dragPos, std::optional<QPoint>(QPoint(101, 200)));
    }

    void resourcePath() {
        // A relative name is joined to the application's directory.
        const QString path = MainWindow::resource_path("icon.png");
        QCOMPARE(path, QCoreApplication::applicationDirPath() + "/icon.png");
        // An absolute path is kept rather than joined, and cleaned: "//" collapses and "b/.."
        // drops out, giving "/a/c".
        QCOMPARE(MainWindow::resource_path("/a//b/../c"), QStringLiteral("/a/c"));
    }
};

// Creates the application object and runs the private slots in the order they are declared.
QTEST_MAIN(MainWindowFrameTest)
#include "test_main_window_frame.moc"
