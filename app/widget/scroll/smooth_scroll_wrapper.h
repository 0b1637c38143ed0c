#pragma once
// Wraps the scroll view of a paged list, table or report page: each mouse-wheel step becomes a
// short eased scroll (steps during an animation add up), and near the end (200 px) the list's
// next page is asked for through `onLoadMore`, never while a page loads and not more often
// than once every 1,200 ms. When a further page starts loading, the view glides to its end,
// where the list shows its loading row. A view that comes to rest near the end while the
// interval or a page holds the check back is checked once more when the interval ends and when
// the loading flags come down, and so is a view shown or laid out anew (a list rebuilt after its
// rows came, a tab brought up), so the next page never waits for another scroll. Timers and
// animations run on bx::Clock.
//
//   auto* wrapper = new SmoothScrollWrapper({.child = list, .scrollController = ctrl->scroll,
//       .onLoadMore = [this] { bx::startDetached(ctrl->loadMore(), "load more"); },
//       .isLoading = {ctrl, ctrl->isLoading}, .isLoadingMore = {ctrl, ctrl->isLoadingMore}});
//
// The wrapper attaches `child` to `scrollController` and never deletes the controller.

#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class ScrollController;

class SmoothScrollWrapper : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // Taken into the wrapper.
        QAbstractScrollArea* child = nullptr;
        // The screen's; must outlive the wrapper or be destroyed with it.
        ScrollController* scrollController = nullptr;
        std::function<void()> onLoadMore{};
        bx::Bound<bool> isLoading{};
        bx::Bound<bool> isLoadingMore{};
    };

    static constexpr qreal kWheelFactor = 1.6;
    static constexpr int kMinWheelMs = 250;
    static constexpr int kMaxWheelMs = 450;
    static constexpr int kLoadMoreDistance = 200;
    static constexpr int kLoadMoreIntervalMs = 1200;
    static constexpr int kScrollToEndDelayMs = 60;
    static constexpr int kScrollToEndMs = 300;
    // Logical pixels of one wheel notch (a mouse without fine-grained deltas).
    static constexpr qreal kPixelsPerNotch = 100;

    explicit SmoothScrollWrapper(Props props, QWidget* parent = nullptr);
    ~SmoothScrollWrapper() override;

    const Props& props() const { return m_props; }
    // The screen's rebuild: a new controller or callback moves the listener; the child stays.
    void setProps(Props props);

    // One wheel step of `dy` logical pixels (positive: down), as a pointer scroll signal.
    void handleWheel(qreal dy);
    // The load-more check (runs on every offset change and from a wheel step at the end).
    void checkLoadMore();

    qreal wheelTarget() const { return _wheelTarget; }
    bool isWheelAnimating() const { return _isWheelAnimating; }
    int lastWheelDurationMs() const { return m_lastWheelMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listen();
    void unlisten();
    void subscribeLoading();
    void scrollToEndSoon();
    bool loading() const;
    bool nearEnd() const;
    // One pending re-check at a time: a new one replaces the one waiting.
    void recheckIn(qint64 delayMs);

    Props m_props;
    QPointer<ScrollController> m_listenedController;
    QMetaObject::Connection m_listener;
    QMetaObject::Connection m_rangeListener;
    bx::Worker m_loadingMoreWorker;
    bx::Worker m_loadingWorker;
    bx::Clock::TimerId m_recheck = 0;
    quint64 m_recheckClock = 0;
    qint64 m_recheckDue = 0;
    qreal _wheelTarget = 0;
    bool _isWheelAnimating = false;
    quint64 m_wheelGeneration = 0;
    std::optional<qint64> _lastLoadMoreTime;
    int m_lastWheelMs = 0;
};
