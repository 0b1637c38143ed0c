// An existing entry loaded into the form, and a sale's customer vehicles.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "tests/account_entry/entry_form_screen_support.h"

#include <QRadioButton>
#include <QTest>

using namespace entry_form_test;

namespace {

using EntryFormLoadingTest = EntryFormScreenTest;
using EntryFormVehicleTest = EntryFormScreenTest;

// A total or taxable amount that is left out stays nullopt, which is not the same as zero: the
// loaded line then has no total to compare with its rate.
AccountingEntryItem goods(const char* name, double quantity, double rate, std::optional<double> total = {}, std::optional<double> taxable = {})
{
    AccountingEntryItem l{.itemName = QString::fromUtf8(name), .quantity = quantity, .rate = rate, .itemType = QStringLiteral("goods")};
    l.totalAmount = total;
    l.taxableAmount = taxable;
    return l;
}

// The total is a fixed text and is not worked out from the lines, so a test must not expect the
// two to agree.
AccountingEntryData sale(QList<AccountingEntryItem> lines)
{
    AccountingEntryData e{.id = 5, .entryNumber = QStringLiteral("SAL-005-24/25"), .date = QStringLiteral("2024-05-02")};
    e.items = std::move(lines);
    e.totalAmount = QStringLiteral("349");
    return e;
}

// Follows saved goods lines into the picker, which keeps quantity, price and the inclusive switch
// by product id, and then checks the amounts and flags of the form's head.
TEST_F(EntryFormLoadingTest, GoodsLinesGoToThePickerWithTheirTextsIdsAndInclusiveSwitch)
{
    // The first total works out at 300. The lines cover a total equal to rate x quantity (300 and
    // 118), no total at all, and a total of 118 above a taxable 100.
    AccountingEntryData e = sale({goods("BRAKE PAD", 2, 150, 118.0 * 0 + 300, 300), goods("OIL", 1, 99.5), goods("FILTER", 1, 118, 118),
                                  goods("BULB", 1, 100, 118, 100)});
    // Just this line has an id of its own. The others get negative ids by position, so the third
    // line is -3 below.
    e.items->last().typeId = 77;
    e.discountAmount = 12.5;
    // Zero is loaded as an empty field, unlike the discount, which gets two decimals.
    e.transportationAmount = 0;
    e.isCheckRoundOff = 1;
    e.roundOffAmount = 0.5;
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.entry = e, .controller = c});
    GenericServiceSelectionController* picker = c->serviceSelectionController;
    const QList<VehicleProductListVehicleProducts> parts = picker->selectedVehicleProducts.peek();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts.at(0).id, std::optional<qint64>(-1));
    EXPECT_EQ(parts.at(1).id, std::optional<qint64>(-2));
    EXPECT_EQ(parts.at(3).id, std::optional<qint64>(77)) << "a line's own item id stays";
    // Quantities keep one decimal, so 2 reads "2.0", while prices drop a needless one: 150 stays
    // "150" and 99.5 stays "99.5".
    EXPECT_EQ(picker->vehicleProductQuantityTextControllers.value(-1)->text(), QStringLiteral("2.0"));
    EXPECT_EQ(picker->vehicleProductQuantityTextControllers.value(-2)->text(), QStringLiteral("1.0"));
    EXPECT_EQ(picker->vehicleProductPriceControllers.value(-1)->text(), QStringLiteral("150"));
    EXPECT_EQ(picker->vehicleProductPriceControllers.value(-2)->text(), QStringLiteral("99.5"));
    EXPECT_TRUE(picker->getProductIsGstOn(-1)) << "300 at 150 x 2";
    EXPECT_TRUE(picker->getProductIsGstOn(-3)) << "118 at 118 x 1";
    EXPECT_FALSE(picker->getProductIsGstOn(77)) << "118 at 100 x 1 with taxable 100";
    EXPECT_EQ(c->receivedDiscountController->text(), QStringLiteral("12.50"));
    EXPECT_EQ(c->transportationAmountController->text(), QString());
    EXPECT_TRUE(c->isCheckRoundOff.peek());
    // Lines of type "goods" go to the products and must not turn up among the services as well.
    EXPECT_TRUE(c->serviceSelectionController->selectedServices.peek().isEmpty());
    // No field of the head is red or green.
    for (const bx::Rx<bool>* flag : {&c->invNumberSuccess, &c->invNumberError, &c->voucherDateSuccess, &c->partyError, &c->paymentTypeError,
                                     &c->invoiceDateSuccess})
        EXPECT_FALSE(flag->peek());
}

