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

using custom_list::text;
using Json = nlohmann::ordered_json;

namespace {

// The product rows of a reply that lists them under `vehicle_parts`, else `products`; a row
// that does not read is left out.
struct PartsReply {
    // Stays empty when neither key holds an array, so such a reply reads as a page without rows
    // and not as an error.
    ProductItems items;

    // Only the type of `vehicle_parts` decides which key is read: an empty array there still wins
    // over a filled `products`, and the result then has no rows.
    static PartsReply fromJson(const simdjson::dom::element& json)
    {
        PartsReply out;
        bx::json::Value list = bx::json::valueAt(json, "vehicle_parts");
        if (list.type() != bx::json::ElementType::ARRAY)
            list = bx::json::valueAt(json, "products");
        if (list.type() != bx::json::ElementType::ARRAY)
            return out;
        // The try sits inside the loop so that one row with a decode error costs that row and not
        // the page. A row that is no object is passed over without an exception.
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
    // A null gives a null QString, which Qt reports as empty, so callers can treat a missing value
    // and an empty text alike. The number 12 becomes "12", and true becomes "true".
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// The specifications come as JSON inside a text field, so they need a parse of their own. An
// unset, empty or unreadable text, or JSON that is not an array, gives no rows. For example,
// [{"key":"Size","value":null,"specifications":"M"}] gives one row with key "Size" and value "M".
QList<DashboardShopProductListItemsProductSpecification> specificationsOf(const std::optional<QString>& specifications)
{
    QList<DashboardShopProductListItemsProductSpecification> rows;
    if (!specifications || specifications->isEmpty())
        return rows;
    // The last argument turns parse exceptions off: bad text yields a discarded value, which fails
    // the array test below and ends in an empty list.
    const Json parsed = Json::parse(specifications->toStdString(), nullptr, false);
    if (!parsed.is_array())
        return rows;
    for (const Json& element : parsed) {
        DashboardShopProductListItemsProductSpecification row;
        // An object's `value` is used unless it is absent or null, and then `specifications`
        // stands in. An element of another kind still takes a row, with blank key and value, so
        // the rows stay in step with the array.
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

// A missing id becomes a null string, which Qt compares as equal to an empty one. A row without an
// id therefore matches an empty id text.
QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); }

} // namespace

// Turns a service into a product row, so that services can be shown in the same
// ListQuery<ProductItem> lists as products and be returned by the same detail call. Fields differ
// in name in places: the service's `qty` becomes the item's `stockQuantity`, and its
// specifications text is split into rows.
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
    // Without an image list the item's `productImage` keeps its default. A list that is present
    // but empty is still assigned, as an empty list.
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
    // The values are read when a request body is built, not when the fetch was asked for. A
    // further page requested after a filter change therefore carries the new filter.
    body["listing_type"] = text(c.listingType.peek());
    body["min_budget"] = text(c.minBudget.peek());
    body["max_budget"] = text(c.maxBudget.peek());
    body["item_condition"] = text(c.itemCondition.peek());
}

ServerCall call(const char* endpoint, Json body) { return {.endpoint = QString::fromLatin1(endpoint), .body = std::move(body)}; }

// A reply without an item list counts as an empty page, so the callers need no check of their own.
ProductItems itemsOf(const DashboardShopProductListEntity& reply) { return reply.items.value_or(ProductItems()); }

ProductItems productRowsOf(const simdjson::dom::element& reply) { return itemsOf(DashboardShopProductListEntity::fromJson(reply)); }

// A product list whose has-more is "the page held rows".
ListQuery<ProductItem>::Config productList(QString endpoint, ListQuery<ProductItem>::Body body, QString errorText)
{
    // The endpoint is captured by value because the returned config outlives this call; a
    // reference to the parameter would dangle by the time a request is sent.
    return {.endpoint = [endpoint] { return endpoint; },
            .body = std::move(body),
            .rows = productRowsOf,
            .hasMore = ListQuery<ProductItem>::byPageSize(1),
            .errorText = std::move(errorText),
            .flagsFollowLatest = true};
}

// The catalogue lists refuse a first page while one loads, and a further page while any page loads.
bool refusesPage(const ListQuery<ProductItem>& list, bool first)
{
    // The conditional binds more loosely than ||, so the last two tests belong together as the
    // further-page case. A first page is not held back by a further page that is still loading,
    // which lets a reset go ahead.
    return first ? list.isLoading.peek() : list.isLoadingMore.peek() || list.isLoading.peek();
}

} // namespace

