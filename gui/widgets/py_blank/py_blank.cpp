#include "gui/widgets/py_blank/py_blank.h"

#include "gui/core/style_template.h"
#include "gui/widgets/common/new_widget_width.h"
#include "gui/widgets/drop_shadow.h"

namespace vestrel {

namespace {

const char radiusStyle[] = "border-radius:{_border_radius}px;";
const char colourAndRadiusStyle[] =
    "background-color:{_background_color}; border-radius:{_border_radius}px;";

} // namespace

QString blankStyle(const std::optional<QString>& background_color, int border_radius) {
    if (!background_color)
        return fillStyleTemplate(QString::fromUtf8(radiusStyle),
                                 {{"_border_radius", border_radius}});
    return fillStyleTemplate(
        QString::fromUtf8(colourAndRadiusStyle),
        {{"_background_color", *background_color}, {"_border_radius", border_radius}});
}

PyBlank::PyBlank(const Options& o, QWidget* parent)
    : QWidget(parent), background_color(o.background_color), shadow_color(o.shadow_color),
      border_radius(o.border_radius) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setAlignment(Qt::AlignCenter);
    label = new QLabel(this);
    // Set once, from the width of a panel made apart; nothing renews it on resize.
    label->setMinimumWidth(newWidgetWidth);
    layout_->addWidget(label);
    setStyleSheet(blankStyle(background_color, border_radius));
}

void PyBlank::add_shadow(bool enable) {
    if (!enable)
        return;
    // Without a shadow colour the effect keeps Qt's own default shadow colour.
    shadow = installDropShadow(this, width() * 0.01, shadow_color);
}

} // namespace vestrel
