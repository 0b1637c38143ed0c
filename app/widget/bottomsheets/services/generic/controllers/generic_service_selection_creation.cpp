// Creating a missing service, part or complaint from the picker (by name, or through the
// catalogue form), editing a listed one in the catalogue form, and creating an AMC plan. Each
// created item ends up picked.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/models/json/number_text.h"
#include "app/utils/helper/core_business_refresh_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_form_pages.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_support.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/amc/controllers/amc_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

using Json = nlohmann::ordered_json;
using jobsheet_reply::member;

namespace {

// Both sides of a name comparison go through this key, so "  Oil Filter " and "oil filter" count
// as the same item. An absent name and a blank one give the same empty key.
QString nameKey(const std::optional<QString>& name) { return name.value_or(QString()).trimmed().toLower(); }

// Null entries are skipped and the first match wins. A row without an id counts as 0, which is why
// the quick-add methods look up by id only when the server gave an id of 1 or more.
template <class Row>
std::shared_ptr<Row> rowWithId(const QList<std::shared_ptr<Row>>& rows, qint64 id)
{
    for (const auto& row : rows) {
        if (row && row->id.value_or(0) == id)
            return row;
    }
    return nullptr;
}

// The match ignores case and outer spaces. If two rows share a name, the one earlier in the list
// is returned, so the order of the fetched list decides.
template <class Row>
std::shared_ptr<Row> rowNamed(const QList<std::shared_ptr<Row>>& rows, const QString& name)
{
    const QString wanted = nameKey(name);
    for (const auto& row : rows) {
        if (row && nameKey(row->name) == wanted)
            return row;
    }
    return nullptr;
}

// Complaints are held by value rather than through shared pointers, so the caller gets a copy that
// stays valid when the list is reloaded or changed afterwards.
std::optional<ComplainListComplaints> complaintWith(const QList<ComplainListComplaints>& rows, std::function<bool(const ComplainListComplaints&)> match)
{
    for (const ComplainListComplaints& row : rows) {
        if (match(row))
            return row;
    }
    return std::nullopt;
}

// The first present key of the list (a pair names a member of an object), as a whole number.
std::optional<qint64> newId(const Json& reply, std::initializer_list<std::pair<const char*, const char*>> keys)
{
    for (const auto& [outer, inner] : keys) {
        // A null inner name marks a top-level key. For {"service": {"id": 57}} there is no
        // service_id, so the second pair gives 57. A service_id of 0 is present and ends the
        // search at once; the caller then falls back to matching by name.
        const Json& value = inner ? member(member(reply, outer), inner) : member(reply, outer);
        if (!value.is_null())
            return picker::idValue(value);
    }
    return std::nullopt;
}

// The result refers into the reply itself, so the reply must outlive it. Keys are tried in order,
// and a key holding something other than an object is passed over.
const Json& recordObject(const Json& reply, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const Json& value = member(reply, key);
        if (value.is_object())
            return value;
    }
    // It is static so that the returned reference stays valid after the function ends. Being a
    // null value, it fails the is_object() test the callers make.
    static const Json none;
    return none;
}

// An absent or null member gives no value rather than an empty string, which lets callers chain a
// fallback with value_or, such as the name the user typed.
std::optional<QString> textMember(const Json& object, const char* key)
{
    const Json& value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    return jobsheet_reply::plainText(value);
}

// The type is tested before the value because QVariant also converts numbers and strings to bool.
// A form dismissed without a result, or closed with something other than a bool, counts as
// cancelled.
bool closedWithTrue(const QVariant& result) { return result.typeId() == QMetaType::Bool && result.toBool(); }

// The registered form controller goes however the open ends, also when the picker goes first.
class FormRegistration {
public:
    explicit FormRegistration(QString tag) : m_tag(std::move(tag)) {}
    // A copy would remove the same tag a second time when it is destroyed, so exactly one object
    // stands for each registration.
    FormRegistration(const FormRegistration&) = delete;
    FormRegistration& operator=(const FormRegistration&) = delete;
    ~FormRegistration() { bx::remove<GenericProductServiceController>(m_tag, true); }

private:
    QString m_tag;
};

// The counterpart of FormRegistration for the plan form. It carries no tag, because openAddAmcPlan
// takes the controller from the registry without one.
class AmcRegistration {
public:
    AmcRegistration() = default;
    AmcRegistration(const AmcRegistration&) = delete;
    AmcRegistration& operator=(const AmcRegistration&) = delete;
    ~AmcRegistration() { bx::remove<AmcController>({}, true); }
};