// The entry's own party name is shown first, then the company name of its party detail, and with
// neither the field stays empty.
TEST_F(EntryFormLoadingTest, PartyNameFallsBackToTheEntrysNamesAndACashVoucherFillsItsHeadOnly)
{
    struct Case {
        const char* partyName;
        bool withDetail;
        const char* shown;
    };
    for (const Case k : {Case{"Walk-in Buyer", false, "Walk-in Buyer"}, Case{"", false, ""}, Case{"", true, "DETAIL CO"}}) {
        host.reset();
        bx::Registry::instance().reset();
        AccountingEntryData e{.id = 8, .entryNumber = QStringLiteral("CV-8")};
        // An empty case leaves the name unset rather than set to an empty text.
        if (*k.partyName)
            e.partyName = QString::fromUtf8(k.partyName);
        // The id is present in each case, yet a party is selected just where the detail comes with
        // it: an id alone selects none.
        e.partyUserId = 4242;
        // The spaces around the name show that it is trimmed before it is displayed.
        if (k.withDetail)
            e.partyDetail = CustomerListData{.id = 4242, .companyName = QStringLiteral(" DETAIL CO ")};
        e.totalAmount = QStringLiteral("750");
        e.paymentReceiptType = QStringLiteral("Receipt");
        auto* c = controllerOf<CashBankController>(QStringLiteral("Cash"), QStringLiteral("cash"));
        open({.entry = e, .controller = c});
        EXPECT_EQ(form->partySearchController->text(), QString::fromUtf8(k.shown)) << k.partyName;
        EXPECT_EQ(c->selectedParty.peek().has_value(), k.withDetail);
        // A cash voucher has no lines, so its amount comes straight from the entry's total, while
        // the totals worked out from lines stay at zero.
        EXPECT_EQ(c->amountController->text(), QStringLiteral("750"));
        EXPECT_EQ(c->paymentReceiptType.peek(), QStringLiteral("Receipt"));
        EXPECT_EQ(c->totalAmount.peek(), 0.0) << "no lines, no totals";
        EXPECT_EQ(c->finalTotalAmount.peek(), 0.0);
        // A loaded amount is not marked as valid; that mark is for what the user types.
        EXPECT_FALSE(c->amountSuccess.peek());
    }
}

// A journal line can name an account that the party list lacks. Loading adds it under the line's
// name, so that the line has an account to show.
TEST_F(EntryFormLoadingTest, AJournalLinesAccountMissingFromThePartyListIsAdded)
{
    AccountingEntryData e{.id = 3, .entryNumber = QStringLiteral("JV-3")};
    // A journal line keeps its account's id in quantity, so 57 and 9001 are ids here and not
    // counts. The amount is in rate.
    AccountingEntryItem dr{.itemName = QStringLiteral("SHOP RENT"), .quantity = 57, .rate = 500, .itemType = QStringLiteral("Dr")};
    AccountingEntryItem cr{.itemName = QStringLiteral("CASH"), .quantity = 9001, .rate = 500, .itemType = QStringLiteral("Cr")};
    e.items = QList<AccountingEntryItem>{dr, cr};
    auto* c = controllerOf<JournalEntryController>(QStringLiteral("Journal"));
    // The list holds 9001 alone, so one line finds its account and the other does not. It is set
    // before open, because the form looks accounts up while loading.
    customers()->accountCustomers.set({CustomerListData{.id = 9001, .username = QStringLiteral("Cash"), .companyName = QStringLiteral("CASH")}});
    open({.entry = e, .controller = c});
    const QList<CustomerListData> parties = customers()->accountCustomers.peek();
    // The id is optional, and an empty one compares unequal to 57, so parties without an id are
    // passed over.
    const auto added = std::find_if(parties.cbegin(), parties.cend(), [](const CustomerListData& p) { return p.id == 57; });
    ASSERT_NE(added, parties.cend());
    EXPECT_EQ(added->username, QStringLiteral("SHOP RENT"));
    EXPECT_EQ(added->companyName, QStringLiteral("SHOP RENT"));
    // An account already in the list must not be added a second time.
    EXPECT_EQ(std::count_if(parties.cbegin(), parties.cend(), [](const CustomerListData& p) { return p.id == 9001; }), 1);
    EXPECT_EQ(c->journalTotalDebit.peek(), 500.0);
    EXPECT_EQ(c->journalTotalCredit.peek(), 500.0);
    EXPECT_EQ(c->items.peek().size(), 2);
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("account_entry/journal_1280")).size() > 0);
}

