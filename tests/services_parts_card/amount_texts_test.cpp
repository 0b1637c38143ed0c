// The amounts the job card screens show, each through the formatter its screen names, for one
// table of amounts: the form's amount text, the bill card's rows, the home's list cards and the
// picked-items card's prices and quantities. Then the tax halves of a line and of a bill.

#include "tests/services_parts_card/services_card_test_support.h"
#include "tests/list_card/list_card_test_support.h"

#include "app/models/json/number_text.h"
#include "app/core/country/currency_helper.h"
#include "app/core/round2.h"
#include "app/widget/cards/payment/bill_amount_card.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

using namespace job_sheet_test;
using namespace services_card_test;

namespace {

// One amount and the text each screen shows for it.
struct Shown {
    double amount;
    const char* form;     // the form's amount text: whole without decimals, else two, one trailing 0 dropped
    const char* billRow;  // the bill card: that text, commas removed, the symbol in front
    const char* listCard; // a home card: the amount as decimal text, one trailing ".0" cut, with the symbol
};
const Shown kShown[] = {
    {1506.8, "1506.8", "₹1506.8", "₹1506.8"},
    {1850, "1850", "₹1850", "₹1850"},
    {496.2, "496.2", "₹496.2", "₹496.2"},
    {100000, "100000", "₹100000", "₹100000"},
    {0.125, "0.13", "₹0.13", "₹0.125"},
    {1234.567, "1234.57", "₹1234.57", "₹1234.567"},
    {12.05, "12.05", "₹12.05", "₹12.05"},
    {0, "0", "₹0", "₹0"},
};

QString rowAmount(QWidget* card, const QString& label)
{
    for (QWidget* row : card->findChildren<QWidget*>()) {
        if (row->isVisibleTo(card) && row->property("label").toString() == label && row->property("amountText").isValid())
            return row->property("amountText").toString();
    }
    return QStringLiteral("<no row>");
}

class AmountTextsTest : public ServicesCardTest {
protected:
    // The bill card of the job card form, with the form's own formatter.
    BillAmountCard* showBill(GenericJobsheetController* engine, int width)
    {
        host = std::make_unique<ScreenHost>(QSize(width, 700));
        BillAmountCard* made = nullptr;
        host->push([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            made = new BillAmountCard({.controller = BillAmountOwner(engine), .formatAmount = &GenericJobsheetForm::_formatCurrency}, page);
            column->addWidget(made);
            column->addStretch(1);
            return page;
        });
        settle();
        return made;
    }
};

} // namespace

TEST(FormAmountText, WholeAmountsLoseTheirDecimalsOthersKeepTwoLessOneTrailingZero)
{
    for (const Shown& k : kShown)
        EXPECT_EQ(GenericJobsheetForm::_formatCurrency(k.amount), QString::fromUtf8(k.form)) << k.amount;
    struct Case {
        double amount;
        const char* text;
    };
    for (const Case& k : {Case{1500.0, "1500"}, Case{12.50, "12.5"}, Case{0.10, "0.1"}, Case{-5.5, "-5.5"}, Case{-0.001, "0"}, Case{2.675, "2.67"}})
        EXPECT_EQ(GenericJobsheetForm::_formatCurrency(k.amount), QString::fromLatin1(k.text)) << k.amount;
}

TEST(BillRowText, CommasGoAndTheSymbolStandsInFrontUnlessTheTextNamesACurrency)
{
    struct Case {
        const char* formatted;
        const char* symbol;
        const char* prefix;
        const char* shown;
    };
    for (const Case& k : {Case{"1,00,000.50", "₹", "", "₹100000.50"}, Case{"1,506.8", "₹", "— ", "— ₹1506.8"}, Case{"$12", "₹", "", "$12"},
                          Case{"€7.5", "₹", "", "€7.5"}, Case{"₹5", "₹", "", "₹5"}, Case{"AED 40", "AED", "", "AED 40"},
                          Case{"40", "د.إ", "", "د.إ40"}, Case{"-5.5", "₹", "", "₹-5.5"}, Case{"12", "", "", "12"}})
        EXPECT_EQ(BillAmountCard::billRowText(QString::fromUtf8(k.formatted), QString::fromUtf8(k.symbol), QString::fromUtf8(k.prefix)),
                  QString::fromUtf8(k.shown))
            << k.formatted;
    EXPECT_EQ(BillAmountCard::paymentRowText(QStringLiteral("1,850"), QStringLiteral("₹")), QStringLiteral("₹1850"));
    EXPECT_EQ(BillAmountCard::paymentRowText(QStringLiteral("496.2"), QStringLiteral("AED")), QStringLiteral("AED496.2"));
}

