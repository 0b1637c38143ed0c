// Ticking services, spare parts and complaints, how a ticked item enters the selection with its
// fields, and the favourite stars.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/number_text.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_support.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace {

// Finds a selection line by id and gives its position, or -1 when there is none. The selection
// tests, the toggles and the two _add methods share it, so "already picked" means the same thing
// in each of them.
template <class Line>
int indexOfLine(const QList<Line>& lines, std::optional<qint64> id)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].id == id)
            return i;
    }
    return -1;
}

// Finds the catalogue's own record for an item. Null rows are skipped, and a null result tells the
// caller to work with the item it was handed.
template <class Row>
std::shared_ptr<Row> catalogueRow(const QList<std::shared_ptr<Row>>& rows, std::optional<qint64> id)
{
    for (const auto& row : rows) {
        if (row && row->id == id)
            return row;
    }
    return nullptr;
}

// A missing flag counts as on.
bool switchOn(std::optional<qint64> fromCatalogue, std::optional<qint64> given)
{
    // The catalogue's flag wins over the item's own: with 0 in the catalogue and 1 on the item,
    // the switch starts off. When neither has a flag it starts on, and a value other than 1 counts
    // as off.
    const std::optional<qint64> flag = fromCatalogue ? fromCatalogue : given;
    return !flag || *flag == 1;
}

// A missing flag is treated as unstarred: missing and "0" both turn into "1", and "1" turns into
// "0".
QString starAfter(const std::optional<QString>& flag) { return flag == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1"); }

// The star of the item `id` in a list of shared rows: a changed copy takes the row's place, so
// every other field of the record stays and views holding the old row keep theirs.
template <class Row>
bool setSharedStar(bx::Rx<QList<std::shared_ptr<Row>>>& list, qint64 id, std::optional<QString> flag)
{
    const QList<std::shared_ptr<Row>>& rows = list.peek();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i] && rows[i]->id.value_or(0) == id) {
            // The copy is made inside the update, so the record that other holders share is never
            // written to; they see the new star once they read the list again.
            list.update([&](QList<std::shared_ptr<Row>>& all) {
                auto copy = std::make_shared<Row>(*all[i]);
                copy->isFavourite = flag;
                all[i] = std::move(copy);
            });
            return true;
        }
    }
    return false;
}

bool setComplaintStar(bx::Rx<QList<ComplainListComplaints>>& list, qint64 id, std::optional<QString> flag)
{
    // Complaints are held by value, so the flag is changed in place and no copy of the record is
    // needed.
    const int i = indexOfLine(list.peek(), id);
    if (i < 0)
        return false;
    list.update([&](QList<ComplainListComplaints>& all) { all[i].isFavourite = flag; });
    return true;
}

// The two optional layers mean different things. An empty outer value says that no row has this
// id; a filled outer value with an empty inner one says that the row is there but carries no flag.
// changeStar needs the difference to put back a missing flag as missing.
template <class Row>
std::optional<std::optional<QString>> sharedStar(const QList<std::shared_ptr<Row>>& rows, qint64 id)
{
    for (const auto& row : rows) {
        if (row && row->id.value_or(0) == id)
            return row->isFavourite;
    }
    return std::nullopt;
}

std::optional<std::optional<QString>> complaintStar(const QList<ComplainListComplaints>& rows, qint64 id)
{
    const int i = indexOfLine(rows, id);
    return i < 0 ? std::nullopt : std::optional(rows[i].isFavourite);
}

// One favourite change: the star at once, then the server; only HTTP 200 with `status` 1 counts.
struct StarSide {
    QString endpoint;
    nlohmann::ordered_json body;
    // Gives the star as it stands, in the two-layer form that sharedStar describes.
    std::function<std::optional<std::optional<QString>>(qint64)> read;
    std::function<void(qint64, std::optional<QString>)> write;
    // Fetches the catalogue again after the server has accepted the change.
    std::function<QCoro::Task<void>()> reload;
};

