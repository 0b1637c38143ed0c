// The customer master on a desktop-wide window: the keyboard, the next page, and the form in
// place of the list (opened with the search digits, dropped on narrowing, kept by a refused
// save, one request per double click, closed by a save that reloads page 1).

#include "tests/customer_screens/customer_screens_support.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace customer_screens;

namespace customer_desktop_test {

class CustomerDesktopTest : public CustomerScreensTest {
protected:
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        settle();
    }
    // The typed mobile ("phoneno") or name ("username") of the form in place of the list.
    QString field(const char* key) const
    {
        auto* form = qobject_cast<CustomerForm*>(screen()->inlineCustomerForm());
        if (!form)
            return {};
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
    bx::Registry::instance().reset();
    s = openList(1280);
    host->setFocus();
    settle();
    server.clearRequests();
    key(Qt::Key_F5);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(lastBody("customer_list").value("page", 0), 1);
    key(Qt::Key_F3);
    EXPECT_TRUE(s->list()->isFilterPanelOpen.peek());
    ASSERT_NE(s->list()->filterPanel(), nullptr);
    key(Qt::Key_F3);
    EXPECT_FALSE(s->list()->isFilterPanelOpen.peek());
    host->setFocus();
    key(Qt::Key_F2);
    auto* presets = host->findChild<WebPresetDropdown*>();
    ASSERT_NE(presets, nullptr);
    EXPECT_TRUE(presets->isMenuOpen());
    presets->closeMenu();
    settle();
    host->setFocus();
    key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_NE(s->inlineCustomerForm(), nullptr) << "Ctrl+Insert adds";
}

TEST_F(CustomerDesktopTest, NearTheEndThePageAsksPageTwoOnceAndNotDuringALoad)
{
    server.reply("POST", "customer_list", FakeReply::json(customerRows(30, 1, 3)));
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->list()->model()->rowCount(), 30);
    auto* scroll = host->findChild<QScrollArea*>(QStringLiteral("customerTableScroll"));
    ASSERT_NE(scroll, nullptr);
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "customer_list", FakeReply::json(customerRows(30, 31, 3)).heldBy(gate));
    server.clearRequests();
    later(1300);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(bar->maximum() - 100);
    settle();
    bar->setValue(bar->maximum() - 50);
    settle();
    ASSERT_TRUE(server.waitForRequests(1));
    later(1300);
    bar->setValue(bar->maximum() - 10);
    settle();
    EXPECT_EQ(sent("customer_list"), 1u) << "never while a page loads";
    EXPECT_EQ(lastBody("customer_list").value("page", 0), 2);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { settle(1); return s->list()->model()->rowCount() == 60; }));
}

TEST_F(CustomerDesktopTest, AddOpensTheFormInPlaceWithTheTrimmedSearchDigitsAndNarrowingDropsIt)
{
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

    host->resize(700, 800);
    settle();
    later(1);
    EXPECT_EQ(s->inlineCustomerForm(), nullptr);
    EXPECT_TRUE(s->list()->isVisible());
}

TEST_F(CustomerDesktopTest, ARefusedSaveKeepsTheFormADoubleClickSendsOneAndASaveClosesAndReloads)
{
    CustomerList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    bx::startDetached(s->_handleAddCustomer(), QStringLiteral("add"));
    settle();
    auto* form = qobject_cast<CustomerForm*>(s->inlineCustomerForm());
    ASSERT_NE(form, nullptr);
    form->controller()->mobile()->setText(QStringLiteral("9812345670"));
    form->controller()->ownerName()->setText(QStringLiteral("Ravi Patel"));

    auto gate = std::make_shared<ReplyGate>();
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
    EXPECT_EQ(s->inlineCustomerForm(), form) << "a refused save keeps the form";
    EXPECT_EQ(field("username"), QStringLiteral("Ravi Patel"));
    EXPECT_EQ(sent("customer_list"), 0u);

    server.reply("POST", "customer_add_update", FakeReply::json(R"({"status":1,"message":"Customer added"})"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(s->inlineCustomerForm(), nullptr) << "a saved form closes";
    ASSERT_GE(sent("customer_list"), 1u);
    EXPECT_EQ(lastBody("customer_list").value("page", 0), 1);
}

} // namespace customer_desktop_test
