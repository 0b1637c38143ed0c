// The payment checks of a submit on plain values: which row stops which payments, and the text
// it gives for a new card and for an edited one.

#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"

#include <gtest/gtest.h>

using jobsheet_money::paymentProblems;

namespace {

// Puts plain payment values through paymentProblems and compares the texts it returns, with an
// empty string standing for no problem. A case overrides a few fields of this aggregate, valuesOf
// turns it into JobSheetValues, and firstProblem runs the rules in the given mode and keeps the
// earliest text. The defaults are a card with 1000 due and nothing entered, so a row shows just
// what makes it differ. C++ wants designated initializers in declaration order, so moving a field
// here can stop the cases from compiling.
struct Payments {
    const char* status = "Created";
    // Nothing derives this flag from status, so a case that needs both has to set both.
    bool readyDeliveredOrClosed = false;
    const char* receiveOrPending = "pending";
    double due = 1000;
    double advance = 0;
    bool advanceAccount = false;
    double received = 0;
    bool receivedAccount = false;
    const char* discount = ""; // as typed; "" is a blank field
    // Not parsed from discount: a case gives the text and its number separately, such as "301"
    // with 301. Leaving it at 0 beside "abc" models a typed text that is no number.
    double discountValue = 0;
};

JobSheetValues valuesOf(const Payments& p)
{
    JobSheetValues v;
    v.status = QString::fromUtf8(p.status);
    v.readyDeliveredOrClosed = p.readyDeliveredOrClosed;
    v.payments.receiveOrPending = QString::fromUtf8(p.receiveOrPending);
    v.payments.due = p.due;
    v.payments.advance = p.advance;
    v.payments.advanceAccount = p.advanceAccount;
    v.payments.received = p.received;
    v.payments.receivedAccount = p.receivedAccount;
    // Looks at the first character alone, so "abc" counts as typed and "" as blank. The pointer is
    // dereferenced and must not be null.
    v.payments.discountTyped = *p.discount != 0;
    v.payments.discount = p.discountValue;
    return v;
}

// When several rules fail, the comparison sees just the earliest one, so the order in which
// paymentProblems adds its texts is part of what the rows check.
QString firstProblem(const Payments& p, JobSheetMode mode)
{
    const QStringList problems = paymentProblems(valuesOf(p), mode);
    // first() needs a non-empty list, hence the test before it.
    return problems.isEmpty() ? QString() : problems.first();
}

} // namespace