// Flips the star first and asks the server afterwards. The id text and the side are taken by value
// because the coroutine still uses them after its wait, when the caller's own copies may be gone.
QCoro::Task<void> changeStar(GenericServiceSelectionController* self, QString idText, StarSide side)
{
    const qint64 id = bx::json::parseIntegerText(idText.trimmed().toStdString()).value_or(0);
    // The old flag has to be read before the write below, since it decides the new star and is
    // also what putBack restores. From "1" the star goes to "0", and a refusal brings "1" back.
    const std::optional<std::optional<QString>> before = side.read(id);
    if (before)
        side.write(id, starAfter(*before));
    // Captures by reference are valid after the wait because before, side and id live in the
    // coroutine's own frame. The old value is written back as it was, so a flag that was missing
    // becomes missing again rather than "0".
    const auto putBack = [&] {
        if (before)
            side.write(id, *before);
    };

    const auto reply = co_await serverCall<StatusReply>(self, {.endpoint = side.endpoint, .body = std::move(side.body)});
    if (reply.ok()) {
        // The task ends only after the reload has ended, so a caller that awaits it continues with
        // the fetch behind it.
        co_await side.reload();
    } else if (reply.threw()) {
        putBack();
        picker::reportException(reply.errorText());
    } else if (!reply.isSuperseded()) {
        // A refusal and an exception both undo the star and differ just in how they are reported.
        // A superseded reply matches no branch: the star stays flipped and no message appears.
        putBack();
        picker::showRefusal(reply, QStringLiteral("Failed to update favorite: "));
    }
}

} // namespace

// ---- what is picked ----

bool GenericServiceSelectionController::isServiceSelected(const ServiceListVehicleService& service) const
{
    return indexOfLine(selectedServices.peek(), service.id) >= 0;
}

bool GenericServiceSelectionController::isVehicleProductSelected(const VehicleProductListVehicleProducts& part) const
{
    return indexOfLine(selectedVehicleProducts.peek(), part.id) >= 0;
}

bool GenericServiceSelectionController::isComplaintSelected(const ComplainListComplaints& complaint) const
{
    return indexOfLine(selectedComplaints.peek(), complaint.id) >= 0;
}

void GenericServiceSelectionController::toggleServiceSelection(const ServiceListVehicleService& service)
{
    // The position found here serves both purposes: -1 means the service is not picked yet, any
    // other value is the line to take out.
    const int at = indexOfLine(selectedServices.peek(), service.id);
    if (at < 0) {
        _addServiceToSelection(service);
        return;
    }
    selectedServices.update([at](QList<ServiceListVehicleService>& lines) { lines.removeAt(at); });
    // Price, GST and HSN fields stay for a later pick; the commission starts again.
    if (TextEditingController* commission = commissionControllers.value(service.id.value_or(0)))
        commission->clear();
}

void GenericServiceSelectionController::toggleVehicleProductsSelection(const VehicleProductListVehicleProducts& part)
{
    const int at = indexOfLine(selectedVehicleProducts.peek(), part.id);
    if (at < 0) {
        _addPartToSelection(part);
        return;
    }
    const qint64 id = part.id.value_or(0);
    // A later pick starts again at quantity 1.
    vehicleProductQuantityControllers.remove(id);
    // The text field goes together with its quantity. getVehicleProductQuantityController returns
    // an entry that it finds and ignores the starting value, so a quantity of 3 left behind would
    // come back at the next pick. With the entry gone, handleVehicleProductQuantityFocusLost also
    // has nothing to send for this part.
    vehicleProductQuantityTextControllers.remove(id);
    selectedVehicleProducts.update([at](QList<VehicleProductListVehicleProducts>& lines) { lines.removeAt(at); });
    if (TextEditingController* commission = vehicleProductCommissionControllers.value(id))
        commission->clear();
}

void GenericServiceSelectionController::toggleComplaintSelection(const ComplainListComplaints& complaint)
{
    const int at = indexOfLine(selectedComplaints.peek(), complaint.id);
    if (at >= 0) {
        selectedComplaints.update([at](QList<ComplainListComplaints>& lines) { lines.removeAt(at); });
        return;
    }
    // A picked complaint takes over just its id and name. It has no price, tax or commission
    // fields to prepare, so there is no separate method for adding it.
    ComplainListComplaints picked;
    picked.id = complaint.id;
    picked.name = complaint.name;
    selectedComplaints.update([&](QList<ComplainListComplaints>& lines) { lines.append(picked); });
}

