#include "app/widget/controller/order_helper.h"

#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <nlohmann/json.hpp>

namespace order_helper_detail {

double priceOf(const DashboardShopProductListItems& item)
{
    bool ok = false;
    const double price = item.sellingPrice.value_or(QString()).trimmed().toDouble(&ok);
    return ok ? price : 0.0;
}

} // namespace order_helper_detail

nlohmann::ordered_json OrderHelper::orderLine(const DashboardShopProductListItems& item, int quantity)
{
    const double price = order_helper_detail::priceOf(item);
    return {{"product_id", item.id.value_or(0)}, {"quantity", quantity}, {"price", price}, {"total_price", price * quantity}};
}

QCoro::Task<bool> OrderHelper::handleOrderNow(QWidget* context, DashboardShopProductListItems item, int quantity)
{
    const QPointer<QWidget> page(context);
    const double total = order_helper_detail::priceOf(item) * quantity;
    const QString shopId = item.profileId ? QString::number(*item.profileId) : QString();
    const bool ok = co_await bx::screenController<CustomAddUpdateController>()->createOrder(
        nlohmann::ordered_json::array({orderLine(item, quantity)}), shopId, QString::number(total, 'f', 2));
    if (page && page->isVisible()) {
        if (ok)
            ModernToast::showSuccess(QStringLiteral("Order placed successfully"), page);
        else
            ModernToast::showError(QStringLiteral("Failed to place order"), page);
    }
    co_return ok;
}
