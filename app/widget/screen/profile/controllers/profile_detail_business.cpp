// ProfileDetailController: the business profile's rules (the check before a save, the nature
// of business, core business and service pickers) and its multipart save with what follows a
// success (the completion prompt, the way home and the refreshes).

#include "app/api/server_call.h"
#include "app/slots/feature_slots.h"
#include "app/core/constants.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/navigation_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/profile/ui/business_profile_completion_dialog.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/business_choice.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <exception>

namespace {

using Json = nlohmann::ordered_json;

using BusinessChoice::mark;

void toastError(const QString& message) { ModernToast::showError(message, nullptr); }

// The calling code goes with a number only: for a blank phone the result is empty, and
// updateBusinessProfile then leaves the field out of the request.
QString callingCodeFor(const std::optional<Country>& country, const QString& phone)
{
    return country && !phone.trimmed().isEmpty() ? country->callingCode : QString();
}

// The names of the flagged rows, in list order, joined by ", ".
template <class Row>
QString namesOf(const QList<Row>& rows, const QList<bool>& flags)
{
    // The loop runs over the flags, not the rows, so a flag beyond the rows still adds an empty
    // name. Rows A, B with flags true, false, true give "A, ".
    QStringList names;
    for (qsizetype i = 0; i < flags.size(); ++i) {
        if (flags[i])
            names << (i < rows.size() ? rows[i].name.value_or(QString()) : QString());
    }
    return names.join(QStringLiteral(", "));
}

// A branch is a main branch when it points to no other one. The id may come as nothing, a number
// or text, so 0, "0", " null " and a blank text count as main, while 12 or "12" does not.
bool isMainBranch(const GetBranchListBranchs& branch)
{
    const bx::json::AnyValue& main = branch.mainBranchId;
    if (main.isEmpty())
        return true;
    if (main.isNumber())
        return main.number() == 0;
    const QString text = main.text().trimmed();
    return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("null");
}

} // namespace

// ---- the check before a save ----------------------------------------------------------------

