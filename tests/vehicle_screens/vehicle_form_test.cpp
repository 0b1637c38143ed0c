// The vehicle form page: its titles and button, the opening steps (prefills, the first
// validation pass), the owner section's group and registration type, the category and type
// handlers, the rights check at the press and the owner's vehicle list.

#include "tests/vehicle_screens/vehicle_screens_support.h"

#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/vehicle/generic/generic_vehicle_form.h"
#include "app/widget/screen/vehicle/ui/vehicle_form.h"
#include "app/widget/screen/vehicle/widgets/vehicle_list_widget.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QLineEdit>

using namespace vehicle_screens;

namespace vehicle_form_test {

// Runs the vehicle form page in a test window against canned server answers. A test sets its
// replies and login first, since the page sends requests while it opens, then calls open(), which
// prepares the controller, pushes the page and waits for the answers. After that it acts through
// the form's handlers, the controller's values or the save button, and checks controller state,
// child widgets and recorded requests. The controller comes from a registry that outlives the
// page, so a test that opens the form twice drops the window, flushes deferred deletes and resets
// the registry in between.
class VehicleFormTest : public VehicleScreensTest {
protected:
    // The base setup goes first because it answers group_name_list with an empty list; the two
    // groups set here must come later to take its place.
    void SetUp() override
    {
        VehicleScreensTest::SetUp();
        storeLoginType("garage");
        server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[],"total_page":1})"));
        server.reply("POST", "registration_type_list", FakeReply::json(R"({"status":1,"data":[{"id":2,"name":"Unregistered"},{"id":3,"name":"Regular"}]})"));
        server.reply("POST", "group_name_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":1,"name":"Sundry Debtors"},{"id":9,"name":"Duties & Taxes"}]})"));
        server.reply("POST", "vehicle_typelist", FakeReply::json(R"({"status":1,"vehicle_type":[{"id":1,"name":"sedan"}]})"));
        server.reply("POST", "vehicle_variant_suggestion", FakeReply::json(R"({"status":1,"v_variant":[]})"));
    }
    // Edit mode is set after the reset and before the push, so the page is built in the mode asked
    // for. The result is null when no form is found in the window, which is why callers wrap the
    // call in ASSERT_TRUE.
    VehicleForm* open(VehicleFormArgs args = {.vehicleId = QString()}, bool edit = false, int width = 1280, bool showOwner = true)
    {
        c = bx::screenController<GenericVehicleController>();
        c->resetForm();
        c->isEditMode.set(edit);
        host = std::make_unique<ScreenHost>(QSize(width, 900));
        host->push([this, args, showOwner] { return new VehicleForm(c, CountryInitializer(), showOwner, args); }, QStringLiteral("/vehicleForm"));
        settle();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. The settle after it lets the arrived replies reach the
        // widgets.
        EXPECT_TRUE(waitForReplies());
        settle();
        form = host->findChild<VehicleForm*>();
        return form;
    }
    // Looks a field up by its object name under the current form. A field the form does not show
    // at the moment may give null, so open() must have run and the result may need a check.
    BorderTextField* field(const char* name) const { return form->findChild<BorderTextField*>(QString::fromLatin1(name)); }
    // Both pointers are borrowed: the registry holds the controller and the window holds the form.
    // After a reset of either they are stale until open() assigns them again.
    GenericVehicleController* c = nullptr;
    VehicleForm* form = nullptr;
};

TEST_F(VehicleFormTest, TheTitleFollowsTheModeAndTheDealerAndTheButtonTurnsUpdateOnEdit)
{
    // The four rows cover both flags: the dealer flag puts "Used" into the title, the edit flag
    // swaps "Add" for "Edit" and alone decides the button's text.
    const struct {
        bool dealer;
        bool edit;
        const char* title;
    } cases[] = {{false, false, "Add Vehicle"}, {false, true, "Edit Vehicle"}, {true, false, "Add Used Vehicle"}, {true, true, "Edit Used Vehicle"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        ASSERT_TRUE(open({.vehicleId = QString(), .isUsedCarMode = k.dealer}, k.edit));
        EXPECT_EQ(form->title(), QString::fromLatin1(k.title));
        EXPECT_EQ(form->saveButton()->text(), k.edit ? QStringLiteral("Update Vehicle") : QStringLiteral("Save Vehicle"));
        EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("reminderMonthField")) != nullptr, !k.dealer) << "a dealer has no reminder fields";
        // The order matters: the window goes first, then its deferred deletes run, and only then
        // does the registry drop the controller those widgets were using.
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
    }
    ASSERT_TRUE(open());
    // Here the flag changes on a page that is already open, so the title and the button have to
    // follow the value and not just read it once while being built.
    c->isEditMode.set(true);
    settle();
    EXPECT_EQ(form->saveButton()->text(), QStringLiteral("Update Vehicle"));
    EXPECT_EQ(form->title(), QStringLiteral("Edit Vehicle"));
}

