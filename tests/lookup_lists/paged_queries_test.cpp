// Every paged lookup list: a further page still on its way when a new first page is asked
// never lands in the new list, and its flag comes down.

#include "tests/lookup_lists/lookup_test_support.h"

#include <functional>

using namespace bx::test;
using namespace lookup_test;
using namespace feature_test;

namespace paged_queries {

ordered_json rows(std::initializer_list<int> idList)
{
    ordered_json out = ordered_json::array();
    for (int id : idList)
        out.push_back({{"id", id}, {"name", "Row " + std::to_string(id)}});
    return out;
}

// One reply that every list's record reads: its rows under each list's key.
FakeReply pageOf(std::initializer_list<int> idList)
{
    const ordered_json r = rows(idList);
    // The same rows go out under three list keys and the page count under two, because the lists
    // read different names. With 3 pages in total, page 2 is a valid further page for each list.
    return FakeReply::json(reply({{"status", 1}, {"total_page", 3}, {"totalPages", 3}, {"data", r}, {"items", r}, {"services", r}}));
}

template <class Row>
QList<qint64> idsOf(const QList<Row>& list)
{
    QList<qint64> out;
    for (const auto& row : list) {
        // The rows of this type are reached through a pointer and the others directly. if
        // constexpr drops the branch that would not compile for the row type at hand. A missing id
        // becomes -1 so the row still counts.
        if constexpr (std::is_same_v<Row, ProductItem>)
            out << row->id.value_or(-1);
        else
            out << row.id.value_or(-1);
    }
    return out;
}

} // namespace paged_queries

using namespace paged_queries;

