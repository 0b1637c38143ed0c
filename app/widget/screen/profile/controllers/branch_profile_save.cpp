// BranchProfileController: the rules of the branch form, its three choices, the place from
// the location search and the multipart save.

#include "app/api/server_call.h"
#include "app/models/entity/search_location_entity.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/business_choice.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QPointer>
#include <QRegularExpression>

#include <exception>

namespace {

using Json = nlohmann::ordered_json;

// Two flags give three states: error, valid, and both off for an optional field left empty.
void setMarks(bx::Rx<bool>& error, bx::Rx<bool>& valid, bool errorOn, bool validOn)
{
    error.set(errorOn);
    valid.set(validOn);
}

QString trimmed(const TextEditingController* text) { return text->text().trimmed(); }

// No country gives an empty text, and the save leaves empty fields out of the request.
QString callingCode(const std::optional<Country>& country) { return country ? country->callingCode : QString(); }

QString variantText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Fifteen significant digits drop the binary noise of a double: 0.30000000000000004 becomes
    // "0.3", and 72.5 stays "72.5". Other types use their own text form.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

} // namespace

// ---- rules -------------------------------------------------------------------------------------

QCoro::Task<bool> BranchProfileController::validateBusinessProfileFields(QList<std::optional<BusinessImage>> fixedImages)
{
    // The rules run from top to bottom and end at the first failure with one toast, so marks
    // further down keep their earlier state until the fields above pass.
    showValidation.set(true);
    isPhotoMissing.set(false);
    const auto fail = [](const QString& message) {
        ModernToast::showError(message, nullptr);
        return false;
    };

    // A parent is required in sub-branch mode, when the loaded branch is a sub-branch, or when a
    // parent was already chosen. Merely having candidates loaded does not count here.
    const bool parentApplies = isSubBranchMode.peek() || (selectedBranch.peek() && selectedBranch.peek()->isSubBranch()) ||
                               selectedParentBranch.peek().has_value();
    const QString parent = trimmed(parentBranchController);
    if (parentApplies && parent.isEmpty()) {
        setMarks(parentBranchError, parentBranchValid, true, false);
        co_return fail(QStringLiteral("Please select Parent Branch"));
    }
    if (!parent.isEmpty())
        setMarks(parentBranchError, parentBranchValid, false, true);

    // The first entry of fixedImages is the card or board photo, so the caller's order matters. An
    // empty list, an empty first entry and an image that is not present fail alike.
    const std::optional<BusinessImage> board = fixedImages.isEmpty() ? std::nullopt : fixedImages.first();
    const bool hasBoard = board && board->isPresent();
    if (!hasBoard)
        co_return fail(QStringLiteral("Please add Card/Board photo"));

    if (trimmed(businessNameController).isEmpty()) {
        businessNameError.set(true);
        co_return fail(QStringLiteral("Please enter Business Name"));
    }
    setMarks(businessNameError, businessNameValid, false, true);

    const QString phone = trimmed(phoneController);
    // The phone may be left empty, which switches both marks off. A given number has to pass the
    // rules of the chosen country, whose own message is preferred for the toast.
    if (!phone.isEmpty()) {
        const ValidationResult result = MobileValidator::validateMobile(phone, businessCountry.peek());
        if (!result.isValid) {
            setMarks(phoneError, phoneValid, true, false);
            co_return fail(result.errorMessage.value_or(QStringLiteral("Please enter a valid Business Phone Number")));
        }
        setMarks(phoneError, phoneValid, false, true);
    } else {
        setMarks(phoneError, phoneValid, false, false);
    }

    // Static, so the pattern is compiled once and not for each check. It is the same pattern as
    // isEmailAddress in branch_profile_form.cpp; change both together, or the initial marks and
    // the save will disagree.
    static const QRegularExpression emailPattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    const QString email = trimmed(emailController);
    if (!email.isEmpty()) {
        if (!emailPattern.match(email).hasMatch()) {
            setMarks(emailError, emailValid, true, false);
            co_return fail(QStringLiteral("Please enter a valid Business Email"));
        }
        setMarks(emailError, emailValid, false, true);
    } else {
        setMarks(emailError, emailValid, false, false);
    }

    // The shown text is checked, not the chosen id, so the methods that choose a category must
    // keep the two in step.
    if (trimmed(natureOfBusinessController).isEmpty()) {
        categoryError.set(true);
        co_return fail(QStringLiteral("Please select Nature of Business"));
    }
    setMarks(categoryError, categoryValid, false, true);

    // Required when the chosen category has sub-categories. With an empty list the user has
    // nothing to pick, and the save goes on without one.
    if (!lists()->businessSubCategoryList.peek().isEmpty()) {
        if (trimmed(coreBusinessController).isEmpty()) {
            subCategoryError.set(true);
            co_return fail(QStringLiteral("Please select Core Business"));
        }
        setMarks(subCategoryError, subCategoryValid, false, true);
    }

    const QString services = trimmed(serviceNameController);
    // Services are optional, but a shown text without ids would send nothing for what the user
    // sees, so this mismatch is refused.
    if (!services.isEmpty() && selectedServiceIds.peek().isEmpty()) {
        serviceError.set(true);
        co_return fail(QStringLiteral("Please select at least one service"));
    }
    serviceError.set(false);
    if (!services.isEmpty())
        serviceValid.set(true);

    if (!trimmed(locationController).isEmpty()) {
        setMarks(locationError, locationValid, false, true);
    } else {
        // Without a location text one is built from the parts known. City "Pune", no state and
        // country "India" give "Pune, India"; blank parts leave no stray comma.
        QStringList parts;
        for (const QString& part : {businessCity.peek(), businessState.peek(), businessCountryName.peek()}) {
            if (!part.trimmed().isEmpty())
                parts << part.trimmed();
        }
        if (parts.isEmpty()) {
            setMarks(locationError, locationValid, true, false);
            co_return fail(QStringLiteral("Please select Location"));
        }
        locationController->setText(parts.join(QStringLiteral(", ")));
        if (trimmed(addressController).isEmpty())
            co_return fail(QStringLiteral("Please select Location"));
    }

    // An empty address is no error at this point; the valid mark is set when there is text.
    addressError.set(false);
    if (!trimmed(addressController).isEmpty())
        addressValid.set(true);
    co_return true;
}

