// The employee form's amount rule, reference prices, typed prices copied into the items, and
// the submit with its replies.

#include "tests/manage_commission/commission_test_support.h"

#include <QWidget>

namespace commission_test {
namespace {

// Fixture for the form's controller without a screen of its own. The helpers write into the same
// signals and text fields the form would, so a test chooses an employee, picks items, types
// amounts and then submits. Services and parts have separate lists and fields in the picker that
// serviceSelectionController() returns.
class CommissionFormTest : public CommissionTest {
protected:
    // Sets both the employee and the id string, since the two are separate signals. The submit
    // stops with a toast when selectedEmployee alone is empty, so a test that wants a request to
    // go out has to start from here.
    GenericManageCommissionController* ready()
    {
        employees = {employee(7, "Ravi Kumar")};
        auto* c = controller();
        c->selectedEmployee.set(employee(7, "Ravi Kumar"));
        c->selectedEmployeeId.set(QStringLiteral("7"));
        return c;
    }
    // Replaces both lists in the order of the ids; an empty list clears that kind. The price stays
    // 0.0 so that a picked item gives no reference price, and an amount such as 50 passes without
    // a ceiling.
    static void pick(GenericManageCommissionController* c, QList<qint64> services, QList<qint64> parts)
    {
        auto& p = c->serviceSelectionController();
        QList<ServiceListVehicleService> s;
        for (qint64 id : services) {
            ServiceListVehicleService item;
            item.id = id;
            item.name = QStringLiteral("Service %1").arg(id);
            item.price = 0.0;
            s << item;
        }
        QList<VehicleProductListVehicleProducts> v;
        for (qint64 id : parts) {
            VehicleProductListVehicleProducts item;
            item.id = id;
            item.name = QStringLiteral("Part %1").arg(id);
            item.price = 0.0;
            v << item;
        }
        p.selectedServices.set(s);
        p.selectedVehicleProducts.set(v);
    }
    // Types an amount by way of the field, so the controller reads it as it would read a user's
    // text. Nothing is checked here: "abc" is stored as it is and fails only at the submit.
    static void amount(GenericManageCommissionController* c, qint64 id, const char* text, bool isService = true)
    {
        auto& p = c->serviceSelectionController();
        (isService ? p.getCommissionController(id, {}) : p.getVehicleProductCommissionController(id, {}))->setText(QString::fromUtf8(text));
    }
};

// Uses 500 as the ceiling for service 12 and no price at all for 99, so the same rule is seen with
// and without a limit.
TEST_F(CommissionFormTest, TheAmountRuleAgainstTheReferencePrice)
{
    auto* c = ready();
    // A stored rule set's price beats a typed price field.
    EmployeeCommissionListData stored;
    stored.id = 7;
    EmployeeCommissionListDataServiceCommission line;
    line.serviceId = 12;
    line.servicePrice = QStringLiteral("500");
    stored.serviceCommission = QList<EmployeeCommissionListDataServiceCommission>{line};
    c->selectCommission(stored);
    // With 900 in the field, a typed price that won would let 500.01 through in the cases below.
    // The text is set as well as offered, so the field reads 900 even if it existed already.
    c->serviceSelectionController().getPriceController(12, QStringLiteral("900"))->setText(QStringLiteral("900"));
    ASSERT_EQ(c->getServicePrice(12), QStringLiteral("500"));
    EXPECT_EQ(c->getServicePrice(99), QStringLiteral("0")) << "no price anywhere";

    struct Case {
        qint64 id;
        const char* value;
        // Holds the expected message; nullopt means the value is accepted.
        std::optional<QString> error;
    };
    // The limit is inclusive: 500 passes and 500.01 fails. A reference price of "0" means no
    // limit, which is why 1000000 passes for 99. Blank text is no error, and spaces around a
    // number are ignored.
    const std::vector<Case> cases = {
        {12, "500", std::nullopt},
        {12, "500.01", QStringLiteral("Commission cannot exceed original price (₹500.00)")},
        {99, "1000000", std::nullopt},
        {12, "abc", QStringLiteral("Invalid commission amount")},
        {12, "-5", QStringLiteral("Commission cannot be negative")},
        {12, "", std::nullopt},
        {12, "0", std::nullopt},
        {12, " 250 ", std::nullopt},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c->validateCommissionValue(k.id, QString::fromUtf8(k.value), true), k.error) << k.value;
}

// Climbs from the weakest source to the strongest and leaves the weaker ones in place, so each
// result proves an override: "0", then the item's 640.0, then 700 from productPrices, then 725
// from the field.
TEST_F(CommissionFormTest, PricePrecedenceAfterTheStoredRuleSet)
{
    auto* c = ready();
    pick(c, {12}, {31});
    auto& p = c->serviceSelectionController();
    EXPECT_EQ(c->getProductPrice(31), QStringLiteral("0"));
    // The picked item's own price above 0.
    auto parts = p.selectedVehicleProducts.peek();
    // This is a copy of the list, so the change reaches the picker only through the set() that
    // follows.
    parts[0].price = 640.0;
    p.selectedVehicleProducts.set(parts);
    EXPECT_EQ(c->getProductPrice(31), QStringLiteral("640.0"));
    c->productPrices.insert(31, QStringLiteral("700"));
    EXPECT_EQ(c->getProductPrice(31), QStringLiteral("700"));
    // The spaces check that typed text is trimmed before it is returned; it is not reformatted the
    // way the item's number is, which came back as "640.0".
    p.getvehicleproductsPriceController(31, QString())->setText(QStringLiteral(" 725 "));
    EXPECT_EQ(c->getProductPrice(31), QStringLiteral("725"));
}

// The services are picked as 13, 12 on purpose: the update has to rewrite the prices inside the
// list without sorting it by id.
TEST_F(CommissionFormTest, TypedPricesReplaceThePickedItemsInOrderAndStaleEntriesGo)
{
    auto* c = ready();
    pick(c, {13, 12}, {31});
    auto& p = c->serviceSelectionController();
    p.getPriceController(13, QString())->setText(QStringLiteral("450"));
    p.getPriceController(12, QString())->setText(QStringLiteral("abc"));
    // The thousands comma must be dropped before the conversion, giving 1250.5. Text that is no
    // number, like "abc" above, leaves 0.0.
    p.getvehicleproductsPriceController(31, QString())->setText(QStringLiteral("1,250.50"));
    // Neither 99 nor 98 is picked. Entries like these must go, because getProductPrice reads
    // productPrices and would otherwise keep answering with a price from an earlier selection.
    c->servicePrices.insert(99, QStringLiteral("10"));
    c->productPrices.insert(98, QStringLiteral("10"));
    c->updatePricesFromControllers();
    // Stops the test here on a wrong size, since the lines below index into the list.
    ASSERT_EQ(p.selectedServices.peek().size(), 2);
    EXPECT_EQ(p.selectedServices.peek()[0].id, 13);
    EXPECT_EQ(p.selectedServices.peek()[0].price, 450.0);
    EXPECT_EQ(p.selectedServices.peek()[1].price, 0.0) << "not a number";
    EXPECT_EQ(p.selectedVehicleProducts.peek()[0].price, 1250.5);
    // The map's keys come in ascending order, unlike the list, which keeps 13 before 12. Service
    // 12 keeps its entry although its text was not a number.
    EXPECT_EQ(c->servicePrices.keys(), (QList<qint64>{12, 13}));
    EXPECT_EQ(c->servicePrices.value(13), QStringLiteral("450"));
    EXPECT_EQ(c->productPrices.keys(), (QList<qint64>{31}));
}

// Submits three times: with nothing picked, with an item but no employee, and with an employee but
// a bad amount. The employee is checked first, so picking an item does not change the toast.
TEST_F(CommissionFormTest, NothingIsSentWithoutAnEmployeeOrWithAnInvalidAmount)
{
    auto* c = ready();
    c->selectedEmployee.set(std::nullopt);
    bx::test::run(c->submitCommission());
    pick(c, {12}, {});
    bx::test::run(c->submitCommission());
    EXPECT_EQ(toastTexts(), (QStringList{QStringLiteral("Please select an employee"), QStringLiteral("Please select an employee")}));
    c->selectedEmployee.set(employee(7, "Ravi Kumar"));
    amount(c, 12, "abc");
    bx::test::run(c->submitCommission());
    EXPECT_EQ(toastTexts().last(), QStringLiteral("Please fix commission validation errors before submitting"));
    // The failed submit also switches showValidation on; it is not just a toast.
    EXPECT_TRUE(c->showValidation.peek());
    EXPECT_EQ(sent("garage_shop_employee_commission_add_update"), 0u);
}

// The item lists travel as strings that themselves hold JSON, so they are compared as text. Ids
// are strings inside them, while amounts and quantities are numbers with a decimal part.
TEST_F(CommissionFormTest, TheBodyNamesTheEmployeeAndEachItemWithItsAmount)
{
    auto* c = ready();
    server.reply("POST", "garage_shop_employee_commission_add_update", FakeReply::json(R"({"status":1,"message":"Saved"})"));

    pick(c, {12}, {31});
    amount(c, 12, "50");
    amount(c, 31, "20", false);
    // The field is asked for with 1.0 and then set to 2.0, so the body shows the value held at the
    // submit and not the starting one.
    c->serviceSelectionController().getVehicleProductQuantityController(31, 1.0)->set(2.0);
    bx::test::run(c->submitCommission());
    ASSERT_EQ(sent("garage_shop_employee_commission_add_update"), 1u);
    const ordered_json body = bodyOf("garage_shop_employee_commission_add_update", 0);
    EXPECT_EQ(body.value("employee_id", ""), "7");
    EXPECT_EQ(body.value("service_id", ""), R"([{"service_id":"12","commission":50.0}])");
    EXPECT_EQ(body.value("product_id", ""), R"([{"product_id":"31","commission":20.0,"quantity":2.0}])");

    // Nothing picked: the employee alone.
    c->selectedEmployee.set(employee(7, "Ravi Kumar"));
    // A successful submit empties the form, so the employee is set again before each further send;
    // without that the next submit would end at the employee toast.
    c->selectedEmployeeId.set(QStringLiteral("7"));
    bx::test::run(c->submitCommission());
    // The whole body is compared, which proves that service_id and product_id are left out and not
    // sent as empty lists.
    EXPECT_EQ(bodyOf("garage_shop_employee_commission_add_update", 1), (ordered_json{{"employee_id", "7"}}));

    // Blank and "0" go as 0; a part never given a quantity goes as 1.
    c->selectedEmployee.set(employee(7, "Ravi Kumar"));
    c->selectedEmployeeId.set(QStringLiteral("7"));
    pick(c, {12, 13}, {31});
    // The first submit gave part 31 a quantity of 2.0; the entry is removed so that the fallback
    // to 1 is what gets sent.
    c->serviceSelectionController().vehicleProductQuantityControllers.remove(31);
    amount(c, 12, "");
    amount(c, 13, "0");
    amount(c, 31, "", false);
    bx::test::run(c->submitCommission());
    const ordered_json third = bodyOf("garage_shop_employee_commission_add_update", 2);
    EXPECT_EQ(third.value("service_id", ""), R"([{"service_id":"12","commission":0.0},{"service_id":"13","commission":0.0}])");
    EXPECT_EQ(third.value("product_id", ""), R"([{"product_id":"31","commission":0.0,"quantity":1.0}])");
}

// Runs the same save at 390 and 1280 px, since only the closing of the form depends on the width.
TEST_F(CommissionFormTest, ASavedRuleSetEmptiesTheFormReloadsQuietlyAndClosesOnlyANarrowForm)
{
    for (const int width : {390, 1280}) {
        SCOPED_TRACE(width);
        // Each round starts with a new controller, no recorded requests and no toasts, so the
        // counts of one width do not leak into the next.
        bx::Registry::instance().reset();
        server.clearRequests();
        toasts.toasts.clear();
        auto* c = ready();
        // Search and preset are set before the save to see what the reload keeps: the body
        // expected below has the search but no date.
        c->searchCommissions(QStringLiteral("ravi"));
        c->setPresetToday();
        settle();
        // A list load still waiting here could be counted as the reload.
        ASSERT_TRUE(bx::test::waitUntil([c] { return !c->pendingFetch; }));
        server.reply("POST", "garage_shop_employee_commission_add_update", FakeReply::json(R"({"status":1,"message":"Server text"})"));
        auto host = std::make_unique<feature_test::ScreenHost>(QSize(width, 800));
        // The list page lies under the form, so there is a page to return to when the form closes.
        host->push([] { return new QWidget; }, QStringLiteral("/list"));
        QWidget* form = host->push([] { return new QWidget; }, QStringLiteral("/manageCommission"));
        c->screenContext = form;
        pick(c, {12}, {});
        const size_t before = sent("garage_shop_employee_commission_list");
        bx::test::run(c->submitCommission(QStringLiteral("7")));
        // The toast may appear in the host or in the fixture's recorder; either is accepted. The
        // text is fixed, and the reply's "Server text" is not shown.
        const auto shown = host->toast();
        EXPECT_EQ(shown ? shown->text : toastTexts().value(0), QStringLiteral("Updated successfully"));
        EXPECT_TRUE(c->serviceSelectionController().selectedServices.peek().isEmpty());
        EXPECT_FALSE(c->selectedEmployee.peek().has_value());
        ASSERT_EQ(sent("garage_shop_employee_commission_list"), before + 1) << "the reload is awaited";
        EXPECT_EQ(lastBody("garage_shop_employee_commission_list"), (ordered_json{{"page", "1"}, {"search", "ravi"}}));
        EXPECT_FALSE(c->isLoading.peek()) << "silent";
        EXPECT_FALSE(c->isSubmitting.peek());
        // On the wide form this holds at once; on the narrow one it waits until the form has left
        // the navigator.
        ASSERT_TRUE(bx::test::waitUntil([&] { return width >= 760 || host->navigator->currentPage() != form; }));
        EXPECT_EQ(host->navigator->currentPage() == form, width >= 760);
    }

    // onSuccess instead of closing.
    auto* c = bx::findOrNull<GenericManageCommissionController>();
    // This is the controller of the 1280 round, emptied by its save, so the employee has to be
    // chosen again. The standing success reply still answers.
    c->selectedEmployee.set(employee(7, "Ravi Kumar"));
    int called = 0;
    bx::test::run(c->submitCommission(std::nullopt, [&called] { ++called; }));
    EXPECT_EQ(called, 1);
}

TEST_F(CommissionFormTest, EachFailureEndsInOneToastAndKeepsTheForm)
{
    struct Case {
        FakeReply reply;
        std::optional<QString> commissionId;
        QString toast;
    };
    // A message from the server beats the default text. Without one, the presence of a commission
    // id chooses between "update" and "add". Status must be the number 1: the string "1" counts as
    // a failure. An HTTP 500 adds its reason to the default text.
    const std::vector<Case> cases = {
        {FakeReply::json(R"({"status":0})"), QStringLiteral("7"), QStringLiteral("Failed to update commission")},
        {FakeReply::json(R"({"status":0})"), std::nullopt, QStringLiteral("Failed to add commission")},
        {FakeReply::json(R"({"status":0,"message":"Employee not found."})"), std::nullopt, QStringLiteral("Employee not found.")},
        {FakeReply::json(R"({"status":"1"})"), std::nullopt, QStringLiteral("Failed to add commission")},
        {FakeReply::json(R"({"status":0})", 500), QStringLiteral("7"), QStringLiteral("Failed to update commission: Internal Server Error")},
    };
    // One controller serves all cases, so every failure has to leave the selection intact for the
    // next submit to have something to send.
    auto* c = ready();
    pick(c, {12}, {});
    amount(c, 12, "40");
    for (const Case& k : cases) {
        toasts.toasts.clear();
        server.replyOnce("POST", "garage_shop_employee_commission_add_update", k.reply);
        bx::test::run(c->submitCommission(k.commissionId));
        EXPECT_EQ(toastTexts(), QStringList{k.toast});
        EXPECT_EQ(c->serviceSelectionController().selectedServices.peek().size(), 1) << k.toast.toStdString();
        EXPECT_TRUE(c->selectedEmployee.peek().has_value());
        EXPECT_FALSE(c->isSubmitting.peek());
    }
    toasts.toasts.clear();
    // Standing: the network layer may send a request again after its connection dropped.
    server.reply("POST", "garage_shop_employee_commission_add_update", FakeReply::dropped());
    bx::test::run(c->submitCommission());
    ASSERT_EQ(toastTexts().size(), 1);
    // Only the prefix is fixed; the next check asks that some reason follows it, without pinning
    // its words.
    EXPECT_TRUE(toastTexts().at(0).startsWith(QStringLiteral("Something went wrong: "))) << toastTexts().at(0).toStdString();
    EXPECT_GT(toastTexts().at(0).size(), QStringLiteral("Something went wrong: ").size());
}

TEST_F(CommissionFormTest, ASecondSubmitWhileOneRunsSendsNothing)
{
    auto* c = ready();
    pick(c, {12}, {});
    // The gate holds the reply back, which keeps the first submit running for as long as the test
    // needs.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "garage_shop_employee_commission_add_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    // Started without waiting, because its reply cannot arrive before the gate opens further down.
    bx::startDetached(c->submitCommission(), QStringLiteral("first press"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garage_shop_employee_commission_add_update") == 1; }));
    EXPECT_TRUE(c->isSubmitting.peek());
    // This one is waited for while the gate is shut, so it must return by itself and not queue
    // behind the first.
    bx::test::run(c->submitCommission());
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([c] { return !c->isSubmitting.peek(); }));
    // Gives a wrongly sent second request time to show up before the count.
    settle();
    EXPECT_EQ(sent("garage_shop_employee_commission_add_update"), 1u);
    // The reply has no message and no commission id was given, yet the success text says
    // "Updated"; only the failure texts tell adding from updating.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Updated successfully")});
}

} // namespace
} // namespace commission_test
