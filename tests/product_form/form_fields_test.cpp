// The catalogue form's fields: the unit chips, the yes/no choices, the quantity stepper, the
// marketplace choices, the item conditions, the warranty and year fields, the serial-number
// inputs, the vehicle block, the key-and-value rows and the pictures.

#include "platform/state/async.h"
#include "tests/product_form/product_form_test_support.h"

#include "app/widget/date/custom_days_picker.h"
#include "app/widget/images/business_image.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/images/generic_business_image_section.h"

#include <QImage>
#include <QTemporaryDir>

using namespace product_form_test;

namespace {

// Adds to the shared form fixture the two steps these tests repeat: opening a section by its
// header and finding a button by name.
class FormFieldsTest : public ProductFormTest {
protected:
    // The section must exist, since its header is looked up through it directly. The wait gives
    // the section time to open before a test clicks on something inside it.
    void openSection(const char* name)
    {
        QWidget* header = child(name)->findChild<QWidget*>(QStringLiteral("sectionHeaderRow"));
        click(header);
        later(400);
    }
    QAbstractButton* button(const char* name) const { return child<QAbstractButton>(name); }
};

TEST_F(FormFieldsTest, TheStepperAddsAndTakesOneAndNeverGoesBelowZero)
{
    using F = GenericProductServiceForm;
    // The last column is the text after the step, or nullopt when the step changes nothing. Text
    // that is empty or not a number counts as 0, so "abc" plus one gives "1.0". A step down stops
    // at zero: "0.5" minus one gives "0.0" and not "-0.5", while "0" and an empty text have
    // nothing left to take and give nullopt.
    const std::vector<std::tuple<QString, int, std::optional<QString>>> table{
        {"", 1, "1.0"}, {"2.5", 1, "3.5"}, {"9", 1, "10.0"}, {"abc", 1, "1.0"},
        {"0", -1, std::nullopt}, {"", -1, std::nullopt}, {"0.5", -1, "0.0"}, {"3", -1, "2.0"}, {"1.25", -1, "0.25"},
    };
    for (const auto& [text, step, expected] : table)
        EXPECT_EQ(F::steppedQuantity(text, step), expected) << text.toStdString() << " " << step;

    // The first argument is the width of the window; the second chooses a service with true and a
    // product with false.
    open(1280, false);
    openSection("marketplaceSection");
    controller->stockQtyController->clear();
    click(button("stockQtyPlus"));
    EXPECT_EQ(controller->stockQtyController->text(), "1.0");
    // The number in the observable is checked beside the text, because a callback that ran before
    // the text was replaced would have stored the old quantity.
    EXPECT_EQ(controller->stockQty.peek(), 1.0) << "the change callback had the stepped text";
    controller->stockQtyController->setText(QStringLiteral("0.5"));
    // The text is handed over explicitly as well, so that the stored number and the field agree
    // before the minus press.
    controller->updateStockQtyFromText(QStringLiteral("0.5"));
    click(button("stockQtyMinus"));
    EXPECT_EQ(controller->stockQtyController->text(), "0.0");
    EXPECT_EQ(controller->stockQty.peek(), 0.0);
    click(button("stockQtyMinus"));
    EXPECT_EQ(controller->stockQtyController->text(), "0.0") << "at 0 minus changes nothing";

    // Reachable from the keyboard: Space and Enter step.
    button("stockQtyPlus")->setFocus();
    QTest::keyClick(button("stockQtyPlus"), Qt::Key_Space);
    QTest::keyClick(button("stockQtyPlus"), Qt::Key_Return);
    settle();
    EXPECT_EQ(controller->stockQtyController->text(), "2.0");
}

TEST_F(FormFieldsTest, AMissingUnitComesFirstSelectedAndTheSelectedChipOrChoiceClearsToEmpty)
{
    open(1280, true);
    // A unit that the offered list does not contain, as an older item may carry, so the form has
    // to add a chip for it.
    controller->unitOfMeasure.set(QStringLiteral("Box"));
    settle();
    const QStringList chips = choiceLabels("unitField");
    ASSERT_GE(chips.size(), 3);
    EXPECT_EQ(chips.first(), "Box");
    EXPECT_TRUE(chips.contains("Pieces (Pcs)"));
    // The second list is a fallback that counts when the first is empty: here Kg is left out
    // because Pieces is offered, while the next call has no units of its own and shows Kg. A
    // selected unit found in neither is put in front.
    EXPECT_EQ(GenericProductServiceForm::unitChips({"Pieces"}, {"Kg"}, "Box"), (QStringList{"Box", "Pieces"}));
    EXPECT_EQ(GenericProductServiceForm::unitChips({}, {"Kg"}, ""), (QStringList{"Kg"}));
    EXPECT_EQ(GenericProductServiceForm::unitHint(true, true), "Loading units...");
    EXPECT_EQ(GenericProductServiceForm::unitHint(false, false), "No unit found");

    ASSERT_TRUE(tapChoice("unitField", "Box"));
    EXPECT_EQ(controller->unitOfMeasure.peek(), "") << "the selected chip tapped again clears it";
    // Litre is an ordinary chip of the list; choosing it after the clearing shows that the field
    // still accepts a value and ends without its error.
    ASSERT_TRUE(tapChoice("unitField", "Litre"));
    EXPECT_EQ(controller->unitOfMeasure.peek(), "Litre");
    EXPECT_FALSE(controller->unitError.peek());

    ASSERT_TRUE(tapChoice("reverseChargeChoice", "Yes"));
    EXPECT_EQ(controller->reverseCharge.peek(), "Yes");
    // The yes/no choice follows the same rule as the chips: a second tap on the selected answer
    // stores an empty string, not "No".
    ASSERT_TRUE(tapChoice("reverseChargeChoice", "Yes"));
    EXPECT_EQ(controller->reverseCharge.peek(), "");
}

TEST_F(FormFieldsTest, MarketplaceChoicesTurnSellingOnAndRelabelTheRequiredFields)
{
    open(1280, false);
    openSection("marketplaceSection");
    // Puts the form off the marketplace explicitly, so that the optional labels do not depend on
    // the initial value.
    controller->isSellProduct.set(QStringLiteral("No"));
    settle();
    EXPECT_EQ(field("mrpField")->labelText(), "MRP (Optional)");
    EXPECT_EQ(field("stockQtyField")->labelText(), "Stock Qty (Optional)");
    ASSERT_TRUE(tapChoice("listingTypeChoice", "Buy"));
    EXPECT_EQ(controller->listingType.peek(), "buy") << "stored lower-cased";
    // Choosing a listing type also turns selling on, and that is what makes MRP and stock quantity
    // required in the labels below.
    EXPECT_EQ(controller->isSellProduct.peek(), "Yes");
    EXPECT_TRUE(child<CustomSwitch>("sellProductSwitch")->value());
    EXPECT_EQ(field("mrpField")->labelText(), "MRP *");
    EXPECT_EQ(field("stockQtyField")->labelText(), "Stock Qty *");
    // The MRP field is still empty at this point, so becoming required is enough to put it in
    // error without a save press.
    EXPECT_TRUE(controller->mrpError.peek()) << "the MRP re-checked as required";

    // Clearing the listing type leaves the sale choice.
    ASSERT_TRUE(tapChoice("listingTypeChoice", "Buy"));
    EXPECT_EQ(controller->listingType.peek(), "");
    EXPECT_EQ(controller->isSellProduct.peek(), "Yes");

    // Selling was left at "Yes" by the step above, so one click on the switch turns it to "No" and
    // MRP becomes optional again.
    click(child("sellProductSwitch"));
    EXPECT_EQ(controller->isSellProduct.peek(), "No");
    EXPECT_FALSE(controller->mrpError.peek()) << "an empty MRP is fine off the marketplace";
}

TEST_F(FormFieldsTest, AStoredConditionShowsAsTheListsEntry)
{
    using F = GenericProductServiceForm;
    // Letter case is ignored, and some stored wordings map to a longer or shorter entry: "used"
    // becomes "Used (Good Condition)" and "refurbished item" becomes "Refurbished". A text that
    // matches no entry, such as "Mint", is shown unchanged so that it is not lost, and an empty
    // one selects nothing.
    const std::vector<std::pair<QString, std::optional<QString>>> table{
        {"used", "Used (Good Condition)"}, {"Like New", "Like New"}, {"like new", "Like New"},
        {"refurbished item", "Refurbished"}, {"Mint", "Mint"}, {"", std::nullopt}};
    for (const auto& [stored, shown] : table)
        EXPECT_EQ(F::shownItemCondition(stored), shown) << stored.toStdString();
    EXPECT_EQ(F::itemConditions().size(), 9);

    open(1280, false);
    // Sets the short stored form on an open page, so the field itself has to apply the mapping
    // when it redraws.
    controller->itemCondition.set(QStringLiteral("used"));
    settle();
    EXPECT_EQ(field("itemConditionField")->props().selectedValue.toString(), "Used (Good Condition)");
}

TEST_F(FormFieldsTest, TheWarrantyPickerStartsAtTwelveAndTheYearLabelFollowsTheBusiness)
{
    EXPECT_EQ(GenericProductServiceForm::warrantyStart(""), 12);
    // Text that is not a number falls back to 12 just as an empty field does.
    EXPECT_EQ(GenericProductServiceForm::warrantyStart("x"), 12);
    EXPECT_EQ(GenericProductServiceForm::warrantyStart("24"), 24);

    open(1280, false);
    openSection("detailsSection");
    EXPECT_EQ(field("manufacturingYearField")->labelText(), "Manufacturing Year");
    click(field("warrantyField")->boxWidget());
    settle();
    auto* months = host->window()->findChild<MonthPickerDialog*>();
    if (!months) {
        // The picker may belong to a top-level widget of its own and not to the host's window, so
        // the search widens before the test gives up.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if ((months = top->findChild<MonthPickerDialog*>()))
                break;
        }
    }
    ASSERT_NE(months, nullptr) << "the month picker opened";
    // The preselected month must also be among the numbers shown, or the user would open the
    // picker without seeing the selection.
    EXPECT_TRUE(months->shownNumbers().contains(12));
    EXPECT_EQ(months->selectedMonth(), 12);
    // Both kinds are closed, so the test does not depend on which of them carries the picker, and
    // nothing covers the form for the last check.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
    settle();

