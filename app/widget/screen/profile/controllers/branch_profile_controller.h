#pragma once
// The business's branches and the one active branch the whole application works on. Every
// load of the list resolves the active branch into selectedBranch, the stored
// `selected_branch_id` and the business home's two branch observables. All unfiltered
// first-page callers share one pending request; filtered and further pages are never shared,
// and a reply that a newer first page (another search, a reset) overtook is dropped.

#include "app/slots/feature_slots.h"
#include "app/models/entity/get_branch_list_entity.h"
#include "app/models/entity/sub_category_entity.h"
#include "app/core/country/country_list.h"
#include "app/widget/images/business_image.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/shared_run.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class CustomListController;
class TextEditingController;

// What the branch copy hands back about the branch manager.
struct BranchPartnerData {
    QString name;
    QString mobile;
    QString email;
    QString countryCode;
    QString existingUserId;
};

// Named arguments of a branch-list load; dates are "yyyy-MM-dd".
struct BranchListQuery {
    int page = 1;
    std::optional<QString> search{};
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    bool reset = false;
};

class BranchProfileController : public QObject {
    Q_OBJECT
public:
    // One instance for the whole signed-in session, whichever page asks first.
    static constexpr bool kPermanent = true;
    static constexpr int kSessionEndStep = 90;

    explicit BranchProfileController(QObject* parent = nullptr);
    ~BranchProfileController() override;

    // It stays registered, without branches.
    void onSessionEnd(bx::SessionEndReason)
    {
        clearBranchList();
        selectedBranch.set(std::nullopt);
    }

    // As bx::screenController<BranchProfileController>(); the class decides its permanence,
    // the argument is not read.
    static BranchProfileController* findOrCreate(bool permanent = false);
    // The branches as the branch drop-downs read and change them.
    BranchHolderAccess* branchHolder() { return &m_holder; }

    bx::Rx<QList<GetBranchListBranchs>> branchList;
    BranchRx selectedBranch;
    bx::Rx<int> currentPage{1};
    bx::Rx<bool> hasMore{true};
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isLoadingMore{false};
    bx::Rx<QString> searchQuery;
    bx::Rx<std::optional<QDate>> startDate;
    bx::Rx<std::optional<QDate>> endDate;
    bx::Rx<QString> selectedPreset;
    // The pending unfiltered first page that callers share; null when none is pending.
    bx::SharedRun branchListFuture;

    // Completes when the load it started, or the shared load it joined, has ended. Never throws.
    QCoro::Task<void> fetchBranchList(BranchListQuery query = {});
    // Page 1 again with the current search and date range.
    QCoro::Task<void> refreshBranchList();
    // The next page, while one may follow and none is loading.
    QCoro::Task<void> loadMoreBranches();
    // Stores the search and starts a reload without waiting for it.
    void updateSearch(QString query);

    // Set the range and its label; they do not reload.
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    void setCustomRange(QDate start, QDate end);
    // Clears the range and reloads.
    QCoro::Task<void> clearDateFilter();

    // Forgets the branches and the active branch; a reply still on its way is dropped.
    void clearBranchList();

    // ---- the add / edit form of one branch ------------------------------------------------
    using CountryRx = bx::Rx<std::optional<Country>>;
    using FileRx = bx::Rx<std::optional<QString>>; // a picked local file's path

    QPointer<CustomListController> customListController;
    std::optional<qint64> editingBranchId;
    bx::Rx<bool> isSubBranchMode{false};
    bx::Rx<QString> existingUserId;
    bx::Rx<bool> isMobileVerified{false};
    bx::Rx<bool> isEmailVerified{false};
    bx::Rx<bool> isLoadingBusinessData{false};
    bx::Rx<bool> isLoadingBranchData{false};
    bx::Rx<bool> isSaving{false};

    bx::Rx<QList<GetBranchListBranchs>> parentBranchList;
    BranchRx selectedParentBranch;
    TextEditingController* const parentBranchController;
    bx::Rx<QList<bool>> parentBranchSelection;
    bx::Rx<bool> parentBranchError{false}, parentBranchValid{false};
    bx::Rx<bool> isLoadingParentBranches{false};

    TextEditingController* const businessNameController;
    TextEditingController* const gstNumberController;
    TextEditingController* const panNumberController;
    TextEditingController* const lightBillNumberController;
    TextEditingController* const addressController;
    TextEditingController* const locationController;
    TextEditingController* const phoneController;
    TextEditingController* const phone2Controller;
    TextEditingController* const phone3Controller;
    TextEditingController* const emailController;
    TextEditingController* const websiteController;
    TextEditingController* const aboutBusinessController;
    bx::Rx<QString> businessCity, businessState, businessCountryName, businessLatitude, businessLongitude;
    // The calling-code countries of the three phones.
    CountryRx businessCountry, businessCountry2, businessCountry3;

    std::optional<qint64> selectedCategoryId;
    std::optional<qint64> selectedSubCategoryId;
    bx::Rx<QList<bool>> categorySelection, subCategorySelection, serviceSelection;
    bx::Rx<QList<qint64>> selectedServiceIds;
    TextEditingController* const natureOfBusinessController;
    TextEditingController* const coreBusinessController;
    TextEditingController* const serviceNameController;

