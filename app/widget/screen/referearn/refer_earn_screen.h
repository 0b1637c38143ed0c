#pragma once
// Refer and earn: the user's referral code with copy and share, how the rewards work, and the
// referral points earned. The code belongs to the application-wide ReferralController, the
// points to a ReferralPointsController; the page owns neither.

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include "platform/state/worker.h"

#include <vector>

class ClockAnimation;
class QGraphicsOpacityEffect;
class QVBoxLayout;
class ReferralController;
class ReferralPointsController;

class ReferEarnScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReferEarnScreen(QWidget* parent = nullptr);
    ~ReferEarnScreen() override;

    // The copy control: the code to the clipboard and its toast.
    void copyReferralCode();
    QCoro::Task<void> _handleAppShare();
    // Pull to refresh, and F5.
    QCoro::Task<void> refresh();
    // The opacity of the rewards card's fade (0 to 1).
    qreal fadeOpacity() const { return m_opacity; }

private:
    void _rebuild();
    QWidget* _buildIntroduction(QWidget* parent);
    QWidget* _buildSteps(QWidget* parent);
    QWidget* _buildStartEarning(QWidget* parent);
    QWidget* _buildRewards(QWidget* parent);

    QPointer<ReferralController> m_referral;
    QPointer<ReferralPointsController> m_points;
    QWidget* m_body = nullptr;
    ClockAnimation* m_fade = nullptr;
    qreal m_opacity = 0;
    QPointer<QGraphicsOpacityEffect> m_fadeEffect;
    // The reactions that read this screen: ended before the screen is taken apart.
    std::vector<bx::Worker> m_reactions;
};