bool ProfileDetailController::validateBusinessProfileFields(const QList<std::optional<BusinessImage>>& images)
{
    // The page drops the keyboard focus before it asks.
    triggerInitialValidation();

    // Only the first entry counts as the Card/Board photo; later images do not make up for a
    // missing first one. From here on each failed check shows its toast and returns, so the user
    // gets one message at a time and the checks further down have not run yet.
    const bool photo = !images.isEmpty() && images.first() && images.first()->isPresent();
    cardBoardImageMissing.set(!photo);
    if (!photo) {
        toastError(QStringLiteral("Please add Card/Board photo"));
        return false;
    }

    const QString phone = businessPhone->text().trimmed();
    // The business phone may stay empty. Both flags are then false, which is neither an error nor
    // a confirmed value; a number that was typed has to pass the validator.
    if (phone.isEmpty()) {
        businessPhoneError.set(false);
        businessPhoneValid.set(false);
    } else {
        const ValidationResult result = MobileValidator::validateMobile(phone, businessPhoneCountry.peek());
        mark(businessPhoneError, businessPhoneValid, result.isValid);
        if (!result.isValid) {
            toastError(result.errorMessage.value_or(QStringLiteral("Please enter a valid Business Phone Number")));
            return false;
        }
    }
    // The two extra numbers have no error and valid flags here, so the prefix in the toast is what
    // tells the user which one failed.
    const struct {
        TextEditingController* phone;
        const CountryRx* country;
        const char* prefix;
    } extras[] = {{businessPhone2, &businessPhoneCountry2, "Phone 2: "}, {businessPhone3, &businessPhoneCountry3, "Phone 3: "}};
    for (const auto& extra : extras) {
        const QString text = extra.phone->text().trimmed();
        if (text.isEmpty())
            continue;
        const ValidationResult result = MobileValidator::validateMobile(text, extra.country->peek());
        if (!result.isValid) {
            toastError(QString::fromLatin1(extra.prefix) + result.errorMessage.value_or(QStringLiteral("Invalid number")));
            return false;
        }
    }

    const QString mail = businessEmail->text().trimmed();
    if (mail.isEmpty()) {
        businessEmailError.set(false);
        businessEmailValid.set(false);
    } else {
        static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
        const bool good = pattern.match(mail).hasMatch();
        mark(businessEmailError, businessEmailValid, good);
        if (!good) {
            toastError(QStringLiteral("Please enter a valid Business Email"));
            return false;
        }
    }

    const bool named = !businessName->text().trimmed().isEmpty();
    mark(businessNameError, businessNameValid, named);
    if (!named) {
        toastError(QStringLiteral("Please enter Business Name"));
        return false;
    }

    // The text alone is not enough: the id is what the save sends as `category_id`, and a picked
    // row may have come without one.
    const bool nature = !natureOfBusinessController->text().trimmed().isEmpty() && selectedCategoryId.has_value();
    mark(natureOfBusinessError, natureOfBusinessValid, nature);
    if (!nature) {
        toastError(QStringLiteral("Please select Nature of Business"));
        return false;
    }

    CustomListController* shared = lists();
    // While a picked nature's own sub-categories are still on their way, no core business of
    // it can have been chosen yet.
    if (!shared->businessSubCategoryList.peek().isEmpty() || m_subCategoryPicks.running) {
        // An empty list with no load running skips this check, since there is nothing to pick.
        // During a load `core` is false whatever the field holds, so the save is held back until
        // the rows have arrived.
        const bool core = !m_subCategoryPicks.running && !coreBusinessController->text().trimmed().isEmpty() &&
                          subCategorySelection.peek().contains(true) && selectedSubCategoryId.has_value();
        mark(coreBusinessError, coreBusinessValid, core);
        if (!core) {
            toastError(QStringLiteral("Please select Core Business"));
            return false;
        }
    }

    // Services are asked for only when the core business has some to offer.
    if (!shared->businessServiceList.peek().isEmpty()) {
        const bool services = !selectedServiceIds.peek().isEmpty();
        mark(serviceNameError, serviceNameValid, services);
        if (!services) {
            toastError(QStringLiteral("Please select Service Name"));
            return false;
        }
    }

    if (!businessLocation->text().trimmed().isEmpty()) {
        mark(businessLocationError, businessLocationValid, true);
    } else {
        // Without a typed location, one is put together from the parts that are known: city
        // "Pune", no state and country "India" give "Pune, India". It is written into the field
        // because the save reads `business_location` from there.
        QStringList parts;
        for (const QString& part : {businessCity.peek(), businessState.peek(), businessCountry.peek()}) {
            if (!part.isEmpty())
                parts << part;
        }
        if (parts.isEmpty()) {
            mark(businessLocationError, businessLocationValid, false);
            toastError(QStringLiteral("Please select Location"));
            return false;
        }
        businessLocation->setText(parts.join(QStringLiteral(", ")));
        mark(businessLocationError, businessLocationValid, true);
    }

    // The address never blocks a save. A blank one just stays without its valid mark.
    businessAddressError.set(false);
    businessAddressValid.set(!businessAddress->text().trimmed().isEmpty());
    return true;
}

bool ProfileDetailController::shouldShowBusinessProfileSection() const { return formMode.peek() == BusinessProfileFormMode::fullProfile; }

// ---- pickers ----------------------------------------------------------------------------------

void ProfileDetailController::updateNatureOfBusinessController()
{
    // The text is rebuilt from the flags each time, so the field cannot drift from the selection.
    // With no flag set the text is empty, valid is false and the error is cleared too: an empty
    // pick becomes an error only in the check before a save.
    const QString names = namesOf(lists()->businessCategoryList.peek(), categorySelection.peek());
    natureOfBusinessController->setText(names);
    natureOfBusinessValid.set(categorySelection.peek().contains(true));
    natureOfBusinessError.set(false);
}

void ProfileDetailController::updateCoreBusinessController()
{
    const QString names = namesOf(lists()->businessSubCategoryList.peek(), subCategorySelection.peek());
    coreBusinessController->setText(names);
    coreBusinessValid.set(subCategorySelection.peek().contains(true));
    coreBusinessError.set(false);
}