// The body takes its search and dates from m_productServiceCall, which fetchProductServiceList
// fills before it starts a load. The owner tag and the marketplace filters come from the
// controller's current values instead.
ListQuery<ProductItem>::Config CustomListController::productServiceQuery()
{
    return productList(
        QStringLiteral("garage_customer_shop_product_list"),
        [this](const ListQuery<ProductItem>&, int page) {
            Json body = Json::object();
            body["search"] = text(m_productServiceCall.search);
            body["page"] = page;
            body["owner_tag"] = text(ownerTag.peek());
            addFilters(body, *this);
            body["start_date"] = text(m_productServiceCall.startDate);
            body["end_date"] = text(m_productServiceCall.endDate);
            return body;
        },
        QStringLiteral("Error fetching product list: "));
}

QCoro::Task<void> CustomListController::fetchProductServiceList(int page, bool reset, ProductQuery query)
{
    // A reset counts as a first page whatever its number: page 3 with reset goes through
    // reloadAt(3), while page 3 without it goes through loadPage(3).
    const bool first = page == 1 || reset;
    if (refusesPage(productServices, first))
        co_return;
    // Only an absent search falls back to the list's current one. A search that is given but empty
    // is kept, so a caller can ask for the unfiltered list.
    if (!query.search)
        query.search = productServiceSearch.peek();
    // Stored after the refusal test, so a refused call cannot change the parameters of the load
    // that is running, and before the load, because the body builder reads them from here.
    m_productServiceCall = std::move(query);
    if (first)
        co_await productServices.reloadAt(page);
    else
        co_await productServices.loadPage(page);
}

QCoro::Task<void> CustomListController::loadMoreProductServiceList(std::optional<QString> search)
{
    // Checked here because the next page number comes from productServicePage: with page 2 as the
    // current page the call below asks for page 3, and once the last page has been read there is
    // nothing left to ask for.
    if (isProductServiceLoadingMore.peek() || !productServiceHasMore.peek())
        co_return;
    co_await fetchProductServiceList(productServicePage.peek() + 1, false, {.search = std::move(search)});
}

// One list serves two kinds of request. m_dashboardCall.simple picks the body, the row reader, the
// error text and whether the completed flag is raised, so it has to be set before each load, as
// both fetch methods do.
ListQuery<ProductItem>::Config CustomListController::dashboardProductQuery()
{
    ListQuery<ProductItem>::Config config = productList(
        QStringLiteral("product_list"),
        [this](const ListQuery<ProductItem>&, int page) {
            const DashboardQuery& query = m_dashboardCall.query;
            Json body = Json::object();
            // The simple request leaves out the product and service ids, the dates and the owner
            // tag; a key added for the full request further down does not reach it.
            if (m_dashboardCall.simple) {
                body["page"] = page;
                body["search"] = text(query.search);
                addFilters(body, *this);
                body["core_service_id"] = text(query.coreServiceId);
                return body;
            }
            body["search"] = text(query.search);
            body["product_id"] = text(query.productId);
            body["service_id"] = text(query.serviceId);
            body["core_service_id"] = text(query.coreServiceId);
            body["start_date"] = text(query.startDate);
            body["end_date"] = text(query.endDate);
            body["page"] = page;
            // An owner tag in the query wins even when it is empty; the controller's own tag is
            // used only when the query has none.
            body["owner_tag"] = text(query.ownerTag ? *query.ownerTag : ownerTag.peek());
            addFilters(body, *this);
            return body;
        },
        {});
    // Replaces the reader set by productList, since the rows of a simple reply can stand under
    // either of two keys. Both readers end in the same item type, so the list itself need not know
    // which request filled it.
    config.rows = [this](const simdjson::dom::element& reply) { return m_dashboardCall.simple ? PartsReply::fromJson(reply).items : productRowsOf(reply); };
    // A function and not a fixed text, because the config is built once while the kind of request
    // can change from load to load. That is why productList got an empty error text above.
    config.errorTextNow = [this] {
        return m_dashboardCall.simple ? QStringLiteral("Error fetching simple product list: ") : QStringLiteral("Error fetching dashboard product list: ");
    };
    // The completed flag is the full list's.
    config.afterFirstPage = [this] {
        if (!m_dashboardCall.simple)
            isDashboardProductLoaded.set(true);
    };
    return config;
}

