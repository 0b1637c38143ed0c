// BranchProfileController: the add / edit form of one branch. Its fields, the lookup lists
// it chooses from, the copy of a branch into it, the parent of a sub-branch, the resets and
// the marks of a new form.

#include "app/api/server_call.h"
#include "app/core/country/country_code_helper.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/business_choice.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>

#include <exception>

namespace {

using BusinessChoice::fitFlags;
using BusinessChoice::indexOfId;
using BusinessChoice::mark;
using BusinessChoice::markOnly;

bool isEmailAddress(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    return pattern.match(text).hasMatch();
}

// The text form of a reply value; a number or a flag the server sent where a text belongs is
// copied as it reads, so one odd value never stops the copy of the rest.
QString textOf(const bx::json::AnyValue& value) { return value.isEmpty() ? QString() : value.text(); }
QString textOf(const std::optional<QString>& value) { return value.value_or(QString()); }

// Ids are compared as text, so surrounding spaces are cut here: " 42 " has to equal the "42" that
// QString::number makes of a candidate's id.
QString idText(const bx::json::AnyValue& value) { return textOf(value).trimmed(); }

// A whole number from a text, none when it is no number.
std::optional<qint64> wholeNumber(const QString& text)
{
    // The ok flag tells a real 0 from a text that failed to parse. " 15 " gives 15, while an empty
    // text or "1.5" gives none.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

TextEditingController* BranchProfileController::makeText() { return new TextEditingController(this); }

// Looked up on first use and kept in the member after that. The rows of the lookup lists live in
// that controller; this form holds the flags and the chosen ids that go with them.
CustomListController* BranchProfileController::lists()
{
    if (!customListController)
        customListController = bx::screenController<CustomListController>();
    return customListController;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void BranchProfileController::initForm()
{
    lists();
    // Both loads run detached, so the form is usable before they end. Categories are requested
    // when the list has no rows yet; a filled list is used as it is.
    bx::startDetached(_initializeDefaultCountries(), QStringLiteral("branch phone countries"));
    if (lists()->businessCategoryList.peek().isEmpty())
        bx::startDetached(fetchBusinessCategories(), QStringLiteral("branch business categories"));
}

QCoro::Task<void> BranchProfileController::_initializeDefaultCountries()
{
    // The controller can be destroyed while the country is being looked up, so the guard is tested
    // after the wait and before a member is touched.
    const auto alive = bx::guard(this);
    try {
        const std::optional<Country> country = co_await CountryCodeHelper::getDefaultUserCountry();
        if (!alive || !country)
            co_return;
        // Emptiness is tested after the wait, not before it. A country that a branch copy or the
        // user set in the meantime is therefore kept, and the default goes to the empty targets
        // alone.
        for (CountryRx* target : {&businessCountry, &businessCountry2, &businessCountry3}) {
            if (!target->peek())
                target->set(country);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error initializing default countries: ") + QString::fromUtf8(e.what()));
    }
}

// A code that yields no country leaves the target as it was. An exception is logged behind the
// given failure text and goes no further, so one bad code does not stop the copy of the remaining
// fields.
void BranchProfileController::_setBusinessCountryFromCode(const QString& code, CountryRx& target, const char* failure)
{
    try {
        if (const auto country = CountryCodeHelper::getCountryFromCode(code))
            target.set(country);
    } catch (const std::exception& e) {
        AppLogger::e(QString::fromLatin1(failure) + QString::fromUtf8(e.what()));
    }
}

// ---- lookup lists ------------------------------------------------------------------------------

QCoro::Task<void> BranchProfileController::fetchBusinessCategories()
{
    // The three loaders share the flag isLoadingBusinessData. The lambda captures nothing and
    // takes the controller as a parameter: a coroutine keeps its parameters in its own frame,
    // whereas captures stay in the lambda object, which may be gone when the coroutine resumes.
    return BusinessChoice::whileBusy(this, &BranchProfileController::isLoadingBusinessData,
                                     [](BranchProfileController* self) -> QCoro::Task<void> {
                                         co_await bx::ownedBy(self, self->lists()->fetchBusinessCategories());
                                         // Flag i belongs to row i, so the flags are fitted to the
                                         // new row count as soon as the load has ended and before
                                         // a row is marked.
                                         self->_initializeCategorySelectionList();
                                     });
}

QCoro::Task<void> BranchProfileController::fetchBusinessSubCategories(qint64 categoryId)
{
    // The category id travels as an argument after the lambda rather than as a capture, for the
    // same lifetime reason as in fetchBusinessCategories.
    return BusinessChoice::whileBusy(this, &BranchProfileController::isLoadingBusinessData,
                                     [](BranchProfileController* self, qint64 id) -> QCoro::Task<void> {
                                         co_await bx::ownedBy(self, self->lists()->fetchBusinessSubCategories(id));
                                         self->_initializeSubCategorySelectionList();
                                     },
                                     categoryId);
}

QCoro::Task<void> BranchProfileController::fetchBusinessServices(qint64 subCategoryId)
{
    return BusinessChoice::whileBusy(this, &BranchProfileController::isLoadingBusinessData,
                                     [](BranchProfileController* self, qint64 id) -> QCoro::Task<void> {
                                         co_await bx::ownedBy(self, self->lists()->fetchBusinessServices(id));
                                         self->_initializeServiceSelectionList();
                                     },
                                     subCategoryId);
}

void BranchProfileController::_initializeCategorySelectionList() { fitFlags(categorySelection, lists()->businessCategoryList.peek().size()); }
void BranchProfileController::_initializeSubCategorySelectionList()
{
    fitFlags(subCategorySelection, lists()->businessSubCategoryList.peek().size());
}
void BranchProfileController::_initializeServiceSelectionList() { fitFlags(serviceSelection, lists()->businessServiceList.peek().size()); }

// Rebuilds the shown text from the flags. With rows A, B, C and flags false, true, true the field
// reads "B, C". The mark follows the number of flagged rows, so a flagged row without a name still
// counts as a choice.
void BranchProfileController::updateNatureOfBusinessController()
{
    QStringList names;
    const QList<CategoryData> rows = lists()->businessCategoryList.peek();
    const QList<bool> flags = categorySelection.peek();
    // List and flags are set separately and can differ in length for a while, so the loop ends at
    // the shorter one.
    for (qsizetype i = 0; i < rows.size() && i < flags.size(); ++i) {
        if (flags[i])
            names << rows[i].name.value_or(QString());
    }
    natureOfBusinessController->setText(names.join(QStringLiteral(", ")));
    categoryValid.set(!names.isEmpty());
    categoryError.set(false);
}

// The same steps for the sub-category: flags and rows are read by position, and the error mark
// goes off even when nothing is chosen, because showing an error is left to the validation
// methods.
void BranchProfileController::updateCoreBusinessController()
{
    QStringList names;
    const QList<SubCategoryData> rows = lists()->businessSubCategoryList.peek();
    const QList<bool> flags = subCategorySelection.peek();
    for (qsizetype i = 0; i < rows.size() && i < flags.size(); ++i) {
        if (flags[i])
            names << rows[i].name.value_or(QString());
    }
    coreBusinessController->setText(names.join(QStringLiteral(", ")));
    subCategoryValid.set(!names.isEmpty());
    subCategoryError.set(false);
}

void BranchProfileController::updateServiceNameController()
{
    // Works from the chosen ids, not from the flags, so the names come in the order of the ids. An
    // id that is missing from the loaded services adds no name but still counts as a choice, and
    // the valid mark stays on.
    const QList<qint64> chosen = selectedServiceIds.peek();
    if (!chosen.isEmpty()) {
        QStringList names;
        const QList<SubCategoryServiceListData> services = lists()->businessServiceList.peek();
        for (const qint64 id : chosen) {
            const qsizetype at = indexOfId(services, id);
            if (at >= 0)
                names << services[at].name.value_or(QString());
        }
        serviceNameController->setText(names.join(QStringLiteral(", ")));
        serviceValid.set(true);
    } else {
        serviceNameController->clear();
        serviceValid.set(false);
    }
    serviceError.set(false);
}

// ---- copying a branch into the form -----------------------------------------------------------------

QCoro::Task<void> BranchProfileController::loadBranchData(GetBranchListBranchs branch, std::function<void(const BranchPartnerData&)> onPartnerData,
                                                         bool partnerOnly)
{
    // The busy flag goes up before the first wait. Old marks are cleared at once so that the
    // previous branch's errors do not show while the new one is being copied.
    isLoadingBranchData.set(true);
    resetErrorStates();
    resetSuccessStates();
    showValidation.set(false);
    // Runs on each way out, exceptions included. The marks are cleared a second time because the
    // copy calls update methods that switch valid marks on, and a freshly loaded form should show
    // none of these. The QPointer covers a controller destroyed during a wait.
    const auto done = qScopeGuard([self = QPointer(this)] {
        if (!self)
            return;
        self->resetErrorStates();
        self->resetSuccessStates();
        self->showValidation.set(false);
        self->isLoadingBranchData.set(false);
    });
    try {
        // The branch and the callback were taken by value and are moved on, so the copy owns them
        // across its waits and does not depend on the caller's objects.
        co_await _copyBranch(std::move(branch), std::move(onPartnerData), partnerOnly);
    } catch (const bx::OwnerGone&) {
        // OwnerGone has to pass through to end the calling coroutines as well. Other exceptions
        // are logged below, and the caller then sees a load that ended normally, with whatever was
        // copied up to that point.
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error loading branch data: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> BranchProfileController::_copyBranch(GetBranchListBranchs branch, std::function<void(const BranchPartnerData&)> onPartnerData,
                                                      bool partnerOnly)
{
    selectedBranch.set(branch);
    // This id later decides between add and update: addUpdateBusinessProfile sends a branch_id
    // when it is set and not 0.
    editingBranchId = branch.id;
    isSubBranchMode.set(branch.isSubBranch());

    // The sub-branch id wins over the main-branch id as the parent's id. The save falls back on
    // the two fields in the same order, so keep both places alike.
    const QString parentId = !idText(branch.subBranchId).isEmpty() ? idText(branch.subBranchId) : idText(branch.mainBranchId);
    if (branch.isSubBranch()) {
        isSubBranchMode.set(true);
        // The parent is looked up among the candidates, so their list has to be loaded before the
        // search. If the load fails, the search runs over the list that was there before.
        co_await fetchParentBranchList();
        if (!parentId.isEmpty()) {
            for (const GetBranchListBranchs& candidate : parentBranchList.peek()) {
                if (candidate.id && QString::number(*candidate.id) == parentId) {
                    selectedParentBranch.set(candidate);
                    updateParentBranchController();
                    break;
                }
            }
        }
    } else {
        isSubBranchMode.set(false);
        selectedParentBranch.set(std::nullopt);
        parentBranchController->clear();
    }

    // The branch manager: the first partner.
    std::optional<GetBranchListBranchsPartner> manager;
    if (branch.partner && !branch.partner->isEmpty())
        manager = branch.partner->first();
    // A partner id of at least 1 is preferred, then the branch's own id under the same condition.
    // The save refuses to run while existingUserId is empty.
    if (manager && manager->id && *manager->id >= 1)
        existingUserId.set(QString::number(*manager->id));
    else if (branch.id && *branch.id >= 1)
        existingUserId.set(QString::number(*branch.id));
    BranchPartnerData partner;
    partner.mobile = manager ? manager->phoneno.value_or(QString()) : QString();
    partner.email = manager ? manager->email.value_or(QString()) : QString();
    partner.countryCode = manager ? manager->countryCode.value_or(QString()) : QString();
    // The manager's username is used when it has text; otherwise the business name stands in, so
    // the caller gets a name whenever the branch has one.
    partner.name = manager && !manager->username.value_or(QString()).isEmpty() ? *manager->username : branch.businessName.value_or(QString());
    isMobileVerified.set(!partner.mobile.isEmpty());
    isEmailVerified.set(!partner.email.isEmpty());
    partner.existingUserId = existingUserId.peek();
    // The callback comes before the partnerOnly exit, so both kinds of load deliver the partner.
    // It may be empty, as in the call from fetchBranchDataByUserId, and calling an empty
    // std::function would throw.
    if (onPartnerData)
        onPartnerData(partner);
    if (partnerOnly)
        co_return;

    // An empty value leaves the field as it is instead of clearing it. Whoever needs a blank start
    // has to reset the form before the load.
    const auto copy = [](TextEditingController* target, const QString& value) {
        if (!value.isEmpty())
            target->setText(value);
    };
    const auto copyRx = [](bx::Rx<QString>& target, const QString& value) {
        if (!value.isEmpty())
            target.set(value);
    };
    copy(businessNameController, textOf(branch.businessName));
    copy(addressController, textOf(branch.businessAddress));
    copy(locationController, textOf(branch.businessLocation));
    copyRx(businessCity, textOf(branch.businessCity));
    copyRx(businessState, textOf(branch.businessState));
    copyRx(businessCountryName, textOf(branch.businessCountry));
    copyRx(businessLatitude, textOf(branch.businessLatitude));
    copyRx(businessLongitude, textOf(branch.businessLongitude));
    // Collects the missing codes of the three phones so that the default country is looked up once
    // at most. With codes for phones 1 and 3 but none for phone 2, one lookup starts after all
    // three were handled, and it skips the countries already set.
    bool defaultsNeeded = false;
    const auto country = [&](const std::optional<QString>& code, CountryRx& target, const char* failure) {
        if (code && !code->isEmpty())
            _setBusinessCountryFromCode(*code, target, failure);
        else
            defaultsNeeded = true;
    };
    country(branch.businessCountrycode, businessCountry, "Error setting business country: ");
    copy(phoneController, textOf(branch.businessPhoneno));
    copy(phone2Controller, textOf(branch.businessPhoneno2));
    country(branch.businessCountrycode2, businessCountry2, "Error setting business country 2: ");
    copy(phone3Controller, textOf(branch.businessPhoneno3));
    country(branch.businessCountrycode3, businessCountry3, "Error setting business country 3: ");
    if (defaultsNeeded)
        bx::startDetached(_initializeDefaultCountries(), QStringLiteral("branch phone countries"));
    copy(emailController, textOf(branch.businessEmail));
    copy(gstNumberController, textOf(branch.gstNumber));
    copy(panNumberController, textOf(branch.panNumber));
    copy(lightBillNumberController, textOf(branch.lightBillNumber));
    copy(websiteController, textOf(branch.website));
    copy(aboutBusinessController, textOf(branch.aboutBusiness));

    if (branch.categoryId && *branch.categoryId >= 1) {
        // The id is kept even when the category is not in the loaded list, so a save still sends
        // it. The row mark below needs both a row and a flag at that position.
        selectedCategoryId = branch.categoryId;
        copy(natureOfBusinessController, textOf(branch.categoryName));
        const qsizetype at = indexOfId(lists()->businessCategoryList.peek(), *branch.categoryId);
        if (at >= 0 && at < categorySelection.peek().size()) {
            markOnly(categorySelection, at);
            // The name that came with the branch is preferred. The name from the list is used when
            // the field is still empty after the copy.
            if (natureOfBusinessController->text().isEmpty())
                updateNatureOfBusinessController();
        }
        // Has to finish before the next block, which searches the sub-category list for its row
        // and sets a flag in the selection fitted to it.
        co_await fetchBusinessSubCategories(*selectedCategoryId);
    }
    if (branch.subCategoryId && *branch.subCategoryId >= 1) {
        selectedSubCategoryId = branch.subCategoryId;
        copy(coreBusinessController, textOf(branch.subCategoryName));
        const qsizetype at = indexOfId(lists()->businessSubCategoryList.peek(), *branch.subCategoryId);
        if (at >= 0 && at < subCategorySelection.peek().size()) {
            markOnly(subCategorySelection, at);
            if (coreBusinessController->text().isEmpty())
                updateCoreBusinessController();
        }
        // The service list is awaited for the same reason: the loop below turns service ids into
        // row positions.
        co_await fetchBusinessServices(*selectedSubCategoryId);
    }

    if (branch.businessService && !branch.businessService->isEmpty()) {
        QList<qint64> chosen;
        QStringList names;
        // Flags are changed in a local copy and set once after the loop, so watchers of the
        // selection do not see a half-marked state.
        QList<bool> flags = serviceSelection.peek();
        const QList<SubCategoryServiceListData> services = lists()->businessServiceList.peek();
        for (const GetBranchListBranchsBusinessService& entry : *branch.businessService) {
            std::optional<qint64> id;
            // The service's own id comes first and the id of the entry is the fallback. A
            // serviceId that has text but is no number gives no id, and the entry is skipped
            // without trying the fallback.
            if (entry.serviceId && !entry.serviceId->isEmpty())
                id = wholeNumber(*entry.serviceId);
            else if (entry.id && *entry.id >= 1)
                id = entry.id;
            if (!id)
                continue;
            // The id is kept before the row is searched. A service missing from the loaded list
            // therefore stays chosen and is sent on save, although no row shows it as marked.
            chosen << *id;
            if (!entry.serviceName.value_or(QString()).isEmpty())
                names << *entry.serviceName;
            const qsizetype at = indexOfId(services, *id);
            if (at >= 0 && at < flags.size())
                flags[at] = true;
        }
        selectedServiceIds.set(chosen);
        serviceSelection.set(flags);
        // Names that came with the branch are used if there is at least one. Otherwise the ids
        // just stored are resolved through the service list, which is why they are set first.
        if (!names.isEmpty())
            serviceNameController->setText(names.join(QStringLiteral(", ")));
        else if (!chosen.isEmpty())
            updateServiceNameController();
    }

    for (const GetBranchListBranchsBusinessImage& image : branch.businessImage.value_or(QList<GetBranchListBranchsBusinessImage>())) {
        const QString address = image.imageUrl.value_or(QString()).trimmed();
        if (address.isEmpty())
            continue;
        // The status text tells which document an image is, compared without regard to case or
        // outer spaces. Images of another kind are passed over here.
        const QString kind = image.status.value_or(QString()).trimmed().toLower();
        // Takes what follows the last slash: "docs/gst_7.png" gives "gst_7.png". Without a slash
        // lastIndexOf returns -1, the start becomes 0 and the whole text is the name.
        const QString name = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
        if (kind == QLatin1String("gst")) {
            gstImageUrl.set(address);
            gstImageName.set(name);
        } else if (kind == QLatin1String("pan")) {
            panImageUrl.set(address);
            panImageName.set(name);
        } else if (kind == QLatin1String("light_bill")) {
            lightBillImageUrl.set(address);
            lightBillImageName.set(name);
        }
    }
}

// ---- the parent of a sub-branch -------------------------------------------------------------------

QCoro::Task<void> BranchProfileController::fetchParentBranchList()
{
    isLoadingParentBranches.set(true);
    // Lowers the flag on each of the early exits below as well as at the end, and does nothing if
    // the controller is gone by then.
    const auto down = qScopeGuard([self = QPointer(this)] {
        if (self)
            self->isLoadingParentBranches.set(false);
    });
    const auto reply = co_await serverCall<GetBranchListEntity>(
        this, {.endpoint = QStringLiteral("branch_list"), .body = nlohmann::ordered_json{{"branch_type", "headquarter_main_branch"}}});
    // A call that threw is logged, a reply that is not ok ends quietly. In both cases the earlier
    // candidates and their flags stay in place.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching parent branch list: ") + reply.errorText());
        co_return;
    }
    if (!reply.ok())
        co_return;
    QList<GetBranchListBranchs> candidates;
    for (const GetBranchListBranchs& branch : reply->branchs.value_or(QList<GetBranchListBranchs>())) {
        // A sub-branch cannot be chosen as a parent, so it is left out. The positions used by
        // toggleParentBranchSelected refer to this filtered list, not to the server's.
        if (!branch.isSubBranch())
            candidates << branch;
    }
    parentBranchList.set(candidates);
    const auto& chosen = selectedParentBranch.peek();
    QList<bool> flags;
    QStringList described;
    for (const GetBranchListBranchs& candidate : candidates) {
        // Rebuilds the mark by id, since the position of the chosen parent may have changed with
        // the new list. The test for chosen->id keeps two branches without an id from counting as
        // equal.
        flags << (chosen && chosen->id && candidate.id == chosen->id);
        described << QLatin1Char('"') + candidate.businessName.value_or(QString()) + QStringLiteral("\" (id:") +
                         (candidate.id ? QString::number(*candidate.id) : QStringLiteral("null")) + QLatin1Char(')');
    }
    parentBranchSelection.set(flags);
    if (chosen)
        updateParentBranchController();
    AppLogger::d(QStringLiteral("🔵 [ParentBranchList] Loaded %1 parent candidates: ").arg(candidates.size()) + described.join(QStringLiteral(", ")));
}

void BranchProfileController::toggleParentBranchSelected(int index)
{
    const QList<GetBranchListBranchs> candidates = parentBranchList.peek();
    // An index outside the list changes nothing, not even the marks.
    if (index < 0 || index >= candidates.size())
        return;
    // Built anew with a single true, so choosing another parent drops the previous one. Choosing
    // the same row again keeps it chosen.
    QList<bool> flags(candidates.size(), false);
    flags[index] = true;
    parentBranchSelection.set(flags);
    selectedParentBranch.set(candidates[index]);
    updateParentBranchController();
    showValidation.set(false);
}

// Brings the text and the marks in line with selectedParentBranch. It has to be called after each
// change of that value, because the validation looks at the text of the field.
void BranchProfileController::updateParentBranchController()
{
    const auto& parent = selectedParentBranch.peek();
    if (!parent) {
        parentBranchController->clear();
        parentBranchValid.set(false);
    } else {
        parentBranchController->setText(parent->businessName.value_or(QString()));
        parentBranchValid.set(true);
    }
    parentBranchError.set(false);
}

// ---- resets --------------------------------------------------------------------------------------

void BranchProfileController::resetForNewBranch(bool subBranch)
{
    // The editing id, the sub-branch mode and the parent are reset here because resetAllFormFields
    // leaves them alone. Without this line a form opened for a new branch would save as an update
    // of the last one.
    editingBranchId.reset();
    isSubBranchMode.set(subBranch);
    selectedParentBranch.set(std::nullopt);
    parentBranchController->clear();
    // Cleared by hand: resetSuccessStates and resetErrorStates do not include the two parent
    // marks.
    parentBranchValid.set(false);
    parentBranchError.set(false);
    existingUserId.set(QString());
    isMobileVerified.set(false);
    isEmailVerified.set(false);
    resetAllFormFields();
}

// Leaves the parent's text out, since the parent is part of what resetForNewBranch resets and not
// of the plain fields.
void BranchProfileController::_clearAllFields()
{
    for (TextEditingController* text :
         {businessNameController, gstNumberController, panNumberController, lightBillNumberController, addressController, locationController,
          phoneController, phone2Controller, phone3Controller, emailController, websiteController, aboutBusinessController,
          natureOfBusinessController, coreBusinessController, serviceNameController}) {
        if (text)
            text->clear();
    }
}

// Empties the form but keeps which branch is edited, the mode and the chosen parent. Call
// resetForNewBranch when these should go as well.
void BranchProfileController::resetAllFormFields()
{
    _clearAllFields();
    resetTypingStates();
    resetErrorStates();
    resetSuccessStates();
    isMobileVerified.set(false);
    isEmailVerified.set(false);
    existingUserId.set(QString());
    branchImages.set({});
    for (FileRx* file : {&gstDocumentFile, &gstDocumentPdf, &panDocumentFile, &panDocumentPdf, &lightBillDocumentFile, &lightBillDocumentPdf})
        file->set(std::nullopt);
    for (bx::Rx<QString>* text : {&gstImageUrl, &panImageUrl, &lightBillImageUrl, &gstImageName, &panImageName, &lightBillImageName})
        text->set(QString());
    selectedCategoryId.reset();
    selectedSubCategoryId.reset();
    selectedServiceIds.set({});
    // An older pick's list still loading may not come back into the empty form.
    ++m_subCategoryPicks.generation;
    m_subCategoryPicks.wanted.reset();
    ++m_servicePicks.generation;
    m_servicePicks.wanted.reset();
    lists()->businessSubCategoryList.set({});
    lists()->businessServiceList.set({});
    // The category list stays loaded and keeps one flag for each row, now false. The lists of
    // sub-categories and services were just emptied, so their flags become empty too.
    categorySelection.set(QList<bool>(lists()->businessCategoryList.peek().size(), false));
    subCategorySelection.set({});
    serviceSelection.set({});
    for (bx::Rx<QString>* text : {&businessCity, &businessState, &businessCountryName, &businessLatitude, &businessLongitude})
        text->set(QString());
    isLoadingBusinessData.set(false);
    isLoadingBranchData.set(false);
    isSaving.set(false);
    showValidation.set(false);
    selectedBranch.set(std::nullopt);
    // The countries must be empty before the lookup starts, because _initializeDefaultCountries
    // passes over a target that already has one.
    businessCountry.set(std::nullopt);
    businessCountry2.set(std::nullopt);
    businessCountry3.set(std::nullopt);
    bx::startDetached(_initializeDefaultCountries(), QStringLiteral("branch phone countries"));
}

// A new error mark has to be added to this list, or it outlives a load or a reset. The parent's
// mark is handled apart.
void BranchProfileController::resetErrorStates()
{
    for (bx::Rx<bool>* flag : {&businessNameError, &gstNumberError, &panNumberError, &lightBillNumberError, &addressError, &locationError,
                               &phoneError, &emailError, &websiteError, &categoryError, &subCategoryError, &serviceError, &photoError})
        flag->set(false);
}

// Phones 2 and 3 appear here but not among the errors above, where one phone mark stands alone.
void BranchProfileController::resetSuccessStates()
{
    for (bx::Rx<bool>* flag : {&businessNameValid, &gstNumberValid, &panNumberValid, &lightBillNumberValid, &addressValid, &locationValid,
                               &phoneValid, &phone2Valid, &phone3Valid, &emailValid, &websiteValid, &categoryValid, &subCategoryValid,
                               &serviceValid})
        flag->set(false);
}

void BranchProfileController::resetTypingStates() { isTyping.set(false); }

// ---- marks of a new form ------------------------------------------------------------------------

void BranchProfileController::triggerInitialValidation()
{
    // Sets the marks without toasts and without stopping at the first problem, unlike
    // validateBusinessProfileFields, so a new form shows its required fields together.
    showValidation.set(true);
    photoError.set(false);
    // Wider than the test used before a save: loaded parent candidates are enough here to make the
    // parent field count.
    const bool parentApplies = isSubBranchMode.peek() || (selectedBranch.peek() && selectedBranch.peek()->isSubBranch()) ||
                               selectedParentBranch.peek().has_value() || !parentBranchList.peek().isEmpty();
    if (parentApplies) {
        const bool empty = parentBranchController->text().trimmed().isEmpty();
        parentBranchError.set(empty);
        parentBranchValid.set(!empty);
    } else {
        parentBranchError.set(false);
    }
    mark(businessNameError, businessNameValid, !businessNameController->text().trimmed().isEmpty());
    const QString phone = phoneController->text().trimmed();
    // The number is judged by the rules of the chosen business country, so its result can change
    // when the country does.
    mark(phoneError, phoneValid, !phone.isEmpty() && MobileValidator::validateMobile(phone, businessCountry.peek()).isValid);
    const QString email = emailController->text().trimmed();
    // The email is optional. Empty means neither wrong nor right, so both marks go off.
    if (email.isEmpty()) {
        emailError.set(false);
        emailValid.set(false);
    } else {
        mark(emailError, emailValid, isEmailAddress(email));
    }
    mark(categoryError, categoryValid, selectedCategoryId.has_value());
    // Judged when there are rows to choose from; a category without sub-categories leaves these
    // marks untouched.
    if (!lists()->businessSubCategoryList.peek().isEmpty())
        mark(subCategoryError, subCategoryValid, subCategorySelection.peek().contains(true));
    mark(locationError, locationValid, !locationController->text().trimmed().isEmpty());
}

// ---- reload by the verified manager ---------------------------------------------------------------

QCoro::Task<void> BranchProfileController::fetchBranchDataByUserId(QString userId, bool partnerOnly)
{
    try {
        // The categories come first because the copy of a branch searches them for the row to
        // mark. If that load throws, no branch is looked up.
        if (lists()->businessCategoryList.peek().isEmpty())
            co_await fetchBusinessCategories();
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching branch data by userId: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    const auto reply = co_await serverCall<GetBranchListEntity>(this, {.endpoint = QStringLiteral("branch_list"), .body = nullptr});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching branch data by userId: ") + reply.errorText());
        co_return;
    }
    // The status is not looked at: any decoded 200 reply is searched.
    if (!reply.hasRecord())
        co_return;
    for (const GetBranchListBranchs& branch : reply->branchs.value_or(QList<GetBranchListBranchs>())) {
        // Matches the branch's own id or the id of one of its partners, compared as text. For
        // userId "17", a branch 5 with a partner 17 matches.
        bool match = branch.id && QString::number(*branch.id) == userId;
        for (const GetBranchListBranchsPartner& partner : branch.partner.value_or(QList<GetBranchListBranchsPartner>()))
            match = match || (partner.id && QString::number(*partner.id) == userId);
        if (match) {
            // The first match in the server's order wins and ends the search. The empty callback
            // is skipped by the copy.
            co_await loadBranchData(branch, {}, partnerOnly);
            co_return;
        }
    }
}
