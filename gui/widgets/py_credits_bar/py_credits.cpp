#include "gui/widgets/py_credits_bar/py_credits.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

#include <cmath>

namespace vestrel {

namespace {
// Plain decimal: a whole number without decimals, a fraction as it is.
QString numberText(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 17);
}
} // namespace

PyCredits::PyCredits(const QString& copyright, const QString& version, const QString& bg_two,
                     const QString& font_family, double text_size,
                     const QString& text_description_color, const Options& options)
    : QWidget(nullptr), _copyright(copyright), _version(version), _bg_two(bg_two),
      _font_family(font_family), _text_size(text_size),
      _text_description_color(text_description_color), _radius(options.radius),
      _padding(options.padding) {
    setup_ui();
}

QString PyCredits::styleText(int radius, const QString& bg_two, double text_size,
                             const QString& font_family, const QString& text_description_color,
                             int padding) {
    return QStringLiteral("\n        #bg_frame {\n            border-radius: ") +
           QString::number(radius) + QStringLiteral("px;\n            background-color: ") +
           bg_two + QStringLiteral(";\n        }\n        .QLabel {\n            font: ") +
           numberText(text_size) + QStringLiteral("pt \"") + font_family +
           QStringLiteral("\";\n            color: ") + text_description_color +
           QStringLiteral(";\n            padding-left: ") + QString::number(padding) +
           QStringLiteral("px;\n            padding-right: ") + QString::number(padding) +
           QStringLiteral("px;\n        }\n        ");
}

void PyCredits::setup_ui() {
    widget_layout = new QHBoxLayout(this);
    widget_layout->setContentsMargins(0, 0, 0, 0);

    const QString style =
        styleText(_radius, _bg_two, _text_size, _font_family, _text_description_color, _padding);

    bg_frame = new QFrame();
    bg_frame->setObjectName(QStringLiteral("bg_frame"));
    bg_frame->setStyleSheet(style);

    widget_layout->addWidget(bg_frame);

    bg_layout = new QHBoxLayout(bg_frame);
    bg_layout->setContentsMargins(0, 0, 0, 0);

    copyright_label = new QLabel(_copyright);
    copyright_label->setAlignment(Qt::AlignVCenter);

    version_label = new QLabel(_version);
    version_label->setAlignment(Qt::AlignVCenter);

    separator = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

    bg_layout->addWidget(copyright_label);
    bg_layout->addSpacerItem(separator);
    bg_layout->addWidget(version_label);
}

} // namespace vestrel
