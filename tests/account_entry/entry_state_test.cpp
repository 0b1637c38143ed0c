// The entry controller's construction, the invoice type it takes from the GST settings and the
// party's state, the default cash or bank account, and its lifecycle.

#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "tests/account_entry/entry_controller_test_support.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>

using namespace entry_test;

namespace {

using GstStateTest = EntryControllerTest;

// Each test puts settings, profile or account lists in place, creates controllers, changes one
// reactive field and reads the outcome with peek() on the next line, so the results depend on
// watchers that run inside set(). Settings that the constructor should see must be written before
// entry() is called. Entries of one type share a picker, and lastBankAccountId is static, so state
// can pass from one controller to another. The lifecycle tests replace or count child objects to
// see what closing, reloading and populating do. kNone stands for an invoice type that nothing has
// decided yet.
const std::optional<QString> kNone;

TEST_F(GstStateTest, ControllerBuiltWithoutGstStartsWithoutGst)
{
    // GST has to be off before entry() runs, because the type is expected straight from
    // construction, with no party chosen and no setting changed afterwards.
    gst(0, 0);
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    EXPECT_EQ(sales->invoiceType.peek(), QStringLiteral("Without GST"));
    EXPECT_TRUE(sales->invoiceTypeSuccess.peek());
    EXPECT_FALSE(sales->invoiceTypeError.peek());
    EXPECT_TRUE(sales->itemsError.peek()) << "a sale needs items";
    EXPECT_FALSE(sales->serviceSelectionController->isWithGst.peek());

    GenericEntryController* journal = entry(QStringLiteral("Journal"));
    EXPECT_FALSE(journal->itemsError.peek()) << "a journal has lines, not picked items";
}

TEST_F(GstStateTest, InvoiceTypeFollowsSettingsAndPartyState)
{
    gst(0, 0);
    // The business state is what the party's state is compared with: the same state gives GST, a
    // different one IGST.
    profile()->businessState.set(QStringLiteral("Gujarat"));
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    ASSERT_EQ(sales->invoiceType.peek(), QStringLiteral("Without GST"));

    // Turning GST on drops the "Without GST" that the controller took from the settings, leaving
    // the type empty because no party is selected yet.
    gst(1, 1);
    EXPECT_EQ(sales->invoiceType.peek(), kNone) << "GST on again: the party decides";
    EXPECT_TRUE(sales->serviceSelectionController->isWithGst.peek());

    // The price has a fraction so that round-off shows later: 100.4 stays 100.4 without it and
    // becomes 100.0 with it.
    sales->serviceSelectionController->selectedServices.set({service(1, "Wash", 100.4)});
    sales->selectedParty.set(party("Maharashtra"));
    EXPECT_EQ(sales->invoiceType.peek(), QStringLiteral("IGST"));
    EXPECT_TRUE(sales->invoiceTypeSuccess.peek());
    EXPECT_FALSE(sales->partyError.peek());
    EXPECT_TRUE(sales->partySuccess.peek());
    // Round-off has no watcher: only the pass after the event loop turns applies it.
    sales->isCheckRoundOff.set(true);
    EXPECT_DOUBLE_EQ(sales->finalTotalAmount.peek(), 100.4);
    // Setting the flag above started no pass, so the one that runs here was still pending from the
    // earlier changes. The 100.4 check must therefore stay before this call.
    nextFrame();
    EXPECT_DOUBLE_EQ(sales->finalTotalAmount.peek(), 100.0) << "one more pass after the frame";

    // The states are compared without regard to case or the trailing space, so "gujarat " equals
    // the business's "Gujarat" and the type moves from IGST to GST.
    sales->selectedParty.set(party("gujarat ", 2));
    EXPECT_EQ(sales->invoiceType.peek(), QStringLiteral("GST"));

    // A 0 in the first argument is enough to switch GST off, even with the second still 1, and it
    // overrides the type just derived from the party.
    gst(0, 1);
    EXPECT_EQ(sales->invoiceType.peek(), QStringLiteral("Without GST"));
    EXPECT_FALSE(sales->serviceSelectionController->isWithGst.peek());
}

TEST_F(GstStateTest, ChosenOrImportedTypesStay)
{
    gst(1, 1);
    profile()->businessState.set(QStringLiteral("Gujarat"));
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    // The type is set by hand before the party is chosen. A Maharashtra party against a Gujarat
    // business would otherwise give IGST.
    sales->invoiceType.set(QStringLiteral("Without GST"));
    sales->selectedParty.set(party("Maharashtra"));
    EXPECT_EQ(sales->invoiceType.peek(), QStringLiteral("Without GST")) << "the user's choice stays";

    GenericEntryController* purchase = entry(QStringLiteral("Purchase"));
    // The import flag is set before the type. The party is in the business's own state, which
    // would normally give GST, so an unchanged IGST shows that the imported type wins.
    purchase->isFromPdfImport.set(true);
    purchase->invoiceType.set(QStringLiteral("IGST"));
    purchase->selectedParty.set(party("Gujarat"));
    EXPECT_EQ(purchase->invoiceType.peek(), QStringLiteral("IGST"));
    gst(0, 0);
    EXPECT_EQ(purchase->invoiceType.peek(), QStringLiteral("IGST")) << "nor do the settings change it";

    // Clearing the party flags it, recomputes and keeps the type.
    gst(1, 1);
    // The type is set again because the settings were switched off and on in between, which can
    // change the type of a sale that was not imported.
    sales->invoiceType.set(QStringLiteral("GST"));
    sales->serviceSelectionController->selectedServices.set({service(1, "Wash", 100)});
    // No pass over a service of 100 can give -1, so reading 100.0 afterwards proves that clearing
    // the party ran a new pass.
    sales->totalAmount.set(-1);
    sales->selectedParty.set(std::nullopt);
    EXPECT_TRUE(sales->partyError.peek());
    EXPECT_FALSE(sales->partySuccess.peek());
    EXPECT_EQ(sales->invoiceType.peek(), QStringLiteral("GST"));
    EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), 100.0) << "recomputed";
}

