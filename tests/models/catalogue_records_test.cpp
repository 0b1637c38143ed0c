// The item picker's services and spare parts, the commission lists, the product catalogue with
// its selling shop, and the accounting services, product registration and brand replies.

#include "app/models/entity/account_service_list_entity.h"
#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/models/entity/genaral_commission_list_entity.h"
#include "app/models/entity/employee_commission_list_entity.h"
#include "app/models/entity/picker_item.h"
#include "app/models/entity/product_brand_suggestion_entity.h"
#include "app/models/entity/service_list_entity.h"
#include "app/models/entity/vehicle_product_list_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

// Checked while compiling, so a change that makes either type miss the concept stops the build
// here, before the templates that depend on it.
static_assert(PickerItem<ServiceListVehicleService>);
static_assert(PickerItem<VehicleProductListVehicleProducts>);

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using bx::test::quoted;
using bx::test::Row;
using bx::test::expectRows;


// Wraps one item in a reply and decodes the whole, so the item goes through the list's own reader.
// The pick function gets the first item, already dereferenced, and returns the field to show as
// text.
template <class Pick>
std::string service(std::string_view item, Pick pick)
{
    return decodedField<ServiceListEntity>("{'vehicle_service':[" + std::string(item) + "]}",
                                           [&](const ServiceListEntity& r) { return pick(*r.vehicleService.value().at(0)); });
}

template <class Pick>
std::string part(std::string_view item, Pick pick)
{
    // The string_view is copied into a std::string because it cannot be joined to a literal with +
    // directly.
    return decodedField<VehicleProductListEntity>("{'vehicle_parts':[" + std::string(item) + "]}",
                                                  [&](const VehicleProductListEntity& r) { return pick(*r.vehicleProducts.value().at(0)); });
}

// The same wrapping for the product catalogue, under the items key. The item has to be a single
// JSON object, since only element 0 is looked at.
template <class Pick>
std::string product(std::string_view item, Pick pick)
{
    return decodedField<DashboardShopProductListEntity>("{'items':[" + std::string(item) + "]}",
                                                        [&](const DashboardShopProductListEntity& r) { return pick(*r.items.value().at(0)); });
}

// A line's amount as code that handles services and parts alike computes it.
template <PickerItem Item>
double lineAmount(const Item& item)
{
    double commission = 0;
    // A null list falls back to an empty one, so the loop simply does not run. The list type is
    // taken from the item itself because services and parts need not share an entry type.
    for (const auto& entry : item.employeeCommission.value_or(typename decltype(item.employeeCommission)::value_type()))
        commission += entry.commission.value_or(QStringLiteral("0")).toDouble();
    // With price 100, quantity '2' and one commission of '10' this gives 100 * 2 - 10 = 190. A
    // null price counts as 0 and a null quantity as 1.
    return item.price.value_or(0) * item.quantity.value_or(QStringLiteral("1")).toDouble() - commission;
}