// Loads the full form of the catalogue. A first page replaces the list and lowers the completed
// flag until it has arrived; a further page leaves that flag alone.
QCoro::Task<void> CustomListController::fetchDashboardProductServiceList(bool reset, DashboardQuery query)
{
    // Taken out before the query is moved into m_dashboardCall, because the page is still needed
    // afterwards to start the load.
    const int page = query.page;
    const bool first = page == 1 || reset;
    if (refusesPage(dashboardProducts, first))
        co_return;
    m_dashboardCall = {.simple = false, .query = std::move(query)};
    if (!first) {
        co_await dashboardProducts.loadPage(page);
        co_return;
    }
    // Lowered only once the call can no longer be refused. Lowered earlier, a refused call would
    // clear the flag without starting a load of its own to raise it again.
    isDashboardProductLoaded.set(false);
    co_await dashboardProducts.reloadAt(page);
}

QCoro::Task<void> CustomListController::fetchDashboardSimpleProductList(QString coreServiceId, QString search)
{
    // Shares the catalogue's flags, but not its completed flag.
    if (isDashboardProductLoading.peek())
        co_return;
    // Sets the kind and the query in one assignment, so nothing of an earlier full request, such
    // as its dates or product id, is left behind for the body builder.
    m_dashboardCall = {.simple = true, .query = {.coreServiceId = std::move(coreServiceId), .search = std::move(search)}};
    co_await dashboardProducts.reload();
}

// Services are asked for with their own endpoint and converted row by row into product items.
// Unlike the lists made by productList, this one goes by the reply's page total: page 2 of 3 has
// more, page 3 of 3 has not, and a missing total counts as 1, so that nothing follows.
ListQuery<ProductItem>::Config CustomListController::accountServiceQuery()
{
    return {.endpoint = [] { return QStringLiteral("service_list"); },
            .body =
                [this](const ListQuery<ProductItem>&, int page) {
                    Json body = Json::object();
                    body["page"] = page;
                    body["search"] = text(m_accountServiceCall.query.search);
                    // Only the tag passed to the fetch is used here; there is no fallback to the
                    // controller's ownerTag as in the catalogue lists.
                    body["owner_tag"] = text(m_accountServiceCall.ownerTag);
                    body["start_date"] = text(m_accountServiceCall.query.startDate);
                    body["end_date"] = text(m_accountServiceCall.query.endDate);
                    return body;
                },
            .rows =
                [](const simdjson::dom::element& reply) {
                    ProductItems rows;
                    // value_or returns the list by value, and the loop keeps that copy alive.
                    // Looping over the list inside the temporary entity would, before C++23, read
                    // it after the entity was destroyed.
                    for (const AccountService& service : AccountServiceListEntity::fromJson(reply).services.value_or(QList<AccountService>()))
                        rows.append(std::make_shared<DashboardShopProductListItems>(itemFromService(service)));
                    return rows;
                },
            .accepts = [](const ListEnvelope& reply) { return bx::json::isSuccess(reply.status.json(), bx::json::SuccessRule::OneOrTrue); },
            .errorText = QStringLiteral("Error fetching account service list: "),
            .hasMoreIn = [](const simdjson::dom::element& reply, int page,
                            qsizetype) { return page < AccountServiceListEntity::fromJson(reply).totalPage.value_or(1); },
            .flagsFollowLatest = true,
            .afterFirstPage = [this] { isAccountServiceLoaded.set(true); }};
}

QCoro::Task<void> CustomListController::fetchAccountServiceList(int page, bool reset, ProductQuery query, std::optional<QString> ownerTagArg)
{
    // The search is not completed from a stored one here: what the caller leaves unset goes to the
    // body builder as unset.
    const bool first = page == 1 || reset;
    if (refusesPage(accountServices, first))
        co_return;
    // Both arguments are stored together, since the body for this load is built from
    // m_accountServiceCall and not from the parameters.
    m_accountServiceCall = {std::move(query), std::move(ownerTagArg)};
    if (!first) {
        co_await accountServices.loadPage(page);
        co_return;
    }
    isAccountServiceLoaded.set(false);
    co_await accountServices.reloadAt(page);
}

