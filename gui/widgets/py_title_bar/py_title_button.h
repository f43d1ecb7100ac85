#pragma once

#include "gui/widgets/common/tooltip.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace vestrel {

struct PyTitleButtonOptions {
    QWidget* app_parent = nullptr;
    QString tooltip_text;
    QString btn_id; // empty: no object name
    int width = 30;
    int height = 30;
    int radius = 8;
    QString bg_color = QStringLiteral("#343b48");
    QString bg_color_hover = QStringLiteral("#3c4454");
    QString bg_color_pressed = QStringLiteral("#2c313c");
    QString icon_color = QStringLiteral("#c3ccdf");
    QString icon_color_hover = QStringLiteral("#dce1ec");
    QString icon_color_pressed = QStringLiteral("#edf0f5");
    QString icon_color_active = QStringLiteral("#f5f6f9");
    QString icon_path = QStringLiteral("no_icon.svg");
    QString dark_one = QStringLiteral("#1b1e23");
    QString context_color = QStringLiteral("#568af2");
    QString text_foreground = QStringLiteral("#8a95aa");
    bool is_active = false;
};

// The small hand-painted button of the title bar: a rounded background and a
// one-colour icon. A left press emits the inherited clicked(), a left release
// released(); the base button's own mouse handling never runs.
class PyTitleButton : public QPushButton {
    Q_OBJECT
public:
    using Options = PyTitleButtonOptions;

    // parent: the widget the tooltip is placed against; not the Qt parent.
    explicit PyTitleButton(QWidget* parent, const Options& options = Options());
    ~PyTitleButton() override;

    void set_active(bool is_active);
    bool is_active() const { return _is_active; }
    void change_style(QEvent::Type event);
    void icon_paint(QPainter& qp, const QString& image, const QRect& rect);
    void set_icon(const QString& icon_path);
    void move_tooltip();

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
    QWidget* _parent;
    QWidget* _app_parent;
    QString _tooltip_text;
    // Owned by app_parent, which may go first.
    QPointer<ToolTip> _tooltip;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace vestrel
