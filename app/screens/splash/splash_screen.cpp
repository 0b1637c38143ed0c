/*
 * Shows a spinner while it works out the first real page, then replaces the navigation stack with
 * it. The first showEvent queues _init, which waits briefly, starts the analytics event on the
 * side, checks maintenance mode under a time limit and then follows SplashController::decide. The
 * page can be destroyed during a wait, so _init tests a weak pointer before touching members
 * again. _navigateOnce lets one route through for each splash.
 */
#include "app/screens/splash/splash_screen.h"
#include "app/utils/helper/failure_text.h"

#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_services.h"
#include "app/screens/register/sign_in_support.h"
#include "app/screens/splash/controller/splash_controller.h"
#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/analytics/app_events_client.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Lives for the whole process rather than in the widget, so a second splash does not send the
// event again.
bool g_appEventSent = false;

constexpr QRgb kSpinnerColor = 0xFF3D52D5;

// The circular progress indicator of the splash.
class SplashSpinner final : public QWidget {
public:
    explicit SplashSpinner(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("splashSpinner"));
        setFixedSize(40, 40);
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            // Twelve degrees every 16 ms makes a full turn in 30 ticks, about half a second.
            m_angle = (m_angle + 12) % 360;
            update();
        });
        timer->start(16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(kSpinnerColor), 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the negative start
        // turns the 270 degree arc clockwise. The inset of 3 keeps the 2.5 wide pen inside the
        // widget.
        p.drawArc(QRectF(rect()).adjusted(3, 3, -3, -3), -m_angle * 16, 270 * 16);
    }

private:
    int m_angle = 0;
};

// Which of two things ended first: the awaited task or the time limit.
template<typename T>
QCoro::Task<std::optional<T>> withLimit(QCoro::Task<T> task, qint64 limitMs)
{
    bx::Completer<std::optional<T>> done;
    const bx::Clock::TimerId timer = bx::Clock::instance().singleShot(limitMs, [done]() mutable { done.complete(std::nullopt); });
    // Shared because the detached task can still be running after this coroutine has returned.
    auto failure = std::make_shared<std::exception_ptr>();
    bx::startDetached(
        [](QCoro::Task<T> t, bx::Completer<std::optional<T>> d, std::shared_ptr<std::exception_ptr> f) -> QCoro::Task<void> {
            try {
                d.complete(co_await std::move(t));
            } catch (...) {
                // An exception after the limit is dropped, since the caller already has its
                // answer.
                if (!d.isCompleted())
                    *f = std::current_exception();
                // Needed on failure too, or the wait below would last until the timer fires.
                d.complete(std::nullopt);
            }
        }(std::move(task), done, failure),
        QStringLiteral("limited wait"));
    const std::optional<T> result = co_await done.future();
    bx::Clock::instance().cancel(timer);
    if (*failure)
        std::rethrow_exception(*failure);
    co_return result;
}

// Gives the event a value to return, because withLimit wraps its result in an optional and cannot
// do so with void.
QCoro::Task<bool> sendEvent()
{
    co_await bx::AppEventsClient::instance().logEvent(QStringLiteral("SplashScreenView"));
    co_return true;
}

} // namespace

bool SplashScreen::appEventSent() { return g_appEventSent; }
void SplashScreen::resetAppEventSent() { g_appEventSent = false; }

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("/"));
    m_controller = bx::screenController<SplashController>();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(new SplashSpinner(this), 0, Qt::AlignCenter);
    layout->addStretch(1);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

void SplashScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown several times, for instance after being hidden, but the routing must
    // start once.
    if (m_started)
        return;
    m_started = true;
    QPointer<SplashScreen> self(this);
    // After the first frame.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                bx::startDetached(self->_init(), QStringLiteral("splash routing"));
        },
        Qt::QueuedConnection);
}

void SplashScreen::_navigateOnce(const QString& route, const QVariant& arguments)
{
    // The flag is set before navigating, so a nested or later call cannot replace the stack a
    // second time.
    if (m_navigated)
        return;
    m_navigated = true;
    SignInNavigation::instance().offAllNamed(route, arguments);
}

// Static, so it touches no member and may go on after the splash is gone. The flag becomes true
// only after a send within the limit; after a timeout or an error a later splash tries again.
QCoro::Task<void> SplashScreen::_logFacebookEventSafely()
{
    if (g_appEventSent)
        co_return;
    try {
        const std::optional<bool> sent = co_await withLimit(sendEvent(), kEventLimitMs);
        if (sent) {
            g_appEventSent = true;
            AppLogger::d(QStringLiteral("✅ Facebook event logged"));
        } else {
            g_appEventSent = false;
            AppLogger::d(QStringLiteral("ℹ️ Facebook SDK timeout"));
        }
    } catch (...) {
        g_appEventSent = false;
        AppLogger::d(QStringLiteral("ℹ️ Facebook SDK disabled"));
    }
}

QCoro::Task<void> SplashScreen::_init()
{
    QPointer<SplashScreen> self(this);
    co_await bx::delay(kStartDelayMs);
    if (!self)
        co_return;
    // Detached so that a slow analytics service does not hold up the routing.
    bx::startDetached(_logFacebookEventSafely(), QStringLiteral("splash app event"));

    try {
        // An empty result means there is no site settings controller, and the check is skipped.
        if (std::optional<QCoro::Task<bool>> check = SignInServices::fetchSiteSettings(true)) {
            // After 4000 ms the result is empty, which counts as no maintenance below, so a slow
            // server cannot keep the user on the splash.
            const std::optional<bool> maintenance = co_await withLimit(std::move(*check), kSiteSettingsLimitMs);
            if (!self)
                co_return;
            if (maintenance.value_or(false)) {
                _navigateOnce(QStringLiteral("/under_maintenance"));
                co_return;
            }
        }
    } catch (const std::exception& e) {
        // A failed check is logged and the routing goes on with the stored values.
        AppLogger::e(QStringLiteral("Splash site_settings check error: ") + failureText(e));
    }
    // Repeated here because a throwing check jumps past the test inside the try block.
    if (!self)
        co_return;

    const SplashController::Stored stored = SplashController::readStored();
    const std::optional<QString> referral = m_controller ? m_controller->referralCode.peek() : std::nullopt;
    const SplashController::Decision decision = SplashController::decide(stored);
    // The flag is written before navigating, so the next page finds it set; a failed write is
    // logged and does not stop the routing.
    if (decision.storesLoggedIn) {
        try {
            const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
            co_await store->setBool(QString::fromLatin1(StoreKeys::kIsLoggedIn), true);
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error: ") + failureText(e));
        }
        if (!self)
            co_return;
        // Not awaited: the home page opens while the refresh is still running.
        bx::startDetached(SignInServices::refreshEssentialApis(), QStringLiteral("refresh essential APIs"));
    }
    // The argument is passed only if the rule asks for it and a code was loaded; otherwise the
    // route gets an invalid QVariant.
    _navigateOnce(decision.route, decision.carriesReferral && referral ? QVariant(*referral) : QVariant());
}