// ---- choices -------------------------------------------------------------------------------------

void BranchProfileController::toggleCategorySelected(int index)
{
    CustomListController* shared = lists();
    const QList<CategoryData> categories = shared->businessCategoryList.peek();
    // The row is read by this index further down without another check, so a false result has to
    // end the method before that.
    if (!BusinessChoice::chooseOnly(categorySelection, categories.size(), index))
        return;
    // Reads the flags that chooseOnly has just set, so it has to come after that call.
    updateNatureOfBusinessController();
    selectedCategoryId = categories[index].id;
    coreBusinessController->clear();
    subCategorySelection.set({});
    // The services of the previous core business go, and a load of them still running is
    // overtaken: nothing of it may come back.
    ++m_servicePicks.generation;
    m_servicePicks.wanted.reset();
    shared->businessServiceList.set({});
    selectedServiceIds.set({});
    // Called after the ids were emptied, so it clears the service text and its valid mark.
    updateServiceNameController();
    showValidation.set(false);
    // A category without an id has nothing to load by. The choice itself stands, but no request is
    // started.
    if (!selectedCategoryId)
        return;
    ++m_subCategoryPicks.generation;
    // The pick is stored before the task starts, because the task is given the record of picks and
    // not the id.
    m_subCategoryPicks.wanted = selectedCategoryId;
    bx::startDetached(_followSubCategoryPicks(), QStringLiteral("branch sub-categories"));
}

