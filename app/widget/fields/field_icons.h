#pragma once
// Painted glyphs of the fields and pickers (on the kit's 24-unit grid, like app_icon.h), and a
// small view that shows one, optionally turned and tappable.

#include "app/widget/common/glyph_view.h"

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

class FieldIconView : public GlyphView {
    Q_OBJECT
public:
    FieldIconView(FieldGlyph glyph, const QColor& color, qreal size, QWidget* parent = nullptr);

    FieldGlyph glyph() const { return m_glyph; }
    qreal turn() const { return m_turn; }
    void setGlyph(FieldGlyph glyph);
    // Part of a half turn (0 upright, 1 upside down).
    void setTurn(qreal turn);

protected:
    void paintGlyph(QPainter& painter) override;

private:
    FieldGlyph m_glyph;
    qreal m_turn = 0;
};
