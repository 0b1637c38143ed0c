// The customer master on a desktop-wide window: the keyboard, the next page, and the form in
// place of the list (opened with the search digits, dropped on narrowing, kept by a refused
// save, one request per double click, closed by a save that reloads page 1).

#include "tests/customer_screens/customer_screens_support.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace customer_screens;

namespace customer_desktop_test {

// Drives the list by keys and clicks and looks at the form that opens in its place. The tests
// share the controller with the screen, so those that open a second list first drop the window and
// then reset the registry.
class CustomerDesktopTest : public CustomerScreensTest {
protected:
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The key goes to the focused widget, as it would for a user, and to the window when
        // nothing has focus. Tests therefore focus the window first, or a text field could take
        // the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        settle();
    }
    // The typed mobile ("phoneno") or name ("username") of the form in place of the list.
    QString field(const char* key) const
    {
        // Needs an open list. Without an inline form the cast gives null and the result is an
        // empty string, so a comparison fails instead of crashing.
        auto* form = qobject_cast<CustomerForm*>(screen()->inlineCustomerForm());
        if (!form)
            return {};
        // Any key other than "phoneno" reads the name.
        return (QLatin1String(key) == QLatin1String("phoneno") ? form->controller()->mobile() : form->controller()->ownerName())->text();
    }
};

TEST_F(CustomerDesktopTest, ArrowsMoveTheRowReturnOpensItAndTheFunctionKeysReachTheirControls)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    auto* table = s->list()->table();
    ASSERT_NE(table, nullptr);
    host->setFocus();
    settle();
    ASSERT_TRUE(table->isRegistered());
    // The first Down selects row 0, since no row is highlighted at the start, and the second one
    // moves to row 1.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(table->selectedIndex(), 1);
    key(Qt::Key_Up);
    EXPECT_EQ(table->selectedIndex(), 0);
    key(Qt::Key_Return);
    ASSERT_NE(s->inlineCustomerForm(), nullptr) << "Return opens the highlighted row";

    // A fresh list: F5 reloads page 1, F2 opens the presets, F3 the filter panel, Ctrl+Insert adds.
    host.reset();
    feature_test::flushDeletes();
    // Without this the second list would find the controllers of the first, with its selected row
    // and its state.
    bx::Registry::instance().reset();
    s = openList(1280);
    host->setFocus();
    settle();
    server.clearRequests();
    key(Qt::Key_F5);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("customer_list"), 1u);
    // The default of 0 makes a request without a page number fail here.
    EXPECT_EQ(lastBody("customer_list").value("page", 0), 1);
    key(Qt::Key_F3);
    EXPECT_TRUE(s->list()->isFilterPanelOpen.peek());
    ASSERT_NE(s->list()->filterPanel(), nullptr);
    // The same key closes the panel again.
    key(Qt::Key_F3);
    EXPECT_FALSE(s->list()->isFilterPanelOpen.peek());
    // Takes the focus back to the window, so that F2 is not sent to a control that received it in
    // the meantime.
    host->setFocus();
    key(Qt::Key_F2);
    auto* presets = host->findChild<WebPresetDropdown*>();
    ASSERT_NE(presets, nullptr);
    EXPECT_TRUE(presets->isMenuOpen());
    // The menu is closed before the next key, so it cannot catch Ctrl+Insert.
    presets->closeMenu();
    settle();
    host->setFocus();
    key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_NE(s->inlineCustomerForm(), nullptr) << "Ctrl+Insert adds";
}

