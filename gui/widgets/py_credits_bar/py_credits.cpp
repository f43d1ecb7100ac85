#include "gui/widgets/py_credits_bar/py_credits.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace vestrel {

namespace {

// #bg_frame matches the frame through the object name set in setup_ui, and .QLabel matches widgets
// of exactly class QLabel, not its subclasses; the sheet is set on the frame so both rules reach
// its child labels.
const char creditsStyle[] = "\n        #bg_frame {{\n"
                            "            border-radius: {_radius}px;\n"
                            "            background-color: {_bg_two};\n"
                            "        }}\n"
                            "        .QLabel {{\n"
                            "            font: {_text_size}pt \"{_font_family}\";\n"
                            "            color: {_text_description_color};\n"
                            "            padding-left: {_padding}px;\n"
                            "            padding-right: {_padding}px;\n"
                            "        }}\n        ";

} // namespace

PyCredits::PyCredits(const QString& copyright, const QString& version, const QString& bg_two,
                     const QString& font_family, const StyleNumber& text_size,
                     const QString& text_description_color, const Options& options, QWidget* parent)
    : QWidget(parent), _copyright(copyright), _version(version), _bg_two(bg_two),
      _font_family(font_family), _text_size(text_size),
      _text_description_color(text_description_color), _radius(options.radius),
      _padding(options.padding) {
    setup_ui();
}

void PyCredits::setup_ui() {
    widget_layout = new QHBoxLayout(this);
    widget_layout->setContentsMargins(0, 0, 0, 0);

    const QString style = fillStyleTemplate(QString::fromUtf8(creditsStyle),
                                            {{"_radius", _radius},
                                             {"_bg_two", _bg_two},
                                             {"_text_size", _text_size.value()},
                                             {"_font_family", _font_family},
                                             {"_text_description_color", _text_description_color},
                                             {"_padding", _padding}});

    bg_frame = new QFrame(this);
    bg_frame->setObjectName(QStringLiteral("bg_frame"));
    bg_frame->setStyleSheet(style);

    widget_layout->addWidget(bg_frame);

    bg_layout = new QHBoxLayout(bg_frame);
    bg_layout->setContentsMargins(0, 0, 0, 0);

    copyright_label = new QLabel(_copyright, bg_frame);
    copyright_label->setAlignment(Qt::AlignVCenter);

    version_label = new QLabel(_version, bg_frame);
    version_label->setAlignment(Qt::AlignVCenter);

    separator = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);

    bg_layout->addWidget(copyright_label);
    bg_layout->addSpacerItem(separator);
    bg_layout->addWidget(version_label);
}

} // namespace vestrel
