#pragma once
// The signed-in user's own profile page ("/profile"): the verified mobile number and e-mail
// address with their change by one-time code, then (once the number is verified) the photo,
// name, dates, location and address, the customer's business details or the KYC details of
// the employee roles, the main button that leads through the steps, and account deletion.
// All state lives in the profile holder; the page lays it out and wires the controls.
//
// Wide windows: the desktop form frame titled "Profile", the button and the "Delete Account"
// link after the last field. Narrow windows: the page bar and a fixed bottom bar holding both.

#include "app/widget/validation/shake_widget.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class DeleteController;
class GenericDocumentImageSection;
class GenericProfileImageSection;
class NormalButton;
class ProfileDetailController;
class ProfileFormFrame;
class QScrollArea;
class QVBoxLayout;
class TextEditingController;

class Profile : public QWidget {
    Q_OBJECT
    // The route's argument, as every page of the route table shows it.
    Q_PROPERTY(bool isEmployee READ isEmployee CONSTANT)
public:
    explicit Profile(bool isEmployee = false, QWidget* parent = nullptr);
    ~Profile() override;

    // The main button's text and action for the holder's current flags.
    struct _ButtonState {
        QString text;
        std::function<void()> action;
    };
    _ButtonState _getButtonState();

    bool isEmployee() const { return m_isEmployee; }
    NormalButton* mainButton() const { return m_button; }
    // Where the button and the delete link are now: the bottom bar (narrow) or after the fields.
    bool actionsInBottomBar() const;
    GenericProfileImageSection* photoSection() const { return m_photoSection; }
    GenericDocumentImageSection* customerDocuments() const { return m_customerDocuments; }
    GenericDocumentImageSection* kycDocuments() const { return m_kycDocuments; }
    QScrollArea* scrollArea() const;

    // Runs the save as the button does (the form kit's check first).
    QCoro::Task<void> save();
    // Opens the "Delete Account" confirmation.
    void showDeleteDialog();
    // The place search of the "Location" field.
    QCoro::Task<void> pickLocation();

private:
    void initState();
    void _checkLoginTypeForEmployeeMode();
    QCoro::Task<void> getSmsCode();
    void fillSectionsFromProfile();
    void _clearProfileImage();
    void _clearCustomerDocuments();

    QWidget* buildContent();
    QWidget* buildActions();
    QWidget* buildMobileCard();
    QWidget* buildEmailCard();
    QWidget* buildIdentitySection();
    QWidget* buildCustomerSection();
    QWidget* buildKycSection();
    QList<QWidget*> _buildCustomerFields();
    static QCoro::Task<void> _openWorkTypeSheet(QPointer<Profile> self);
    QWidget* verifiedLine(const QString& objectName, const QString& label, std::function<QString()> value, std::function<void()> onEdit);

    bool m_isEmployee = false;
    QPointer<ProfileDetailController> m_controller;
    QPointer<DeleteController> m_deleteController;
    ShakeKey m_shakeKey;
    NormalButton* m_button = nullptr;
    QWidget* m_actions = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    ProfileFormFrame* m_frame = nullptr;
    GenericProfileImageSection* m_photoSection = nullptr;
    GenericDocumentImageSection* m_customerDocuments = nullptr;
    GenericDocumentImageSection* m_kycDocuments = nullptr;
    TextEditingController* m_workTypeText = nullptr;
    std::shared_ptr<bx::Rx<bool>> m_secondPhone = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> m_thirdPhone = std::make_shared<bx::Rx<bool>>(false);
};
