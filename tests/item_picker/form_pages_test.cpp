// The catalogue form and the AMC plan form as the picker pushes them: what the user types goes
// to the server, and a narrow window's form closes with true after the save.

#include "tests/item_picker/item_picker_test_support.h"

#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/screen/amc/controllers/amc_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QTest>

using namespace item_picker_test;

namespace {

// Types through real key events, so the field's own input handling runs as it does for a user. A
// failed ASSERT leaves only this helper, not the calling test, which goes on with the field
// untouched.
void typeInto(feature_test::ScreenHost* host, const char* field, const QString& text)
{
    QWidget* box = host->visible(QString::fromLatin1(field));
    ASSERT_NE(box, nullptr) << field;
    auto* edit = box->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << field;
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

} // namespace

// Goes the whole way from the picker through the real form to the create request and back, ending
// with the new service picked.
TEST_F(PickerTest, TheCatalogueFormSavesWhatWasTypedAndClosesWithTrue)
{
    server.reply("POST", "/api/account_setting_list", FakeReply::json(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1}})"));
    server.reply("POST", "/api/gst_tax_list", FakeReply::json(R"({"status":1,"data":[{"id":1,"gst_percentage":"18"}]})"));
    server.reply("POST", "/api/service_create", FakeReply::json(R"({"status":1,"message":"Service Created","service_id":50})"));
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({{{"id", 50}, {"name", "Ceramic Coating"}, {"price", 4000}}})));
    // The window is narrow so that the form opens as a page of its own, which closes with a result
    // after the save.
    auto host = std::make_unique<feature_test::ScreenHost>(QSize(420, 760));
    // Gives the form a page to lie on and to return to when it closes.
    host->push([] { return new QWidget; }, QStringLiteral("/jobcard"));
    auto* c = picker();
    // The call runs until the form is open and then waits for its result. The task is kept so that
    // the test can work in the form meanwhile and await the end later.
    auto open = std::make_optional(c->openAddService(nullptr, QStringLiteral("Ceramic Coating")));
    ASSERT_TRUE(bx::test::waitUntil([&] { return host->visible(QStringLiteral("productServiceForm")) != nullptr; }));
    typeInto(host.get(), "sellingPriceField", QStringLiteral("4000"));
    // The unit and the HSN code as their pickers leave them (a new item needs a unit and a code
    // taken from the suggestions), then the rate chosen in its drop-down.
    auto* form = bx::find<GenericProductServiceController>(QStringLiteral("selection_add_service"));
    ASSERT_NE(form, nullptr);
    form->unitOfMeasure.set(QStringLiteral("Nos"));
    form->hsnCodeController->setText(QStringLiteral("998719"));
    form->isHsnCodeSelected.set(true);
    auto* rate = host->visible<BorderTextField>(QStringLiteral("gstTaxField"));
    ASSERT_NE(rate, nullptr);
    ASSERT_TRUE(rate->isDropdownMode());
    // The slabs come from the server after the form is shown, so the drop-down may still be empty
    // at first, and front() needs at least one entry.
    ASSERT_TRUE(bx::test::waitUntil([&] { return rate->props().items && !rate->props().items->empty(); })) << "the GST slabs";
    EXPECT_EQ(rate->props().items->front().name, "18%");
    // Chooses the slab through the drop-down's own callback, by its id. The entry reads "18%", but
    // the request must carry "18".
    rate->props().onItemSelected(rate->props().items->front().id);
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), "item_picker/catalogue_form").size() > 0);
    auto* save = host->visible<NormalButton>(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    // The task is moved out and awaited here, so open must not be used afterwards.
    ASSERT_TRUE(finishes(std::move(*open))) << "the form closes after the save";
    const ordered_json body = lastBody("service_create");
    EXPECT_EQ(body["name"], "Ceramic Coating");
    // The price leaves as the text that was typed, not as a number.
    EXPECT_EQ(body["selling_price"], "4000");
    EXPECT_EQ(body["hsn_code"], "998719");
    EXPECT_EQ(body["gst_tax"], "18");
    EXPECT_EQ(body["unit_of_measure"], "Nos");
    ASSERT_EQ(c->selectedServices.peek().size(), 1);
    EXPECT_EQ(c->selectedServices.peek()[0].id, 50);
    EXPECT_EQ(host->visible(QStringLiteral("productServiceForm")), nullptr) << "closed";
    // Waits for the last requests, so that no reply arrives once the host and the picker are being
    // torn down.
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
}

// One form is saved twice: the first click is refused for want of a name, the second succeeds
// after the name is typed.
TEST_F(PickerTest, ThePlanFormRefusesAPlanWithoutANameAndCreatesOneWithIt)
{
    server.reply("POST", "/api/amc_plan_create", FakeReply::json(R"({"status":1,"message":"Package created successfully"})"));
    server.reply("POST", "/api/amc_plan_list", FakeReply::json(R"({"status":1,"plans":[{"id":3,"name":"Gold"}]})"));
    auto host = std::make_unique<feature_test::ScreenHost>(QSize(420, 760));
    host->push([] { return new QWidget; }, QStringLiteral("/jobcard"));
    auto* c = picker();
    auto open = std::make_optional(c->openAddAmcPlan(nullptr));
    ASSERT_TRUE(bx::test::waitUntil([&] { return host->visible(QStringLiteral("amcForm")) != nullptr; }));
    auto* save = host->visible<NormalButton>(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    // Lets the click take effect before checking that no request was sent.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("amc_plan_create"), 0u);
    // The controller can be looked up only while the form is open, so finding it also shows that
    // the refusal did not close the form.
    EXPECT_TRUE(bx::find<AmcController>()->planNameError.peek());
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), "item_picker/amc_form_error").size() > 0);

    // The same form and save button are used again, which works because the refused save left them
    // in place.
    typeInto(host.get(), "planNameField", QStringLiteral("Gold"));
    typeInto(host.get(), "priceField", QStringLiteral("4999.50"));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(finishes(std::move(*open))) << "the form closes after the save";
    EXPECT_EQ(lastBody("amc_plan_create").value("name", ""), "Gold");
    // The typed "4999.50" must keep its last zero, which a detour through a number would lose.
    EXPECT_EQ(lastBody("amc_plan_create").value("price_inr", ""), "4999.50");
    EXPECT_EQ(c->availableAmcPlans.peek().size(), 1);
    // The plan form's controller is gone after closing, so the next opening starts with an empty
    // form.
    EXPECT_FALSE(bx::isRegistered<AmcController>());
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
}
