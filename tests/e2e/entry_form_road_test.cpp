// End to end on the stand-in: the demo garage owner opens the sales invoices, adds an entry,
// picks "Ravi Traders" by typing, one of its vehicles and a service, and submits; the sale
// reaches the stand-in with the vehicle and the next number. Escape leaves a second form.

#include "tests/e2e/standin_road_fixture.h"

#include "app/utils/helper/invoice_sequence_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QDateTime>

using namespace road_test;

namespace entry_form_road {

// The lookups return the visible form and the add button of the visible list, or null. The test
// reads null as "not open yet" before a step and as "closed" after submit or Escape, so hidden
// widgets must not count.
class EntryFormRoadTest : public StandinRoadTest {
protected:
    // The base set-up runs first; the shortcut helper is started after it because the test ends
    // with a keyboard shortcut, Escape.
    void SetUp() override
    {
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
    }
    GenericEntryFormScreen* form() const
    {
        for (auto* f : host->findChildren<GenericEntryFormScreen*>())
            if (f->isVisible())
                return f;
        return nullptr;
    }
    // The desktop list's add button.
    NormalButton* addButton() const
    {
        // A list without a web frame has no such button and is passed over, so the result stays
        // null outside the desktop layout.
        for (auto* list : host->findChildren<GenericEntryListScreen*>())
            if (list->isVisible() && list->webFrame())
                return list->webFrame()->addButton();
        return nullptr;
    }
    QWidget* shown(const QString& name) const
    {
        for (QWidget* w : host->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(EntryFormRoadTest, TheOwnerAddsASaleForRaviTradersWithItsVehicle)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9876543210")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/salesEntry")), QStringLiteral("open the sales invoices"));
    ASSERT_TRUE(settleUntil([&] { return addButton() != nullptr; }));
    auto* add = addButton();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Add Sale"));
    click(add);
    auto* c = bx::findOrNull<SalesEntryController>();
    ASSERT_NE(c, nullptr);
    // The voucher sequence has to be there before the number is read; until then prefix, suffix
    // and number are not settled.
    ASSERT_TRUE(settleUntil([&] { return form() && c->hasVoucherSequence.peek() && ApiHelper::requestsInFlight() == 0; }));
    GenericEntryFormScreen* f = form();
    // The financial year comes from the test clock and not from the computer's date, so the
    // expected suffix is the one for the day the app believes it is.
    const QString year = QLatin1Char('-') + InvoiceSequenceHelper::financialYear(QDateTime::fromMSecsSinceEpoch(clock.clock.nowMs()).date());
    EXPECT_EQ(c->voucherPrefix.peek(), QStringLiteral("SAL-"));
    EXPECT_EQ(c->voucherSuffix.peek(), year);
    // Kept now, because the form is gone by the time the saved entry is compared with it.
    const QString number = c->invNumberController->text();
    EXPECT_EQ(number.size(), 3) << number.toStdString();
    // The first field has the focus.
    host->activateWindow();
    // Asks the window for its focus widget, which Qt remembers even while the window is not
    // active, so the check does not depend on the desktop giving it the focus.
    ASSERT_TRUE(settleUntil([&] { return f->window()->focusWidget() == f->firstField(); }));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-form-new-sale-1280")).isEmpty());

    // The party by typing; its vehicles from the record, the register and the phone.
    auto* party = f->findChild<ModernSuggestionField<CustomerListData>*>(QStringLiteral("partyField"));
    ASSERT_NE(party, nullptr);
    party->input()->setFocus();
    // Typed key by key, as a user would, so the field does its own search. The lower-case text
    // also shows that case does not matter for finding "Ravi Traders".
    QTest::keyClicks(party->input(), QStringLiteral("ravi"));
    // The panel must be open with at least one suggestion, or Down would have nothing to move to
    // and Return nothing to pick.
    ASSERT_TRUE(settleUntil([&] { return party->isPanelShown() && !party->props().suggestions.empty(); }));
    QTest::keyClick(party->input(), Qt::Key_Down);
    QTest::keyClick(party->input(), Qt::Key_Return);
    // The choice is tested for a value before its id is read. The vehicle load and open requests
    // must end too, as the rows counted next come from them.
    ASSERT_TRUE(settleUntil([&] { return c->selectedParty.peek() && c->selectedParty.peek()->id == 9010 && !f->isLoadingVehicles.peek() && ApiHelper::requestsInFlight() == 0; }));
    ASSERT_TRUE(settleUntil([&] { return f->findChildren<QWidget*>(QStringLiteral("vehicleRow")).size() == 3; }))
        << f->findChildren<QWidget*>(QStringLiteral("vehicleRow")).size();
    EXPECT_EQ(f->partySearchController->text(), QStringLiteral("Ravi Traders"));
    // The wait above makes index 1 valid. The second row is taken instead of the first, so a form
    // that simply kept the first vehicle would fail the check for id 9102.
    QWidget* second = f->findChildren<QWidget*>(QStringLiteral("vehicleRow")).at(1);
    click(second);
    EXPECT_EQ(c->selectedVehicleId.peek(), std::optional<qint64>(9102));
    // From here the values are set on the controllers, without going through the widgets; the
    // party and the vehicle are the parts picked by hand.
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->serviceSelectionController->selectedServices.set({ServiceListVehicleService{.id = 1, .name = QStringLiteral("GENERAL SERVICE"), .price = 500}});
    // The 1 is the id of the service set above; both text controllers are fetched by it, so the
    // ids have to agree.
    c->serviceSelectionController->getServiceHsnController(1, QStringLiteral("998714"))->setText(QStringLiteral("998714"));
    c->serviceSelectionController->getServiceGstTaxController(1, QStringLiteral("18"))->setText(QStringLiteral("18"));
    c->remarkController->setText(QStringLiteral("Road sale"));
    QCoreApplication::processEvents();

    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-entry-form-filled-sale-1280")).isEmpty());

    click(f->submitButton());
    // The closed form is the sign of success. If it stays open, the message gives the toast's
    // text, or "no toast", and the path of a picture.
    ASSERT_TRUE(settleUntil([&] { return !form() && ApiHelper::requestsInFlight() == 0; }))
        << (host->toast() ? host->toast()->text.toStdString() : std::string("no toast"))
        << saveScreenshot(host.get(), QStringLiteral("e2e-entry-form-submit-refused")).toStdString();
    ASSERT_TRUE(settleUntil([&] { return !c->entries.rows.peek().isEmpty() && !c->isLoading.peek(); }));
    // A copy of the first row, so the new sale is expected at the top of the list.
    const AccountingEntryData first = c->entries.rows.peek().first();
    // The entry number is used if present, then the invoice number, then an empty string. The
    // expected text is put together from the parts seen on the form: "SAL-", the three characters
    // read earlier, and the year suffix with its dash.
    EXPECT_EQ(first.entryNumber.value_or(first.invNumber.value_or(QString())), QStringLiteral("SAL-") + number + year);
    EXPECT_EQ(first.vehicleId, std::optional<qint64>(9102));

    // Escape leaves a second new entry on the desktop.
    click(addButton());
    ASSERT_TRUE(settleUntil([&] { return form() && ApiHelper::requestsInFlight() == 0; }));
    // The key goes to the first field, so Escape has to work while the cursor is in a text input.
    QTest::keyClick(form()->firstField(), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return !form(); }));
}

} // namespace entry_form_road
