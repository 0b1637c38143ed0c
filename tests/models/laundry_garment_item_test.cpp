// The laundry garment line against a small stand-in for the job sheet that owns it: one counter
// per callback.

#include "app/models/entity/laundry_garment_item.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the callbacks a line makes. Both lambdas capture this, so the double must stay at its
// address and outlive each line whose callbacks can still run; the tests declare it before the
// line, which C++ then destroys first.
struct JobSheetDouble {
    int changes = 0;
    int saves = 0;

    // Garment, fabric and service type are fixed, so a test chooses only quantity, price and
    // auto-save. Without auto-save onPriceUpdated stays unset, while the change callback is passed
    // either way.
    std::unique_ptr<LaundryGarmentItem> line(qint64 quantity, double price, bool withAutoSave = true)
    {
        LaundryGarmentItemOptions options{.initialGarmentId = QStringLiteral("3"), .initialServiceType = QStringLiteral("Wash")};
        if (withAutoSave)
            options.onPriceUpdated = [this](LaundryGarmentItem&) { ++saves; };
        return std::make_unique<LaundryGarmentItem>(QStringLiteral("3"), QStringLiteral("Cotton"), QStringLiteral("2"),
                                                    QStringLiteral("Shirt"), quantity, price, [this] { ++changes; },
                                                    std::move(options));
    }
};

// Types `text` into a field while it has the focus, then leaves it.
void typeAndLeave(bx::TextFieldModel& field, bx::FocusModel& focus, const QString& text)
{
    // The focus has to be taken before the text changes and dropped after it: the save cases hang
    // on the moment of leaving, and a case that keeps the focus expects no save.
    focus.requestFocus();
    field.setText(text);
    focus.unfocus();
}

TEST(LaundryGarmentItem, FieldsStartFromTheLineAndTheTotalFollowsEveryEdit)
{
    JobSheetDouble sheet;
    const auto line = sheet.line(3, 40.5);
    EXPECT_EQ(line->quantityController.text(), QStringLiteral("3"));
    EXPECT_EQ(line->priceController.text(), QStringLiteral("40.5"));
    EXPECT_EQ(line->nameController.text(), QStringLiteral("Shirt"));
    EXPECT_EQ(line->serviceTypeController.text(), QStringLiteral("Wash"));
    EXPECT_EQ(line->garmentId.peek(), QStringLiteral("3"));
    EXPECT_FALSE(line->isSelected.peek());
    EXPECT_EQ(sheet.changes, 0); // construction calls neither callback
    EXPECT_EQ(sheet.saves, 0);

    line->extraPriceController.setText(QStringLiteral("10"));
    // 3 x 40.5 + 10 = 131.5: the extra price is added once, not per piece.
    EXPECT_DOUBLE_EQ(line->total(), 131.5);
    EXPECT_EQ(sheet.changes, 1);

    // Text that is no number makes the quantity 0, so the total falls to 0 x 40.5 + 10 = 10.
    line->quantityController.setText(QStringLiteral("abc"));
    EXPECT_EQ(line->quantity.peek(), 0);
    EXPECT_DOUBLE_EQ(line->total(), 10.0);
    EXPECT_EQ(sheet.changes, 2);

    // Emptying the price reads as 0.0. The change callback still runs although the total stays at
    // 10, because the quantity is already 0.
    line->priceController.setText(QString());
    EXPECT_EQ(line->price.peek(), 0.0);
    EXPECT_EQ(sheet.changes, 3);

    line->specialInstructionsController.setText(QStringLiteral("Gentle"));
    line->nameController.setText(QStringLiteral(" Shirt "));
    EXPECT_EQ(line->specialInstructions.peek(), QStringLiteral("Gentle"));
    EXPECT_EQ(line->garmentName.peek(), QStringLiteral(" Shirt ")); // untrimmed
    EXPECT_EQ(sheet.changes, 3);                                     // only amounts recalculate

    struct PriceText {
        double price;
        const char* shown;
    };
    // A starting price of zero or below leaves the field empty, and a whole price is shown with
    // one decimal, 150 as 150.0.
    for (const PriceText& p : {PriceText{0, ""}, PriceText{150, "150.0"}, PriceText{99.5, "99.5"}, PriceText{-5, ""}})
        EXPECT_EQ(sheet.line(1, p.price)->priceController.text(), QString::fromUtf8(p.shown)) << p.price;
}

