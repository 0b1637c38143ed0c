#pragma once
// Pieces the card's three layouts share; only its own sources include this.

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/jobsheet/all_custom_card.h"
#include "app/widget/cards/jobsheet/dashed_border_painter.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

class ClockAnimation;
class QLabel;

namespace list_card {

inline QColor c(QRgb argb) { return AppColors::color(argb); }
inline bool hasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }
inline std::optional<QString> call(const AllCustomCardState::TextGetter& get)
{
    return get ? get() : std::nullopt;
}

// A label in the given style; `maxLines` above 0 cuts it with an ellipsis.
QWidget* text(const QString& text, const AppTextStyle& style, int maxLines = 1, const QString& name = {});
// A short one-line label that keeps its natural width (labels in front of values, chips).
QLabel* plain(const QString& text, const AppTextStyle& style, const QString& name = {});
QHBoxLayout* row(int spacing = 8);
QVBoxLayout* column(int spacing = 0);
// A Material icon of `size` in `color`.
QWidget* icon(const QString& name, const QColor& color, qreal size);

// The card's action buttons in their order, 4 px apart. A list card is painted, so its strip
// cannot be swiped: buttons that do not fit one line wrap to the next instead of being cut.
class WrappingActionStrip : public QWidget {
public:
    static constexpr int kSpacing = 4;

    explicit WrappingActionStrip(QWidget* parent = nullptr);
    void addButton(QWidget* button);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int perLine(int width) const;
    QList<QWidget*> m_buttons;
};

// A rounded box with a thin border around its content (chips, pills, badges); the radius is
// capped at half the height, so a large one gives a pill.
class CardBox : public QWidget {
public:
    CardBox(QColor fill, QColor border, qreal radius, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
    qreal m_radius;
};

} // namespace list_card

// The card's painted frame: fill, border, rounding, an optional dashed border drawn over the
// content, the desktop row's selection bar and rule; the fill eases to a new colour.
class AllCustomCardState::Frame : public QWidget {
public:
    struct Look {
        QColor fill = Qt::white;
        std::optional<QColor> border{};
        qreal radius = 0;
        std::optional<DashedBorderPainter> dashed{};
        bool selectionBar = false;
        bool bottomRule = false;
    };
    explicit Frame(Look look, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    QColor shownFill() const { return m_shown; }
    // Eases the fill to `fill` over `ms` and sets the selection bar.
    void animateTo(const QColor& fill, bool selectionBar, int ms);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Dashes;
    Look m_look;
    QColor m_shown;
    QColor m_from;
    QColor m_to;
    ClockAnimation* m_animation = nullptr;
    QWidget* m_dashes = nullptr;
};
