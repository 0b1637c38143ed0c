// The employee commission form on screen: the submit's enabling, the edit form's spinner, the
// employee chosen before or in the form, the items card, the picker, "Add New" and the saves
// of a page, a wide window and the embedded form.

#include "tests/manage_commission/commission_screens_support.h"

#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/employee/ui/employee_form.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QLabel>

using namespace commission_screens;

namespace {

// A test scripts the server's rows, opens the form in a ScreenHost, acts through the controller,
// the picker or the widgets' own callbacks, and waits with idle() before it looks at the screen.
// Widgets are found by object name, so renaming one in the form breaks these helpers. Host and
// registered controllers outlive a single form, so a test that opens the form again at another
// width or for another user first resets the host and then the registry.
class CommissionFormScreenTest : public CommissionScreensTest {
protected:
    // A list reply with `id`'s rule set on service 12 (50) and part 31 (20), for both the list
    // and the employee's own load.
    void scriptRuleSet(qint64 id, const char* name)
    {
        ordered_json services = ordered_json::array({{{"service_id", 12}, {"service_name", "Oil Change"}, {"service_price", "350"}, {"commission", "50"}}});
        ordered_json parts = ordered_json::array({{{"product_id", 31}, {"name", "Brake Pad Set"}, {"part_price", "1250.5"}, {"commission", "20"}, {"quantity", "1"}}});
        scriptRows(ordered_json::array({row(id, name, "Active", "Mechanic", "9876500005", "+91", services, parts)}));
    }
    // An existing host is reused, and then `width` has no effect; reset the host first to get
    // another size. The arguments are copied into the builder so it does not depend on this call's
    // parameters. idle() lets the form finish its start before it is returned.
    ManageCommissionForm* openForm(int width, ManageCommissionFormArgs args = {})
    {
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->push([args] { return new ManageCommissionForm(args); }, QStringLiteral("/manageCommission"));
        idle();
        return form();
    }
    // Null while no form is open. items() and choose() make no such check and need an open form.
    EmployeeAssignChipState* chip() const { return form() ? form()->findChild<EmployeeAssignChipState*>(QStringLiteral("commissionEmployeeChip")) : nullptr; }
    // Texts of the labels not hidden within `in`. isVisibleTo judges visibility relative to `in`,
    // so a hidden page further up does not empty the list, while a label hidden inside the card is
    // left out.
    QStringList labels(QWidget* in) const
    {
        QStringList out;
        for (auto* l : in->findChildren<QLabel*>())
            if (l->isVisibleTo(in))
                out << l->text();
        return out;
    }
    ServicesPartsCard* items() const { return form()->findChild<ServicesPartsCard*>(QStringLiteral("commissionItemsCard")); }
    GenericServiceSelectionController& picker() const { return controller()->serviceSelectionController(); }
    EmployeeListData ravi() const
    {
        EmployeeListData e;
        e.id = 5;
        e.username = QStringLiteral("Ravi Kumar");
        return e;
    }
    // Calls the chip's callbacks directly, without opening its sheet. An empty list stands for
    // "Done" with nobody chosen. erased() turns the typed employees into the records those
    // callbacks take.
    void choose(const QList<EmployeeListData>& chosen)
    {
        // What "Done" hands over: the choice, then the change.
        const auto records = EmployeeAssignChip<EmployeeListData>::erased(chosen);
        chip()->inputs().onSelectionChanged(records);
        // onAssigned is optional and calling an empty std::function would throw, hence the check.
        if (chip()->inputs().onAssigned)
            chip()->inputs().onAssigned(records);
        idle();
    }
};

// Has the fixed price 350, so a test that wants to see a price typed into a field must use another
// amount.
ServiceListVehicleService pickedService(qint64 id, const char* name)
{
    ServiceListVehicleService s;
    s.id = id;
    s.name = QString::fromUtf8(name);
    s.price = 350;
    return s;
}

} // namespace