// ---- vehicles ----

// The register: `pages` pages of one vehicle each for a customer id, and what a phone finds.
struct Register {
    // Counts the generated pages. A page past this number comes back empty.
    int pages = 1;
    // When filled, it takes the place of the first page alone; later pages still follow the count
    // above.
    ordered_json byCustomer = ordered_json::array();
    // Answers the first page of requests that carry "search"; further pages of a search are empty.
    ordered_json byPhone = ordered_json::array();
};

// Puts handlers on the fake server that answer from a Register shared with the test, so vehicle
// lookups by customer and by phone run without fixed replies.
class VehicleServer {
public:
    // The handlers share ownership of the register, so it stays alive as long as they do. Without
    // a gate no reply is held back.
    static void install(bx::test::FakeServer& server, std::shared_ptr<Register> reg, ordered_json detail,
                        std::shared_ptr<bx::test::ReplyGate> gateFor57 = {})
    {
        const auto handler = [reg, gateFor57](const bx::test::ReceivedRequest& r) {
            const ordered_json body = r.json();
            // The page can arrive as text or as a number, and a request without one counts as page
            // 1.
            const int page = body.contains("page") ? std::stoi(body["page"].is_string() ? body["page"].get<std::string>() : std::to_string(body["page"].get<int>())) : 1;
            ordered_json vehicles = ordered_json::array();
            // Search is checked first, so a request that has both a search text and a customer
            // gets the phone results.
            if (body.contains("search"))
                vehicles = page == 1 ? reg->byPhone : ordered_json::array();
            else if (page == 1 && !reg->byCustomer.empty())
                vehicles = reg->byCustomer;
            else if (page <= reg->pages)
                vehicles = ordered_json::array({{{"id", 1000 + page}, {"user_id", 57}, {"vehicle_number", "MH" + std::to_string(page)}}});
            FakeReply reply = FakeReply::json(ordered_json{{"status", 1}, {"vehicle", vehicles}}.dump());
            // A request without customer_id reads as "" and is answered at once, so searches and
            // other customers' lookups are not held up by 57's gate.
            if (gateFor57 && body.value("customer_id", "") == "57")
                reply = reply.heldBy(gateFor57);
            return reply;
        };
        // Both vehicle endpoints share one handler, so the tests need not know which of them the
        // form asks.
        server.handle("POST", "garage_shop_vehicle_list", handler);
        server.handle("POST", "customer_vehicle_list", handler);
        server.handle("POST", "customer_list", [detail](const bx::test::ReceivedRequest& r) {
            const ordered_json body = r.json();
            if (body.contains("customer_id")) {
                // The ids in the detail are numbers and the request's is text, so they are
                // compared as text. With no match the reply is an empty list, still with status 1.
                for (const auto& d : detail)
                    if (std::to_string(d["id"].get<int>()) == body["customer_id"].get<std::string>())
                        return FakeReply::json(ordered_json{{"status", 1}, {"data", ordered_json::array({d})}}.dump());
            }
            return FakeReply::json(R"({"status":1,"data":[]})");
        });
    }
};

// The phone number has spaces around it so that matching has to trim it. The vehicle list is set
// even when it is empty, so the party has an empty list rather than none.
CustomerListData ravi(QList<CustomerListDataVehicleList> vehicles = {})
{
    CustomerListData p{.id = 57, .phoneno = QStringLiteral(" 9812345670 "), .username = QStringLiteral("Ravi"), .companyName = QStringLiteral("Ravi Traders")};
    p.vehicleList = vehicles;
    return p;
}

// A missing party and a missing list both give an empty result. A vehicle without a number adds an
// empty text, so the size still equals the number of vehicles.
QStringList numbersOf(const std::optional<CustomerListData>& party)
{
    QStringList out;
    if (party && party->vehicleList)
        for (const auto& v : *party->vehicleList)
            out << v.vehicleNumber.value_or(QString());
    return out;
}

