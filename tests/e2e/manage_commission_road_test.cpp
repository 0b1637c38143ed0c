// End to end on the stand-in: the demo garage owner opens "Manage Commission", finds the seeded
// employee with rules, opens the details, changes the employee's amount on "Oil Change",
// saves and finds it in the reloaded list, reloads with F5, then opens "General Commission";
// at 1280 px also the embedded form of the employee master, at 390 px the More screen's tiles.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/employee/ui/employee_list.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_form.h"
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_list.h"
#include "app/widget/screen/manage_commission/ui/general_manage_commission_form.h"
#include "app/widget/screen/manage_commission/ui/manage_commision_list.h"
#include "app/widget/screen/manage_commission/ui/manage_commission_form.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using namespace road_test;

namespace manage_commission_road {

// The number the tests sign in with. kDemoEmployee below is matched against phoneno both in the
// commission list and in the employee master, so both lookups settle on the same employee.
const QString kGarageOwner = QStringLiteral("9876543210");
const QString kDemoEmployee = QStringLiteral("9876543211");
// The service id that ties the two sides together: it picks the rule out of the employee's row and
// the amount field out of the picker's commissionControllers.
constexpr qint64 kOilChange = 2;

// No helper keeps a pointer between calls: the page, the list, the row and the controller are
// looked up anew each time, so a condition polled in settleUntil judges the screen as it is at
// that moment.
class ManageCommissionRoadTest : public MenuRoadTest {
protected:
    // Sends the key to whatever has the focus, or to the host window when nothing has. It does not
    // wait for the outcome, so callers follow it with settleUntil or set the focus beforehand.
    void key(int k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k));
        // The program's clock moves before the events run, so that work falling due within these
        // 50 ms can be handled in the same call.
        clock.clock.advance(50);
        QCoreApplication::processEvents();
    }
    template <class T>
    T* shown() const
    {
        // Null when no T is visible. With several visible, the last in findChildren order wins. A
        // widget inside a hidden page does not count as visible, so pages kept hidden in the tree
        // are passed over.
        T* found = nullptr;
        for (T* p : host->findChildren<T*>())
            if (p->isVisible())
                found = p;
        return found;
    }
    GenericManageCommissionList* list() const
    {
        auto* page = shown<ManageCommisionList>();
        return page ? page->list() : nullptr;
    }
    // -1 means no list is on screen and 0 an empty one. Both fail "rows() > 0", so that condition
    // can be polled while a page is still changing.
    int rows() const { return list() ? list()->model()->rowCount() : -1; }
    int demoRow() const
    {
        // list() is asked again on each pass, so a missing list ends the loop before it is
        // dereferenced, and the result is then -1, the same as for an employee not found. The
        // index holds only for the present order of the rows.
        for (int i = 0; list() && i < list()->model()->rowCount(); ++i)
            if (list()->model()->at(i).phoneno == kDemoEmployee)
                return i;
        return -1;
    }
    // The commission on "Oil Change" in the demo employee's row, as the list has it.
    QString oilChangeAmount() const
    {
        const int at = demoRow();
        if (at < 0)
            return {};
        // An employee without rules yields an empty list here and so an empty text. The amount
        // goes through the list's own formatter, so the tests compare with formatted text such as
        // "50", not with the raw value.
        for (const auto& s : list()->model()->at(at).serviceCommission.value_or(QList<EmployeeCommissionListDataServiceCommission>()))
            if (s.serviceId == kOilChange)
                return GenericManageCommissionList::_formatAmount(s.commission.value_or(QString()));
        return {};
    }
    // Callers dereference the result unchecked, so they ask for it only once the commission list
    // or form has come up.
    GenericManageCommissionController* controller() const { return bx::findOrNull<GenericManageCommissionController>(); }
    // Opens the demo employee's row with the keyboard and waits for the update form.
    ManageCommissionForm* openDemoRow()
    {
        // Needs a list on screen that holds the demo employee: list() is not checked here, and a
        // row of -1 would give no valid index.
        CardListView* view = list()->rows();
        // key() sends to the focus widget, so the list must take the focus first. Otherwise Return
        // would go to another widget, such as the search box that has the focus when the list
        // opens.
        view->setFocus();
        const int target = demoRow();
        view->setCurrentIndex(list()->model()->index(target, 0));
        key(Qt::Key_Return);
        ManageCommissionForm* form = nullptr;
        settleUntil([&] {
            // The form is looked up on every poll. The title tells the update form from one
            // without existing rules, and the spinner and idle() hold the caller back until its
            // data is in.
            form = shown<ManageCommissionForm>();
            return form && !form->form()->showsSpinner() && form->form()->title() == QStringLiteral("Update Commission") && idle();
        });
        return form;
    }
    // Changes the amount on "Oil Change" and saves with Enter.
    void changeAndSave(ManageCommissionForm* form, const QString& amount)
    {
        // Needs the update form loaded, since the amount fields are found by service id in the
        // controller's picker. The assertions here leave only this function, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        GenericServiceSelectionController& picker = controller()->serviceSelectionController();
        TextEditingController* field = picker.commissionControllers.value(kOilChange);
        ASSERT_NE(field, nullptr) << "no commission field on Oil Change";
        field->setText(amount);
        // An earlier toast with the same text would satisfy the wait for success below before the
        // save had happened, so toasts are closed first.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settleUntil([&] { return idle(); });
        // Enter in the form submits.
        form->form()->setFocus(Qt::MouseFocusReason);
        // Sent straight to the form rather than through key(), so the target does not depend on
        // which widget has the focus.
        QTest::keyClick(form->form(), Qt::Key_Return);
        // Waiting for idle() as well as the toast lets the requests that follow the save finish
        // before the caller looks at the list or the form.
        ASSERT_TRUE(settleUntil([&] { return host->toast() && host->toast()->text == QStringLiteral("Updated successfully") && idle(); }))
            << "no success after the save " << (host->toast() ? host->toast()->text.toStdString() : std::string("(no toast)")) << " enabled "
            << form->form()->submitButton()->isEnabled() << " employee " << controller()->selectedEmployee.peek().has_value() << " "
            << saveScreenshot(host.get(), QStringLiteral("e2e-commission-nosave")).toStdString();
    }
};