    // The business changes while the page is open, so the label has to follow the observable and
    // not just its value at opening.
    controller->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    settle();
    EXPECT_EQ(field("manufacturingYearField")->labelText(), "Vehicle Manufacturing Year");
}

TEST_F(FormFieldsTest, SerialInputsFollowTheChoiceAndTheStockAndAreSent)
{
    accountSettings(0, 0);
    // The reply has to be in place before the save press, which sends the request.
    server.reply("POST", "product_create", FakeReply::json(R"({"status":1,"message":"Part added","data":{"id":9}})"));
    open(390, false);
    openSection("stockSection");
    controller->nameController->setText(QStringLiteral("Brake Pad"));
    controller->sellingPriceController->setText(QStringLiteral("450"));
    controller->unitOfMeasure.set(QStringLiteral("Pieces (Pcs)"));
    // The stock quantity decides how many serial inputs there are: 2 gives the inputs numbered 0
    // and 1, with labels that count from 1.
    controller->stockQtyController->setText(QStringLiteral("2"));
    controller->updateStockQtyFromText(QStringLiteral("2"));
    ASSERT_TRUE(tapChoice("serialNoChoice", "Yes"));
    ASSERT_NE(field("serialNoField_0"), nullptr);
    ASSERT_NE(field("serialNoField_1"), nullptr);
    // A missing field comes back as null, so this shows that exactly as many inputs exist as there
    // are pieces in stock.
    EXPECT_EQ(field("serialNoField_2"), nullptr);
    EXPECT_EQ(field("serialNoField_0")->labelText(), "Serial No 1");
    EXPECT_EQ(field("serialNoField_1")->labelText(), "Serial No 2");
    field("serialNoField_0")->controller()->setText(QStringLiteral("S1"));
    field("serialNoField_1")->controller()->setText(QStringLiteral("S2"));
    pressSave();
    ASSERT_TRUE(settleUntil([&] { return server.requestsTo("/api/product_create").size() == 1u; }));
    // The inputs are sent as one string, joined by commas in the order of their numbers.
    EXPECT_EQ(server.requestsTo("/api/product_create").back().json().value("product_serial_no", std::string()), "S1,S2");

    ASSERT_TRUE(tapChoice("serialNoChoice", "No"));
    EXPECT_EQ(field("serialNoField_0"), nullptr) << "No removes the inputs";
}

