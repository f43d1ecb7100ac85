// The navigation of the real MainWindow on the emulated ZR4: the left menu's,
// the left column's and the title bar's buttons, the page and column each
// shows and the lines each prints.
#include "support/main_window_test_case.h" // before Qt

#include "gui/uis/windows/main_window/setup_main_window.h"
#include "gui/widgets/py_left_column/py_left_button.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"
#include "gui/widgets/py_title_bar/py_title_button.h"
#include "main_window.h"

#include "support/capture_output.h"
#include "support/drive_time.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>
#include <unistd.h>

using namespace vestrel;
using vestrel::test::finish;
using vestrel::test::lines;

// Each slot starts the real window through start() and drives its buttons, capturing stdout to
// check the lines each click prints.
class MainWindowNavigationTest : public test::MainWindowTestCase {
    Q_OBJECT
private slots:
    // The left column's close button prints a clicked and a released line and toggles the column
    // between closed, minimum width 0, and open, minimum width 240; setup_btns, called outside any
    // click, yields nullptr.
    void navigationLines() {
        start();
        // Begun after start(), so none of the start-up output is captured.
        test::CaptureOutput out(STDOUT_FILENO);
        PyLeftButton* close = window->ui.left_column->btn_close;
        QCOMPARE(close->objectName(), QStringLiteral("btn_close_left_column"));
        QTest::mouseClick(close, Qt::LeftButton);
        const QStringList printed = lines(out.text());
        QCOMPARE(printed, (QStringList{"Button btn_close_left_column, clicked!",
                                       "Button btn_close_left_column, released!"}));
        // The column, closed at start, opens towards its maximum; a second
        // press closes it again.
        QVERIFY(window->group);
        // Runs the animation group to its end, so the width read next is the final one, not one
        // taken mid-animation.
        finish(*window->group);
        QCOMPARE(window->ui.left_column_frame->minimumWidth(), 240);
        QTest::mouseClick(close, Qt::LeftButton);
        finish(*window->group);
        QCOMPARE(window->ui.left_column_frame->minimumWidth(), 0);
        QCOMPARE(SetupMainWindow::setup_btns(*window), nullptr);
    }

    // The whole dispatch table, with the description tables' buttons built
    // into the left menu and the title bar (the program itself builds none).
    void navigationDispatch_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<QString>("columnTitle");
        QTest::addColumn<QString>("iconLine");
        // Worked row: "btn_info" leaves page 1 shown, opens the column to 240 with the title "Info
        // tab", and its first printed line ends with the icon's path.
        QTest::newRow("home") << "btn_home" << 1 << 0 << ""
                              << "";
        QTest::newRow("widgets") << "btn_widgets" << 2 << 0 << ""
                                 << "";
        QTest::newRow("add user") << "btn_add_user" << 3 << 0 << ""
                                  << "";
        QTest::newRow("info") << "btn_info" << 1 << 240 << "Info tab"
                              << "icon_info.svg";
        QTest::newRow("settings") << "btn_settings" << 1 << 240 << "Settings Left Column"
                                  << "icon_settings.svg";
        // A name without its own entry in the dispatch: page 1 stays, the column stays closed and
        // only the clicked line is printed.
        QTest::newRow("no row") << "btn_new_file" << 1 << 0 << ""
                                << "";
    }
    // Clicks one description-table button and checks the page shown, the left column's final width
    // and title, and the printed lines; "page" in each row is 1-based.
    void navigationDispatch() {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(int, columnWidth);
        QFETCH(QString, columnTitle);
        QFETCH(QString, iconLine);
        start();
        // The description tables' buttons are built here; start() alone leaves the left menu
        // without them.
        window->ui.left_menu->add_menus(SetupMainWindow::add_left_menus());
        // A direct connection runs btn_clicked inside click(), while stdout is still being
        // captured.
        QObject::connect(window->ui.left_menu, &PyLeftMenu::clicked, window.get(),
                         &MainWindow::btn_clicked, Qt::DirectConnection);
        auto* button = window->ui.left_menu->findChild<QPushButton*>(name);
        QVERIFY(button);
        // Held by pointer so the capture can end before any compare, keeping the test's own output
        // out of it.
        auto out = std::make_unique<test::CaptureOutput>(STDOUT_FILENO);
        button->click();
        const QStringList printed = lines(out->text());
        out.reset();
        // The clicked line always comes last; for column buttons the icon line comes first.
        QCOMPARE(printed.last(), "Button " + name + ", clicked!");
        if (!iconLine.isEmpty())
            QVERIFY(printed.first().endsWith("/svg_icons/" + iconLine));
        const QList<QWidget*> pages = {window->ui.load_pages->page_1, window->ui.load_pages->page_2,
                                       window->ui.load_pages->page_3};
        QCOMPARE(window->ui.load_pages->pages->currentWidget(), pages[page - 1]);
        if (window->group) // only the column buttons move a column
            finish(*window->group);
        QCOMPARE(window->ui.left_column_frame->minimumWidth(), columnWidth);
        if (!columnTitle.isEmpty())
            QCOMPARE(window->ui.left_column->title_label->text(), columnTitle);
    }

    // A title bar button built from the description table starts inactive, with the "Top settings"
    // tooltip and the settings icon; one click prints its line and activates it.
    void topSettingsFollowsTheRightColumn() {
        start();
        window->ui.title_bar->add_menus(SetupMainWindow::add_title_bar_menus());
        auto* button = window->ui.title_bar->findChild<PyTitleButton*>("btn_top_settings");
        QVERIFY(button);
        QVERIFY(!button->is_active());
        QCOMPARE(button->tooltip()->text(), QStringLiteral("Top settings"));
        QVERIFY(button->_set_icon_path.endsWith("/icon_settings.svg"));
        test::CaptureOutput out(STDOUT_FILENO);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(out.text().contains("Button btn_top_settings, clicked!"));
        QVERIFY(button->is_active()); // the right column is closed
    }
};

// Creates the application object and runs the private slots in the order they are declared.
QTEST_MAIN(MainWindowNavigationTest)
#include "test_main_window_navigation.moc"