// Scrolls towards the end three times while the reply for page 2 is held back, and expects one
// request for all of them.
TEST_F(CustomerDesktopTest, NearTheEndThePageAsksPageTwoOnceAndNotDuringALoad)
{
    server.reply("POST", "customer_list", FakeReply::json(customerRows(30, 1, 3)));
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->list()->model()->rowCount(), 30);
    auto* scroll = host->findChild<QScrollArea*>(QStringLiteral("customerTableScroll"));
    ASSERT_NE(scroll, nullptr);
    auto gate = std::make_shared<ReplyGate>();
    // The reply has to be held: if page 2 arrived between the scrolls, a further request would be
    // correct and the count would say nothing.
    server.reply("POST", "customer_list", FakeReply::json(customerRows(30, 31, 3)).heldBy(gate));
    server.clearRequests();
    later(1300);
    QScrollBar* bar = scroll->verticalScrollBar();
    // Makes sure the rows are much taller than the view, so that the positions below are real
    // scrolling and not the start of the list.
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(bar->maximum() - 100);
    settle();
    bar->setValue(bar->maximum() - 50);
    settle();
    // Waits for the request only, because its reply stays closed behind the gate.
    ASSERT_TRUE(server.waitForRequests(1));
    later(1300);
    bar->setValue(bar->maximum() - 10);
    settle();
    EXPECT_EQ(sent("customer_list"), 1u) << "never while a page loads";
    EXPECT_EQ(lastBody("customer_list").value("page", 0), 2);
    gate->open();
    // The 30 rows of page 2 are added to the 30 already shown; they do not replace them.
    ASSERT_TRUE(waitUntil([&] { settle(1); return s->list()->model()->rowCount() == 60; }));
}

TEST_F(CustomerDesktopTest, AddOpensTheFormInPlaceWithTheTrimmedSearchDigitsAndNarrowingDropsIt)
{
    // A search made of digits finds nobody here. With the plain rows the form's phone lookup would
    // hit a customer and turn the new entry into an edit.
    server.handle("POST", "customer_list", listWithoutPhoneMatches(customerRows(3)));
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    customers()->customers.searchText.set(QStringLiteral("  9876543210 "));
    bx::startDetached(s->_handleAddCustomer(), QStringLiteral("add"));
    settle();
    ASSERT_NE(s->inlineCustomerForm(), nullptr);
    EXPECT_TRUE(s->inlineCustomerForm()->isVisible());
    EXPECT_FALSE(s->list()->isVisible()) << "the form takes the list's place";
    EXPECT_EQ(field("phoneno"), QStringLiteral("9876543210"));
    EXPECT_EQ(qobject_cast<CustomerForm*>(s->inlineCustomerForm())->args().title, QStringLiteral("Add Customer"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_screens/inline_add_1280")).isEmpty());

    // At 700 wide the window no longer holds the form in place of the list. The form is dropped
    // and the list becomes visible again.
    host->resize(700, 800);
    settle();
    later(1);
    EXPECT_EQ(s->inlineCustomerForm(), nullptr);
    EXPECT_TRUE(s->list()->isVisible());
}

// One form goes through a refused save and then an accepted one. The request counts run on across
// both, which is why the second save is recognised by a count of 2.
TEST_F(CustomerDesktopTest, ARefusedSaveKeepsTheFormADoubleClickSendsOneAndASaveClosesAndReloads)
{
    server.handle("POST", "customer_list", listWithoutPhoneMatches(customerRows(3)));
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    bx::startDetached(s->_handleAddCustomer(), QStringLiteral("add"));
    settle();
    auto* form = qobject_cast<CustomerForm*>(s->inlineCustomerForm());
    ASSERT_NE(form, nullptr);
    // The form checks its fields before it sends, so it needs a number that passes the country's
    // rule, here one starting with 9, and a name.
    form->controller()->mobile()->setText(QStringLiteral("9812345670"));
    form->controller()->ownerName()->setText(QStringLiteral("Ravi Patel"));

    auto gate = std::make_shared<ReplyGate>();
    // Held back so that the second click falls while the first save is still under way.
    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":0,"message":"Mobile number already registered"})").heldBy(gate));
    server.clearRequests();
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(server.waitForRequests(1));
    gate->open();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent("customer_add_update"), 1u) << "one press, one request";
    // Compares the pointer, so a form that was closed and built anew would fail even with the same
    // text in it.
    EXPECT_EQ(s->inlineCustomerForm(), form) << "a refused save keeps the form";
    EXPECT_EQ(field("username"), QStringLiteral("Ravi Patel"));
    EXPECT_EQ(sent("customer_list"), 0u);

    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"message":"Customer added"})"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // The press checks the form and the rights before its request goes.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return sent("customer_add_update") == 2;
    })) << "the second save sent nothing";
    // Two rounds are needed: the first sees the save answered, and only then does the list ask for
    // its page, which the second round waits for.
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(s->inlineCustomerForm(), nullptr) << "a saved form closes";
    ASSERT_GE(sent("customer_list"), 1u);
    EXPECT_EQ(lastBody("customer_list").value("page", 0), 1);
    EXPECT_EQ(s->list()->model()->rowCount(), 3) << "the list shows page 1 again";
}


