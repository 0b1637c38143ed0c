#pragma once
// The page of "/": a spinner on white while it decides, from the stored session values (and
// the site settings' maintenance switch), where the user belongs, then replaces the whole
// stack with that route. Also sends the run's one analytics event.

#include <QCoro/QCoroFwd>
#include <QWidget>

class SplashController;

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

    static constexpr int kStartDelayMs = 500;
    static constexpr int kSiteSettingsLimitMs = 4000;
    static constexpr int kEventLimitMs = 2000;

    SplashController* controller() const { return m_controller; }
    bool hasNavigated() const { return m_navigated; }

    // Whether the run's event was sent (outlives every splash of the run).
    static bool appEventSent();
    static void resetAppEventSent();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> _init();
    void _navigateOnce(const QString& route, const QVariant& arguments = {});
    static QCoro::Task<void> _logFacebookEventSafely();

    SplashController* m_controller = nullptr;
    bool m_navigated = false;
    bool m_started = false;
};