TEST_F(AmountTextsTest, TheBillCardShowsEachAmountThroughTheFormsFormatter)
{
    auto* c = engine("garage");
    c->selectedCustomer.set(customer(1));
    c->serviceSelectionController->selectedServices.set({service(1, 200000, "0")});
    c->serviceSelectionController->bumpRefresh();
    c->jobStatus.set(QStringLiteral("Ready"));
    settle();
    c->recalculateRoundOff();
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        BillAmountCard* card = showBill(c, width);
        ASSERT_NE(card, nullptr);
        for (const Shown& k : kShown) {
            c->discountAmountController.set(bx::json::doubleText(k.amount));
            settle();
            // The read-only discount of a new card: the typed value, the row's prefix before it.
            EXPECT_EQ(rowAmount(card, QStringLiteral("Discount")), QStringLiteral("— ") + QString::fromUtf8(k.billRow)) << k.amount;
            EXPECT_EQ(card->amountText(k.amount), QString::fromUtf8(k.billRow)) << k.amount;
        }
        c->discountAmountController.set(QStringLiteral("1506.8"));
        settle();
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("amount_texts/bill_%1").arg(width)).isEmpty());
        host.reset();
        settle();
    }
}

TEST_F(AmountTextsTest, AHomeCardShowsTheBillAmountAsDecimalTextLessOneTrailingPointZero)
{
    list_card_test::CardWindow w(390);
    for (const Shown& k : kShown) {
        list_card_test::Row row;
        row.amount = bx::json::doubleText(k.amount); // the home's getter: `bill_amount` as decimal text
        QWidget* card = w.add(list_card_test::props(row));
        QLabel* value = nullptr;
        for (QLabel* l : card->findChildren<QLabel*>(QStringLiteral("headerValue")))
            if (l->isVisibleTo(card))
                value = l;
        ASSERT_NE(value, nullptr) << k.amount;
        EXPECT_EQ(value->text(), QString::fromUtf8(k.listCard)) << k.amount;
    }
}

TEST_F(AmountTextsTest, ThePickedItemsShowPricesAndQuantitiesThroughTheFormsFormatter)
{
    auto* c = engine("garage");
    auto* p = pickerOf(c);
    QList<ServiceListVehicleService> services;
    for (int i = 0; i < int(std::size(kShown)); ++i)
        if (kShown[i].amount > 0)
            services.append(service(100 + i, kShown[i].amount));
    p->selectedServices.set(services);
    p->selectedVehicleProducts.set({part(30, 1850), part(31, 496.2)});
    p->getVehicleProductQuantityController(30, 1.0)->set(2.0);
    p->getVehicleProductQuantityController(31, 1.0)->set(2.5);
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        show({.controller = c, .formatAmount = &GenericJobsheetForm::_formatCurrency}, width);
        for (int i = 0; i < int(std::size(kShown)); ++i)
            if (kShown[i].amount > 0)
                EXPECT_EQ(rowText(QStringLiteral("serviceRow_%1").arg(100 + i), "rowPrice"), QString::fromUtf8(kShown[i].billRow)) << kShown[i].amount;
        // A quantity always shows its fraction; unit price and line total go through the formatter.
        EXPECT_EQ(rowText(QStringLiteral("partRow_30"), "rowSubtitle"), QStringLiteral("Part · Qty: 2.0 × ₹1850"));
        EXPECT_EQ(rowText(QStringLiteral("partRow_30"), "rowPrice"), QStringLiteral("₹3700"));
        EXPECT_EQ(rowText(QStringLiteral("partRow_31"), "rowSubtitle"), QStringLiteral("Part · Qty: 2.5 × ₹496.2"));
        EXPECT_EQ(rowText(QStringLiteral("partRow_31"), "rowPrice"), QStringLiteral("₹1240.5"));
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("amount_texts/picked_items_%1").arg(width)).isEmpty());
    }
}

