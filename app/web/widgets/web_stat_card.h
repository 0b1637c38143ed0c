#pragma once
// Statistic tiles of desktop headers and report pages. A tile shows a label over a large
// value in its accent colour, tinted with it, with an optional icon; the pointer over it
// strengthens its border and grows the icon. Its value is read through `valueBuilder` and
// followed: whatever observable that reads, a change redraws the tile.
//
//   auto* row = new WebStatCardsRow({.cards = {{.label = "Total Jobs", .valueBuilder = [c] { return QString::number(c->total()); },
//                                               .icon = IconGlyph::BarChartOutlined, .color = AppColors::color(AppColors::statIndigo)}}}, this);
//
// The row fits as many tiles on a line as its width allows (below 600: two, or one for a
// single card; below 900: three; then up to four, or `maxPerRow`), tiles at least 180 wide,
// 16 pixels apart, the rest wrapping to further lines.

#include "app/widget/common/app_icon.h"
#include "platform/state/worker.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class ClockAnimation;

class WebStatCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        std::function<QString()> valueBuilder{};
        std::optional<IconGlyph> icon{};
        QColor color{};
        std::function<void()> onTap{};
    };

    static constexpr int kHeight = 84;
    static constexpr int kHoverMs = 150;

    explicit WebStatCard(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    QString valueText() const { return m_value; }
    // Points of the value's text: by its length, 22, 19, 17 or 15.
    qreal valueFontSize() const { return valueFontSizeFor(m_value); }
    static qreal valueFontSizeFor(const QString& value);
    bool isHovered() const { return _isHovered; }
    // 0 at rest, 1 while hovered; in between while it changes.
    qreal hoverProgress() const { return m_hover; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void animateHover();

    Props m_props;
    QString m_value;
    bool _isHovered = false;
    qreal m_hover = 0;
    qreal m_hoverFrom = 0;
    ClockAnimation* m_animation = nullptr;
    bx::Worker m_follow;
};

struct WebStatCardData {
    QString label{};
    std::function<QString()> valueBuilder{};
    std::optional<IconGlyph> icon{};
    QColor color{};
    // Callers name a light colour with the accent; tiles derive their fill from the accent.
    std::optional<QColor> backgroundColor{};
    std::function<void()> onTap{};
};

class WebStatCardsRow : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QList<WebStatCardData> cards{};
        std::optional<int> maxPerRow{};
    };

    static constexpr int kGap = 16;
    static constexpr int kMinTileWidth = 180;

    explicit WebStatCardsRow(Props props, QWidget* parent = nullptr);

    QList<WebStatCard*> tiles() const { return m_tiles; }
    // Tiles per line and their width at the width `width`.
    struct Fit {
        int perLine = 0;
        qreal tileWidth = 0;
    };
    static Fit fitFor(qreal width, int cardCount, std::optional<int> maxPerRow);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    Props m_props;
    QList<WebStatCard*> m_tiles;
};
