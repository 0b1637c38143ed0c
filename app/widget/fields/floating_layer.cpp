/*
 * Places a card beside an anchor widget, inside the anchor's window, and keeps it there. The
 * anchor and its ancestors are watched for move, resize, show, hide and layout events, each of
 * which leads to reposition(); that works the geometry out afresh from the anchor's place, the
 * full height and the progress. With a barrier the layer fills the window and the card sits inside
 * it; without one the layer is just as large as the card. The rounded card masks its content to
 * its corners and keeps a border widget above its other children.
 */
#include "app/widget/fields/floating_layer.h"

#include <QEvent>
#include <QMouseEvent>

FloatingLayer::FloatingLayer(QWidget* anchor, QWidget* card, Options options)
    : QWidget(anchor->window()), m_anchor(anchor), m_card(card), m_options(std::move(options))
{
    setObjectName(m_options.barrier ? QStringLiteral("floatingBarrier") : QStringLiteral("floatingLayer"));
    card->setParent(this);
    QWidget* window = anchor->window();
    const qreal boxTop = anchor->mapTo(window, QPoint(0, 0)).y();
    m_upward = m_options.allowUpward && shouldOpenUpward(window->height(), boxTop, anchor->height());
    watchAncestors();
    // The layer is a child of the window, not of the anchor, so it would otherwise outlive the
    // anchor.
    connect(anchor, &QObject::destroyed, this, &QObject::deleteLater);
    show();
    raise();
    card->show();
    reposition();
}

FloatingLayer::~FloatingLayer() = default;

bool FloatingLayer::shouldOpenUpward(qreal screenHeight, qreal boxTop, qreal boxHeight)
{
    const qreal spaceBelow = screenHeight - (boxTop + boxHeight);
    // A box 50 high at 600 in a window of 800 has 150 below and 600 above, so the card opens
    // upward. At 100 in a window of 300 it has 150 below but only 100 above, so the card stays
    // below.
    return spaceBelow < kMinSpaceBelow && boxTop > spaceBelow;
}

void FloatingLayer::watchAncestors()
{
    for (QWidget* w = m_anchor; w; w = w->parentWidget()) {
        // A widget gets no Move event when only its parent moves, so each ancestor up to the
        // window is watched too.
        w->installEventFilter(this);
        m_watched.emplace_back(w);
        if (w->isWindow())
            break;
    }
}

void FloatingLayer::setFullHeight(int height)
{
    m_fullHeight = qMax(0, height);
    reposition();
}

void FloatingLayer::setProgress(qreal progress)
{
    m_progress = qBound<qreal>(0, progress, 1);
    reposition();
}

void FloatingLayer::reposition()
{
    QWidget* window = parentWidget();
    if (!m_anchor || !window)
        return;
    if (!m_anchor->isVisible()) {
        hide();
        return;
    }
    const QPoint boxTopLeft = m_anchor->mapTo(window, QPoint(0, 0));
    const int h = qRound(m_fullHeight * m_progress);
    // Upward, the bottom edge stays put while the height grows: a box at 600, gap 4, full height
    // 200 and progress 0.5 give a height of 100 and a top of 496.
    const int top = m_upward ? boxTopLeft.y() - m_options.gap - h : boxTopLeft.y() + m_anchor->height() + m_options.gap;
    const QRect cardRect(boxTopLeft.x(), top, m_anchor->width(), h);
    if (m_options.barrier) {
        setGeometry(window->rect());
        m_card->setGeometry(cardRect);
    } else {
        setGeometry(cardRect);
        m_card->setGeometry(rect());
    }
    // Brings the layer back after the hide() above, once the anchor is visible again.
    if (!isVisible()) {
        show();
        raise();
    }
}

bool FloatingLayer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        if (watched != this && watched != m_card)
            reposition();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (m_card->geometry().contains(event->position().toPoint()))
        return;
    if (m_options.onOutsideTap) {
        // A copy is called, because the callback may delete this layer and the stored function
        // with it.
        auto onOutsideTap = m_options.onOutsideTap;
        onOutsideTap();
    }
}

void FloatingLayer::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void FloatingLayer::wheelEvent(QWheelEvent* event) { event->accept(); }

std::optional<int> scrollTargetForRow(int index, int rowHeight, int firstRowTop, int offset, int visibleHeight)
{
    if (index < 0)
        return std::nullopt;
    // With rows of 40 starting at 8 and a viewport of 200 at offset 0, row 5 spans 208 to 248, so
    // the target is 48.
    const int top = index * rowHeight + firstRowTop;
    if (top < offset)
        return top;
    if (top + rowHeight > offset + visibleHeight)
        return top + rowHeight - visibleHeight;
    return std::nullopt;
}

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

// Drawn over the card's content so that rows never cover the border.
class CardFrame final : public QWidget {
public:
    CardFrame(const FloatingCard::Look& look, QWidget* parent) : QWidget(parent), m_look(look)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("cardFrame"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The stroke is centred on its path, so half its width is taken off each side to keep it
        // inside the widget.
        const qreal half = m_look.borderWidth / 2;
        p.setPen(QPen(m_look.border, m_look.borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_look.radius, m_look.radius);
    }

private:
    FloatingCard::Look m_look;
};

} // namespace

FloatingCard::FloatingCard(Look look, QWidget* parent) : QWidget(parent), m_look(std::move(look))
{
    m_frame = new CardFrame(m_look, this);
}

void FloatingCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_look.fill);
    p.drawRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
}

void FloatingCard::resizeEvent(QResizeEvent*)
{
    m_frame->setGeometry(rect());
    m_frame->raise();
    if (width() <= 0 || height() <= 0) {
        clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void FloatingCard::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // m_frame is still null while the constructor creates the frame itself.
    if (event->type() == QEvent::ChildAdded && m_frame && event->child() != m_frame)
        m_frame->raise();
}
