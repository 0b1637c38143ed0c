// The customer form page's save button: it saves through the customer controller, with the
// controller's checks, body and texts, not the form kit's own request.

#include "tests/customer_party/customer_party_test_support.h"

#include "app/widget/common/normal_button.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"

#include <QTest>

using namespace customer_party_test;
using feature_test::error;
using feature_test::success;

namespace {

void pressButton(NormalButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->faceRect().center()); }

} // namespace

TEST_F(CustomerPartyTest, TheCustomerFormsSaveButtonRunsTheControllersChecksAndSendsItsBody)
{
    server.reply("POST", "/api/customer_add_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
    make();
    feature_test::ScreenHost host(QSize(390, 844));
    host.push([] { return new QWidget; }, QStringLiteral("/home"));
    host.push([] { return new CustomerForm({}); }, QStringLiteral("/customerForm"));
    auto* form = host.visible<CustomerForm>(QStringLiteral("customerForm"));
    ASSERT_NE(form, nullptr);
    const int depth = host.navigator->depth();

    // Empty: the controller's own check answers (its words shown once the failed submit's
    // feedback runs after the frame), nothing is sent.
    pressButton(form->saveButton());
    ASSERT_TRUE(bx::test::waitUntil([&] {
        clock.clock.advance(0);
        return host.toast().has_value();
    }));
    EXPECT_EQ(host.toast(), error("Mobile number cannot be empty"));
    EXPECT_EQ(sent("customer_add_update"), 0u);

    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    form->controller()->mobile()->setText(QStringLiteral("9876543210"));
    form->controller()->ownerName()->setText(QStringLiteral("Ravi Patel"));
    pressButton(form->saveButton());
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_add_update") == 1 && host.toast().has_value(); }));
    const ordered_json body = lastBody("customer_add_update");
    EXPECT_EQ(body["mobile_number"], "9876543210");
    EXPECT_EQ(body["business_phoneno"], "9876543210");
    EXPECT_EQ(body["name"], "Ravi Patel");
    EXPECT_FALSE(body.contains("phoneno")) << "the kit's own key: " << body.dump();
    EXPECT_EQ(host.toast(), success("Customer added"));
    // A narrow window's page is left with true.
    ASSERT_TRUE(bx::test::waitUntil([&] { return host.navigator->depth() < depth; }));
    ASSERT_TRUE(waitForReplies());
}