// Joins the party's own vehicles, the register by customer and the register by phone. Numbers are
// compared without case or outer spaces, and one id must not appear twice.
TEST_F(EntryFormVehicleTest, TheThreeSourcesMergeByNumberThenById)
{
    auto reg = std::make_shared<Register>();
    // "mh12ab1234 " is the party's MH12AB1234 again and adds nothing. Id 22 comes twice, and the
    // later GJ01AA2222 replaces GJ01AA1111. The vehicle with id 0 is left out.
    reg->byCustomer = ordered_json::array({{{"id", 21}, {"user_id", 57}, {"vehicle_number", "mh12ab1234 "}},
                                           {{"id", 22}, {"user_id", 57}, {"vehicle_number", "GJ01AA1111"}, {"company_brand", "Honda"}, {"vehicle_variant", "City"}},
                                           {{"id", 22}, {"user_id", 57}, {"vehicle_number", "GJ01AA2222"}},
                                           {{"id", 0}, {"user_id", 57}, {"vehicle_number", "NOID"}}});
    // Both belong to user 99, so the phone decides: "9812345670 " matches once trimmed and is
    // kept, and 9999999999 is dropped.
    reg->byPhone = ordered_json::array({{{"id", 31}, {"user_id", 99}, {"phoneno", "9812345670 "}, {"vehicle_number", "KA05PH0001"}},
                                        {{"id", 32}, {"user_id", 99}, {"phoneno", "9999999999"}, {"vehicle_number", "KA05XX0002"}}});
    VehicleServer::install(server, reg, ordered_json::array());
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    c->selectedParty.set(ravi({CustomerListDataVehicleList{.vehicleId = 11, .vehicleNumber = QStringLiteral("MH12AB1234")}}));
    // No source lists 999, so the choice has to be cleared once the merged list is known.
    c->selectedVehicleId.set(999);
    // The load runs detached, so its result can be read only after settle.
    bx::startDetached(form->_loadCustomerVehicles(*c->selectedParty.peek()), QStringLiteral("vehicles"));
    settle();
    EXPECT_EQ(numbersOf(c->selectedParty.peek()), (QStringList{QStringLiteral("MH12AB1234"), QStringLiteral("GJ01AA2222"), QStringLiteral("KA05PH0001")}))
        << numbersOf(c->selectedParty.peek()).join(u',').toStdString();
    EXPECT_EQ(c->selectedVehicleId.peek(), std::nullopt) << "a vehicle no longer listed is dropped";
    EXPECT_FALSE(form->isLoadingVehicles.peek());
}

// The register offers more pages than the form will read, which shows that paging stops at ten
// although the tenth page still has a vehicle.
TEST_F(EntryFormVehicleTest, FifteenRegisterPagesAskTheFirstTen)
{
    auto reg = std::make_shared<Register>();
    reg->pages = 15;
    VehicleServer::install(server, reg, ordered_json::array());
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    CustomerListData p = ravi();
    // Without a phone number there is no search by phone, whose requests would go to the same
    // endpoints and spoil the count.
    p.phoneno.reset();
    c->selectedParty.set(p);
    bx::startDetached(form->_loadCustomerVehicles(p), QStringLiteral("vehicles"));
    settle();
    auto asked = server.requestsTo("/api/customer_vehicle_list");
    const auto garage = server.requestsTo("/api/garage_shop_vehicle_list");
    // The two endpoints are counted together, so the limit holds whichever way the form splits its
    // requests.
    asked.insert(asked.end(), garage.begin(), garage.end());
    ASSERT_EQ(asked.size(), 10u);
    EXPECT_EQ(numbersOf(c->selectedParty.peek()).size(), 10);
    // Page n holds MHn, so MH10 in last place shows that the pages were added in order up to the
    // tenth.
    EXPECT_EQ(numbersOf(c->selectedParty.peek()).last(), QStringLiteral("MH10"));
}

