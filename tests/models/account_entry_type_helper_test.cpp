// The labels and colours of voucher types, their chip, the ledger cell colours and the date a
// fresh entry starts with.

#include "app/widget/screen/account/utils/account_date_helper.h"
#include "app/widget/screen/account/utils/account_entry_type_helper.h"
#include "platform/state/manual_clock.h"
#include "tests/support/screenshot.h"

#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace account_entry_type_test {

// Checks two static helpers of the account screens, one for the look of voucher types and one for
// the default date. Colours are compared as text: hex() prints the ARGB value in upper case, so an
// opaque colour starts with FF, and no leading zeros are added for a low alpha. Most checks walk a
// table of inputs and expected texts, and the chip test takes its expectations from getLabel and
// getColor, so those two are pinned first. The date test replaces the clock for its own scope.
QString hex(const QColor& color) { return QString::number(color.rgba(), 16).toUpper(); }

TEST(AccountEntryTypeHelper, LabelsAndColoursFollowTheSubTypeThenTheType)
{
    struct Row {
        const char* type;
        const char* subType;
        const char* label;
        const char* color;
    };
    // A known sub-type such as receipt or debit sets both label and colour in whatever case it is
    // written. A whole number, also with blanks, a sign or 0x, reads as "Cash" in 059669 even for
    // Sales. Other text is shown with a capital first letter and takes the type's colour, so
    // "aDVANCE" is green for Cash and grey for Expense, and "17.5" is no whole number and stays as
    // it is. Type names are matched with their case: "sales" gets no label.
    const Row rows[] = {
        {"CashBank", "", "Cash/Bank", "FF2563EB"},
        {"Cash", "receipt", "Receipt", "FF16A34A"},
        {"Cash", "RECEIPT", "Receipt", "FF16A34A"},
        {"Bank", "Payment", "Payment", "FFF04319"},
        {"Sales", " 17 ", "Cash", "FF059669"},
        {"", "17", "Cash", "FF059669"},
        {"Journal", "0x1A", "Cash", "FF059669"},
        {"Journal", "-3", "Cash", "FF059669"},
        {"Journal", "debit", "Debit", "FFF04319"},
        {"Journal", "CREDIT", "Credit", "FF16A34A"},
        {"Cash", "aDVANCE", "Advance", "FF059669"},
        {"Expense", "aDVANCE", "Advance", "FF6B7280"},
        {"Journal", "17.5", "17.5", "FF0284C7"},
        {"Sales", "", "Sales", "FF0D9488"},
        {"sales", "", "", "FF6B7280"},
        {"Purchase", "", "Purchase", "FF7C3AED"},
        {"Cash", "", "Cash Entry", "FF059669"},
        {"Bank", "", "Bank Entry", "FF2563EB"},
        {"Journal", "", "Journal", "FF0284C7"},
        {"GstExpense", "", "GST Exp.", "FFD97706"},
        {"Credit Note", "", "Credit Note", "FF16A34A"},
        {"Debit Note", "", "Debit Note", "FFF04319"},
        {"Estimate/Sales Order", "", "", "FF6B7280"},
        {"Purchase Order", "", "", "FF6B7280"},
        {"Expense", "", "", "FF6B7280"},
        {"", "", "", "FF6B7280"},
    };
    for (const Row& row : rows) {
        const QString type = QString::fromUtf8(row.type), subType = QString::fromUtf8(row.subType);
        SCOPED_TRACE(std::string(row.type) + " / " + row.subType);
        EXPECT_EQ(AccountEntryTypeHelper::getLabel(type, subType), QString::fromUtf8(row.label));
        EXPECT_EQ(hex(AccountEntryTypeHelper::getColor(type, subType)), QString::fromUtf8(row.color));
        // The combined call has to agree with the two single ones, so a change to one path alone
        // shows up here.
        const auto [color, label] = AccountEntryTypeHelper::getLabelAndColor(type, subType);
        EXPECT_EQ(label, QString::fromUtf8(row.label));
        EXPECT_EQ(hex(color), QString::fromUtf8(row.color));
    }
    EXPECT_EQ(AccountEntryTypeHelper::getLabel(QStringLiteral("Cash")), QStringLiteral("Cash Entry")) << "no sub-type given";
}