TEST(LaundryGarmentItem, LeavingAFieldWithAChangedValueAsksForTheGarmentToBeSaved)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table capture nothing and get their line
        // as the argument.
        void (*edit)(LaundryGarmentItem&);
        int saves;
    };
    // Expected saves count departures whose value differs, not keystrokes. Prices compare as
    // numbers, so 100.0 equals 100, and names and fabrics compare without outer blanks, so 'Cotton
    // ' equals Cotton.
    const Case cases[] = {
        {"price 100 to 120", [](LaundryGarmentItem& l) { typeAndLeave(l.priceController, l.priceFocusNode, QStringLiteral("120")); }, 1},
        {"price 100 to 120 and back to 100",
         [](LaundryGarmentItem& l) {
             l.priceFocusNode.requestFocus();
             l.priceController.setText(QStringLiteral("120"));
             l.priceController.setText(QStringLiteral("100"));
             l.priceFocusNode.unfocus();
         },
         0},
        {"price left unchanged", [](LaundryGarmentItem& l) { l.priceFocusNode.requestFocus(); l.priceFocusNode.unfocus(); }, 0},
        {"price typed as 100.0", [](LaundryGarmentItem& l) { typeAndLeave(l.priceController, l.priceFocusNode, QStringLiteral("100.0")); }, 0},
        {"name with blanks around it", [](LaundryGarmentItem& l) { typeAndLeave(l.nameController, l.nameFocusNode, QStringLiteral(" Shirt ")); }, 0},
        {"name changed", [](LaundryGarmentItem& l) { typeAndLeave(l.nameController, l.nameFocusNode, QStringLiteral("Kurta")); }, 1},
        {"quantity changed", [](LaundryGarmentItem& l) { typeAndLeave(l.quantityController, l.quantityFocusNode, QStringLiteral("2")); }, 1},
        {"fabric changed", [](LaundryGarmentItem& l) { typeAndLeave(l.fabricTypeController, l.fabricTypeFocusNode, QStringLiteral("Silk")); }, 1},
        {"fabric with a blank", [](LaundryGarmentItem& l) { typeAndLeave(l.fabricTypeController, l.fabricTypeFocusNode, QStringLiteral("Cotton ")); }, 0},
        {"price changed, focus kept", [](LaundryGarmentItem& l) { l.priceFocusNode.requestFocus(); l.priceController.setText(QStringLiteral("120")); }, 0},
    };
    for (const Case& c : cases) {
        // A fresh sheet and line for each case keep earlier edits and counts out of the next one.
        JobSheetDouble sheet;
        const auto line = sheet.line(1, 100);
        c.edit(*line);
        EXPECT_EQ(sheet.saves, c.saves) << c.what;
    }

    // A line made by the garment picker has no auto-save: leaving a changed field calls nothing.
    JobSheetDouble picker;
    const auto picked = picker.line(1, 100, false);
    typeAndLeave(picked->priceController, picked->priceFocusNode, QStringLiteral("120"));
    EXPECT_EQ(picker.saves, 0);
    // The price edit still counts as a change, so recalculation does not depend on auto-save.
    EXPECT_EQ(picker.changes, 1);
}

TEST(LaundryGarmentItem, DisposeStopsEveryListener)
{
    JobSheetDouble sheet;
    const auto line = sheet.line(1, 100);
    line->dispose();
    // These calls still reach the disposed controller and focus node, which must tolerate them;
    // neither counter may move.
    line->priceController.setText(QStringLiteral("120"));
    line->priceFocusNode.requestFocus();
    line->priceFocusNode.unfocus();
    EXPECT_EQ(sheet.changes, 0);
    EXPECT_EQ(sheet.saves, 0);
    EXPECT_TRUE(line->priceController.isDisposed());
    EXPECT_TRUE(line->fabricTypeFocusNode.isDisposed());
    // The typed 120 does not get to the line's price, which keeps its value from before dispose.
    EXPECT_EQ(line->price.peek(), 100.0);
}

} // namespace
