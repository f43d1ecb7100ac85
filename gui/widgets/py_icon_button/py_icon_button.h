#pragma once

#include "gui/widgets/common/tooltip.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QPainter;

namespace vestrel {

struct PyIconButtonOptions {
    QString icon_path;
    // The widget in whose coordinates the tooltip is placed (not the Qt parent).
    QWidget* parent = nullptr;
    // The widget that holds the tooltip label.
    QWidget* app_parent = nullptr;
    QString tooltip_text;
    QString btn_id;
    int width = 30;
    int height = 30;
    int radius = 8;
    QString bg_color = "#343b48";
    QString bg_color_hover = "#3c4454";
    QString bg_color_pressed = "#2c313c";
    QString icon_color = "#c3ccdf";
    QString icon_color_hover = "#dce1ec";
    QString icon_color_pressed = "#edf0f5";
    QString icon_color_active = "#f5f6f9";
    QString dark_one = "#1b1e23";
    QString text_foreground = "#8a95aa";
    QString context_color = "#568af2";
    int top_margin = 40;
    bool is_active = false;
};

// Where the icon button puts its tooltip label: centred over the button (the
// two half-widths rounded down separately), top_margin above its top edge.
QPoint iconButtonTooltipPos(QPoint p, int labelWidth, int buttonWidth, int topMargin);

// A general fixed-size icon button painted by hand, with a tooltip label that
// floats centred above it while the pointer rests on it.
class PyIconButton : public QPushButton {
    Q_OBJECT
public:
    using Options = PyIconButtonOptions;

    explicit PyIconButton(const Options& options = Options());

    void set_active(bool is_active);
    bool is_active() const { return _is_active; }
    void set_icon(const QString& icon_path);
    void change_style(QEvent::Type event);
    void icon_paint(QPainter& qp, const QString& image, const QRect& rect);
    void move_tooltip();

    ToolTip* tooltip() const { return _tooltip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _bg_color;
    QString _bg_color_hover;
    QString _bg_color_pressed;
    QString _icon_color;
    QString _icon_color_hover;
    QString _icon_color_pressed;
    QString _icon_color_active;
    QString _context_color;
    int _top_margin;
    bool _is_active;
    QString _set_bg_color;
    QString _set_icon_path;
    QString _set_icon_color;
    int _set_border_radius;
    QPointer<QWidget> _parent;
    QPointer<QWidget> _app_parent;
    QString _tooltip_text;
    QPointer<ToolTip> _tooltip;
};

} // namespace vestrel
