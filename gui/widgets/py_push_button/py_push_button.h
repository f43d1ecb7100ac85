#pragma once

#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <functional>

namespace vestrel {

namespace py_push_button {
// The button's style template; placeholders _font_color, _font_size, _radius,
// _bg_color and _bg_color_pressed.
extern const char style[];
} // namespace py_push_button

struct PyPushButtonOptions {
    QString text;
    int font_size = 12;
    int radius = 8;
    // Plain colours for a caller that leaves them out, so the sheet stays valid.
    QString font_color_enable = QStringLiteral("#000000");
    QString font_color_disable = QStringLiteral("#FFFFFF");
    QString shadow_color = QStringLiteral("#00FFFF");
    QString bg_color_enable = QStringLiteral("#00FFFF");
    QString bg_color_disable = QStringLiteral("#333333");
    QString bg_color_hover = QStringLiteral("#444444");
    QString bg_color_pressed = QStringLiteral("#008888");
    bool isControl_Click = false;
};

// The button's style sheet for one look.
QString pushButtonStyle(const QString& fontColor, int fontSize, int radius, const QString& bgColor,
                        const QString& bgColorPressed);

// Latching on/off push button: every press toggles `value`; changes are
// reported through the hooks below, looked up at the moment of the call. When
// `pressedHook` fails, the change did not take effect and the button returns
// to the value, look and glow it had before (unless the failure is ChangeKept).
class PyPushButton : public QPushButton {
    Q_OBJECT
public:
    using Options = PyPushButtonOptions;
    explicit PyPushButton(const Options& options = Options(), QWidget* parent = nullptr);
    ~PyPushButton() override;

    void set_value(int value);
    void set_text(const QString& text);
    void driver_mute_control(int value);
    void add_shadow(bool enable, double radius = 0.1);
    void on_clicked(bool checked);
    void savePreset();
    void closeSavePreset();

    QString text_; // the label; `text()` is the base class's
    QString font_color_enable;
    QString font_color_disable;
    int font_size;
    int radius;
    QString bg_color_enable;
    QString bg_color_disable;
    QString bg_color_hover;
    QString bg_color_pressed;
    QString shadow_color;
    bool isControl_Click;
    int value = 0; // 0 is off, any other value is on
    // Null once another graphics effect has replaced (and deleted) it.
    QPointer<QGraphicsDropShadowEffect> shadow;
    bool touched = false;
    QPointer<QTimer> timer; // a child of the button

    // `pressed` is the base class's signal, hence the suffix.
    std::function<void(bool)> pressedHook = [](bool) {};
    std::function<void(const QString&)> selected = [](const QString&) {};
    std::function<void(int)> send_mute_2_driver = [](int) {};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // What a change the pressed hook refuses puts back.
    struct Shown {
        int value;
        QString sheet;
        bool glow;
    };
    Shown shown() const;
    void showAgain(const Shown& before);
    void callPressedHook(bool on, const Shown& before);
    void toggle(const Shown& before);
    QString look(bool on) const;
    QString showLook(bool on); // applies it and turns the glow on or off
    void installShadow(double blurRadius);
};

} // namespace vestrel