TEST(AccountEntryTypeHelper, LedgerCellsAreColouredByTheFirstWordTheirCaptionHolds)
{
    struct Row {
        const char* caption;
        const char* background;
        const char* text;
    };
    // "Debit / Credit" holds both words and takes the debit colours, so debit is tested before
    // credit. A caption with none of the known words, or an empty one, falls back to blue.
    const Row rows[] = {
        {"Debit / Credit", "FFFEF2F2", "FFF04319"},
        {"DEBIT", "FFFEF2F2", "FFF04319"},
        {"Credit", "FFF0FDF4", "FF16A34A"},
        {"Inward", "FFF0FDF4", "FF16A34A"},
        {"Outward Qty", "FFFEF2F2", "FFF04319"},
        {"Opening Balance", "FFEFF6FF", "FF2563EB"},
        {"", "FFEFF6FF", "FF2563EB"},
    };
    for (const Row& row : rows) {
        const auto [background, text] = AccountEntryTypeHelper::getLedgerCellColors(QString::fromUtf8(row.caption));
        EXPECT_EQ(hex(background), QString::fromUtf8(row.background)) << row.caption;
        EXPECT_EQ(hex(text), QString::fromUtf8(row.text)) << row.caption;
    }
}

TEST(AccountEntryTypeHelper, AChipShowsTheTypesLabelAndATypeWithoutOneGetsAnEmptyBox)
{
    QWidget strip;
    strip.setStyleSheet(QStringLiteral("background: white;"));
    auto* row = new QHBoxLayout(&strip);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    const char* const types[] = {"Sales", "Purchase", "CashBank", "Cash", "Bank", "Journal", "GstExpense", "Credit Note", "Debit Note"};
    for (const char* type : types) {
        // The chip is created as a child of the strip, which lives on the stack and deletes it, so
        // nothing here frees it.
        QWidget* chip = AccountEntryTypeHelper::buildChip(&strip, QString::fromUtf8(type));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->parent(), &strip);
        // Label and colour are exposed through the accessible name and the accentColor property,
        // which lets the test read them without looking at painted pixels.
        EXPECT_EQ(chip->accessibleName(), AccountEntryTypeHelper::getLabel(QString::fromUtf8(type))) << type;
        EXPECT_EQ(chip->property("accentColor").value<QColor>(), AccountEntryTypeHelper::getColor(QString::fromUtf8(type))) << type;
        EXPECT_GT(chip->sizeHint().width(), chip->sizeHint().height()) << type << ": a pill, wider than high";
        row->addWidget(chip);
    }
    QWidget* none = AccountEntryTypeHelper::buildChip(&strip, QStringLiteral("Estimate/Sales Order"));
    // Minimum and maximum are zero as well as the size, so a layout cannot stretch the box for a
    // type that has no label.
    EXPECT_EQ(none->size(), QSize(0, 0));
    EXPECT_EQ(none->minimumSize(), QSize(0, 0));
    EXPECT_EQ(none->maximumSize(), QSize(0, 0));
    row->addWidget(none);
    strip.adjustSize();
    EXPECT_FALSE(bx::test::saveScreenshot(&strip, QStringLiteral("account/entry_type_chips")).isEmpty());
}

TEST(AccountDateHelper, AFreshEntryStartsNowOrWithoutADate)
{
    // The clock stands still at this value, so the default date can be compared to the exact
    // millisecond.
    bx::ScopedManualClock clock(1'766'400'000'000);
    // With false there is no date at all, which is different from a date that is invalid.
    EXPECT_FALSE(AccountDateHelper::getDefaultDate(false));
    const std::optional<QDateTime> now = AccountDateHelper::getDefaultDate(true);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->toMSecsSinceEpoch(), 1'766'400'000'000);
    EXPECT_EQ(now->timeSpec(), Qt::LocalTime);
    // Sixty seconds later the result has moved from 1'766'400'000'000 to 1'766'400'060'000, so the
    // time is read on each call and not kept from the first.
    clock.clock.advance(60'000);
    EXPECT_EQ(AccountDateHelper::getDefaultDate(true)->toMSecsSinceEpoch(), 1'766'400'060'000);
}

} // namespace account_entry_type_test