void BranchProfileController::toggleSubCategorySelected(int index)
{
    // Choosing a sub-category replaces the services below it. The old rows, ids and names go at
    // once, before the new list arrives, so a service of the former choice cannot be saved with
    // this one.
    CustomListController* shared = lists();
    const QList<SubCategoryData> subCategories = shared->businessSubCategoryList.peek();
    if (!BusinessChoice::chooseOnly(subCategorySelection, subCategories.size(), index))
        return;
    updateCoreBusinessController();
    selectedSubCategoryId = subCategories[index].id;
    shared->businessServiceList.set({});
    selectedServiceIds.set({});
    updateServiceNameController();
    showValidation.set(false);
    ++m_servicePicks.generation;
    // Stored even when the row has no id: together with the raised generation this replaces the
    // wish of an earlier pick, although no new load is started then.
    m_servicePicks.wanted = selectedSubCategoryId;
    if (selectedSubCategoryId)
        bx::startDetached(_followServicePicks(), QStringLiteral("branch services"));
}

void BranchProfileController::toggleServiceSelected(qint64 serviceId)
{
    const QList<SubCategoryServiceListData> services = lists()->businessServiceList.peek();
    // Ids and flags are changed as local copies and published after the toggle succeeded, so an
    // unknown service leaves both as they were.
    QList<qint64> chosen = selectedServiceIds.peek();
    QList<bool> flags = serviceSelection.peek();
    if (!BusinessChoice::toggleService(services, chosen, flags, serviceId))
        return;
    selectedServiceIds.set(chosen);
    serviceSelection.set(flags);
    // The names in the list's order.
    QStringList names;
    for (const SubCategoryServiceListData& service : services) {
        // Walks the rows, not the ids: with rows 4, 9 and chosen ids 9, 4 the name of 4 comes
        // first. A chosen id without a row adds no name.
        if (service.id && chosen.contains(*service.id))
            names << service.name.value_or(QString());
    }
    serviceNameController->setText(names.join(QStringLiteral(", ")));
    serviceValid.set(!names.isEmpty());
    serviceError.set(false);
    showValidation.set(false);
}

// The loaders log a failure and go on with the next pick; an owner gone ends the loop.
QCoro::Task<void> BranchProfileController::_followSubCategoryPicks()
{
    return BusinessChoice::followPicks(
        this, &BranchProfileController::m_subCategoryPicks,
        [](BranchProfileController* self, qint64 categoryId) -> QCoro::Task<void> {
            try {
                co_await self->fetchBusinessSubCategories(categoryId);
            } catch (const bx::OwnerGone&) {
                throw;
            } catch (const std::exception& e) {
                AppLogger::e(QStringLiteral("Error fetching business subcategories: ") + QString::fromUtf8(e.what()));
            }
        },
        [](BranchProfileController* self) {
            // Rows and flags are emptied together, since flag i speaks about row i.
            self->lists()->businessSubCategoryList.set({});
            self->subCategorySelection.set({});
        });
}

QCoro::Task<void> BranchProfileController::_followServicePicks()
{
    return BusinessChoice::followPicks(
        this, &BranchProfileController::m_servicePicks,
        [](BranchProfileController* self, qint64 subCategoryId) -> QCoro::Task<void> {
            // The try sits inside the handler of one pick, so a failed load is dealt with here and
            // does not reach the code that walks through the picks.
            try {
                co_await self->fetchBusinessServices(subCategoryId);
            } catch (const bx::OwnerGone&) {
                throw;
            } catch (const std::exception& e) {
                AppLogger::e(QStringLiteral("Error fetching business services: ") + QString::fromUtf8(e.what()));
            }
        },
        [](BranchProfileController* self) {
            self->lists()->businessServiceList.set({});
            self->serviceSelection.set({});
        });
}

QString BranchProfileController::getSelectedIds(const QList<SubCategoryData>& list, const QList<bool>& flags)
{
    return ProfileDetailController::getSelectedIds(list, flags);
}