TEST_F(VehicleFormTest, APrefilledNumberIsTrimmedAndUpperCasedAndMarkedByItsLength)
{
    // Only the outer spaces go: " mh12 " becomes the four characters "MH12" and passes, "ab"
    // becomes "AB" and is too short, while "mh 12 ab 1234" keeps its inner spaces.
    const struct {
        const char* given;
        const char* shown;
        bool valid;
    } cases[] = {{" mh12 ", "MH12", true}, {"ab", "AB", false}, {"mh 12 ab 1234", "MH 12 AB 1234", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.given);
        ASSERT_TRUE(open({.vehicleId = QString(), .preFilledVehicleNumber = QString::fromLatin1(k.given)}));
        EXPECT_EQ(c->vehicleNumberController->text(), QString::fromLatin1(k.shown));
        // The first validation pass runs after the prefill: a short number is then in error.
        EXPECT_EQ(c->vehicleNumberValid.peek(), k.valid);
        // The field's own mark is compared too, which shows that the controller's verdict has
        // reached the widget.
        EXPECT_EQ(field("vehicleNumberField")->props().isValid, k.valid);
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
    }
}

TEST_F(VehicleFormTest, AnEmailAloneFillsNothingAndANameAloneSearchesNothing)
{
    ASSERT_TRUE(open({.vehicleId = QString(), .preFilledCustomerEmail = QStringLiteral("a@b.example")}));
    EXPECT_EQ(c->email()->text(), QString());
    EXPECT_EQ(sent("customer_list"), 0u);
    host.reset();
    feature_test::flushDeletes();
    bx::Registry::instance().reset();
    // Drops the requests of the first opening, so the count below belongs to the second one alone.
    server.clearRequests();

    ASSERT_TRUE(open({.vehicleId = QString(), .preFilledCustomerName = QStringLiteral("Meera")}));
    EXPECT_EQ(c->ownerName()->text(), QStringLiteral("Meera"));
    EXPECT_EQ(sent("customer_list"), 0u);
}

