/*
 * Takes one garment from the laundry form's add button, through the selection sheet, to a line on
 * the job card. The tick is made in the sheet, but its effects are read from the engine and from
 * the form's labels, so the path between them is covered. The sheet's controller is registered
 * while the sheet is open and gone after it closes, whereas the chosen line must remain.
 */
#include "tests/garments/garment_test_support.h"

#include "app/widget/common/normal_button.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace garment_test {
namespace {

TEST_F(GarmentTest, AddGarmentsOpensTheSheetAndATickedGarmentJoinsTheCard)
{
    server.reply("POST", "fabric_type_list", fabrics());
    GenericJobsheetController* e = engine("shop");
    auto host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    host->push([e] { return new LaundryJobsheetForm({.controller = e, .hideScaffold = true}); });
    settle();
    auto* add = host->visible<QPushButton>(QStringLiteral("addGarmentsButton"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(bx::test::waitUntil([&] { return host->findChild<_GarmentSelectionSheet*>() && sent("garment_list") > 0; }));
    settle();
    auto* sheet = host->findChild<_GarmentSelectionSheet*>();
    ASSERT_TRUE(bx::isRegistered<GarmentSelectionController>());

    QWidget* shirtRow = nullptr;
    for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("garmentRow"))) {
        if (row->isVisible() && row->property("garmentName") == QStringLiteral("Shirt"))
            shirtRow = row;
    }
    ASSERT_NE(shirtRow, nullptr);
    auto* tick = shirtRow->findChild<QAbstractButton*>(QStringLiteral("garmentTick"));
    QTest::mouseClick(tick, Qt::LeftButton);
    settle();
    ASSERT_EQ(e->garmentItems.peek().size(), 1);
    // The catalogue's Shirt costs 40 and carries quantity 2, so one tick gives 40 × 2 = 80, with
    // nothing added for tax.
    EXPECT_DOUBLE_EQ(e->totalAmountWithTax().peek(), 80.0);
    QStringList shown;
    for (QLabel* l : host->findChildren<QLabel*>(QStringLiteral("garmentLineDetail"))) {
        if (l->isVisible())
            shown << l->text();
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringLiteral("Qty: 2  •  ₹40.00 each"));

    QTest::keyClick(sheet, Qt::Key_Escape);
    // The controller leaving the registry is the sign that the sheet has closed; only then is the
    // line checked again.
    ASSERT_TRUE(bx::test::waitUntil([] { return !bx::isRegistered<GarmentSelectionController>(); }));
    settle();
    EXPECT_EQ(e->garmentItems.peek().size(), 1) << "the line stays on the card";
    // The form holds a pointer to the engine, so it is destroyed here, ahead of the fixture's
    // teardown.
    host.reset();
    feature_test::flushDeletes();
}

} // namespace
} // namespace garment_test