// Runs the same race against nine lists: load page 1, hold page 2 at the gate, load a new first
// page with another search, then let page 2 through. The late page belongs to the old search and
// must be thrown away.
TEST_F(LookupListsTest, AFurtherPageOnItsWayWhenANewFirstPageIsAskedNeverLands)
{
    using Call = std::function<QCoro::Task<void>(CustomListController&)>;
    // The fetch methods take different arguments, so each case wraps them in functions with one
    // common shape. They receive the controller as a parameter because they capture nothing.
    struct Case {
        const char* endpoint;
        // These are called in this order: the list's opening page, then page 2, then a first page
        // for the search "x".
        Call first, further, newFirst;
        std::function<QList<qint64>(const CustomListController&)> ids;
        std::function<bool(const CustomListController&)> loadingMore;
    };
    // The values are positional: endpoint, the three calls, the reader of the ids and the reader
    // of the further-page flag. Each endpoint appears once, which lets the request counts below
    // start from zero for every case without clearing the server.
    const Case cases[] = {
        {"customer_list", [](auto& c) { return c.fetchCustomers(1, QStringLiteral("customer"), {.reset = true}); },
         [](auto& c) { return c.fetchCustomers(2, QStringLiteral("customer"), {}); },
         [](auto& c) { return c.fetchCustomers(1, QStringLiteral("customer"), {.query = QStringLiteral("x"), .reset = true}); },
         [](const auto& c) { return idsOf(c.customerList.peek()); }, [](const auto& c) { return c.isCustomerLoadingMore.peek(); }},
        {"garage_shop_vehicle_list", [](auto& c) { return c.fetchVehicleList({.reset = true}); },
         [](auto& c) { return c.fetchVehicleList({.page = 2}); },
         [](auto& c) { return c.fetchVehicleList({.query = QStringLiteral("x"), .reset = true}); },
         [](const auto& c) { return idsOf(c.vehicleList.peek()); }, [](const auto& c) { return c.isVehicleLoadingMore.peek(); }},
        {"garage_shop_employee_list", [](auto& c) { return c.fetchemployee({.force = true, .reset = true}); },
         [](auto& c) { return c.fetchemployee({.page = 2}); },
         [](auto& c) { return c.fetchemployee({.force = true, .query = QStringLiteral("x"), .reset = true}); },
         [](const auto& c) { return idsOf(c.employeeList.peek()); }, [](const auto& c) { return c.isEmployeeLoadingMore.peek(); }},
        {"garage_shop_jobcard_due_payment_list", [](auto& c) { return c.fetchDuePaymentList(std::nullopt, 1, std::nullopt, true, std::nullopt); },
         [](auto& c) { return c.fetchDuePaymentList(std::nullopt, 2, std::nullopt, false, std::nullopt); },
         [](auto& c) { return c.fetchDuePaymentList(std::nullopt, 1, QStringLiteral("x"), true, std::nullopt); },
         [](const auto& c) { return idsOf(c.duePaymentList.peek()); }, [](const auto& c) { return c.isDuePaymentLoadingMore.peek(); }},
        {"garage_customer_shop_product_list", [](auto& c) { return c.fetchProductServiceList(1, true); },
         [](auto& c) { return c.fetchProductServiceList(2, false); },
         [](auto& c) { return c.fetchProductServiceList(1, true, {.search = QStringLiteral("x")}); },
         [](const auto& c) { return idsOf(c.productServiceList.peek()); }, [](const auto& c) { return c.isProductServiceLoadingMore.peek(); }},
        {"product_list", [](auto& c) { return c.fetchDashboardProductServiceList(true); },
         [](auto& c) { return c.fetchDashboardProductServiceList(false, {.page = 2}); },
         [](auto& c) { return c.fetchDashboardProductServiceList(true, {.search = QStringLiteral("x")}); },
         [](const auto& c) { return idsOf(c.dashboardProductList.peek()); }, [](const auto& c) { return c.isDashboardProductLoadingMore.peek(); }},
        {"service_list", [](auto& c) { return c.fetchAccountServiceList(1, true); }, [](auto& c) { return c.fetchAccountServiceList(2, false); },
         [](auto& c) { return c.fetchAccountServiceList(1, true, {.search = QStringLiteral("x")}); },
         [](const auto& c) { return idsOf(c.accountServiceList.peek()); }, [](const auto& c) { return c.isAccountServiceLoadingMore.peek(); }},
        {"cart_product_list", [](auto& c) { return c.fetchCartProductList({.reset = true}); },
         [](auto& c) { return c.fetchCartProductList({.page = 2}); },
         [](auto& c) { return c.fetchCartProductList({.reset = true, .search = QStringLiteral("x")}); },
         [](const auto& c) { return idsOf(c.cartProductList.peek()); }, [](const auto& c) { return c.isCartLoadingMore.peek(); }},
        {"wishlist_product_list", [](auto& c) { return c.fetchWishlistProductList({.reset = true}); },
         [](auto& c) { return c.fetchWishlistProductList({.page = 2}); },
         [](auto& c) { return c.fetchWishlistProductList({.reset = true, .search = QStringLiteral("x")}); },
         [](const auto& c) { return idsOf(c.wishlistProductList.peek()); }, [](const auto& c) { return c.isWishlistLoadingMore.peek(); }},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.endpoint);
        // Each case needs its own gate, since one that is already open would let page 2 through at
        // once.
        auto gate = std::make_shared<ReplyGate>();
        // Picks the reply from the request body and not from the order of arrival. The search is
        // tested first because the new first page also carries a page number. Only page 2 is held,
        // so the other two calls can finish while it waits.
        server.handle("POST", t.endpoint, [gate](const ReceivedRequest& request) {
            const ordered_json body = request.json();
            if (body.value("search", "") == "x")
                return pageOf({9});
            if (body.value("page", 0) == 2)
                return pageOf({3, 4}).heldBy(gate);
            return pageOf({1, 2});
        });
        run(t.first(c));
        // Checks the starting rows, so that a later {9} can only mean that the list was replaced.
        ASSERT_EQ(t.ids(c), (QList<qint64>{1, 2}));
        QCoro::Task<void> further = t.further(c);
        // The further page must have reached the server before the new first page is asked.
        // Otherwise there would be no late reply to drop.
        ASSERT_TRUE(arrived(t.endpoint, 2));
        EXPECT_TRUE(t.loadingMore(c));
        // Has to be read before the next call, because lastBody looks at the newest request only.
        EXPECT_EQ(lastBody(t.endpoint)["page"], 2);
        // Ends while page 2 is still held, which shows that a new first page does not wait for a
        // further page already on its way.
        run(t.newFirst(c));
        EXPECT_EQ(t.ids(c), (QList<qint64>{9}));
        gate->open();
        run(std::move(further));
        // If the late rows were appended, the list would read 9, 3, 4.
        EXPECT_EQ(t.ids(c), (QList<qint64>{9})) << "the older list's page is not appended";
        // Dropping the rows must still lower the flag, or the list would look as if it were
        // loading for good.
        EXPECT_FALSE(t.loadingMore(c));
        // First page, further page and new first page make 3, so the dropped page is not asked for
        // again.
        EXPECT_EQ(sent(t.endpoint), 3u);
    }
}
