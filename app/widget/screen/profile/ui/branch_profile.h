#pragma once
// The add / edit form of one branch ("/branchprofile", argument "branchData"): the branch
// manager's verification, the branch photos, the business details with the phones, and the
// GST, PAN and electricity-bill documents. The save button shows once the manager's mobile
// number and e-mail are verified: "Submit Branch" when adding, "Update Branch" when editing.
// All form state lives in BranchProfileController; the screen lays it out and wires it.
//
// Each opening registers a verification controller of its own under "branch_otp" and removes
// it when it closes, so the next opening never starts from the last manager's marks.
//
// Wide windows: the desktop form frame titled "Branch Profile" under "Settings" and "Branch
// List", the button after the last field. Narrow windows: the page bar and a bottom bar.

#include "app/models/entity/get_branch_list_entity.h"
#include "app/core/country/country_code_helper.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class BranchProfileController;
class GenericBusinessImageSection;
class GenericDocumentImageSection;
class GenericOtpController;
class GenericOtpVerificationView;
class NormalButton;
class ProfileFormFrame;
class QVBoxLayout;

class BranchProfile : public QWidget {
    Q_OBJECT
public:
    static constexpr char kOtpTag[] = "branch_otp";
    static constexpr int kResetDelayMs = 50;
    static constexpr int kInitialMarksDelayMs = 100;
    static constexpr int kLateImagesMs = 200;

    explicit BranchProfile(std::optional<GetBranchListBranchs> branchData = std::nullopt, QWidget* parent = nullptr);
    ~BranchProfile() override;

    // The branch the route arguments hold under "branchData"; none for anything else.
    static std::optional<GetBranchListBranchs> branchFromArguments(const QVariant& arguments);

    bool isEditMode() const { return m_branch.has_value(); }
    GenericOtpController* otpController() const;
    GenericOtpVerificationView* verificationView() const { return m_verification; }
    GenericBusinessImageSection* photoSection() const { return m_photos; }
    GenericDocumentImageSection* documentSection() const { return m_documents; }
    NormalButton* saveButton() const { return m_button; }
    bool buttonInBottomBar() const;
    int imageHandOvers() const { return m_imageHandOvers; }

    QCoro::Task<void> _handleUpdateProfile();
    QCoro::Task<void> pickLocation();
    void _clearLocationData();
    void _loadImagesFromApi();

private:
    void initState();
    QCoro::Task<void> openingLoad();
    void _resetFormOnInit();
    QWidget* buildContent();
    QWidget* _buildUnifiedButton();
    QWidget* buildManagerCard();
    QWidget* buildPhotoCard();
    QWidget* buildDetailsCard();
    QWidget* buildParentField();
    QWidget* buildPhones();
    QWidget* buildDocumentsCard();
    QCoro::Task<void> openPicker(int which);
    void openParentPicker();
    void leave();

    std::optional<GetBranchListBranchs> m_branch;
    QPointer<BranchProfileController> m_controller;
    QPointer<GenericOtpController> m_otp;
    CountryInitializer m_countries;
    ShakeKey m_shakeKey;
    ProfileFormFrame* m_frame = nullptr;
    NormalButton* m_button = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    GenericOtpVerificationView* m_verification = nullptr;
    GenericBusinessImageSection* m_photos = nullptr;
    GenericDocumentImageSection* m_documents = nullptr;
    std::shared_ptr<bx::Rx<bool>> showSecondaryPhone = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> showAlternativePhone = std::make_shared<bx::Rx<bool>>(false);
    int m_imageHandOvers = 0;
};
