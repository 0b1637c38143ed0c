#pragma once
// Grey outlines in the shape of a home list's cards, with a moving shimmer, shown while the
// first page loads: an optional header row, then `cardCount` card outlines 12 apart.

#include <QWidget>
#include <vector>

class QVariantAnimation;

// One painted placeholder whose shapes shimmer from the grey 300 base to the grey 100
// highlight and back, left to right.
class ShimmerBox : public QWidget {
    Q_OBJECT
public:
    struct Shape {
        QRectF rect{};
        qreal radius{};
        bool operator==(const Shape&) const = default;
    };
    static constexpr int kPeriodMs = 1500;

    // The shapes of a box `width` wide, in widget coordinates.
    virtual std::vector<Shape> shapes(qreal width) const = 0;
    qreal shimmerPhase() const;
    bool isShimmering() const;

protected:
    explicit ShimmerBox(QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Painted under the shapes (the card's own face).
    virtual void paintBackground(QPainter& painter);

private:
    QVariantAnimation* m_animation;
};

class SkeletonHeaderRow : public ShimmerBox {
    Q_OBJECT
public:
    static constexpr int kHeight = 32;
    explicit SkeletonHeaderRow(QWidget* parent = nullptr);
    std::vector<Shape> shapes(qreal width) const override;
    QSize sizeHint() const override { return {300, kHeight}; }
};

class SkeletonCardOutline : public ShimmerBox {
    Q_OBJECT
public:
    static constexpr int kRadius = 16;
    static constexpr int kPadding = 12;
    static constexpr int kHeight = 162; // 12 + 40 + 12 + 14 + 12 + 14 + 12 + 34 + 12
    explicit SkeletonCardOutline(QWidget* parent = nullptr);
    std::vector<Shape> shapes(qreal width) const override;
    QSize sizeHint() const override { return {320, kHeight}; }

protected:
    void paintBackground(QPainter& painter) override;
};

class GenericSkeletonLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12; // below the header and below every card

    GenericSkeletonLoader(bool showHeader, int cardCount, QWidget* parent = nullptr);

    // One card outline with the gap below it, as the full loader shows each card.
    static QWidget* buildSingleCard(QWidget* parent = nullptr);

    bool showsHeader() const { return m_header != nullptr; }
    SkeletonHeaderRow* header() const { return m_header; }
    const std::vector<SkeletonCardOutline*>& cards() const { return m_cards; }

private:
    SkeletonHeaderRow* m_header = nullptr;
    std::vector<SkeletonCardOutline*> m_cards;
};