// One continuous road: each stage starts from the screen the one before it left. The amount is
// read as 50, saved as 75 and read again. The phone test sets its own 60 and checks no starting
// amount, so it does not lean on this one.
TEST_F(ManageCommissionRoadTest, TheOwnerChangesTheDemoEmployeesAmountOnAWideWindow)
{
    // A fatal assertion inside signIn returns only from signIn. The wrapper stops the test here
    // instead of letting it go on without a session.
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return idle(); }));
    // The desktop shell has no More screen: the route opens by name, as the More entry does.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/manageCommissionList")), QStringLiteral("manage commission"));
    // The streamed operands are evaluated only when the assertion fails, so the screenshot is
    // taken just for a failure.
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "no rows " << saveScreenshot(host.get(), QStringLiteral("e2e-commission-none-1280")).toStdString();
    // Fatal, because demoRow() is used as a model index further down.
    ASSERT_GE(demoRow(), 0) << "the seeded employee with rules";
    EXPECT_TRUE(list()->isDesktopLayout());
    // Fixes the starting amount, so the 75 found after the save is known to be a change.
    EXPECT_EQ(oilChangeAmount(), QStringLiteral("50"));
    // The search box has the focus.
    ASSERT_TRUE(settleUntil([&] { return QApplication::focusWidget() == list()->searchRow()->searchField()->input(); }));
    // A copy, so the id and the services read below do not depend on the model's row staying in
    // place.
    const EmployeeCommissionListData demo = list()->model()->at(demoRow());
    EXPECT_EQ(demo.serviceCommission.value_or(QList<EmployeeCommissionListDataServiceCommission>()).size(), 2) << "the seeded services";
    list()->toggleExpanded(QString::number(*demo.id));
    EXPECT_TRUE(settleUntil([&] { return idle() && !list()->rows()->cardRect(demoRow()).isEmpty(); })) << "the row is not drawn";
    // Both services of the opened row lie inside the row as it is drawn.
    const auto servicesInside = [&] {
        // The card widget can be laid out taller than the row the view gives it, and the rest
        // would be cut off. So each entry's bottom edge, in card coordinates, is held against the
        // row's height: in a row 180 high, an entry ending at 196 is left out.
        CardListView* view = list()->rows();
        const int height = view->cardRect(demoRow()).height();
        QWidget* card = view->cardDelegate()->cardFor(list()->model()->index(demoRow(), 0));
        QStringList inside;
        for (QWidget* entry : card->findChildren<QWidget*>(QStringLiteral("serviceCommissionEntry"))) {
            auto* name = entry->findChild<QLabel*>(QStringLiteral("serviceName"));
            if (entry->isVisible() && name && entry->mapTo(card, QPoint(0, entry->height())).y() <= height)
                inside << name->text();
        }
        return inside;
    };
    // Compares the whole list, so a missing, extra or reordered service fails. It is polled
    // because the row's height may settle only after the card has opened.
    EXPECT_TRUE(settleUntil([&] { return servicesInside() == QStringList{QStringLiteral("Oil Change"), QStringLiteral("Car Wash")}; }))
        << servicesInside().join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-list-1280")).isEmpty());
    checkScreen(QStringLiteral("manage commission list 1280"));

    // F5 reloads the list.
    controller()->commissions.rows.set({});
    // The rows were emptied just above, so "rows() > 0" can come true again only through a reload.
    // With the old rows in place the wait would pass at once.
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "F5 did not reload";

    // The row opens the update form, its first field focused and Tab moving down the form.
    ManageCommissionForm* form = openDemoRow();
    ASSERT_NE(form, nullptr) << "no update form " << saveScreenshot(host.get(), QStringLiteral("e2e-commission-noform-1280")).toStdString();
    QWidget* chip = form->form()->employeeChip();
    ASSERT_TRUE(settleUntil([&] { return QApplication::focusWidget() == chip; })) << "the employee has the focus";
    // Both positions are taken in the form's coordinates, so they can be compared even though the
    // two widgets may have different parents.
    const int chipY = chip->mapTo(form, QPoint(0, 0)).y();
    key(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, chip);
    EXPECT_TRUE(form->isAncestorOf(next));
    // Strictly greater, so a Tab that moves sideways or wraps to the top of the form fails.
    EXPECT_GT(next->mapTo(form, QPoint(0, 0)).y(), chipY) << "Tab goes down the form";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-form-update-1280")).isEmpty());
    checkScreen(QStringLiteral("commission form update 1280"));

    // The picker opens as a dialog and Escape closes it.
    form->findChild<ServicesPartsCard*>(QStringLiteral("commissionItemsCard"))->handleAddItemsTap();
    // The dialog must be up and idle before Escape is sent, as the key goes to whatever has the
    // focus at that moment.
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("serviceSheetDialog")) != nullptr && idle(); })) << "no picker dialog";
    key(Qt::Key_Escape);
    EXPECT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("serviceSheetDialog")) == nullptr; })) << "Escape did not close the picker";

    ASSERT_NO_FATAL_FAILURE(changeAndSave(form, QStringLiteral("75")));
    // A wide window keeps the form, emptied; the list behind it reloaded.
    EXPECT_EQ(shown<ManageCommissionForm>(), form);
    EXPECT_FALSE(controller()->selectedEmployee.peek().has_value());
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    settleUntil([&] { return idle(); });
    host->navigator->back();
    // list() is null while the list page is not visible, so it is tested first, and then the rows,
    // until the page is back.
    ASSERT_TRUE(settleUntil([&] { return list() && rows() > 0 && idle(); }));
    EXPECT_EQ(oilChangeAmount(), QStringLiteral("75")) << "the reloaded list shows the new amount";

    // The general rules.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/generalCommissionList")), QStringLiteral("general commission"));
    ASSERT_TRUE(settleUntil([&] {
        auto* general = shown<GeneralManageCommissionForm>();
        return general && !general->showsSpinner() && idle();
    }));
    EXPECT_EQ(shown<GeneralManageCommissionForm>()->submitButton()->text(), QStringLiteral("Update Commission")) << "the seeded general rules";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-general-1280")).isEmpty());
    checkScreen(QStringLiteral("general commission 1280"));

    // The employee master's desktop panel embeds the form.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/employeelist")), QStringLiteral("employees"));
    ASSERT_TRUE(settleUntil([&] {
        auto* l = shown<EmployeeList>();
        return l && l->listController() && !l->listController()->employees.rows.peek().isEmpty() && idle();
    }));
    EmployeeList* employees = shown<EmployeeList>();
    // Stays without an id when no employee matches, which the assertion after the loop catches
    // before the form is opened.
    EmployeeListData meena;
    for (const EmployeeListData& e : employees->listController()->employees.rows.peek())
        if (e.phoneno == kDemoEmployee)
            meena = e;
    ASSERT_TRUE(meena.id.has_value());
    bx::startDetached(employees->_openAddCommission(meena), QStringLiteral("add commission"));
    ASSERT_TRUE(settleUntil([&] {
        // qobject_cast gives null both for no form and for a form of another type, so the wait
        // covers either until the commission form is in the panel.
        auto* embedded = qobject_cast<ManageCommissionForm*>(employees->activeWebForm());
        return embedded && embedded->form()->title() == QStringLiteral("Update Commission") && idle();
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-commission-noembedded-1280")).toStdString();
    auto* embedded = qobject_cast<ManageCommissionForm*>(employees->activeWebForm());
    EXPECT_TRUE(embedded->args().isEmbedded);
    // In the panel the form brings no app bar of its own, whereas the phone test expects one on
    // the same form opened as a page.
    EXPECT_EQ(embedded->findChild<CustomAppBar*>(), nullptr);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-embedded-1280")).isEmpty());
}

TEST_F(ManageCommissionRoadTest, OnAPhoneTheMoreScreenOpensBothScreensAndASaveLeavesTheForm)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // The assertions inside return only from the lambda, so each call is wrapped to stop the test
    // too. It starts from the bottom bar, which must be on screen or come into sight.
    const auto openTile = [&](const QString& text) {
        ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("barSlot:Dashboard")) != nullptr && idle(); })) << "no bottom bar";
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("barSlot:Dashboard"))));
        const auto tileNamed = [&](const QString& title) -> QAbstractButton* {
            // On the More screen or in the sheet a group tile opens.
            QAbstractButton* found = nullptr;
            // Goes through all top-level widgets, not just the host's children, so a tile is found
            // even if its sheet is a window of its own. Titles must match exactly: "Commission"
            // does not pick up "Manage Commission".
            for (QWidget* top : QApplication::topLevelWidgets())
                for (QAbstractButton* t : top->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                    if (t->text() == title && t->isVisible())
                        found = t;
            return found;
        };
        // Either tile will do, as the entry may already be in sight. Only when it is not is the
        // group tile pressed.
        ASSERT_TRUE(settleUntil([&] { return tileNamed(QStringLiteral("Commission")) || tileNamed(text); })) << "no More screen";
        // The entry sits under the "Commission" tile, which opens it.
        if (!tileNamed(text))
            ASSERT_NO_FATAL_FAILURE(press(tileNamed(QStringLiteral("Commission"))));
        QAbstractButton* tile = nullptr;
        // The pointer is assigned inside the poll, so the tile pressed below is the very one that
        // ended the wait.
        ASSERT_TRUE(settleUntil([&] { return (tile = tileNamed(text)) != nullptr; }))
            << "no tile " << text.toStdString() << " " << saveScreenshot(host.get(), QStringLiteral("e2e-commission-no-more-390")).toStdString();
        ASSERT_NO_FATAL_FAILURE(press(tile));
    };
    ASSERT_NO_FATAL_FAILURE(openTile(QStringLiteral("Manage Commission")));
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "no rows at 390";
    EXPECT_FALSE(list()->isDesktopLayout());
    ASSERT_GE(demoRow(), 0);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-list-390")).isEmpty());
    checkScreen(QStringLiteral("manage commission list 390"));

    ManageCommissionForm* form = openDemoRow();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->findChild<CustomAppBar*>(), nullptr);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-form-update-390")).isEmpty());
    checkScreen(QStringLiteral("commission form update 390"));
    ASSERT_NO_FATAL_FAILURE(changeAndSave(form, QStringLiteral("60")));
    // A narrow window leaves the form; the list reloads.
    ASSERT_TRUE(settleUntil([&] { return shown<ManageCommissionForm>() == nullptr && list() && rows() > 0 && idle(); })) << "the form stayed";
    EXPECT_EQ(oilChangeAmount(), QStringLiteral("60"));
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    settleUntil([&] { return idle(); });

    // Leaves the commission list, so that openTile can find the bottom bar and take the same way
    // in again for the second entry.
    host->navigator->back();
    settleUntil([&] { return idle(); });
    ASSERT_NO_FATAL_FAILURE(openTile(QStringLiteral("General Commission")));
    ASSERT_TRUE(settleUntil([&] {
        auto* general = shown<GeneralManageCommissionForm>();
        return general && !general->showsSpinner() && idle();
    }));
    EXPECT_FALSE(shown<GeneralManageCommissionForm>()->isDesktopLayout());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-commission-general-390")).isEmpty());
    checkScreen(QStringLiteral("general commission 390"));
}

} // namespace manage_commission_road
