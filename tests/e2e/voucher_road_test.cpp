// End to end on the stand-in: the demo garage owner signs in and, for each voucher route beyond
// the sales ones, the controller the route registers lists the seeded vouchers, saves a new one,
// finds it on page 1 and deletes it.

#include "tests/e2e/standin_road_fixture.h"

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/debit_note_controller.h"
#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "platform/state/async.h"

#include <QCoro/QCoroTask>

using namespace road_test;

namespace voucher_road {

const QString kGarageOwner = QStringLiteral("9876543210");

// One name fills both the user name and the company name, so a voucher shows the same party
// whichever of the two is read.
CustomerListData account(qint64 id, const char* name) { return CustomerListData{.id = id, .username = QString::fromLatin1(name), .companyName = QString::fromLatin1(name)}; }

void pick(GenericEntryController* c, const char* name, double price)
{
    // Replaces the whole selection with a single line, so lines chosen earlier do not add to the
    // bill.
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 1, .name = QString::fromLatin1(name), .price = price}});
}

// One row of the table the test walks through. `fill` has to enter the same text that `number`
// holds, because the saved voucher is later looked up by that text.
struct Road {
    const char* route;
    // Returns null until the route has registered its controller, so it can be polled.
    std::function<GenericEntryController*()> find;
    const char* number;
    std::function<void(GenericEntryController*)> fill;
};

template <class C>
std::function<GenericEntryController*()> registered(const char* tag = "")
{
    // The lambda keeps the bare pointer, so the tag must outlive it; the string literals passed
    // below do. The tag tells two controllers of one class apart, such as "cash" and "bank" for
    // CashBankController.
    return [tag] { return bx::findOrNull<C>(QString::fromLatin1(tag)); };
}

// A bill of one line against a saved supplier, numbered `number`.
void tradeBill(GenericEntryController* c, const char* number)
{
    // Four routes share this helper, so it sets the fields of a bill and of a note together, and
    // puts the number into both the voucher and the invoice field.
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->selectedParty.set(account(9005, "Patil Traders"));
    c->showVoucherNumber.set(true);
    c->voucherNumberController->setText(QString::fromLatin1(number));
    c->invNumberController->setText(QString::fromLatin1(number));
    c->effectOn.set(QStringLiteral("Sales"));
    c->expenseAccount.set(account(9004, "Shop Rent"));
    pick(c, "ROAD PART", 450);
}

// The await helpers turn a controller's coroutine into a blocking step: they start it detached,
// run the event loop until it has finished and the network is quiet, and then hand back its
// result.
class VoucherRoadTest : public StandinRoadTest {
protected:
    template <class T>
    T await(QCoro::Task<T> task)
    {
        // Shared ownership, because the detached coroutine can outlive this call if the wait gives
        // up. A reference to a local would then dangle.
        auto result = std::make_shared<std::optional<T>>();
        // Task and result go in as parameters, not captures. Parameters are kept in the
        // coroutine's own frame, while captures live in the lambda object, which is gone at the
        // end of this statement.
        bx::startDetached([](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> out) -> QCoro::Task<> { *out = co_await std::move(t); }(std::move(task), result),
                          QStringLiteral("road step"));
        EXPECT_TRUE(settleUntil([&] { return result->has_value() && ApiHelper::requestsInFlight() == 0; }));
        // A wait that ran out has already recorded a failure; the default value merely lets the
        // test go on. For a bool that is false, so the assertion on saveEntry stops there.
        return result->value_or(T{});
    }
    // A void task has no value to store, so a flag marks the end. This overload is preferred to
    // the template for Task<void>, being an exact match that is not a template.
    void await(QCoro::Task<void> task)
    {
        auto done = std::make_shared<bool>(false);
        bx::startDetached([](QCoro::Task<void> t, std::shared_ptr<bool> out) -> QCoro::Task<> {
            co_await std::move(t);
            *out = true;
        }(std::move(task), done),
                          QStringLiteral("road step"));
        EXPECT_TRUE(settleUntil([&] { return *done && ApiHelper::requestsInFlight() == 0; }));
    }
};

