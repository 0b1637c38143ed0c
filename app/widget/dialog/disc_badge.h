#pragma once
// A painted glyph on a tinted disc, the badge at the top of notices and choice dialogs.
//
//   new DiscBadge(72, AppColors::color(AppColors::blue50), [](QPainter& p, const QRectF& disc) { ... }, this);

#include <QColor>
#include <QWidget>
#include <functional>

class QPainter;

class DiscBadge : public QWidget {
public:
    // `paintGlyph` draws over the disc, antialiased, with no pen or brush set.
    using GlyphPainter = std::function<void(QPainter& painter, const QRectF& disc)>;

    DiscBadge(int size, QColor fill, GlyphPainter paintGlyph, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    GlyphPainter m_paintGlyph;
};
