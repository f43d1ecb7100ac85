// The title bar, its buttons and dividers, and moving, maximising, restoring,
// minimising and closing the window from it, on the test host.

#include "support/chrome_host.h"
#include "support/capture_output.h"
#include "support/drive_time.h"
#include "support/pixels.h"

#include "gui/widgets/py_title_bar/py_div.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"
#include "gui/widgets/py_title_bar/py_title_button.h"
#include "gui/widgets/py_window/py_window.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace vestrel;
using vestrel::test::pixel;
using vestrel::test::TempAppFolder;
using vestrel::test::TestHost;

namespace {
// Small enough for the offscreen screen, so maximising changes the geometry.
Json smallWindow(bool custom = true) {
    Json s = TempAppFolder::realSettings();
    s["custom_title_bar"] = custom;
    s["startup_size"] = {600, 400};
    s["minimum_size"] = {300, 200};
    return s;
}

// Returns what fills slot i of the layout: its widget, else its nested layout. Spacers have
// neither, so they come back as null, and an index past the end also gives null. This lets tests
// compare a layout against a plain list of QObject pointers.
QObject* itemAt(QLayout* layout, int i) {
    QLayoutItem* item = layout->itemAt(i);
    if (!item)
        return nullptr;
    if (item->widget())
        return item->widget();
    return item->layout();
}

// Collects every slot in layout order, so one QCOMPARE against an expected list checks both which
// items are present and their order.
QList<QObject*> items(QLayout* layout) {
    QList<QObject*> out;
    for (int i = 0; i < layout->count(); ++i)
        out << itemAt(layout, i);
    return out;
}

// Derives the local position from the global one, so the receiver sees a matching pair. The event
// is delivered at once with sendEvent and never goes through the window system, so the real cursor
// does not move. `button` is the button that changed; `buttons` is the state after the event, so a
// release passes Qt::NoButton.
void sendMouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A move changes no button, so only the held set is passed. This is what the drag code checks to
// decide whether to follow the pointer.
void sendMove(QWidget* w, QPoint global, Qt::MouseButtons buttons) {
    sendMouse(w, QEvent::MouseMove, global, Qt::NoButton, buttons);
}

// Point (3, 3) lies inside even the narrowest target, a 20-pixel divider. Because the event is
// sent directly, a hidden widget such as div_1 still receives it.
void doubleClick(QWidget* w) {
    const QPoint global = w->mapToGlobal(QPoint(3, 3));
    sendMouse(w, QEvent::MouseButtonDblClick, global, Qt::LeftButton, Qt::LeftButton);
}

// The label and the group are the left menu's; the title bar shows neither.
ButtonDescription menuButton(const char* id, const char* icon = "icon_settings.svg",
                             const char* tooltip = "Settings", bool active = false) {
    // Fields in the struct's order: icon, id, label text, tooltip, a flag passed as false, then
    // the active state.
    return {icon, id, QStringLiteral("Label of ") + id, tooltip, false, active};
}

// Writes an SVG of size by size pixels, filled entirely with white, into `dir`. It returns the
// file's path, or an empty string if the file cannot be opened. The path stays usable only while
// `dir` lives.
QString squareIcon(const QTemporaryDir& dir, int size) {
    const QString path = dir.filePath(QStringLiteral("square_%1.svg").arg(size));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                              "height=\"%1\"><rect width=\"%1\" height=\"%1\" fill=\"#ffffff\"/>"
                              "</svg>")
                   .arg(size)
                   .toUtf8());
    // `file` is destroyed when the function returns, which closes it and flushes the bytes before
    // the caller loads the icon.
    return path;
}

// A host whose close fails, with a standard exception or with anything else.
class FailingCloseHost : public TestHost {
public:
    explicit FailingCloseHost(bool standard) : standard_(standard) {}
    // Both branches throw, so the window is never hidden. The error guard behind the close button
    // is the only thing left to run.
    void close() override {
        if (standard_)
            throw std::runtime_error("cannot hide");
        // A value that is not a std::exception, so the guard's catch-all branch has to print the
        // line.
        throw 42;
    }

private:
    bool standard_;
};

