#pragma once
// The support contacts the server assigns to the signed-in user (relationship manager, office
// helpline) and the feedback form stored by `contact_us_store`. Shared by the More screen's
// helpline block and the Contact Us page through the registry.
//
// The fetch and the send share `isLoading`; a send asked while one runs is refused.

#include "app/models/entity/contact_us_list_entity.h"
#include "app/core/country/country_list.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <optional>

class TextEditingController;

class ContactUsController : public QObject {
    Q_OBJECT
public:
    // The signed-in user's: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    explicit ContactUsController(QObject* parent = nullptr);
    ~ContactUsController() override;

    bx::Rx<std::optional<ContactUsListEntity>> contactUsData;
    bx::Rx<bool> isLoading{false};

    TextEditingController* const nameController;
    TextEditingController* const mobileController;
    TextEditingController* const emailController;
    TextEditingController* const messageController;
    TextEditingController* const businessNameController;

    bx::Rx<std::optional<Country>> selectedCountry;
    bx::Rx<bool> nameError{false}, nameValid{false};
    bx::Rx<bool> mobileError{false}, mobileValid{false};
    bx::Rx<QString> mobileErrorText;
    bx::Rx<bool> emailError{false}, emailValid{false};
    bx::Rx<bool> messageError{false}, messageValid{false};
    bx::Rx<bool> businessNameError{false}, businessNameValid{false};
    // Whether the user may type the mobile number: only when the contact reply brought none
    // that passes its check, so the form can still be sent.
    bx::Rx<bool> mobileEditable{false};

    const QStringList feedbackTypes{QStringLiteral("General"), QStringLiteral("Support"), QStringLiteral("Complaint"),
                                    QStringLiteral("Suggestion")};
    bx::Rx<std::optional<QString>> selectedFeedbackType{QStringLiteral("General")};
    bx::Rx<bool> feedbackTypeError{false};

    bool isDisposed = false;

    void onInit();
    void onClose();

    // True when the contact reply was read. Never throws.
    QCoro::Task<bool> fetchContactUsData();
    void setupTextFieldListeners();

    void validateName();
    void validateMobile();
    void validateEmail();
    void validateMessage();
    void validateBusinessName();
    void validateFeedbackType();
    bool validateAllFields();

    void setFeedbackType(const QString& type);
    std::optional<int> getExpectedMobileLength() const;

    // True when the server stored the message. Never throws.
    QCoro::Task<bool> submitContactForm();
    void clearForm();

    // What typing into an input does after the live check: a non-blank text looks valid.
    static void markTyped(bx::Rx<bool>& error, bx::Rx<bool>& valid, const QString& text);

    // The e-mail address rule of the form.
    static bool isValidEmail(const QString& text);
    // A contact value cut at every ",", trimmed; empty parts dropped.
    static QStringList phoneLines(const QString& value);
    // "tel:" and the line without blanks.
    static QUrl dialLink(const QString& line);
    // WhatsApp's click-to-chat link for a helpline line: "+" and blanks removed, "91" before
    // exactly ten characters.
    static QUrl helplineWhatsAppLink(const QString& line);
    // The same for the relationship manager's phone: digits only, "91" before ten digits.
    static QUrl managerWhatsAppLink(const std::optional<QString>& phone);
    // The helpline dialled for a relationship manager without a phone (a build setting).
    static QString supportHelplineNumber();
    // `phone` without the calling code of `country` in front ("+91…", or "91" and a number of
    // the country's length); unchanged otherwise.
    static QString withoutCallingCode(const QString& phone, const std::optional<Country>& country);

private:
    QCoro::Task<void> _fillBusinessName();

    bx::LoadingCount m_loads{isLoading};
    bx::BusyFlag m_sending;
};