TEST_F(CommissionFormScreenTest, WithoutAnEmployeeTheSubmitStaysOffAndTheCardListsComplaintsAndServicesOnly)
{
    scriptRows(ordered_json::array());
    ManageCommissionForm* f = openForm(390);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->form()->title(), QStringLiteral("Add Commission"));
    EXPECT_FALSE(f->form()->submitButton()->isEnabled());
    const QStringList empty = labels(items());
    EXPECT_TRUE(empty.contains(QStringLiteral("No services or parts added yet"))) << empty.join(" | ").toStdString();
    EXPECT_TRUE(empty.contains(QStringLiteral("Add services, complaints and spare parts to continue")));
    EXPECT_EQ(items()->getButtonText(), QStringLiteral("Add Complaints & Services"));

    ComplainListComplaints complaint;
    complaint.id = 7;
    complaint.name = QStringLiteral("Noise from brakes");
    VehicleProductListVehicleProducts part;
    part.id = 31;
    part.name = QStringLiteral("Brake Pad Set");
    part.price = 1250.5;
    // Set straight in the picker, past its sheet; the card follows these values, and idle() gives
    // it time to redraw.
    picker().selectedServices.set({pickedService(12, "Oil Change")});
    picker().selectedVehicleProducts.set({part});
    picker().selectedComplaints.set({complaint});
    idle();
    EXPECT_FALSE(f->form()->submitButton()->isEnabled()) << "no employee: off whatever is picked";
    const QStringList shown = labels(items());
    EXPECT_TRUE(shown.contains(QStringLiteral("Oil Change"))) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Noise from brakes")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Brake Pad Set"))) << "parts are not listed";

    // The employee alone switches the submit on; selectedEmployeeId is not set here.
    controller()->selectedEmployee.set(ravi());
    idle();
    EXPECT_TRUE(f->form()->submitButton()->isEnabled());

    struct Amount {
        double value;
        const char* text;
    };
    // Whole amounts are shown without decimals (250 gives "250", 0 gives "0") and others with
    // exactly two (99.5 gives "99.50"). Large amounts get no thousands separator.
    for (const Amount& a : {Amount{250, "250"}, Amount{99.5, "99.50"}, Amount{1250.5, "1250.50"}, Amount{0, "0"}, Amount{12345678.9, "12345678.90"}})
        EXPECT_EQ(GenericManageCommissionFormView::_formatCurrency(a.value), QString::fromUtf8(a.text)) << a.value;
}

TEST_F(CommissionFormScreenTest, AnEditFormShowsTheSpinnerUntilTheRuleSetIsLoaded)
{
    scriptRows(ordered_json::array());
    host = std::make_unique<ScreenHost>(QSize(390, 800));
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The list and the employee's own load use the same address and differ only by "employee_id"
    // in the body. Only the load is held, so the form stays in its waiting state until the gate
    // opens. The handler shares ownership of the gate.
    server.handle("POST", "garage_shop_employee_commission_list", [gate](const bx::test::ReceivedRequest& r) {
        ordered_json services = ordered_json::array({{{"service_id", 12}, {"service_name", "Oil Change"}, {"service_price", "350"}, {"commission", "50"}}});
        FakeReply reply = commission_test::listReply(ordered_json::array({row(5, "Ravi Kumar", "Active", "Mechanic", "9876500005", "+91", services)}));
        return r.json().contains("employee_id") ? reply.heldBy(gate) : reply;
    });
    host->push([] { return new ManageCommissionForm({.commissionId = QStringLiteral("5"), .isEditMode = true}); }, QStringLiteral("/manageCommission"));
    settle();
    // The form may not exist yet at the first look, so form() is tested before its spinner.
    ASSERT_TRUE(bx::test::waitUntil([&] { return form() && form()->form()->showsSpinner(); }));
    EXPECT_FALSE(form()->findChild<QWidget*>(QStringLiteral("commissionFormScroll"))->isVisible()) << "the spinner in place of the whole body";
    // Releases the held reply; what follows checks the loaded form.
    gate->open();
    idle();
    ManageCommissionForm* f = form();
    EXPECT_FALSE(f->form()->showsSpinner());
    EXPECT_EQ(chip()->label(), QStringLiteral("Ravi Kumar"));
    EXPECT_TRUE(labels(items()).contains(QStringLiteral("Oil Change")));
    EXPECT_EQ(f->form()->title(), QStringLiteral("Update Commission"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("commissionFormTitle"))->text(), QStringLiteral("Update Commission"));
    EXPECT_TRUE(f->form()->submitButton()->isEnabled());
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("manage_commission/form_update_390")).size() > 0);
}