// Looks up one product or service by asking the list endpoint for that id and then picking the
// matching row. Nothing found, a refused reply and a failed call all give null; only an exception
// is logged. It touches no list or flag of the controller.
QCoro::Task<std::optional<DashboardShopProductListItems>> CustomListController::fetchProductServiceDetail(QString id, bool isService)
{
    const QString prefix = QStringLiteral("Error fetching product/service detail: ");
    if (isService) {
        const auto reply = co_await serverCall<custom_list::StatusChecked<AccountServiceListEntity, bx::json::SuccessRule::OneOrTrue>>(
            this, call("service_list", {{"service_id", text(id)}, {"page", 1}}));
        if (reply.ok()) {
            for (const AccountService& service : reply->record.services.value_or(QList<AccountService>())) {
                // The id is compared again although the request names it, so a reply that also
                // lists other services cannot yield the wrong one.
                if (idText(service.id) == id)
                    co_return itemFromService(service);
            }
        } else if (reply.threw()) {
            AppLogger::e(prefix + reply.errorText());
        }
        co_return std::nullopt;
    }
    // The reply is read as raw JSON because the rows can stand under two keys, and because only
    // the matching row then has to be decoded in full.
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
            // The throw is caught at the end of this method, so a row that is no object ends the
            // search with a log entry and null. A match that stands before such a row has already
            // been returned.
            if (!row.is_object())
                throw bx::json::DecodeError("expected a list of objects");
            // Comparing as text accepts both forms of an id: 42 and "42" each match "42". The
            // matching row is written back to JSON text because decodeReply takes bytes.
            if (jsonText(row.value("id", Json())) == id)
                co_return bx::json::decodeReply<DashboardShopProductListItems>(QByteArray::fromStdString(row.dump()));
        }
    } catch (const std::exception& e) {
        AppLogger::e(prefix + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

// The reply's page total decides whether there is more: 3 gives true, while 1 or a missing total
// gives false. A failure also sets has-more to false, so that the screen does not offer a further
// page.
ListQuery<ProductItem>::Config CustomListController::similarProductQuery()
{
    return {.endpoint = [] { return QStringLiteral("similar_product_list"); },
            .body =
                [this](const ListQuery<ProductItem>&, int page) {
                    Json body = Json::object();
                    body["shop_id"] = text(m_similarCall.shopId);
                    body["category_id"] = text(m_similarCall.categoryId);
                    body["page"] = page;
                    addFilters(body, *this);
                    return body;
                },
            // Never the product shown.
            .rows =
                [this](const simdjson::dom::element& reply) {
                    ProductItems rows;
                    for (const ProductItem& item : productRowsOf(reply)) {
                        // Ids are compared as text because the caller passes the shown product's
                        // id as text: with "42" stored, the row with id 42 is dropped. Null rows
                        // are dropped here too.
                        if (item && idText(item->id) != m_similarCall.productId)
                            rows.append(item);
                    }
                    return rows;
                },
            .errorText = QStringLiteral("Error fetching similar items: "),
            .onFailure = [this](const ListFailure&) { similarProductHasMore.set(false); },
            .hasMoreIn = [](const simdjson::dom::element& reply, int,
                            qsizetype) { return DashboardShopProductListEntity::fromJson(reply).totalPages.value_or(0) > 1; },
            .flagsFollowLatest = true,
            .afterFirstPage = [this] { isSimilarProductLoadingMore.set(false); }};
}

QCoro::Task<void> CustomListController::fetchSimilarProducts(QString categoryId, QString productId, QString shopId)
{
    if (isSimilarProductLoading.peek())
        co_return;
    // Without a category no request is sent, so no callback will settle the flags; they are set
    // here to the state of a finished list with no further page.
    if (categoryId.isEmpty()) {
        isSimilarProductLoading.set(false);
        isSimilarProductLoadingMore.set(false);
        similarProductHasMore.set(false);
        co_return;
    }
    // The body builder and the row filter both read m_similarCall, the filter only once the reply
    // is there. The refusal at the top keeps the product id from changing under a first page that
    // is still loading.
    m_similarCall = {std::move(categoryId), std::move(productId), std::move(shopId)};
    co_await similarProducts.reload();
}

ListQuery<ProductItem>::Config CustomListController::shopUnderProductQuery()
{
    return productList(
        QStringLiteral("shop_under_product_list"),
        [this](const ListQuery<ProductItem>&, int page) {
            // Read once, so the text that is sent and the test for a blank search below cannot
            // disagree.
            const QString search = shopUnderProductSearch.peek();
            Json body = Json::object();
            body["shop_id"] = text(m_shopUnderShopId);
            body["search"] = text(search);
            body["status"] = "";
            body["page"] = page;
            // A search of spaces only counts as blank here, though it is sent untrimmed. With a
            // real search such as "brake" the `owner_tag` key is left out altogether, not sent
            // empty.
            if (search.trimmed().isEmpty())
                body["owner_tag"] = "All";
            addFilters(body, *this);
            return body;
        },
        QStringLiteral("Error fetching shop under product list: "));
}

QCoro::Task<void> CustomListController::fetchShopUnderProductServiceList(QString shopId)
{
    if (isShopUnderProductLoading.peek())
        co_return;
    // The shop id is kept in a member because later pages build their body from it as well.
    m_shopUnderShopId = std::move(shopId);
    co_await shopUnderProducts.reload();
}

// Builds the config for the cart or the wish list. The flag is captured by value, and the body
// picks m_cartCall or m_wishlistCall when a request is built, so the two lists never share their
// parameters.
ListQuery<ProductItem>::Config CustomListController::shopListQuery(bool cart)
{
    return productList(
        cart ? QStringLiteral("cart_product_list") : QStringLiteral("wishlist_product_list"),
        [this, cart](const ListQuery<ProductItem>&, int page) {
            const ShopListQuery& query = cart ? m_cartCall : m_wishlistCall;
            Json body = Json::object();
            body["page"] = page;
            body["search"] = text(query.search);
            body["start_date"] = text(query.startDate);
            body["end_date"] = text(query.endDate);
            addFilters(body, *this);
            return body;
        },
        cart ? QStringLiteral("Error fetching cart product list: ") : QStringLiteral("Error fetching wishlist product list: "));
}

QCoro::Task<void> CustomListController::fetchWishlistProductList(ShopListQuery query)
{
    // Page and reset are read before the query is moved away; the fetch of the cart below follows
    // the same order.
    const int page = query.page;
    const bool first = page == 1 || query.reset;
    if (refusesPage(wishlistProducts, first))
        co_return;
    m_wishlistCall = std::move(query);
    if (first)
        co_await wishlistProducts.reloadAt(page);
    else
        co_await wishlistProducts.loadPage(page);
}

QCoro::Task<void> CustomListController::fetchCartProductList(ShopListQuery query)
{
    const int page = query.page;
    const bool first = page == 1 || query.reset;
    if (refusesPage(cartProducts, first))
        co_return;
    // Comes after the refusal test, so the query of a cart load in progress is not overwritten by
    // a call that sends nothing.
    m_cartCall = std::move(query);
    if (first)
        co_await cartProducts.reloadAt(page);
    else
        co_await cartProducts.loadPage(page);
}

// Sets the flag on the product's row in the two catalogue lists and, when the flag is cleared,
// takes the product out of the cart or wish list. Setting the flag adds nothing to those two; a
// newly added product shows there after a reload.
void CustomListController::setProductFlag(qint64 productId, bool flag, bool cart)
{
    // A changed copy goes back at the same index, so readers of the list see the row change.
    for (bx::Rx<ProductItems>* list : {&productServiceList, &dashboardProductList}) {
        const ProductItems& rows = list->peek();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i] && rows[i]->id == productId) {
                // Rows are shared pointers, so others may hold the same row; changing it in place
                // would alter it under them. The copy leaves the old row as it was.
                auto changed = std::make_shared<DashboardShopProductListItems>(*rows[i]);
                (cart ? changed->isCart : changed->isWishlist) = flag;
                list->update([i, &changed](ProductItems& shown) { shown[i] = std::move(changed); });
                // Only the first row with this id is changed in each list. Leaving the loop here
                // also means that `rows` is not read again after the update.
                break;
            }
        }
    }
    if (!flag) {
        bx::Rx<ProductItems>& held = cart ? cartProductList : wishlistProductList;
        const ProductItems& rows = held.peek();
        // Looks before it updates, so a list without the product is left untouched. The removal
        // takes out all rows with this id, not just the first.
        if (std::any_of(rows.cbegin(), rows.cend(), [productId](const ProductItem& row) { return row && row->id == productId; }))
            held.update([productId](ProductItems& shown) {
                shown.removeIf([productId](const ProductItem& row) { return row && row->id == productId; });
            });
    }
}

