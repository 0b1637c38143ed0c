#pragma once
// Adds or opens one partner of the business ("/partnerprofile", or inside the desktop partner
// list). Its whole form is the partner's verification: name, mobile number and e-mail, each
// confirmed by a one-time code; there is no separate save. Every opening has a verification
// controller of its own, removed again when the screen goes.

#include "app/models/entity/partner_list_entity.h"
#include "app/core/country/country_code_helper.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GenericOtpController;
class GenericOtpVerificationView;
class PartnerProfileController;

class PartnerProfile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResetDelayMs = 50;

    // `onFormClosed`: run once the partner is verified; none goes back one page instead.
    explicit PartnerProfile(std::optional<PartnerListPartners> partnerData = std::nullopt, bool isEmbedded = false,
                            std::function<void()> onFormClosed = {}, QWidget* parent = nullptr);
    ~PartnerProfile() override;

    GenericOtpController* otpController() const;
    const QString& otpTag() const { return m_otpTag; }
    GenericOtpVerificationView* verificationView() const { return m_view; }

private:
    void initState();
    void _resetOnInit();
    void _loadOtpControllerFromPartnerData(const PartnerListPartners& partner);
    void finish();

    std::optional<PartnerListPartners> m_partner;
    bool m_embedded = false;
    std::function<void()> m_onFormClosed;
    QPointer<PartnerProfileController> m_controller;
    QPointer<GenericOtpController> m_otp;
    QString m_otpTag;
    CountryInitializer m_countries;
    GenericOtpVerificationView* m_view = nullptr;
};