// The settings are written before the host is made, so the host is held by pointer and created in
// the body. Members are destroyed in reverse order: the host goes before `app` removes its folder.
struct ShownHost {
    explicit ShownHost(const Json& settings) {
        app.writeSettings(settings);
        host = std::make_unique<TestHost>();
        // A known position. dragRestoresAMaximisedWindow expects the restored window at x 100.
        host->move(100, 100);
        host->show();
        // Exposure is recorded rather than checked here, because QVERIFY returns from the function
        // and cannot be used in a constructor. Each test checks `ready` itself.
        ready = QTest::qWaitForWindowExposed(host.get());
    }
    PyTitleBar* bar() const { return host->ui.title_bar; }
    TempAppFolder app;
    std::unique_ptr<TestHost> host;
    bool ready = false;
};
} // namespace

class TitleBarTest : public QObject {
    Q_OBJECT
private slots:
    void bar_data() {
        QTest::addColumn<bool>("custom");
        QTest::newRow("custom title bar") << true;
        QTest::newRow("plain strip") << false;
    }
    // Built with the defaults: the looks and the order of the items.
    void bar() {
        // Each run builds the bar directly with default options and only the title-bar mode set.
        QFETCH(bool, custom);
        TempAppFolder app;
        TestHost host;
        // A separate widget for app_parent, so the test can confirm every window button's tooltip
        // label is parented to it and not to the bar.
        QWidget appParent;
        PyTitleBar::Options options;
        options.is_custom_title_bar = custom;
        PyTitleBar bar(&host, &appParent, options);

        QCOMPARE(bar.bg->styleSheet(),
                 QStringLiteral("background-color: #343b48; border-radius: 8px;"));
        QCOMPARE(bar.title_label->styleSheet(), QStringLiteral("font: 10pt \"Segoe UI\""));
        QCOMPARE(bar.title_label->alignment(), Qt::AlignVCenter);
        QCOMPARE(bar.bg_layout->contentsMargins(), QMargins(10, 0, 5, 0));
        QCOMPARE(bar.bg_layout->spacing(), 0);
        QCOMPARE(bar.custom_buttons_layout->spacing(), 3);
        QCOMPARE(bar.custom_buttons_layout->contentsMargins(), QMargins(0, 0, 0, 0));

        // div_1 is not among the bar's layout items, and div_3 only ever joins
        // custom_buttons_layout (see addMenus). The three window buttons follow the menu layout
        // only in custom mode.
        QList<QObject*> expected{bar.title_label, bar.div_2, bar.custom_buttons_layout};
        if (custom)
            expected << bar.minimize_button << bar.maximize_restore_button << bar.close_button;
        QCOMPARE(items(bar.bg_layout), expected);

        // One row per window button. A null tooltip means its text is not checked, as for
        // minimise.
        const struct {
            PyTitleButton* button;
            const char* tooltip;
            const char* icon;
            const char* pressedBg;
            const char* pressedIcon;
        } windowButtons[] = {
            {bar.minimize_button, nullptr, "icon_minimize.svg", "#2c313c", "#edf0f5"},
            {bar.maximize_restore_button, "Maximize app", "icon_maximize.svg", "#2c313c",
             "#edf0f5"},
            // The close button is pressed in the context colour.
            {bar.close_button, "Close app", "icon_close.svg", "#6c99f4", "#f5f6f9"},
        };
        for (const auto& b : windowButtons) {
            QCOMPARE(b.button->size(), QSize(30, 30));
            // Window buttons have no object name, unlike menu buttons, which take their btn_id.
            QVERIFY(b.button->objectName().isEmpty());
            QCOMPARE(b.button->_set_border_radius, 6);
            QVERIFY(b.button->_set_icon_path.endsWith(QLatin1String(b.icon)));
            QCOMPARE(b.button->_bg_color, QStringLiteral("#343b48"));
            QCOMPARE(b.button->_bg_color_pressed, QLatin1String(b.pressedBg));
            QCOMPARE(b.button->_icon_color_pressed, QLatin1String(b.pressedIcon));
            QCOMPARE(b.button->_context_color, QStringLiteral("#6c99f4"));
            // The label hangs on app_parent and starts hidden. tooltipNeverShownOnlyPlaced shows
            // it stays hidden.
            QCOMPARE(b.button->tooltip()->parent(), &appParent);
            QVERIFY(b.button->tooltip()->isHidden());
            if (b.tooltip)
                QCOMPARE(b.button->tooltip()->text(), QLatin1String(b.tooltip));
        }

        // Visibility can only be judged once the bar is shown. The window buttons follow the mode,
        // while div_1 and div_3 are hidden in both modes.
        bar.resize(400, 40);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.close_button->isVisible(), custom);
        QCOMPARE(bar.minimize_button->isVisible(), custom);
        QVERIFY(!bar.div_1->isVisible());
        QVERIFY(!bar.div_3->isVisible());
    }

    void setTitle() {
        TempAppFolder app;
        TestHost host;
        // This bar belongs to a host built with the temporary folder's settings, not the bare
        // default options used in bar().
        PyTitleBar& bar = *host.ui.title_bar;
        bar.set_title(QStringLiteral("Vestrel Audio Mixer"));
        QCOMPARE(bar.title_label->text(), QStringLiteral("Vestrel Audio Mixer"));
        // An empty title is accepted and shown as empty text.
        bar.set_title(QString());
        QCOMPARE(bar.title_label->text(), QString());
        // The label's font style for a host-built bar, checked after two set_title calls.
        QCOMPARE(bar.title_label->styleSheet(), QStringLiteral("font: 10pt \"DejaVu Sans\""));
    }

    void addMenus_data() {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<int>("buttons");
        // A zero-length list must add nothing, not even the divider.
        QTest::newRow("empty list") << true << 0;
        QTest::newRow("one, custom") << true << 1;
        QTest::newRow("one, plain strip") << false << 1;
        QTest::newRow("two, custom") << true << 2;
    }
    void addMenus() {
        QFETCH(bool, custom);
        QFETCH(int, buttons);
        TempAppFolder app;
        TestHost host;
        PyTitleBar::Options options;
        options.is_custom_title_bar = custom;
        // Every colour is distinct, so each check shows which option a menu button took.
        options.bg_color = QStringLiteral("#111111");
        options.btn_bg_color = QStringLiteral("#222222");
        options.icon_color_hover = QStringLiteral("#333333");
        options.icon_color_active = QStringLiteral("#444444");
        // central_widget acts as app_parent, so the menu buttons' labels must hang on it.
        PyTitleBar bar(&host, host.ui.central_widget, options);

        // The second description is active. The vector below takes only the first `buttons` of
        // them.
        const ButtonDescription all[] = {
            menuButton("btn_top_settings", "icon_settings.svg", "Settings", false),
            menuButton("btn_top_info", "icon_info.svg", "Information", true),
        };
        bar.add_menus(std::vector<ButtonDescription>(all, all + buttons));

        // The divider is appended only in custom mode with at least one button, right after the
        // buttons at index `buttons`. With two buttons, slots 0 and 1 are buttons and slot 2 is
        // div_3.
        const bool withDivider = custom && buttons > 0;
        QCOMPARE(bar.custom_buttons_layout->count(), buttons + (withDivider ? 1 : 0));
        if (withDivider)
            QCOMPARE(itemAt(bar.custom_buttons_layout, buttons), bar.div_3);
        // In list order, each from its own description.
        for (int i = 0; i < buttons; ++i) {
            auto* button = qobject_cast<PyTitleButton*>(itemAt(bar.custom_buttons_layout, i));
            QVERIFY(button);
            QCOMPARE(button->objectName(), all[i].btn_id);
            // The description gives a bare file name, which the button joins to an icon folder, so
            // only the "/name" ending is checked.
            QVERIFY(button->_set_icon_path.endsWith("/" + all[i].btn_icon));
            QCOMPARE(button->tooltip()->text(), all[i].btn_tooltip);
            QCOMPARE(button->tooltip()->parentWidget(), host.ui.central_widget);
            QCOMPARE(button->is_active(), all[i].is_active);
            // Menu buttons take the bar's own background and hover in the active colour.
            QCOMPARE(button->_bg_color, QStringLiteral("#111111"));
            QCOMPARE(button->_icon_color_hover, QStringLiteral("#444444"));
            // Menu buttons are rounded to 8, window buttons to 6.
            QCOMPARE(button->_set_border_radius, 8);
            QCOMPARE(button->size(), QSize(30, 30));
            // Point (3, 15) lies left of a centred icon, so it shows the background. An active
            // button shows the context colour instead, #6c99f4, which these options left at its
            // default.
            QCOMPARE(pixel(button, QPoint(3, 15)),
                     QColor(all[i].is_active ? "#6c99f4" : "#111111"));
        }
    }

    // Left press and release of a menu button are relayed with that button, and
    // the bar names it as sender while its receivers run.
    void relay() {
        TempAppFolder app;
        TestHost host;
        PyTitleBar& bar = *host.ui.title_bar;
        bar.add_menus({menuButton("btn_a"), menuButton("btn_b")});
        // Slot 1 is the second button, btn_b. Using a button that is not first shows the relayed
        // pointer is the one pressed.
        auto* b = qobject_cast<QPushButton*>(itemAt(bar.custom_buttons_layout, 1));

        QList<QPair<QPushButton*, QObject*>> clicked, released;
        // bar.sender() is read inside the bar's emission. It names the button only because the bar
        // relays from a slot of its own that received the button's signal.
        connect(&bar, &PyTitleBar::clicked, this,
                [&](QPushButton* button) { clicked << qMakePair(button, bar.sender()); });
        connect(&bar, &PyTitleBar::released, this,
                [&](QPushButton* button) { released << qMakePair(button, bar.sender()); });

        const QPoint at = b->mapToGlobal(QPoint(15, 15));
        // A right press and release must relay nothing.
        sendMouse(b, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        sendMouse(b, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(released.size(), 0);

        // clicked is relayed on the left press itself, before any release. buttonColours shows the
        // button emits clicked on press.
        sendMouse(b, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(released.size(), 0);
        sendMouse(b, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(released.size(), 1);
        QCOMPARE(clicked[0].first, b);
        QCOMPARE(clicked[0].second, b);
        QCOMPARE(released[0].first, b);
        QCOMPARE(released[0].second, b);
        // Outside the relay slot, the bar has no current sender.
        QCOMPARE(bar.sender(), nullptr);
    }

    void divider() {
        QWidget row;
        // Zero margins and a trailing stretch keep the divider at its own width, not a share of
        // the row's 100 pixels.
        auto* layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* div = new py_title_bar::PyDiv(QStringLiteral("#ff0000"));
        layout->addWidget(div);
        layout->addStretch();
        row.resize(100, 40);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(div->width(), 20);
        QCOMPARE(div->frame_line->height(), 30);
        QCOMPARE(div->frame_line->width(), 1);
        QCOMPARE(div->frame_line->y(), 5);
        const int x = div->frame_line->x();
        // Centring 1 pixel in a width of 20 can round to column 9 or 10, so both are accepted.
        QVERIFY2(x == 9 || x == 10, qPrintable(QString::number(x)));
        QCOMPARE(div->frame_line->styleSheet(), QStringLiteral("background: #ff0000;"));
        const QImage image = div->grab().toImage();
        QCOMPARE(image.pixelColor(x, 20), QColor("#ff0000"));
        // Row 20 is inside the line, which spans rows 5 to 34. Row 2 is above it, where the line's
        // colour must not appear.
        QVERIFY(image.pixelColor(x, 2) != QColor("#ff0000"));
    }

    void buttonDefaults() {
        // No parent and no options: every default comes from the button alone.
        PyTitleButton button(nullptr);
        QCOMPARE(button.size(), QSize(30, 30));
        QVERIFY(button.objectName().isEmpty());
        QVERIFY(!button.is_active());
        QCOMPARE(button._set_icon_path, QStringLiteral("no_icon.svg"));
        QCOMPARE(button._top_margin, 36);
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
        // No icon file: the background is painted in full.
        QCOMPARE(pixel(&button, QPoint(15, 15)), QColor("#343b48"));
        // Without an app_parent the label hangs on the button, hidden.
        QCOMPARE(button.tooltip()->parentWidget(), &button);
        QVERIFY(button.tooltip()->isHidden());
    }

    // The colours a user sees through enter, press, release and leave.
    void buttonColours() {
        QTemporaryDir dir;
        // Each role gets its own colour, so every sampled pixel names the state it came from.
        PyTitleButton::Options o;
        o.bg_color = QStringLiteral("#102030");
        o.bg_color_hover = QStringLiteral("#203040");
        o.bg_color_pressed = QStringLiteral("#304050");
        o.icon_color = QStringLiteral("#a00000");
        o.icon_color_hover = QStringLiteral("#00a000");
        o.icon_color_pressed = QStringLiteral("#0000a0");
        o.icon_color_active = QStringLiteral("#a0a000");
        o.context_color = QStringLiteral("#405060");
        o.icon_path = squareIcon(dir, 16);
        PyTitleButton button(nullptr, o);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QSignalSpy released(&button, &QPushButton::released);
        // Samples (3, 15) for the background and (15, 15), the middle of the icon. A 16-pixel icon
        // in a 30-pixel button starts at (30 - 16) / 2 = 7, so column 3 lies outside it.
        const auto look = [&] {
            const QImage image = button.grab().toImage();
            return qMakePair(image.pixelColor(3, 15).name(), image.pixelColor(15, 15).name());
        };
        const auto pair = [](const char* bg, const char* icon) {
            return qMakePair(QString::fromLatin1(bg), QString::fromLatin1(icon));
        };
        const QPoint global(15, 15);

        QCOMPARE(look(), pair("#102030", "#a00000"));
        // A synthetic enter stands in for hover. The button is never shown, so no real pointer is
        // involved.
        QEnterEvent enter(QPointF(15, 15), QPointF(15, 15), QPointF(15, 15));
        QApplication::sendEvent(&button, &enter);
        QCOMPARE(look(), pair("#203040", "#00a000"));
        // A right press changes neither the look nor the clicked count.
        sendMouse(&button, QEvent::MouseButtonPress, global, Qt::RightButton, Qt::RightButton);
        QCOMPARE(look(), pair("#203040", "#00a000"));
        QCOMPARE(clicked.size(), 0);
        // A left press shows the pressed pair and emits clicked at once, before any release.
        sendMouse(&button, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(look(), pair("#304050", "#0000a0"));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(released.size(), 0);
        // Release returns to the hover pair while the pointer is still counted inside. It emits
        // released and no second clicked.
        sendMouse(&button, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(look(), pair("#203040", "#00a000"));
        QCOMPARE(released.size(), 1);
        QCOMPARE(clicked.size(), 1);
        // Leave restores the resting pair.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(look(), pair("#102030", "#a00000"));

        // Active: context background and active icon, whatever the pointer does;
        // the hover pair still follows and shows once inactive again.
        button.set_active(true);
        QCOMPARE(look(), pair("#405060", "#a0a000"));
        // Press and release while active must not let the pressed or hover colours show through.
        sendMouse(&button, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
        sendMouse(&button, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(look(), pair("#405060", "#a0a000"));
        button.set_active(false);
        QCOMPARE(look(), pair("#203040", "#00a000"));

        // An event type the button does not style for leaves the look as it was.
        button.change_style(QEvent::FocusIn);
        QCOMPARE(look(), pair("#203040", "#00a000"));
    }

    void iconCentred_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16 px") << 16;
        // An odd size checks the rounding. (30 - 15) / 2 truncates to 7, the same offset as for
        // 16.
        QTest::newRow("15 px") << 15;
    }
    void iconCentred() {
        QFETCH(int, size);
        QTemporaryDir dir;
        PyTitleButton::Options o;
        o.icon_path = squareIcon(dir, size);
        o.icon_color = QStringLiteral("#ffffff");
        o.bg_color = QStringLiteral("#000000");
        PyTitleButton button(nullptr, o);
        const QImage image = button.grab().toImage();
        QCOMPARE(image.pixelColor(7, 7), QColor("#ffffff"));
        QCOMPARE(image.pixelColor(6, 6), QColor("#000000"));
        // The icon's last pixel is at 7 + size - 1, which is 22 for 16 and 21 for 15. The next
        // pixel diagonally out shows the background.
        QCOMPARE(image.pixelColor(7 + size - 1, 7 + size - 1), QColor("#ffffff"));
        QCOMPARE(image.pixelColor(7 + size, 7 + size), QColor("#000000"));
    }

    // An icon larger than the button by an odd amount: its half overhang is
    // taken toward zero. The icon's leftmost 6 columns are empty, so column 0
    // shows the background at an offset of -5 and the icon at -6.
    void oversizeIconOffsetTowardZero() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notched_41.svg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The white square covers columns and rows 6 to 40, leaving 0 to 5 empty. With an offset
        // of -5, button column 0 shows icon column 5 (empty) and button column 1 shows icon column
        // 6 (white).
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"41\" height=\"41\">"
                   "<rect x=\"6\" y=\"6\" width=\"35\" height=\"35\" fill=\"#ffffff\"/></svg>");
        file.close();
        PyTitleButton::Options o;
        o.icon_path = path;
        o.icon_color = QStringLiteral("#ffffff");
        o.bg_color = QStringLiteral("#000000");
        // Square corners, so nothing along the edges is trimmed away from the sampled pixels.
        o.radius = 0;
        PyTitleButton button(nullptr, o);
        const QImage image = button.grab().toImage();
        QCOMPARE(image.pixelColor(0, 15), QColor("#000000"));
        QCOMPARE(image.pixelColor(1, 15), QColor("#ffffff"));
        QCOMPARE(image.pixelColor(15, 0), QColor("#000000"));
        QCOMPARE(image.pixelColor(15, 1), QColor("#ffffff"));
    }

    // The label is built hidden and stays hidden whatever the pointer does;
    // move_tooltip alone places it, below the button's right edge.
    void tooltipNeverShownOnlyPlaced() {
        QWidget host;
        host.resize(200, 120);
        PyTitleButton::Options o;
        // With app_parent set, the label is parented to `host`, whose coordinates move_tooltip
        // then uses.
        o.app_parent = &host;
        o.tooltip_text = QStringLiteral("Close");
        auto* button = new PyTitleButton(&host, o);
        button->setParent(&host);
        button->move(40, 10);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QPoint global = button->mapToGlobal(QPoint(15, 15));
        // The enter event carries the real global point, so any tooltip logic that reads it gets a
        // position on screen.
        QEnterEvent enter(QPointF(15, 15), QPointF(15, 15), QPointF(global));
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->tooltip()->isHidden());
        sendMouse(button, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
        sendMouse(button, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
        QVERIFY(button->tooltip()->isHidden());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QVERIFY(button->tooltip()->isHidden());

        // With the button at (40, 10) and 30 pixels square, its right edge ends at 70 and its
        // bottom at 40. The label must therefore end at x 75 and start at y 46.
        button->move_tooltip();
        const QRect label = button->tooltip()->geometry();
        QCOMPARE(label.x() + label.width(), button->geometry().right() + 1 + 5);
        QCOMPARE(label.y(), button->geometry().bottom() + 1 + 6);
        QVERIFY(button->tooltip()->isHidden());
    }

    // Without an app_parent the label goes with the button.
    void labelWithoutHolderGoesWithButton() {
        // QPointer turns null when the label is destroyed. This shows the button owns its label
        // when there is no app_parent.
        QPointer<ToolTip> label;
        {
            PyTitleButton button(nullptr);
            label = button.tooltip();
            QVERIFY(label);
        }
        QVERIFY(label.isNull());
    }

    // Press on the title at P, move in steps to Q: with the left button alone the
    // window moves by exactly Q - P and dragPos ends at Q.
    void drag_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << false;
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
    }
    void drag() {
        QFETCH(int, buttons);
        QFETCH(bool, moves);
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        QLabel* label = s.bar()->title_label;
        const QPoint start = s.host->pos();
        // A press carrying the left button uses it. In the "left and right" row the moves carry
        // both buttons, and the window must still stay put, because only the left button alone
        // drags.
        const Qt::MouseButton first = (buttons & Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(label, first, {}, QPoint(20, 10));
        // The press records its global point in dragPos.
        QVERIFY(s.host->dragPos);
        const QPoint P = *s.host->dragPos;
        QCOMPARE(P, label->mapToGlobal(QPoint(20, 10)));

        // Each step is measured from P, not from the previous step. The window must end exactly
        // (37, 12) from where it began, whatever path the pointer took between.
        const QPoint steps[] = {{5, 3}, {20, -4}, {37, 12}};
        for (const QPoint& step : steps)
            sendMove(label, P + step, Qt::MouseButtons(buttons));
        const QPoint Q = P + steps[2];
        QCOMPARE(s.host->pos(), moves ? start + (Q - P) : start);
        // Following updates dragPos on each move. Without following it stays at P.
        QCOMPARE(*s.host->dragPos, moves ? Q : P);
        // The release ends the drag before the host is destroyed.
        QTest::mouseRelease(label, first, {}, label->mapFromGlobal(Q));
    }

    // A drag on a divider moves the window too.
    void dragOnDivider() {
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        QWidget* div = s.bar()->div_2;
        const QPoint start = s.host->pos();
        // The press lands on div_2, not the label, and still records dragPos.
        QTest::mousePress(div, Qt::LeftButton, {}, QPoint(10, 10));
        const QPoint P = *s.host->dragPos;
        sendMove(div, P + QPoint(-30, 25), Qt::LeftButton);
        QCOMPARE(s.host->pos(), start + QPoint(-30, 25));
        QTest::mouseRelease(div, Qt::LeftButton, {}, QPoint(10, 10));
    }

    // A drag with no press recorded has no travel to follow.
    void dragBeforeAnyPress() {
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        QLabel* label = s.bar()->title_label;
        const QPoint start = s.host->pos();
        // With no press, there is no dragPos to measure travel from.
        sendMove(label, label->mapToGlobal(QPoint(40, 10)), Qt::LeftButton);
        QCOMPARE(s.host->pos(), start);
        QVERIFY(!s.host->dragPos);
    }

    void doubleClickMaximisesAndRestores_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("title label") << "title_label";
        QTest::newRow("divider 2") << "div_2";
        // div_1 is hidden, but the event is sent straight to it, and it must maximise too.
        QTest::newRow("divider 1") << "div_1";
    }
    void doubleClickMaximisesAndRestores() {
        QFETCH(QString, target);
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        PyTitleBar* bar = s.bar();
        QWidget* w = target == "title_label" ? static_cast<QWidget*>(bar->title_label)
                     : target == "div_2"     ? static_cast<QWidget*>(bar->div_2)
                                             : static_cast<QWidget*>(bar->div_1);
        UI_MainWindow& ui = s.host->ui;
        // Kept so the restore can be checked for the exact normal sheet, not just for the absence
        // of the flat keys.
        const QString normalSheet = ui.window->styleSheet();
        // The colour expected at the window's top-left pixel once it is flat.
        const QColor bgOne("#1e2229");

        doubleClick(w);
        QVERIFY(s.host->isMaximized());
        // When maximised the outer margins drop to 0. When normal they are 10 on each side.
        QCOMPARE(ui.central_widget_layout->contentsMargins(), QMargins(0, 0, 0, 0));
        QVERIFY(ui.window->styleSheet().contains("border-radius: 0;"));
        QVERIFY(ui.window->styleSheet().contains("border: 0px solid #252a33;"));
        QVERIFY(bar->maximize_restore_button->_set_icon_path.endsWith("icon_restore.svg"));
        // The flat look: the frame's colour reaches the window's very corner.
        QTRY_COMPARE(pixel(s.host.get(), QPoint(0, 0)), bgOne);

        doubleClick(w);
        QVERIFY(!s.host->isMaximized());
        QCOMPARE(ui.central_widget_layout->contentsMargins(), QMargins(10, 10, 10, 10));
        QCOMPARE(ui.window->styleSheet(), normalSheet);
        QVERIFY(bar->maximize_restore_button->_set_icon_path.endsWith("icon_maximize.svg"));
        QTRY_VERIFY(pixel(s.host.get(), QPoint(0, 0)) != bgOne);
    }

    void doubleClickOnThirdDividerDoesNothing() {
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        s.bar()->add_menus({menuButton("btn_a")});
        // div_3 exists only once menus are added in custom mode, and it appears after layout, so
        // it is polled.
        QTRY_VERIFY(s.bar()->div_3->isVisible());
        // Unlike div_1 and div_2, this divider must not maximise.
        doubleClick(s.bar()->div_3);
        QVERIFY(!s.host->isMaximized());
    }

    // The decision follows the window's state, not the last request.
    void restoresAWindowMaximisedElsewhere() {
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        // Maximised from outside, without the title bar taking part.
        s.host->showMaximized();
        QVERIFY(s.host->isMaximized());
        doubleClick(s.bar()->title_label);
        QVERIFY(!s.host->isMaximized());
        QCOMPARE(s.host->ui.central_widget_layout->contentsMargins(), QMargins(10, 10, 10, 10));
        QVERIFY(s.bar()->maximize_restore_button->_set_icon_path.endsWith("icon_maximize.svg"));
    }

    // Dragging a maximised window restores it first, puts it at the restored x
    // and y 0, then (left button alone) follows the pointer.
    void dragRestoresAMaximisedWindow_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("follows");
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << false;
    }
    void dragRestoresAMaximisedWindow() {
        QFETCH(int, buttons);
        QFETCH(bool, follows);
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        QLabel* label = s.bar()->title_label;
        // Maximised through the bar first, so its flat look and restore icon are in place before
        // the drag.
        doubleClick(label);
        QVERIFY(s.host->isMaximized());
        const Qt::MouseButton first = follows ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(label, first, {}, QPoint(20, 10));
        const QPoint P = *s.host->dragPos;
        const QPoint G = P + QPoint(30, 8);
        // The real cursor is put at G as well, so it agrees with the event's global position when
        // the restore runs.
        QCursor::setPos(G);
        sendMove(label, G, Qt::MouseButtons(buttons));
        QVERIFY(!s.host->isMaximized());
        QCOMPARE(s.host->ui.central_widget_layout->contentsMargins(), QMargins(10, 10, 10, 10));
        QVERIFY(s.bar()->maximize_restore_button->_set_icon_path.endsWith("icon_maximize.svg"));
        // x comes from the position before maximising, which ShownHost set to 100; y is 0.
        const QPoint restored(100, 0);
        // Following adds G - P = (30, 8), giving (130, 8) for the left button. A right-button drag
        // restores but stays at (100, 0).
        QCOMPARE(s.host->pos(), follows ? restored + (G - P) : restored);
        QTest::mouseRelease(label, first, {}, label->mapFromGlobal(G));
    }

    void withoutCustomTitleBarNothingMoves() {
        ShownHost s(smallWindow(false));
        QVERIFY(s.ready);
        QLabel* label = s.bar()->title_label;
        const QPoint start = s.host->pos();
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(20, 10));
        // Even without the custom title bar, a press records dragPos. Only the move and the
        // double-click do nothing.
        const QPoint P = *s.host->dragPos;
        sendMove(label, P + QPoint(40, 40), Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(s.host->pos(), start);
        doubleClick(label);
        QVERIFY(!s.host->isMaximized());
    }

    // The close button hides the window; the application goes on running.
    void closeHides() {
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        // Spies on the application, not the window, to catch any shutdown that closing would
        // start.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTest::mouseClick(s.bar()->close_button, Qt::LeftButton);
        QVERIFY(!s.host->isVisible());
        // TestHost counts its close() calls. The button must call it exactly once.
        QCOMPARE(s.host->closeCalls, 1);
        // What the hide posted has run: nothing of it closed the last window or quit.
        test::settle();
        QCOMPARE(lastClosed.size(), 0);
        QCOMPARE(quitting.size(), 0);
    }

    // A failure behind a title-bar button ends as one line on stderr, in the
    // form every event guard prints, and the window goes on.
    void buttonActionErrorIsReported_data() {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("line");
        QTest::newRow("standard exception") << true << "PyTitleBar.close_button: cannot hide";
        QTest::newRow("anything thrown") << false << "PyTitleBar.close_button: unknown exception";
    }
    void buttonActionErrorIsReported() {
        QFETCH(bool, standard);
        QFETCH(QString, line);
        TempAppFolder app;
        // The settings are written before the host is constructed.
        app.writeSettings(smallWindow());
        FailingCloseHost host(standard);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QStringList printed;
        {
            // Only stderr is captured, and only around the click.
            test::CaptureOutput err(STDERR_FILENO);
            QTest::mouseClick(host.ui.title_bar->close_button, Qt::LeftButton);
            printed = err.ownLines();
        }
        // Exactly one line, as [name]: [reason].
        QCOMPARE(printed, QStringList{line});
        // The throwing close() never hid the window, and the application goes on with it shown.
        QVERIFY(host.isVisible());
    }

    void minimiseAndMaximiseActions() {
        ShownHost s(smallWindow());
        QVERIFY(s.ready);
        // The hidden maximise/restore button still acts on its release.
        emit s.bar()->maximize_restore_button->released();
        QVERIFY(s.host->isMaximized());
        QVERIFY(s.bar()->maximize_restore_button->_set_icon_path.endsWith("icon_restore.svg"));
        emit s.bar()->maximize_restore_button->released();
        QVERIFY(!s.host->isMaximized());

        QTest::mouseClick(s.bar()->minimize_button, Qt::LeftButton);
        // Minimising happens through the window system, so it is polled.
        QTRY_VERIFY(s.host->isMinimized());
        // Minimising keeps the margins of a normal window.
        QCOMPARE(s.host->ui.central_widget_layout->contentsMargins(), QMargins(10, 10, 10, 10));
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets and the window tests need.
QTEST_MAIN(TitleBarTest)
#include "test_title_bar.moc"