    bx::Rx<bool> businessNameError{false}, gstNumberError{false}, panNumberError{false}, lightBillNumberError{false}, addressError{false},
        locationError{false}, phoneError{false}, emailError{false}, websiteError{false}, categoryError{false}, subCategoryError{false},
        serviceError{false}, photoError{false};
    bx::Rx<bool> businessNameValid{false}, gstNumberValid{false}, panNumberValid{false}, lightBillNumberValid{false}, addressValid{false},
        locationValid{false}, phoneValid{false}, phone2Valid{false}, phone3Valid{false}, emailValid{false}, websiteValid{false},
        categoryValid{false}, subCategoryValid{false}, serviceValid{false};
    ValidationRxBool showValidation;
    bx::Rx<bool> isTyping{false};
    bx::Rx<bool> isPhotoMissing{false};

    bx::Rx<QString> gstImageUrl, panImageUrl, lightBillImageUrl;
    bx::Rx<QString> gstImageName, panImageName, lightBillImageName;
    FileRx gstDocumentFile, gstDocumentPdf, panDocumentFile, panDocumentPdf, lightBillDocumentFile, lightBillDocumentPdf;
    FileRx cardPhotoFile;
    bx::Rx<QString> cardPhotoUrl;
    bx::Rx<QList<BusinessImage>> branchImages;

    // The form's start-up: the phone countries and the business categories. The branch screen
    // runs it when it opens; the list side, which the whole application holds, never needs it.
    // The text controllers are children of the controller and go with it.
    void initForm();

    // ---- lookup lists; a failure passes on after the loading flag came down ----
    QCoro::Task<void> fetchBusinessCategories();
    QCoro::Task<void> fetchBusinessSubCategories(qint64 categoryId);
    QCoro::Task<void> fetchBusinessServices(qint64 subCategoryId);
    void updateNatureOfBusinessController();
    void updateCoreBusinessController();
    void updateServiceNameController();

    // Copies `branch` into the form; `onPartnerData` gets the branch manager. Never throws.
    QCoro::Task<void> loadBranchData(GetBranchListBranchs branch, std::function<void(const BranchPartnerData&)> onPartnerData = {},
                                     bool partnerOnly = false);
    // The main branches a sub-branch may hang under. Never throws.
    QCoro::Task<void> fetchParentBranchList();
    void toggleParentBranchSelected(int index);
    void updateParentBranchController();
    void resetForNewBranch(bool subBranch);
    void resetAllFormFields();
    void resetErrorStates();
    void resetSuccessStates();
    void resetTypingStates();
    void triggerInitialValidation();
    // Loads again the branch of a verified manager. Never throws.
    QCoro::Task<void> fetchBranchDataByUserId(QString userId, bool partnerOnly);

    // ---- rules and save ----
    // The check before a save; the first failing rule toasts and gives false.
    // `fixedImages`: the photo section's fixed slots, "Card/Board" first.
    QCoro::Task<bool> validateBusinessProfileFields(QList<std::optional<BusinessImage>> fixedImages);
    // Single choices; a pick drops what depended on the previous one, and the latest pick's
    // list is the one that stays.
    void toggleCategorySelected(int index);
    void toggleSubCategorySelected(int index);
    void toggleServiceSelected(qint64 serviceId);
    static QString getSelectedIds(const QList<SubCategoryData>& list, const QList<bool>& flags);
    std::optional<int> getExpectedBusinessPhoneLength() const;
    void updateLocationFromSelectedPlace(const QVariantMap& result);
    // One multipart POST of the branch; true only when the server took it. `files` are local
    // paths labelled by `fileLabels` (comma separated), in order.
    QCoro::Task<bool> addUpdateBusinessProfile(QStringList files, QString fileLabels, QList<std::optional<BusinessImage>> fixedImages,
                                               QString userName);

private:
    // What the core helpers reach the controller through (its field names the interface's
    // branchList(), so the interface is a member rather than a base).
    class Holder final : public BranchHolderAccess {
    public:
        explicit Holder(BranchProfileController* owner) : m_owner(owner) {}
        const bx::Rx<QList<GetBranchListBranchs>>& branchList() override { return m_owner->branchList; }
        BranchRx& activeBranch() override { return m_owner->selectedBranch; }
        void clearBranchList() override { m_owner->clearBranchList(); }

    private:
        BranchProfileController* m_owner;
    };

    QCoro::Task<void> _performFetchBranchList(BranchListQuery query);
    QCoro::Task<void> _initializeDefaultCountries();
    void _setBusinessCountryFromCode(const QString& code, CountryRx& target, const char* failure);
    void _initializeCategorySelectionList();
    void _initializeSubCategorySelectionList();
    void _initializeServiceSelectionList();
    void _clearAllFields();
    QCoro::Task<void> _copyBranch(GetBranchListBranchs branch, std::function<void(const BranchPartnerData&)> onPartnerData, bool partnerOnly);
    CustomListController* lists();
    void _tryRefreshProfileData();
    TextEditingController* makeText();

    // The latest pick of a single-choice list and the one loop that loads its rows.
    struct PickFollow {
        quint64 generation = 0;
        std::optional<qint64> wanted;
        bool running = false;
    };
    QCoro::Task<void> _followSubCategoryPicks();
    QCoro::Task<void> _followServicePicks();
    PickFollow m_subCategoryPicks;
    PickFollow m_servicePicks;
    bx::BusyFlag m_save{&isSaving};
    void _syncActiveBranchState();
    BranchListQuery filteredQuery() const;

    bx::Latest m_pages;
    Holder m_holder{this};
    FeatureSlot<BranchHolderAccess>::Registration m_slot{&m_holder};
};