void ProfileDetailController::toggleCategorySelected(int index)
{
    CustomListController* shared = lists();
    const QList<CategoryData> categories = shared->businessCategoryList.peek();
    // An index outside the rows ends here with nothing changed. Past this point the index is valid
    // for `categories`, the list taken before any state was set.
    if (!BusinessChoice::chooseOnly(categorySelection, categories.size(), index))
        return;
    updateNatureOfBusinessController();
    selectedCategoryId = categories[index].id;

    // The core business belonged to the previous nature, so its text, flags and marks go at once,
    // before the new sub-categories are asked for.
    coreBusinessController->clear();
    subCategorySelection.set({});
    coreBusinessError.set(false);
    coreBusinessValid.set(false);

    // The services of the previous core business go, and a load of them still running is
    // overtaken: nothing of it may come back.
    ++m_servicePicks.generation;
    // With no wanted id the service loop ends by itself: when the running load returns, it sees
    // the raised generation, drops the rows, and its `while` finds nothing more to load.
    m_servicePicks.wanted.reset();
    shared->businessServiceList.set({});
    selectedServiceIds.set({});
    serviceSelection.set({});
    updateServiceNameController();
    if (showValidation.peek())
        showValidation.set(false);

    // A row without an id has no sub-categories to ask for.
    if (!selectedCategoryId)
        return;
    // The generation and the wanted id must both change before the loop is started. If a loop
    // already runs, the new call returns at once and the running one takes the pick over: with
    // category 3 loading at generation 1, picking 5 makes it 2; when 3 arrives, 1 differs from 2,
    // its rows are dropped and 5 is loaded.
    ++m_subCategoryPicks.generation;
    m_subCategoryPicks.wanted = selectedCategoryId;
    bx::startDetached(_followSubCategoryPicks(), QStringLiteral("business sub-categories"));
}

void ProfileDetailController::toggleSubCategorySelected(int index)
{
    CustomListController* shared = lists();
    const QList<SubCategoryData> subCategories = shared->businessSubCategoryList.peek();
    // As with the categories, an index outside the rows changes nothing, so the services of the
    // present core business stay.
    if (!BusinessChoice::chooseOnly(subCategorySelection, subCategories.size(), index))
        return;
    updateCoreBusinessController();
    selectedSubCategoryId = subCategories[index].id;

    // The flags go with the services: the next list's rows start unchosen.
    shared->businessServiceList.set({});
    // The chosen ids are cleared along with the rows; otherwise the save would send services of
    // the previous core business in `service_id`.
    selectedServiceIds.set({});
    serviceSelection.set({});
    shared->resetServiceListCache();
    updateServiceNameController();
    if (showValidation.peek())
        showValidation.set(false);

    // The generation rises even when the row has no id. A service load still running is thereby
    // overtaken, and the empty wanted id stops its loop instead of loading again.
    ++m_servicePicks.generation;
    m_servicePicks.wanted = selectedSubCategoryId;
    if (selectedSubCategoryId)
        bx::startDetached(_followServicePicks(), QStringLiteral("business services"));
}

void ProfileDetailController::toggleServiceSelected(qint64 serviceId)
{
    const QList<SubCategoryServiceListData>& services = lists()->businessServiceList.peek();
    // The ids and flags are changed as copies and set only after toggleService has accepted the
    // id, so an unknown service leaves both as they were. Chosen ids 4, 7 become 4 after toggling
    // 7, and 4, 7 again after the next toggle.
    QList<qint64> chosen = selectedServiceIds.peek();
    QList<bool> flags = serviceSelection.peek();
    if (!BusinessChoice::toggleService(services, chosen, flags, serviceId))
        return;
    selectedServiceIds.set(chosen);
    serviceSelection.set(flags);
    updateServiceNameController();
    if (showValidation.peek())
        showValidation.set(false);
}

// A failed sub-category load is logged and the next pick goes on; a service load never throws.
QCoro::Task<void> ProfileDetailController::_followSubCategoryPicks()
{
    return BusinessChoice::followPicks(
        this, &ProfileDetailController::m_subCategoryPicks,
        [](ProfileDetailController* self, qint64 categoryId) -> QCoro::Task<void> {
            // The exception must not leave this lambda: it would end the loop in followPicks, and
            // a pick made during the failed load would never be loaded.
            try {
                co_await self->fetchBusinessSubCategories(categoryId);
            } catch (const std::exception& e) {
                AppLogger::e(QStringLiteral("Error fetching business subcategories: ") + QString::fromUtf8(e.what()));
            }
        },
        [](ProfileDetailController* self) {
            // Rows and flags go together, because the flags are matched to the rows by position.
            self->lists()->businessSubCategoryList.set({});
            self->subCategorySelection.set({});
        });
}

