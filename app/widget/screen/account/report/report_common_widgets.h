#pragma once
// Value formatters and the small display parts the accounting report screens share: a titled
// amount card, a coloured pill and the plain text cell of the report tables. Each part shows
// nothing at all for an empty text or "-", so an empty formatted value leaves its cell blank.

#include "app/models/json/any_value.h"
#include "app/widget/screen/report/charts/report_icons.h"
#include "platform/state/bound.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class ElidedLabel;

// The currency text of a report amount: empty for an empty value or a blank text; otherwise the
// amount in the business's currency (its symbol directly before it when it is one character,
// else followed by a blank), every "," removed. Nothing is rounded.
QString formatCurrencyValue(const bx::json::AnyValue& value);
// The value's full text, blanks included; empty for an empty value or a blank text.
QString formatEmptyString(const bx::json::AnyValue& value);

// The text of a report table's cell in `color` and `weight`: the tables' text style, cut with an
// ellipsis where it does not fit, the whole text as its tooltip.
QWidget* reportTextCell(const QString& text, QColor color = QColor::fromRgba(0xFF334155), QFont::Weight weight = QFont::Normal,
                        Qt::Alignment align = Qt::AlignLeft);

namespace report_cells {
// The three parts draw nothing for these.
bool showsNothing(const QString& text);
} // namespace report_cells

// A titled amount of a totals row, always 140 wide: the value rounded to a whole amount of the
// currency, in bold under the title, with an icon and colour chosen by the title's words.
class ReportStatCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 140;
    // `width` is accepted for callers' sake: the card is always kWidth wide.
    ReportStatCard(QString title, bx::Bound<QString> value, int width = kWidth, QWidget* parent = nullptr);
    ReportStatCard(QString title, const QString& value, int width = kWidth, QWidget* parent = nullptr);

    // What the card writes for `value`: only digits, "." and "-" kept, written with no
    // decimals (an exact half away from zero), as currency; the value itself, as currency,
    // when what is kept does not read as a number; empty when the card shows nothing.
    static QString displayValue(const QString& value);
    // The colour and icon of a title, by its first matching word (lower case); the two tables
    // test in different orders.
    static QColor accentFor(const QString& title);
    static ReportIcon iconFor(const QString& title);
    // From now on the value is written as it comes, without the currency and unrounded
    // (quantities: "12.5" stays "12.5").
    void showPlainNumber();

    QColor _effectiveColor() const { return accentFor(m_title); }
    ReportIcon _icon() const { return iconFor(m_title); }

    QString title() const { return m_title; }
    QString valueText() const;
    // The caption and the amount as drawn at the current width.
    QString shownTitle() const;
    QString shownValue() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void show(const QString& value);

    QString m_title;
    QString m_raw;
    bool m_plain = false;
    ElidedLabel* m_caption = nullptr;
    ElidedLabel* m_value = nullptr;
    QWidget* m_iconTile = nullptr;
};

// A rounded pill: the text in its colour over an 8 % fill and a 10 % border.
class StockBadge : public QWidget {
    Q_OBJECT
public:
    StockBadge(QString text, std::optional<QColor> color = std::nullopt, bool bold = false, QWidget* parent = nullptr);

    // The colour a badge takes from its text: red for any "-", else by "closing", "outward" and
    // "inward", else dark green.
    static QColor colorFor(const QString& text);

    QString text() const { return m_text; }
    // The given colour, else the one of its text.
    QColor _effectiveColor() const { return m_color; }
    QColor color() const { return m_color; }
    bool isBold() const { return m_bold; }
    QSize sizeHint() const override;
    // The text as drawn at the badge's width (elided only when narrower than its hint).
    QString shownText() const;
    // A pill is never cut: a table cell gives it its whole text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color;
    bool m_bold;
};

// The text cell of the report tables: the text in its colour, size 11; `isBadge` draws it in a
// light chip of the same colour (6 % fill, 12 % border, corners of 4).
class StockDataTableCell : public QWidget {
    Q_OBJECT
public:
    StockDataTableCell(QString text, QColor color, bool bold = false, bool isBadge = false, QWidget* parent = nullptr);

    static constexpr qreal kFillAlpha = 0.06;
    static constexpr qreal kBorderAlpha = 0.12;

    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    bool isBold() const { return m_bold; }
    bool isBadge() const { return m_badge; }
    QSize sizeHint() const override;
    // The text as drawn at the cell's width (elided only when narrower than its hint).
    QString shownText() const;
    // A chip is never cut, as a badge is not; plain text may be.
    QSize minimumSizeHint() const override { return m_badge ? sizeHint() : QWidget::minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textArea() const;

    QString m_text;
    QColor m_color;
    bool m_bold;
    bool m_badge;
};
