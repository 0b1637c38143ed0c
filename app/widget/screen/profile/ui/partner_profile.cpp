/*
 * Builds the partner screen around a verification controller registered under a tag of its own,
 * then either fills that controller from a given partner or empties the form. The controller has
 * to exist before the view that is built on it, and the start-up work is queued on the clock, so
 * it runs after the constructor has returned. When the verification ends, the controller's
 * callback queues finish(), which leaves the screen. Destruction runs the other way round: fields
 * first, then the controller.
 */
#include "app/widget/screen/profile/ui/partner_profile.h"

#include "app/widget/otp/sms_consent_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_verification_view.h"
#include "app/widget/screen/profile/controllers/partner_profile_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The controller's callbacks must return a task; this one is complete at once, so awaiting it
// costs no delay.
QCoro::Task<void> nothingToWait() { co_return; }

// Removes the keyboard focus when the form's background is pressed.
class UnfocusOnPress final : public QObject {
public:
    // The target is also the parent, so the filter is deleted with it and the creator need not
    // keep the pointer.
    explicit UnfocusOnPress(QWidget* target) : QObject(target), m_target(target) { target->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::MouseButtonPress)
            OverlayFocusHelper::dismissKeyboardAndUnfocus(m_target);
        // Returning false lets the press travel on to the widget; true would swallow it.
        return false;
    }

private:
    QWidget* m_target;
};

} // namespace

PartnerProfile::PartnerProfile(std::optional<PartnerListPartners> partnerData, bool isEmbedded, std::function<void()> onFormClosed, QWidget* parent)
    : QWidget(parent), m_partner(std::move(partnerData)), m_embedded(isEmbedded), m_onFormClosed(std::move(onFormClosed))
{
    setObjectName(QStringLiteral("partnerProfile"));
    m_controller = bx::screenController<PartnerProfileController>();

    // The callbacks are stored in the controller and in queued clock calls, so they hold a guarded
    // pointer that turns null if the screen goes first.
    const QPointer<PartnerProfile> self(this);
    auto* otp = new GenericOtpController(
        [self](QString) {
            // After the verification has ended: finishing closes this screen.
            bx::Clock::instance().singleShot(0, [self] {
                if (self)
                    self->finish();
            });
            return nothingToWait();
        },
        [self](QString userId, nlohmann::ordered_json) {
            if (self && self->m_controller)
                self->m_controller->partnerId.set(userId);
            return nothingToWait();
        },
        OtpRole::partner);
    // The tag is kept in a member because the destructor needs the same key to remove the
    // controller.
    m_otpTag = QStringLiteral("partner_otp_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    // Two openings within one millisecond still get one controller each.
    while (bx::isRegistered<GenericOtpController>(m_otpTag))
        m_otpTag += QLatin1Char('_');
    m_otp = bx::put<GenericOtpController>(otp, m_otpTag);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, AppColors::color(AppColors::white));
    setPalette(white);
    if (!m_embedded)
        column->addWidget(customAppBar(this, QStringLiteral("Partner Profile")));

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("partnerProfileBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 16, 16, 24);
    m_view = new GenericOtpVerificationView(m_otp, m_countries, body);
    QWidget* card = FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Partner Details")), m_view});
    card->setObjectName(QStringLiteral("partnerCard"));
    bodyColumn->addWidget(card);
    bodyColumn->addStretch(1);
    // Owned by the body through its constructor, so the pointer is dropped on purpose.
    new UnfocusOnPress(body);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("partnerProfileScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the viewport's width; otherwise it would keep its own size when the
    // window changes.
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    initState();
}

PartnerProfile::~PartnerProfile()
{
    SmsConsentHelper::cleanupSmsListeners();
    // The fields go before the controller they are bound to.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // The next opening has its own controller; this one would only stay behind.
    if (m_otp)
        bx::remove<GenericOtpController>(m_otpTag);
}

GenericOtpController* PartnerProfile::otpController() const { return m_otp.data(); }

void PartnerProfile::initState()
{
    const QPointer<PartnerProfile> self(this);
    bx::Clock::instance().singleShot(0, [self] {
        if (!self || !self->m_otp)
            return;
        GenericOtpController* otp = self->m_otp;
        // Neither detached task is awaited, so the form is reset or filled without waiting for the
        // country or an SMS.
        bx::startDetached(self->m_countries.initCountry(otp, otp->selectedCountry), QStringLiteral("partner verification country"));
        bx::startDetached(SmsConsentHelper::getSmsCode(otp->phoneOtpController), QStringLiteral("partner SMS code"));
        self->_resetOnInit();
        if (self->m_partner)
            self->_loadOtpControllerFromPartnerData(*self->m_partner);
    }, this);
}

void PartnerProfile::_resetOnInit()
{
    // With a partner given, the delayed reset would wipe the data that initState() loads right
    // after this call.
    if (m_partner)
        return;
    const QPointer<PartnerProfile> self(this);
    bx::Clock::instance().singleShot(kResetDelayMs, [self] {
        if (!self || !self->m_otp)
            return;
        self->m_otp->resetAll();
        if (self->m_controller)
            self->m_controller->resetForm();
    }, this);
}

void PartnerProfile::_loadOtpControllerFromPartnerData(const PartnerListPartners& partner)
{
    if (m_controller)
        m_controller->fillForm(partner);
    // Relies on initState() having checked m_otp. Absent texts become empty strings, and only the
    // value 1 counts as verified: a partner with id 42 and verifySms 0 is loaded as "42" and
    // unverified.
    m_otp->loadExistingData(partner.countryCode.value_or(QString()), partner.email.value_or(QString()), partner.verifyEmail == 1,
                            partner.id ? QString::number(*partner.id) : QString(), partner.phoneno.value_or(QString()),
                            partner.verifySms == 1, partner.username.value_or(QString()));
}

void PartnerProfile::finish()
{
    if (m_controller)
        m_controller->resetForm();
    // The owner's callback takes precedence over navigation. The page pops itself only if its
    // navigator can pop and shows this page as the current one; the remaining cases go through
    // AppNavigation.
    if (m_onFormClosed)
        m_onFormClosed();
    else if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->canPop() && navigator->isCurrent(this))
        navigator->back(); // this page itself, not the toast just shown over it
    else
        AppNavigation::back();
}
