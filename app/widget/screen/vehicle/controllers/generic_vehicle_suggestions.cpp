// The vehicle name, brand and variant fields' suggestions and what a tapped one fills in.

#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace {

template <class T, class Id>
std::optional<T> firstWithId(const QList<T>& list, const std::optional<Id>& id)
{
    // Two empty optionals compare equal, so without this check an unset id could match a row whose
    // own id is unset. Callers store the nullopt as "nothing selected"; an id that is not in the
    // list ends the same way, and of duplicates the first row wins.
    if (!id)
        return std::nullopt;
    for (const T& entry : list)
        if (entry.id == id)
            return entry;
    return std::nullopt;
}

// A missing pair and a pair without an id both come out as nullopt, so callers need a single test.
template <class Pair>
std::optional<qint64> idOfPair(const std::optional<Pair>& pair)
{
    return pair ? pair->id : std::nullopt;
}

template <class Pair>
QString nameOfPair(const std::optional<Pair>& pair)
{
    return pair ? pair->name.value_or(QString()) : QString();
}

} // namespace

void GenericVehicleController::onVehicleNameChanged(const QString& text)
{
    const QString trimmed = text.trimmed();
    isTypingVehicleName.set(true);
    vehicleNameError.set(trimmed.isEmpty());
    vehicleNameValid.set(!trimmed.isEmpty());
    if (showValidationErrors.peek())
        showValidationErrors.set(false);
    const QPointer<GenericVehicleController> self(this);
    // The text is captured by value, already trimmed, and the controller through a guarded
    // pointer, because the run comes later, when either may have changed or gone. An emptied name
    // is still sent as a request.
    nameDebounceTimer.run([self, trimmed] {
        if (self)
            bx::startDetached(self->customListController->fetchVehicleName(trimmed), QStringLiteral("vehicle name suggestions"));
    });
    // A name with text in it leaves the rest of the form alone. Only an emptied or all-blank name
    // goes on to reset what hangs on it: brand, variant, category, type, fuel and gear.
    if (!trimmed.isEmpty())
        return;
    CustomListController* l = customListController;
    companyBrandController->clear();
    vehicleVariantController->clear();
    companyBrandValid.set(false);
    vehicleVariantValid.set(false);
    brandSuggestions.set({});
    variantSuggestions.set({});
    l->vehicleCompanyList.set({});
    l->vehicleVariantList.set({});
    l->selectedVehicleCategory.set(std::nullopt);
    l->selectedVehicleType.set(std::nullopt);
    l->selectedFuelType.set(std::nullopt);
    l->selectedGearType.set(std::nullopt);
    // Both flags of each pair are lowered, so the emptied choices show neither an error nor a
    // tick.
    for (bx::Rx<bool>* flag : {&l->vehicleCategoryError, &l->vehicleCategoryValid, &l->vehicleTypeError, &l->vehicleTypeValid, &l->fuelTypeError,
                               &l->fuelTypeValid, &l->gearTypeError, &l->gearTypeValid})
        flag->set(false);
}

namespace {

// Copies the maker list once its reply is in, unless the field has moved on to another text
// (whose own request shows its reply).
QCoro::Task<void> askBrands(QPointer<GenericVehicleController> c, QString asked)
{
    co_await bx::ownedBy(c.data(), c->customListController->fetchVehicleCompanies(asked.isEmpty() ? std::nullopt : std::optional<QString>(asked)));
    // The field is trimmed before comparing because the text asked for by typing was trimmed too.
    // If "hon" was asked and the field now reads "honda", the reply for "hon" is not copied.
    if (c->companyBrandController->text().trimmed() == asked)
        c->brandSuggestions.set(c->customListController->vehicleCompanyList.peek());
}

// Follows the same steps as askBrands, with the request narrowed to one vehicle type.
QCoro::Task<void> askVariants(QPointer<GenericVehicleController> c, qint64 typeId, QString asked)
{
    co_await bx::ownedBy(c.data(), c->customListController->fetchVehicleVariants(asked.isEmpty() ? std::nullopt : std::optional<QString>(asked), typeId));
    if (c->vehicleVariantController->text().trimmed() == asked)
        c->variantSuggestions.set(c->customListController->vehicleVariantList.peek());
}

} // namespace

// Unlike the name, an empty brand is no error: it just stops counting as valid, and askBrands then
// sends nullopt in place of a filter text.
void GenericVehicleController::onVehicleBrandChanged(const QString& text)
{
    const QString trimmed = text.trimmed();
    isTypingCompanyBrand.set(true);
    companyBrandError.set(false);
    companyBrandValid.set(!trimmed.isEmpty());
    if (showValidationErrors.peek())
        showValidationErrors.set(false);
    const QPointer<GenericVehicleController> self(this);
    brandDebounceTimer.run([self, trimmed] {
        if (self)
            bx::startDetached(askBrands(self, trimmed), QStringLiteral("vehicle brand suggestions"));
    });
}

