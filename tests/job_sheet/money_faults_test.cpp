// What a job card sends for the amounts and lines typed into it: the reader of typed amounts
// behind the totals, the checks and the request, the HSN of each line, each payment's own
// account, and the date of payments posted after an update.

#include "tests/job_sheet/job_sheet_test_support.h"

#include <QLocale>

#include <cmath>

using namespace job_sheet_test;
using bx::test::FakeReply;
using bx::test::ReceivedRequest;

namespace {

// The new card's id sits inside the nested garage_jobsheet object, while the payment reply
// registered in SetUp has its payment_id at the top level.
const char* kSavedCard = R"({"status":1,"message":"Saved","garage_jobsheet":{"id":57}})";

// Fixture that gives the card and payment endpoints canned successes, so a create or an update can
// run through to its end. Its helpers send a card in two ways: draftCreate passes a draft tag and
// expects success on a form that is barely filled, while userCreate passes none and meets the
// amount checks.
class MoneyFaultsTest : public JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(kSavedCard));
        server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
        server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1})"));
        server.reply("POST", "garage_shop_jobcard_payment_add", FakeReply::json(R"({"status":1,"message":"Added","payment_id":91})"));
    }

    // Sends the card as a draft and hands back the create request for its fields to be read.
    // Earlier requests are cleared first, so the last one belongs to this call. If nothing was
    // sent, an empty request comes back, because back() on an empty list would be undefined.
    ReceivedRequest draftCreate(GenericJobsheetController* c)
    {
        server.clearRequests();
        EXPECT_TRUE(bx::test::run(c->addJobSheet({}, QString(), std::nullopt, {}, {.draftTag = QStringLiteral("draft")})));
        const auto sent = server.requestsTo("/api/garage_shop_jobcard_create");
        return sent.empty() ? ReceivedRequest() : sent.back();
    }

    // A garage form that passes every check but the amounts.
    void fillGarageForm(GenericJobsheetController* c, QList<ServiceListVehicleService> services)
    {
        c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
        c->meterReadingController->setText(QStringLiteral("12000"));
        c->serviceSelectionController->selectedServices.set(services);
        c->serviceSelectionController->bumpRefresh();
        c->remarkController->setText(QStringLiteral("brakes"));
        // Totals are published after the step that changed the lines, so the loop has to turn
        // before a test reads them.
        turnEventLoop();
    }

    // Saves without a draft tag and returns the outcome unjudged, since callers expect success in
    // some tests and refusal in others. Clearing the requests first makes a later count of zero
    // mean that this very call sent nothing.
    bool userCreate(GenericJobsheetController* c)
    {
        server.clearRequests();
        return bx::test::run(c->addJobSheet({}, QString(), std::nullopt, {}, {}));
    }

    // The lines travel as JSON text inside a single form field. Parsing throws on text that is not
    // JSON, which fails the test.
    static ordered_json lines(const ReceivedRequest& r, const char* name) { return ordered_json::parse(field(r, name)); }
};

} // namespace

// Covers the sources of a line's HSN: text typed in the picker, the code the line already had, and
// neither, which must still send the key with an empty string.
TEST_F(MoneyFaultsTest, EveryServiceAndPartLineSendsItsHsn)
{
    GenericJobsheetController* c = engine();
    auto& picker = *c->serviceSelectionController;
    ServiceListVehicleService typed = service(1, 500);
    ServiceListVehicleService carried = service(2, 300);
    carried.hsnCode = QStringLiteral("998714");
    ServiceListVehicleService none = service(3, 100);
    picker.selectedServices.set({typed, carried, none});
    // The blanks around the code are deliberate: the request must carry it trimmed, as 998729.
    picker.getServiceHsnController(1, QString())->setText(QStringLiteral(" 998729 "));
    VehicleProductListVehicleProducts brake = part(7, 250);
    picker.getVehicleProductQuantityController(7, 1);
    picker.selectedVehicleProducts.set({brake});
    picker.getProductHsnController(7, QString())->setText(QStringLiteral("8708"));

    const ReceivedRequest r = draftCreate(c);
    const ordered_json services = lines(r, "jobsheet_service");
    // Reading past the end of a const JSON array is undefined, so a wrong count must stop the test
    // before the lines are indexed.
    ASSERT_EQ(services.size(), 3u);
    EXPECT_EQ(services[0]["hsn_code"], "998729") << "typed in the picker";
    EXPECT_EQ(services[1]["hsn_code"], "998714") << "the one the line came with";
    EXPECT_EQ(services[2]["hsn_code"], "") << "a line without one";
    EXPECT_EQ(lines(r, "jobsheet_product")[0]["hsn_code"], "8708");
}

