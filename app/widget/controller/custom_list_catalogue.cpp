// The catalogue and marketplace lists, the cart and wish list with their toggles, and the
// product form's suggestions and master preload.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/custom_list_fetch.h"

#include "app/models/entity/account_service_list_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/number_parse.h"
#include "app/models/json/readers.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoroTask>

#include <vector>

using custom_list::PagedList;
using custom_list::text;
using Json = nlohmann::ordered_json;

namespace {

// The product rows of a reply that lists them under `vehicle_parts`, else `products`; a row
// that does not read is left out.
struct PartsReply {
    ProductItems items;

    static PartsReply fromJson(const simdjson::dom::element& json)
    {
        PartsReply out;
        bx::json::Value list = bx::json::valueAt(json, "vehicle_parts");
        if (list.type() != bx::json::ElementType::ARRAY)
            list = bx::json::valueAt(json, "products");
        if (list.type() != bx::json::ElementType::ARRAY)
            return out;
        for (const simdjson::dom::element row : simdjson::dom::array(list.element())) {
            try {
                if (row.type() == bx::json::ElementType::OBJECT)
                    out.items.append(std::make_shared<DashboardShopProductListItems>(DashboardShopProductListItems::fromJson(row)));
            } catch (const bx::json::DecodeError&) {
            }
        }
        return out;
    }
};

// A JSON value as text: a text unchanged, anything else as compact JSON.
QString jsonText(const Json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QList<DashboardShopProductListItemsProductSpecification> specificationsOf(const std::optional<QString>& specifications)
{
    QList<DashboardShopProductListItemsProductSpecification> rows;
    if (!specifications || specifications->isEmpty())
        return rows;
    const Json parsed = Json::parse(specifications->toStdString(), nullptr, false);
    if (!parsed.is_array())
        return rows;
    for (const Json& element : parsed) {
        DashboardShopProductListItemsProductSpecification row;
        if (element.is_object()) {
            row.key = jsonText(element.value("key", Json()));
            row.value = element.contains("value") && !element["value"].is_null() ? jsonText(element["value"])
                                                                                  : jsonText(element.value("specifications", Json()));
        } else {
            row.key = QString();
            row.value = QString();
        }
        rows.append(std::move(row));
    }
    return rows;
}

QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); }

} // namespace

DashboardShopProductListItems CustomListController::itemFromService(const AccountService& service)
{
    DashboardShopProductListItems item;
    item.id = service.id;
    item.name = service.name;
    item.sellingPrice = service.sellingPrice;
    item.sellingPriceGst = service.sellingPriceGst;
    item.purchasePrice = service.purchasePrice;
    item.purchasePriceGst = service.purchasePriceGst;
    item.stockQuantity = service.qty;
    item.unitOfMeasure = service.unitOfMeasure;
    item.hsnCode = service.hsnCode;
    item.gstTax = service.gstTax;
    item.description = service.description;
    item.reverseCharge = service.reverseCharge;
    // A price keeps its fraction: "450.75" stays 450.75.
    if (service.mrp)
        item.mrp = bx::json::parseDecimalNumber(service.mrp->trimmed().toStdString());
    if (service.image) {
        QList<DashboardShopProductListItemsProductImage> images;
        for (const AccountServiceImage& image : *service.image)
            images.append({.id = image.id, .imageUrl = image.imageUrl});
        item.productImage = std::move(images);
    }
    item.productSpecification = specificationsOf(service.specifications);
    item.similarProductSku = service.similarProductSku;
    item.similarProductName = service.similarProductName;
    item.updateCheck = QStringLiteral("1");
    return item;
}

namespace {

// The marketplace filters, each under its own key when set.
void addFilters(Json& body, const CustomListController& c)
{
    body["listing_type"] = text(c.listingType.peek());
    body["min_budget"] = text(c.minBudget.peek());
    body["max_budget"] = text(c.maxBudget.peek());
    body["item_condition"] = text(c.itemCondition.peek());
}

ServerCall call(const char* endpoint, Json body) { return {.endpoint = QString::fromLatin1(endpoint), .body = std::move(body)}; }

ProductItems itemsOf(const DashboardShopProductListEntity& reply) { return reply.items.value_or(ProductItems()); }

// One page of a product list whose has-more is "the page held rows".
QCoro::Task<void> loadProductPage(QObject* owner, PagedList<ProductItem> paged, bool first, ServerCall request, int page, QString errorPrefix)
{
    const auto ticket = custom_list::beginPage(paged, first);
    if (!ticket)
        co_return;
    const auto reply = co_await serverCall<DashboardShopProductListEntity>(owner, std::move(request));
    if (!custom_list::isCurrentPage(paged, *ticket))
        co_return;
    if (reply.hasRecord()) {
        ProductItems rows = itemsOf(reply.record());
        const bool more = !rows.isEmpty();
        custom_list::takePage(paged, *ticket, page, std::move(rows), more);
    } else if (reply.threw()) {
        AppLogger::e(errorPrefix + reply.errorText());
    }
    custom_list::endPage(paged, *ticket);
}

} // namespace

