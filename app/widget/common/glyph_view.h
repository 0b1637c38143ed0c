#pragma once
// A square view of one painted glyph of the kit; a click runs `onTap` when one is set, otherwise
// clicks go through to the parent. Each glyph set's view paints its own glyph.

#include <QColor>
#include <QWidget>
#include <functional>

class QPainter;

class GlyphView : public QWidget {
    Q_OBJECT
public:
    QColor color() const { return m_color; }
    qreal iconSize() const { return m_size; }
    void setColor(const QColor& color);
    // A click on the icon runs `onTap` (with a hand cursor); none keeps clicks going to the parent.
    void setOnTap(std::function<void()> onTap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    GlyphView(const QColor& color, qreal size, QWidget* parent);
    virtual void paintGlyph(QPainter& painter) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_color;
    qreal m_size;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
