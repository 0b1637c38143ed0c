// The catalogue form page: the save press (validation opening the section in error, employee
// rights closed until known, the busy button), the screen's handlers, the edit loader after
// the settings and master lists, the core business on each return, the quiet load, and the
// keyboard (first field, Tab, Enter).

#include "platform/state/async.h"
#include "tests/product_form/product_form_test_support.h"

#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/validation/form_validation_ux.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace product_form_test;

namespace {

// Adds the smallest valid product and the refusal text to the shared form fixture, so each test
// changes just the one thing it is about.
class FormScreenTest : public ProductFormTest {
protected:
    // These three values are enough for a product to pass validation and be sent. A test that
    // expects no request can therefore put it down to its own extra step.
    void fillValidPart()
    {
        controller->nameController->setText(QStringLiteral("Brake Pad"));
        controller->sellingPriceController->setText(QStringLiteral("450"));
        controller->unitOfMeasure.set(QStringLiteral("Pieces (Pcs)"));
    }
    static constexpr const char* kAddDenied = "You do not have permission to add items. Please contact your administrator.";
};

TEST_F(FormScreenTest, AnErrorInsideAClosedSectionOpensItAndScrollsToTheField)
{
    accountSettings(0, 0);
    open(1280, false);
    fillValidPart();
    // The rest of the form is valid, so this non-numeric minimum stock is the one thing that stops
    // the save, and it sits in a section that is still closed.
    controller->minStockQtyController->setText(QStringLiteral("abc"));
    // Opening the page sends requests of its own; dropping them here makes the later count speak
    // for the save press.
    server.clearRequests();
    pressSave();
    // Sections open after a delay and the scroll is animated after that, so the field's position
    // is final only once both times have passed; the extra 100 ms is slack.
    later(FormValidationUX::kOpenSectionsDelayMs + FormValidationUX::kScrollDurationMs + 100);
    EXPECT_TRUE(form()->isStockOpen.peek()) << "the section holding the error opened";
    EXPECT_TRUE(field("minStockField")->isVisibleTo(host.get()));
    EXPECT_TRUE(field("minStockField")->props().isError);
    auto* scroll = child<QScrollArea>("productFormScroll");
    ASSERT_NE(scroll, nullptr);
    // Gives the field's top edge relative to the visible area, where 0 up to the viewport's height
    // means on screen. A position within the scrolled content would not tell that.
    const QPoint at = field("minStockField")->mapTo(scroll->viewport(), QPoint(0, 0));
    EXPECT_GE(at.y(), 0);
    EXPECT_LT(at.y(), scroll->viewport()->height()) << "scrolled into view";
    EXPECT_EQ(server.requestsTo("/api/product_create").size(), 0u);
}

TEST_F(FormScreenTest, AnEmployeeWithoutTheAddRightSeesOnlyThePermissionMessage)
{
    // The rights are set before the page opens, since it asks for them while loading. This
    // employee may view products but not add them.
    employeeWith({QStringLiteral("VIEW PRODUCT")});
    open(1280, false);
    // The rights must have arrived by now, so that the block below comes from a missing right and
    // not from the loading state that the next test covers.
    ASSERT_TRUE(page()->areRightsKnown());
    EXPECT_TRUE(page()->isActionBlocked());
    server.clearRequests();
    pressSave();
    const auto shown = toast();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->text.contains(QString::fromLatin1(kAddDenied))) << shown->text.toStdString();
    // The permission is checked before validation: the form was left empty, and yet the press did
    // not count as an attempt to submit.
    EXPECT_FALSE(FormValidationUX::submitAttempted().peek()) << "nothing was validated";
    EXPECT_EQ(server.requestsTo("/api/product_create").size(), 0u);
}