QCoro::Task<void> CustomListController::fetchProductServiceList(int page, bool reset, ProductQuery query)
{
    const PagedList<ProductItem> paged{&productServiceList, &isProductServiceLoading, &isProductServiceLoadingMore, &productServicePage,
                                       &productServiceHasMore, nullptr, &m_productServicePages};
    Json body = Json::object();
    body["search"] = text(query.search ? *query.search : productServiceSearch.peek());
    body["page"] = page;
    body["owner_tag"] = text(ownerTag.peek());
    addFilters(body, *this);
    body["start_date"] = text(query.startDate);
    body["end_date"] = text(query.endDate);
    co_await loadProductPage(this, paged, page == 1 || reset, call("garage_customer_shop_product_list", std::move(body)), page,
                             QStringLiteral("Error fetching product list: "));
}

QCoro::Task<void> CustomListController::loadMoreProductServiceList(std::optional<QString> search)
{
    if (isProductServiceLoadingMore.peek() || !productServiceHasMore.peek())
        co_return;
    co_await fetchProductServiceList(productServicePage.peek() + 1, false, {.search = std::move(search)});
}

QCoro::Task<void> CustomListController::fetchDashboardProductServiceList(bool reset, DashboardQuery query)
{
    const PagedList<ProductItem> paged{&dashboardProductList, &isDashboardProductLoading, &isDashboardProductLoadingMore, &dashboardProductPage,
                                       &dashboardProductHasMore, &isDashboardProductLoaded, &m_dashboardProductPages};
    Json body = Json::object();
    body["search"] = text(query.search);
    body["product_id"] = text(query.productId);
    body["service_id"] = text(query.serviceId);
    body["core_service_id"] = text(query.coreServiceId);
    body["start_date"] = text(query.startDate);
    body["end_date"] = text(query.endDate);
    body["page"] = query.page;
    body["owner_tag"] = text(query.ownerTag ? *query.ownerTag : ownerTag.peek());
    addFilters(body, *this);
    co_await loadProductPage(this, paged, query.page == 1 || reset, call("product_list", std::move(body)), query.page,
                             QStringLiteral("Error fetching dashboard product list: "));
}

QCoro::Task<void> CustomListController::fetchDashboardSimpleProductList(QString coreServiceId, QString search)
{
    // Shares the catalogue's flags, but not its completed flag.
    const PagedList<ProductItem> paged{&dashboardProductList, &isDashboardProductLoading, &isDashboardProductLoadingMore, &dashboardProductPage,
                                       &dashboardProductHasMore, nullptr, &m_dashboardProductPages};
    const auto ticket = custom_list::beginPage(paged, true);
    if (!ticket)
        co_return;
    Json body = Json::object();
    body["page"] = 1;
    body["search"] = text(search);
    addFilters(body, *this);
    body["core_service_id"] = text(coreServiceId);
    const auto reply = co_await serverCall<PartsReply>(this, call("product_list", std::move(body)));
    if (!custom_list::isCurrentPage(paged, *ticket))
        co_return;
    if (reply.hasRecord()) {
        ProductItems rows = reply->items;
        const bool more = !rows.isEmpty();
        custom_list::takePage(paged, *ticket, 1, std::move(rows), more);
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching simple product list: ") + reply.errorText());
    }
    custom_list::endPage(paged, *ticket);
}

