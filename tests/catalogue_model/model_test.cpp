// The form model: a new controller's state, the rows, the resets and the quantity parsers.

#include "tests/catalogue_model/catalogue_test_support.h"

using namespace catalogue_test;

TEST_F(CatalogueTest, ANewControllerStartsWithOneRowOfEachKindAndTheDefaults)
{
    // The settings are put in place before the controller is built, since the starting tax type is
    // taken from them.
    settings(1, 1);
    auto* c = controller();
    EXPECT_EQ(c->specificationControllers.peek().size(), 1);
    EXPECT_EQ(c->similarProductServiceSkuControllers.peek().size(), 1);
    EXPECT_EQ(c->similarProductServiceNameControllers.peek().size(), 1);
    // Serial rows are the exception to the one starting row: they depend on tracking, which starts
    // as No.
    EXPECT_TRUE(c->productServiceSerialNoControllers.peek().isEmpty());
    EXPECT_EQ(c->serialNo.peek(), QStringLiteral("No"));
    EXPECT_EQ(c->stockMaintain.peek(), QStringLiteral("Yes"));
    EXPECT_TRUE(c->isGst.peek());
    EXPECT_EQ(c->hsnType.peek(), QStringLiteral("Goods"));
    EXPECT_EQ(c->sellingPriceTaxType.peek(), QStringLiteral("With GST"));
    EXPECT_TRUE(c->nameError.peek()) << "a new item lacks its name";
    EXPECT_TRUE(c->unitError.peek()) << "and its unit";
    EXPECT_TRUE(bx::test::waitUntil([&] { return sent("measurement_unit_list") == 1; })) << "the units are asked for";

    // The HSN type must be right in both ways of becoming a service: switching a living
    // controller, and building one as a service from the start.
    c->isService.set(true);
    EXPECT_EQ(c->hsnType.peek(), QStringLiteral("Service")) << "the HSN type follows the kind";
    bx::remove<GenericProductServiceController>({}, true);
    EXPECT_EQ(controller(true)->hsnType.peek(), QStringLiteral("Service"));
}

TEST_F(CatalogueTest, WithoutSubGstBothTaxTypesStartWithoutGstAndKeepItWhenGstChanges)
{
    settings(1, 0);
    auto* c = controller();
    EXPECT_EQ(c->sellingPriceTaxType.peek(), QStringLiteral("Without GST"));
    EXPECT_EQ(c->purchasePriceTaxType.peek(), QStringLiteral("Without GST"));
    auto* s = AccountSettingController::findOrCreate();
    // This is the settings object the controller follows. Switching GST off and on again makes it
    // react twice, and neither change may overwrite a tax type that is already set.
    s->isGst.set(0);
    s->isGst.set(1);
    EXPECT_EQ(c->sellingPriceTaxType.peek(), QStringLiteral("Without GST")) << "a set tax type stays";
    EXPECT_EQ(c->purchasePriceTaxType.peek(), QStringLiteral("Without GST"));

    // Only an empty tax type is open to the settings. It is emptied before the switch because the
    // change of isGst is what fills it.
    c->sellingPriceTaxType.set(QString());
    s->isGst.set(0);
    EXPECT_EQ(c->sellingPriceTaxType.peek(), QStringLiteral("Without GST")) << "an empty one takes the switch's";
}

TEST_F(CatalogueTest, RowOperationsKeepTheirBounds)
{
    auto* c = controller();
    c->removeSpecificationRow(0);
    EXPECT_EQ(c->specificationControllers.peek().size(), 1) << "the last key-and-value row stays";
    c->addSpecificationRow();
    // The mark on the second row shows which one goes: removing index 0 must take the first row
    // and leave "Size" behind, not just cut the list from its end.
    c->specificationControllers.peek()[1].key->setText(QStringLiteral("Size"));
    c->removeSpecificationRow(0);
    ASSERT_EQ(c->specificationControllers.peek().size(), 1);
    EXPECT_EQ(c->specificationControllers.peek()[0].key->text(), QStringLiteral("Size"));

    // -1 and 1 lie just outside a list with one row, so they test both bounds.
    c->removeSimilarProductServiceSkuRow(-1);
    c->removeSimilarProductServiceSkuRow(1);
    EXPECT_EQ(c->similarProductServiceSkuControllers.peek().size(), 1) << "an index outside the list changes nothing";
    c->removeSimilarProductServiceSkuRow(0);
    EXPECT_TRUE(c->similarProductServiceSkuControllers.peek().isEmpty()) << "similar rows may empty";
    // The name rows start at one, so this makes two, and the two removals at index 0 then empty
    // the list. Specification rows differ here, as their last row cannot be removed.
    c->addSimilarProductServiceNameRow();
    EXPECT_EQ(c->similarProductServiceNameControllers.peek().size(), 2);
    c->removeSimilarProductServiceNameRow(0);
    c->removeSimilarProductServiceNameRow(0);
    EXPECT_TRUE(c->similarProductServiceNameControllers.peek().isEmpty());
}