// With both payments typed, account_id belongs to the advance and received_account_id to the
// received payment. With the advance cleared, account_id falls back to the received payment's
// account, so both fields read 12.
TEST_F(MoneyFaultsTest, AShopCardWithAnAdvanceAndAReceivedPaymentKeepsEachAccount)
{
    GenericJobsheetController* c = engine("shop");
    c->advancePaymentAccountId.set(11);
    c->advancePaymentAccountName.set(QStringLiteral("Cash"));
    c->advancePaymentAmountController.set(QStringLiteral("300"));
    c->receivedPaymentAccountId.set(12);
    c->receivedPaymentAccountName.set(QStringLiteral("Bank"));
    c->receivedPaymentAmountController.set(QStringLiteral("1,200"));

    ReceivedRequest r = draftCreate(c);
    EXPECT_EQ(field(r, "account_id"), "11") << "the advance's account";
    EXPECT_EQ(field(r, "payment_amount"), "300");
    EXPECT_EQ(field(r, "received_account_id"), "12");
    EXPECT_EQ(field(r, "received_payment_amount"), "1200") << "sent as the amount read";
    // A form may repeat a field name, and reading one value would not reveal a second account_id,
    // so the parts are counted as well.
    EXPECT_EQ(r.partsNamed("account_id").size(), 1u);

    // A received payment alone still names its account where the server has always read it.
    c->advancePaymentAccountId.set(std::nullopt);
    c->advancePaymentAccountName.set(std::nullopt);
    c->advancePaymentAmountController.set(QString());
    r = draftCreate(c);
    EXPECT_EQ(field(r, "account_id"), "12");
    EXPECT_EQ(field(r, "received_account_id"), "12");
}

TEST_F(MoneyFaultsTest, PaymentsPostedAfterAnUpdateWithoutAFollowUpDateAreDatedNow)
{
    GenericJobsheetController* c = engine();
    c->receivedPaymentAmountController.set(QStringLiteral("1,500"));
    c->receivedPaymentAccountName.set(QStringLiteral("Cash"));
    c->receivedPaymentAccountId.set(2);
    c->jobStatus.set(QStringLiteral("Delivered"));
    // The case depends on the follow-up date being unset; with a date there, the check on the
    // payment date below would prove nothing about the fallback to the current time.
    ASSERT_FALSE(c->followUpDateTime.peek().has_value());

    ASSERT_TRUE(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral("77"), std::nullopt, {}, {.draftTag = QStringLiteral("draft")})));
    const auto posted = server.requestsTo("/api/garage_shop_jobcard_payment_add");
    ASSERT_EQ(posted.size(), 1u);
    // The expected time comes from the test clock rather than the system clock, so the formatted
    // minutes cannot differ between the save and the check.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.clock.nowMs());
    // The payment date format: day-month-year, 12-hour time.
    EXPECT_EQ(posted[0].json()["payment_date"], QLocale::c().toString(now, QStringLiteral("dd-MM-yyyy hh:mm AP")).toStdString());
    // An invalid date formats as an empty string, so the comparison above could hold with both
    // sides empty. This rules that out.
    EXPECT_NE(posted[0].json()["payment_date"], "");
    EXPECT_EQ(posted[0].json()["payment_amount"], "1500");
}

TEST_F(MoneyFaultsTest, APriceTypedWithGroupingIsTheSameAmountInTheBillTheTotalAndTheLine)
{
    GenericJobsheetController* c = engine();
    auto& picker = *c->serviceSelectionController;
    fillGarageForm(c, {service(1, 250)});
    // The line's own price is 250, and the typed text replaces it. Reading "1,000" only up to its
    // comma would give 1 in one place and 1000 in another, so the total, the line and the bill are
    // all checked.
    picker.getPriceController(1, QStringLiteral("250"))->setText(QStringLiteral("1,000"));
    c->transportationAmountController.set(QStringLiteral("1,000"));
    c->discountAmountController.set(QStringLiteral("₹500"));
    picker.bumpRefresh();
    turnEventLoop();

    EXPECT_EQ(c->totalAmountWithTax().peek(), 1000);
    EXPECT_EQ(c->finalTotalAmount().peek(), 1500) << "1000 + transport 1000 - discount 500";
    ASSERT_TRUE(userCreate(c));
    const auto sent = server.requestsTo("/api/garage_shop_jobcard_create");
    ASSERT_EQ(sent.size(), 1u);
    // The line's price must be a JSON number; the string "1000" would not compare equal. The form
    // fields below are text, and the final total has two decimals where transport and discount
    // have none.
    EXPECT_EQ(lines(sent[0], "jobsheet_service")[0]["price"], 1000);
    EXPECT_EQ(field(sent[0], "final_total_amount"), "1500.00");
    EXPECT_EQ(field(sent[0], "transportation_amount"), "1000");
    EXPECT_EQ(field(sent[0], "discount_amount"), "500");
}