// Works like the sub-category loop, with its own generation, wanted id and running mark, so the
// two lists load independently of each other.
QCoro::Task<void> ProfileDetailController::_followServicePicks()
{
    return BusinessChoice::followPicks(
        this, &ProfileDetailController::m_servicePicks,
        [](ProfileDetailController* self, qint64 subCategoryId) { return self->fetchBusinessServices(subCategoryId); },
        [](ProfileDetailController* self) {
            self->lists()->businessServiceList.set({});
            self->lists()->resetServiceListCache();
            self->serviceSelection.set({});
        });
}

// ---- save -------------------------------------------------------------------------------------

QString ProfileDetailController::getSelectedIds(const QList<SubCategoryData>& items, const QList<bool>& flags)
{
    // Flags and rows are paired by position up to the shorter of the two, and a flagged row
    // without an id is passed over: ids 4, none, 9, all flagged, give "4,9".
    QStringList ids;
    for (qsizetype i = 0; i < flags.size() && i < items.size(); ++i) {
        if (flags[i] && items[i].id)
            ids << QString::number(*items[i].id);
    }
    return ids.join(QLatin1Char(','));
}

QString ProfileDetailController::getBusinessProfileSkippedStorageKey() const
{
    // Either id may be missing, as when no profile is loaded yet; both go on as optionals and
    // skippedKeyFor makes the key from what there is.
    const auto& loaded = profile.peek();
    std::optional<qint64> businessId;
    std::optional<qint64> profileId;
    if (loaded) {
        profileId = loaded->id;
        if (loaded->bussinessProfileData)
            businessId = loaded->bussinessProfileData->id;
    }
    return BusinessProfileCompletionDialog::skippedKeyFor(businessId, profileId);
}

QCoro::Task<void> ProfileDetailController::setBusinessProfileCompletionDialogSkipped()
{
    // The key is taken before the wait for the store, so a profile that changes meanwhile cannot
    // move the mark to another key.
    const QString key = getBusinessProfileSkippedStorageKey();
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    if (store)
        co_await store->setBool(key, true);
}

