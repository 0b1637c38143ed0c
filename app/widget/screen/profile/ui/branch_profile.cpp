#include "app/widget/screen/profile/ui/branch_profile.h"

#include "app/widget/otp/sms_consent_helper.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/helper/location_search_screen.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/option_sheet/option_sheet.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_verification_view.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/ui/business_choice_sheet.h"
#include "app/widget/screen/profile/ui/profile_form_parts.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Runs `action` after the current frame, while `page` lives.
void afterFrame(QWidget* page, std::function<void()> action) { bx::Clock::instance().singleShot(0, std::move(action), page); }

QCoro::Task<void> nothingToWait() { co_return; }

// The branch's stored images in the form the photo and document sections read.
QList<GetAllProfileProfileBussinessProfileDataBusinessImages> sectionImages(const QList<GetBranchListBranchsBusinessImage>& images)
{
    QList<GetAllProfileProfileBussinessProfileDataBusinessImages> out;
    for (const GetBranchListBranchsBusinessImage& image : images) {
        GetAllProfileProfileBussinessProfileDataBusinessImages row;
        row.id = image.id;
        row.imageUrl = image.imageUrl;
        row.status = image.status;
        out << row;
    }
    return out;
}

} // namespace

std::optional<GetBranchListBranchs> BranchProfile::branchFromArguments(const QVariant& arguments)
{
    const QVariant value = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap().value(QStringLiteral("branchData")) : QVariant();
    if (value.metaType() == QMetaType::fromType<GetBranchListBranchs>())
        return value.value<GetBranchListBranchs>();
    return std::nullopt;
}

BranchProfile::BranchProfile(std::optional<GetBranchListBranchs> branchData, QWidget* parent) : QWidget(parent), m_branch(std::move(branchData))
{
    setObjectName(QStringLiteral("/branchprofile"));
    m_controller = bx::screenController<BranchProfileController>();
    m_controller->initForm();

    // A fresh verification controller for this opening: one left registered by an earlier
    // opening would hold that manager's user id and verified marks.
    const QString tag = QString::fromLatin1(kOtpTag);
    if (bx::isRegistered<GenericOtpController>(tag))
        bx::remove<GenericOtpController>(tag, true);
    const QPointer<BranchProfile> self(this);
    const std::optional<QString> initialUserId = m_branch && m_branch->id ? std::optional<QString>(QString::number(*m_branch->id)) : std::nullopt;
    auto* otp = new GenericOtpController(
        [self](QString userId) {
            if (self && self->m_controller) {
                self->m_controller->existingUserId.set(userId);
                self->m_controller->isMobileVerified.set(true);
                self->m_controller->isEmailVerified.set(true);
            }
            return nothingToWait();
        },
        [self](QString userId, nlohmann::ordered_json) {
            if (!self || !self->m_controller)
                return nothingToWait();
            BranchProfileController* c = self->m_controller;
            c->existingUserId.set(userId);
            c->isMobileVerified.set(true);
            if (!self->m_branch)
                return nothingToWait();
            return c->fetchBranchDataByUserId(userId, !self->m_branch->id.has_value());
        },
        OtpRole::branch, initialUserId);
    m_otp = bx::put<GenericOtpController>(otp, tag);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* content = buildContent();
    QWidget* actions = _buildUnifiedButton();
    const auto back = [] { AppNavigation::back(); };
    m_frame = new ProfileFormFrame({.title = QStringLiteral("Branch Profile"),
                                    .name = QStringLiteral("branchProfile"),
                                    .content = content,
                                    .contentColumn = m_contentColumn,
                                    .actions = actions,
                                    .onBack = back,
                                    .appBarBack = back,
                                    .breadcrumbs = QStringList{QStringLiteral("Settings"), QStringLiteral("Branch List"), QStringLiteral("Branch Profile")}},
                                   this);
    column->addWidget(m_frame, 1);
    initState();
}

BranchProfile::~BranchProfile()
{
    SmsConsentHelper::cleanupSmsListeners();
    // The fields go before the controller they are bound to.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    const QString tag = QString::fromLatin1(kOtpTag);
    if (m_otp && bx::findOrNull<GenericOtpController>(tag) == m_otp.data())
        bx::remove<GenericOtpController>(tag, true);
}

GenericOtpController* BranchProfile::otpController() const { return m_otp.data(); }

bool BranchProfile::buttonInBottomBar() const { return m_frame->actionsInBottomBar(); }

// Pops this page itself: a toast just shown is an overlay that a plain back would close first.
void BranchProfile::leave()
{
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->canPop() && navigator->isCurrent(this)) {
        navigator->back();
        return;
    }
    AppNavigation::back();
}

// ---- opening ----------------------------------------------------------------------------------