std::optional<int> BranchProfileController::getExpectedBusinessPhoneLength() const
{
    return MobileValidator::getExpectedLength(businessCountry.peek());
}

// ---- place ---------------------------------------------------------------------------------------

void BranchProfileController::updateLocationFromSelectedPlace(const QVariantMap& result)
{
    // A key missing from the map gives an empty text, which overwrites the old value. Parts of the
    // previous place therefore do not mix with the new one.
    businessCity.set(result.value(QStringLiteral("city")).toString());
    businessState.set(result.value(QStringLiteral("state")).toString());
    businessCountryName.set(result.value(QStringLiteral("country")).toString());
    businessLatitude.set(variantText(result.value(QStringLiteral("lat"))));
    businessLongitude.set(variantText(result.value(QStringLiteral("lng"))));
    const QVariant place = result.value(QStringLiteral("place"));
    // The exact type is asked for besides convertibility, so the value is read as the stored place
    // itself and not as the result of a conversion.
    if (place.canConvert<SearchLocationPlaces>() && place.metaType() == QMetaType::fromType<SearchLocationPlaces>())
        locationController->setText(place.value<SearchLocationPlaces>().formattedAddress.value_or(QString()));

    const QString location = locationController->text();
    // Parts the search did not give are taken from the address text, counted from its end. "12
    // Hill Road, Pune, Maharashtra 411001, India" has four parts: the last is the country, the one
    // before it the state, the one before that the city.
    if ((businessCity.peek().isEmpty() || businessState.peek().isEmpty() || businessCountryName.peek().isEmpty()) && !location.isEmpty()) {
        QStringList parts = location.split(QLatin1Char(','));
        for (QString& part : parts)
            part = part.trimmed();
        const qsizetype n = parts.size();
        if (businessCountryName.peek().isEmpty() && n >= 1)
            businessCountryName.set(parts[n - 1]);
        // Needs two parts at least, and the digits of a postal code are cut out: "Maharashtra
        // 411001" becomes "Maharashtra".
        if (businessState.peek().isEmpty() && n >= 2) {
            static const QRegularExpression digits(QStringLiteral("\\d+"));
            businessState.set(QString(parts[n - 2]).remove(digits).trimmed());
        }
        // Asks for three parts, so a short text such as "Pune, India" leaves the city empty
        // instead of reading before the start of the list.
        if (businessCity.peek().isEmpty() && n >= 3)
            businessCity.set(parts[n - 3]);
    }
    locationError.set(false);
    locationValid.set(!location.isEmpty());
    showValidation.set(false);
}

// ---- save ----------------------------------------------------------------------------------------

