/*
 * Builds the pill-shaped tooltip label. A style-sheet template is filled with the theme colours
 * and, for an accent variant, a 3 px border line on one side. The label is then styled, sized to
 * its text and given a soft shadow. Both constructors share build and differ only in the accent
 * line they fill in.
 */
#include "gui/widgets/common/tooltip.h"

#include "gui/widgets/drop_shadow.h"

#include "gui/core/style_template.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>

namespace vestrel {

namespace {

// The pill; {_accent_border} is the accent border's declaration line of the
// variant, or nothing.
const char tooltipStyle[] = " \n"
                            "    QLabel {{\t\t\n"
                            "        background-color: {_dark_one};\t\n"
                            "        color: {_text_foreground};\n"
                            "        padding-left: 10px;\n"
                            "        padding-right: 10px;\n"
                            "        border-radius: 17px;\n"
                            "        border: 0px solid transparent;\n"
                            "{_accent_border}"
                            "        font: 800 9pt \"Segoe UI\";\n"
                            "    }}\n"
                            "    ";

// This line is filled separately and placed into the {_accent_border} slot, so a variant without
// an accent has no border-side declaration at all.
const char accentBorderStyle[] = "        border-{_side}: 3px solid {_context_color};\n";

QString accentBorder(ToolTip::Accent accent, const QString& context_color) {
    // None leaves the slot empty, just as the plain constructor does.
    if (accent == ToolTip::Accent::None)
        return QString();
    // Any accent other than Left puts the border on the right.
    const QString side =
        accent == ToolTip::Accent::Left ? QStringLiteral("left") : QStringLiteral("right");
    return fillStyleTemplate(QString::fromUtf8(accentBorderStyle),
                             {{"_side", side}, {"_context_color", context_color}});
}

} // namespace

QString ToolTip::style_tooltip() {
    return QString::fromUtf8(tooltipStyle);
}

QString tooltipStyleSheet(ToolTip::Accent accent, const QString& dark_one,
                          const QString& context_color, const QString& text_foreground) {
    return fillStyleTemplate(ToolTip::style_tooltip(),
                             {{"_dark_one", dark_one},
                              {"_text_foreground", text_foreground},
                              {"_accent_border", accentBorder(accent, context_color)}});
}

// Made under its parent: a label re-parented after being styled is styled again.
ToolTip::ToolTip(QWidget* parent, const QString& tooltip, const QString& dark_one,
                 const QString& context_color, const QString& text_foreground, Accent accent)
    : QLabel(parent) {
    build(tooltip, tooltipStyleSheet(accent, dark_one, context_color, text_foreground));
}

ToolTip::ToolTip(QWidget* parent, const QString& tooltip, const QString& dark_one,
                 const QString& text_foreground)
    : QLabel(parent) {
    build(tooltip, tooltipStyleSheet(Accent::None, dark_one, QString(), text_foreground));
}

void ToolTip::build(const QString& tooltip, const QString& styleSheet) {
    setObjectName(QStringLiteral("label_tooltip"));
    setStyleSheet(styleSheet);
    // The label is at least 34 px tall, twice the 17 px border radius, so both ends stay fully
    // round.
    setMinimumHeight(34);
    setText(tooltip);
    // The width is fitted to the text here, and the button's tooltipPosition places the label by
    // this size.
    adjustSize();
    // The shadow is a 30 px blur in translucent black with alpha 80 of 255, and it has no offset.
    shadow = installDropShadow(this, 30, QColor(0, 0, 0, 80));
}

} // namespace vestrel