TEST_F(FormScreenTest, WhileAnEmployeesRightsLoadTheSaveIsRefused)
{
    accountSettings(0, 0);
    storeLoginType("garage_employee");
    // Holds back the permission reply, which keeps the page in the state between opening and
    // knowing the rights for as long as the test needs.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "check_permission",
                 FakeReply::json(R"({"status":1,"permission":[{"id":1,"name":"All","permission_type":[{"name":"ADD PRODUCT","check_sub_permission":true}]}]})")
                     .heldBy(gate));
    open(1280, false);
    fillValidPart();
    // Unknown rights count as blocked, although the reply being held would grant the right to add.
    EXPECT_FALSE(page()->areRightsKnown());
    EXPECT_TRUE(page()->isActionBlocked());
    server.clearRequests();
    pressSave();
    ASSERT_TRUE(toast().has_value());
    EXPECT_TRUE(toast()->text.contains(QString::fromLatin1(kAddDenied)));
    // The form is filled in correctly, so the refusal is due to the rights alone, and as above it
    // comes before any validation.
    EXPECT_FALSE(FormValidationUX::submitAttempted().peek());
    EXPECT_EQ(server.requestsTo("/api/product_create").size(), 0u);

    // Once the right arrives the same press saves.
    gate->open();
    // The reply is handled asynchronously after the gate opens, so the test waits for the page to
    // know the rights before it presses again.
    ASSERT_TRUE(settleUntil([&] { return page()->areRightsKnown(); }));
    EXPECT_FALSE(page()->isActionBlocked());
    server.reply("POST", "product_create", FakeReply::json(R"({"status":1,"message":"Part added","data":{"id":9}})"));
    // Removes the earlier refusal so that the second press starts with no message left on the
    // screen.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    pressSave();
    EXPECT_TRUE(settleUntil([&] { return server.requestsTo("/api/product_create").size() == 1u; }));
}

