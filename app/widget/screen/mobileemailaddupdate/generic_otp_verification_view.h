#pragma once
// The verification block of a form that attaches another person: the mobile number and its
// code first, then the full name and e-mail address and their code. Each verified value turns
// into a badge with a pencil; one main button walks the steps ("Send Mobile OTP", "Verify
// Mobile OTP", "Send Email OTP", "Verify Email OTP") and goes once both are verified. The
// fourth character of a code verifies it at once. Everything shown follows the controller;
// the view keeps only the five shake frames of the controls that start a checked action.

#include "app/core/country/country_code_helper.h"
#include "app/widget/validation/shake_widget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class GenericOtpController;
class NormalButton;

class GenericOtpVerificationView : public QWidget {
    Q_OBJECT
public:
    GenericOtpVerificationView(GenericOtpController* controller, CountryInitializer countryInitializer, QWidget* parent = nullptr);

    GenericOtpController* controller() const;
    // The main button; null while none shows.
    NormalButton* mainButton() const;
    // The main button's label and whether it shows.
    QString mainButtonLabel() const;

    // The shake frames: Update while changing the number or the e-mail, Verify OTP of the two
    // code steps, and the main button.
    ShakeKey mobileUpdateKey() const { return _mobileUpdateKey; }
    ShakeKey emailUpdateKey() const { return _emailUpdateKey; }
    ShakeKey mobileVerifyKey() const { return _mobileVerifyKey; }
    ShakeKey emailVerifyKey() const { return _emailVerifyKey; }
    ShakeKey unifiedButtonKey() const { return _unifiedButtonKey; }

private:
    void buildMobilePart(QLayout* column);
    void buildNameEmailPart(QLayout* column);
    void buildUnifiedButton(QLayout* column);
    void arrange();
    void pressUnified();

    QPointer<GenericOtpController> m_controller;
    CountryInitializer m_countries;
    ShakeKey _mobileUpdateKey;
    ShakeKey _emailUpdateKey;
    ShakeKey _mobileVerifyKey;
    ShakeKey _emailVerifyKey;
    ShakeKey _unifiedButtonKey;
    QList<NormalButton*> m_mainButtons;
};