void GenericVehicleController::onVehicleVariantChanged(const QString& text)
{
    const QString trimmed = text.trimmed();
    isTypingVehicleVariant.set(true);
    vehicleVariantError.set(false);
    vehicleVariantValid.set(!trimmed.isEmpty());
    if (showValidationErrors.peek())
        showValidationErrors.set(false);
    // Must come before the type check. Otherwise a request queued by an earlier keystroke would
    // still run after the early return below and could refill the list just emptied.
    variantDebounceTimer.cancel();
    const std::optional<qint64> typeId = idOfPair(customListController->selectedVehicleType.peek());
    if (!typeId) {
        variantSuggestions.set({});
        return;
    }
    const QPointer<GenericVehicleController> self(this);
    // The type id is fixed at the keystroke, so the delayed request uses the type that was
    // selected while typing.
    variantDebounceTimer.run([self, id = *typeId, trimmed] {
        if (self)
            bx::startDetached(askVariants(self, id, trimmed), QStringLiteral("vehicle variant suggestions"));
    });
}

// The record is taken by value because the coroutine suspends further down and still needs its own
// copy then. Everything that can be filled from loaded lists is set before the first await.
QCoro::Task<void> GenericVehicleController::onVehicleNameSuggestionTap(FetchVehicleNameVName record)
{
    CustomListController* l = customListController;
    // 1 to 3
    vehicleNameController->setText(record.vName.value_or(QString()));
    vehicleNameValid.set(true);
    l->vehicleNameList.set({});
    companyBrandController->setText(nameOfPair(record.vCompany));
    companyBrandValid.set(!companyBrandController->text().trimmed().isEmpty());
    vehicleVariantController->setText(nameOfPair(record.vVariant));
    vehicleVariantValid.set(!vehicleVariantController->text().trimmed().isEmpty());

    // 4
    const std::optional<qint64> categoryId = idOfPair(record.vCategory);
    l->selectedVehicleCategory.set(firstWithId(l->vehicleCategoryList.peek(), categoryId));
    // Validity follows the lookup, not the record: a category id that is missing from the loaded
    // list clears the selection and leaves it not valid.
    l->vehicleCategoryValid.set(l->selectedVehicleCategory.peek().has_value());

    // 7, 8 need no request: set now, so a slow type list does not hold them back.
    l->selectedFuelType.set(firstWithId(l->fuelTypeList.peek(), idOfPair(record.fuelType)));
    l->fuelTypeValid.set(l->selectedFuelType.peek().has_value());
    l->selectedGearType.set(firstWithId(l->gearTypeList.peek(), idOfPair(record.gearType)));
    l->gearTypeValid.set(l->selectedGearType.peek().has_value());

    // 5
    const QPointer<GenericVehicleController> self(this);
    if (const QString brand = nameOfPair(record.vCompany); !brand.isEmpty())
        bx::startDetached(askBrands(self, brand), QStringLiteral("vehicle brand suggestions"));

    // 6
    const std::optional<qint64> typeId = idOfPair(record.vType);
    const QString variant = nameOfPair(record.vVariant);
    if (categoryId) {
        // The type is looked up in the list this request fills, so the await has to finish before
        // the selection below. A record with a category but no type stops here, with the type
        // selection untouched; with neither, the code below clears it.
        co_await bx::ownedBy(this, l->fetchVehicleTypes(*categoryId));
        if (!typeId)
            co_return;
    }
    l->selectedVehicleType.set(firstWithId(l->vehicleTypeList.peek(), typeId));
    l->vehicleTypeValid.set(l->selectedVehicleType.peek().has_value());
    // Variants are asked for last, and only with a type id, since the request cannot be made
    // without one.
    if (typeId)
        co_await askVariants(self, *typeId, variant);
}

void GenericVehicleController::onVehicleBrandSuggestionTap(const FetchVehicleCompanyCompany& record)
{
    companyBrandController->setText(record.name.value_or(QString()));
    // Read back from the field instead of the record, so that the flag describes the text that
    // really stands there, after any change made on setting it.
    companyBrandValid.set(!companyBrandController->text().trimmed().isEmpty());
    brandSuggestions.set({});
}

void GenericVehicleController::onVehicleVariantSuggestionTap(const VehicleVariantVVariant& record)
{
    vehicleVariantController->setText(record.name.value_or(QString()));
    vehicleVariantValid.set(!vehicleVariantController->text().trimmed().isEmpty());
    variantSuggestions.set({});
}