// The business category of the signed-in profile into the form's inputs; with `kind`, a
// failure is logged instead of passed on.
QCoro::Task<void> loadCoreBusinessInto(QPointer<GenericProductServiceController> form, std::optional<QString> kind)
{
    try {
        auto* profile = bx::screenController<ProfileDetailController>();
        // The helper is a local of the coroutine, so it lives in the coroutine frame and survives
        // while the load is suspended.
        CoreBusinessRefreshHelper helper(profile);
        if (form)
            co_await helper.loadCoreBusinessFromProfile(*form->coreBusinessController, form->coreBusiness, form->coreBusinessId);
    } catch (const std::exception& e) {
        // The add form passes no kind, so its failure reaches whoever awaits the loader. The edit
        // form passes one, so a failed category load is logged and _fillEditForm goes on to load
        // the item itself.
        if (!kind)
            throw;
        AppLogger::e(QStringLiteral("onLoadCoreBusiness %1 failed: ").arg(*kind) + QString::fromUtf8(e.what()));
    }
}

GenericProductServiceController::CoreBusinessLoader coreBusinessLoader(std::optional<QString> kind = std::nullopt)
{
    // The form keeps this loader and calls it later, so the kind is captured by value. The form is
    // handed on as a QPointer, which turns null if the form is deleted.
    return [kind](GenericProductServiceController& form) { return loadCoreBusinessInto(QPointer(&form), kind); };
}

QCoro::Task<QVariant> openForm(GenericProductServiceController* form, ProductServiceFormArgs args)
{
    // Pages registered in the feature slot take precedence; without them the form is pushed
    // directly. Both routes give the QVariant that closedWithTrue later reads as saved or
    // cancelled.
    if (PickerFormPages* pages = FeatureSlot<PickerFormPages>::get())
        co_return co_await pages->openProductServiceForm(form, std::move(args));
    co_return co_await pushProductServiceForm(form, std::move(args));
}

QCoro::Task<QVariant> openPlanForm(AmcController* form)
{
    if (PickerFormPages* pages = FeatureSlot<PickerFormPages>::get())
        co_return co_await pages->openAmcForm(form);
    co_return co_await pushAmcForm(form);
}

// The request of a quick add. Its reply when the server created the item; otherwise nothing,
// after the toast of a refusal or an error (an HTTP failure ends silently).
QCoro::Task<std::optional<Json>> sendQuickAdd(GenericServiceSelectionController* self, QString endpoint, Json body, QString kind)
{
    // The order of the checks below matters: an exception is reported first, then a reply without
    // a record ends quietly, and only then is the status read, since the JSON exists only when
    // there is a record.
    const auto reply = co_await serverCall<jobsheet_reply::JsonReply>(self, {.endpoint = endpoint, .body = std::move(body)});
    const QString failed = QStringLiteral("Failed to add ") + kind;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error adding %1: ").arg(kind) + reply.errorText());
        ModernToast::showError(failed + QStringLiteral(": ") + reply.errorText(), nullptr);
        co_return std::nullopt;
    }
    if (!reply.hasRecord())
        co_return std::nullopt;
    if (!bx::json::isSuccess(member(reply->json(), "status"), bx::json::SuccessRule::NumberOne)) {
        // The server's own message is preferred, because it can name the reason for the refusal.
        // The general text, such as "Failed to add part", is used only when that message is empty.
        const QString message = jobsheet_reply::messageOf(reply->json());
        ModernToast::showError(message.isEmpty() ? failed : message, nullptr);
        co_return std::nullopt;
    }
    co_return reply->json();
}

} // namespace

// ---- rights ----

QCoro::Task<bool> GenericServiceSelectionController::_mayAddItems(QWidget* context)
{
    // Looking up the login type suspends, and the widget can be destroyed meanwhile. The original
    // pointer is afterwards used only to tell whether a widget was given at all; the quick adds
    // pass none and so skip the check that it still exists.
    const QPointer<QWidget> screen(context);
    const std::optional<QString> login = co_await bx::ownedBy(this, LoginTypeHelper::getLoginType());
    if (context && !screen)
        co_return false;
    // Only these two employee logins are held to the add right; other logins may add without the
    // rights being consulted.
    if (login != Role::kGarageEmployee && login != Role::kShopEmployee)
        co_return true;
    // Rights that have not loaded yet deny; the server stays the authority.
    auto* rights = bx::screenController<EmployeePermissionController>();
    co_return rights->checkAddProductServicePermission(screen.data());
}