TEST(CatalogueRecords, ServicesAndPartsReadTheirPickerFields)
{
    using Service = ServiceListVehicleService;
    using Part = VehicleProductListVehicleProducts;
    // The selling_price stands in only when price is absent. A price of 'abc' gives null even with
    // a selling_price of '250' beside it, and with neither key the price is 0.0.
    const auto price = [](const Service& s) { return s.price; };
    // Ids may come as text or with a fraction, which is cut off: 12.7 gives 12. Hexadecimal text
    // works as well, '0x1A' being 16 + 10 = 26, but a thousands comma makes the id null.
    const auto id = [](const Service& s) { return s.id; };
    // The flag falls to 0 only for a zero or false. Absent or unknown text such as 'yes' gives 1,
    // so GST applies unless it is switched off.
    const auto gst = [](const Service& s) { return s.isGst; };
    // Services and parts differ in their fallbacks: an absent quantity is null for a service but
    // empty text for a part, and unreadable purchase_price text becomes 0.0. An empty services
    // list still wins over a filled vehicle_service, because the key is present. For the page
    // count, however, the unreadable 'abc' is passed over and total_page supplies 4.
    expectRows({
        {"selling_price '250' only", service("{'selling_price':'250'}", price), "250.0"},
        {"price 'abc' beside selling_price", service("{'price':'abc','selling_price':'250'}", price), "null"},
        {"neither price", service("{}", price), "0.0"},
        {"id '12.7'", service("{'id':'12.7'}", id), "12"},
        {"id 12.7", service("{'id':12.7}", id), "12"},
        {"id '0x1A'", service("{'id':'0x1A'}", id), "26"},
        {"id '1,200'", service("{'id':'1,200'}", id), "null"},
        {"is_gst absent", service("{}", gst), "1"},
        {"is_gst '0'", service("{'is_gst':'0'}", gst), "0"},
        {"is_gst false", service("{'is_gst':false}", gst), "0"},
        {"is_gst 0.0", service("{'is_gst':0.0}", gst), "0"},
        {"is_gst 'yes'", service("{'is_gst':'yes'}", gst), "1"},
        {"hsn_code absent", service("{}", [](const Service& s) { return s.hsnCode; }), "''"},
        {"quantity absent", service("{}", [](const Service& s) { return s.quantity; }), "null"},
        {"services [] beside vehicle_service", decodedField<ServiceListEntity>("{'services':[],'vehicle_service':[{'id':1}]}", [](const ServiceListEntity& r) { return qint64(r.vehicleService.value().size()) == 0; }), "true"},
        {"totalPages 'abc', total_page 4", decodedField<ServiceListEntity>("{'totalPages':'abc','total_page':4}", [](const ServiceListEntity& r) { return r.totalPage; }), "4"},
        {"part id 12.0", part("{'id':12.0}", [](const Part& p) { return p.id; }), "12"},
        {"part id '15'", part("{'id':'15'}", [](const Part& p) { return p.id; }), "15"},
        {"part id absent", part("{}", [](const Part& p) { return p.id; }), "0"},
        {"part is_gst false", part("{'is_gst':false}", [](const Part& p) { return p.isGst; }), "0"},
        {"part is_gst absent", part("{}", [](const Part& p) { return p.isGst; }), "1"},
        {"part only qty 3", part("{'qty':3}", [](const Part& p) { return p.quantity; }), "'3'"},
        {"part no quantity", part("{}", [](const Part& p) { return p.quantity; }), "''"},
        {"part purchase_price 'n/a'", part("{'purchase_price':'n/a'}", [](const Part& p) { return p.purchasePrice; }), "0.0"},
        {"part commission id text", part("{'employee_commission':[{'id':'1'}]}", [](const Part& p) { return p.id; }), "refused"},
    });

    // Uses the alternative key names throughout, to show that they are read into the same fields
    // as the usual ones.
    const auto parts = decodeQuoted<VehicleProductListEntity>(
        "{'products':[{'product_name':'Pad','is_favorite':'1','stock_quantity':4,'employee_product_commission':[]}]}");
    const auto written = parts.toJson();
    // Whichever key the list came in under, it goes out as vehicle_parts.
    EXPECT_EQ(keysOf(written), QStringList({"status", "vehicle_parts", "total_page"}));
    const auto item = written["vehicle_parts"][0];
    EXPECT_EQ(item["name"], "Pad");
    EXPECT_EQ(item["is_favourite"], "1");
    // The stock number 4 is held as text and so is written as text.
    EXPECT_EQ(item["quantity"], "4");
    // The list was sent empty, so it stays an array and does not turn into null.
    EXPECT_TRUE(item["employee_commission"].is_array());

    // Built in code, a service leaves what it is not given empty.
    const Service built{.id = 5, .name = QStringLiteral("Wash"), .price = 100.0};
    // Decoding would fill an absent hsn_code with empty text and an absent is_gst with 1. Those
    // defaults belong to the reader, so an item built directly keeps null in both.
    EXPECT_TRUE(built.toJson()["hsn_code"].is_null());
    EXPECT_TRUE(built.toJson()["is_gst"].is_null());
    EXPECT_FALSE(built.employeeCommission.has_value());

    // Code that handles services and parts alike reads both the same way.
    const auto svc = decodeQuoted<Service>("{'price':100,'quantity':'2','employee_commission':[{'commission':'10'}]}");
    const auto prt = decodeQuoted<Part>("{'price':100,'quantity':'2','employee_commission':[{'commission':'10'}]}");
    // Whole numbers this small are exact in a double, so plain equality is enough.
    EXPECT_EQ(lineAmount(svc), 190.0);
    EXPECT_EQ(lineAmount(prt), 190.0);
}