TEST_F(CatalogueTest, ResetFormKeepsTheCoreBusinessNameButNotItsId)
{
    auto* c = controller();
    c->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    c->coreBusinessController->setText(QStringLiteral("TYRE SHOP"));
    // The form is filled with values that must survive the reset and values that must not. The
    // name and the id of the core business are set together because the reset treats them
    // differently.
    c->coreBusinessId.set(4);
    c->selectedVehicleColor.set(VehicleColorVehicleColor{.id = 2, .name = QStringLiteral("RED")});
    c->nameController->setText(QStringLiteral("Tyre"));
    c->editId.set(QStringLiteral("9"));
    // A stock of 3 with tracking on gives real serial rows after the sync, so the check that none
    // are left after the reset means something.
    c->stockQty.set(3);
    c->serialNo.set(QStringLiteral("Yes"));
    c->syncSerialNoControllers();
    c->resetForm();
    EXPECT_EQ(c->coreBusiness.peek(), QStringLiteral("TYRE SHOP"));
    EXPECT_EQ(c->coreBusinessController->text(), QStringLiteral("TYRE SHOP"));
    EXPECT_FALSE(c->coreBusinessId.peek().has_value());
    EXPECT_TRUE(c->selectedVehicleColor.peek().has_value()) << "the colours stay";
    EXPECT_TRUE(c->nameController->text().isEmpty());
    EXPECT_FALSE(c->editId.peek().has_value());
    EXPECT_TRUE(c->productServiceSerialNoControllers.peek().isEmpty());
    EXPECT_EQ(c->serialNo.peek(), QStringLiteral("No"));
    EXPECT_EQ(c->specificationControllers.peek().size(), 1);
}

TEST_F(CatalogueTest, TheVehicleFlowIsTheTrimmedUpperCasedCoreBusiness)
{
    auto* c = controller();
    // The whole name has to match once it is trimmed and upper-cased. " tyre shop " passes, but
    // "TYRE SHOPS" fails, so neither a shared beginning nor a contained name is enough.
    const struct {
        const char* core;
        bool vehicle;
    } cases[] = {{" tyre shop ", true}, {"Battery Shop", true}, {"accessories shop", true}, {"PUNCTURE REPAIR SERVICE", true},
                 {"TYRE SHOPS", false}, {"GARAGE", false}, {"", false}};
    for (const auto& row : cases) {
        c->coreBusiness.set(QString::fromLatin1(row.core));
        EXPECT_EQ(c->isCoreBusinessVehicleFlow(), row.vehicle) << row.core;
        EXPECT_EQ(c->shouldShowVehicleFields(), row.vehicle) << row.core;
    }
    // Uses a name that passed above, so the false result can only come from the service switch.
    c->coreBusiness.set(QStringLiteral(" tyre shop "));
    c->isService.set(true);
    EXPECT_FALSE(c->shouldShowVehicleFields()) << "a service carries no vehicle fields";
}