TEST_F(MoneyFaultsTest, AnAmountThatIsNoAmountIsAFieldErrorAndNothingIsSent)
{
    // Each row spoils a single amount and leaves the others valid or blank, so the toast can be
    // tied to that field. 1e308 is a number to an ordinary floating-point parser, yet typed
    // amounts must refuse the exponent form.
    const struct {
        const char* what;
        const char* price;
        const char* transport;
        const char* discount;
        const char* advance;
        QString toast;
    } cases[] = {
        {"letters in a price", "abc", "", "", "", "Service 1 price: Enter a valid amount"},
        {"a second point in a price", "1.2.3", "", "", "", "Service 1 price: Enter a valid amount"},
        {"an exponent in a price", "1e308", "", "", "", "Service 1 price: Enter a valid amount"},
        {"a price beyond what the server holds", "99999999999999", "", "", "", "Service 1 price: Amount is too large"},
        {"letters in the transport", "100", "12a", "", "", "Transportation: Enter a valid amount"},
        {"letters in the discount", "100", "", "ten", "", "Discount: Enter a valid amount"},
        {"a negative advance", "100", "", "", "-5", "Advance amount: Amount cannot be negative"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case gets its controller and form anew, so texts typed for the previous row are
        // overwritten.
        GenericJobsheetController* c = engine();
        fillGarageForm(c, {service(1, 100)});
        c->serviceSelectionController->getPriceController(1, QStringLiteral("100"))->setText(QString::fromUtf8(k.price));
        c->transportationAmountController.set(QString::fromUtf8(k.transport));
        c->discountAmountController.set(QString::fromUtf8(k.discount));
        c->advancePaymentAmountController.set(QString::fromUtf8(k.advance));
        turnEventLoop();
        // Cleared just before the save, because the comparison below is with the whole list:
        // exactly one toast, with the field's name in front of the message.
        toasts.toasts.clear();
        EXPECT_FALSE(userCreate(c));
        EXPECT_EQ(sent("garage_shop_jobcard_create"), 0u);
        EXPECT_EQ(toasts.toasts, (std::vector<feature_test::Toast>{{feature_test::Toast::Kind::Error, k.toast}}));
        // Unreadable text must not leave infinity or NaN in the displayed total, even though the
        // save was refused.
        EXPECT_TRUE(std::isfinite(c->finalTotalAmount().peek()));
    }
    // The loop looks at toasts; this part checks that the message also reaches the field itself,
    // there without the "Transportation:" prefix.
    GenericJobsheetController* c = engine();
    fillGarageForm(c, {service(1, 100)});
    c->transportationAmountController.set(QStringLiteral("12a"));
    EXPECT_FALSE(userCreate(c));
    EXPECT_EQ(c->transportationAmountErrorText.peek(), QStringLiteral("Enter a valid amount"));
}

TEST_F(MoneyFaultsTest, TwoHugePricesGiveAFieldErrorAndNoRequest)
{
    GenericJobsheetController* c = engine();
    auto& picker = *c->serviceSelectionController;
    fillGarageForm(c, {service(1, 100), service(2, 100)});
    // Each value fits in a double, but their sum, 2e308, exceeds the largest double of about
    // 1.8e308 and would become infinity if the texts were read as numbers.
    picker.getPriceController(1, QStringLiteral("100"))->setText(QStringLiteral("1e308"));
    picker.getPriceController(2, QStringLiteral("100"))->setText(QStringLiteral("1e308"));
    picker.bumpRefresh();
    turnEventLoop();
    EXPECT_TRUE(std::isfinite(c->totalAmountWithTax().peek()));
    EXPECT_TRUE(std::isfinite(c->roundOffAmount.peek()));
    toasts.toasts.clear();
    EXPECT_FALSE(userCreate(c));
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 0u);

    // Each price within bounds, the bill beyond them: still nothing leaves.
    picker.getPriceController(1, QStringLiteral("100"))->setText(QStringLiteral("9,000,000,000,000"));
    // Two prices of 9,000,000,000,000 make a bill of 18,000,000,000,000, so a check of single
    // prices is not enough and the sum needs its own limit.
    picker.getPriceController(2, QStringLiteral("100"))->setText(QStringLiteral("9,000,000,000,000"));
    picker.bumpRefresh();
    turnEventLoop();
    toasts.toasts.clear();
    EXPECT_FALSE(userCreate(c));
    EXPECT_EQ(sent("garage_shop_jobcard_create"), 0u);
    // No field name stands before this message, since neither price is too large by itself.
    EXPECT_EQ(toasts.toasts, (std::vector<feature_test::Toast>{feature_test::error("Amount is too large")}));
}