// The lists hold shared pointers, so a change made through one list must show in the others.
// Holding the items by value would break these checks.
TEST(CatalogueRecords, ServicesAndProductsAreSharedByTheListsThatHoldThem)
{
    auto reply = decodeQuoted<DashboardShopProductListEntity>("{'items':[{'id':15,'is_cart':0},{'id':16}]}");
    // Copying the list copies the pointers; the items stay the same objects that the reply holds.
    QList<std::shared_ptr<DashboardShopProductListItems>> productList = reply.items.value();
    QList<std::shared_ptr<DashboardShopProductListItems>> cartList = {productList.at(0)};
    productList.at(0)->isCart = true; // the cart toggle finds the item by id in the product list
    EXPECT_EQ(cartList.at(0)->isCart, true);
    // The reply was never touched directly, yet it writes the new state, because it points to the
    // same item.
    EXPECT_EQ(reply.toJson()["items"][0]["is_cart"], true);

    auto services = decodeQuoted<ServiceListEntity>("{'services':[{'id':1,'price':50}]}");
    // Keeps its own share of the service, so it stays valid even if the list lets go of it.
    const std::shared_ptr<ServiceListVehicleService> selected = services.vehicleService.value().at(0);
    services.vehicleService->at(0)->price = 75.0;
    EXPECT_EQ(selected->price, 75.0);
}

