/*
 * Paints a statistic tile and lays a set of them out in wrapping lines. A tile caches the text of
 * its value builder in m_value and repaints when what the builder read changes; painting works
 * from that cache and from the hover progress, which an animation moves between 0 and 1. The row
 * creates its tiles once and places them itself, without a layout: fitFor decides the columns, and
 * both the placement and the reported height come from it, so the two agree.
 */
#include "app/web/widgets/web_stat_card.h"

#include "app/widget/app_text_style.h"
#include "app/widget/focus/clock_animation.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr qreal kRadius = 12;
constexpr qreal kPadding = 16;
constexpr qreal kIconSize = 28;
constexpr qreal kTitleSize = 13;

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

} // namespace

WebStatCard::WebStatCard(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("webStatCard"));
    setAttribute(Qt::WA_Hover);
    setFixedHeight(kHeight);
    setCursor(m_props.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(m_props.title);
    // The builder has to be called inside this callback, since what it reads here is what the tile
    // follows. Without a builder the value is empty.
    m_follow = bx::obx(this, [this] {
        m_value = m_props.valueBuilder ? m_props.valueBuilder() : QString();
        update();
    });
}

// Longer values get smaller type before paintEvent resorts to eliding: 8 characters give 22, 9 to
// 11 give 19, 12 to 15 give 17, and 16 or more give 15.
qreal WebStatCard::valueFontSizeFor(const QString& value)
{
    const qsizetype n = value.size();
    if (n < 9)
        return 22;
    if (n <= 11)
        return 19;
    if (n <= 15)
        return 17;
    return 15;
}

QSize WebStatCard::sizeHint() const { return {220, kHeight}; }

void WebStatCard::animateHover()
{
    // Starting from the current progress keeps a reversal smooth: if the pointer leaves at 0.6,
    // then at t = 0.5 the progress is 0.6 + (0 - 0.6) * 0.5 = 0.3, with no jump to 1 first.
    m_hoverFrom = m_hover;
    if (!m_animation) {
        m_animation = new ClockAnimation(kHoverMs, [this](qreal t) {
            const qreal target = _isHovered ? 1.0 : 0.0;
            m_hover = m_hoverFrom + (target - m_hoverFrom) * t;
            update();
        }, this);
    }
    m_animation->start();
}

void WebStatCard::enterEvent(QEnterEvent* event)
{
    _isHovered = true;
    animateHover();
    QWidget::enterEvent(event);
}

void WebStatCard::leaveEvent(QEvent* event)
{
    _isHovered = false;
    animateHover();
    QWidget::leaveEvent(event);
}

void WebStatCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_props.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The local copy keeps the callback alive even if the tap destroys this card, and the
        // method returns without touching a member again.
        auto tap = m_props.onTap;
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void WebStatCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = m_props.color;
    // Half a pixel of inset centres the 1-pixel border on whole pixels, so it stays sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(accent, 0.22 + 0.33 * m_hover), 1));
    p.setBrush(withAlpha(accent, 0.07));
    p.drawRoundedRect(box, kRadius, kRadius);

    qreal right = box.right() - kPadding;
    if (m_props.icon) {
        // The icon grows from 28 to 30.24 with its right edge fixed, into the 12-pixel gap. The
        // text's share is reckoned from the resting size, so hovering does not move or re-elide
        // it.
        const qreal size = kIconSize * (1.0 + 0.08 * m_hover);
        const QRectF iconRect(right - size, box.center().y() - size / 2, size, size);
        AppIcon::paint(p, *m_props.icon, iconRect, accent);
        right -= kIconSize + 12;
    }
    const qreal left = box.left() + kPadding;
    const qreal textWidth = std::max<qreal>(0, right - left);

    const QFont titleFont = textStyleW500(accent, kTitleSize).font();
    const QFont valueFont = textStyleW700(accent, valueFontSize()).font();
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF valueMetrics(valueFont);
    const qreal blockHeight = titleMetrics.height() + 4 + valueMetrics.height();
    const qreal top = box.center().y() - blockHeight / 2;

    p.setPen(accent);
    p.setFont(titleFont);
    p.drawText(QRectF(left, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(m_props.title, Qt::ElideRight, textWidth));
    p.setFont(valueFont);
    p.drawText(QRectF(left, top + titleMetrics.height() + 4, textWidth, valueMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               valueMetrics.elidedText(m_value, Qt::ElideRight, textWidth));
}

// ---- WebStatCardsRow

WebStatCardsRow::WebStatCardsRow(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("webStatCardsRow"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const WebStatCardData& card : m_props.cards) {
        auto* tile = new WebStatCard({.title = card.label, .valueBuilder = card.valueBuilder, .icon = card.icon,
                                      .color = card.color, .onTap = card.onTap},
                                     this);
        m_tiles.append(tile);
    }
    placeTiles();
}

WebStatCardsRow::Fit WebStatCardsRow::fitFor(qreal w, int cardCount, std::optional<int> maxPerRow)
{
    if (cardCount <= 0)
        return {};
    const int limit = maxPerRow ? *maxPerRow : std::min(cardCount, 4);
    int n = 0;
    if (w < 600)
        n = cardCount == 1 ? 1 : 2;
    else if (w < 900)
        n = std::max(1, std::min(3, limit));
    else if (w < 1300)
        n = std::min(limit, 4);
    else
        n = limit;
    n = std::max(1, n);
    // Gaps lie between tiles and not at the ends: three tiles in 800 are (800 - 32) / 3 = 256
    // wide.
    qreal tile = (w - (n - 1) * kGap) / n;
    if (tile < kMinTileWidth && n > 1) {
        // Counting 200 per tile covers the minimum of 180 plus a gap. Three cards at width 340
        // start as two of 162, too narrow, and become one of 340. A single tile may still be under
        // 180 in a very narrow row.
        n = std::max(1, std::min(int(std::floor(w / 200)), limit));
        tile = (w - (n - 1) * kGap) / n;
    }
    return {n, tile};
}

int WebStatCardsRow::heightForWidth(int width) const
{
    if (m_tiles.isEmpty())
        return 0;
    const Fit fit = fitFor(width, int(m_tiles.size()), m_props.maxPerRow);
    // Division rounded up: five tiles at two per line need (5 + 2 - 1) / 2 = 3 lines, 3 * 84 + 2 *
    // 16 = 284 pixels high.
    const int lines = int((m_tiles.size() + fit.perLine - 1) / fit.perLine);
    return lines * WebStatCard::kHeight + (lines - 1) * kGap;
}

QSize WebStatCardsRow::sizeHint() const
{
    const int w = std::max(width(), 600);
    return {w, heightForWidth(w)};
}

QSize WebStatCardsRow::minimumSizeHint() const { return {0, m_tiles.isEmpty() ? 0 : WebStatCard::kHeight}; }

void WebStatCardsRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void WebStatCardsRow::placeTiles()
{
    if (m_tiles.isEmpty())
        return;
    const Fit fit = fitFor(width(), int(m_tiles.size()), m_props.maxPerRow);
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int line = i / fit.perLine;
        const int column = i % fit.perLine;
        // Positions are rounded one by one from the exact width, so errors do not add up: three
        // tiles in 700 start at 0, 239 and 477, and the last ends at 700.
        const qreal x = column * (fit.tileWidth + kGap);
        const int y = line * (WebStatCard::kHeight + kGap);
        m_tiles.at(i)->setGeometry(int(std::lround(x)), y, int(std::lround(fit.tileWidth)), WebStatCard::kHeight);
    }
    // A new width can change the number of lines; this asks the parent layout to query the height
    // again.
    if (height() != heightForWidth(width()))
        updateGeometry();
}
