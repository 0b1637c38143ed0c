#pragma once
// Pull-to-refresh for a desktop: a mouse has no pull gesture, so the reload is started by a
// refresh button, F5 or code, and the indicator shows a busy strip over its child while the
// reload runs. show() completes when the reload does; a show() while one runs joins it.
//
//   auto* indicator = new RefreshIndicator({.child = list, .onRefresh = [this] { return reload(); }}, this);
//   co_await indicator->show();

#include "platform/state/async.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QVariantAnimation;

class RefreshIndicator : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QWidget* child = nullptr; // taken
        std::function<QCoro::Task<void>()> onRefresh{};
    };

    static constexpr int kStripHeight = 3;

    explicit RefreshIndicator(Props props, QWidget* parent = nullptr);
    ~RefreshIndicator() override;

    // Runs the reload with the strip shown; completes when it has ended (failures included).
    QCoro::Task<void> show();
    bool isRefreshing() const { return bool(m_running); }
    QWidget* busyStrip() const { return m_strip; }
    QWidget* child() const { return m_props.child; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeStrip();

    Props m_props;
    QWidget* m_strip = nullptr;
    std::shared_ptr<bx::Completer<bool>> m_running;
};