TEST(CatalogueRecords, CatalogueItemReadersAndWriters)
{
    using Item = DashboardShopProductListItems;
    using List = DashboardShopProductListEntity;
    // Here totalPages decides as soon as it is present and not null: 5 beats 7, null moves on to
    // total_page, but 'abc' gives null. The services list above differs and falls back on
    // unreadable text too.
    const auto pages = [](const List& r) { return r.totalPages; };
    // Rounding depends on the field: an id of 15.9 is cut to 15, while a cart_quantity of 2.5 is
    // not whole and becomes 0. For is_cart, 1 and '1' mean true but the text 'true' does not. The
    // two nested product records mirror each other: producttype keeps sequence as text and
    // created_by as a number, and mainproduct does the reverse. An element of items that is not an
    // object refuses the reply.
    expectRows({
        {"totalPages 5, total_page 7", decodedField<List>("{'totalPages':5,'total_page':7}", pages), "5"},
        {"totalPages null, total_page '7'", decodedField<List>("{'totalPages':null,'total_page':'7'}", pages), "7"},
        {"totalPages letters, total_page 7", decodedField<List>("{'totalPages':'abc','total_page':7}", pages), "null"},
        {"items absent, products", decodedField<List>("{'products':[{'id':1},{'id':2}]}", [](const List& r) { return qint64(r.items.value().size()) == 2; }), "true"},
        {"items [] beside products", decodedField<List>("{'items':[],'products':[{'id':1}]}", [](const List& r) { return r.items.value().isEmpty(); }), "true"},
        {"an items element a text", decodedField<List>("{'items':['x']}", pages), "refused"},
        {"id '15'", product("{'id':'15'}", [](const Item& i) { return i.id; }), "15"},
        {"id 15.9", product("{'id':15.9}", [](const Item& i) { return i.id; }), "15"},
        {"id true", product("{'id':true}", [](const Item& i) { return i.id; }), "1"},
        {"id '15a'", product("{'id':'15a'}", [](const Item& i) { return i.id; }), "null"},
        {"mrp '499.99'", product("{'mrp':'499.99'}", [](const Item& i) { return i.mrp; }), "499.99"},
        {"mrp 499.5", product("{'mrp':499.5}", [](const Item& i) { return i.mrp; }), "499.5"},
        {"mrp '1,499.99'", product("{'mrp':'1,499.99'}", [](const Item& i) { return i.mrp; }), "null"},
        {"is_gst absent", product("{}", [](const Item& i) { return i.isGst; }), "1"},
        {"is_gst '0'", product("{'is_gst':'0'}", [](const Item& i) { return i.isGst; }), "0"},
        {"is_gst false", product("{'is_gst':false}", [](const Item& i) { return i.isGst; }), "0"},
        {"is_gst 0.0", product("{'is_gst':0.0}", [](const Item& i) { return i.isGst; }), "0"},
        {"cart_quantity absent", product("{}", [](const Item& i) { return i.cartQuantity; }), "0"},
        {"cart_quantity '2'", product("{'cart_quantity':'2'}", [](const Item& i) { return i.cartQuantity; }), "2"},
        {"cart_quantity 2.0", product("{'cart_quantity':2.0}", [](const Item& i) { return i.cartQuantity; }), "2"},
        {"cart_quantity 2.5", product("{'cart_quantity':2.5}", [](const Item& i) { return i.cartQuantity; }), "0"},
        {"is_cart '1'", product("{'is_cart':'1'}", [](const Item& i) { return i.isCart; }), "true"},
        {"is_cart 1", product("{'is_cart':1}", [](const Item& i) { return i.isCart; }), "true"},
        {"is_cart 'true'", product("{'is_cart':'true'}", [](const Item& i) { return i.isCart; }), "false"},
        {"is_wishlist absent", product("{}", [](const Item& i) { return i.isWishlist; }), "false"},
        {"similar_product_sku list", product("{'similar_product_sku':['A',{'product_sku':'B'},{'sku':'C'},'']}", [](const Item& i) { return i.similarProductSku; }), "['A','B','C']"},
        {"similar_product_sku text", product("{'similar_product_sku':' A , ,B '}", [](const Item& i) { return i.similarProductSku; }), "['A','B']"},
        {"similar_product_sku absent", product("{}", [](const Item& i) { return i.similarProductSku; }), "[]"},
        {"similar names 'X, Y'", product("{'similar_service_name':null,'similar_product_name':'X, Y'}", [](const Item& i) { return i.similarProductName; }), "['X','Y']"},
        {"similar names objects", product("{'similar_service_name':[{'service_name':'Wash'},{'name':'Dry'}]}", [](const Item& i) { return i.similarProductName; }), "['Wash','Dry']"},
        {"product_serial_no", product("{'product_serial_no':[{'serial_no':'S1'},'S2',{}]}", [](const Item& i) { return i.productSerialNo; }), "'S1,S2'"},
        {"product_serial_no []", product("{'product_serial_no':[]}", [](const Item& i) { return i.productSerialNo; }), "''"},
        {"prod_des and description", product("{'prod_des':'P','description':'D'}", [](const Item& i) { return i.description; }), "'P'"},
        {"service_specification only", product("{'service_specification':[{'key':'Side','specifications':'Front'}]}", [](const Item& i) { return i.productSpecification.value().at(0).value; }), "'Front'"},
        {"producttype sequence 3", product("{'producttype':{'sequence':3,'created_by':'12'}}", [](const Item& i) { return i.producttype.value().sequence; }), "'3'"},
        {"producttype created_by '12'", product("{'producttype':{'sequence':3,'created_by':'12'}}", [](const Item& i) { return i.producttype.value().createdBy; }), "12"},
        {"mainproduct sequence 3", product("{'mainproduct':{'sequence':3,'created_by':'12'}}", [](const Item& i) { return i.mainproduct.value().sequence; }), "3"},
        {"mainproduct created_by '12'", product("{'mainproduct':{'sequence':3,'created_by':'12'}}", [](const Item& i) { return i.mainproduct.value().createdBy; }), "'12'"},
        {"shop service_id 12", product("{'shop_details':{'business_services':[{'service_id':12}]}}", [](const Item& i) { return i.shopDetails.value().businessServices.value().at(0).serviceId; }), "'12'"},
        {"shop category_id '5'", product("{'shop_details':{'category_id':'5'}}", [](const Item& i) { return i.shopDetails.value().categoryId; }), "5"},
        {"shop images absent", product("{'shop_details':{}}", [](const Item& i) { return i.shopDetails.value().images.has_value(); }), "false"},
    });

    const auto written = decodeQuoted<Item>(
                             "{'mrp':'499.99','similar_product_sku':['A',{'product_sku':'B'}],'similar_product_name':'X, Y',"
                             "'shop_details':{'business_phoneno':9000000077,'business_services':[{'service_id':12}]}}")
                             .toJson();
    // The price came in as text but is held and written as a number.
    EXPECT_EQ(written["mrp"], 499.99);
    // On reading, a list entry may be plain text or an object with product_sku or sku, and blank
    // entries are dropped. The writer joins what is left with commas.
    EXPECT_EQ(written["similar_product_sku"], "A,B");
    // Reading splits at the comma and trims each name, so the space in 'X, Y' is gone after
    // writing.
    EXPECT_EQ(written["similar_product_name"], "X,Y");
    // This key can supply the names on reading, but they go out under similar_product_name alone.
    EXPECT_FALSE(written.contains("similar_service_name"));
    EXPECT_TRUE(written["shop_details"]["images"].is_null());
    // The phone number stays a JSON number. It is larger than 32 bits can hold, so it must not
    // pass through an int.
    EXPECT_EQ(written["shop_details"]["business_phoneno"], 9000000077);
    // The service_id is text in this model, so the 12 that was sent becomes "12".
    EXPECT_EQ(written["shop_details"]["business_services"][0]["service_id"], "12");
    // A missing shop is written as one null, not as an object full of nulls.
    EXPECT_TRUE(decodeQuoted<Item>("{}").toJson()["shop_details"].is_null());
    // Made in code, an item starts outside the cart and the wish list, with no GST flag.
    const Item made{.id = 3, .name = QStringLiteral("Pad")};
    EXPECT_EQ(made.isCart, false);
    EXPECT_EQ(made.cartQuantity, 0);
    // Differs from a decoded item, where an absent is_gst reads as 1. Code that builds items has
    // to set the flag itself if it needs one.
    EXPECT_FALSE(made.isGst.has_value());
}