QCoro::Task<bool> ProfileDetailController::updateBusinessProfile(QStringList files, QString fileLabels, std::vector<MultipartFile> webFiles)
{
    // The press is held until the reset after a successful save, or until the coroutine ends on
    // each of the failing ways out. Without a press nothing is sent and the caller gets false.
    auto press = _startRequest();
    if (!press)
        co_return false;

    // Each text is trimmed and stored as a JSON string, which the blank filter below relies on.
    const auto text = [](const QString& value) { return Json(value.trimmed().toStdString()); };
    Json fields = Json::object();
    fields["category_id"] = selectedCategoryId ? QString::number(*selectedCategoryId).toStdString() : std::string();
    fields["sub_category_id"] = getSelectedIds(lists()->businessSubCategoryList.peek(), subCategorySelection.peek()).toStdString();
    QStringList services;
    for (const qint64 id : selectedServiceIds.peek())
        services << QString::number(id);
    fields["service_id"] = services.join(QLatin1Char(',')).toStdString();
    fields["business_name"] = text(businessName->text());
    fields["gst_number"] = text(businessGstNumber->text());
    fields["pan_number"] = text(businessPanNumber->text());
    fields["light_bill_number"] = text(businessLightBillNumber->text());
    fields["business_address"] = text(businessAddress->text());
    fields["business_location"] = text(businessLocation->text());
    fields["business_city"] = text(businessCity.peek());
    fields["business_state"] = text(businessState.peek());
    fields["business_country"] = text(businessCountry.peek());
    fields["business_latitude"] = text(businessLatitude.peek());
    fields["business_longitude"] = text(businessLongitude.peek());
    fields["business_phone"] = text(businessPhone->text());
    fields["business_countrycode"] = text(callingCodeFor(businessPhoneCountry.peek(), businessPhone->text()));
    fields["business_phone2"] = text(businessPhone2->text());
    fields["business_countrycode2"] = text(callingCodeFor(businessPhoneCountry2.peek(), businessPhone2->text()));
    fields["business_phone3"] = text(businessPhone3->text());
    fields["business_countrycode3"] = text(callingCodeFor(businessPhoneCountry3.peek(), businessPhone3->text()));
    fields["business_email"] = text(businessEmail->text());
    fields["website"] = text(website->text());
    fields["about_business"] = text(aboutBusiness->text());
    fields["business_area"] = text(businessArea.peek());
    // Only fields with some text are sent. get<std::string>() would throw on any other type, so a
    // field added above must be stored as a string as well.
    Json kept = Json::object();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!QString::fromStdString(it.value().get<std::string>()).trimmed().isEmpty())
            kept[it.key()] = it.value();
    }

    // Labels follow the parts: the ready parts, then the local files, the n-th of each taking
    // the n-th label. The tax documents come with the screen's files, each once.
    QStringList labels;
    QStringList given;
    if (!fileLabels.isEmpty()) {
        for (const QString& label : fileLabels.split(QLatin1Char(',')))
            given << label.trimmed();
    }
    // With labels given, a part beyond them is called "other document". With none given no part
    // gets a label at all, so the two cases must be kept apart by the isEmpty checks in the loops.
    const auto labelAt = [&given](qsizetype n) { return n < given.size() ? given[n] : QStringLiteral("other document"); };
    double megabytes = 0;
    // Both loops count from zero against the same labels: "front, tax" with one ready part and two
    // local files gives "front,front,tax".
    for (qsizetype i = 0; i < qsizetype(webFiles.size()); ++i) {
        if (!given.isEmpty())
            labels << labelAt(i);
        megabytes += double(webFiles[size_t(i)].length()) / 1048576.0;
    }
    QStringList paths;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QFileInfo info(files[i]);
        // A skipped file still uses up its place in the labels, since the index and not the number
        // of accepted paths picks the label. For labels "a, b" and a missing first file, the
        // second one is still sent as "b".
        if (files[i].isEmpty() || !info.isFile()) {
            AppLogger::e(QStringLiteral("[updateBusinessProfile] Error processing UI file %1: not a local file").arg(i));
            continue;
        }
        paths << files[i];
        if (!given.isEmpty())
            labels << labelAt(i);
        megabytes += double(info.size()) / 1048576.0;
    }
    // The size is only logged and does not stop the save. The larger limit is tested first, or a
    // 60 MB upload would get the 20 MB warning; exactly 50 falls into the second one.
    if (megabytes > 50)
        AppLogger::w(QStringLiteral("[updateBusinessProfile] WARNING: Total size %1MB exceeds 50MB - may cause memory issues!")
                         .arg(megabytes, 0, 'f', 2));
    else if (megabytes > 20)
        AppLogger::w(QStringLiteral("[updateBusinessProfile] WARNING: Total size %1MB exceeds 20MB - may cause performance issues!")
                         .arg(megabytes, 0, 'f', 2));
    // Added after the blank filter, so this field goes out even when it is empty.
    kept["bussiness_image_status"] = labels.join(QLatin1Char(',')).toStdString();

    MultipartOptions parts;
    parts.fields = kept;
    parts.fileField = QStringLiteral("bussiness_image[]");
    // Ready parts and local files travel separately: the files by path under this name, the ready
    // parts in `multipartFiles`. The latter are moved away here, so their sizes had to be summed
    // up before.
    if (!paths.isEmpty())
        parts.fileFields = {{QStringLiteral("bussiness_image[]"), paths}};
    parts.multipartFiles = std::move(webFiles);
    const auto reply =
        co_await serverUpload<StatusReply>(this, ServerUpload{.endpoint = QStringLiteral("update_business_profile"), .parts = std::move(parts)});

    // The outcomes are told apart in this order: an HTTP error, then no readable record, then a
    // record that reports failure. `reply->` may be used only after the second test, when a record
    // is known to exist.
    if (reply.isHttpError()) {
        QString body = QString::fromUtf8(reply.bodyBytes());
        // The log gets at most the first 200 characters of the body, and the user sees a fixed
        // text instead of what the server sent.
        if (body.size() > 200)
            body = body.left(200) + QStringLiteral("...");
        AppLogger::e(QStringLiteral("[updateBusinessProfile] HTTP error %1: ").arg(reply.statusCode()) + body);
        toastError(QStringLiteral("Failed to update business profile"));
        co_return false;
    }
    if (!reply.hasRecord()) {
        const QString error = reply.errorText();
        AppLogger::e(QStringLiteral("[updateBusinessProfile] EXCEPTION: ") + error);
        // The request helper turns every failure of its own into an ApiException; a reply that
        // came but could not be read is the decoder's.
        AppLogger::e(QStringLiteral("[updateBusinessProfile] Exception type: ")
                     + (reply.transportFailed() ? QStringLiteral("ApiException") : QStringLiteral("DecodeError")));
        // Memory trouble is recognised by the wording of the error alone. It changes what is
        // logged and shown, while the result stays false.
        const bool memory = error.contains(QLatin1String("Out of Memory")) || error.contains(QLatin1String("OutOfMemory"));
        if (memory) {
            AppLogger::e(QStringLiteral("[updateBusinessProfile] MEMORY ERROR DETECTED!"));
            AppLogger::e(QStringLiteral("[updateBusinessProfile] This usually means files are too large or too many files"));
        }
        toastError(QStringLiteral("Error updating business profile: ") +
                   (memory ? QStringLiteral("Files too large. Please compress images or reduce number of files.") : error));
        co_return false;
    }
    // The server answered but refused the save; its own message is shown when messageOr finds one,
    // else the fixed text.
    if (!reply.ok()) {
        const std::optional<QString>& message = reply->message;
        AppLogger::w(QStringLiteral("[updateBusinessProfile] API returned status 0: ") + message.value_or(QStringLiteral("Unknown error")));
        toastError(reply->messageOr(QStringLiteral("Failed to update business profile")));
        co_return false;
    }

    // Released before the dialog work below, so the press is not held while the completion prompt
    // waits for an answer.
    press.reset();
    ModernToast::showSuccess(QStringLiteral("Business profile updated successfully"), nullptr);
    if (AppDialogHelper::openCount() > 0) {
        AppDialogHelper::maybePop();
        co_await pause(250);
    }
    // After a save of the required fields only, the user is asked whether to go on to the full
    // profile. In full mode, or with no navigation root to show the prompt on, the way leads
    // straight home.
    if (formMode.peek() == BusinessProfileFormMode::requiredOnly && bx::Navigation::root()) {
        // The callbacks can run after the controller is gone, hence the guarded pointer. The two
        // ids are copied now, because skipping needs them even then.
        const QPointer<ProfileDetailController> self(this);
        const auto loaded = profile.peek();
        const std::optional<qint64> businessId = loaded && loaded->bussinessProfileData ? loaded->bussinessProfileData->id : std::nullopt;
        const std::optional<qint64> profileId = loaded ? loaded->id : std::nullopt;
        co_await BusinessProfileCompletionDialog::show(
            nullptr,
            [self] {
                if (!self)
                    return;
                // Going on switches the same form to all fields, which is what
                // shouldShowBusinessProfileSection reads.
                self->isLoading.set(false);
                self->formMode.set(BusinessProfileFormMode::fullProfile);
            },
            [self, businessId, profileId] {
                // Only the loading flag depends on the controller; the skip and the way home run
                // in either case.
                if (self)
                    self->isLoading.set(false);
                bx::startDetached(BusinessProfileCompletionDialog::skipAndGoHome(businessId, profileId), QStringLiteral("skip the full profile"));
            });
    } else {
        bx::startDetached(NavigationHelper::navigateToFirstScreenWithIndex0(), QStringLiteral("home after the business profile"));
    }
    // In the prompt case this is reached once the awaited dialog call has ended, in the other case
    // right away, as going home runs detached. The refreshes are only started here, so true means
    // that the profile was saved, not that they are done.
    co_await _afterBusinessProfileSaved();
    co_return true;
}