// ---- entering the selection ----

void GenericServiceSelectionController::_addServiceToSelection(const ServiceListVehicleService& service)
{
    // Keeps one line per id for callers that did not check first. The toggle removes a single
    // line, so a second one with the same id would leave the service picked after an untick.
    if (indexOfLine(selectedServices.peek(), service.id) >= 0)
        return;
    const std::shared_ptr<ServiceListVehicleService> listed = catalogueRow(serviceList.peek(), service.id);
    // Chooses field by field, not record by record: the catalogue's value where it has one, else
    // the item's own. If the catalogue row has a tax but no HSN code, the line gets the tax from
    // the row and the code from the item.
    const auto pick = [&](auto member) { return listed && (*listed).*member ? (*listed).*member : service.*member; };

    ServiceListVehicleService line;
    line.id = service.id;
    line.name = service.name;
    line.isFavourite = service.isFavourite;
    line.isGst = pick(&ServiceListVehicleService::isGst);
    line.hsnCode = pick(&ServiceListVehicleService::hsnCode);
    line.gstTax = pick(&ServiceListVehicleService::gstTax);
    line.purchasePrice = pick(&ServiceListVehicleService::purchasePrice);
    // A service keeps its purchase price as text and its selling price as a number. In a purchase
    // entry the text is converted, so line.price holds a number in both modes; purchasePrice must
    // therefore be filled before this step.
    if (isPurchaseEntry())
        line.price = picker::typedNumberOrZero(line.purchasePrice.value_or(QStringLiteral("0")));
    else
        line.price = pick(&ServiceListVehicleService::price).value_or(0.0);
    line.employeeCommission = pick(&ServiceListVehicleService::employeeCommission);

    const qint64 id = service.id.value_or(0);
    // The AMC flag depends on the service alone. The subscription's id is added just when one is
    // chosen and has an id, so a line can carry the flag without it.
    if (isServiceInAMC(id)) {
        line.isAmcService = QStringLiteral("1");
        if (const auto& subscription = selectedAmcSubscription.peek(); subscription && subscription->id)
            line.amcSubscriptionId = QString::number(*subscription->id);
    }
    selectedServices.update([&](QList<ServiceListVehicleService>& lines) { lines.append(line); });

    // The switch and the fields are stored by id, so a service without one gets a line but none of
    // these.
    if (service.id) {
        serviceIsGstOn.insert(id, switchOn(listed ? listed->isGst : std::nullopt, service.isGst));
        // A field left from an earlier pick keeps what was typed. If the price was 500 and 450 was
        // typed but not saved, picking the service again with 500 matches the remembered starting
        // text, and 450 stays.
        getPriceController(id, bx::json::doubleText(line.price.value_or(0.0)));
        getServiceHsnController(id, service.hsnCode.value_or(QString()));
        getServiceGstTaxController(id, service.gstTax.value_or(QString()));
    }
    if (id > 0 && line.employeeCommission && !line.employeeCommission->isEmpty()) {
        const QString start = getInitialCommissionForService(line);
        // The text is set even though the getter receives it too, because an earlier untick may
        // have left this field in place but empty. A starting commission of 0 writes nothing.
        if (picker::typedNumberOrZero(start) > 0)
            getCommissionController(id, start)->setText(start);
    }
}