// Checks that rows loaded without any scrolling are added below, and do not push the view away
// from the top.
TEST_F(CustomerDesktopTest, TheListOpensOnItsFirstRowsWithTheColumnHeadingsInSight)
{
    // Pages of ten: a view at rest near its end asks for the next page by itself.
    server.reply("POST", "customer_list", FakeReply::json(customerRows(10, 1, 3)));
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    // Set once the first page is in, so every later request gets rows 11 to 20 whatever page it
    // asks for. The row count is therefore checked as at least 20.
    server.reply("POST", "customer_list", FakeReply::json(customerRows(10, 11, 3)));
    for (int i = 0; i < 4; ++i) {
        later(1300);
        ASSERT_TRUE(waitForReplies());
    }
    auto* scroll = host->findChild<QScrollArea*>(QStringLiteral("customerTableScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GE(s->list()->model()->rowCount(), 20) << "the next page came by itself";
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << "the view stays on its first rows";
    QWidget* headings = s->list()->table()->headerBand();
    ASSERT_NE(headings, nullptr);
    // Measured against the visible part of the scroll area: a negative y would mean that the
    // headings have been scrolled out above it.
    const QPoint top = headings->mapTo(scroll->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0) << "the column headings are in sight";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_screens/list_opened_1280")).isEmpty());
}

// Opens the list at three widths and works out for each whether the toolbar has room for one line.
// The expected layout follows from the measured sizes, not from the width in the loop.
TEST_F(CustomerDesktopTest, TheSearchKeepsItsWidthAndTheButtonsTakeTheirOwnLineWhenTheRowIsShort)
{
    for (const int width : {1000, 1280, 1700}) {
        SCOPED_TRACE(width);
        // The window is made here, so openList keeps it and its own width argument has no further
        // effect.
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        CustomerList* s = openList(width);
        ASSERT_NE(s, nullptr);
        settle();
        QWidget* search = host->findChild<QWidget*>(QStringLiteral("customerSearchRow"));
        QWidget* add = host->findChild<QWidget*>(QStringLiteral("addCustomerButton"));
        ASSERT_TRUE(search && add);
        EXPECT_GE(search->width(), GenericCustomerList::kSearchWidth - 1) << "the search is not squeezed";
        const int searchTop = search->mapTo(host.get(), QPoint(0, 0)).y();
        const int addTop = add->mapTo(host.get(), QPoint(0, 0)).y();
        // The buttons count as being on their own line when the add button starts below the middle
        // of the search row; a small difference in height on one line does not matter.
        const bool ownLine = addTop > searchTop + search->height() / 2;
        // Where the toolbar holds the title, the whole search and the buttons, they share a line.
        QWidget* toolbar = host->findChild<QWidget*>(QStringLiteral("customerToolbar"));
        QWidget* buttons = host->findChild<QWidget*>(QStringLiteral("customerToolbarButtons"));
        QWidget* title = host->findChild<QWidget*>(QStringLiteral("listTitle"));
        ASSERT_TRUE(toolbar && buttons && title);
        // Title and buttons count with their size hints, not their present widths, because the
        // present ones already depend on how the toolbar was laid out.
        const bool fits = toolbar->width() >= 40 + title->sizeHint().width() + GenericCustomerList::kSearchWidth + buttons->sizeHint().width() + 24;
        EXPECT_EQ(ownLine, !fits);
        EXPECT_GE(add->mapTo(host.get(), QPoint(add->width(), 0)).x(), 0);
        EXPECT_LE(add->mapTo(toolbar, QPoint(add->width(), 0)).x(), toolbar->width()) << "the add button stays inside the toolbar";
        if (width == 1280)
            EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_screens/toolbar_1280")).isEmpty());
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
    }
}

// The table's highlight and the controller's index must agree whichever side changes first. The
// row goes from 0 to 2 to 1, so each check needs a real change and cannot pass on an old value.
TEST_F(CustomerDesktopTest, TheHighlightedRowAndTheSharedRowIndexFollowEachOther)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    auto* table = s->list()->table();
    ASSERT_NE(table, nullptr);
    bx::Rx<int>& shared = customers()->customListController->selectedTableRowIndex;
    host->setFocus();
    settle();
    key(Qt::Key_Down);
    EXPECT_EQ(table->selectedIndex(), std::optional<int>(0));
    EXPECT_EQ(shared.peek(), 0) << "the keys' row is kept";
    // Changes the index from outside the table, with no key or click involved.
    shared.set(2);
    settle();
    EXPECT_EQ(table->selectedIndex(), std::optional<int>(2)) << "the kept row is highlighted";
    // A tapped row becomes the highlighted one before its form opens.
    QTest::mouseClick(table->builtRow(1), Qt::LeftButton, {}, table->builtRow(1)->rect().center());
    settle();
    EXPECT_EQ(table->selectedIndex(), std::optional<int>(1));
    EXPECT_EQ(shared.peek(), 1);
    ASSERT_NE(s->inlineCustomerForm(), nullptr);
}

TEST_F(CustomerDesktopTest, ACancelledCustomRangeStoresNothing)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    auto* presets = host->findChild<WebPresetDropdown*>();
    ASSERT_NE(presets, nullptr);
    GenericCustomerController* c = customers();
    // The picker opens some turns after the choice, so the helper waits for it. If it never
    // appears, the failure is recorded and the early return avoids using a null pointer.
    const auto cancelPicker = [&] {
        DateRangePicker* picker = nullptr;
        EXPECT_TRUE(waitUntil([&] { settle(1); return (picker = host->findChild<DateRangePicker*>()) != nullptr; }));
        if (!picker)
            return;
        QTest::mouseClick(picker->findChild<QAbstractButton*>(QStringLiteral("rangeCancel")), Qt::LeftButton);
        settle();
    };
    // From the search row's presets: nothing stored, nothing asked.
    server.clearRequests();
    // Calls the dropdown's own callback, the path a choice in its menu takes, without opening the
    // menu.
    presets->props().onPresetSelected(QStringLiteral("Custom Range"));
    cancelPicker();
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(c->customers.startDate.peek().has_value());
    EXPECT_FALSE(c->customers.endDate.peek().has_value());
    EXPECT_TRUE(c->customers.preset.peek().isEmpty());
    EXPECT_EQ(sent("customer_list"), 0u);

    // Through the screen's preset handler: nothing stored, the filter in force applied again.
    bx::startDetached(s->onPresetSelected(QStringLiteral("Custom Range")), QStringLiteral("custom range"));
    cancelPicker();
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(c->customers.startDate.peek().has_value());
    EXPECT_TRUE(c->customers.preset.peek().isEmpty());
    // The requests were not cleared after the first part, which sent none, so this one comes from
    // the screen's handler.
    EXPECT_EQ(sent("customer_list"), 1u);
}

} // namespace customer_desktop_test