TEST_F(CatalogueTest, QuantityTextsReadIntoTheirValuesAndFlags)
{
    auto* c = controller();
    // For a new item a negative amount is refused: the value falls to 0 and the error is raised.
    // The same "-2" is accepted below once the form is in edit mode.
    c->updateOpeningQtyFromText(QStringLiteral("-2"));
    EXPECT_EQ(c->openingQty.peek(), 0);
    EXPECT_TRUE(c->openingQtyError.peek());
    EXPECT_FALSE(c->isOpeningQtyValid.peek());

    c->isEdit.set(true);
    c->updateOpeningQtyFromText(QStringLiteral("-2"));
    EXPECT_EQ(c->openingQty.peek(), -2) << "an edited item may hold a negative quantity";
    EXPECT_TRUE(c->isOpeningQtyValid.peek());
    c->isEdit.set(false);

    // Once the product is marked for sale, a blank stock is an error. The 4 set first shows that
    // the blank text really resets the value to 0.
    c->isSellProduct.set(QStringLiteral("Yes"));
    c->stockQty.set(4);
    c->updateStockQtyFromText(QStringLiteral("  "));
    EXPECT_EQ(c->stockQty.peek(), 0);
    EXPECT_TRUE(c->stockQtyError.peek());
    EXPECT_FALSE(c->isStockQtyValid.peek());

    // Without that mark a blank stock is neither wrong nor valid: both flags stay down. Code that
    // reads them must not take one for the opposite of the other.
    c->isSellProduct.set(QString());
    c->updateStockQtyFromText(QString());
    EXPECT_EQ(c->stockQty.peek(), 0);
    EXPECT_FALSE(c->stockQtyError.peek());
    EXPECT_FALSE(c->isStockQtyValid.peek());

    c->updateMinStockQtyFromText(QStringLiteral("abc"));
    EXPECT_TRUE(c->minStockQtyError.peek());
    // The comma is read as a thousands separator, so this is 1500.5 and not 1 or an error.
    c->updateMinStockQtyFromText(QStringLiteral("1,500.5"));
    EXPECT_EQ(c->minStockQty.peek(), 1500.5) << "typed amounts read the one way";
    EXPECT_TRUE(c->isMinStockQtyValid.peek());
}

TEST_F(CatalogueTest, AnErrorClearsOnlyWhileValidationIsNotOnDisplay)
{
    auto* c = controller();
    c->updateStockQtyFromText(QStringLiteral("x"));
    ASSERT_TRUE(c->stockQtyError.peek());
    // While validation is shown, good input raises the valid flag but leaves the error up, so both
    // can be true at once. The error goes only with the next input after showValidation is off
    // again, not at the moment it is switched off.
    c->showValidation.set(true);
    c->updateStockQtyFromText(QStringLiteral("2"));
    EXPECT_TRUE(c->stockQtyError.peek()) << "the shown error keeps its state";
    EXPECT_TRUE(c->isStockQtyValid.peek());
    c->showValidation.set(false);
    c->updateStockQtyFromText(QStringLiteral("3"));
    EXPECT_FALSE(c->stockQtyError.peek());
}

TEST_F(CatalogueTest, SerialRowsFollowTheWholeSumOfStockAndOpening)
{
    auto* c = controller();
    c->serialNo.set(QStringLiteral("Yes"));
    c->updateStockQtyFromText(QStringLiteral("2"));
    // The fraction is cut from the sum, not from each part: 2 + 1.5 = 3.5 gives 3 rows.
    c->updateOpeningQtyFromText(QStringLiteral("1.5"));
    EXPECT_EQ(c->productServiceSerialNoControllers.peek().size(), 3) << "3.5 gives 3 rows";
    c->productServiceSerialNoControllers.peek()[0]->setText(QStringLiteral("SN1"));
    // The opening 1.5 still counts, so 0 + 1.5 leaves 1 row. The first row keeps its typed SN1
    // because the surplus is removed from the end.
    c->updateStockQtyFromText(QStringLiteral("0"));
    ASSERT_EQ(c->productServiceSerialNoControllers.peek().size(), 1) << "rows beyond the count go from the end";
    EXPECT_EQ(c->productServiceSerialNoControllers.peek()[0]->text(), QStringLiteral("SN1"));

    // Edit mode is needed for the negative stock to be accepted. The sum is then -5 + 1.5 = -3.5.
    c->isEdit.set(true);
    c->updateStockQtyFromText(QStringLiteral("-5"));
    EXPECT_TRUE(c->productServiceSerialNoControllers.peek().isEmpty()) << "a negative sum counts as 0";
    // 4 + 1.5 = 5.5 brings rows back, so the sync after tracking is switched off has something to
    // remove.
    c->updateStockQtyFromText(QStringLiteral("4"));
    c->serialNo.set(QStringLiteral("No"));
    c->syncSerialNoControllers();
    EXPECT_TRUE(c->productServiceSerialNoControllers.peek().isEmpty()) << "untracked: no rows";
}
