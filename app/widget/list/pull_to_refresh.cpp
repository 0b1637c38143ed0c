/*
 * Turns a left-button drag that starts at the top of a list into a reload, by filtering the mouse
 * events of the list's viewport. A press only arms the tracking; a move beyond the slop makes it a
 * pull, and from then on moves and the release are kept from the list. The list gets a made-up
 * release instead, so its own press does not stay open. Letting go resets the state and, if the
 * travel was long enough, starts the indicator's reload detached.
 */
#include "app/widget/list/pull_to_refresh.h"

#include "app/widget/app_colors.h"
#include "app/widget/common/refresh_indicator.h"
#include "platform/state/async.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The round mark under the pointer's pull: its ring closes as the threshold nears.
class PullMark final : public QWidget {
public:
    explicit PullMark(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("pullToRefreshMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(PullToRefresh::kMarkSize, PullToRefresh::kMarkSize);
    }
    void setProgress(qreal progress)
    {
        m_progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        p.setPen(QPen(QColor(0, 0, 0, 30), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(disc);
        QColor ink = AppColors::color(AppColors::primaryColor);
        // The ink goes from 35% opaque at the start to fully opaque at the threshold; half way it
        // is 0.675. This line does not clamp, so callers pass 0 to 1, as progress() gives.
        ink.setAlphaF(float(0.35 + 0.65 * m_progress));
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring = disc.adjusted(7, 7, -7, -7);
        // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. The
        // start is therefore twelve o'clock and the negative span runs clockwise: progress 0.5
        // gives -2880, half a ring.
        p.drawArc(ring, 90 * 16, -int(360 * 16 * std::clamp(m_progress, 0.0, 1.0)));
    }

private:
    qreal m_progress = 0;
};

} // namespace

PullToRefresh::PullToRefresh(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("pullToRefresh"));
    QWidget* child = m_props.child ? m_props.child : m_props.list;
    m_indicator = new RefreshIndicator({.child = child, .onRefresh = m_props.onRefresh});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_indicator);
    m_mark = new PullMark(this);
    m_mark->hide();
    // A scroll area receives its mouse events on the viewport, so the filter goes there and not on
    // the list itself.
    if (m_props.list)
        m_props.list->viewport()->installEventFilter(this);
}

qreal PullToRefresh::progress() const { return std::clamp(qreal(m_travel) / kThreshold, 0.0, 1.0); }

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event)
{
    // While cancelListPress sends its release, m_pulling is already set; without the m_sending
    // test the release case below would swallow that event and end the pull.
    if (m_sending || !m_props.list || watched != m_props.list->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QScrollBar* bar = m_props.list->verticalScrollBar();
        // A list too short to scroll has value and minimum equal, so it counts as being at its
        // top.
        m_tracking = mouse->button() == Qt::LeftButton && bar->value() <= bar->minimum();
        m_pulling = false;
        m_travel = 0;
        m_startY = int(mouse->position().y());
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_tracking || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const int travel = int(mouse->position().y()) - m_startY;
        // Until the slop is passed the list still gets each move: a travel of 8 goes through, 9
        // starts the pull. Going up more than 8 drops the gesture until the next press.
        if (!m_pulling) {
            if (travel < -kSlop)
                m_tracking = false; // a drag up is the list's
            if (travel <= kSlop)
                return false;
            m_pulling = true;
            cancelListPress();
        }
        // Dragging back above the start gives 0 and hides the mark, yet it stays a pull, so the
        // release is still kept from the list.
        m_travel = std::max(0, travel);
        static_cast<PullMark*>(m_mark)->setProgress(progress());
        placeMark();
        m_mark->setVisible(m_travel > 0);
        m_mark->raise();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pulling) {
            m_tracking = false;
            return false;
        }
        // Read before endPull, which sets the travel to 0. A travel of 80 reloads, 79 does not.
        const bool reload = m_travel >= kThreshold;
        endPull();
        if (reload)
            bx::startDetached(refresh(m_indicator), QStringLiteral("pull to refresh"));
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void PullToRefresh::cancelListPress()
{
    // A release where no row lies ends the list's press and drag without a click.
    QWidget* viewport = m_props.list->viewport();
    const QPointF away(-10000, -10000);
    QMouseEvent release(QEvent::MouseButtonRelease, away, viewport->mapToGlobal(away), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    m_sending = true;
    QCoreApplication::sendEvent(viewport, &release);
    m_sending = false;
}

void PullToRefresh::endPull()
{
    m_tracking = false;
    m_pulling = false;
    m_travel = 0;
    m_mark->hide();
}

// Static and given a guarded pointer, so the detached task does not depend on this widget; if the
// indicator is gone when it runs, it ends without a reload.
QCoro::Task<void> PullToRefresh::refresh(QPointer<RefreshIndicator> indicator)
{
    if (indicator)
        co_await indicator->show();
}

void PullToRefresh::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMark();
}

void PullToRefresh::placeMark()
{
    // The mark comes down with half the pointer's travel, to a little below the top.
    const int drop = std::min(m_travel / 2, kThreshold / 2 + 8);
    m_mark->move((width() - kMarkSize) / 2, drop - kMarkSize / 2);
}
