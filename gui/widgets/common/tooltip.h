#pragma once

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QString>

namespace vestrel {

// The styled pill label that the hand-painted buttons float beside themselves
// instead of the platform tooltip. One class serves every variant: the accent
// border sits on the left, on the right, or is absent.
class ToolTip : public QLabel {
    Q_OBJECT
public:
    enum class Accent { Left, Right, None };

    // Style-sheet template of every variant; tooltipStyleSheet() fills it,
    // the variant's accent border included.
    static QString style_tooltip();

    // Accent variants.
    ToolTip(QWidget* parent, const QString& tooltip, const QString& dark_one,
            const QString& context_color, const QString& text_foreground, Accent accent);
    // Plain variant: no accent border.
    ToolTip(QWidget* parent, const QString& tooltip, const QString& dark_one,
            const QString& text_foreground);

    // Null once another graphics effect has replaced (and deleted) it.
    QPointer<QGraphicsDropShadowEffect> shadow;

private:
    void build(const QString& tooltip, const QString& styleSheet);
};

// The filled style sheet of a variant (the plain variant ignores context_color).
QString tooltipStyleSheet(ToolTip::Accent accent, const QString& dark_one,
                          const QString& context_color, const QString& text_foreground);

} // namespace vestrel