QCoro::Task<void> CustomListController::fetchAccountServiceList(int page, bool reset, ProductQuery query, std::optional<QString> ownerTagArg)
{
    const PagedList<ProductItem> paged{&accountServiceList, &isAccountServiceLoading, &isAccountServiceLoadingMore, &accountServicePage,
                                       &accountServiceHasMore, &isAccountServiceLoaded, &m_accountServicePages};
    const auto ticket = custom_list::beginPage(paged, page == 1 || reset);
    if (!ticket)
        co_return;
    Json body = Json::object();
    body["page"] = page;
    body["search"] = text(query.search);
    body["owner_tag"] = text(ownerTagArg);
    body["start_date"] = text(query.startDate);
    body["end_date"] = text(query.endDate);
    const auto reply = co_await serverCall<custom_list::StatusChecked<AccountServiceListEntity, true>>(this, call("service_list", std::move(body)));
    if (!custom_list::isCurrentPage(paged, *ticket))
        co_return;
    if (reply.ok()) {
        ProductItems rows;
        for (const AccountService& service : reply->record.services.value_or(QList<AccountService>()))
            rows.append(std::make_shared<DashboardShopProductListItems>(itemFromService(service)));
        custom_list::takePage(paged, *ticket, page, std::move(rows), page < reply->record.totalPage.value_or(1));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching account service list: ") + reply.errorText());
    }
    custom_list::endPage(paged, *ticket);
}