TEST_F(GstStateTest, UnknownBusinessStateDecidesNothingUntilTheProfileArrives)
{
    gst(1, 1);
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    // The party is chosen while the business state is still unset. It stays selected, so the later
    // profile change can decide the type without the user choosing again.
    sales->selectedParty.set(party("Maharashtra"));
    EXPECT_EQ(sales->invoiceType.peek(), kNone) << "no decision against a guessed state";

    profile()->businessState.set(QStringLiteral("Gujarat"));
    EXPECT_EQ(sales->invoiceType.peek(), QStringLiteral("IGST"));
    // A type the controller derived itself keeps following the profile: the party is in
    // Maharashtra, so moving the business there turns IGST into GST.
    profile()->businessState.set(QStringLiteral("Maharashtra"));
    EXPECT_EQ(sales->invoiceType.peek(), QStringLiteral("GST"));

    // The user's own state stands in for the business's.
    GenericEntryController* purchase = entry(QStringLiteral("Purchase"));
    // The business state still holds Maharashtra from above and would give IGST for a Gujarat
    // party, so it is emptied to let the user's state count.
    profile()->businessState.set(QString());
    profile()->state.set(QStringLiteral("Gujarat"));
    purchase->selectedParty.set(party("Gujarat"));
    EXPECT_EQ(purchase->invoiceType.peek(), QStringLiteral("GST"));
}