TEST_F(CommissionFormScreenTest, AnEmployeeChosenBeforeStaysAndAChoiceWithRulesTurnsTheFormIntoAnUpdate)
{
    scriptRows(ordered_json::array());
    // Chosen by the employee screens before the form opens, with an item left from before.
    registerCommissionControllers(QStringLiteral("jobcard_list"));
    idle();
    // Set on the controller before any form exists. Opening the form must keep this employee but
    // drop the leftover service 13.
    controller()->selectedEmployee.set(ravi());
    picker().selectedServices.set({pickedService(13, "Car Wash")});
    ManageCommissionForm* f = openForm(390);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(chip()->label(), QStringLiteral("Ravi Kumar"));
    EXPECT_TRUE(picker().selectedServices.peek().isEmpty()) << "only the items go";
    EXPECT_EQ(f->form()->title(), QStringLiteral("Add Commission"));

    // Choosing an employee who has rules: the employee's own load, then "Update Commission".
    scriptRuleSet(6, "Meena");
    EmployeeListData meena;
    meena.id = 6;
    meena.username = QStringLiteral("Meena");
    // Counted before the choice, so that exactly one further load is expected whatever the opening
    // of the form has sent.
    const size_t details = detailBodies().size();
    choose({meena});
    ASSERT_EQ(detailBodies().size(), details + 1);
    EXPECT_EQ(detailBodies().back(), (ordered_json{{"employee_id", "6"}}));
    EXPECT_EQ(f->form()->title(), QStringLiteral("Update Commission"));
    EXPECT_EQ(chip()->label(), QStringLiteral("Meena"));
    // Meena's rule set holds service 12, which was not picked before, so the label can only come
    // from the load.
    EXPECT_TRUE(labels(items()).contains(QStringLiteral("Oil Change")));

    // "Done" with nothing chosen empties the whole form.
    choose({});
    // Choosing nobody also leaves update mode, so the title falls back to "Add Commission" and the
    // submit goes off.
    EXPECT_FALSE(controller()->selectedEmployee.peek().has_value());
    EXPECT_TRUE(picker().selectedServices.peek().isEmpty());
    EXPECT_EQ(f->form()->title(), QStringLiteral("Add Commission"));
    EXPECT_FALSE(f->form()->submitButton()->isEnabled());
}

TEST_F(CommissionFormScreenTest, TheAddActionOpensThePickerAndCopiesThePricesAtOnce)
{
    scriptRows(ordered_json::array());
    // The wide window must show the picker as a dialog and the narrow one as a page, so each lap
    // starts with a new host and new controllers.
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        ManageCommissionForm* f = openForm(width);
        ASSERT_NE(f, nullptr);
        controller()->selectedEmployee.set(ravi());
        picker().selectedServices.set({pickedService(12, "Oil Change")});
        // The field says 300 while the service itself costs 350, which shows that the copy is
        // taken from the field. setText covers the case that the field already exists and the
        // initial text is not used.
        picker().getPriceController(12, QStringLiteral("300"))->setText(QStringLiteral("300"));
        // Emptied so that a value found after the tap must have been put there by the tap.
        controller()->servicePrices.clear();
        const int pagesBefore = host->navigator->depth();
        items()->handleAddItemsTap();
        // The prices are copied before the picker closes.
        EXPECT_EQ(controller()->servicePrices.value(12), QStringLiteral("300"));
        settle();
        if (width == 1280) {
            // QPointer turns null by itself if the dialog is deleted on closing, so the last check
            // may test it without touching a dead widget.
            QPointer<QWidget> dialog;
            // The dialog is looked for among all widgets of the application, not just under the
            // host, and afresh on every try because it may appear late.
            EXPECT_TRUE(bx::test::waitUntil([&] {
                dialog = nullptr;
                for (QWidget* w : QApplication::allWidgets())
                    if (w->objectName() == QLatin1String("serviceSheetDialog") && w->isVisible())
                        dialog = w;
                return dialog != nullptr;
            }));
            // EXPECT_TRUE does not end the test, so a dialog that never came must not be
            // dereferenced here.
            if (dialog)
                EXPECT_LE(dialog->width(), 600);
            EXPECT_EQ(host->navigator->depth(), pagesBefore) << "a dialog, not a page";
            EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("manage_commission/picker_1280")).size() > 0);
            // Escape closes the dialog.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.data(), Qt::Key_Escape);
            settle();
            EXPECT_TRUE(bx::test::waitUntil([&] { return !dialog || !dialog->isVisible(); }));
        } else {
            EXPECT_TRUE(bx::test::waitUntil([&] { return host->navigator->depth() == pagesBefore + 1; })) << "a page of its own";
        }
        idle();
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        idle();
        // The host goes first, while the controllers its widgets use still exist, and the registry
        // after it. Without this openForm would keep the 1280 window for the narrow lap.
        host.reset();
        settle();
        bx::Registry::instance().reset();
        settle();
    }
}

