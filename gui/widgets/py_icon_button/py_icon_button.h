#pragma once

#include "gui/widgets/common/icon_push_button.h"

#include <QString>

namespace vestrel {

struct PyIconButtonOptions : IconButtonOptions {
    QString icon_path;
    // The widget in whose coordinates the tooltip is placed (not the Qt parent).
    QWidget* parent = nullptr;
    int top_margin = 40;
};

// Where the icon button puts its tooltip label: centred over the button (the
// two half-widths rounded down separately), top_margin above its top edge.
QPoint iconButtonTooltipPos(QPoint p, int labelWidth, int buttonWidth, int topMargin);

// A general fixed-size icon button painted by hand, with a tooltip label that
// floats centred above it while the pointer rests on it. The active look is
// the context colour behind the icon in its active colour.
class PyIconButton : public IconPushButton {
    Q_OBJECT
public:
    using Options = PyIconButtonOptions;

    explicit PyIconButton(const Options& options = Options(), QWidget* owner = nullptr);

protected:
    QPoint tooltipPosition(QPoint origin, QSize label) const override;
};

} // namespace vestrel
