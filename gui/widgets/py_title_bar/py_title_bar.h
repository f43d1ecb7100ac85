#pragma once

#include "gui/core/config_value.h"
#include "gui/widgets/button_description.h"

#include <QWidget>

#include <vector>

class QFrame;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QVBoxLayout;

namespace vestrel {

class MainWindowHost;
class PyTitleButton;
namespace py_title_bar {
class PyDiv;
}

struct PyTitleBarOptions {
    QString logo_image = QStringLiteral("logo_top_100x22.svg"); // not shown
    int logo_width = 100;                                       // not used
    Json buttons;                                               // not used
    QString dark_one = QStringLiteral("#1b1e23");
    QString bg_color = QStringLiteral("#343b48");
    QString div_color = QStringLiteral("#3c4454");
    QString btn_bg_color = QStringLiteral("#343b48");
    QString btn_bg_color_hover = QStringLiteral("#3c4454");
    QString btn_bg_color_pressed = QStringLiteral("#2c313c");
    QString icon_color = QStringLiteral("#c3ccdf");
    QString icon_color_hover = QStringLiteral("#dce1ec");
    QString icon_color_pressed = QStringLiteral("#edf0f5");
    QString icon_color_active = QStringLiteral("#f5f6f9");
    QString context_color = QStringLiteral("#6c99f4");
    QString text_foreground = QStringLiteral("#8a95aa");
    int radius = 8;
    QString font_family = QStringLiteral("Segoe UI");
    int title_size = 10;
    bool is_custom_title_bar = true;
};

// The main window's title bar. With the custom title bar it carries the title,
// optional menu buttons and the minimise, maximise/restore and close buttons,
// and dragging or double-clicking the title moves, maximises or restores the
// window. Presses and releases of menu buttons are relayed as clicked/released.
class PyTitleBar : public QWidget {
    Q_OBJECT
public:
    using Options = PyTitleBarOptions;

    // parent: the main window the window actions act on; app_parent: the Qt
    // parent of the buttons' tooltip labels; owner: the bar's own Qt parent.
    PyTitleBar(MainWindowHost* parent, QWidget* app_parent, const Options& options = Options(),
               QWidget* owner = nullptr);

    // One menu button per description (from its btn_icon, btn_id, btn_tooltip
    // and is_active), then the divider with the custom title bar.
    void add_menus(const std::vector<ButtonDescription>& parameters);
    void set_title(const QString& title);

    // Maximises a normal window or restores a maximised one, and restyles the
    // frame to match. The event, when given, is not looked at.
    void maximize_restore(QEvent* e = nullptr);
    // Drags the window by the pointer's travel since dragPos.
    void moveWindow(QMouseEvent* event);

    // The menu button whose signal the bar is relaying: valid inside a receiver
    // directly connected to clicked or released, null elsewhere.
    using QObject::sender;

    QVBoxLayout* title_bar_layout = nullptr;
    QFrame* bg = nullptr;
    QHBoxLayout* bg_layout = nullptr;
    py_title_bar::PyDiv* div_1 = nullptr;
    py_title_bar::PyDiv* div_2 = nullptr;
    py_title_bar::PyDiv* div_3 = nullptr;
    QLabel* title_label = nullptr;
    QHBoxLayout* custom_buttons_layout = nullptr;
    PyTitleButton* minimize_button = nullptr;
    PyTitleButton* maximize_restore_button = nullptr;
    PyTitleButton* close_button = nullptr;

signals:
    void clicked(QPushButton* button);
    void released(QPushButton* button);

public slots:
    void btn_clicked();
    void btn_released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setup_ui();
    void change_ui();

    MainWindowHost* _parent;
    QWidget* _app_parent;
    QString _dark_one;
    QString _bg_color;
    QString _div_color;
    QString _btn_bg_color;
    QString _btn_bg_color_hover;
    QString _btn_bg_color_pressed;
    QString _context_color;
    QString _icon_color;
    QString _icon_color_hover;
    QString _icon_color_pressed;
    QString _icon_color_active;
    QString _font_family;
    int _title_size;
    QString _text_foreground;
    bool _is_custom_title_bar;
};

} // namespace vestrel
