#pragma once

#include <QCheckBox>
#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QString>

namespace vestrel {

struct PyToggleOptions {
    int width = 50;
    QString bg_color = QStringLiteral("#777");
    QString circle_color = QStringLiteral("#DDD");
    QString active_color = QStringLiteral("#00BCFF");
    QEasingCurve animation_curve = QEasingCurve(QEasingCurve::OutBounce);
};

// Where the knob comes to rest for a check state on a switch of this width.
double toggleEndPosition(int state, int width);

// On/off switch: a check box painted as a pill-shaped track whose knob slides
// to the new end at every state change.
class PyToggle : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(double position READ position WRITE setPosition)
public:
    using Options = PyToggleOptions;
    explicit PyToggle(const Options& options = Options(), QWidget* parent = nullptr);

    double position() const { return _position; }
    void setPosition(double pos);
    void setup_animation(int value);

    QString _bg_color;
    QString _circle_color;
    QString _active_color;
    double _position = 3;
    QPropertyAnimation* animation = nullptr;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vestrel
