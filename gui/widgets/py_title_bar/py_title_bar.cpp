/*
 * Builds and drives the main window's title bar. The constructor copies the options into members,
 * and setup_ui uses them to build the background frame, title label, dividers and the three window
 * buttons. The constructor then fills the background row left to right and wires those buttons to
 * minimise, maximise/restore and close the window held by the MainWindowHost. add_menus can add
 * menu buttons whose clicks and releases are relayed as signals. Drags and double-clicks on the
 * watched title widgets go through eventFilter to moveWindow and maximize_restore. change_ui
 * restyles the window frame from a maximise flag that all title bars share.
 */
#include "gui/widgets/py_title_bar/py_title_bar.h"

#include "gui/core/event_guard.h"
#include "gui/core/functions.h"
#include "gui/core/style_template.h"
#include "gui/uis/windows/main_window/main_window_host.h"
#include "gui/widgets/py_title_bar/py_div.h"
#include "gui/widgets/py_title_bar/py_title_button.h"
#include "gui/widgets/py_window/py_window.h"

#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vestrel {

namespace {
// Shared by every title bar: the state the last maximise/restore asked for.
bool _is_maximized = false;

const char bgStyle[] = "background-color: {_bg_color}; border-radius: {_radius}px;";
const char titleStyle[] = "font: {_title_size}pt \"{_font_family}\"";
} // namespace

PyTitleBar::PyTitleBar(MainWindowHost* parent, QWidget* app_parent, const Options& o,
                       QWidget* owner)
    : QWidget(owner), _parent(parent), _app_parent(app_parent), _dark_one(o.dark_one),
      _bg_color(o.bg_color), _div_color(o.div_color), _btn_bg_color(o.btn_bg_color),
      _btn_bg_color_hover(o.btn_bg_color_hover), _btn_bg_color_pressed(o.btn_bg_color_pressed),
      _context_color(o.context_color), _icon_color(o.icon_color),
      _icon_color_hover(o.icon_color_hover), _icon_color_pressed(o.icon_color_pressed),
      _icon_color_active(o.icon_color_active), _font_family(o.font_family),
      _title_size(o.title_size), _text_foreground(o.text_foreground),
      _is_custom_title_bar(o.is_custom_title_bar) {
    // setup_ui reads the copied colours, font and title size, so the member initialisers must run
    // first; bg exists only after this call.
    setup_ui();

    bg->setStyleSheet(fillStyleTemplate(QString::fromUtf8(bgStyle),
                                        {{"_bg_color", o.bg_color}, {"_radius", o.radius}}));

    // The watched widgets' own move and double-click handling is replaced; their
    // presses still travel up to the main window, which records dragPos.
    if (_is_custom_title_bar) {
        for (QWidget* w : {static_cast<QWidget*>(div_1), static_cast<QWidget*>(title_label),
                           static_cast<QWidget*>(div_2), static_cast<QWidget*>(div_3)})
            w->installEventFilter(this);
    }

    // From the left, the row reads: title, divider, menu buttons and, with the custom title bar,
    // minimise, maximise/restore and close.
    bg_layout->addWidget(title_label);
    bg_layout->addWidget(div_2);

    // Each action runs on release rather than on press, inside guardEvent under its own label.
    connect(minimize_button, &QPushButton::released, this, [this] {
        guardEvent("PyTitleBar.minimize_button",
                   [this] { _parent->mainWindow()->showMinimized(); });
    });
    connect(maximize_restore_button, &QPushButton::released, this,
            [this] { guardEvent("PyTitleBar.maximize_restore", [this] { maximize_restore(); }); });
    connect(close_button, &QPushButton::released, this,
            [this] { guardEvent("PyTitleBar.close_button", [this] { _parent->close(); }); });

    // Menu buttons added later by add_menus land in this layout, so they keep their place between
    // the divider and the window buttons.
    bg_layout->addLayout(custom_buttons_layout);

    if (_is_custom_title_bar) {
        bg_layout->addWidget(minimize_button);
        bg_layout->addWidget(maximize_restore_button);
        bg_layout->addWidget(close_button);
    }
}

