#pragma once

#include <QString>
#include <QTableWidget>

namespace vestrel {

// Constructor arguments of PyTableWidget, with their defaults.
struct PyTableWidgetOptions {
    int radius = 8;
    QString color = "#FFF";
    QString bg_color = "#444";
    QString selection_color = "#FFF";
    QString header_horizontal_color = "#333";
    QString header_vertical_color = "#444";
    QString bottom_line_color = "#555";
    QString grid_line_color = "#555";
    QString scroll_bar_bg_color = "#FFF";
    // The end buttons of the scroll bars, like the horizontal headers.
    QString scroll_bar_btn_color = "#333";
    QString context_color = "#00ABE8";
};

// A QTableWidget whose whole look comes from one filled style-sheet template.
class PyTableWidget : public QTableWidget {
    Q_OBJECT

public:
    using Options = PyTableWidgetOptions;

    explicit PyTableWidget(const Options& options = Options(), QWidget* parent = nullptr);

    // Replaces the whole style sheet. The header colours come before
    // selection_color here, unlike in Options.
    void set_stylesheet(int radius, const QString& color, const QString& bg_color,
                        const QString& header_horizontal_color,
                        const QString& header_vertical_color, const QString& selection_color,
                        const QString& bottom_line_color, const QString& grid_line_color,
                        const QString& scroll_bar_bg_color, const QString& scroll_bar_btn_color,
                        const QString& context_color);
};

} // namespace vestrel
