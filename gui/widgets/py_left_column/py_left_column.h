#pragma once

#include "gui/core/style_template.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vestrel {

class PyIcon;
class PyLeftButton;
class Ui_LeftColumn;

// Every value but radius is for the caller to give: the column has no defaults
// of its own.
struct PyLeftColumnOptions {
    QString text_title;
    StyleNumber text_title_size = 10; // points, written into the style as given
    QString text_title_color;         // also the close button's tooltip text colour
    QString dark_one;                 // the close button's tooltip background
    QString bg_color;                 // the title row's background
    QString btn_color;
    QString btn_color_hover;
    QString btn_color_pressed;
    QString icon_path;
    QString icon_color; // tint of the title icon and of the close icon
    QString icon_color_hover;
    QString icon_color_pressed;
    QString context_color;
    QString icon_close_path;
    int radius = 8; // the title row's corners
};

// The side panel at the window's left edge: a title row (tinted icon, title,
// close button) over the left-column form's menu pages. It re-emits the close
// button's press and release; what they mean is the window's business.
class PyLeftColumn : public QWidget {
    Q_OBJECT
public:
    using Options = PyLeftColumnOptions;

    // parent is the widget in whose coordinates the close button places its
    // tooltip (the main window); app_parent holds the tooltip label; owner is
    // the column's Qt parent.
    PyLeftColumn(QWidget* parent, QWidget* app_parent, const Options& options,
                 QWidget* owner = nullptr);
    ~PyLeftColumn() override;

    void setup_ui();

    // The button whose signal the column is relaying: valid inside a receiver
    // directly connected to clicked or released, null elsewhere.
    using QObject::sender;

    std::unique_ptr<Ui_LeftColumn> menus;
    QVBoxLayout* base_layout = nullptr;
    QFrame* title_frame = nullptr;
    QVBoxLayout* title_base_layout = nullptr;
    QFrame* title_bg_frame = nullptr;
    QHBoxLayout* title_bg_layout = nullptr;
    QFrame* icon_frame = nullptr;
    QVBoxLayout* icon_layout = nullptr;
    PyIcon* icon = nullptr;
    QLabel* title_label = nullptr;
    QFrame* btn_frame = nullptr;
    PyLeftButton* btn_close = nullptr;
    QFrame* content_frame = nullptr;

signals:
    void clicked(QPushButton* button);
    void released(QPushButton* button);

public slots:
    void btn_clicked();
    void btn_released();

private:
    QPointer<QWidget> _parent;
    QPointer<QWidget> _app_parent;
    QString _text_title;
    StyleNumber _text_title_size;
    QString _text_title_color;
    QString _dark_one;
    QString _bg_color;
    QString _btn_color;
    QString _btn_color_hover;
    QString _btn_color_pressed;
    QString _icon_path;
    QString _icon_color;
    QString _icon_color_hover;
    QString _icon_color_pressed;
    QString _context_color;
    QString _icon_close_path;
    int _radius;
};

// Style of the title row's background frame.
QString leftColumnTitleBgStyle(const QString& bg_color, int radius);
// Style of the title label.
QString leftColumnTitleLabelStyle(const StyleNumber& text_title_size,
                                  const QString& text_title_color);

} // namespace vestrel
