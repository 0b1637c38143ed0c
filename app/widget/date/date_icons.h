#pragma once
// Painted glyphs of the date, filter and option controls (on the kit's 24-unit grid, like
// field_icons.h), and a small view that shows one, optionally tappable.

#include <QColor>
#include <QWidget>
#include <functional>

class QPainter;

enum class DateGlyph {
    Calendar,       // calendar outline of date fields and the preset button
    Sun,            // "Today"
    History,        // "Yesterday"
    DateRange,      // "Last 7 Days"
    CalendarMonth,  // "Last 30 Days"
    CalendarDay,    // "This Month"
    CalendarCheck,  // "Last Month"
    Tune,           // "Custom Range" and the filter buttons
    ChevronLeft,
    ChevronRight,
    Close,
    ArrowDown,
    Check,
    SearchOff,
};

struct DateIcon {
    static void paint(QPainter& painter, DateGlyph glyph, const QRectF& rect, const QColor& color);
};

class DateIconView : public QWidget {
    Q_OBJECT
public:
    DateIconView(DateGlyph glyph, const QColor& color, qreal size, QWidget* parent = nullptr);

    DateGlyph glyph() const { return m_glyph; }
    QColor color() const { return m_color; }
    void setGlyph(DateGlyph glyph);
    void setColor(const QColor& color);
    // A click runs `onTap` (with a hand cursor); none lets clicks through to the parent.
    void setOnTap(std::function<void()> onTap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DateGlyph m_glyph;
    QColor m_color;
    qreal m_size;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