// ---- quick add by name ----

QCoro::Task<void> GenericServiceSelectionController::serviceAdd(QString name)
{
    if (!co_await _mayAddItems(nullptr))
        co_return;
    Json body{{"name", name.toStdString()}};
    // In the expense picker the new entry has to be created as an expense, so the request carries
    // the extra field. For other entry types the field is left out.
    if (entryType.peek() == QLatin1String("GstExpense"))
        body["service_type"] = "expense";
    const std::optional<Json> created = co_await sendQuickAdd(this, QStringLiteral("service_create"), std::move(body), QStringLiteral("service"));
    if (!created)
        co_return;
    const Json answer = *created;
    lastServiceSearch.reset();
    newServiceController->clear();
    // The reload repeats the employee filter of the last service fetch, so the user keeps seeing
    // the same list. It is kept in a variable because a second fetch may be needed below.
    const CatalogueQuery reload{.reset = true, .employeeId = lastServiceEmployeeId, .employeeIds = lastServiceEmployeeIds};
    co_await fetchServiceList(reload);

    const std::optional<qint64> id = newId(answer, {{"service_id", nullptr}, {"service", "id"}});
    std::shared_ptr<ServiceListVehicleService> found;
    // Without a usable id the typed name is the only link to the new item, so the reloaded list is
    // searched by name. No row is built in this case, and nothing is picked if the name is not
    // listed.
    if (!id || *id < 1) {
        found = rowNamed(serviceList.peek(), name);
    } else {
        found = rowWithId(serviceList.peek(), *id);
        // The first reload may not contain the new item. One more fetch is tried before the row is
        // built from the reply.
        if (!found) {
            co_await fetchServiceList(reload);
            found = rowWithId(serviceList.peek(), *id);
        }
        // Last resort, when both reloads lack the id but the reply holds the record. With
        // {"service": {"id": 57, "name": "Wash"}} a row 57 named "Wash" is appended at price 0, so
        // the item can still be picked. The shared pointer is also what the selection step below
        // reads.
        if (const Json& object = recordObject(answer, {"service"}); !found && object.is_object()) {
            auto built = std::make_shared<ServiceListVehicleService>();
            built->id = *id;
            built->name = textMember(object, "name").value_or(name);
            built->isFavourite = QStringLiteral("0");
            built->price = 0.0;
            serviceList.update([&](QList<ServiceRow>& rows) { rows.append(built); });
            found = built;
        }
    }
    // A new item is picked, never unpicked.
    if (found && !isServiceSelected(*found))
        toggleServiceSelection(*found);
}

QCoro::Task<void> GenericServiceSelectionController::vehicleProductsAdd(QString name)
{
    if (!co_await _mayAddItems(nullptr))
        co_return;
    const std::optional<Json> created =
        co_await sendQuickAdd(this, QStringLiteral("product_create"), Json{{"name", name.toStdString()}}, QStringLiteral("part"));
    if (!created)
        co_return;
    const Json answer = *created;
    lastVehicleProductSearch.reset();
    newVehicleProductController->clear();
    const CatalogueQuery reload{.reset = true, .employeeId = lastVehicleProductEmployeeId, .employeeIds = lastVehicleProductEmployeeIds};
    co_await fetchSpareproductList(reload);

    // The id can come under three names, tried in this order. {"part": {"id": 9}} has no
    // product_id, so the second pair yields 9 and the product object is not looked at.
    const std::optional<qint64> id = newId(answer, {{"product_id", nullptr}, {"part", "id"}, {"product", "id"}});
    std::shared_ptr<VehicleProductListVehicleProducts> found;
    if (!id || *id < 1) {
        found = rowNamed(vehicleproductList.peek(), name);
    } else {
        found = rowWithId(vehicleproductList.peek(), *id);
        if (!found) {
            co_await fetchSpareproductList(reload);
            found = rowWithId(vehicleproductList.peek(), *id);
        }
        // The same fallback as in serviceAdd, except that the record may sit under any of three
        // keys; the first one that holds an object is used.
        if (const Json& object = recordObject(answer, {"service", "part", "product"}); !found && object.is_object()) {
            auto built = std::make_shared<VehicleProductListVehicleProducts>();
            built->id = *id;
            built->name = textMember(object, "name").value_or(name);
            built->isFavourite = QStringLiteral("0");
            built->price = 0.0;
            // Stock is read from quantity, then from stock_quantity. If the reply has neither, the
            // step below stores an empty string, so the built row always has a quantity value.
            built->quantity = textMember(object, "quantity") ? textMember(object, "quantity") : textMember(object, "stock_quantity");
            if (!built->quantity)
                built->quantity = QString();
            built->stockMaintain = textMember(object, "stock_maintain").value_or(QString());
            vehicleproductList.update([&](QList<PartRow>& rows) { rows.append(built); });
            found = built;
        }
    }
    if (found && !isVehicleProductSelected(*found))
        toggleVehicleProductsSelection(*found);
}