TEST_F(FormFieldsTest, OnlyAVehicleBusinessesPartShowsTheVehicleBlockWhoseChoicesBehave)
{
    open(1280, false);
    EXPECT_FALSE(shownSections().contains("Vehicle details")) << "a garage's or shop's part";

    // The screen goes first, its deferred deletes are run, and then the registry is reset.
    // Skipping a step could carry controllers or widgets of the first page into the second, which
    // has to start from the login type and business stored below.
    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    storeLoginType("garage");
    coreBusiness(QStringLiteral("Tyre Shop"));
    open(1280, false);
    settleReplies();
    EXPECT_TRUE(shownSections().contains("Vehicle details"));
    // The block has a fixed place, directly after the product details, and is not simply added at
    // the end.
    EXPECT_EQ(shownSections().indexOf("Vehicle details"), shownSections().indexOf("Product Details") + 1);
    EXPECT_EQ(field("manufacturingYearField")->labelText(), "Vehicle Manufacturing Year");
    CustomListController* lists = controller->customListController;
    EXPECT_FALSE(lists->fuelTypeList.peek().isEmpty()) << "the vehicle masters were loaded";

    ASSERT_TRUE(tapChoice("fuelTypeChips", "Petrol"));
    // The optional is asserted before it is dereferenced; an EXPECT would carry on and read an
    // empty one.
    ASSERT_TRUE(lists->selectedFuelType.peek().has_value());
    EXPECT_EQ(lists->selectedFuelType.peek()->name, "Petrol");
    ASSERT_TRUE(tapChoice("fuelTypeChips", "Petrol"));
    EXPECT_FALSE(lists->selectedFuelType.peek().has_value()) << "the selected chip clears the fuel type";

    QWidget* palette = child("vehicleColorPalette");
    ASSERT_NE(palette, nullptr);
    QWidget* red = palette->findChild<QWidget*>(QStringLiteral("colorEntry_1"));
    ASSERT_NE(red, nullptr);
    click(red);
    ASSERT_TRUE(controller->selectedVehicleColor.peek().has_value());
    EXPECT_EQ(controller->selectedVehicleColor.peek()->name, "Red");
    // The palette differs from the fuel chips here: a second click on the chosen colour keeps it
    // and does not clear it.
    click(red);
    ASSERT_TRUE(controller->selectedVehicleColor.peek().has_value()) << "the selected swatch stays selected";
    EXPECT_EQ(controller->selectedVehicleColor.peek()->name, "Red");
    EXPECT_TRUE(saveScreenshot(host.get(), "product_form/tyre_shop_vehicle_block").size() > 0);

    // A service of the same business never shows it.
    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    storeLoginType("garage");
    coreBusiness(QStringLiteral("Tyre Shop"));
    // Login type and business are the same as before, so the service argument alone accounts for
    // the missing block.
    open(1280, true);
    EXPECT_EQ(child("vehicleSection"), nullptr);
}

