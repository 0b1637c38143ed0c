// Both commission controllers as item pickers, and their place in the session.

#include "tests/manage_commission/commission_test_support.h"

#include "app/utils/helper/session_cleanup.h"

namespace commission_test {
namespace {

using CommissionInterfaceTest = CommissionTest;

// The employee controller hands out a new object with default content on each read, so a caller
// can write to one without changing what others see.
TEST_F(CommissionInterfaceTest, TheEmployeeControllersTaxMembersAreFreshOnEveryRead)
{
    auto* c = controller();
    // Both results are held at the same time, so that different addresses really mean different
    // objects.
    const auto first = c->entryType();
    const auto second = c->entryType();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->peek(), QStringLiteral("sale"));
    // The write must stay in this one object: the copy read before it, a later read and the
    // picker's own entryType all still say "sale".
    first->set(QStringLiteral("purchase"));
    EXPECT_EQ(second->peek(), QStringLiteral("sale"));
    EXPECT_EQ(c->entryType()->peek(), QStringLiteral("sale"));
    EXPECT_EQ(c->serviceSelectionController().entryType.peek(), QStringLiteral("sale"));
    EXPECT_NE(c->getServiceGstTaxController(12, QStringLiteral("18")), c->getServiceGstTaxController(12, QStringLiteral("18")));
    // The offered "9987" is ignored and the field comes empty.
    EXPECT_EQ(c->getServiceHsnController(12, QStringLiteral("9987"), std::nullopt)->text(), QString());
    EXPECT_EQ(c->refreshUI()->peek(), 0);
    EXPECT_TRUE(c->serviceGstTaxs()->peek().isEmpty());
    // The part's amount field comes empty whatever is offered.
    EXPECT_EQ(c->getVehicleProductCommissionController(31, QStringLiteral("5"))->text(), QString());
}

// In contrast to the employee controller's tax members, these fields are kept per id: the first
// call creates one and later calls return the same one, whatever value they offer.
TEST_F(CommissionInterfaceTest, TheGeneralControllersFieldsAreGotOrCreated)
{
    // Scripted before the controller exists, so that a list load it starts has an answer.
    server.reply("POST", "general_commission_list", FakeReply::json(R"({"status":1})"));
    auto* g = bx::put(new GeneralManageCommissionController, {}, true);
    TextEditingController* field = g->getVehicleProductCommissionController(31, QStringLiteral("5"));
    EXPECT_EQ(field->text(), QString());
    field->setText(QStringLiteral("8"));
    // The same pointer comes back and the typed "8" survives the offered "9".
    EXPECT_EQ(g->getVehicleProductCommissionController(31, QStringLiteral("9")), field);
    EXPECT_EQ(field->text(), QStringLiteral("8"));
    EXPECT_EQ(g->getVehicleProductQuantityController(31, 3.0)->peek(), 3.0);
    // The first quantity wins; 5.0 would apply only if there were no entry for 31 yet.
    EXPECT_EQ(g->getVehicleProductQuantityController(31, 5.0)->peek(), 3.0);
    // A new price field does take the offered text, unlike the part's amount field above, which
    // started empty.
    TextEditingController* price = g->getPriceController(12, QStringLiteral("350.0"));
    EXPECT_EQ(price->text(), QStringLiteral("350.0"));
    // An emptied field must stay empty; filling it again from the offer would undo what the user
    // cleared.
    price->clear();
    EXPECT_EQ(g->getPriceController(12, QStringLiteral("400"))->text(), QString()) << "a held field is returned as it is";

    ServiceListVehicleService wash;
    wash.id = 13;
    wash.name = QStringLiteral("Car Wash");
    // Toggling a service that is not selected adds it to the picker's list, not to a list of the
    // controller's own.
    g->toggleServiceSelection(wash);
    ASSERT_EQ(g->serviceSelectionController().selectedServices.peek().size(), 1);
    EXPECT_EQ(g->serviceSelectionController().selectedServices.peek()[0].id, 13);
}

// Each controller clears its own search text and also the search state of the picker they share.
TEST_F(CommissionInterfaceTest, ResetSearchStateEmptiesTheControllersSearchAndThePickers)
{
    server.reply("POST", "general_commission_list", FakeReply::json(R"({"status":1})"));
    auto* c = controller();
    auto* g = bx::put(new GeneralManageCommissionController, {}, true);
    auto& p = c->serviceSelectionController();
    // The rest depends on this: p is read to judge the resets of both controllers.
    ASSERT_EQ(&p, &g->serviceSelectionController()) << "one picker for both";
    c->commissions.searchText.set(QStringLiteral("ravi"));
    g->searchQuery.set(QStringLiteral("oil"));
    p.lastServiceSearch = QStringLiteral("oil");
    p.newServiceController->setText(QStringLiteral("New wash"));
    c->resetSearchState();
    EXPECT_EQ(c->commissions.searchText.peek(), QString());
    EXPECT_FALSE(p.lastServiceSearch.has_value());
    EXPECT_EQ(p.newServiceController->text(), QString());
    // Filled again because the first reset already emptied it; otherwise the last check would pass
    // without g doing anything.
    p.lastServiceSearch = QStringLiteral("pad");
    g->resetSearchState();
    EXPECT_EQ(g->searchQuery.peek(), QString());
    EXPECT_FALSE(p.lastServiceSearch.has_value());
}

// Registers both controllers, lets them load, signs out, and then registers again as the next user
// would.
TEST_F(CommissionInterfaceTest, SignOutRemovesBothControllersAndThePicker)
{
    server.reply("POST", "garage_shop_employee_commission_list", listReply(ordered_json::array({ruleSet(7, "Ravi")})));
    server.reply("POST", "general_commission_list", FakeReply::json(R"({"status":1})"));
    const CommissionControllers made = registerCommissionControllers(QStringLiteral("jobcard_list"));
    ASSERT_NE(made.controller, nullptr);
    EXPECT_EQ(registerCommissionControllers().controller, made.controller) << "the registered instances come back";
    EXPECT_EQ(registerCommissionControllers().picker, made.picker);
    bx::put(new GeneralManageCommissionController, {}, true);
    // The old controller must really hold a row before the sign-out, so that the later request
    // shows the list was not carried over.
    ASSERT_TRUE(bx::test::waitUntil([made] { return made.controller->commissions.rows.peek().size() == 1; }));
    settle();

    SessionCleanup::clearControllers(SessionCleanup::Reason::SignOut);
    // Carries out the pending deletions before the registry is looked at.
    feature_test::flushDeletes();
    EXPECT_EQ(bx::findOrNull<GenericManageCommissionController>(), nullptr);
    EXPECT_EQ(bx::findOrNull<GeneralManageCommissionController>(), nullptr);
    EXPECT_EQ(bx::findOrNull<ServiceSelectionControllerInterface>(), nullptr);

    // The next user's first list load asks the server.
    const size_t before = sent("garage_shop_employee_commission_list");
    const CommissionControllers next = registerCommissionControllers(QStringLiteral("jobcard_list"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garage_shop_employee_commission_list") == before + 1; }));
    settle();
    EXPECT_TRUE(bx::test::waitUntil([next] { return next.controller->hasLoaded.peek(); }));
}

} // namespace
} // namespace commission_test