void CustomListController::_updateWishlistStateLocally(qint64 productId, bool flag) { setProductFlag(productId, flag, false); }

void CustomListController::_updateCartStateLocally(qint64 productId, bool flag) { setProductFlag(productId, flag, true); }

// Shows the change at once and sends it afterwards. If the request fails or is refused, the old
// flag is put back on the catalogue rows and the answer is false. The old flag comes from the item
// passed in, with an unset one taken as not wished for.
QCoro::Task<bool> CustomListController::toggleWishlist(DashboardShopProductListItems item)
{
    if (!item.id)
        co_return false;
    const qint64 id = *item.id;
    const bool oldFlag = item.isWishlist.value_or(false);
    _updateWishlistStateLocally(id, !oldFlag);
    const auto reply = co_await serverCall<custom_list::StatusChecked<custom_list::NoFields, bx::json::SuccessRule::OneOrTrue>>(
        this, call("wishlist_add_remove", {{"product_id", std::to_string(id)}}));
    if (reply.ok())
        co_return true;
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error toggling wishlist: ") + reply.errorText());
    _updateWishlistStateLocally(id, oldFlag);
    co_return false;
}

// Works like toggleWishlist, with a stock check before the change and two reloads after it. The
// check applies only to adding: a product that is already in the cart can be taken out whatever
// its stock.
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
        // A missing stock, or one without digits, reads as 0 and so counts as out of stock.
        const double stock = bx::json::parseDecimalNumber(digits.toStdString()).value_or(0.0);
        // A stock of 0.5 is refused here as well, since not even one whole piece is left.
        if (stock < 1) {
            ModernToast::showError(QStringLiteral("Product is out of stock"), nullptr);
            co_return false;
        }
        // With a stock of 2.5 a quantity of 2 passes and 3 is refused; the message then shows the
        // parsed number, not the stock text with its unit.
        if (stock < quantity) {
            ModernToast::showError(QStringLiteral("Cannot add more than available stock (") + QString::number(stock) + QStringLiteral(")"), nullptr);
            co_return false;
        }
    }
    // Placed after the stock checks, so a refusal there has no local change to undo.
    _updateCartStateLocally(id, !oldFlag);
    const auto reply = co_await serverCall<custom_list::StatusChecked<custom_list::NoFields, bx::json::SuccessRule::OneOrTrue>>(
        this, call("cart_add_remove", {{"product_id", std::to_string(id)}, {"quantity", std::to_string(quantity)}}));
    if (!reply.ok()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error toggling cart: ") + reply.errorText());
        _updateCartStateLocally(id, oldFlag);
        co_return false;
    }
    // Neither reload is waited for, so the caller gets its answer as soon as the change is
    // confirmed. Each can still be refused by its own fetch while a first page of that list is
    // loading.
    bx::startDetached(fetchDashboardProductServiceList(true), QStringLiteral("reload the catalogue after a cart change"));
    bx::startDetached(fetchCartProductList({.reset = true}), QStringLiteral("reload the cart after a cart change"));
    co_return true;
}