void GenericServiceSelectionController::_addPartToSelection(const VehicleProductListVehicleProducts& part)
{
    if (indexOfLine(selectedVehicleProducts.peek(), part.id) >= 0)
        return;
    // Follows the same steps as _addServiceToSelection, with a quantity added and a purchase price
    // that is already a number.
    const std::shared_ptr<VehicleProductListVehicleProducts> listed = catalogueRow(vehicleproductList.peek(), part.id);
    const auto pick = [&](auto member) { return listed && (*listed).*member ? (*listed).*member : part.*member; };
    const qint64 id = part.id.value_or(0);

    // The quantity is created before its text is refreshed, as the text is taken from it. A new
    // entry starts at 1, while one that exists already keeps its value and has its text brought
    // into line.
    getVehicleProductQuantityController(id, 1.0);
    updateQuantityTextController(id);

    VehicleProductListVehicleProducts line;
    line.id = part.id;
    line.name = part.name;
    line.isFavourite = part.isFavourite;
    line.isGst = pick(&VehicleProductListVehicleProducts::isGst);
    line.hsnCode = pick(&VehicleProductListVehicleProducts::hsnCode);
    line.gstTax = pick(&VehicleProductListVehicleProducts::gstTax);
    // This is the catalogue's figure. The quantity being picked lives in
    // vehicleProductQuantityControllers and is not copied into the line.
    line.quantity = pick(&VehicleProductListVehicleProducts::quantity);
    line.stockMaintain = pick(&VehicleProductListVehicleProducts::stockMaintain);
    line.purchasePrice = pick(&VehicleProductListVehicleProducts::purchasePrice);
    // value_or leaves a number here in either mode, so the price can be dereferenced just below
    // even when neither record has one.
    line.price = (isPurchaseEntry() ? line.purchasePrice : pick(&VehicleProductListVehicleProducts::price)).value_or(0.0);
    if (part.id) {
        getvehicleproductsPriceController(id, bx::json::doubleText(*line.price));
        getProductHsnController(id, part.hsnCode.value_or(QString()));
        getProductGstTaxController(id, part.gstTax.value_or(QString()));
    }
    line.employeeCommission = pick(&VehicleProductListVehicleProducts::employeeCommission);
    if (part.id)
        productIsGstOn.insert(id, switchOn(listed ? listed->isGst : std::nullopt, part.isGst));
    // By now the part's quantity exists. If the line were added first,
    // getVehicleProductsWithoutQuantity would list the part as lacking one until the entry was
    // made.
    selectedVehicleProducts.update([&](QList<VehicleProductListVehicleProducts>& lines) { lines.append(line); });

    if (id > 0 && line.employeeCommission && !line.employeeCommission->isEmpty()) {
        const QString start = getInitialCommissionForPart(line);
        if (picker::typedNumberOrZero(start) > 0)
            getVehicleProductCommissionController(id, start)->setText(start);
    }
}

// ---- favourites ----

QCoro::Task<void> GenericServiceSelectionController::serviceFaviourite(QString serviceId, QWidget*)
{
    // The request body is built from the id before changeStar runs, so it does not depend on the
    // flipped star.
    co_await changeStar(this, serviceId,
                        {.endpoint = QStringLiteral("service_add_remove_favourite"),
                         .body = serviceFavouriteBody(serviceId),
                         .read = [this](qint64 id) { return sharedStar(serviceList.peek(), id); },
                         .write = [this](qint64 id, std::optional<QString> flag) { setSharedStar(serviceList, id, std::move(flag)); },
                         .reload = [this] { return fetchServiceList(); }});
}

QCoro::Task<void> GenericServiceSelectionController::vehicleproductFaviourite(QString partId, QWidget*)
{
    // Reads and writes go through vehicleproductList, where a changed row is replaced by a copy;
    // lines already picked keep the star they were added with.
    co_await changeStar(this, partId,
                        {.endpoint = QStringLiteral("part_add_remove_favourite"),
                         .body = vehicleProductFavouriteBody(partId),
                         .read = [this](qint64 id) { return sharedStar(vehicleproductList.peek(), id); },
                         .write = [this](qint64 id, std::optional<QString> flag) { setSharedStar(vehicleproductList, id, std::move(flag)); },
                         .reload = [this] { return fetchSpareproductList(); }});
}

QCoro::Task<void> GenericServiceSelectionController::complainFaviourite(QString complaintId, QWidget*)
{
    // Complaints use their own read and write helpers because their list holds plain records
    // instead of shared ones.
    co_await changeStar(this, complaintId,
                        {.endpoint = QStringLiteral("complaint_add_remove_favourite"),
                         .body = complaintFavouriteBody(complaintId),
                         .read = [this](qint64 id) { return complaintStar(complainServiceList.peek(), id); },
                         .write = [this](qint64 id, std::optional<QString> flag) { setComplaintStar(complainServiceList, id, std::move(flag)); },
                         .reload = [this] { return complaintServiceList(); }});
}