TEST(PaymentRulesTest, EachRowStopsItsPaymentsWithItsTextForANewAndAnEditedCard)
{
    const char* selectAccount = "Please select Cash / Bank Account when entering amount";
    const char* enterAmount = "Please enter payment amount when selecting Cash / Bank Account";
    // The limit rows 5e to 5i keep the default status and a pending payment, so they expect the
    // limits to hold there too. In 5i the advance of 701 and the received 300 each stay under
    // 1000, but together make 1001, which leaves the total rule alone to fail. An advance of
    // 1000.004 is 100000 whole cents, equal to the due, and passes.
    const struct {
        const char* row;
        Payments payments;
        const char* created; // "" passes
        const char* edited;
    } cases[] = {
        {"5a advance without an account", {.advance = 500}, selectAccount, selectAccount},
        {"5b an account without an advance", {.advanceAccount = true}, enterAmount, enterAmount},
        {"5a-5b do not apply to a ready card", {.status = "Ready", .advance = 500}, "", ""},
        {"5a-5b do not apply, whatever the case", {.status = "JOB DONE", .advanceAccount = true}, "", ""},
        {"5c received without an account",
         {.status = "Ready", .readyDeliveredOrClosed = true, .receiveOrPending = "received", .received = 300}, selectAccount, selectAccount},
        {"5d an account without a received amount",
         {.status = "Delivered", .readyDeliveredOrClosed = true, .receiveOrPending = "received", .receivedAccount = true}, enterAmount,
         enterAmount},
        {"5c-5d only for a received payment",
         {.status = "Ready", .readyDeliveredOrClosed = true, .receiveOrPending = "pending", .receivedAccount = true}, "", ""},
        {"5c-5d only while something is due",
         {.status = "Ready", .readyDeliveredOrClosed = true, .receiveOrPending = "received", .due = 0, .receivedAccount = true}, "", ""},
        {"5c-5d only on a ready, delivered or closed card", {.receiveOrPending = "received", .receivedAccount = true}, "", ""},
        {"awaiting pickup passes through 5a as well",
         {.status = "Awaiting Customer Pickup", .readyDeliveredOrClosed = true, .advanceAccount = true}, enterAmount, enterAmount},
        {"5e discount above the due", {.discount = "1001", .discountValue = 1001}, "Discount amount cannot be greater than total",
         "Discount amount cannot be greater than remaining due"},
        {"5e a discount that is no number counts as 0", {.discount = "abc"}, "", ""},
        {"5f received above the due", {.received = 1000.01, .receivedAccount = true}, "Received amount cannot be greater than total",
         "Received amount cannot be greater than remaining due"},
        {"5g advance above the due", {.advance = 1000.5, .advanceAccount = true}, "Advance amount cannot be greater than total",
         "Advance amount cannot be greater than remaining due"},
        {"5h received and discount above the due", {.received = 700, .receivedAccount = true, .discount = "301", .discountValue = 301},
         "Received amount + discount cannot exceed total", "Received amount + discount cannot exceed remaining due"},
        {"5i all payments above the due", {.advance = 701, .advanceAccount = true, .received = 300, .receivedAccount = true, .discountValue = 0},
         "Total of payments and discounts cannot exceed total", "Total of payments and discounts cannot exceed remaining due"},
        {"amounts equal to the due pass", {.advance = 500, .advanceAccount = true, .received = 400, .receivedAccount = true, .discount = "100",
         .discountValue = 100}, "", ""},
        {"a fraction of a cent above the due passes: amounts count in cents", {.advance = 1000.004, .advanceAccount = true}, "", ""},
    };
    for (const auto& c : cases) {
        // The rows share the same assertion lines, so the trace is what names the failing row.
        SCOPED_TRACE(c.row);
        // Both modes get the same values; for the limit rows the text speaks of the total on a new
        // card and of the remaining due on an edited one.
        EXPECT_EQ(firstProblem(c.payments, JobSheetMode::Create), QString::fromUtf8(c.created));
        EXPECT_EQ(firstProblem(c.payments, JobSheetMode::Update), QString::fromUtf8(c.edited));
    }
}

TEST(PaymentRulesTest, TheRemainingDueOfAnEditedCard)
{
    // Final total 1,000 with 600 already paid: 400 remain.
    const struct {
        // Against 400 due: 500 is too much by itself, 300 + 150 = 450 fails as a sum, and 300 +
        // 100 = 400 meets the due exactly and passes.
        double received, discount;
        const char* expected;
    } cases[] = {
        {500, 0, "Received amount cannot be greater than remaining due"},
        {300, 150, "Received amount + discount cannot exceed remaining due"},
        {300, 100, ""},
    };
    for (const auto& c : cases) {
        // The sums 500, 450 and 400 differ, so the number is enough to tell which row failed.
        SCOPED_TRACE(c.received + c.discount);
        // The "d" only marks the discount as typed; the amount comes from discountValue.
        const Payments p{.status = "Ready", .readyDeliveredOrClosed = true, .receiveOrPending = "received", .due = 400, .received = c.received,
                         .receivedAccount = true, .discount = c.discount > 0 ? "d" : "", .discountValue = c.discount};
        EXPECT_EQ(firstProblem(p, JobSheetMode::Update), QString::fromUtf8(c.expected));
    }
}

TEST(PaymentRulesTest, AnAdvanceIsNotCheckedAgainstTheDueOnceTheReceivedAmountIsAboveIt)
{
    const Payments p{.advance = 2000, .advanceAccount = true, .received = 1500, .receivedAccount = true};
    // Reads the whole list instead of firstProblem, because the test is about a text that must be
    // absent and about the one that comes last.
    const QStringList problems = paymentProblems(valuesOf(p), JobSheetMode::Create);
    EXPECT_TRUE(problems.contains(QStringLiteral("Received amount cannot be greater than total")));
    EXPECT_FALSE(problems.contains(QStringLiteral("Advance amount cannot be greater than total")));
    // The combined rule still runs after the received amount has failed: 2000 + 1500 = 3500
    // against 1000 due.
    EXPECT_EQ(problems.last(), QStringLiteral("Total of payments and discounts cannot exceed total"));
}