TEST_F(VoucherRoadTest, EachVoucherRouteListsSavesFindsAndDeletesItsVouchers)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // Plain vouchers: the items need no HSN or GST slab.
    AccountSettingController* settings = AccountSettingController::findOrCreate();
    // Set once before the first route opens, so it holds for every row of the table.
    settings->isGst.set(0);
    settings->isSubGst.set(0);

    // Each tag here has to equal the one under which the route registers its controller, otherwise
    // `find` stays null and the road fails at its first wait.
    const Road roads[] = {
        {"/purchaseEntry", registered<PurchaseEntryController>(), "PUR-R1", [](GenericEntryController* c) { tradeBill(c, "PUR-R1"); }},
        {"/estimatePurchaseEntry", registered<EstimatePurchaseEntryController>(), "PO-R1", [](GenericEntryController* c) { tradeBill(c, "PO-R1"); }},
        {"/creditNoteWithStock", registered<CreditNoteController>("credit_with_stock"), "CN-R1", [](GenericEntryController* c) { tradeBill(c, "CN-R1"); }},
        {"/debitNoteWithStock", registered<DebitNoteController>("debit_with_stock"), "DN-R1", [](GenericEntryController* c) { tradeBill(c, "DN-R1"); }},
        {"/expenseEntry", registered<ExpenseController>(), "EXP-R1",
         [](GenericEntryController* c) {
             // An expense carries its amount directly, so no item line is picked, and its number
             // goes into the invoice field.
             c->selectedParty.set(account(9005, "Patil Traders"));
             c->expenseAccount.set(account(9004, "Shop Rent"));
             c->invNumberController->setText(QStringLiteral("EXP-R1"));
             c->amountController->setText(QStringLiteral("1500"));
         }},
        {"/gstExpenseEntry", registered<GstExpenseController>(), "GEX-R1",
         [](GenericEntryController* c) {
             c->selectedParty.set(account(9004, "Shop Rent"));
             c->expenseAccount.set(account(9004, "Shop Rent"));
             c->invNumberController->setText(QStringLiteral("GEX-R1"));
             // Here the amount comes from a picked line, 1200, instead of the amount field.
             pick(c, "ELECTRICITY", 1200);
         }},
        {"/journalEntry", registered<JournalEntryController>(), "JV-R1",
         [](GenericEntryController* c) {
             c->showVoucherNumber.set(true);
             c->voucherNumberController->setText(QStringLiteral("JV-R1"));
             // In a journal line the quantity field carries the account id and the rate carries
             // the amount: 9004 is the rent account and 9001 is cash. Dr 700 against Cr 700 keeps
             // the entry balanced.
             c->items.set({AccountingEntryItem{.itemName = QStringLiteral("Shop Rent"), .quantity = 9004.0, .rate = 700.0, .itemType = QStringLiteral("Dr")},
                           AccountingEntryItem{.itemName = QStringLiteral("Cash"), .quantity = 9001.0, .rate = 700.0, .itemType = QStringLiteral("Cr")}});
         }},
        {"/cashEntry", registered<CashBankController>("cash"), "CV-R1",
         [](GenericEntryController* c) {
             c->cashBankAccountName.set(QStringLiteral("Cash"));
             c->cashBankAccountId.set(9001);
             c->paymentReceiptType.set(QStringLiteral("Payment"));
             c->selectedParty.set(account(9005, "Patil Traders"));
             c->amountController->setText(QStringLiteral("1500"));
             c->showVoucherNumber.set(true);
             c->voucherNumberController->setText(QStringLiteral("CV-R1"));
         }},
        {"/bankEntry", registered<CashBankController>("bank"), "BV-R1",
         [](GenericEntryController* c) {
             c->cashBankAccountName.set(QStringLiteral("Bank"));
             c->cashBankAccountId.set(9002);
             // The bank road takes money in where the cash road pays it out, so both directions of
             // the shared controller are covered.
             c->paymentReceiptType.set(QStringLiteral("Receipt"));
             c->selectedParty.set(account(9006, "Sai Spares Suppliers"));
             c->amountController->setText(QStringLiteral("800"));
             c->showVoucherNumber.set(true);
             c->voucherNumberController->setText(QStringLiteral("BV-R1"));
         }},
    };
    for (const Road& road : roads) {
        // Adds the route to failure messages, including those raised inside await, since the same
        // lines run for each road.
        SCOPED_TRACE(road.route);
        bx::startDetached(bx::Navigation::toNamed(QString::fromLatin1(road.route)), QStringLiteral("open voucher list"));
        GenericEntryController* c = nullptr;
        // The assignment inside the condition keeps the controller that the last poll found. It is
        // null until the route has been opened.
        ASSERT_TRUE(settleUntil([&] { return (c = road.find()) != nullptr; })) << "the route registered no controller";
        // The steps below call the controller directly and not through its screen, so it is given
        // the host window as its context first.
        c->screenContext = host.get();
        await(c->fetchEntryList(true));
        EXPECT_FALSE(c->entries.rows.peek().isEmpty()) << "the seeded vouchers";

        // Reset before filling: the other way round would wipe the values just entered.
        c->resetForm(true);
        road.fill(c);
        ASSERT_TRUE(await(c->saveEntry())) << "saved";
        await(c->fetchEntryList(true));
        // The id is not known from saving, so the new row is found by its number in the freshly
        // fetched list. Without it there is nothing to delete, hence the fatal check after the
        // loop.
        std::optional<qint64> id;
        for (const AccountingEntryData& row : c->entries.rows.peek()) {
            if (row.entryNumber == QString::fromLatin1(road.number))
                id = row.id;
        }
        ASSERT_TRUE(id.has_value()) << "the new voucher on page 1";

        EXPECT_TRUE(await(c->deleteEntry(*id)));
        // An empty result means the voucher is gone. A wait that ran out would look the same here,
        // but await has then already recorded a failure.
        const auto gone = await(c->fetchEntryDetails(*id));
        EXPECT_FALSE(gone.has_value()) << "deleted";
    }
}

} // namespace voucher_road