TEST(CatalogueRecords, CommissionsAccountingServicesAndBrands)
{
    using General = GenaralCommissionListEntity;
    using Accounts = AccountServiceListEntity;
    // Returns a copy of the first service, so the rows can read from it freely. Inside this test
    // the name hides the service template defined above.
    const auto service = [](const Accounts& r) { return r.services.value().at(0); };
    // The same commission of 7.9 is a number in the general list but text in the employee list.
    // For accounting services a null name gives way to service_name, and a specification list is
    // kept as its JSON text. The price() method works from the selling price text, so '250.50'
    // gives 250.5 and a missing one gives 0.0. In the brand reply a numeric manufacturer refuses
    // everything, even though status itself is fine.
    expectRows({
        {"general commission 7.9", decodedField<General>("{'service_commission':[{'commission':7.9}]}", [](const General& r) { return r.serviceCommission.value().at(0).commission; }), "7.9"},
        {"general product service_id as sent", decodedField<General>("{'product_commission':[{'service_id':'x'}]}", [](const General& r) { return r.productCommission.value().at(0).serviceId; }), "'x'"},
        {"employee commission 7.9", decodedField<EmployeeCommissionListEntity>("{'data':[{'service_commission':[{'commission':7.9}]}]}", [](const EmployeeCommissionListEntity& r) { return r.data.value().at(0).serviceCommission.value().at(0).commission; }), "'7.9'"},
        {"employee status 1.0", decodedField<EmployeeCommissionListEntity>("{'status':1.0}", [](const EmployeeCommissionListEntity& r) { return r.status; }), "1"},
        {"no total_page", decodedField<EmployeeCommissionListEntity>("{'status':1}", [](const EmployeeCommissionListEntity& r) { return r.totalPage; }), "null"},
        {"accounts totalPages letters, total_page 4", decodedField<Accounts>("{'totalPages':'abc','total_page':4}", [](const Accounts& r) { return r.totalPage; }), "4"},
        {"services [] beside service_list", decodedField<Accounts>("{'services':[],'service_list':[{'id':1}]}", [](const Accounts& r) { return r.services.value().isEmpty(); }), "true"},
        {"service_list only", decodedField<Accounts>("{'service_list':[{'id':1},{'id':2}]}", [](const Accounts& r) { return r.services.value().size() == 2; }), "true"},
        {"name null, service_name", decodedField<Accounts>("{'services':[{'name':null,'service_name':'Wash'}]}", [&](const Accounts& r) { return service(r).name; }), "'Wash'"},
        {"mrp 499.5", decodedField<Accounts>("{'services':[{'mrp':499.5}]}", [&](const Accounts& r) { return service(r).mrp; }), "'499.5'"},
        {"service_specification a list", decodedField<Accounts>("{'services':[{'service_specification':[{'key':'Grade','value':'5W'}]}]}", [&](const Accounts& r) { return service(r).specifications; }), R"("[{\"key\":\"Grade\",\"value\":\"5W\"}]")"},
        {"product_status 1", decodedField<Accounts>("{'services':[{'product_status':1}]}", [&](const Accounts& r) { return service(r).status; }), "'1'"},
        {"price from '250'", decodedField<Accounts>("{'services':[{'selling_price':'250'}]}", [&](const Accounts& r) { return service(r).price() == 250.0; }), "true"},
        {"price from '250.50'", decodedField<Accounts>("{'services':[{'selling_price':'250.50'}]}", [&](const Accounts& r) { return service(r).price() == 250.5; }), "true"},
        {"price without selling price", decodedField<Accounts>("{'services':[{}]}", [&](const Accounts& r) { return service(r).price() == 0.0; }), "true"},
        {"brand element a number", decodedField<ProductBrandSuggestionEntity>("{'status':1,'brand':[{'brand_manufacturer':5}]}", [](const ProductBrandSuggestionEntity& r) { return r.status; }), "refused"},
    });
    EXPECT_EQ(decodeQuoted<General>("{'service_commission':[{'commission':7.9}]}").toJson()["service_commission"][0]["commission"], 7.9);
    const auto images = decodeQuoted<Accounts>("{'services':[{'image':[{'image':'https://img/1.jpg'}]}]}").toJson();
    // The address is read from the image key but written as image_url.
    EXPECT_EQ(images["services"][0]["image"][0]["image_url"], "https://img/1.jpg");
    const auto similar = decodeQuoted<Accounts>("{'services':[{'similar_product_sku':'A,B'}]}").toJson();
    // The text 'A,B' is written as an array here, whereas the product catalogue writes the same
    // key as joined text.
    EXPECT_EQ(similar["services"][0]["similar_product_sku"], nlohmann::ordered_json::array({"A", "B"}));
    // The brand reply's text form leaves out the absent list entirely, where the toJson() checks
    // above expect an explicit null for missing fields.
    EXPECT_EQ(decodeQuoted<ProductBrandSuggestionEntity>("{'status':1}").toString(), QStringLiteral(R"({"status":1})"));
}

} // namespace