TEST_F(CommissionFormScreenTest, AddNewOpensTheEmployeeFormUnlessAnEmployeeLacksTheRight)
{
    scriptRows(ordered_json::array());
    openForm(390);
    // Calls what the chip's "Add New" runs, without opening the chip's sheet.
    chip()->inputs().onAddNew();
    idle();
    EXPECT_TRUE(bx::test::waitUntil([&] { return host->findChild<EmployeeForm*>() != nullptr; }));
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/employeelist"));
    // Takes down the first form and its controllers, so the second half starts afresh with the
    // employee user's rights.
    host.reset();
    settle();
    bx::Registry::instance().reset();
    settle();

    // An employee: the list of employees is asked again at start, and without the right
    // "Add New" opens nothing.
    employeeWith({QStringLiteral("VIEW JOB CARD")});
    // Taken before the form opens, since the reload under test happens while it starts.
    const size_t employeesBefore = sent("garage_shop_employee_list");
    openForm(390);
    EXPECT_GT(sent("garage_shop_employee_list"), employeesBefore) << "an employee user's form reloads the employees";
    chip()->inputs().onAddNew();
    // Waits before checking that nothing opened; a form that came late would otherwise go
    // unnoticed.
    idle();
    EXPECT_EQ(host->findChild<EmployeeForm*>(), nullptr);
    ASSERT_TRUE(toast().has_value());
    EXPECT_TRUE(toast()->text.startsWith(QStringLiteral("Permission Denied"))) << toast()->text.toStdString();
}

TEST_F(CommissionFormScreenTest, ASaveLeavesANarrowPageKeepsAWideOneAndRunsOnSuccessWhenEmbedded)
{
    // The server says "Saved", yet the toast checked below reads "Updated successfully", so the
    // server's message is not what the user sees.
    server.reply("POST", "garage_shop_employee_commission_add_update", FakeReply::json(R"({"status":1,"message":"Saved"})"));
    // `leaves` tells whether the save closes the page: only the narrow, not embedded form does,
    // and its depth then falls by one.
    struct Case {
        int width;
        bool embedded;
        bool leaves;
    };
    for (const Case& c : {Case{390, false, true}, Case{1280, false, false}, Case{1280, true, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + (c.embedded ? " embedded" : ""));
        scriptRows(ordered_json::array({row(5, "Ravi Kumar")}));
        host = std::make_unique<ScreenHost>(QSize(c.width, 800));
        // A blank page under the form gives the narrow case something to go back to.
        host->push([] { return new QWidget; }, QStringLiteral("/below"));
        settle();
        int successes = 0;
        ManageCommissionFormArgs args;
        args.isEmbedded = c.embedded;
        // The callback refers to a counter local to this lap; the host with the form in it is
        // destroyed before the lap ends, so the reference stays valid.
        if (c.embedded)
            args.onSuccess = [&successes] { ++successes; };
        ManageCommissionForm* f = openForm(c.width, args);
        ASSERT_NE(f, nullptr);
        const int depth = host->navigator->depth();
        EXPECT_EQ(f->findChild<CustomAppBar*>() != nullptr, !c.embedded);
        auto* bar = f->findChild<QWidget*>(QStringLiteral("commissionFormBottomBar"));
        ASSERT_NE(bar, nullptr);
        // Maps the bar's lower edge into the form's coordinates and allows two pixels of
        // difference from the form's foot.
        EXPECT_GE(bar->mapTo(f, QPoint(0, bar->height())).y(), f->height() - 2) << "the button at the foot";
        controller()->selectedEmployee.set(ravi());
        // Setting selectedEmployee directly does not go through selectEmployee, so the id is set
        // by hand to match.
        controller()->selectedEmployeeId.set(QStringLiteral("5"));
        picker().selectedServices.set({pickedService(12, "Oil Change")});
        picker().getCommissionController(12, QString())->setText(QStringLiteral("40"));
        idle();
        if (c.embedded)
            EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("manage_commission/form_embedded_1280")).size() > 0);
        // Counted just before the save, so the lists loaded at the start do not count as the
        // reload.
        const size_t lists = listBodies().size();
        // The save is started with the Return key on the form, not by a click on the button.
        QTest::keyClick(f->form(), Qt::Key_Return);
        idle();
        // Exactly one save per lap; this holds on later laps because the recorded requests are
        // cleared at the end of each.
        ASSERT_EQ(sent("garage_shop_employee_commission_add_update"), 1u);
        ASSERT_TRUE(toast().has_value());
        EXPECT_EQ(toast()->text, QStringLiteral("Updated successfully"));
        EXPECT_EQ(host->navigator->depth(), c.leaves ? depth - 1 : depth);
        EXPECT_EQ(successes, c.embedded ? 1 : 0);
        EXPECT_TRUE(picker().selectedServices.peek().isEmpty()) << "emptied";
        ASSERT_EQ(listBodies().size(), lists + 1) << "the list reloads";
        // The reload asks for the list without a search term.
        EXPECT_FALSE(listBodies().back().contains("search"));
        // Closes the toast so that the next lap cannot take this one for its own.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        host.reset();
        settle();
        bx::Registry::instance().reset();
        server.clearRequests();
        settle();
    }
}