QCoro::Task<bool> BranchProfileController::addUpdateBusinessProfile(QStringList files, QString fileLabels,
                                                                    QList<std::optional<BusinessImage>> fixedImages, QString userName)
{
    // The form is checked before the save is claimed, so a failed check leaves nothing to give
    // back.
    if (!co_await validateBusinessProfileFields(std::move(fixedImages)))
        co_return false;
    if (existingUserId.peek().isEmpty()) {
        ModernToast::showError(QStringLiteral("Please complete mobile and email verification first"), nullptr);
        co_return false;
    }
    // A save that cannot be claimed ends without a toast. The claim is a local of the coroutine
    // and lives until it returns, so it covers the upload and the refresh of the list that
    // follows.
    auto press = m_save.tryStart();
    if (!press)
        co_return false;

    // Id 0 counts as a new branch. Add and update use the same endpoint; the branch_id field makes
    // the difference.
    const bool isUpdate = editingBranchId && *editingBranchId != 0;
    const std::optional<GetBranchListBranchs> current = selectedBranch.peek();
    const std::optional<GetBranchListBranchs> parent = selectedParentBranch.peek();
    // One sign of a sub-branch is enough, and the result picks both the endpoint and whether a
    // parent id is sent.
    const bool isSub = isSubBranchMode.peek() || parent.has_value() || (current && current->isSubBranch());
    const QString endpoint = isSub ? QStringLiteral("sub_branch_add_update_business_profile") : QStringLiteral("main_branch_add_update_business_profile");

    // Values go in as trimmed strings, numbers included. The filter further down reads each value
    // as a std::string, and nlohmann's get would throw on a number.
    const auto text = [](const QString& value) { return Json(value.trimmed().toStdString()); };
    Json fields = Json::object();
    fields["user_id"] = text(existingUserId.peek());
    fields["username"] = text(userName);
    if (isUpdate)
        fields["branch_id"] = std::to_string(*editingBranchId);
    if (isSub) {
        QString parentId;
        // The parent chosen in the form wins over the ids stored in the loaded branch. If none of
        // the three has a value, the field is left out.
        if (parent && parent->id)
            parentId = QString::number(*parent->id);
        else if (current && !current->subBranchId.isEmpty())
            parentId = current->subBranchId.text();
        else if (current && !current->mainBranchId.isEmpty())
            parentId = current->mainBranchId.text();
        if (!parentId.isEmpty())
            fields["main_branch_id"] = parentId.toStdString();
    }
    fields["category_id"] = selectedCategoryId ? std::to_string(*selectedCategoryId) : std::string();
    fields["sub_category_id"] = getSelectedIds(lists()->businessSubCategoryList.peek(), subCategorySelection.peek()).toStdString();
    QStringList serviceIds;
    // The ids are joined in the order they were chosen, for example "9,4". They come from the ids
    // and not from the row flags, so a chosen service without a row is sent too.
    for (const qint64 id : selectedServiceIds.peek())
        serviceIds << QString::number(id);
    fields["service_id"] = serviceIds.join(QLatin1Char(',')).toStdString();
    fields["business_name"] = text(businessNameController->text());
    fields["gst_number"] = text(gstNumberController->text());
    // The PAN, the light bill number and the phones go out under two names with the same value, so
    // a change to one line of a pair belongs in the other as well.
    fields["pan_number"] = text(panNumberController->text());
    fields["business_pan_number"] = text(panNumberController->text());
    fields["light_bill_number"] = text(lightBillNumberController->text());
    fields["business_light_bill_number"] = text(lightBillNumberController->text());
    fields["business_address"] = text(addressController->text());
    fields["business_location"] = text(locationController->text());
    fields["business_area"] = text(businessCity.peek());
    fields["business_city"] = text(businessCity.peek());
    fields["business_state"] = text(businessState.peek());
    fields["business_country"] = text(businessCountryName.peek());
    fields["business_latitude"] = text(businessLatitude.peek());
    fields["business_longitude"] = text(businessLongitude.peek());
    fields["business_countrycode"] = text(callingCode(businessCountry.peek()));
    fields["business_phone"] = text(phoneController->text());
    fields["business_phoneno"] = text(phoneController->text());
    fields["business_countrycode2"] = text(callingCode(businessCountry2.peek()));
    fields["business_phone2"] = text(phone2Controller->text());
    fields["business_phoneno2"] = text(phone2Controller->text());
    fields["business_countrycode3"] = text(callingCode(businessCountry3.peek()));
    fields["business_phone3"] = text(phone3Controller->text());
    fields["business_phoneno3"] = text(phone3Controller->text());
    fields["business_email"] = text(emailController->text());
    fields["website"] = text(websiteController->text());
    fields["about_business"] = text(aboutBusinessController->text());

    // The documents first, then the screen's files. A document the screen's files carry as
    // well goes once: the server would otherwise store it twice.
    QStringList paths;
    QStringList labels;
    const struct {
        const FileRx* image;
        const FileRx* pdf;
        const char* label;
    } documents[] = {{&gstDocumentFile, &gstDocumentPdf, "gst"}, {&panDocumentFile, &panDocumentPdf, "pan"},
                     {&lightBillDocumentFile, &lightBillDocumentPdf, "light_bill"}};
    for (const auto& document : documents) {
        // One file for each document: the image if there is one, otherwise the PDF.
        const std::optional<QString> file = document.image->peek() ? document.image->peek() : document.pdf->peek();
        if (file && !file->isEmpty()) {
            // Path and label are added together. Their positions have to agree, because the labels
            // are sent as one comma-joined text next to the list of files.
            paths << *file;
            labels << QString::fromLatin1(document.label);
        }
    }
    QStringList given;
    if (!fileLabels.isEmpty()) {
        for (const QString& label : fileLabels.split(QLatin1Char(',')))
            given << label.trimmed();
    }
    // The label is taken by the file's place in the given list, counting the skipped ones. For
    // files "a", "", "b" and labels "x,y,z" the result is a with x and b with z. QList's value
    // gives an empty label when there are fewer labels than files.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files[i].isEmpty() || paths.contains(files[i]))
            continue;
        paths << files[i];
        labels << given.value(i);
    }
    fields["bussiness_image_status"] = labels.join(QLatin1Char(',')).toStdString();

    Json kept = Json::object();
    // Empty values are left out of the request instead of being sent as empty text. That is why
    // the lines above may add a field without testing it first.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!QString::fromStdString(it.value().get<std::string>()).isEmpty())
            kept[it.key()] = it.value();
    }
    MultipartOptions parts;
    parts.fields = kept;
    parts.fileField = QStringLiteral("bussiness_image[]");
    // The file part is added when there is at least one path; otherwise the request carries the
    // text fields alone.
    if (!paths.isEmpty())
        parts.fileFields = {{QStringLiteral("bussiness_image[]"), paths}};

    AppLogger::d(QStringLiteral("🚀 [BranchSubmit] Calling endpoint: ") + endpoint + QStringLiteral(" | isUpdate: ") +
                 (isUpdate ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" (editingBranchId: ") +
                 (editingBranchId ? QString::number(*editingBranchId) : QStringLiteral("null")) + QStringLiteral(") | isSub: ") +
                 (isSub ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" | hasUser: ") +
                 (existingUserId.peek().isEmpty() ? QStringLiteral("false") : QStringLiteral("true")));
    const auto reply = co_await serverUpload<StatusReply>(this, ServerUpload{.endpoint = endpoint, .parts = std::move(parts)});

    // The checks go from the outside in: an HTTP error, then a reply without a usable record, then
    // a record that reports a refusal. The later ones read the record, so the order has to stay.
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to update branch business profile"), nullptr);
        co_return false;
    }
    if (!reply.hasRecord()) {
        const QString error = QStringLiteral("Error updating branch business profile: ") + reply.errorText();
        AppLogger::e(error);
        ModernToast::showError(error, nullptr);
        co_return false;
    }
    if (!reply.ok()) {
        // The server's own message is preferred, and the fixed text is the fallback.
        ModernToast::showError(reply->messageOr(QStringLiteral("Something went wrong")), nullptr);
        co_return false;
    }
    ModernToast::showSuccess(QStringLiteral("Branch business profile updated successfully"), nullptr);
    // The list is awaited, so the caller gets true after the refresh has ended. The profile is
    // reloaded detached and does not hold the result back.
    co_await refreshBranchList();
    _tryRefreshProfileData();
    co_return true;
}

void BranchProfileController::_tryRefreshProfileData()
{
    // The branch is already saved here, so an exception while finding the profile controller or
    // starting its reload is logged and does not turn the save into a failure.
    try {
        auto* profile = bx::screenController<ProfileDetailController>();
        bx::startDetached(profile->fetchUserProfile(), QStringLiteral("profile after branch save"));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing profile data after branch creation: ") + QString::fromUtf8(e.what()));
    }
}
