#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/service_list_entity.h"
#include "app/models/entity/vehicle_product_list_entity.h"
#include "app/models/json/number_parse.h"
#include "app/models/json/number_text.h"
#include "app/utils/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>

using Json = nlohmann::ordered_json;

namespace {

std::optional<double> percentageOf(const QString& text)
{
    QString cleaned = text.trimmed();
    cleaned.remove(QLatin1Char('%'));
    return bx::json::parseDecimalNumber(cleaned.trimmed().toStdString());
}

// A price as the form shows it: 500 as "500", 499.5 as "499.5", nothing for none.
QString priceText(std::optional<double> price)
{
    if (!price)
        return {};
    if (*price == double(qint64(*price)))
        return QString::number(qint64(*price));
    return bx::json::doubleText(*price);
}

} // namespace

GenericProductServiceController::GenericProductServiceController(CoreBusinessLoader loader, QObject* parent)
    : QObject(parent),
      onLoadCoreBusiness(std::move(loader)),
      nameController(new TextEditingController(this)),
      hsnCodeController(new TextEditingController(this)),
      gstTaxController(new TextEditingController(this)),
      sellingPriceController(new TextEditingController(this)),
      coreBusinessController(new TextEditingController(this))
{
}

GenericProductServiceController::~GenericProductServiceController() = default;

void GenericProductServiceController::resetForm()
{
    for (TextEditingController* field : {nameController, hsnCodeController, gstTaxController, sellingPriceController})
        field->clear();
    isNameValid.set(false);
    isHsnCodeSelected.set(false);
    isGstTaxValid.set(false);
    selectedGstTax.set(std::nullopt);
    editId.reset();
}

QCoro::Task<void> GenericProductServiceController::ensureMasterDataLoaded()
{
    co_await bx::ownedBy(this, bx::screenController<AccountSettingController>()->fetchAccountSettingList());
    CustomListController* lists = bx::screenController<CustomListController>();
    if (lists->gstTaxList.peek().isEmpty())
        co_await bx::ownedBy(this, lists->fetchGstTaxList());
}

void GenericProductServiceController::setGstTaxByPercentage(const QString& percentage)
{
    const std::optional<double> wanted = percentageOf(percentage);
    if (!wanted)
        return;
    for (const GstTaxData& slab : bx::screenController<CustomListController>()->gstTaxList.peek()) {
        if (percentageOf(slab.gstPercentage.value_or(QString())) == wanted) {
            selectedGstTax.set(slab);
            break;
        }
    }
    isGstTaxValid.set(true);
}

QCoro::Task<void> GenericProductServiceController::fetchShopListDetail(QString id)
{
    const std::optional<qint64> wanted = bx::json::parseIntegerText(id.trimmed().toStdString());
    if (!wanted)
        co_return;
    isLoading.set(true);
    const auto fill = [this](const auto& row) {
        editId = row.id;
        nameController->setText(row.name.value_or(QString()));
        isNameValid.set(!nameController->text().trimmed().isEmpty());
        hsnCodeController->setText(row.hsnCode.value_or(QString()));
        isHsnCodeSelected.set(!hsnCodeController->text().trimmed().isEmpty());
        gstTaxController->setText(row.gstTax.value_or(QString()));
        if (row.gstTax)
            setGstTaxByPercentage(*row.gstTax);
        sellingPriceController->setText(priceText(row.price));
    };
    if (isService.peek()) {
        const auto reply = co_await serverCall<ServiceListEntity>(
            this, {.endpoint = QStringLiteral("service_list"), .body = Json{{"service_id", id.toStdString()}, {"page", 1}}});
        for (const auto& row : reply.ok() ? reply->vehicleService.value_or(QList<std::shared_ptr<ServiceListVehicleService>>())
                                          : QList<std::shared_ptr<ServiceListVehicleService>>()) {
            if (row && row->id == wanted) {
                fill(*row);
                break;
            }
        }
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching product/service detail: ") + reply.errorText());
    } else {
        const auto reply = co_await serverCall<VehicleProductListEntity>(
            this, {.endpoint = QStringLiteral("product_list"), .body = Json{{"product_id", id.toStdString()}, {"page", 1}}});
        for (const auto& row : reply.ok() ? reply->vehicleProducts.value_or(QList<std::shared_ptr<VehicleProductListVehicleProducts>>())
                                          : QList<std::shared_ptr<VehicleProductListVehicleProducts>>()) {
            if (row && row->id == wanted) {
                fill(*row);
                break;
            }
        }
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching product/service detail: ") + reply.errorText());
    }
    isLoading.set(false);
}

QCoro::Task<bool> GenericProductServiceController::productServiceRegistration(QWidget*)
{
    co_return co_await _save(true);
}

QCoro::Task<bool> GenericProductServiceController::productServiceUpdate(QWidget*)
{
    co_return co_await _save(false);
}

QCoro::Task<bool> GenericProductServiceController::_save(bool create)
{
    const bool service = isService.peek();
    const QString name = nameController->text().trimmed();
    isNameValid.set(!name.isEmpty());
    if (name.isEmpty()) {
        ModernToast::showError(service ? QStringLiteral("Please enter Service Name") : QStringLiteral("Please enter Part Name"), nullptr);
        co_return false;
    }
    Json body = Json::object();
    if (!create && editId)
        body[service ? "service_id" : "product_id"] = std::to_string(*editId);
    body["name"] = name.toStdString();
    body["selling_price"] = sellingPriceController->text().trimmed().toStdString();
    body["hsn_code"] = hsnCodeController->text().trimmed().toStdString();
    body["gst_tax"] = gstTaxController->text().trimmed().toStdString();

    const QString kind = service ? QStringLiteral("Service") : QStringLiteral("Product");
    const QString endpoint = (service ? QStringLiteral("service_") : QStringLiteral("product_")) + (create ? QStringLiteral("create") : QStringLiteral("update"));
    const QString failure = kind + (create ? QStringLiteral(" Creation failed") : QStringLiteral(" Update failed"));
    isLoading.set(true);
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = endpoint, .body = std::move(body)});
    isLoading.set(false);
    if (reply.ok()) {
        ModernToast::showSuccess(reply->messageOr(kind + (create ? QStringLiteral(" Created") : QStringLiteral(" Updated"))), nullptr);
        co_return true;
    }
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error: ") + reply.errorText());
    else if (reply.hasRecord())
        ModernToast::showError(reply->messageOr(failure), nullptr);
    else if (reply.isHttpError())
        ModernToast::showError(failure + QStringLiteral(": ") + httpReasonPhrase(reply.statusCode()), nullptr);
    co_return false;
}
