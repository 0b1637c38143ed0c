// The service and product block of a product-flow shop: when it shows, the service pick, the
// candidate list, the row taps, "Add New Product", "Back to Product" and the rights they need.

#include "tests/selection_cards/selection_cards_test_support.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/cards/product_and_service_selection_card.h"

#include <QTest>

using namespace selection_cards_test;

namespace {

// Tests the product and service block on its own over a job sheet engine. A test seeds the
// engine's reactive values, shows the card over that engine, acts by click or by calling a
// handler, and then reads both the rows and the engine. The order matters: the card is built over
// the engine that shop() returns, and widgets are read after settle(). The record builders supply
// owned products and suggestions; an empty brand leaves that field unset instead of storing an
// empty text.
DashboardShopProductListItems product(qint64 id, const char* name, const char* brand = "")
{
    DashboardShopProductListItems p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    if (*brand)
        p.brandManufacturer = QString::fromUtf8(brand);
    return p;
}

// Every product gets the brand Samsung, which is the text expected in the brand field after a row
// is tapped. Ids are taken as given, so a caller can pass 0 to build an entry that must not be
// listed.
CustomerListData owning(std::initializer_list<std::pair<qint64, const char*>> products)
{
    CustomerListData c = person(3, QStringLiteral("Asha"), QStringLiteral("9812345670"));
    QList<CustomerListDataProductList> list;
    for (const auto& [id, name] : products)
        list.push_back({.productId = id, .name = QString::fromUtf8(name), .brandManufacturer = QStringLiteral("Samsung")});
    c.productList = list;
    return c;
}

class ProductCardTest : public SelectionCardTest {
protected:
    // The defaults are a pair for which the block shows, so a test names a role or business only
    // when that is its subject. The business is set before a card exists, so the first build
    // already sees it.
    GenericJobsheetController* shop(const char* role = "shop", const char* business = "MOBILE REPAIR SHOP")
    {
        auto* c = engine(role);
        c->coreBusiness.set(QString::fromUtf8(business));
        return c;
    }
    // Each call replaces the host, so a card pointer from an earlier call must not be used
    // afterwards.
    ProductAndServiceSelectionCard* card(GenericJobsheetController* c, QSize size = {1280, 800})
    {
        return show<ProductAndServiceSelectionCard>([c] { return new ProductAndServiceSelectionCard(c); }, size);
    }
    // A hidden box reads as an empty list, so rows left in a box that is not shown cannot satisfy
    // a comparison.
    QStringList rowTitles(ProductAndServiceSelectionCard* w) const
    {
        return w->candidateBox()->isVisible() ? titles(w->candidateBox()) : QStringList();
    }
};

TEST_F(ProductCardTest, OnlyAProductFlowShopShowsTheBlock)
{
    // Role and business must both fit: the garage fails despite its repair business, the laundry
    // and the tyre shop fail despite the shop role. The last case passes with outer spaces and
    // small letters, so the business is compared trimmed and without regard to case.
    for (const auto& [role, business, shown] : {std::tuple{"garage", "MOBILE REPAIR SHOP", false}, std::tuple{"shop", "LAUNDRY", false},
                                                std::tuple{"shop", "TYRE SHOP", false}, std::tuple{"shop", " mobile repair shop ", true}}) {
        auto* w = card(shop(role, business));
        EXPECT_EQ(w->isVisible(), shown) << role << " " << business;
        host.reset();
        settle();
    }
}

TEST_F(ProductCardTest, WithNothingChosenOnlyAddNewProductShows)
{
    auto* w = card(shop());
    EXPECT_FALSE(w->candidateBox()->isVisible());
    EXPECT_TRUE(w->addNewProductButton()->isVisible());
    EXPECT_FALSE(w->productForm()->isVisible());
}

TEST_F(ProductCardTest, ANewSuggestionStandsFirstMarkedAndASecondTapDropsIt)
{
    auto* c = shop();
    c->selectedCustomer.set(owning({{11, "Galaxy S21"}, {0, "Broken id"}}));
    c->loadedProduct.set(product(11, "Galaxy S21"));
    auto* w = card(c);
    EXPECT_EQ(rowTitles(w), QStringList({"○  Galaxy S21"})) << "a product also owned is listed once; id 0 never";

    // Id 20 is neither owned nor loaded, so its row comes from the selection alone.
    c->selectedProduct().set(product(20, "Pixel 7", "Google"));
    settle();
    EXPECT_EQ(rowTitles(w), QStringList({"◉  Pixel 7", "○  Galaxy S21"}));
    // isHidden() asks for the button's own flag, while isVisible() also depends on its ancestors.
    EXPECT_FALSE(w->addNewProductButton()->isHidden());

    // Texts and flags are filled by hand first; fields that were empty from the start would pass
    // the checks below even if the tap reset nothing.
    c->productNameController().setText(QStringLiteral("Pixel 7"));
    c->brandNameController->setText(QStringLiteral("Google"));
    c->skuProductServiceCodeBarcodeController->setText(QStringLiteral("G7"));
    c->productDescriptionController->setText(QStringLiteral("cracked"));
    for (bx::Rx<bool>* flag : {&c->productNameSuccess(), &c->brandNameSuccess, &c->skuProductServiceCodeBarcodeSuccess, &c->productDescriptionError})
        flag->set(true);
    // Row 0 is Pixel 7, already selected, so this one click is the second tap on it.
    QTest::mouseClick(w->candidateBox()->rows<JobsheetResultRow>()[0], Qt::LeftButton);
    settle();
    EXPECT_FALSE(c->selectedProduct().peek());
    EXPECT_EQ(c->productNameController().text(), "");
    EXPECT_EQ(c->brandNameController->text(), "");
    EXPECT_EQ(c->skuProductServiceCodeBarcodeController->text(), "");
    EXPECT_EQ(c->productDescriptionController->text(), "");
    // All eight flags are read, not just the four raised above: emptying the texts must not raise
    // an error in place of a success.
    for (const bx::Rx<bool>* flag : {&c->productNameError(), &c->productNameSuccess(), &c->brandNameError, &c->brandNameSuccess,
                                     &c->skuProductServiceCodeBarcodeError, &c->skuProductServiceCodeBarcodeSuccess, &c->productDescriptionError,
                                     &c->productDescriptionSuccess})
        EXPECT_FALSE(flag->peek());
    EXPECT_EQ(rowTitles(w), QStringList({"○  Galaxy S21"}));
}

TEST_F(ProductCardTest, TappingAnOwnedProductSelectsItWithItsBrand)
{
    auto* c = shop();
    c->selectedCustomer.set(owning({{11, "Galaxy S21"}}));
    // The owned record carries no code, so picking it must leave this text alone.
    c->skuProductServiceCodeBarcodeController->setText(QStringLiteral("kept"));
    auto* w = card(c);
    QTest::mouseClick(w->candidateBox()->rows<JobsheetResultRow>()[0], Qt::LeftButton);
    settle();
    ASSERT_TRUE(c->selectedProduct().peek());
    EXPECT_EQ(c->selectedProduct().peek()->id, 11);
    EXPECT_EQ(c->productNameController().text(), "Galaxy S21");
    EXPECT_EQ(c->brandNameController->text(), "Samsung");
    EXPECT_EQ(c->skuProductServiceCodeBarcodeController->text(), "kept");
    EXPECT_TRUE(c->productNameSuccess().peek());
    EXPECT_NE(w->findChild<QPushButton*>("editProduct"), nullptr) << "the selected row's edit button";
}

TEST_F(ProductCardTest, EmptyingTheServiceEmptiesBothSuggestionListsAndAPickWithoutItemsKeepsTheError)
{
    auto* c = shop();
    SubCategoryServiceListData screen;
    screen.id = 1;
    screen.name = QStringLiteral("Screen Repair");
    c->coreServices.set({screen});
    // The error starts raised, so the two identical picks below can be told apart: the first
    // leaves it, the second clears it. Between them only the picker's selectedServices gains an
    // item.
    c->serviceSelectionError.set(true);
    auto* w = card(c);
    w->onServiceChosen(screen);
    EXPECT_TRUE(c->serviceSelectionError.peek()) << "the item picker is empty";
    EXPECT_EQ(c->selectedCoreService.peek()->name, "Screen Repair");

    // Both lists are filled first, so finding them empty after the null choice is the handler's
    // doing.
    c->productSuggestions().set({std::make_shared<DashboardShopProductListItems>(product(5, "X"))});
    ProductBrand brand;
    brand.brandManufacturer = QStringLiteral("Apple");
    c->brandSuggestions.set({brand});
    w->onServiceChosen(std::nullopt);
    EXPECT_TRUE(c->productSuggestions().peek().isEmpty());
    EXPECT_TRUE(c->brandSuggestions.peek().isEmpty());

    c->serviceSelectionController->selectedServices.set({service(1, 100)});
    w->onServiceChosen(screen);
    EXPECT_FALSE(c->serviceSelectionError.peek());
    EXPECT_TRUE(c->serviceSelectionSuccess.peek());
}

TEST_F(ProductCardTest, BackToProductAfterAddNewLeavesNameAndCompanyEmpty)
{
    auto* c = shop();
    c->selectedCustomer.set(owning({{11, "Galaxy S21"}}));
    // The chosen product is also an owned one, so after the detour its row must come back, but
    // unmarked.
    c->selectedProduct().set(product(11, "Galaxy S21"));
    c->productNameController().setText(QStringLiteral("Galaxy S21"));
    auto* w = card(c);
    QTest::mouseClick(w->addNewProductButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(w->productForm()->isVisible());
    EXPECT_FALSE(w->addNewProductButton()->isVisible());
    // Both errors stand as soon as the form opens, before anything is typed there, even though a
    // product name was filled in before the click.
    EXPECT_TRUE(c->productNameError().peek());
    EXPECT_TRUE(c->brandNameError.peek());
    // The same card is resized, not rebuilt. The size check proves only that a picture was saved,
    // not how it looks.
    for (const int width : {1280, 390}) {
        host->window()->resize(width, 900);
        settle();
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("selection_cards/product_block_%1").arg(width)).size() > 0);
    }
    QTest::mouseClick(w->findChild<QPushButton*>("backToProduct"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(c->isAddNewProduct.peek());
    EXPECT_EQ(c->productNameController().text(), "");
    EXPECT_EQ(c->brandNameController->text(), "");
    EXPECT_FALSE(c->selectedProduct().peek());
    EXPECT_FALSE(c->productNameError().peek());
    EXPECT_EQ(rowTitles(w), QStringList({"○  Galaxy S21"}));
}

TEST_F(ProductCardTest, AnEmployeeWithoutTheAddRightIsDeniedAlsoBeforeRightsAreRegistered)
{
    auto* c = shop("shop_employee");
    auto* w = card(c);
    // No rights controller yet: an employee is denied.
    QTest::mouseClick(w->addNewProductButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(c->isAddNewProduct.peek());
    ASSERT_TRUE(host->toast().has_value());
    EXPECT_EQ(host->toast()->text, QStringLiteral("Permission Denied: You do not have permission to add items. Please contact your administrator."));

    // Only ADD JOB CARD is granted. Waiting for that right proves the answer has arrived, so the
    // refusal below comes from a right known to be missing and not from rights still loading.
    server.reply("POST", "check_permission", FakeReply::json(rights({"ADD JOB CARD"})));
    auto* rightsHolder = bx::put(new EmployeePermissionController);
    ASSERT_TRUE(bx::test::waitUntil([&] { return rightsHolder->permission(QStringLiteral("ADD JOB CARD")); }));
    settle();
    w->onAddNewProduct();
    settle();
    EXPECT_FALSE(c->isAddNewProduct.peek()) << "the block stays";
}

TEST_F(ProductCardTest, AShopOwnerIsNeverAsked)
{
    auto* c = shop("shop");
    auto* w = card(c);
    QTest::mouseClick(w->addNewProductButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(c->isAddNewProduct.peek());
    EXPECT_FALSE(host->toast().has_value());
    // The owner gets through without any request, so the form opens by role and not by a granted
    // answer.
    EXPECT_EQ(sent("check_permission"), 0u);
}

} // namespace