void PyTitleBar::setup_ui() {
    title_bar_layout = new QVBoxLayout(this);
    title_bar_layout->setContentsMargins(0, 0, 0, 0);

    bg = new QFrame(this);

    bg_layout = new QHBoxLayout(bg);
    bg_layout->setContentsMargins(10, 0, 5, 0);
    bg_layout->setSpacing(0);

    // Each widget is made under the parent it ends with, in the order it
    // stands there. One the bar keeps but places nowhere (yet) is its hidden
    // child.
    title_label = new QLabel(bg);
    title_label->setAlignment(Qt::AlignVCenter);
    title_label->setStyleSheet(
        fillStyleTemplate(QString::fromUtf8(titleStyle),
                          {{"_title_size", _title_size}, {"_font_family", _font_family}}));

    // div_1 is never put in a layout and stays hidden; div_3 waits hidden until add_menus places
    // it after the menu buttons.
    div_1 = new py_title_bar::PyDiv(_div_color, this);
    div_1->hide();
    div_2 = new py_title_bar::PyDiv(_div_color, bg);
    div_3 = new py_title_bar::PyDiv(_div_color, this);
    div_3->hide();

    custom_buttons_layout = new QHBoxLayout();
    custom_buttons_layout->setContentsMargins(0, 0, 0, 0);
    custom_buttons_layout->setSpacing(3);

    // The window buttons are placed on bg with the custom title bar only.
    QWidget* const windowButtonsOwner = _is_custom_title_bar ? static_cast<QWidget*>(bg) : this;
    // Builds one window button from the bar's shared colours. Only the pressed background and the
    // pressed icon colour differ between the three, and the radius is fixed at 6.
    const auto windowButton = [&](const QString& tooltip, const QString& pressedBg,
                                  const QString& pressedIcon, const QString& iconFile) {
        PyTitleButton::Options b;
        b.app_parent = _app_parent;
        b.tooltip_text = tooltip;
        b.dark_one = _dark_one;
        b.bg_color = _btn_bg_color;
        b.bg_color_hover = _btn_bg_color_hover;
        b.bg_color_pressed = pressedBg;
        b.icon_color = _icon_color;
        b.icon_color_hover = _icon_color_hover;
        b.icon_color_pressed = pressedIcon;
        b.icon_color_active = _icon_color_active;
        b.context_color = _context_color;
        b.text_foreground = _text_foreground;
        b.radius = 6;
        b.icon_path = Functions::set_svg_icon(iconFile);
        auto* button =
            new PyTitleButton(_parent ? _parent->mainWindow() : nullptr, b, windowButtonsOwner);
        // Without the custom title bar the buttons still exist, parented to the bar itself, but
        // they are hidden and left out of every layout here.
        if (!_is_custom_title_bar)
            button->hide();
        return button;
    };
    minimize_button = windowButton(QStringLiteral("Minimize app"), _btn_bg_color_pressed,
                                   _icon_color_pressed, QStringLiteral("icon_minimize.svg"));
    maximize_restore_button =
        windowButton(QStringLiteral("Maximize app"), _btn_bg_color_pressed, _icon_color_pressed,
                     QStringLiteral("icon_maximize.svg"));
    // Close presses in the context colour with the active icon colour, where the other two use the
    // pressed button background and pressed icon colour.
    close_button = windowButton(QStringLiteral("Close app"), _context_color, _icon_color_active,
                                QStringLiteral("icon_close.svg"));

    title_bar_layout->addWidget(bg);
}

void PyTitleBar::add_menus(const std::vector<ButtonDescription>& parameters) {
    // With no descriptions nothing is added, not even the divider, so div_3 stays hidden.
    if (parameters.empty())
        return;
    for (const ButtonDescription& description : parameters) {
        const QString icon_path = Functions::set_svg_icon(description.btn_icon);
        PyTitleButton::Options b;
        b.app_parent = _app_parent;
        b.btn_id = description.btn_id;
        b.tooltip_text = description.btn_tooltip;
        b.is_active = description.is_active;
        b.dark_one = _dark_one;
        b.bg_color = _bg_color;
        b.bg_color_hover = _btn_bg_color_hover;
        b.bg_color_pressed = _btn_bg_color_pressed;
        b.icon_color = _icon_color;
        b.icon_color_hover = _icon_color_active;
        b.icon_color_pressed = _icon_color_pressed;
        b.icon_color_active = _icon_color_active;
        b.context_color = _context_color;
        b.text_foreground = _text_foreground;
        b.icon_path = icon_path;
        auto* button = new PyTitleButton(_parent ? _parent->mainWindow() : nullptr, b, bg);
        // Only menu buttons are relayed; the window buttons are not connected to btn_clicked or
        // btn_released.
        connect(button, &QPushButton::clicked, this, &PyTitleBar::btn_clicked);
        connect(button, &QPushButton::released, this, &PyTitleBar::btn_released);
        custom_buttons_layout->addWidget(button);
    }
    if (_is_custom_title_bar) {
        custom_buttons_layout->addWidget(div_3);
        div_3->show();
    }
}