TEST_F(FormFieldsTest, SpecificationRowsGetRemoveButtonsFromTheSecondRowOn)
{
    open(1280, true);
    openSection("descriptionSection");
    // Brings the form to exactly one row, whatever it started with: extra rows are removed, and a
    // row is added if there is none. The loop ends because each call shortens the list by one.
    while (controller->specificationControllers.peek().size() > 1)
        controller->removeSpecificationRow(0);
    if (controller->specificationControllers.peek().isEmpty())
        controller->addSpecificationRow();
    settle();
    ASSERT_NE(field("specificationKey_0"), nullptr);
    EXPECT_EQ(field("specificationKey_0")->labelText(), "Enter Attribute Name");
    EXPECT_EQ(field("specificationValue_0")->labelText(), "Enter Attribute Value");
    EXPECT_EQ(child("specificationRemove_0"), nullptr) << "one row has no remove button";
    click(child("addSpecificationRow"));
    EXPECT_EQ(controller->specificationControllers.peek().size(), 2);
    // With two rows both get a button, including the first, which had none while it stood alone.
    ASSERT_NE(child("specificationRemove_0"), nullptr);
    ASSERT_NE(child("specificationRemove_1"), nullptr);
    // Remembers the second row's controller before the first row goes. Finding the same pointer at
    // index 0 afterwards proves that the clicked row was removed and that the other kept its
    // controller, and with it its text.
    TextEditingController* second = controller->specificationControllers.peek()[1].key;
    click(child("specificationRemove_0"));
    ASSERT_EQ(controller->specificationControllers.peek().size(), 1);
    EXPECT_EQ(controller->specificationControllers.peek()[0].key, second);
    EXPECT_EQ(child("specificationRemove_0"), nullptr);
}