TEST_F(GstStateTest, PickerEntryTypeAndSharing)
{
    struct Case {
        const char* type;
        const char* entryType;
    };
    for (const Case& c : {Case{"Purchase Order", "purchase"}, Case{"Purchase", "purchase"}, Case{"Credit Note", "sale"}, Case{"Sales", "sale"}}) {
        GenericEntryController* made = entry(QString::fromLatin1(c.type));
        EXPECT_EQ(made->serviceSelectionController->entryType.peek(), QString::fromLatin1(c.entryType)) << c.type;
        // The picker is registered under the entry's type, which is why a lookup by type finds the
        // very object the controller holds.
        EXPECT_EQ(bx::findOrNull<GenericServiceSelectionController>(QString::fromLatin1(c.type)), made->serviceSelectionController) << c.type;
    }
    GenericEntryController* first = entry(QStringLiteral("Sales"));
    // A second name gives a second controller, but the picker goes by type. Both Sales entries
    // therefore see the same picked services.
    GenericEntryController* second = entry(QStringLiteral("Sales"), QStringLiteral("second"));
    EXPECT_NE(first, second);
    EXPECT_EQ(first->serviceSelectionController, second->serviceSelectionController);
}

using DefaultAccountTest = EntryControllerTest;

// Builds an account row for the default-account tests. The name goes into both name fields, and
// without useForBank the row has no bank detail at all, rather than a detail with an empty value.
CustomerListData account(qint64 id, const char* name, const char* group, std::optional<qint64> useForBank = {})
{
    CustomerListData a{.id = id, .username = QString::fromUtf8(name), .companyName = QString::fromUtf8(name)};
    a.groupName = QString::fromUtf8(group);
    if (useForBank)
        a.userBankDetail = UserBankDetail{.useForBank = useForBank};
    return a;
}

TEST_F(DefaultAccountTest, BankPrefersTheLastBankAccount)
{
    // The remembered id must be in place before the list arrives, since setting the list makes the
    // choice. Account 7 is second, so simply taking the first would give 3 and fail.
    GenericEntryController::lastBankAccountId = 7;
    GenericEntryController* bank = entry(QStringLiteral("Bank"));
    customers()->bankAccounts.set({account(3, "HDFC", "Bank Accounts"), account(7, "SBI", "Bank Accounts")});
    EXPECT_EQ(bank->cashBankAccountId.peek(), std::optional<qint64>(7));
    EXPECT_EQ(bank->cashBankAccountName.peek(), std::optional<QString>(QStringLiteral("SBI")));
    EXPECT_TRUE(bank->cashBankAccountSuccess.peek());
}

TEST_F(DefaultAccountTest, BankTakesTheFirstAccountNotNamedDiscount)
{
    GenericEntryController* bank = entry(QStringLiteral("Bank"));
    // The name check ignores case: "DISCOUNT" is passed over here and "discount" in a later test.
    // The default that is picked, 4, is also stored as the last bank account.
    customers()->bankAccounts.set({account(2, "DISCOUNT", "Bank Accounts"), account(4, "HDFC", "Bank Accounts")});
    EXPECT_EQ(bank->cashBankAccountId.peek(), std::optional<qint64>(4));
    EXPECT_EQ(GenericEntryController::lastBankAccountId, std::optional<qint64>(4));

    // A later choice in a bank entry is remembered too.
    bank->cashBankAccountId.set(9);
    // Account 9 is not in the list set above, so the id is remembered as given, without a lookup.
    EXPECT_EQ(GenericEntryController::lastBankAccountId, std::optional<qint64>(9));
}

TEST_F(DefaultAccountTest, CashFallsBackOnCashGroupAccountsNotForBank)
{
    GenericEntryController* cash = entry(QStringLiteral("Cash"));
    // Account 1 drops out by name, 2 because it is marked for bank use and 3 by its group. That
    // leaves 5 and 6, and the first in list order wins.
    customers()->cashBankAccounts.set({account(1, "Discount", "Cash-in-hand"), account(2, "Counter", "Cash-in-hand", 1),
                                       account(3, "Main Bank", "Bank Accounts"), account(5, "Drawer", "Cash-in-hand"),
                                       account(6, "Petty", "Cash-in-hand")});
    EXPECT_EQ(cash->cashBankAccountId.peek(), std::optional<qint64>(5));
    EXPECT_EQ(cash->cashBankAccountName.peek(), std::optional<QString>(QStringLiteral("Drawer")));
    EXPECT_EQ(GenericEntryController::lastBankAccountId, std::nullopt) << "a cash entry leaves the bank account alone";
}