TEST_F(VehicleFormTest, AnUnmatchedMobileLeavesNoOwnerSearchesVehiclesByItAndListsFromTenCharacters)
{
    // Set before the page opens, because the prefilled mobile starts the vehicle search during the
    // opening steps.
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleRows(2)));
    ASSERT_TRUE(open({.vehicleId = QString(), .preFilledCustomerPhone = QStringLiteral("9812345670")}));
    // open() has already waited once; this wait covers requests that an earlier reply set off,
    // such as a vehicle search following the customer search.
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_FALSE(form->selectedOwner.peek().has_value());
    EXPECT_GE(sent("customer_list"), 1u);
    // An ASSERT, since the next line reads the body of the last request and would have none to
    // read if nothing was sent.
    ASSERT_GE(sent("garage_shop_vehicle_list"), 1u);
    EXPECT_EQ(lastBody("garage_shop_vehicle_list").value("search", ""), "9812345670");
    EXPECT_TRUE(form->showsOwnerVehicles());
    // The limit is probed from both sides: "981234567" has nine characters and hides the list, the
    // full ten bring it back.
    c->mobileQuery.set(QStringLiteral("981234567"));
    EXPECT_FALSE(form->showsOwnerVehicles()) << "nine characters are not enough";
    c->mobileQuery.set(QStringLiteral("9812345670"));
    settle();
    auto* box = form->findChild<QWidget*>(QStringLiteral("ownerVehiclesBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());

    // An empty text from the owner search empties the list and the chosen vehicle.
    form->currentVehicleId.set(QStringLiteral("1"));
    // The handler is a task, so it is run to its end before the checks. The vehicle id set just
    // before gives it something to clear.
    bx::test::run(form->onFetchVehicleList(QString()));
    EXPECT_TRUE(c->customListController->vehicleList.peek().isEmpty());
    EXPECT_FALSE(form->currentVehicleId.peek().has_value());
}

TEST_F(VehicleFormTest, AnEmptyAddFormShowsItsRequiredMarksUntilTheFirstEditButKeepsThemAfterAFailedSave)
{
    ASSERT_TRUE(open());
    EXPECT_TRUE(c->showValidationErrors.peek());
    EXPECT_TRUE(field("vehicleNumberField")->props().isError);
    // The handler is called directly with one letter, as the field would on typing; "M" is still
    // too short, so it is the edit and not a valid value that drops the marks.
    form->onVehicleNumberChanged(QStringLiteral("M"));
    settle();
    EXPECT_FALSE(c->showValidationErrors.peek()) << "the first edit drops the display";

    // A failed save: the marks stay while another field is edited.
    bx::test::run(form->submit());
    settle();
    EXPECT_TRUE(c->showValidationErrors.peek());
    // Edits a field other than the one in error. Before the save an edit dropped the display, now
    // it must not, so the two halves of the test differ only in the failed submit.
    form->onChassisNoChanged(QStringLiteral("X"));
    settle();
    EXPECT_TRUE(c->showValidationErrors.peek());
    EXPECT_TRUE(field("vehicleNumberField")->props().isError);
    EXPECT_EQ(sent("vehicle_registration"), 0u);
}

TEST_F(VehicleFormTest, ATaxGroupShowsTaxTypeAndAnotherBringsTheRegistrationTypeBack)
{
    ASSERT_TRUE(open());
    // The groups arrive from the server after the form is up; without this wait the lookup below
    // could find nothing.
    ASSERT_TRUE(waitUntil([&] { return !c->customListController->groupNameList.peek().isEmpty(); }));
    // Returns a copy of the group with this id, or a default one when the list lacks it, so an id
    // missing from the canned reply shows up as a failed field check and not as a crash.
    const auto group = [&](int id) {
        for (const AccountMasterData& g : c->customListController->groupNameList.peek())
            if (g.id == id)
                return g;
        return AccountMasterData{};
    };
    c->onGroupNameSuggestionTap(group(9), form);
    settle();
    ASSERT_NE(form->findChild<BorderTextField*>(QStringLiteral("taxTypeField")), nullptr);
    EXPECT_EQ(form->findChild<BorderTextField*>(QStringLiteral("registrationTypeField")), nullptr);
    // The items are read before the next group is tapped, because that tap takes the tax type
    // field away.
    const auto& items = *form->findChild<BorderTextField*>(QStringLiteral("taxTypeField"))->props().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, QStringLiteral("GST"));
    EXPECT_EQ(items[1].name, QStringLiteral("TDS"));
    // Group 1 is an ordinary one. Tapping it after the tax group proves that the swap of the two
    // fields works in both directions.
    c->onGroupNameSuggestionTap(group(1), form);
    settle();
    EXPECT_EQ(form->findChild<BorderTextField*>(QStringLiteral("taxTypeField")), nullptr);
    EXPECT_NE(form->findChild<BorderTextField*>(QStringLiteral("registrationTypeField")), nullptr);
}

TEST_F(VehicleFormTest, ACategoryEmptiesTheTypeAndAskItsTypesAndATypeEmptiesTheVariant)
{
    ASSERT_TRUE(open());
    auto* lists = c->customListController;
    VehicleTypeVehicleType sedan;
    sedan.id = 1;
    // A type and a variant are filled in beforehand, so that finding them empty later means a
    // handler cleared them.
    lists->selectedVehicleType.set(sedan);
    c->vehicleVariantController->setText(QStringLiteral("VXI"));
    VehicleCategoryVehicleCategory car;
    car.id = 2;
    server.clearRequests();
    // The body's handlers are the form's; run them as a choice does.
    lists->vehicleCategoryList.set({car});
    settle();
    auto* category = form->findChild<BorderTextField*>(QStringLiteral("vehicleCategoryField"));
    ASSERT_NE(category, nullptr);
    // The handler is copied out of the field's props, so it stays whole even if the choice makes
    // the form rebuild that field while it runs.
    const auto chooseCategory = category->props().onItemSelected;
    // The argument is an index into the list set above, whose single entry has id 2.
    chooseCategory(0);
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(lists->selectedVehicleCategory.peek());
    EXPECT_EQ(lists->selectedVehicleCategory.peek()->id, car.id);
    EXPECT_FALSE(lists->selectedVehicleType.peek().has_value());
    ASSERT_EQ(sent("vehicle_typelist"), 1u);
    // The body is searched as text for the category's id, so the check holds whichever key carries
    // it and whether it is sent as a number or a string.
    EXPECT_EQ(lastBody("vehicle_typelist").dump().find("2") != std::string::npos, true);

    // Puts a known type at index 0, whatever the reply to the category's request left in the list.
    lists->vehicleTypeList.set({sedan});
    settle();
    const auto chooseType = form->findChild<BorderTextField*>(QStringLiteral("vehicleTypeField"))->props().onItemSelected;
    chooseType(0);
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(lists->selectedVehicleType.peek());
    EXPECT_EQ(lists->selectedVehicleType.peek()->id, sedan.id);
    EXPECT_EQ(c->vehicleVariantController->text(), QString());
    EXPECT_EQ(sent("vehicle_variant_suggestion"), 1u);
}

