#pragma once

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

// The side panel at the window's left edge: a title row (tinted icon, title,
// close button) over the left-column form's menu pages. It re-emits the close
// button's press and release; what they mean is the window's business.
class PyLeftColumn : public QWidget {
    Q_OBJECT
public:
    // parent is the widget in whose coordinates the close button places its
    // tooltip (the main window); it is not the Qt parent.
    PyLeftColumn(QWidget* parent, QWidget* app_parent, const QString& text_title,
                 double text_title_size, const QString& text_title_color, const QString& dark_one,
                 const QString& bg_color, const QString& btn_color, const QString& btn_color_hover,
                 const QString& btn_color_pressed, const QString& icon_path,
                 const QString& icon_color, const QString& icon_color_hover,
                 const QString& icon_color_pressed, const QString& context_color,
                 const QString& icon_close_path, int radius = 8);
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
    double _text_title_size;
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
// Style of the title label; the size is written in its shortest decimal form.
QString leftColumnTitleLabelStyle(double text_title_size, const QString& text_title_color);

} // namespace vestrel
