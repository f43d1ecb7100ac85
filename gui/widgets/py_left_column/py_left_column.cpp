/*
 * Builds the left column's widget tree: a 47-px title row whose rounded background frame holds a
 * tinted icon, the title label and a close button, above a content frame that the left-column form
 * fills. The title styles come from two templates filled with each column's values. The
 * constructor must run setup_ui before setupUi, since the form needs content_frame. It also wires
 * the close button's clicked and released to slots that re-emit them with btn_close as the
 * argument.
 */
#include "gui/widgets/py_left_column/py_left_column.h"

#include "gui/core/style_template.h"
#include "gui/uis/columns/ui_left_column.h"
#include "gui/widgets/py_left_column/py_icon.h"
#include "gui/widgets/py_left_column/py_left_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vestrel {

namespace {

// The ID selector limits the rule to the frame itself, so its children do not pick up the
// background or the rounded corners.
const char titleBgStyle[] = "\n        #title_bg_frame {{\n"
                            "            background-color: {_bg_color};\n"
                            "            border-radius: {_radius}px;\n"
                            "        }}\n        ";

// background: none lets the rounded title frame show behind the text.
const char titleLabelStyle[] = "\n        #title_label {{\n"
                               "            font-size: {_text_title_size}pt;\n"
                               "            color: {_text_title_color};\n"
                               "            padding-bottom: 2px;\n"
                               "            background: none;\n"
                               "        }}\n        ";

} // namespace

QString leftColumnTitleBgStyle(const QString& bg_color, int radius) {
    return fillStyleTemplate(QString::fromUtf8(titleBgStyle),
                             {{"_bg_color", bg_color}, {"_radius", radius}});
}

QString leftColumnTitleLabelStyle(const StyleNumber& text_title_size,
                                  const QString& text_title_color) {
    return fillStyleTemplate(
        QString::fromUtf8(titleLabelStyle),
        {{"_text_title_size", text_title_size.value()}, {"_text_title_color", text_title_color}});
}

PyLeftColumn::PyLeftColumn(QWidget* parent, QWidget* app_parent, const Options& o, QWidget* owner)
    : QWidget(owner), _parent(parent), _app_parent(app_parent), _text_title(o.text_title),
      _text_title_size(o.text_title_size), _text_title_color(o.text_title_color),
      _dark_one(o.dark_one), _bg_color(o.bg_color), _btn_color(o.btn_color),
      _btn_color_hover(o.btn_color_hover), _btn_color_pressed(o.btn_color_pressed),
      _icon_path(o.icon_path), _icon_color(o.icon_color), _icon_color_hover(o.icon_color_hover),
      _icon_color_pressed(o.icon_color_pressed), _context_color(o.context_color),
      _icon_close_path(o.icon_close_path), _radius(o.radius) {
    setup_ui();
    menus = std::make_unique<Ui_LeftColumn>();
    menus->setupUi(content_frame);
    connect(btn_close, &QPushButton::clicked, this, &PyLeftColumn::btn_clicked);
    connect(btn_close, &QPushButton::released, this, &PyLeftColumn::btn_released);
}

// Defaulted here, where Ui_LeftColumn is a complete type, so the unique_ptr can delete it.
PyLeftColumn::~PyLeftColumn() = default;

void PyLeftColumn::btn_clicked() {
    emit clicked(btn_close);
}

void PyLeftColumn::btn_released() {
    emit released(btn_close);
}

void PyLeftColumn::setup_ui() {
    base_layout = new QVBoxLayout(this);
    base_layout->setContentsMargins(0, 0, 0, 0);
    base_layout->setSpacing(0);

    // Widgets are made under the parent their layout gives them, so none is
    // re-styled when placed.
    title_frame = new QFrame(this);
    // Of these 47 px, title_base_layout's 3-px top and bottom margins leave 41 for the background
    // frame. That frame's 5-px margins then leave 31, enough for the 30-px icon and button frames.
    title_frame->setMaximumHeight(47);
    title_frame->setMinimumHeight(47);

    title_base_layout = new QVBoxLayout(title_frame);
    title_base_layout->setContentsMargins(5, 3, 5, 3);

    title_bg_frame = new QFrame(title_frame);
    // The name must be set for the ID selector in leftColumnTitleBgStyle to match.
    title_bg_frame->setObjectName(QStringLiteral("title_bg_frame"));
    title_bg_frame->setStyleSheet(leftColumnTitleBgStyle(_bg_color, _radius));

    title_bg_layout = new QHBoxLayout(title_bg_frame);
    title_bg_layout->setContentsMargins(5, 5, 5, 5);
    title_bg_layout->setSpacing(3);

    icon_frame = new QFrame(title_bg_frame);
    icon_frame->setFixedSize(30, 30);
    // Keeps the frame transparent over the rounded title background.
    icon_frame->setStyleSheet(QStringLiteral("background: none;"));
    icon_layout = new QVBoxLayout(icon_frame);
    icon_layout->setContentsMargins(0, 0, 0, 0);
    icon_layout->setSpacing(5);
    icon = new PyIcon(_icon_path, _icon_color, icon_frame);
    icon_layout->addWidget(icon, 0, Qt::AlignCenter);

    title_label = new QLabel(_text_title, title_bg_frame);
    title_label->setObjectName(QStringLiteral("title_label"));
    title_label->setStyleSheet(leftColumnTitleLabelStyle(_text_title_size, _text_title_color));

    // btn_frame gets no layout, so the close button sits at its top-left corner at whatever size
    // its options give.
    btn_frame = new QFrame(title_bg_frame);
    btn_frame->setFixedSize(30, 30);
    btn_frame->setStyleSheet(QStringLiteral("background: none;"));

    PyLeftButton::Options close;
    close.app_parent = _app_parent;
    close.tooltip_text = QStringLiteral("Hide");
    close.radius = 6;
    close.bg_color = _btn_color;
    close.bg_color_hover = _btn_color_hover;
    close.bg_color_pressed = _btn_color_pressed;
    close.icon_color = _icon_color;
    close.icon_color_hover = _icon_color_hover;
    close.icon_color_pressed = _icon_color_pressed;
    close.icon_color_active = _icon_color_pressed;
    close.icon_path = _icon_close_path;
    close.dark_one = _dark_one;
    close.context_color = _context_color;
    close.text_foreground = _text_title_color;
    // _parent yields null if that widget has been deleted, and the close button then never shows
    // its tooltip.
    btn_close = new PyLeftButton(_parent, close, btn_frame);
    btn_close->setObjectName(QStringLiteral("btn_close_left_column"));

    title_bg_layout->addWidget(icon_frame);
    title_bg_layout->addWidget(title_label);
    title_bg_layout->addWidget(btn_frame);

    title_base_layout->addWidget(title_bg_frame);

    content_frame = new QFrame(this);
    content_frame->setStyleSheet(QStringLiteral("background: none"));

    // With title_frame capped at 47 px, any extra height goes to content_frame.
    base_layout->addWidget(title_frame);
    base_layout->addWidget(content_frame);
}

} // namespace vestrel