QCoro::Task<void> GenericServiceSelectionController::complainServiceadd(QString name)
{
    if (!co_await _mayAddItems(nullptr))
        co_return;
    const std::optional<Json> created =
        co_await sendQuickAdd(this, QStringLiteral("complaint_add"), Json{{"name", name.toStdString()}}, QStringLiteral("complaint"));
    if (!created)
        co_return;
    const Json answer = *created;
    lastComplaintSearch.reset();
    newComplaintController->clear();
    // Complaints are reloaded without an employee filter, unlike services and parts, whose last
    // filter is repeated.
    co_await complaintServiceList({.reset = true});

    const std::optional<qint64> id = newId(answer, {{"complaint_id", nullptr}, {"complaint", "id"}});
    std::optional<ComplainListComplaints> found;
    if (!id || *id < 1) {
        const QString wanted = nameKey(name);
        found = complaintWith(complainServiceList.peek(), [&](const ComplainListComplaints& c) { return nameKey(c.name) == wanted; });
    } else {
        // Used for both searches, before and after the second fetch. A complaint without an id
        // counts as 0 and cannot match, since this branch runs only for ids of 1 or more.
        const auto withId = [&](const ComplainListComplaints& c) { return c.id.value_or(0) == *id; };
        found = complaintWith(complainServiceList.peek(), withId);
        if (!found) {
            co_await complaintServiceList({.reset = true});
            found = complaintWith(complainServiceList.peek(), withId);
        }
        if (const Json& object = recordObject(answer, {"complaint"}); !found && object.is_object()) {
            ComplainListComplaints built;
            built.id = *id;
            built.name = textMember(object, "name").value_or(name);
            complainServiceList.update([&](QList<ComplainListComplaints>& rows) { rows.append(built); });
            // The list holds values, so this is a separate copy of the appended complaint; the
            // selection step works on the copy.
            found = built;
        }
    }
    if (found && !isComplaintSelected(*found))
        toggleComplaintSelection(*found);
}

// ---- the catalogue form ----

QCoro::Task<void> GenericServiceSelectionController::openAddService(QWidget* context, std::optional<QString> name)
{
    co_await _openCatalogueForm(context, true, std::move(name));
}

QCoro::Task<void> GenericServiceSelectionController::openAddProduct(QWidget* context, std::optional<QString> name)
{
    co_await _openCatalogueForm(context, false, std::move(name));
}

QCoro::Task<void> GenericServiceSelectionController::_openCatalogueForm(QWidget* context, bool isService, std::optional<QString> name)
{
    // Service and product forms, and the edit forms further down, use different tags, so each kind
    // has its own registry entry and removing one leaves the others in place.
    const QString tag = isService ? QStringLiteral("selection_add_service") : QStringLiteral("selection_add_product");
    auto* form = bx::put(new GenericProductServiceController(coreBusinessLoader()), tag);
    // It must exist before the first co_await. The exit for a missing right and the exit for a
    // cancelled form then both take the controller out of the registry.
    const FormRegistration registration(tag);
    if (!co_await _mayAddItems(context))
        co_return;

    // The reset comes before the flags and the name are set, so it cannot wipe what this method
    // prepares for the form.
    form->resetForm();
    form->isService.set(isService);
    form->isEdit.set(false);
    if (name && !name->isEmpty()) {
        form->nameController->setText(*name);
        // The text is set by code rather than typed, so the valid mark is set along with it. An
        // empty name leaves the field as the reset left it.
        form->isNameValid.set(true);
    }
    co_await bx::ownedBy(this, form->ensureMasterDataLoaded());
    const QVariant result = co_await bx::ownedBy(this, openForm(form, {.isEdit = false, .isService = isService}));
    if (!closedWithTrue(result))
        co_return;

    // The form reports only true or false, so the saved name is what leads to the new row. It must
    // be read before the next line removes the controller; the form is not touched after that.
    const QString saved = form->nameController->text();
    bx::remove<GenericProductServiceController>(tag, true);
    if (isService) {
        // This reload names no employee, unlike the one in serviceAdd. The row is then found by
        // name, and nothing is picked if the saved name is not in the fetched list.
        co_await fetchServiceList({.reset = true});
        if (const auto row = rowNamed(serviceList.peek(), saved))
            _addServiceToSelection(*row);
    } else {
        co_await fetchSpareproductList({.reset = true});
        if (const auto row = rowNamed(vehicleproductList.peek(), saved))
            _addPartToSelection(*row);
    }
}