QCoro::Task<void> ProfileDetailController::_afterBusinessProfileSaved()
{
    // The saved profile is read back (forced) before the count that job-card forms watch rises.
    bx::startDetached([](QPointer<ProfileDetailController> self) -> QCoro::Task<void> {
        // The pointer is a parameter and not a capture: a coroutine keeps its parameters in its
        // own frame, while the captures would die with the temporary lambda at the first
        // suspension.
        if (!self)
            co_return;
        co_await self->fetchUserProfile(true);
        // Tested again, since the controller may have gone during the fetch. Raising the count any
        // earlier would make its watchers read the old profile.
        if (self)
            self->profileUpdateCount.set(self->profileUpdateCount.peek() + 1);
    }(this), QStringLiteral("profile after the business profile save"));
    // These three run side by side with the profile fetch, and none waits for another.
    bx::startDetached(fetchBusinessCategories(), QStringLiteral("categories after the business profile save"));
    bx::startDetached(_refreshBranchesAfterSave(), QStringLiteral("branches after the business profile save"));
    bx::startDetached(_refreshRegistrationStepAfterSave(), QStringLiteral("registration step after the business profile save"));
    co_return;
}

QCoro::Task<void> ProfileDetailController::_refreshBranchesAfterSave()
{
    try {
        // The branch the home was on before the reload: the reload itself resolves a branch
        // into the home, which would hide that the old one is gone.
        std::optional<GetBranchListBranchs> current;
        if (BusinessHomeAccess* before = FeatureSlot<BusinessHomeAccess>::get())
            current = before->activeBranch().peek();
        // The dashboard's own branch controller when it holds one, else the registered one,
        // else a new one.
        BusinessHomeAccess* owner = FeatureSlot<BusinessHomeAccess>::get();
        const QPointer<BranchProfileController> branches(owner && owner->branchProfileController() ? owner->branchProfileController().data()
                                                                                                   : bx::screenController<BranchProfileController>());
        co_await bx::ownedBy(this, branches->refreshBranchList());
        // The home is looked up afresh because it may have been replaced or removed during the
        // reload. The branch controller may be gone as well, and then there is no list to choose
        // from.
        BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get();
        if (!home || !branches)
            co_return;
        home->branchProfileController() = branches;
        const QList<GetBranchListBranchs> list = branches->branchList.peek();
        std::optional<GetBranchListBranchs> chosen;
        // The choice goes from the former branch to the first main branch and then to the first of
        // the list. For branches 4 (under 7) and 7 (main), a home that was on 4 gets the fresh
        // record of 4, while one that was on a vanished 9 gets 7.
        if (current && current->id) {
            for (const GetBranchListBranchs& branch : list) {
                // The current branch has an id at this point, so a row without one cannot match
                // it.
                if (branch.id == current->id) {
                    chosen = branch;
                    break;
                }
            }
        }
        if (!chosen) {
            for (const GetBranchListBranchs& branch : list) {
                if (isMainBranch(branch)) {
                    chosen = branch;
                    break;
                }
            }
        }
        if (!chosen && !list.isEmpty())
            chosen = list.first();
        // An empty list leaves the home's branches as they are.
        if (!chosen)
            co_return;
        // Active and selected branch are set to the same record, so the home does not show one
        // branch while working with another.
        home->activeBranch().set(chosen);
        home->activeBranch().refresh();
        home->selectedBranch().set(chosen);
        home->selectedBranch().refresh();
    } catch (const std::exception& e) {
        // A failure here is only logged: the profile is already saved, and the user has been told
        // so.
        AppLogger::d(QStringLiteral("[updateBusinessProfile] branch refresh ended: ") + QString::fromUtf8(e.what()));
    }
}

