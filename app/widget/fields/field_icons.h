#pragma once
// Painted glyphs of the fields and pickers (on the kit's 24-unit grid, like app_icon.h), and a
// small view that shows one, optionally turned and tappable.

#include <QColor>
#include <QWidget>
#include <functional>

class QPainter;

enum class FieldGlyph {
    Search,
    SearchOff,
    Close,
    ArrowDown,    // rounded chevron of dropdowns
    Check,
    CheckCircle,
    AddCircle,
    Mic,
    Edit,
    LocationPin,
    Bell,
    Plus,
};

struct FieldIcon {
    static void paint(QPainter& painter, FieldGlyph glyph, const QRectF& rect, const QColor& color);
};

class FieldIconView : public QWidget {
    Q_OBJECT
public:
    FieldIconView(FieldGlyph glyph, const QColor& color, qreal size, QWidget* parent = nullptr);

    FieldGlyph glyph() const { return m_glyph; }
    QColor color() const { return m_color; }
    qreal iconSize() const { return m_size; }
    qreal turn() const { return m_turn; }
    void setGlyph(FieldGlyph glyph);
    void setColor(const QColor& color);
    // Part of a half turn (0 upright, 1 upside down).
    void setTurn(qreal turn);
    // A click on the icon runs `onTap` (with a hand cursor); none keeps clicks going to the parent.
    void setOnTap(std::function<void()> onTap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FieldGlyph m_glyph;
    QColor m_color;
    qreal m_size;
    qreal m_turn = 0;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
