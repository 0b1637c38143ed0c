// The product block over the customer's own controller: when it shows, and the product and
// company texts, flags and suggestions that are the customer's own, not the engine's.

#include "tests/selection_cards/selection_cards_test_support.h"

#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/cards/product_and_service_selection_card.h"
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"

using namespace selection_cards_test;

namespace {

class CustomerProductTest : public SelectionCardTest {
protected:
    void SetUp() override
    {
        SelectionCardTest::SetUp();
        setRole("customer");
        server.reply("POST", "user_garage_list", FakeReply::json(R"({"status":1,"garage":[],"total_page":1})"));
        home = new GenericUserHomeController;
        booking = new UserJobSheetController(home);
    }
    void TearDown() override
    {
        host.reset();
        settle();
        delete booking;
        delete home;
        SelectionCardTest::TearDown();
    }
    GenericUserHomeController* home = nullptr;
    UserJobSheetController* booking = nullptr;
};

TEST_F(CustomerProductTest, TheBusinessNameDecidesTheProductFlow)
{
    const std::pair<const char*, bool> cases[] = {
        {"MOBILE REPAIR SHOP", true},          {" Computer Shop & Service ", true}, {"Electric Computer Shop & Service", false},
        {"Home Appliances", true},             {"Solar Service", true},              {"Car Garage", false},
        {"", false},                           {"Laundry", false},
    };
    for (const auto& [name, productFlow] : cases) {
        booking->coreBusiness.set(QString::fromUtf8(name));
        EXPECT_EQ(booking->isCoreBusinessProductFlow(), productFlow) << name;
    }
    // A customer login is no shop login, yet the block follows the business.
    booking->coreBusiness.set(QStringLiteral("MOBILE REPAIR SHOP"));
    auto* w = show<ProductAndServiceSelectionCard>([this] { return new ProductAndServiceSelectionCard(booking); });
    EXPECT_TRUE(w->isVisible());
    booking->coreBusiness.set(QStringLiteral("Car Garage"));
    settle();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CustomerProductTest, TheProductAndCompanyAreTheCustomersOwn)
{
    booking->coreBusiness.set(QStringLiteral("MOBILE REPAIR SHOP"));
    DashboardShopProductListItems phone;
    phone.id = 901;
    phone.name = QStringLiteral("Galaxy A54");
    phone.brandName = QStringLiteral(" Samsung ");
    booking->onProductNameSuggestionTap(phone);
    EXPECT_EQ(booking->productNameController().text(), "Galaxy A54");
    EXPECT_EQ(booking->productBrandController().text(), "Samsung") << "the brand name stands in for a missing maker";
    EXPECT_TRUE(booking->productNameSuccess().peek());
    EXPECT_TRUE(booking->productBrandSuccess().peek());
    EXPECT_EQ(booking->brandNameController->text(), "") << "the engine's company text is untouched";
    EXPECT_EQ(booking->GenericJobsheetController::productNameController().text(), "");

    // The company suggestion writes the company and leaves the suggestions.
    ProductBrand brand;
    brand.brandManufacturer = QStringLiteral("Xiaomi");
    booking->brandSuggestions.set({brand});
    booking->onProductBrandSuggestionTap(brand);
    EXPECT_EQ(booking->productBrandController().text(), "Xiaomi");
    EXPECT_EQ(booking->brandSuggestions.peek().size(), 1);

    // Typing another name drops the chosen product and searches at once.
    server.reply("POST", "product_list", FakeReply::json(R"({"status":1,"items":[{"id":902,"name":"Redmi Note 13"}],"totalPages":1})"));
    booking->onProductNameChanged(QStringLiteral(" redmi "));
    settle();
    EXPECT_FALSE(booking->selectedProduct().peek());
    EXPECT_EQ(sent("product_list"), 1u) << "no pause before the search";
    EXPECT_EQ(lastBody("product_list")["search"], "redmi");
    ASSERT_EQ(booking->productSuggestions().peek().size(), 1);
    // A blank name clears the product and the suggestions without asking.
    booking->onProductNameChanged(QStringLiteral("  "));
    EXPECT_TRUE(booking->productSuggestions().peek().isEmpty());
    EXPECT_EQ(sent("product_list"), 1u);

    // A reset empties the customer's texts and flags.
    booking->resetForm();
    EXPECT_EQ(booking->productNameController().text(), "");
    EXPECT_EQ(booking->productBrandController().text(), "");
    EXPECT_FALSE(booking->productBrandSuccess().peek());
}

} // namespace