void BranchProfile::initState()
{
    const QPointer<BranchProfile> self(this);
    afterFrame(this, [self] {
        if (!self || !self->m_controller || !self->m_otp)
            return;
        BranchProfileController* c = self->m_controller;
        GenericOtpController* otp = self->m_otp;
        for (bx::Rx<std::optional<Country>>* target : {&otp->selectedCountry, &c->businessCountry, &c->businessCountry2, &c->businessCountry3})
            bx::startDetached(self->m_countries.initCountry(self, *target), QStringLiteral("branch country"));
        bx::startDetached(SmsConsentHelper::getSmsCode(otp->phoneOtpController), QStringLiteral("branch SMS code"));
        bx::startDetached(self->openingLoad(), QStringLiteral("branch profile opening"));
    });

    BranchProfileController* c = m_controller;
    const auto later = [self] {
        afterFrame(self, [self] {
            if (self)
                self->_loadImagesFromApi();
        });
    };
    bx::ever(c->selectedBranch, [later](const std::optional<GetBranchListBranchs>&) { later(); }, this);
    bx::ever(c->isLoadingBranchData, [later](bool loading) {
        if (!loading)
            later();
    }, this);
}

void BranchProfile::_resetFormOnInit()
{
    if (m_branch)
        return;
    const QPointer<BranchProfile> self(this);
    bx::Clock::instance().singleShot(kResetDelayMs, [self] {
        if (!self || !self->m_controller)
            return;
        self->m_controller->resetAllFormFields();
        bx::Clock::instance().singleShot(kInitialMarksDelayMs, [self] {
            if (self && self->m_controller)
                self->m_controller->triggerInitialValidation();
        }, self);
    }, this);
}

QCoro::Task<void> BranchProfile::openingLoad()
{
    const QPointer<BranchProfile> self(this);
    const QPointer<BranchProfileController> c(m_controller);
    _resetFormOnInit();
    if (m_branch) {
        if (!m_branch->canEditBranch()) {
            ModernToast::showError(QStringLiteral("Editing is not allowed for this branch"), this);
            leave();
            co_return;
        }
        if (bx::screenController<CustomListController>()->businessCategoryList.peek().isEmpty()) {
            try {
                co_await c->fetchBusinessCategories();
            } catch (const bx::OwnerGone&) {
                throw;
            } catch (const std::exception& e) {
                AppLogger::e(QStringLiteral("Error loading business categories: ") + QString::fromUtf8(e.what()));
            }
        }
        if (!self || !c)
            co_return;
        const QPointer<GenericOtpController> otp(m_otp);
        co_await c->loadBranchData(*m_branch, [otp](const BranchPartnerData& partner) {
            if (otp)
                otp->loadExistingData(partner.countryCode, partner.email, !partner.email.isEmpty(), partner.existingUserId, partner.mobile,
                                      !partner.mobile.isEmpty(), partner.name);
        });
        if (!self || !c)
            co_return;
        if (!c->phone2Controller->text().isEmpty())
            showSecondaryPhone->set(true);
        if (!c->phone3Controller->text().isEmpty())
            showAlternativePhone->set(true);
    }
    if (c->isSubBranchMode.peek() || (m_branch && m_branch->isSubBranch()))
        co_await c->fetchParentBranchList();
    if (self)
        _loadImagesFromApi();
}

void BranchProfile::_loadImagesFromApi()
{
    if (!m_controller)
        return;
    const auto& current = m_controller->selectedBranch.peek();
    const std::optional<QList<GetBranchListBranchsBusinessImage>> stored =
        current ? current->businessImage : (m_branch ? m_branch->businessImage : std::nullopt);
    if (!stored || stored->isEmpty())
        return;
    const QList<GetAllProfileProfileBussinessProfileDataBusinessImages> images = sectionImages(*stored);
    const QPointer<BranchProfile> self(this);
    const auto applyImages = [self, images] {
        if (!self)
            return;
        ++self->m_imageHandOvers;
        if (self->m_photos && self->m_photos->isVisibleTo(self))
            self->m_photos->loadFromApi(images);
        if (self->m_documents && self->m_documents->isVisibleTo(self))
            self->m_documents->loadFromApi(images);
    };
    // A section built late still receives them.
    applyImages();
    afterFrame(this, applyImages);
    bx::Clock::instance().singleShot(kLateImagesMs, applyImages, this);
}

// ---- location ---------------------------------------------------------------------------------

QCoro::Task<void> BranchProfile::pickLocation()
{
    BranchProfileController* c = m_controller;
    return ProfileFormParts::pickPlace(
        this, c, c ? c->locationController : nullptr, [this] { _clearLocationData(); },
        [c](const QVariantMap& result) { c->updateLocationFromSelectedPlace(result); });
}

void BranchProfile::_clearLocationData()
{
    BranchProfileController* c = m_controller;
    if (!c)
        return;
    for (bx::Rx<QString>* text : {&c->businessCity, &c->businessState, &c->businessCountryName, &c->businessLatitude, &c->businessLongitude})
        text->set(QString());
    c->locationController->clear();
    c->locationError.set(false);
    c->locationValid.set(false);
}

