/*
 * Tests TrayIcon, a widget that owns a system-tray entry (tray), a context menu (trayMenu) holding
 * a separator, Show and Quit, and a separate Click action. Firing these calls std::function
 * members that a test may replace at any time. The tests swap in recorders, trigger actions or
 * emit activated, and capture stdout or stderr around the firing. A zero-delay timer answers the
 * modal Quit question. A callback that throws is reported as one stderr line, an emptied callback
 * is skipped, and a confirmed default Quit leaves tray null and calls exitApplication with 0.
 */
#include "gui/uis/windows/main_window/trayIcon.h"

#include "support/capture_output.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace vestrel;

namespace {
// What the self-replacing handler captured, watched from outside its captures.
std::weak_ptr<int> replacedHandlerToken;
// Set by the handler while it runs and read by the test after the action returns.
bool tokenAliveAfterReplace = false;

// Matches the full text, '&' included. clickAction is not in the menu, so it is never found here,
// and null comes back when nothing matches.
QAction* menuAction(TrayIcon& tray, const QString& text) {
    for (QAction* action : tray.trayMenu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Answers the next modal question box with the given button, after checking
// what it asks.
void answerQuestion(QMessageBox::StandardButton button, QString* seen) {
    // The zero-delay timer fires only once an event loop runs, which is inside the modal box's own
    // loop, so the box is active by then. If no modal box is active, nothing is recorded or
    // clicked.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *seen = box->windowTitle() + "|" + box->text() + "|" +
                (box->defaultButton() == box->button(QMessageBox::No) ? "No" : "other");
        box->button(button)->click();
    });
}
} // namespace