TEST_F(VehicleFormTest, AnEmployeeWithoutTheAddRightIsStoppedAtThePressWithNothingSent)
{
    // Replaces the garage login stored by the setup, and must come before the page opens and asks
    // for the rights.
    employeeRights({"VIEW VEHICLE"});
    ASSERT_TRUE(open());
    // Being an employee is known only some time after opening; a press before that would test the
    // wrong login.
    ASSERT_TRUE(waitUntil([&] { return form->isEmployee(); }));
    ASSERT_TRUE(waitForReplies());
    settle();
    // A valid number rules out a validation error as the reason for stopping.
    c->vehicleNumberController->setText(QStringLiteral("MH12AB1234"));
    form->saveButton()->click();
    settle();
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, denial("add vehicles"));
    EXPECT_EQ(sent("vehicle_registration"), 0u);
    // Still false, so the rights check comes before validation and a refused employee sees no
    // error marks.
    EXPECT_FALSE(FormValidationUX::submitAttempted().peek()) << "nothing was validated";
}

TEST_F(VehicleFormTest, WithoutOwnerRightsEveryOwnerFieldIsReadOnlyAndACustomerHasNoOwnerCard)
{
    ASSERT_TRUE(open());
    c->canEditOwner.set(false);
    settle();
    auto* card = form->findChild<CustomerSelectionCard*>();
    ASSERT_NE(card, nullptr);
    // Hidden inputs are skipped, so the count covers just what a user could reach and type into.
    int editable = 0;
    for (QLineEdit* edit : card->findChildren<QLineEdit*>())
        if (edit->isVisible() && !edit->isReadOnly())
            ++editable;
    EXPECT_EQ(editable, 0);

    c->isCustomerLogin.set(true);
    settle();
    EXPECT_EQ(form->findChild<CustomerSelectionCard*>(), nullptr);
    EXPECT_TRUE(form->showsOwnerVehicles()) << "a customer sees his own vehicles";
    EXPECT_TRUE(saveScreenshot(host.get(), "vehicle_screens/customer_form").size() > 0);
}

} // namespace vehicle_form_test

namespace vehicle_form_test {

TEST_F(VehicleFormTest, AnInvalidSaveOpensIdentityAndDocumentsWhereTheErrorIsAndSendsNothing)
{
    ASSERT_TRUE(open());
    c->identityDocumentsExpanded.set(false);
    // The error is planted by hand in a closed section, so the save has to find it there and open
    // the section.
    c->chassisNoError.set(true);
    settle();
    auto* chassis = field("chassisNoField");
    ASSERT_NE(chassis, nullptr);
    EXPECT_FALSE(chassis->isVisible()) << "the section starts closed";
    // The field pointer taken above is used again after the save: the closed section hides the
    // field without removing it.
    bx::test::run(form->submit());
    settle();
    EXPECT_TRUE(c->identityDocumentsExpanded.peek()) << "the failed save opens the section holding the error";
    EXPECT_TRUE(chassis->isVisible());
    EXPECT_TRUE(FormValidationUX::submitAttempted().peek());
    EXPECT_EQ(sent("vehicle_registration"), 0u);
    EXPECT_TRUE(saveScreenshot(host.get(), "vehicle_screens/invalid_form").size() > 0);
}

} // namespace vehicle_form_test