TEST_F(DefaultAccountTest, KeptChoiceEditModeAndNoCandidateChangeNothing)
{
    GenericEntryController* bank = entry(QStringLiteral("Bank"));
    customers()->bankAccounts.set({account(4, "HDFC", "Bank Accounts"), account(8, "SBI", "Bank Accounts")});
    bank->cashBankAccountId.set(8);
    bank->cashBankAccountName.set(QStringLiteral("SBI"));
    // Setting the list again runs the default choice once more. Account 8 is still in it, so it is
    // kept although 4 comes first.
    customers()->bankAccounts.set({account(4, "HDFC", "Bank Accounts"), account(8, "SBI", "Bank Accounts"), account(10, "Axis", "Bank")});
    EXPECT_EQ(bank->cashBankAccountId.peek(), std::optional<qint64>(8)) << "the chosen account is still listed";

    GenericEntryController* edited = entry(QStringLiteral("Bank"), QStringLiteral("edited"));
    // Edit mode is on before the list changes. Account 99 is not in the new list, yet an edited
    // entry must keep the account it was saved with.
    edited->isEditMode.set(true);
    edited->cashBankAccountId.set(99);
    customers()->bankAccounts.set({account(11, "Yes", "Bank")});
    EXPECT_EQ(edited->cashBankAccountId.peek(), std::optional<qint64>(99));

    GenericEntryController* cash = entry(QStringLiteral("Cash"));
    // The error flag is raised beforehand so that the test can tell "left alone" from "cleared".
    // The one account offered is named discount and is no candidate.
    cash->cashBankAccountError.set(true);
    customers()->cashAccounts.set({account(1, "discount", "Cash-in-hand")});
    EXPECT_EQ(cash->cashBankAccountId.peek(), std::nullopt);
    EXPECT_TRUE(cash->cashBankAccountError.peek()) << "no candidate leaves the flags";
}

TEST_F(DefaultAccountTest, SignOutClearsTheLastBankAccount)
{
    // The id is static and outlives the controllers, so without this cleanup the next user to sign
    // in would start with the previous user's account.
    GenericEntryController::lastBankAccountId = 7;
    bx::test::run(SessionCleanup::run(SessionCleanup::Reason::SignOut));
    EXPECT_EQ(GenericEntryController::lastBankAccountId, std::nullopt);
}

using LifecycleTest = EntryControllerTest;

TEST_F(LifecycleTest, CloseDisposesEveryFieldThoughOneIsGone)
{
    // Created directly instead of through entry(), so the test owns the controller, calls
    // onClose() itself and deletes it at the end.
    auto* made = new GenericEntryController(QStringLiteral("Sales"));
    // QPointer turns null when its object is destroyed, so the fields can be checked after closing
    // without touching freed memory.
    const QList<QPointer<TextEditingController>> fields{
        made->voucherNumberController,     made->invNumberController,           made->remarkController,
        made->amountController,            made->checkDdNumberController,       made->hsnCodeController,
        made->docNumberController,         made->originalBillNumberController,  made->transportationAmountController,
        made->receivedDiscountController};
    // Counted before the delete below, which already removes one child. The count also covers the
    // spare field, which has no name in the list above.
    const int before = int(made->findChildren<TextEditingController*>(Qt::FindDirectChildrenOnly).size());
    // One field is gone before closing, so onClose() has to skip it and still dispose of the
    // others.
    delete made->remarkController.data();
    made->onClose();
    for (const auto& field : fields)
        EXPECT_TRUE(field.isNull());
    EXPECT_EQ(before, 11) << "ten named fields and the spare one";
    EXPECT_TRUE(made->findChildren<TextEditingController*>(Qt::FindDirectChildrenOnly).isEmpty());
    delete made;
}

