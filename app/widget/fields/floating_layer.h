#pragma once
// The floating layer of option lists and suggestion panels: a card drawn on top of the page,
// as wide as its box and 4 from it, following the box when the page moves and hidden while the
// box is not shown. With a barrier, a transparent layer over the whole window sits behind the
// card; a tap on it (the box included) goes to `onOutsideTap`, never to the page beneath.
//
// The direction is taken once, when the layer is made: upwards when there is less than 200
// free below the box and more above it than below.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class FloatingLayer : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool barrier = true;
        std::function<void()> onOutsideTap{};
        int gap = 4;
        bool allowUpward = true;
    };
    static constexpr int kMinSpaceBelow = 200;

    // Parented to `anchor`'s window; takes `card`. Whoever makes it deletes it.
    FloatingLayer(QWidget* anchor, QWidget* card, Options options);
    ~FloatingLayer() override;

    QWidget* card() const { return m_card; }
    QWidget* anchor() const { return m_anchor; }
    bool opensUpward() const { return m_upward; }

    // The card's height when fully shown, and how much of it shows (0..1).
    void setFullHeight(int height);
    int fullHeight() const { return m_fullHeight; }
    void setProgress(qreal progress);
    qreal progress() const { return m_progress; }

    // Lays the card out against the box again.
    void reposition();

    static bool shouldOpenUpward(qreal screenHeight, qreal boxTop, qreal boxHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void watchAncestors();

    QPointer<QWidget> m_anchor;
    QWidget* m_card;
    Options m_options;
    bool m_upward = false;
    int m_fullHeight = 0;
    qreal m_progress = 1.0;
    std::vector<QPointer<QWidget>> m_watched;
};

// Where a list must scroll so that row `index` (rows `rowHeight` tall starting at
// `firstRowTop`) shows in a viewport of `visibleHeight` at `offset`; none when it shows.
std::optional<int> scrollTargetForRow(int index, int rowHeight, int firstRowTop, int offset, int visibleHeight);

// The rounded card of a floating list: fill, border drawn above the content, corners clipped.
class FloatingCard : public QWidget {
    Q_OBJECT
public:
    struct Look {
        qreal radius = 16;
        QColor fill;
        QColor border;
        qreal borderWidth = 1;
    };
    explicit FloatingCard(Look look, QWidget* parent = nullptr);
    const Look& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    Look m_look;
    QWidget* m_frame = nullptr;
};