QCoro::Task<std::optional<DashboardShopProductListItems>> CustomListController::fetchProductServiceDetail(QString id, bool isService)
{
    const QString prefix = QStringLiteral("Error fetching product/service detail: ");
    if (isService) {
        const auto reply = co_await serverCall<custom_list::StatusChecked<AccountServiceListEntity, true>>(
            this, call("service_list", {{"service_id", text(id)}, {"page", 1}}));
        if (reply.ok()) {
            for (const AccountService& service : reply->record.services.value_or(QList<AccountService>())) {
                if (idText(service.id) == id)
                    co_return itemFromService(service);
            }
        } else if (reply.threw()) {
            AppLogger::e(prefix + reply.errorText());
        }
        co_return std::nullopt;
    }
    const auto reply = co_await serverCall<custom_list::RawReply>(this, call("product_list", {{"product_id", text(id)}, {"page", 1}}));
    if (reply.threw()) {
        AppLogger::e(prefix + reply.errorText());
        co_return std::nullopt;
    }
    if (!reply.hasRecord())
        co_return std::nullopt;
    const Json& root = reply->root;
    const Json* rows = nullptr;
    if (root.contains("vehicle_parts") && root["vehicle_parts"].is_array())
        rows = &root["vehicle_parts"];
    else if (root.contains("products") && root["products"].is_array())
        rows = &root["products"];
    if (!rows)
        co_return std::nullopt;
    try {
        for (const Json& row : *rows) {
            if (!row.is_object())
                throw bx::json::DecodeError("expected a list of objects");
            if (jsonText(row.value("id", Json())) == id)
                co_return bx::json::decodeReply<DashboardShopProductListItems>(QByteArray::fromStdString(row.dump()));
        }
    } catch (const std::exception& e) {
        AppLogger::e(prefix + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> CustomListController::fetchSimilarProducts(QString categoryId, QString productId, QString shopId)
{
    const PagedList<ProductItem> paged{&similarProductList, &isSimilarProductLoading, &isSimilarProductLoadingMore, &similarProductPage,
                                       &similarProductHasMore, nullptr, &m_similarPages};
    if (isSimilarProductLoading.peek())
        co_return;
    if (categoryId.isEmpty()) {
        isSimilarProductLoading.set(false);
        isSimilarProductLoadingMore.set(false);
        similarProductHasMore.set(false);
        co_return;
    }
    const auto ticket = custom_list::beginPage(paged, true);
    Json body = Json::object();
    body["shop_id"] = text(shopId);
    body["category_id"] = text(categoryId);
    body["page"] = 1;
    addFilters(body, *this);
    const auto reply = co_await serverCall<DashboardShopProductListEntity>(this, call("similar_product_list", std::move(body)));
    if (!custom_list::isCurrentPage(paged, *ticket))
        co_return;
    if (reply.hasRecord()) {
        ProductItems rows;
        for (const ProductItem& item : itemsOf(reply.record())) {
            if (item && idText(item->id) != productId)
                rows.append(item);
        }
        custom_list::takePage(paged, *ticket, 1, std::move(rows), reply->totalPages.value_or(0) > 1);
    } else {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching similar items: ") + reply.errorText());
        similarProductHasMore.set(false);
    }
    isSimilarProductLoadingMore.set(false);
    custom_list::endPage(paged, *ticket);
}

QCoro::Task<void> CustomListController::fetchShopUnderProductServiceList(QString shopId)
{
    const PagedList<ProductItem> paged{&shopUnderProductList, &isShopUnderProductLoading, &isShopUnderProductLoadingMore, &shopUnderProductPage,
                                       &shopUnderProductHasMore, nullptr, &m_shopUnderPages};
    const QString search = shopUnderProductSearch.peek();
    Json body = Json::object();
    body["shop_id"] = text(shopId);
    body["search"] = text(search);
    body["status"] = "";
    body["page"] = 1;
    if (search.trimmed().isEmpty())
        body["owner_tag"] = "All";
    addFilters(body, *this);
    co_await loadProductPage(this, paged, true, call("shop_under_product_list", std::move(body)), 1,
                             QStringLiteral("Error fetching shop under product list: "));
}

namespace {

Json shopListBody(const CustomListController::ShopListQuery& query, const CustomListController& c)
{
    Json body = Json::object();
    body["page"] = query.page;
    body["search"] = text(query.search);
    body["start_date"] = text(query.startDate);
    body["end_date"] = text(query.endDate);
    addFilters(body, c);
    return body;
}

} // namespace

QCoro::Task<void> CustomListController::fetchWishlistProductList(ShopListQuery query)
{
    const PagedList<ProductItem> paged{&wishlistProductList, &isWishlistLoading, &isWishlistLoadingMore, &wishlistPage, &wishlistHasMore, nullptr,
                                       &m_wishlistPages};
    co_await loadProductPage(this, paged, query.page == 1 || query.reset, call("wishlist_product_list", shopListBody(query, *this)), query.page,
                             QStringLiteral("Error fetching wishlist product list: "));
}

QCoro::Task<void> CustomListController::fetchCartProductList(ShopListQuery query)
{
    const PagedList<ProductItem> paged{&cartProductList, &isCartLoading, &isCartLoadingMore, &cartPage, &cartHasMore, nullptr, &m_cartPages};
    co_await loadProductPage(this, paged, query.page == 1 || query.reset, call("cart_product_list", shopListBody(query, *this)), query.page,
                             QStringLiteral("Error fetching cart product list: "));
}

void CustomListController::setProductFlag(qint64 productId, bool flag, bool cart)
{
    // A changed copy goes back at the same index, so readers of the list see the row change.
    for (bx::Rx<ProductItems>* list : {&productServiceList, &dashboardProductList}) {
        const ProductItems& rows = list->peek();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i] && rows[i]->id == productId) {
                auto changed = std::make_shared<DashboardShopProductListItems>(*rows[i]);
                (cart ? changed->isCart : changed->isWishlist) = flag;
                list->update([i, &changed](ProductItems& shown) { shown[i] = std::move(changed); });
                break;
            }
        }
    }
    if (!flag) {
        bx::Rx<ProductItems>& held = cart ? cartProductList : wishlistProductList;
        const ProductItems& rows = held.peek();
        if (std::any_of(rows.cbegin(), rows.cend(), [productId](const ProductItem& row) { return row && row->id == productId; }))
            held.update([productId](ProductItems& shown) {
                shown.removeIf([productId](const ProductItem& row) { return row && row->id == productId; });
            });
    }
}

void CustomListController::_updateWishlistStateLocally(qint64 productId, bool flag) { setProductFlag(productId, flag, false); }

void CustomListController::_updateCartStateLocally(qint64 productId, bool flag) { setProductFlag(productId, flag, true); }

QCoro::Task<bool> CustomListController::toggleWishlist(DashboardShopProductListItems item)
{
    if (!item.id)
        co_return false;
    const qint64 id = *item.id;
    const bool oldFlag = item.isWishlist.value_or(false);
    _updateWishlistStateLocally(id, !oldFlag);
    const auto reply = co_await serverCall<custom_list::StatusChecked<custom_list::NoFields, true>>(
        this, call("wishlist_add_remove", {{"product_id", std::to_string(id)}}));
    if (reply.ok())
        co_return true;
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error toggling wishlist: ") + reply.errorText());
    _updateWishlistStateLocally(id, oldFlag);
    co_return false;
}