// Stands in for the cash controller and notes each load instead of fetching. Flags and paging are
// copied at the moment of the call, which shows whether the page was reset before the load and not
// after it.
class RecordingCashBank final : public CashBankController {
public:
    using CashBankController::CashBankController;
    QCoro::Task<void> fetchEntryList(bool forceRefresh, bool silent) override
    {
        loads << Load{forceRefresh, silent, entries.page.peek(), entries.hasMore.peek()};
        co_return;
    }
    struct Load {
        bool force, silent;
        int page;
        bool hasMore;
    };
    QList<Load> loads;
};

TEST_F(LifecycleTest, ReopeningTheCashRouteReloadsFromPageOne)
{
    // Registered as CashBankController, the base type, so that code asking for that type gets the
    // recording one and the virtual fetchEntryList() leads here.
    auto* cash = bx::put<CashBankController>(new RecordingCashBank(QStringLiteral("Cash")), QStringLiteral("cash"));
    // Page 4 with nothing more to load is a list scrolled to its end. Without a reset the reload
    // would ask for page 4 again.
    cash->entries.page.set(4);
    cash->entries.hasMore.set(false);
    bx::test::run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/cashEntry")));
    const auto& loads = static_cast<RecordingCashBank*>(cash)->loads;
    ASSERT_EQ(loads.size(), 1);
    EXPECT_TRUE(loads[0].force);
    EXPECT_FALSE(loads[0].silent);
    EXPECT_EQ(loads[0].page, 1);
    EXPECT_TRUE(loads[0].hasMore);
}

TEST_F(LifecycleTest, PopulatingDefersTheTotalsToItsEnd)
{
    gst(1, 1);
    GenericEntryController* sales = entry(QStringLiteral("Sales"));
    sales->isEditMode.set(true);
    int passes = 0;
    // A pass writes items, so this watcher serves as a pass counter. It has to be added before
    // populating starts.
    bx::ever(sales->items, [&passes] { ++passes; }, sales);
    EXPECT_TRUE(sales->startPopulating());
    sales->serviceSelectionController->selectedServices.set({service(1, "Wash", 250)});
    EXPECT_EQ(passes, 0);
    EXPECT_FALSE(sales->hasUserEdits.peek());
    EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), 0.0);
    sales->calculateTotals();
    EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), 250.0) << "a direct pass still runs";
    // Set back to 0 so that the 250 from the direct pass cannot be mistaken for the result of
    // stopPopulating().
    sales->totalAmount.set(0);
    sales->stopPopulating();
    EXPECT_DOUBLE_EQ(sales->totalAmount.peek(), 250.0);
    EXPECT_EQ(sales->items.peek().size(), 1);
}

} // namespace

namespace {

using SettingsTest = EntryControllerTest;

TEST_F(SettingsTest, ChequeFieldsSettingIsRead)
{
    struct Case {
        const char* value;
        bool shown;
    };
    for (const Case& c : {Case{"1", true}, Case{"0", false}}) {
        // The value goes into the JSON without quotes, so it arrives as the number 1 or 0 and has
        // to come out as a bool. The GST switch arrives as the text "on" and must count as enabled
        // too.
        server.reply("POST", "/api/account_setting_list",
                     bx::test::FakeReply::json(QStringLiteral(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1,"check_dd_number":%1}})")
                                                   .arg(QString::fromLatin1(c.value))
                                                   .toStdString()));
        bx::test::run(settings()->fetchAccountSettingList(true));
        EXPECT_EQ(settings()->checkDdNumber.peek(), c.shown) << c.value;
        EXPECT_TRUE(settings()->isGstEnabled());
    }
}

} // namespace
