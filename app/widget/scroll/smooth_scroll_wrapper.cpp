#include "app/widget/scroll/smooth_scroll_wrapper.h"

#include "app/widget/scroll/scroll_controller.h"
#include "platform/state/clock.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>
#include <utility>

namespace {

QEasingCurve easeOutCubic() { return QEasingCurve(QEasingCurve::OutCubic); }

// The toolkit's plain ease-out: a cubic with control points (0, 0) and (0.58, 1).
QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

SmoothScrollWrapper::SmoothScrollWrapper(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("smoothScrollWrapper"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_props.child) {
        column->addWidget(m_props.child);
        m_props.child->viewport()->installEventFilter(this);
        // Shown or laid out anew (a list rebuilt after its rows came, a tab brought up, a page
        // of rows laid out after the flags came down): the view may rest near its end.
        m_props.child->installEventFilter(this);
        m_rangeListener = connect(m_props.child->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { recheckIn(0); });
        if (m_props.scrollController)
            m_props.scrollController->attach(m_props.child);
    }
    if (m_props.onLoadMore)
        listen();
    subscribeLoading();
}

SmoothScrollWrapper::~SmoothScrollWrapper()
{
    m_loadingMoreWorker.dispose();
    m_loadingWorker.dispose();
    if (m_recheck && m_recheckClock == bx::Clock::instance().serial())
        bx::Clock::instance().cancel(m_recheck);
    // The child goes with the widget, after this object's members.
    disconnect(m_rangeListener);
    unlisten();
}

void SmoothScrollWrapper::setProps(Props props)
{
    const bool controllerChanged = props.scrollController != m_props.scrollController;
    // Callbacks cannot be compared; a rebuild that gives one anew counts as a change when
    // one of the two is missing.
    const bool callbackChanged = bool(props.onLoadMore) != bool(m_props.onLoadMore);
    QAbstractScrollArea* child = m_props.child;
    ScrollController* previous = m_props.scrollController;
    const bool loadingChanged = !props.isLoadingMore.sameSource(m_props.isLoadingMore) || !props.isLoading.sameSource(m_props.isLoading);
    m_props = std::move(props);
    m_props.child = child;
    if (controllerChanged) {
        if (previous && child)
            previous->detach(child);
        if (m_props.scrollController && child)
            m_props.scrollController->attach(child);
    }
    if (controllerChanged || callbackChanged) {
        unlisten();
        if (m_props.onLoadMore)
            listen();
    }
    if (loadingChanged) {
        m_loadingMoreWorker.dispose();
        m_loadingWorker.dispose();
        subscribeLoading();
    }
}

void SmoothScrollWrapper::listen()
{
    if (!m_props.scrollController)
        return;
    m_listenedController = m_props.scrollController;
    m_listener = connect(m_props.scrollController, &ScrollController::offsetChanged, this, [this] { checkLoadMore(); });
}

void SmoothScrollWrapper::unlisten()
{
    if (m_listener)
        disconnect(m_listener);
    m_listener = {};
    m_listenedController = nullptr;
}

void SmoothScrollWrapper::subscribeLoading()
{
    // Later changes only: a page already loading when the list is built is no reason to glide.
    // A page that came leaves the view where it was: when that is still near the end, the
    // check runs again once the rows are laid out (a zero delay lets the layout go first).
    auto first = std::make_shared<bool>(true);
    m_loadingMoreWorker = m_props.isLoadingMore.follow(this, [this, first](bool more) {
        if (std::exchange(*first, false))
            return;
        if (more)
            scrollToEndSoon();
        else
            recheckIn(0);
    });
    auto firstLoad = std::make_shared<bool>(true);
    m_loadingWorker = m_props.isLoading.follow(this, [this, firstLoad](bool busy) {
        if (std::exchange(*firstLoad, false))
            return;
        if (!busy)
            recheckIn(0);
    });
}

void SmoothScrollWrapper::recheckIn(qint64 delayMs)
{
    if (!m_props.onLoadMore)
        return;
    bx::Clock& clock = bx::Clock::instance();
    const qint64 due = clock.nowMs() + delayMs;
    // A timer of a clock since replaced means nothing to the current one.
    const bool pending = m_recheck && m_recheckClock == clock.serial();
    // Every frame of a scroll asks again for the same moment: keep the timer that waits.
    if (pending && m_recheckDue == due)
        return;
    if (pending)
        clock.cancel(m_recheck);
    m_recheckClock = clock.serial();
    m_recheckDue = due;
    m_recheck = clock.singleShot(delayMs, [this] {
        m_recheck = 0;
        // Only a view on screen is at rest near its end; a hidden tab waits for its user.
        if (m_props.child && m_props.child->isVisible())
            checkLoadMore();
    }, this);
}

bool SmoothScrollWrapper::nearEnd() const
{
    const ScrollController* c = m_props.scrollController;
    const int max = c->maxOffset();
    return c->offset() >= max - kLoadMoreDistance || max <= 0;
}

void SmoothScrollWrapper::scrollToEndSoon()
{
    bx::Clock::instance().singleShot(kScrollToEndDelayMs, [this] {
        ScrollController* c = m_props.scrollController;
        if (!c || !c->hasSingleClient())
            return;
        _wheelTarget = c->maxOffset();
        c->animateTo(c->maxOffset(), kScrollToEndMs, easeOut());
    }, this);
}

bool SmoothScrollWrapper::loading() const
{
    return m_props.isLoading.peek(false) || m_props.isLoadingMore.peek(false);
}

void SmoothScrollWrapper::checkLoadMore()
{
    ScrollController* c = m_props.scrollController;
    if (!m_props.onLoadMore || !c || !c->hasSingleClient())
        return;
    // The flags coming down run the check again.
    if (loading())
        return;
    const qint64 now = bx::Clock::instance().nowMs();
    if (_lastLoadMoreTime && now - *_lastLoadMoreTime < kLoadMoreIntervalMs) {
        // Held back by the interval alone: a view that stays near the end is asked for when
        // it ends, without waiting for another scroll.
        if (nearEnd())
            recheckIn(*_lastLoadMoreTime + kLoadMoreIntervalMs - now);
        return;
    }
    if (nearEnd()) {
        _lastLoadMoreTime = now;
        auto onLoadMore = m_props.onLoadMore;
        onLoadMore();
    }
}

void SmoothScrollWrapper::handleWheel(qreal dy)
{
    ScrollController* c = m_props.scrollController;
    if (dy == 0 || !c || !c->hasSingleClient())
        return;
    const int current = c->offset();
    const int max = c->maxOffset();
    if (!_isWheelAnimating)
        _wheelTarget = current;
    _wheelTarget = qBound<qreal>(0, _wheelTarget + dy * kWheelFactor, max);
    const qreal distance = qAbs(_wheelTarget - current);
    if (distance != 0) {
        _isWheelAnimating = true;
        const quint64 generation = ++m_wheelGeneration;
        m_lastWheelMs = int(qBound<qreal>(kMinWheelMs, distance * kWheelFactor, kMaxWheelMs));
        QPointer<SmoothScrollWrapper> alive(this);
        c->animateTo(qRound(_wheelTarget), m_lastWheelMs, easeOutCubic(), [alive, generation] {
            // Only the latest step's end clears the mark: steps of one burst add up.
            if (alive && generation == alive->m_wheelGeneration)
                alive->_isWheelAnimating = false;
        });
        return;
    }
    if (dy > 0 && current >= max - kLoadMoreDistance)
        checkLoadMore();
}

bool SmoothScrollWrapper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && m_props.child && watched == m_props.child)
        recheckIn(0);
    if (event->type() == QEvent::Wheel && m_props.child && watched == m_props.child->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const qreal dy = !wheel->pixelDelta().isNull() ? -wheel->pixelDelta().y() : -wheel->angleDelta().y() / 120.0 * kPixelsPerNotch;
        ScrollController* c = m_props.scrollController;
        if (dy == 0 || !c || !c->hasSingleClient())
            return QWidget::eventFilter(watched, event);
        handleWheel(dy);
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
