/*
 * Builds the main window's background frame. The constructor stores the options, applies the
 * style, and gives the frame a horizontal layout with the option margins and spacing. When the
 * settings ask for the custom title bar and the shadow is enabled, it makes shadow settings that a
 * CachedDropShadow draws beneath the frame. set_stylesheet fills the bg_style template, taking
 * each given value or else the stored construction value.
 */
#include "gui/widgets/py_window/py_window.h"

#include "gui/core/json_settings.h"
#include "gui/core/style_template.h"
#include "gui/widgets/drop_shadow.h"
#include "gui/widgets/py_window/cached_drop_shadow.h"
#include "gui/widgets/py_window/styles.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>

namespace vestrel {

PyWindow::PyWindow(QWidget* parent, const Options& options, QWidget* owner)
    : QFrame(owner), parent_(parent), settings(Settings()), margin(options.margin),
      bg_color(options.bg_color), border_radius(options.border_radius),
      border_size(options.border_size), border_color(options.border_color),
      text_color(options.text_color), text_font(options.text_font),
      enable_shadow(options.enable_shadow) {
    // The object name is the #pod_bg_app selector in bg_style, so the background and border rules
    // reach this frame alone.
    setObjectName(QStringLiteral("pod_bg_app"));
    set_stylesheet();

    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(margin, margin, margin, margin);
    layout_->setSpacing(options.spacing);

    if (configBool(settings, {"custom_title_bar"}) && enable_shadow) {
        // Drawn beneath the frame from a kept blur of its outline rather than
        // installed: as the frame's effect it would blur the whole frame on every
        // repaint of any control in it.
        shadow = makeDropShadow(this, 20, QColor(0, 0, 0, 160));
        // Not kept in a member: the drawer becomes a child of this frame and is deleted with it,
        // while `shadow` holds only its settings.
        new CachedDropShadow(this, shadow);
    }
}

void PyWindow::set_stylesheet(const StyleValues& values) {
    setStyleSheet(
        fillStyleTemplate(QString::fromUtf8(Styles::bg_style),
                          {{"_bg_color", values.bg_color.value_or(bg_color)},
                           {"_border_radius", values.border_radius.value_or(border_radius)},
                           {"_border_size", values.border_size.value_or(border_size)},
                           {"_border_color", values.border_color.value_or(border_color)},
                           {"_text_color", values.text_color.value_or(text_color)},
                           {"_text_font", values.text_font.value_or(text_font)}}));
}

} // namespace vestrel
