// Page and column switching on the test host: pages, column menus, button
// look-up, visibility and the column width animation.

#include "support/chrome_host.h"
#include "support/drive_time.h"

#include "gui/core/errors.h"
#include "gui/uis/columns/ui_left_column.h"
#include "gui/uis/windows/main_window/functions_main_window.h"
#include "gui/widgets/py_left_column/py_icon.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace vestrel;
using vestrel::test::finish;
using vestrel::test::holdAt;
using vestrel::test::TempAppFolder;
using vestrel::test::TestHost;

namespace {
// Both columns 0 wide when closed and 240 (left) / 200 (right) when open.
Json columnSettings(int leftMinimum = 0, int rightMinimum = 0) {
    // Starts from the real settings so every other key is present, then overrides the column
    // sizes. It also sets a 60 ms animation and a fixed startup size so widths and timing are
    // predictable.
    Json s = TempAppFolder::realSettings();
    s["left_column_size"] = {{"minimum", leftMinimum}, {"maximum", 240}};
    s["right_column_size"] = {{"minimum", rightMinimum}, {"maximum", 200}};
    s["time_animation"] = 60;
    s["startup_size"] = {1000, 640};
    return s;
}

struct Shown {
    // The settings are written into the temporary folder before the host is built, so the host
    // starts with them.
    explicit Shown(const Json& settings) : app() {
        app.writeSettings(settings);
        host = std::make_unique<TestHost>();
        host->show();
        // The exposure result is kept rather than verified, because a QVERIFY here would only
        // return from the constructor; each test checks ready itself.
        ready = QTest::qWaitForWindowExposed(host.get());
    }
    // app is declared before host, so the host is destroyed first while the folder still exists.
    TempAppFolder app;
    std::unique_ptr<TestHost> host;
    bool ready = false;
};

// Sets a column frame's width as an earlier animation would have left it.
void standAt(QFrame* frame, int width) {
    // Setting the minimum is immediate, but the real width follows only after a layout pass, hence
    // the wait.
    frame->setMinimumWidth(width);
    QTRY_COMPARE(frame->width(), width);
}
} // namespace

