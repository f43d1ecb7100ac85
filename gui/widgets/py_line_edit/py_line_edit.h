#pragma once

#include <QLineEdit>
#include <QString>

namespace vestrel {

namespace py_line_edit {
// The field's style template; placeholders _bg_color, _radius, _border_size,
// _selection_color, _context_color, _color and _bg_color_active.
extern const char style[];
} // namespace py_line_edit

struct PyLineEditOptions {
    QString text;
    QString place_holder_text;
    int radius = 8;
    int border_size = 2;
    QString color = QStringLiteral("#FFF");
    QString selection_color = QStringLiteral("#FFF");
    QString bg_color = QStringLiteral("#333");
    QString bg_color_active = QStringLiteral("#222");
    QString context_color = QStringLiteral("#00ABE8");
};

QString lineEditStyle(int radius, int border_size, const QString& color,
                      const QString& selection_color, const QString& bg_color,
                      const QString& bg_color_active, const QString& context_color);

// Themed single-line text field; its whole look is its style sheet.
class PyLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using Options = PyLineEditOptions;
    explicit PyLineEdit(const Options& options = Options(), QWidget* parent = nullptr);

    // Restyles the field; the widget keeps no copy of the values.
    void set_stylesheet(int radius, int border_size, const QString& color,
                        const QString& selection_color, const QString& bg_color,
                        const QString& bg_color_active, const QString& context_color);
};

} // namespace vestrel
