#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace vestrel {

// One icon file shown centred and tinted in one flat colour.
class PyIcon : public QWidget {
    Q_OBJECT
public:
    PyIcon(const QString& icon_path, const QString& icon_color, QWidget* parent = nullptr);

    void setup_ui();
    // Without a colour the icon takes the colour given at construction.
    void set_icon(const QString& icon_path,
                  const std::optional<QString>& icon_color = std::nullopt);

    QVBoxLayout* layout_ = nullptr;
    QLabel* icon = nullptr;

private:
    QString _icon_path;
    QString _icon_color;
};

} // namespace vestrel