TEST_F(FormScreenTest, AnOwnerIsNeverBlockedAndANarrowSaveClosesWithTrue)
{
    accountSettings(0, 0);
    server.reply("POST", "product_create", FakeReply::json(R"({"status":1,"message":"Part added","data":{"id":9}})"));
    // The page is built by hand instead of through open(), because the test needs the value that
    // the route returns when it closes.
    controller = makeController(false);
    host = std::make_unique<ScreenHost>(QSize(390, 800));
    // A page underneath gives the form something to return to when the save closes it.
    host->push([] { return new QWidget; }, QStringLiteral("/opener"));
    GenericProductServiceController* c = controller;
    auto result = std::make_shared<std::optional<QVariant>>();
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The shared pointer keeps the result slot alive for as long as the coroutine may
    // write to it.
    bx::startDetached([](ScreenHost* h, GenericProductServiceController* c, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<void> {
        *out = co_await h->navigator->toPage([c] { return new ProductServiceForm(c, {}); }, QStringLiteral("/productServiceForm/product"));
    }(host.get(), c, result), QStringLiteral("open"));
    settleReplies();
    EXPECT_FALSE(page()->isActionBlocked());
    fillValidPart();
    pressSave();
    ASSERT_TRUE(settleUntil([&] { return server.requestsTo("/api/product_create").size() == 1u; }));
    const ordered_json body = server.requestsTo("/api/product_create").back().json();
    EXPECT_EQ(body.value("name", std::string()), "Brake Pad");
    // Looks through all the toasts and not just the latest, so a refusal shown briefly before the
    // success message would be found too.
    for (const auto& t : host->findChildren<QWidget*>(QStringLiteral("modernToast")))
        EXPECT_NE(t->property("text").toString(), QString::fromLatin1(kAddDenied));
    // The coroutine fills the slot when the page has closed, which comes after the request was
    // counted, so it needs a wait of its own.
    ASSERT_TRUE(settleUntil([&] { return result->has_value(); })) << (toast() ? toast()->text.toStdString() : std::string("no toast"))
                                                                 << " depth " << host->navigator->depth();
    // The first star goes through the shared pointer, the second through the optional, which the
    // line above has proved to hold a value.
    EXPECT_EQ(**result, QVariant(true));
}

TEST_F(FormScreenTest, WhileLoadingTheButtonShowsItsDotsAndIgnoresClicks)
{
    open(1280, false);
    fillValidPart();
    // Sets the flag by hand, so the busy state lasts until the test ends it and does not hang on a
    // request in flight.
    controller->isLoading().set(true);
    settle();
    EXPECT_TRUE(form()->saveButton()->isBusy());
    server.clearRequests();
    // The form is filled in and would be sent if the click got through, so the busy button alone
    // explains the missing request.
    pressSave();
    EXPECT_FALSE(FormValidationUX::submitAttempted().peek()) << "the busy button took no press";
    EXPECT_EQ(server.requestsTo("/api/product_create").size(), 0u);
    controller->isLoading().set(false);
    settle();
    EXPECT_FALSE(form()->saveButton()->isBusy());
}

TEST_F(FormScreenTest, TheHandlersSetTheFlagsAsTheBusinessAndTheFormSay)
{
    open(1280, false);
    // The handlers are called directly on the page, without their widgets, so each check shows
    // what a handler does to the controller's flags.
    ProductServiceForm* s = page();
    auto* settings = AccountSettingController::findOrCreate();

    // GST rate cleared: in error only when the business bills GST.
    settings->isGst.set(1);
    s->onGstTaxSelected(GstTaxData{.id = 2, .gstPercentage = QStringLiteral("18")});
    EXPECT_EQ(controller->gstTaxController->text(), "18");
    EXPECT_TRUE(controller->isGstTaxValid.peek());
    // Clearing the rate empties the text in both cases; the error depends on the setting, raised
    // with isGst at 1 and taken back with 0.
    s->onGstTaxSelected(std::nullopt);
    EXPECT_TRUE(controller->gstTaxError.peek());
    EXPECT_EQ(controller->gstTaxController->text(), "");
    settings->isGst.set(0);
    s->onGstTaxSelected(std::nullopt);
    EXPECT_FALSE(controller->gstTaxError.peek());

    // Product category cleared: in error for a tyre shop's part only.
    controller->coreBusiness.set(QStringLiteral("Mobile Repair Shop"));
    // Starts from valid, so the false found after the call must come from the handler. The valid
    // look goes for every business, while the error is raised for the tyre shop.
    controller->isProductCategoryValid.set(true);
    s->onProductCategoryChanged(QString());
    EXPECT_FALSE(controller->productCategoryError.peek());
    EXPECT_FALSE(controller->isProductCategoryValid.peek());
    controller->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    s->onProductCategoryChanged(QString());
    EXPECT_TRUE(controller->productCategoryError.peek());

    // Purchase price: the valid look only once a save attempt set showValidation.
    controller->showValidation.set(false);
    // The same price is entered twice, and showValidation is the one difference between the two
    // calls.
    s->onPurchasePriceChanged(QStringLiteral("300"));
    EXPECT_FALSE(controller->isPurchasePriceValid.peek());
    controller->showValidation.set(true);
    s->onPurchasePriceChanged(QStringLiteral("300"));
    EXPECT_TRUE(controller->isPurchasePriceValid.peek());

    // Selling price cleared: its error at once. MRP cleared off the marketplace: only the look goes.
    s->onSellingPriceChanged(QString());
    EXPECT_TRUE(controller->sellingPriceError.peek());
    EXPECT_FALSE(controller->isSellingPriceValid.peek());
    controller->isSellProduct.set(QStringLiteral("No"));
    controller->isMrpValid.set(true);
    s->onMrpChanged(QString());
    EXPECT_FALSE(controller->mrpError.peek());
    EXPECT_FALSE(controller->isMrpValid.peek());
    // Lower-case "yes" has to count as selling just like the "Yes" that the choices store, so an
    // empty MRP is now an error.
    controller->isSellProduct.set(QStringLiteral("yes"));
    s->onMrpChanged(QString());
    EXPECT_TRUE(controller->mrpError.peek());
}

TEST_F(FormScreenTest, ChoosingAVehicleTypeEmptiesTheVariantBeforeItsVariantsLoad)
{
    coreBusiness(QStringLiteral("Tyre Shop"));
    open(1280, false);
    // The held reply keeps the variant request open, so the emptied state can be examined before
    // new data fills it again.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "vehicle_variant_suggestion", FakeReply::json(R"({"status":1,"v_variant":[{"name":"ZX"}]})").heldBy(gate));
    CustomListController* lists = controller->customListController;
    // The old variant is seeded in four places: the text, the suggestions, the master list and the
    // valid flag. If one survived, the form could offer or save a variant of another type.
    controller->vehicleVariantController->setText(QStringLiteral("Old Variant"));
    controller->vehicleVariantSuggestions.set({VehicleVariantVVariant{.name = QStringLiteral("Old")}});
    lists->vehicleVariantList.set({VehicleVariantVVariant{.name = QStringLiteral("Old")}});
    controller->isVehicleVariantValid.set(true);
    server.clearRequests();
    page()->onVehicleTypeSelected(VehicleTypeVehicleType{.id = 7, .name = QStringLiteral("Scooter")});
    EXPECT_EQ(controller->vehicleVariantController->text(), "");
    EXPECT_TRUE(controller->vehicleVariantSuggestions.peek().isEmpty());
    EXPECT_TRUE(lists->vehicleVariantList.peek().isEmpty()) << "emptied before the new type's variants come";
    EXPECT_FALSE(controller->isVehicleVariantValid.peek());
    ASSERT_TRUE(settleUntil([&] { return server.requestsTo("/api/vehicle_variant_suggestion").size() == 1u; }));
    // The numeric id 7 goes out as a string.
    EXPECT_EQ(server.requestsTo("/api/vehicle_variant_suggestion").back().json().value("vehicle_type_id", std::string()), "7");
    gate->open();
    // The list was empty until now, so the one entry must come from the released reply.
    EXPECT_TRUE(settleUntil([&] { return lists->vehicleVariantList.peek().size() == 1; }));

    // Works one level higher: a new category makes the chosen type meaningless, so the type is
    // dropped and the type list is requested again for category 2.
    page()->onVehicleCategorySelected(VehicleCategoryVehicleCategory{.id = 2, .name = QStringLiteral("Four Wheeler")});
    settleReplies();
    EXPECT_FALSE(lists->selectedVehicleType.peek().has_value()) << "a new category drops the type";
    EXPECT_EQ(server.requestsTo("/api/vehicle_typelist").back().json().value("vehicle_categorie_id", std::string()), "2");
}

TEST_F(FormScreenTest, TheEditLoaderRunsOnceWithTheIdAfterTheSettingsAndMasterLists)
{
    // Holds back one of the master lists, so the test can look at the moment when the page is open
    // but not yet ready for the item.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "gst_tax_list", FakeReply::json(R"({"status":1,"data":[{"id":1,"gst_percentage":"5"}]})").heldBy(gate));
    auto calls = std::make_shared<QStringList>();
    // The value -1 means that the loader has not run. It then records how many tax rates were
    // loaded at the time of the call, so 1 proves that the list came first.
    auto slabsAtCall = std::make_shared<int>(-1);
    ProductServiceFormArgs args{.productServiceId = QStringLiteral("42")};
    args.onLoadForEdit = [this, calls, slabsAtCall](QString id) {
        *calls << id;
        *slabsAtCall = int(controller->customListController->gstTaxList.peek().size());
        return bx::finishedTask();
    };
    open(1280, false, true, args);
    EXPECT_TRUE(calls->isEmpty()) << "not before the master lists";
    gate->open();
    ASSERT_TRUE(settleUntil([&] { return !calls->isEmpty(); }));
    // Runs the pending work once more, so that a second call of the loader would show up in the
    // list compared next.
    settle();
    EXPECT_EQ(*calls, QStringList{"42"});
    EXPECT_EQ(*slabsAtCall, 1);
    EXPECT_TRUE(AccountSettingController::findOrCreate()->hasFetched);

    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    storeLoginType("shop");
    coreBusiness(QStringLiteral("Mobile Repair Shop"));
    auto none = std::make_shared<int>(0);
    // An empty id is the case of an edit page opened without an item; the loader is supplied all
    // the same, so a stray call would be counted.
    ProductServiceFormArgs empty{.productServiceId = QString()};
    empty.onLoadForEdit = [none](QString) {
        ++*none;
        return bx::finishedTask();
    };
    open(1280, false, true, empty);
    EXPECT_EQ(*none, 0) << "an empty id is never loaded";
}

TEST_F(FormScreenTest, ReturningToAnAddScreenReloadsTheCoreBusinessAnEditScreenNot)
{
    // The third argument of open() follows the loop: the add page shows the stored business at
    // opening and the new one after the return, while the edit page stays empty both times because
    // nothing loads it there.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "add");
        coreBusiness(QStringLiteral("Mobile Repair Shop"));
        open(1280, false, edit);
        settleReplies();
        EXPECT_EQ(controller->coreBusiness.peek(), edit ? QString() : QStringLiteral("Mobile Repair Shop"));
        // The stored business changes while the form is open, and the page pushed on top is then
        // left again. The return is what must trigger the reload.
        coreBusiness(QStringLiteral("Tyre Shop"));
        host->push([] { return new QWidget; }, QStringLiteral("/other"));
        settle();
        host->navigator->back();
        settleReplies();
        EXPECT_EQ(controller->coreBusiness.peek(), edit ? QString() : QStringLiteral("Tyre Shop"));
        // Tears down the page and the registry so that the second round starts without the
        // controllers of the first.
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        storeLoginType("shop");
    }
}