// The tax of a price that includes it is split in two halves; an odd paisa goes to SGST, so the
// halves always add up to the line's tax.
TEST(GstHalves, AddUpToTheTaxWithTheOddPaisaOnSgst)
{
    int odd = 0;
    for (const char* rate : {"5", "12", "18", "28", "18%"}) {
        for (const double amount : {1506.8, 1850.0, 496.2, 100000.0, 0.125, 3253.33, 999.99, 1.0}) {
            SCOPED_TRACE(std::string(rate) + " " + std::to_string(amount));
            const JobsheetItemGst gst = jobsheet_money::itemGstOf(QString::fromLatin1(rate), true, amount, false, false);
            const double tax = bx::round2(amount - gst.taxable_amount);
            EXPECT_DOUBLE_EQ(bx::round2(gst.sgst_amount + gst.cgst_amount), tax);
            const double gap = bx::round2(gst.sgst_amount - gst.cgst_amount);
            EXPECT_TRUE(gap == 0.0 || gap == 0.01) << "SGST " << gst.sgst_amount << " CGST " << gst.cgst_amount;
            odd += gap == 0.01 ? 1 : 0;
            EXPECT_DOUBLE_EQ(gst.total_amount, amount) << "a price with its tax included stays the price";

            // Added on top, both halves are the same share of the taxable amount.
            const JobsheetItemGst onTop = jobsheet_money::itemGstOf(QString::fromLatin1(rate), false, amount, false, false);
            EXPECT_DOUBLE_EQ(onTop.sgst_amount, onTop.cgst_amount);
            EXPECT_DOUBLE_EQ(onTop.total_amount, bx::round2(onTop.taxable_amount + onTop.sgst_amount + onTop.cgst_amount));
        }
    }
    EXPECT_GT(odd, 0) << "the table holds taxes with an odd paisa";
}

TEST(GstHalves, ABillsHalvesAreTheSumsOfItsLinesHalves)
{
    // 1850 at 18 % included has a tax of 282.20 in even halves; 1506.8 one of 229.85, whose odd
    // paisa goes to SGST on each of its two lines: the bill's halves are its lines' sums.
    JobSheetValues values;
    for (const double amount : {1850.0, 1506.8, 496.2, 1506.8})
        values.lines.append({QStringLiteral("18"), true, amount});
    const JobSheetTotals totals = jobsheet_money::totalsOf(values);
    double sgst = 0, cgst = 0, tax = 0;
    for (const JobSheetLine& line : values.lines) {
        const JobsheetItemGst gst = jobsheet_money::itemGstOf(line.rateText, true, line.amount, false, false);
        sgst += gst.sgst_amount;
        cgst += gst.cgst_amount;
        tax += bx::round2(line.amount - gst.taxable_amount);
    }
    EXPECT_DOUBLE_EQ(bx::round2(totals.sgst), bx::round2(sgst));
    EXPECT_DOUBLE_EQ(bx::round2(totals.cgst), bx::round2(cgst));
    EXPECT_DOUBLE_EQ(bx::round2(totals.sgst + totals.cgst), bx::round2(tax));
    EXPECT_DOUBLE_EQ(bx::round2(totals.taxable + totals.sgst + totals.cgst), bx::round2(1850.0 + 1506.8 + 496.2 + 1506.8));
    EXPECT_GE(bx::round2(totals.sgst - totals.cgst), 0.0) << "SGST carries the odd paise";
}
