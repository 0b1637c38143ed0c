#pragma once
// Painted glyphs of the date, filter and option controls (on the kit's 24-unit grid, like
// field_icons.h), and a small view that shows one, optionally tappable.

#include "app/widget/common/glyph_view.h"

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

class DateIconView : public GlyphView {
    Q_OBJECT
public:
    DateIconView(DateGlyph glyph, const QColor& color, qreal size, QWidget* parent = nullptr);

    DateGlyph glyph() const { return m_glyph; }
    void setGlyph(DateGlyph glyph);

protected:
    void paintGlyph(QPainter& painter) override;

private:
    DateGlyph m_glyph;
};