namespace {

// A template, so that the business and the salesman home share these steps without a common base
// class.
template <class Home>
QCoro::Task<void> reloadStep(Home* home)
{
    // A missing home is thrown like a failed fetch, so the caller's catch deals with both in the
    // same way.
    if (!home)
        throw std::runtime_error("no home is registered");
    // A home may have neither flag, in which case the pointers are null. Both are changed before
    // fetchStep, so that the fetch already runs with the new values.
    if (bx::Rx<bool>* suppressed = home->profilePromptSuppressed())
        suppressed->set(true);
    if (bx::Rx<bool>* shown = home->profilePromptShown())
        shown->set(false);
    co_await home->fetchStep();
}

} // namespace

QCoro::Task<void> ProfileDetailController::_refreshRegistrationStepAfterSave()
{
    // The business home gets two tries, the second directly after the first fails, and a success
    // ends the whole method. Only when both have failed, which includes no business home being
    // registered, does the salesman home get its single try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            co_await reloadStep(FeatureSlot<BusinessHomeAccess>::get());
            co_return;
        } catch (const std::exception& e) {
            AppLogger::d(QStringLiteral("[updateBusinessProfile] registration step: ") + QString::fromUtf8(e.what()));
        }
    }
    try {
        co_await reloadStep(FeatureSlot<SalesmanHomeAccess>::get());
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("[updateBusinessProfile] salesman registration step: ") + QString::fromUtf8(e.what()));
    }
}
