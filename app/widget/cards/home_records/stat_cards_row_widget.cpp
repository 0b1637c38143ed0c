/*
 * Paints and drives a row of clickable statistic tiles. The row widget moves each card description
 * into its own tile, and the tile binds its labels to the card's builders, so that later changes
 * alter the text without rebuilding the row. Mouse and keyboard lead to the same tap callback.
 */
#include "app/widget/cards/home_records/stat_cards_row_widget.h"

#include "app/widget/app_text_style.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

StatCardTile::StatCardTile(StatCard card, QWidget* parent) : QWidget(parent), m_card(std::move(card))
{
    setObjectName(QStringLiteral("statCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(64);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    m_title = new QLabel(m_card.title, this);
    m_title->setObjectName(QStringLiteral("statCardTitle"));
    textStyleW400(QColor(0x4B, 0x55, 0x63), 12).applyTo(m_title);
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("statCardValue"));
    textStyleW600(m_card.color, 17).applyTo(m_value);
    column->addWidget(m_title);
    column->addWidget(m_value);
    // A card without a value builder shows an empty value line.
    bx::obx(this, [this] { m_value->setText(m_card.value ? m_card.value() : QString()); });
    if (m_card.titleOf)
        bx::obx(this, [this] { m_title->setText(m_card.titleOf()); });
}

QString StatCardTile::titleText() const { return m_title->text(); }
QString StatCardTile::valueText() const { return m_value->text(); }

void StatCardTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_card.color;
    fill.setAlphaF(0.08);
    QColor border = m_card.color;
    // Keyboard focus shows as a stronger and thicker outline in the card's own colour.
    border.setAlphaF(hasFocus() ? 0.9 : 0.25);
    p.setPen(QPen(border, hasFocus() ? 2 : 1));
    p.setBrush(fill);
    // The pen is centred on the outline, so the inset of 1 keeps the focused 2 pixel line inside
    // the widget instead of clipping its outer half.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
}

void StatCardTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the tile cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_card.onTap)
        m_card.onTap();
}

void StatCardTile::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_card.onTap) {
        m_card.onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

StatCardsRowWidget::StatCardsRowWidget(Props props, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statCardsRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(props.spacing);
    for (StatCard& card : props.cards) {
        // Read before the card is moved into the tile.
        const bool fill = card.fill;
        auto* tile = new StatCardTile(std::move(card), this);
        m_tiles.append(tile);
        row->addWidget(tile, fill ? 1 : 0);
        // With a stretch of 0 beside filling tiles, the minimum of 150 keeps a short title or
        // value from making the tile too narrow.
        if (!fill)
            tile->setMinimumWidth(150);
    }
}
