/*
 * Runs a reload as a coroutine and shows a sliding strip over the child meanwhile. m_running marks
 * a reload in progress: the first show() sets it and starts the strip, later calls wait on it, and
 * the end of the reload clears it and wakes them. The indicator may be destroyed while a reload is
 * suspended, so after that point show() reaches it only through a guarded pointer.
 */
#include "app/widget/common/refresh_indicator.h"

#include "app/widget/app_colors.h"
#include "app/core/logger_helper.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// A thin bar with a segment sliding across it.
class BusyStrip final : public QWidget {
public:
    explicit BusyStrip(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("refreshBusyStrip"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setDuration(1100);
        // Loops until stop() is called, as the length of a reload is not known.
        m_animation->setLoopCount(-1);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    void start()
    {
        QWidget::show();
        raise();
        m_animation->start();
    }
    void stop()
    {
        m_animation->stop();
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor brand = AppColors::color(AppColors::primaryColor);
        QColor track = brand;
        track.setAlphaF(0.18);
        p.fillRect(rect(), track);
        const qreal phase = m_animation->currentValue().toReal();
        const qreal segment = width() * 0.3;
        // At a width of 200 the segment is 60: it starts at -60, out of sight, is at 70 halfway
        // and leaves at 200, so the jump back is not seen.
        p.fillRect(QRectF(-segment + phase * (width() + segment), 0, segment, height()), brand);
    }

private:
    QVariantAnimation* m_animation;
};

} // namespace

RefreshIndicator::RefreshIndicator(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("refreshIndicator"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_props.child)
        layout->addWidget(m_props.child);
    // The strip stays out of the layout, so it covers the child's top edge instead of pushing it
    // down.
    m_strip = new BusyStrip(this);
    m_strip->hide();
    placeStrip();
}

RefreshIndicator::~RefreshIndicator()
{
    // Whoever waits for a reload of a page that went resumes.
    if (m_running)
        m_running->complete(false);
}

QCoro::Task<void> RefreshIndicator::show()
{
    if (m_running) {
        // The local copy keeps the completer alive while waiting, since the running call resets
        // the member.
        auto running = m_running;
        co_await running->future();
        co_return;
    }
    auto done = std::make_shared<bx::Completer<bool>>();
    // Set before the first suspension, so a second call joins instead of starting another reload.
    m_running = done;
    const QPointer<RefreshIndicator> self(this);
    static_cast<BusyStrip*>(m_strip)->start();
    placeStrip();
    // Copied into the coroutine, so the callable outlives an indicator that goes during the
    // reload.
    auto reload = m_props.onRefresh;
    // Whatever ends the reload, the strip stops and the next pull may start one.
    const auto finish = [self, done] {
        if (self) {
            static_cast<BusyStrip*>(self->m_strip)->stop();
            // Cleared before the waiters are completed, so one that resumes can start a new
            // reload.
            if (self->m_running == done)
                self->m_running.reset();
        }
        done->complete(true);
    };
    try {
        if (reload)
            co_await reload();
    } catch (const bx::OwnerGone&) {
        finish();
        throw;
    } catch (const std::exception& e) {
        // A failed reload is only logged; callers of show() see it complete normally.
        AppLogger::e(QStringLiteral("Refresh failed: "), QString::fromUtf8(e.what()));
    }
    finish();
}

void RefreshIndicator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the strip, so its width has to follow by hand.
    placeStrip();
}

void RefreshIndicator::placeStrip() { m_strip->setGeometry(0, 0, width(), kStripHeight); }