TEST_F(FormScreenTest, WhileAnItemLoadsNoFieldShowsAnErrorOrSuccessLook)
{
    open(1280, false, true);
    controller->nameError.set(true);
    controller->isSellingPriceValid.set(true);
    controller->minStockQtyError.set(true);
    settle();
    // Confirms that the error look is there before loading starts; without this the checks below
    // would also pass for a form that never shows it.
    EXPECT_TRUE(child<ModernSuggestionFieldBase>("nameField")->isValidationError());
    controller->isPopulating.set(true);
    settle();
    EXPECT_FALSE(child<ModernSuggestionFieldBase>("nameField")->isValidationError());
    for (const char* name : {"sellingPriceField", "minStockField", "purchasePriceField", "mrpField", "gstTaxField"}) {
        EXPECT_FALSE(field(name)->props().isError) << name;
        EXPECT_FALSE(field(name)->props().isValid) << name;
    }
    // The flags were not touched while the item loaded, only their look was held back, so the
    // valid look returns by itself.
    controller->isPopulating.set(false);
    settle();
    EXPECT_TRUE(field("sellingPriceField")->props().isValid);
}

TEST_F(FormScreenTest, TheFirstFieldHasTheFocusTabFollowsTheOrderAndEnterSaves)
{
    accountSettings(0, 0);
    server.reply("POST", "product_create", FakeReply::json(R"({"status":1,"message":"Part added","data":{"id":9}})"));
    open(1280, true);
    auto* name = child<ModernSuggestionFieldBase>("nameField");
    ASSERT_NE(name, nullptr);
    // Its suggestions open as a window of their own on focus; the offscreen platform hands the
    // activation back to no one, as a desktop would to the main window.
    settle();
    // Waits until an empty suggestion list has closed itself, and the window is activated after
    // that; the other way round the popup could still hold the focus.
    later(ModernSuggestionFieldBase::kNoDataCloseMs + 100);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get(), 2000));
    ASSERT_TRUE(settleUntil([&] { return name->input()->hasFocus(); })) << "the first field of a service";
    // Keys go to whichever widget has the focus, as a user's would, so each Tab continues from
    // where the last one landed: name, purchase price, selling price.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(field("purchasePriceField")->input()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(field("sellingPriceField")->input()->hasFocus());

    controller->nameController->setText(QStringLiteral("Wheel Balancing"));
    controller->sellingPriceController->setText(QStringLiteral("200"));
    controller->unitOfMeasure.set(QStringLiteral("Pieces (Pcs)"));
    settle();
    // The focus is still in the selling price field after the two Tabs, so Enter is pressed in an
    // ordinary one-line field and not on the save button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settleReplies();
    // The page was opened for a service, so the save goes to the service address and not to the
    // one for products.
    EXPECT_EQ(server.requestsTo("/api/service_create").size(), 1u) << "Enter in a one-line field saves";
}

} // namespace