class MainFunctionsTest : public QObject {
    Q_OBJECT
private slots:
    // Any width above the closed one counts as open: 120 with direction "left" closes to 0.
    // Opening one column closes the other. Any other direction, including "Left" with a capital,
    // closes both.
    void endWidths_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("leftEnd");
        QTest::addColumn<int>("rightEnd");
        QTest::newRow("left closed, opens") << 0 << 0 << "left" << 240 << 0;
        QTest::newRow("left open, closes") << 240 << 0 << "left" << 0 << 0;
        QTest::newRow("left half way, closes") << 120 << 0 << "left" << 0 << 0;
        QTest::newRow("right open, left opens, right closes") << 0 << 200 << "left" << 240 << 0;
        QTest::newRow("right closed, opens") << 0 << 0 << "right" << 0 << 200;
        QTest::newRow("right open, closes") << 0 << 200 << "right" << 0 << 0;
        QTest::newRow("left open, right opens, left closes") << 240 << 0 << "right" << 0 << 200;
        QTest::newRow("other direction closes both") << 240 << 200 << "up" << 0 << 0;
        QTest::newRow("other direction, both closed") << 0 << 0 << "Left" << 0 << 0;
    }
    // The end widths as a pure rule, and the widths the frames really reach.
    void endWidths() {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QString, direction);
        QFETCH(int, leftEnd);
        QFETCH(int, rightEnd);

        // The last four arguments are the closed and open widths of the left (0, 240) and right
        // (0, 200) columns, the same ones columnSettings writes.
        const auto ends = MainFunctions::columnEndWidths(left, right, direction, 0, 240, 0, 200);
        QCOMPARE(ends.left, leftEnd);
        QCOMPARE(ends.right, rightEnd);

        Shown s(columnSettings());
        QVERIFY(s.ready);
        UI_MainWindow& ui = s.host->ui;
        standAt(ui.left_column_frame, left);
        standAt(ui.right_column_frame, right);
        // The current widths are passed in, so each animation starts from where the frames stand.
        MainFunctions::start_box_animation(*s.host, left, right, direction);
        QVERIFY(s.host->group);
        // The group is parented to the main window, and the left animation drives the frame's
        // minimumWidth with the 60 ms duration taken from the settings.
        QCOMPARE(s.host->group->parent(), s.host->mainWindow());
        QCOMPARE(s.host->left_box->easingCurve().type(), QEasingCurve::InOutQuart);
        QCOMPARE(s.host->left_box->duration(), 60);
        QCOMPARE(s.host->left_box->targetObject(), ui.left_column_frame);
        QCOMPARE(s.host->right_box->targetObject(), ui.right_column_frame);
        QCOMPARE(s.host->left_box->propertyName(), QByteArray("minimumWidth"));
        // finish jumps the group to its end. minimumWidth holds the end value at once, while the
        // real widths may take a later layout pass, hence QTRY_COMPARE for them.
        finish(*s.host->group);
        QCOMPARE(s.host->group->state(), QAbstractAnimation::Stopped);
        QTRY_COMPARE(ui.left_column_frame->width(), leftEnd);
        QTRY_COMPARE(ui.right_column_frame->width(), rightEnd);
        QCOMPARE(ui.left_column_frame->minimumWidth(), leftEnd);
    }

    void toggles() {
        Shown s(columnSettings());
        QVERIFY(s.ready);
        UI_MainWindow& ui = s.host->ui;
        // Both columns start closed because their minimum widths in columnSettings are 0.
        QVERIFY(!MainFunctions::left_column_is_visible(*s.host));
        QVERIFY(!MainFunctions::right_column_is_visible(*s.host));

        MainFunctions::toggle_left_column(*s.host);
        finish(*s.host->group);
        QTRY_COMPARE(ui.left_column_frame->width(), 240);
        QVERIFY(MainFunctions::left_column_is_visible(*s.host));

        // Opening the right column closes the left one at the same time.
        MainFunctions::toggle_right_column(*s.host);
        finish(*s.host->group);
        // Both animations run in one group, so the left minimum is already 0 when the group
        // finishes.
        QCOMPARE(ui.left_column_frame->minimumWidth(), 0);
        QTRY_COMPARE(ui.right_column_frame->width(), 200);
        QTRY_COMPARE(ui.left_column_frame->width(), 0); // its layout may come a pass later
        QVERIFY(MainFunctions::right_column_is_visible(*s.host));

        MainFunctions::toggle_right_column(*s.host);
        finish(*s.host->group);
        QTRY_COMPARE(ui.right_column_frame->width(), 0);
    }

    // A second toggle during the first replaces it and closes from where it stands.
    void toggleTwiceQuickly() {
        // 400 ms leaves room to stop half way, at 200 ms.
        Json settings = columnSettings();
        settings["time_animation"] = 400;
        Shown s(settings);
        QVERIFY(s.ready);
        UI_MainWindow& ui = s.host->ui;
        MainFunctions::toggle_left_column(*s.host);
        QPointer<QParallelAnimationGroup> first = s.host->group;
        // Half way through the quartic ease, the column is half open.
        holdAt(*first, 200);
        // The quartic in-out ease is at 0.5 at half its duration, so the minimum is 0.5 × 240 =
        // 120.
        QCOMPARE(ui.left_column_frame->minimumWidth(), 120);
        QTRY_VERIFY(ui.left_column_frame->width() > 0);
        // The real width can lag the minimum, so the width the frame actually reached is recorded
        // instead of 120.
        const int between = ui.left_column_frame->width();
        QVERIFY(between > 0 && between < 240);

        // The first group is resumed before the second toggle, so the toggle meets a running
        // animation. The QPointer shows that the toggle deleted the old group instead of leaving
        // it running.
        first->resume();
        MainFunctions::toggle_left_column(*s.host);
        QVERIFY(first.isNull()); // the earlier group is gone with its animations
        // The new animation starts from the width the frame has reached, which is at least the
        // recorded one, and ends closed at 0.
        QVERIFY(s.host->left_box->startValue().toInt() >= between);
        QCOMPARE(s.host->left_box->endValue().toInt(), 0);
        finish(*s.host->group);
        QTRY_COMPARE(ui.left_column_frame->width(), 0);
    }

    void visibilityFollowsWidthOnly_data() {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("visible");
        QTest::newRow("minimum 0") << 0 << false;
        QTest::newRow("minimum 10") << 10 << true;
    }
    void visibilityFollowsWidthOnly() {
        QFETCH(int, minimum);
        QFETCH(bool, visible);
        // With a minimum of 10 a column never drops to 0 wide, so it counts as visible without
        // ever being toggled: only the width matters.
        Shown s(columnSettings(minimum, minimum));
        QVERIFY(s.ready);
        QCOMPARE(MainFunctions::left_column_is_visible(*s.host), visible);
        QCOMPARE(MainFunctions::right_column_is_visible(*s.host), visible);
    }

    // A missing or non-integer setting stops the start before anything changes.
    void badAnimationSettings_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("time_animation missing") << "time_animation"
                                                << "";
        QTest::newRow("time_animation as text") << "time_animation"
                                                << "\"500\"";
        QTest::newRow("right maximum missing") << "right_column_size"
                                               << R"({"minimum": 0})";
        // Widths a window cannot have.
        QTest::newRow("left maximum beyond a window") << "left_column_size"
                                                      << R"({"minimum": 0, "maximum": 1500000000})";
        QTest::newRow("right maximum far below zero")
            << "right_column_size"
            << R"({"minimum": 0, "maximum": -1500000000})";
    }
    void badAnimationSettings() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        Shown s(columnSettings());
        QVERIFY(s.ready);
        Json& settings = s.host->ui.settings.items;
        // An empty value deletes the key, and any other value is parsed as JSON and replaces the
        // setting.
        if (value.isEmpty())
            settings.erase(key.toStdString());
        else
            settings[key.toStdString()] = Json::parse(value.toStdString());
        // The throw leaves no group, no left animation and an unchanged minimum width, so a bad
        // setting changes nothing.
        QVERIFY_THROWS_EXCEPTION(ConfigError, MainFunctions::toggle_left_column(*s.host));
        QVERIFY(!s.host->group);
        QVERIFY(s.host->left_box.isNull());
        QCOMPARE(s.host->ui.left_column_frame->minimumWidth(), 0);
    }

    void pagesAndMenus() {
        Shown s(columnSettings());
        QVERIFY(s.ready);
        UI_MainWindow& ui = s.host->ui;
        // set_page switches the stack only to a widget it holds.
        MainFunctions::set_page(*s.host, ui.load_pages->page_1);
        QCOMPARE(ui.load_pages->pages->currentWidget(), ui.load_pages->page_1);
        // A widget that is no page leaves the stack as it was.
        QWidget stranger;
        MainFunctions::set_page(*s.host, &stranger);
        QCOMPARE(ui.load_pages->pages->currentWidget(), ui.load_pages->page_1);

        MainFunctions::set_right_column_menu(*s.host, ui.right_column->menu_1);
        QCOMPARE(ui.right_column->menus->currentWidget(), ui.right_column->menu_1);

        const QString info = s.app.iconPath(QStringLiteral("icon_info.svg"));
        // The icon is captured before the call, so the test can show that the call drew a
        // different image.
        const QImage iconBefore = ui.left_column->icon->icon->pixmap().toImage();
        MainFunctions::set_left_column_menu(*s.host, ui.left_column->menus->menu_2,
                                            QStringLiteral("Info tab"), info);
        QCOMPARE(ui.left_column->menus->menus->currentWidget(), ui.left_column->menus->menu_2);
        QCOMPARE(ui.left_column->title_label->text(), QStringLiteral("Info tab"));
        const QImage iconAfter = ui.left_column->icon->icon->pixmap().toImage();
        QVERIFY(!iconAfter.isNull());
        QVERIFY(iconAfter != iconBefore);
    }

    void buttonLookUp() {
        Shown s(columnSettings());
        QVERIFY(s.ready);
        // Before any menu is added, no title bar button carries that id.
        QCOMPARE(MainFunctions::get_title_bar_btn(*s.host, QStringLiteral("btn_top_settings")),
                 nullptr);
        // The window buttons have no names, so an empty name finds nothing useful
        // beyond them; a menu button is found by its btn_id.
        s.host->ui.title_bar->add_menus({ButtonDescription{
            QStringLiteral("icon_settings.svg"), QStringLiteral("btn_top_settings"), QString(),
            QStringLiteral("Top settings"), true, false}});
        QPushButton* found =
            MainFunctions::get_title_bar_btn(*s.host, QStringLiteral("btn_top_settings"));
        QVERIFY(found);
        // The found button's object name is the btn_id it was added with.
        QCOMPARE(found->objectName(), QStringLiteral("btn_top_settings"));

        // The same look-up holds for the left menu: nothing before add_menus, and the named button
        // after it.
        QCOMPARE(MainFunctions::get_left_menu_btn(*s.host, QStringLiteral("btn_home")), nullptr);
        s.host->ui.left_menu->add_menus(
            {ButtonDescription{QStringLiteral("icon_home.svg"), QStringLiteral("btn_home"),
                               QStringLiteral("Home"), QStringLiteral("Home page"), true, true}});
        QPushButton* home = MainFunctions::get_left_menu_btn(*s.host, QStringLiteral("btn_home"));
        QVERIFY(home);
        QCOMPARE(home->objectName(), QStringLiteral("btn_home"));
    }
};

QTEST_MAIN(MainFunctionsTest)
#include "test_main_functions.moc"