// Each suggestion is an item with only its SKU filled in. A failed call, a refused reply and a
// search without hits all give an empty list, so the caller cannot tell them apart.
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
    // Stricter than the OneOrTrue rule used by the toggles: only a JSON number equal to 1 passes,
    // so "1" as text or true gives no suggestions.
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

// A good reply replaces the brand list, and one without brands empties it. After a failure the
// earlier brands stay; only an exception is logged.
QCoro::Task<void> CustomListController::fetchProductBrandSuggestion(QString search, std::optional<QString> coreServiceId)
{
    const auto reply = co_await serverCall<custom_list::StatusChecked<ProductBrandSuggestionEntity>>(
        this, call("product_brand_suggestion", {{"search", text(search)}, {"core_service_id", text(coreServiceId)}}));
    if (reply.ok())
        productBrandList.set(reply->record.brand.value_or(QList<ProductBrand>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching product brands: ") + reply.errorText());
}

// Loads just the lists that are still empty, so opening the form again costs no request for what
// is already there. A service needs only the tax list, and `isVehicleFlow` has no effect for it. A
// product in the vehicle flow with nothing loaded starts 1 + 2 + 5 = 8 loads.
QCoro::Task<void> CustomListController::prefetchProductServiceMasterData(bool isService, bool isVehicleFlow)
{
    // The tasks are collected instead of awaited one by one, because a QCoro task starts when it
    // is called: the requests overlap, and the wait is about that of the slowest.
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