QCoro::Task<void> GenericServiceSelectionController::openAddAmcPlan(QWidget*, std::optional<QString> name)
{
    auto* form = bx::screenController<AmcController>();
    const AmcRegistration registration;
    // The controller comes from the shared registry rather than being newly made here, so earlier
    // input is cleared before the name is filled in.
    form->clearForm();
    if (name && !name->isEmpty()) {
        form->planNameController->setText(*name);
        form->planNameValid.set(true);
    }
    const QVariant result = co_await bx::ownedBy(this, openPlanForm(form));
    // The new plan shows in the list; it is not chosen.
    if (closedWithTrue(result))
        co_await fetchAmcPlanList();
}

QCoro::Task<void> GenericServiceSelectionController::openEditService(QWidget* context, ServiceListVehicleService service)
{
    // Only the id is passed on. The form loads the stored item again by that id instead of
    // trusting the picker's row to be complete.
    co_await _openCatalogueEdit(context, true, service.id.value_or(0));
}

QCoro::Task<void> GenericServiceSelectionController::openEditProduct(QWidget* context, VehicleProductListVehicleProducts part)
{
    co_await _openCatalogueEdit(context, false, part.id.value_or(0));
}

QCoro::Task<void> GenericServiceSelectionController::_fillEditForm(QPointer<GenericProductServiceController> form, bool isService, qint64 id, QString idText)
{
    // The form is checked here and after each co_await, because the user can close it while a load
    // is running. A closed form ends the fill quietly.
    if (!form)
        co_return;
    const QString kind = isService ? QStringLiteral("(Service)") : QStringLiteral("(Product)");
    try {
        if (form->onLoadCoreBusiness)
            co_await form->onLoadCoreBusiness(*form);
        if (!form)
            co_return;
        co_await form->ensureMasterDataLoaded();
        if (!form)
            co_return;
        co_await form->fetchShopListDetail(idText);
        if (!form)
            co_return;
        // What the user typed in the picker wins over the stored item.
        const auto typed = [id](const QMap<qint64, TextEditingController*>& fields) {
            // An item without a field gives a null pointer, which is read as empty text. Empty
            // text means nothing was typed, so the value just fetched for the stored item stays.
            const TextEditingController* field = fields.value(id);
            return field ? field->text().trimmed() : QString();
        };
        if (const QString hsn = typed(isService ? serviceHsnControllers : productHsnControllers); !hsn.isEmpty()) {
            form->hsnCodeController->setText(hsn);
            form->isHsnCodeSelected.set(true);
        }
        // The rate is written to the text field and also applied through setGstTaxByPercentage, so
        // the visible text and the form's chosen rate agree.
        if (const QString rate = typed(isService ? serviceGstTaxControllers : productGstTaxControllers); !rate.isEmpty()) {
            form->gstTaxController->setText(rate);
            form->setGstTaxByPercentage(rate);
        }
        if (const QString price = typed(isService ? priceControllers : vehicleProductPriceControllers); !price.isEmpty())
            form->sellingPriceController->setText(price);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("onLoadForEdit %1 failed: ").arg(kind) + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> GenericServiceSelectionController::_openCatalogueEdit(QWidget*, bool isService, qint64 id)
{
    const QString tag = isService ? QStringLiteral("selection_edit_service") : QStringLiteral("selection_edit_product");
    auto* form = bx::put(new GenericProductServiceController(coreBusinessLoader(isService ? QStringLiteral("(Service)") : QStringLiteral("(Product)"))), tag);
    // It is optional so that it can be ended early, as soon as the form closes, while still
    // cleaning up if the coroutine is left before that point.
    std::optional<FormRegistration> registration;
    registration.emplace(tag);
    form->isService.set(isService);
    form->isEdit.set(true);
    const QString idText = QString::number(id);
    const QPointer<GenericProductServiceController> held(form);
    ProductServiceFormArgs args{.productServiceId = idText,
                                .isEdit = true,
                                .isService = isService,
                                .onLoadForEdit = [this, held, isService, id](QString text) {
                                    return _fillEditForm(held, isService, id, std::move(text));
                                }};
    const QVariant result = co_await bx::ownedBy(this, openForm(form, std::move(args)));
    registration.reset();
    if (!closedWithTrue(result))
        co_return;

    if (isService) {
        co_await fetchServiceList({.reset = true});
        const auto row = rowWithId(serviceList.peek(), id);
        const QList<ServiceListVehicleService>& picked = selectedServices.peek();
        int at = -1;
        for (int i = 0; i < picked.size(); ++i) {
            if (picked[i].id.value_or(0) == id) {
                at = i;
                break;
            }
        }
        // The picked line is refreshed only when the item is in the reloaded list and also picked.
        // Otherwise the selection stays as it was and the listener at the end is not called.
        if (!row || at < 0)
            co_return;
        ServiceListVehicleService fresh = *row;
        // This refers into the very list that update rewrites below, so everything needed from the
        // old line has to be read before that update.
        const ServiceListVehicleService& old = picked[at];
        const bool amc = old.isAmcService == QStringLiteral("1");
        // A positive price on the picked line is kept: 250 stays 250 even if the catalogue now
        // says 300. A price of 0 gives way to 300, unless the line is an AMC service, where 0 is
        // kept. A line without a price takes the catalogue's, or 0 if there is none.
        fresh.price = old.price && (*old.price > 0 || amc) ? old.price : std::optional(row->price.value_or(0.0));
        // The AMC fields describe this picked line, so they are carried over; replacing the line
        // with the plain catalogue row would lose its subscription.
        fresh.isAmcService = old.isAmcService;
        fresh.amcRemainingQuantity = old.amcRemainingQuantity;
        fresh.amcSubscriptionId = old.amcSubscriptionId;
        selectedServices.update([&](QList<ServiceListVehicleService>& lines) { lines[at] = fresh; });
        if (id > 0) {
            // Only a field that already exists is updated. A price of 0 is shown as an empty
            // field, and the price is dereferenced only after the test has shown that it is
            // present.
            if (TextEditingController* field = priceControllers.value(id))
                field->setText(fresh.price.value_or(0) > 0 ? bx::json::doubleText(*fresh.price) : QString());
            if (TextEditingController* field = serviceHsnControllers.value(id))
                field->setText(fresh.hsnCode.value_or(QString()));
            if (TextEditingController* field = serviceGstTaxControllers.value(id))
                field->setText(fresh.gstTax.value_or(QString()));
        }
    } else {
        co_await fetchSpareproductList({.reset = true});
        const auto row = rowWithId(vehicleproductList.peek(), id);
        const QList<VehicleProductListVehicleProducts>& picked = selectedVehicleProducts.peek();
        int at = -1;
        for (int i = 0; i < picked.size(); ++i) {
            if (picked[i].id.value_or(0) == id) {
                at = i;
                break;
            }
        }
        if (!row || at < 0)
            co_return;
        // A part is replaced by the catalogue row as a whole. Unlike a service, it keeps no price
        // or other value from the picked line.
        const VehicleProductListVehicleProducts fresh = *row;
        selectedVehicleProducts.update([&](QList<VehicleProductListVehicleProducts>& lines) { lines[at] = fresh; });
        if (id > 0) {
            if (TextEditingController* field = vehicleProductPriceControllers.value(id))
                field->setText(fresh.price.value_or(0) > 0 ? bx::json::doubleText(*fresh.price) : QString());
            if (TextEditingController* field = productHsnControllers.value(id))
                field->setText(fresh.hsnCode.value_or(QString()));
            if (TextEditingController* field = productGstTaxControllers.value(id))
                field->setText(fresh.gstTax.value_or(QString()));
        }
    }
    if (onSelectionChanged)
        onSelectionChanged();
}
