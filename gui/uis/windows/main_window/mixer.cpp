/*
 * Builds a fixed-height row container with a narrow caption label on the left and a scroll area on
 * the right whose horizontal bar is always shown. Theme colours are read once per instance and put
 * into the style templates. Strips go into scroll_area_layout, which sits inside verticalLayout_5
 * on the scroll area's contents widget. A drop shadow is installed while the widget is built, and
 * add_shadow can replace it later. Mixer_Frame builds nothing.
 */
#include "gui/uis/windows/main_window/mixer.h"

#include "gui/widgets/common/new_widget_width.h"
#include "gui/widgets/drop_shadow.h"

#include "gui/core/json_themes.h"
#include "gui/core/style_template.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vestrel {

namespace {

// The {_dark_four} placeholder is filled by fillStyleTemplate with the theme's "dark_four" colour.
const char captionStyle[] = "color: '#666666'; font-size: 8pt; background-color: {_dark_four};";
// The selector only matches while the contents widget keeps the object name
// "outPutScrollAreaWidgetContents". The rule's braces are doubled, unlike the single-brace
// placeholder, because this string goes through fillStyleTemplate.
const char contentsStyle[] =
    "#outPutScrollAreaWidgetContents{{border: 0px;background-color: {_dark_four};}}";
// Applied as it stands: no placeholders.
const char scrollAreaStyle[] =
    "\n\n"
    "    QScrollBar:horizontal {\n"
    "        border: none;\n"
    "        background: #272c36;\n"
    "        height: 10px;\n"
    "        margin: 0px 15px 0px 15px;\n"
    "        border-radius: 5px;\n"
    "    }\n"
    "    QScrollBar::handle:horizontal {\n"
    "        background-color: #1b1e23;\n"
    "        min-width: 30px;\n"
    "        border-radius: 5px;\n"
    "    }\n"
    "    QScrollBar::handle:horizontal:hover {\n"
    "        background-color: #009999;\n"
    "    }\n"
    "    QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal {\n"
    "        border: none;\n"
    "        background: none;\n"
    "    }\n"
    "    QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {\n"
    "        background: none;\n"
    "    }\n"
    "\n"
    "    #scroll_area {\n"
    "        border: none;\n"
    "        background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0.3, y2:0.7, "
    "stop:0 rgba(255, 255, 255, 30), stop:1 rgba(0, 0, 0, 30));\n"
    "    }\n"
    "\n";

} // namespace

Mixer::Mixer(const QString& title, int height, QWidget* parent) : QWidget(parent) {
    // Each Mixer reads the theme for itself, and it must do so before any colour below is looked
    // up.
    themes = Themes();
    setObjectName(QStringLiteral("Mixer"));

    layout_ = new QHBoxLayout(this);
    layout_->setSpacing(0);
    layout_->setContentsMargins(0, 0, 0, 0);

    // The label and the scroll area get the same fixed height, so the whole row is exactly
    // `height` pixels tall.
    setFixedHeight(height);
    setStyleSheet(QStringLiteral("border-radius: 6px;"));

    label = new QLabel(title, this);
    label->setStyleSheet(fillStyleTemplate(QString::fromUtf8(captionStyle),
                                           {{"_dark_four", themeColor(themes, "dark_four")}}));
    label->setAlignment(Qt::AlignCenter);
    // Ten pixels wide fits one character per line, which is why the default title puts a newline
    // between its letters.
    label->setFixedWidth(10);
    label->setFixedHeight(height);
    layout_->addWidget(label);
    layout_->addSpacing(1);

    scroll_area = new QScrollArea(this);
    scroll_area->setFixedHeight(height);
    scroll_area->setWidgetResizable(true);
    scroll_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This name is what the "#scroll_area" rule in scrollAreaStyle matches.
    scroll_area->setObjectName(QStringLiteral("scroll_area"));
    scroll_area->setStyleSheet(QString::fromUtf8(scrollAreaStyle));

    // With setWidgetResizable(true), the contents widget is sized to the viewport instead of to
    // its own size hint.
    outPutScrollAreaWidgetContents = new QWidget(scroll_area->viewport());
    outPutScrollAreaWidgetContents->setObjectName(QStringLiteral("outPutScrollAreaWidgetContents"));
    outPutScrollAreaWidgetContents->setStyleSheet(fillStyleTemplate(
        QString::fromUtf8(contentsStyle), {{"_dark_four", themeColor(themes, "dark_four")}}));
    scroll_area->setWidget(outPutScrollAreaWidgetContents);

    verticalLayout_5 = new QVBoxLayout(outPutScrollAreaWidgetContents);
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    verticalLayout_5->setSpacing(0);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));

    // Made without a parent; addLayout below adopts it into verticalLayout_5.
    scroll_area_layout = new QHBoxLayout();
    // Strips sit at the top of the row instead of being centred vertically.
    scroll_area_layout->setAlignment(Qt::AlignTop);
    scroll_area_layout->setObjectName(QStringLiteral("scroll_area_layout"));
    scroll_area_layout->setContentsMargins(0, 0, 0, 0);
    verticalLayout_5->addLayout(scroll_area_layout);

    layout_->addWidget(scroll_area);

    // The blur of a container made apart, whatever this one is made under.
    installShadow(newWidgetWidth);
}

void Mixer::add_shadow(bool enable) {
    if (enable)
        installShadow(width());
}

// The blur radius is a fifth of the width: 500 px gives a blur of 100. The colour comes from the
// theme's "mixer_color_bg".
void Mixer::installShadow(int width) {
    const QString colour = themeColor(themes, "mixer_color_bg");
    shadow = installDropShadow(this, width * 0.2, QColor(colour)); // deletes the earlier one
}

// The title parameter only gives the constructor the same shape as Mixer's.
Mixer_Frame::Mixer_Frame(const QString& title, QWidget* parent) : QWidget(parent) {
    Q_UNUSED(title);
}

} // namespace vestrel