// The register answers with nothing, so the rows shown are those of the party itself.
TEST_F(EntryFormVehicleTest, FiveVehiclesScrollFourDoNotAndATapOnTheChosenOneClearsIt)
{
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[]})"));
    server.reply("POST", "customer_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[]})"));
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    // Four and five lie on either side of the point where the list starts to scroll.
    for (const int count : {4, 5}) {
        QList<CustomerListDataVehicleList> vehicles;
        for (int i = 1; i <= count; ++i)
            vehicles << CustomerListDataVehicleList{.vehicleId = i, .vehicleNumber = QStringLiteral("MH0%1").arg(i), .companyBrand = QStringLiteral("Maruti"),
                                                    .vehicleVariant = QStringLiteral("Swift")};
        c->selectedParty.set(ravi(vehicles));
        QCoreApplication::processEvents();
        // Setting a party replaces the section, and the old one must be gone before the lookup by
        // name, or it could be found in place of the new one.
        feature_test::flushDeletes();
        auto* section = child<QWidget>("customerVehicleSelection");
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->findChildren<QWidget*>(QStringLiteral("vehicleRow")).size(), count);
        QScrollArea* scroll = section->findChild<QScrollArea*>(QStringLiteral("vehicleScroll"));
        EXPECT_EQ(scroll != nullptr, count == 5) << count;
        if (scroll)
            EXPECT_LE(scroll->maximumHeight(), 220);
    }
    auto rows = child<QWidget>("customerVehicleSelection")->findChildren<QWidget*>(QStringLiteral("vehicleRow"));
    // Row 1 is the second vehicle, whose id is 2, since the ids start at 1.
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    EXPECT_EQ(c->selectedVehicleId.peek(), std::optional<qint64>(2));
    feature_test::flushDeletes();
    // The rows are looked up again because choosing a vehicle can rebuild them, which would leave
    // the earlier pointers dangling.
    rows = child<QWidget>("customerVehicleSelection")->findChildren<QWidget*>(QStringLiteral("vehicleRow"));
    EXPECT_TRUE(rows.at(1)->property("selected").toBool());
    EXPECT_EQ(rows.at(1)->findChild<QLabel*>(QStringLiteral("vehicleModel"))->text(), QStringLiteral("Maruti Swift"));
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    EXPECT_EQ(c->selectedVehicleId.peek(), std::nullopt);
    // An empty list gives the text in place of the rows, and the button for adding a vehicle is
    // still there.
    c->selectedParty.set(ravi({}));
    QCoreApplication::processEvents();
    feature_test::flushDeletes();
    auto* none = child<QLabel>("noVehiclesText");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("No vehicles found for this customer."));
    EXPECT_NE(child<QWidget>("addVehicleButton"), nullptr);
}

// Two loads overlap and the older one answers last. Its late reply must change neither the party,
// nor the vehicles, nor the loading flag.
TEST_F(EntryFormVehicleTest, ChoosingAnotherPartyWhileTheFirstLoadsShowsOnlyTheSecondsVehicles)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    auto reg = std::make_shared<Register>();
    // Both customers' vehicles are in each first page, so the form has to sort them by user_id: 58
    // gets B-CAR and must not show A-CAR.
    reg->byCustomer = ordered_json::array({{{"id", 21}, {"user_id", 57}, {"vehicle_number", "A-CAR"}}, {{"id", 41}, {"user_id", 58}, {"vehicle_number", "B-CAR"}}});
    VehicleServer::install(server, reg, ordered_json::array(), gate);
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    CustomerListData a = ravi();
    // Neither party has a phone number, so the loads consist of lookups by customer, and the gate
    // can hold the first party's.
    a.phoneno.reset();
    CustomerListData b{.id = 58, .username = QStringLiteral("Beta"), .companyName = QStringLiteral("Beta Motors")};
    c->selectedParty.set(a);
    bx::startDetached(form->_loadCustomerVehicles(a), QStringLiteral("vehicles a"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isLoadingVehicles.peek());
    c->selectedParty.set(b);
    bx::startDetached(form->_loadCustomerVehicles(b), QStringLiteral("vehicles b"));
    waitForReplies();
    QCoreApplication::processEvents();
    EXPECT_EQ(numbersOf(c->selectedParty.peek()), QStringList{QStringLiteral("B-CAR")});
    // The flag follows the newest load, so it goes false here although the first party's reply is
    // still held.
    EXPECT_FALSE(form->isLoadingVehicles.peek()) << "the latest load ended";
    // Lets the first party's reply in after the second load has ended, which is the order that
    // could overwrite the newer choice.
    gate->open();
    settle();
    EXPECT_EQ(c->selectedParty.peek()->id, std::optional<qint64>(58));
    EXPECT_EQ(numbersOf(c->selectedParty.peek()), QStringList{QStringLiteral("B-CAR")});
    EXPECT_FALSE(form->isLoadingVehicles.peek());
}

} // namespace