class TrayTest : public QObject {
    Q_OBJECT
private slots:
    // Constructing the tray prints exactly one stdout line, the absolute path of its icon.
    void constructionPrintsIconPathAndBuildsMenu() {
        QStringList lines;
        auto out = std::make_unique<test::CaptureOutput>(STDOUT_FILENO);
        TrayIcon tray;
        lines = out->ownLines();
        out.reset();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0], TrayIcon::resource_path("icon.png"));
        QVERIFY(lines[0].endsWith("/gui/uis/windows/main_window/icon.png"));
        QVERIFY(!tray.icon.isNull()); // the data tree beside the test holds icon.png

        // The menu holds a separator first, then Show and Quit. Click exists but stays out of the
        // menu.
        const auto actions = tray.trayMenu->actions();
        QCOMPARE(actions.size(), 3);
        QVERIFY(actions[0]->isSeparator());
        QCOMPARE(actions[1]->text(), QStringLiteral("&Show"));
        QCOMPARE(actions[2]->text(), QStringLiteral("&Quit"));
        QCOMPARE(tray.clickAction->text(), QStringLiteral("&Click"));
        QVERIFY(!actions.contains(tray.clickAction));
        QCOMPARE(tray.tray->contextMenu(), tray.trayMenu);
    }

    // The result is absolute and cleaned: "." is dropped, ".." climbs out of main_window into
    // windows, and doubled slashes merge. An absolute input only gets cleaned, so
    // "/tmp//a/../b.png" becomes "/tmp/b.png".
    void resourcePath_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("plain") << "icon.png"
                               << "/gui/uis/windows/main_window/icon.png";
        QTest::newRow("dot dot") << "../x/./y.png"
                                 << "/gui/uis/windows/x/y.png";
        QTest::newRow("absolute") << "/tmp//a/../b.png"
                                  << "/tmp/b.png";
    }
    void resourcePath() {
        QFETCH(QString, relative);
        QFETCH(QString, suffix);
        const QString path = TrayIcon::resource_path(relative);
        QVERIFY(path.startsWith('/'));
        QVERIFY2(path.endsWith(suffix), qPrintable(path));
        if (relative.startsWith('/'))
            QCOMPARE(path, suffix);
    }

    // Activation reasons: only a single click shows the window.
    void activation_data() {
        // Every reason prints the same fixed line; only Trigger calls trayShow, and it calls it
        // once.
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("shows");
        QTest::newRow("Trigger") << int(QSystemTrayIcon::Trigger) << 1;
        QTest::newRow("DoubleClick") << int(QSystemTrayIcon::DoubleClick) << 0;
        QTest::newRow("Context") << int(QSystemTrayIcon::Context) << 0;
        QTest::newRow("MiddleClick") << int(QSystemTrayIcon::MiddleClick) << 0;
        QTest::newRow("Unknown") << int(QSystemTrayIcon::Unknown) << 0;
    }
    void activation() {
        QFETCH(int, reason);
        QFETCH(int, shows);
        TrayIcon tray;
        int shown = 0;
        tray.trayShow = [&] { ++shown; }; // installed after construction
        auto out = std::make_unique<test::CaptureOutput>(STDOUT_FILENO);
        // The signal is emitted directly with the row's reason; the widget stays hidden because
        // the recorder replaced the default show.
        emit tray.tray->activated(QSystemTrayIcon::ActivationReason(reason));
        const QStringList printed = out->ownLines();
        out.reset();
        QCOMPARE(printed, QStringList{"点击！！"});
        QCOMPARE(shown, shows);
        QVERIFY(!tray.isVisible());
    }

    // Callbacks are read each time an action fires, so replacing trayShow between triggers changes
    // what runs. Click also calls trayShow, and traySetting is not called by any of these actions.
    void actionsRunTheCurrentCallbacks() {
        TrayIcon tray;
        QStringList calls;
        tray.trayShow = [&] { calls << "show1"; };
        tray.trayExit = [&] { calls << "exit"; };
        tray.traySetting = [&] { calls << "setting"; };
        menuAction(tray, "&Show")->trigger();
        tray.trayShow = [&] { calls << "show2"; };
        menuAction(tray, "&Show")->trigger();
        tray.clickAction->trigger();
        menuAction(tray, "&Quit")->trigger();
        QCOMPARE(calls, (QStringList{"show1", "show2", "show2", "exit"}));
    }

    // One line on stderr, in the form every event guard prints; the action
    // returns to Qt normally.
    void callbackErrorIsReportedNotThrown_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("line");
        QTest::newRow("show, standard exception")
            << "&Show" << true << "TrayIcon.trayShow: no window";
        QTest::newRow("quit, anything thrown")
            << "&Quit" << false << "TrayIcon.trayExit: unknown exception";
    }
    void callbackErrorIsReportedNotThrown() {
        QFETCH(QString, action);
        QFETCH(bool, standard);
        QFETCH(QString, line);
        TrayIcon tray;
        // A reference to the tray's member, so the assignment below replaces the tray's own
        // callback.
        std::function<void()>& hook = action == "&Quit" ? tray.trayExit : tray.trayShow;
        if (standard)
            hook = [] { throw std::runtime_error("no window"); };
        else
            hook = [] { throw 42; };
        // Expected form: the callback's name, then what() for a std::exception or "unknown
        // exception" for anything else. The trigger call itself returns normally.
        auto err = std::make_unique<test::CaptureOutput>(STDERR_FILENO);
        menuAction(tray, action)->trigger();
        const QStringList printed = err->ownLines();
        err.reset();
        QCOMPARE(printed, QStringList{line});
    }

    // An emptied callback is skipped, as a do-nothing default would be: the
    // action prints nothing and returns to Qt normally.
    void emptiedCallbackIsSkipped_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("emptied");
        QTest::newRow("&Show") << "&Show"
                               << "trayShow";
        QTest::newRow("single click") << "&Click"
                                      << "trayShow";
        QTest::newRow("&Quit") << "&Quit"
                               << "trayExit";
        QTest::newRow("&Quit answered Yes") << "&Quit"
                                            << "exitApplication";
    }
    void emptiedCallbackIsSkipped() {
        QFETCH(QString, action);
        QFETCH(QString, emptied);
        TrayIcon tray;
        if (emptied == "trayShow")
            tray.trayShow = nullptr;
        else if (emptied == "trayExit")
            tray.trayExit = nullptr;
        else
            tray.exitApplication = nullptr;
        QString seen;
        if (emptied == "exitApplication")
            answerQuestion(QMessageBox::Yes, &seen);
        auto err = std::make_unique<test::CaptureOutput>(STDERR_FILENO);
        (action == "&Click" ? tray.clickAction : menuAction(tray, action))->trigger();
        const QStringList printed = err->ownLines();
        err.reset();
        QCOMPARE(printed, QStringList());
        QVERIFY(!tray.isVisible());
        // Confirmed, the default quit handler still releases the tray entry.
        QCOMPARE(tray.tray == nullptr, emptied == "exitApplication");
    }

    // A handler may install another in its place while it runs: the action
    // runs a copy, so the running handler and what it captured live on until
    // it returns; the next firing runs the new handler.
    void callbackMayReplaceItself_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("&Show") << "&Show";
        QTest::newRow("&Quit") << "&Quit";
        QTest::newRow("single click") << "&Click";
    }
    // Trace: the token's only owner is the handler's capture once the local is reset. Inside the
    // handler, assigning to hook destroys the stored function, yet the token is still alive
    // because the action runs a copy. It expires when that copy ends, and only the second trigger
    // reaches the new handler.
    void callbackMayReplaceItself() {
        QFETCH(QString, action);
        TrayIcon tray;
        std::function<void()>& hook = action == "&Quit" ? tray.trayExit : tray.trayShow;
        QAction* fire = action == "&Click" ? tray.clickAction : menuAction(tray, action);
        int laterCalls = 0;
        auto token = std::make_shared<int>(1);
        replacedHandlerToken = token;
        tokenAliveAfterReplace = false;
        hook = [&hook, &laterCalls, token] {
            hook = [&laterCalls] { ++laterCalls; };
            // Only globals from here on: the captures belong to the old handler.
            tokenAliveAfterReplace = !replacedHandlerToken.expired();
        };
        token.reset();
        fire->trigger();
        QVERIFY(tokenAliveAfterReplace);
        QVERIFY(replacedHandlerToken.expired());
        QCOMPARE(laterCalls, 0);
        fire->trigger();
        QCOMPARE(laterCalls, 1);
    }

    // With the default trayShow, Show makes the TrayIcon widget itself visible.
    void defaultShowShowsTheTrayWidget() {
        TrayIcon tray;
        menuAction(tray, "&Show")->trigger();
        QVERIFY(tray.isVisible());
    }

    // The box must be titled "Message", ask "Are you sure to quit?" and have No as its default.
    // Answering No leaves the tray entry and the widget shown, and exitApplication is never
    // called.
    void defaultQuitAsksAndNoKeepsRunning() {
        TrayIcon tray;
        int exits = 0;
        tray.exitApplication = [&](int) { ++exits; };
        QString seen;
        answerQuestion(QMessageBox::No, &seen);
        menuAction(tray, "&Quit")->trigger();
        QCOMPARE(seen, QStringLiteral("Message|Are you sure to quit?|No"));
        QCOMPARE(exits, 0);
        QVERIFY(tray.tray);
        QVERIFY(tray.isVisible());
    }

    // Yes calls exitApplication exactly once with 0, leaves tray null and leaves the widget
    // hidden.
    void defaultQuitYesReleasesTrayAndExitsZero() {
        TrayIcon tray;
        QList<int> statuses;
        tray.exitApplication = [&](int status) { statuses << status; };
        QString seen;
        answerQuestion(QMessageBox::Yes, &seen);
        menuAction(tray, "&Quit")->trigger();
        QCOMPARE(statuses, QList<int>{0});
        QVERIFY(!tray.tray);
        QVERIFY(!tray.isVisible());
    }
};

// A full QApplication is needed for the widgets and the message box.
QTEST_MAIN(TrayTest)
#include "test_tray.moc"