TEST_F(FormFieldsTest, ImagesAreLabelledByAddressAndPickedOnesReachTheController)
{
    using F = GenericProductServiceForm;
    // The label is the last part of the address; a missing or empty address falls back to the
    // fixed text.
    EXPECT_EQ(F::imageLabel(QStringLiteral("https://cdn.example/uploads/p12.jpg")), "p12.jpg");
    EXPECT_EQ(F::imageLabel(std::nullopt), "Other Business");
    EXPECT_EQ(F::imageLabel(QString()), "Other Business");
    // The section works with its own image type, so a stored image is converted on the way in and
    // back on the way out. The slot value and extra have to survive both steps, or a save would
    // lose which slot the picture belongs to.
    const ProductServiceImage stored{.slotValue = 3, .slotExtra = QStringLiteral("x"), .imageUrl = QStringLiteral("/uploads/p12.jpg")};
    const BusinessImage shown = F::toSectionImage(stored);
    EXPECT_EQ(shown.label, "p12.jpg");
    const ProductServiceImage back = F::fromSectionImage(shown);
    EXPECT_EQ(back.imageUrl, stored.imageUrl);
    EXPECT_EQ(back.slotValue, stored.slotValue);
    EXPECT_EQ(back.slotExtra, stored.slotExtra);

    QTemporaryDir dir;
    const QString picked = dir.filePath(QStringLiteral("big.png"));
    // The long side of 3000 is well above the 1600 checked below, so the picture must actually be
    // scaled down to pass.
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    ASSERT_TRUE(big.save(picked));
    // Replaces the file dialog with a task that is already finished and yields this path, so that
    // no window waits for a user. The path is captured by value because the picker is stored
    // beyond this statement.
    FilePickHelper::setPicker([picked](QWidget*, PickKind) { return bx::finishedTask(std::optional<QString>(picked)); });

    open(1280, false);
    controller->productServiceImages.set({ProductServiceImage{.imageUrl = QStringLiteral("https://cdn.example/uploads/p12.jpg")}});
    settle();
    auto* section = child<GenericBusinessImageSection>("productImages");
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->getOtherImagesList().size(), 1);
    EXPECT_EQ(section->getOtherImagesList()[0].label, "p12.jpg");

    // With nullopt the picked picture joins the list as a second entry and the stored one stays
    // where it is.
    section->pick(std::nullopt);
    settleReplies();
    // The picker is set through a static function and would otherwise stay in force for later
    // tests, naming a file in a directory that is deleted when this test ends.
    FilePickHelper::setPicker({});
    const auto images = controller->productServiceImages.peek();
    ASSERT_EQ(images.size(), 2);
    // Both the entry and its file are optional, so both are tested before the path is read.
    ASSERT_TRUE(images[1] && images[1]->file);
    EXPECT_NE(*images[1]->file, picked) << "the picked picture is stored as a smaller copy";
    const QImage copy(*images[1]->file);
    EXPECT_LE(std::max(copy.width(), copy.height()), 1600);
    // A picked picture has a file but no address yet, so its label is the fallback text.
    EXPECT_EQ(section->getOtherImagesList()[1].label, "Other Business");
}

} // namespace