void PyTitleBar::set_title(const QString& title) {
    title_label->setText(title);
}

void PyTitleBar::btn_clicked() {
    // sender() is the relayed button only when this runs from a connected signal. A direct call,
    // or a sender that is not a QPushButton, emits a null pointer.
    emit clicked(qobject_cast<QPushButton*>(sender()));
}

void PyTitleBar::btn_released() {
    emit released(qobject_cast<QPushButton*>(sender()));
}

void PyTitleBar::maximize_restore(QEvent*) {
    QMainWindow* window = _parent->mainWindow();
    // The branch follows the window's real state, not _is_maximized, so a window maximised some
    // other way is still restored here.
    if (window->isMaximized()) {
        _is_maximized = false;
        window->showNormal();
    } else {
        _is_maximized = true;
        window->showMaximized();
    }
    // change_ui styles by the request stored above rather than asking the window again.
    change_ui();
}

void PyTitleBar::change_ui() {
    // Maximised: no outer margins and a square, borderless frame; normal: the
    // look the window tree builds for the custom title bar.
    const bool maximized = _is_maximized;
    // Example: maximising gives margins 0,0,0,0, border radius 0, border size 0 and the restore
    // icon; restoring gives margins 10, radius 10, border 2 and the maximise icon. StyleValues
    // fields not set here keep their defaults, and the button's tooltip stays unchanged.
    const int margin = maximized ? 0 : 10;
    UI_MainWindow& ui = _parent->ui;
    ui.central_widget_layout->setContentsMargins(margin, margin, margin, margin);
    PyWindow::StyleValues look;
    look.border_radius = maximized ? 0 : 10;
    look.border_size = maximized ? 0 : 2;
    ui.window->set_stylesheet(look);
    maximize_restore_button->set_icon(Functions::set_svg_icon(
        maximized ? QStringLiteral("icon_restore.svg") : QStringLiteral("icon_maximize.svg")));
}

void PyTitleBar::moveWindow(QMouseEvent* event) {
    QMainWindow* window = _parent->mainWindow();
    const QPoint global = event->globalPosition().toPoint();
    // A drag on a maximised window first restores it, then moves it to its current x. Its y is how
    // far the event's point lies below the live cursor: with both at y 40, the window goes to y 0.
    if (window->isMaximized()) {
        maximize_restore();
        const int curso_x = window->pos().x();
        const int curso_y = global.y() - QCursor::pos().y();
        window->move(curso_x, curso_y);
    }
    // The left button must be the only one held; any other combination leaves the window where it
    // is.
    if (event->buttons() == Qt::LeftButton) {
        // Without a recorded press there is no travel to follow.
        if (!_parent->dragPos)
            return;
        // Example: with the window at (100,100), dragPos at (300,50) and the pointer at (310,55),
        // the window moves to (110,105) and dragPos becomes (310,55), so the next move counts only
        // the travel after this one.
        window->move(window->pos() + global - *_parent->dragPos);
        _parent->dragPos = global;
        event->accept();
    }
}

bool PyTitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        guardEvent("PyTitleBar.moveWindow", [&] { moveWindow(static_cast<QMouseEvent*>(event)); });
        // Every mouse move on a watched widget is consumed, whether a button is held or not.
        return true;
    }
    // A double-click on the divider after the menu buttons gets normal handling and does not
    // maximise or restore.
    if (event->type() == QEvent::MouseButtonDblClick && watched != div_3) {
        guardEvent("PyTitleBar.maximize_restore", [&] { maximize_restore(event); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vestrel