// ---- pickers ----------------------------------------------------------------------------------

// 0: nature of business, 1: core business, 2: services.
QCoro::Task<void> BranchProfile::openPicker(int which)
{
    const QPointer<BranchProfile> self(this);
    const QPointer<BranchProfileController> c(m_controller);
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    if (which < 2) {
        const QString role = (co_await LoginTypeHelper::getLoginType()).value_or(QString());
        if (!self || !c)
            co_return;
        TextEditingController* text = which == 0 ? c->natureOfBusinessController : c->coreBusinessController;
        if ((role == Role::kShop || role == Role::kGarage) && !text->text().isEmpty()) {
            ModernToast::showError(which == 0 ? QStringLiteral("Nature of Business cannot be changed") : QStringLiteral("Core Business cannot be changed"),
                                   self);
            co_return;
        }
    }
    if (!self || !c)
        co_return;
    c->showValidation.set(false);
    using Holder = BranchProfileController;
    ProfileFormParts::openBusinessChoiceSheet<Holder>(self.data(), c.data(), which, {&Holder::categoryError, &Holder::categoryValid},
                                                      {&Holder::subCategoryError, &Holder::subCategoryValid},
                                                      {&Holder::serviceError, &Holder::serviceValid});
}

void BranchProfile::openParentPicker()
{
    BranchProfileController* c = m_controller;
    if (!c)
        return;
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    const QList<GetBranchListBranchs> candidates = c->parentBranchList.peek();
    if (candidates.isEmpty()) {
        ModernToast::showError(QStringLiteral("No parent branches available"), this);
        return;
    }
    if (c->showValidation.peek())
        c->showValidation.set(false);
    QStringList names;
    for (const GetBranchListBranchs& candidate : candidates)
        names << candidate.businessName.value_or(QString());
    const QPointer<BranchProfileController> h(c);
    showBottomSheetFunc(this, {c, c->parentBranchError}, {c, c->parentBranchValid}, {c, c->parentBranchSelection}, names,
                        [h](int index, QWidget* sheet) {
                            if (h)
                                h->toggleParentBranchSelected(index);
                            AppDialogHelper::close(sheet);
                        },
                        SelectionType::radio, c->parentBranchController, QStringLiteral("Select Parent Branch"));
}

// ---- save -------------------------------------------------------------------------------------

QCoro::Task<void> BranchProfile::_handleUpdateProfile()
{
    const QPointer<BranchProfile> self(this);
    const QPointer<BranchProfileController> c(m_controller);
    if (!c)
        co_return;
    if ((!m_branch || !m_branch->isSubBranch()) && !BranchChangeHelper::isMainBranchActive()) {
        ModernToast::showError(QStringLiteral("Headquarter profile editing is only allowed from Main Branch"), this);
        co_return;
    }
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, FormValidationUX::SyncValidator([self, c] {
        if (!self || !c)
            return false;
        if (!self->m_photos || self->m_photos->getImageCount() == 0) {
            c->isPhotoMissing.set(true);
            c->showValidation.set(true);
            return false;
        }
        // The fields the form itself requires; the rest are the controller's rules.
        const bool parentNeeded = c->isSubBranchMode.peek() || (self->m_branch && self->m_branch->isSubBranch());
        const bool filled = !c->businessNameController->text().trimmed().isEmpty() && !c->locationController->text().trimmed().isEmpty() &&
                            (!parentNeeded || !c->parentBranchController->text().trimmed().isEmpty());
        if (!filled) {
            c->triggerInitialValidation();
            return false;
        }
        return true;
    }));
    if (!valid || !self || !c)
        co_return;

    QStringList files;
    QStringList labels;
    if (m_photos && m_documents) {
        ProfileFormParts::addPhotoFiles(files, labels, m_photos, [](const QString& label, qsizetype n) {
            return label.isEmpty() || label.startsWith(QLatin1String("Other Business ")) ? QStringLiteral("Other Branch ") + QString::number(n) : label;
        });
        ProfileFormParts::addDocumentFiles(files, labels,
                                           {{&c->gstDocumentFile, &c->gstDocumentPdf, "gst"},
                                            {&c->panDocumentFile, &c->panDocumentPdf, "pan"},
                                            {&c->lightBillDocumentFile, &c->lightBillDocumentPdf, "light_bill"}},
                                           m_documents);
    }
    const QString manager = m_otp && m_otp->nameController ? m_otp->nameController->text().trimmed() : QString();
    const bool saved = co_await c->addUpdateBusinessProfile(files, labels.join(QLatin1Char(',')),
                                                            m_photos ? m_photos->getFixedImagesList() : QList<std::optional<BusinessImage>>(), manager);
    if (saved && self)
        leave();
}
