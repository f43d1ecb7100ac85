/*
 * Holds the look and initial contents of the combo box as plain option values with defaults, and
 * declares the style builder and the widget that consume them; the options are registered as a Qt
 * metatype so they can travel in a QVariant.
 */
#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace vestrel {

struct PyComboBoxOptions {
    QString bg_color = QStringLiteral("#31363b");
    QString bg_color_hover = QStringLiteral("#3c4043");
    QString bg_color_pressed = QStringLiteral("#31363b");
    QString bg_radius = QStringLiteral("4px"); // carries its own unit
    int font_size = 12;                        // pixels; the sheet appends "px"
    QString font_color = QStringLiteral("#f0f0f0");
    QString font_color_hover = QStringLiteral("#f0f0f0");
    QString font_color_pressed = QStringLiteral("#f0f0f0");
    QString border_size = QStringLiteral("1px"); // carries its own unit
    QString border_color = QStringLiteral("#31363b");
    QString border_color_hover = QStringLiteral("#3c4043");
    QString border_color_pressed = QStringLiteral("#31363b");
    // The default items are text, so currentText gives these strings and any numeric reading of
    // them is left to the caller.
    QStringList items = {QStringLiteral("32"),  QStringLiteral("64"),  QStringLiteral("128"),
                         QStringLiteral("256"), QStringLiteral("512"), QStringLiteral("1024")};
};

QString comboBoxStyle(const PyComboBoxOptions& options);

// Drop-down selector styled once, at construction, from its arguments.
class PyComboBox : public QComboBox {
    Q_OBJECT
public:
    using Options = PyComboBoxOptions;
    explicit PyComboBox(const Options& options = Options(), QWidget* parent = nullptr);
};

} // namespace vestrel

Q_DECLARE_METATYPE(vestrel::PyComboBoxOptions)
