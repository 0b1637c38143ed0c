#pragma once
// Pull-to-refresh for a narrow list: a press at the top of the list dragged down past
// kThreshold and let go starts the reload once, shown by the refresh indicator's busy strip;
// a shorter drag springs back and does nothing. While the pull lasts a round mark follows it
// and closes its ring as the threshold nears. A drag that pulls is no tap: the list reports no
// click from it. The list keeps its own scrolling: a pull starts only at its top.
//
//   auto* pull = new PullToRefresh({.list = cards, .child = wrapper,
//                                   .onRefresh = [c] { return c ? c->reload() : bx::finishedTask(); }});
//   layout->addWidget(pull);   // in place of `child`, which it takes
//
// A pull while a reload runs joins that reload (RefreshIndicator::show).

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class RefreshIndicator;

class PullToRefresh : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // The list whose top is pulled; it lies in `child` (or is it).
        QAbstractScrollArea* list = nullptr;
        // Taken; the list itself when none.
        QWidget* child = nullptr;
        std::function<QCoro::Task<void>()> onRefresh{};
    };

    // How far the pointer travels down from where it pressed before a release reloads.
    static constexpr int kThreshold = 80;
    // Travel below this is a tap or a jitter, never a pull.
    static constexpr int kSlop = 8;
    static constexpr int kMarkSize = 36;

    explicit PullToRefresh(Props props, QWidget* parent = nullptr);

    RefreshIndicator* indicator() const { return m_indicator; }
    bool isPulling() const { return m_pulling; }
    // The travel so far as a share of the threshold, 0 to 1.
    qreal progress() const;
    QWidget* mark() const { return m_mark; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeMark();
    void endPull();
    // Ends the list's own press without a click, so the pull selects or opens nothing.
    void cancelListPress();
    static QCoro::Task<void> refresh(QPointer<RefreshIndicator> indicator);

    Props m_props;
    RefreshIndicator* m_indicator = nullptr;
    QWidget* m_mark = nullptr;
    bool m_tracking = false;
    bool m_pulling = false;
    bool m_sending = false;
    int m_startY = 0;
    int m_travel = 0;
};