QCoro::Task<bool> CustomListController::toggleCart(DashboardShopProductListItems item, int quantity)
{
    if (!item.id)
        co_return false;
    const qint64 id = *item.id;
    const bool oldFlag = item.isCart.value_or(false);
    if (!oldFlag) {
        // The stock keeps its digits, point and sign ("5 pcs" is 5, "2.5 kg" is 2.5).
        QString digits;
        for (const QChar ch : item.stockQuantity.value_or(QString())) {
            if (ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char('-'))
                digits.append(ch);
        }
        const double stock = bx::json::parseDecimalNumber(digits.toStdString()).value_or(0.0);
        if (stock < 1) {
            ModernToast::showError(QStringLiteral("Product is out of stock"), nullptr);
            co_return false;
        }
        if (stock < quantity) {
            ModernToast::showError(QStringLiteral("Cannot add more than available stock (") + QString::number(stock) + QStringLiteral(")"), nullptr);
            co_return false;
        }
    }
    _updateCartStateLocally(id, !oldFlag);
    const auto reply = co_await serverCall<custom_list::StatusChecked<custom_list::NoFields, true>>(
        this, call("cart_add_remove", {{"product_id", std::to_string(id)}, {"quantity", std::to_string(quantity)}}));
    if (!reply.ok()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error toggling cart: ") + reply.errorText());
        _updateCartStateLocally(id, oldFlag);
        co_return false;
    }
    bx::startDetached(fetchDashboardProductServiceList(true), QStringLiteral("reload the catalogue after a cart change"));
    bx::startDetached(fetchCartProductList({.reset = true}), QStringLiteral("reload the cart after a cart change"));
    co_return true;
}

QCoro::Task<QList<DashboardShopProductListItems>> CustomListController::fetchProductSkuSuggestion(QString search)
{
    QList<DashboardShopProductListItems> items;
    const auto reply = co_await serverCall<custom_list::RawReply>(this, call("product_sku_suggestion", {{"search", text(search)}}));
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching SKU suggestions: ") + reply.errorText());
        co_return items;
    }
    if (!reply.hasRecord())
        co_return items;
    const Json& root = reply->root;
    const auto status = root.find("status");
    if (status == root.end() || !status->is_number() || status->get<double>() != 1.0)
        co_return items;
    const auto skus = root.find("product_sku");
    if (skus == root.end() || !skus->is_array())
        co_return items;
    for (const Json& row : *skus) {
        if (!row.is_object())
            continue;
        const QString sku = jsonText(row.value("product_sku", Json()));
        if (sku.isEmpty())
            continue;
        DashboardShopProductListItems item;
        item.skuProductCodeBarcode = sku;
        items.append(std::move(item));
    }
    co_return items;
}

QCoro::Task<void> CustomListController::fetchProductBrandSuggestion(QString search, std::optional<QString> coreServiceId)
{
    const auto reply = co_await serverCall<custom_list::StatusChecked<ProductBrandSuggestionEntity>>(
        this, call("product_brand_suggestion", {{"search", text(search)}, {"core_service_id", text(coreServiceId)}}));
    if (reply.ok())
        productBrandList.set(reply->record.brand.value_or(QList<ProductBrand>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching product brands: ") + reply.errorText());
}

QCoro::Task<void> CustomListController::prefetchProductServiceMasterData(bool isService, bool isVehicleFlow)
{
    std::vector<QCoro::Task<void>> loads;
    if (gstTaxList.peek().isEmpty())
        loads.push_back(fetchGstTaxList());
    if (!isService) {
        if (productTypeList.peek().isEmpty())
            loads.push_back(fetchShopProductServiceTypes());
        if (productCategoryList.peek().isEmpty())
            loads.push_back(fetchShopProductCategories());
        if (isVehicleFlow) {
            if (vehicleCategoryList.peek().isEmpty())
                loads.push_back(fetchVehicleCategories());
            if (fuelTypeList.peek().isEmpty())
                loads.push_back(fetchFuelTypes());
            if (gearTypeList.peek().isEmpty())
                loads.push_back(fetchGearTypes());
            if (vehicleColorList.peek().isEmpty())
                loads.push_back(fetchVehicleColors());
            if (numberPlateColorList.peek().isEmpty())
                loads.push_back(fetchVehicleNoPlateColors());
        }
    }
    // They all run already; wait for each to end.
    for (QCoro::Task<void>& load : loads)
        co_await std::move(load);
}
