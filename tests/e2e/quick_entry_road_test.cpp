// End to end on the stand-in: the demo garage owner opens "Quick Entry" from the desktop menu
// at 1280 px, books a receipt in the entry row with the keyboard alone, finds it at the head of
// the list and reloads with F5; at 390 px adds one through "+" and edits a card.

#include "tests/e2e/standin_road_fixture.h"

#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/quick_entry/quick_entry_controller.h"
#include "app/widget/screen/account/quick_entry/quick_entry_form_widget.h"
#include "app/widget/screen/account/quick_entry/quick_entry_list_screen.h"
#include "app/widget/screen/account/quick_entry/quick_entry_mobile_form.h"
#include "app/widget/common/normal_button.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/bound.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>

using namespace road_test;

namespace quick_entry_road {

const QString kGarageOwner = QStringLiteral("9876543210");

class QuickEntryRoadTest : public StandinRoadTest {
protected:
    void SetUp() override
    {
        StandinRoadTest::SetUp();
        WebShortcutHelper::instance().init();
        // The stand-in dates its demo entries by the wall clock: the program's today is the same.
        clock.clock.setNow(QDateTime::currentMSecsSinceEpoch());
    }
    void TearDown() override
    {
        StandinRoadTest::TearDown();
        // The active menu route is static and would otherwise still be set when the next test
        // builds its menu.
        WebMenuData::activeNestedRoute.set(QString());
    }
    // Looks through every visible top-level window, so it also finds sheets and menus that are not
    // children of the host. Null when nothing by that name is visible.
    QWidget* shownNamed(const QString& name) const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (QWidget* w : top->findChildren<QWidget*>(name))
                if (w->isVisible())
                    return w;
        }
        return nullptr;
    }
    void press(QWidget* w)
    {
        ASSERT_TRUE(w);
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w, 20, 20);
        // Lets the scrolling take effect before the click, so that the click is aimed at the
        // widget's final place.
        QCoreApplication::processEvents();
        click(w);
        // Time moves only by hand here, so anything the click put on a timer of up to 400 ms gets
        // its turn before the caller looks.
        clock.clock.advance(400);
        QCoreApplication::processEvents();
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Without a focused widget the key goes to the window, which is how F5 is sent further
        // down.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k), mods);
        QCoreApplication::processEvents();
    }
    void typeText(const QString& text)
    {
        QWidget* target = QApplication::focusWidget();
        // Text needs a field to go to, so unlike key() this fails when nothing has the focus.
        ASSERT_TRUE(target);
        QTest::keyClicks(target, text);
        QCoreApplication::processEvents();
    }
    // Looked up on each call instead of being stored, because the screen does not exist at first
    // and is replaced when the window is rebuilt.
    QuickEntryListScreen* screen() const
    {
        for (auto* s : host->findChildren<QuickEntryListScreen*>())
            if (s->isVisible())
                return s;
        return nullptr;
    }
    // The window active again once an overlay list closed (offscreen, a closing overlay leaves
    // no window active; the focus a field passed on shows once its window is active).
    void reactivate()
    {
        host->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(host.get(), 2000);
    }
    // A field holds its input as a child, so the focus counts when it is on the widget itself or
    // anywhere inside it. A null widget gives false.
    static bool focusedIn(QWidget* w) { return w && QApplication::focusWidget() && (QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget())); }
    // Picks the drop-down entry named `name` with the keys: open, down to it, Enter.
    void pickByKeys(BorderTextField* field, const QString& name)
    {
        ASSERT_TRUE(field && field->props().items);
        const auto& items = *field->props().items;
        int at = -1;
        for (int i = 0; i < int(items.size()); ++i)
            if (items[std::size_t(i)].name == name)
                at = i;
        // The position has to be known, as the keys can only count their way down the list.
        ASSERT_GE(at, 0) << name.toStdString() << " is not offered";
        key(Qt::Key_Return);
        // Down is pressed once more than the index, because the first press is what moves into the
        // list: an entry at index 2 takes three presses.
        for (int i = 0; i <= at; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
        // The closed list leaves no window active, and the focus it passed on would not show
        // without this.
        reactivate();
    }
};

TEST_F(QuickEntryRoadTest, TheOwnerBooksAReceiptByKeyboardAndAddsAndEditsOnANarrowWindow)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Transaction")) != nullptr; }));
    // The group opens on a press (and may already be open).
    for (int tries = 0; tries < 2 && !shownNamed(QStringLiteral("navRow:Quick Entry")); ++tries) {
        // If the group was open but its rows were not yet shown, this press may close it; the
        // second round then opens it again.
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Transaction"))));
        settleUntil([&] { return shownNamed(QStringLiteral("navRow:Quick Entry")) != nullptr; });
    }
    ASSERT_TRUE(shownNamed(QStringLiteral("navRow:Quick Entry")));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Quick Entry"))));
    // Ten rows are the first page. The picture named in the message is taken only on failure,
    // since the streamed part of an assertion is not evaluated otherwise.
    ASSERT_TRUE(settleUntil([&] {
        return screen() && screen()->table() && screen()->table()->items()->rowCount() == 10 && ApiHelper::requestsInFlight() == 0;
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-none-1280")).toStdString();
    QuickEntryController* c = screen()->controller();
    EXPECT_TRUE(c->hasMore.peek()) << "18 demo entries: two pages";
    // With one page loaded the counter already stands at 2, the page to fetch next; the remaining
    // 8 of the 18 entries are on it.
    EXPECT_EQ(c->currentPage.peek(), 2);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-1280")).isEmpty());

    // The entry row with the keyboard: account, party, type, amount, remark, then the button.
    QuickEntryFormWidget* row = screen()->entryRow();
    ASSERT_TRUE(row);
    host->activateWindow();
    auto* account = row->findChild<BorderTextField*>(QStringLiteral("quickEntryAccount"));
    // The accounts arrive by a request, and pickByKeys counts positions in them, so it has to wait
    // for a filled list.
    ASSERT_TRUE(settleUntil([&] { return account->props().items && !account->props().items->empty(); }));
    account->input()->setFocus();
    // The only field focused by hand; from here to the add button the focus moves by Enter and Tab
    // alone, which is what the checks in between prove.
    ASSERT_TRUE(settleUntil([&] { return account->input()->hasFocus(); }));
    ASSERT_NO_FATAL_FAILURE(pickByKeys(account, QStringLiteral("Cash")));
    // The id is compared and not the text, because the id is what ends up in the booked entry.
    ASSERT_TRUE(settleUntil([&] { return row->state()->rowAccountId.peek() == 9001; }));
    auto* party = row->findChild<ModernSuggestionField<CustomerListData>*>(QStringLiteral("quickEntryParty"));
    ASSERT_TRUE(settleUntil([&] { return focusedIn(party); })) << "Enter moves on to the party";
    typeText(QStringLiteral("Patil"));
    // The first offer has to be the wanted party and the search has to be over; a late answer
    // could otherwise change the list between this check and the keys.
    ASSERT_TRUE(settleUntil([&] {
        const auto& offered = party->props().suggestions;
        return !offered.empty() && offered.front().companyName == QStringLiteral("Patil Traders") && !row->state()->isSearchingParty.peek();
    }));
    // One press reaches the first offer, which the wait above has pinned down.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    reactivate();
    ASSERT_TRUE(settleUntil([&] { return row->state()->rowParty.peek().has_value(); }));
    EXPECT_EQ(row->partyText()->text(), QStringLiteral("Patil Traders"));
    auto* type = row->findChild<BorderTextField*>(QStringLiteral("quickEntryType"));
    // On failure the message names the class, the object and the parent of whatever holds the
    // focus instead, so a wrong tab order can be read from the log.
    ASSERT_TRUE(settleUntil([&] { return focusedIn(type); })) << "then the type, not "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() + std::string(" ") +
                                              QApplication::focusWidget()->objectName().toStdString() + " in " +
                                              (QApplication::focusWidget()->parentWidget() ? QApplication::focusWidget()->parentWidget()->objectName().toStdString() : "")
                                        : std::string("none"));
    ASSERT_NO_FATAL_FAILURE(pickByKeys(type, QStringLiteral("Receipt")));
    ASSERT_TRUE(settleUntil([&] { return row->state()->rowType.peek() == QStringLiteral("Receipt"); }));
    auto* amount = row->findChild<BorderTextField*>(QStringLiteral("quickEntryAmount"));
    ASSERT_TRUE(settleUntil([&] { return focusedIn(amount); })) << "then the amount";
    typeText(QStringLiteral("321.505"));
    // The third decimal is dropped as it is typed, not rounded: 321.505 stays at 321.50 and does
    // not become 321.51.
    EXPECT_EQ(row->amountText()->text(), QStringLiteral("321.50"));
    key(Qt::Key_Return);
    auto* remark = row->findChild<BorderTextField*>(QStringLiteral("quickEntryRemark"));
    ASSERT_TRUE(settleUntil([&] { return focusedIn(remark); })) << "then the remark";
    typeText(QStringLiteral("Road receipt"));
    // The remark is left with Tab, so that the add button is reached without saving on the way.
    key(Qt::Key_Tab);
    ASSERT_TRUE(settleUntil([&] { return focusedIn(row->saveButton()); })) << "Tab reaches the add button";
    key(Qt::Key_Return);
    // The new entry has to be first in the list with no request left, so the values below come
    // from the settled list and not from a state in between.
    ASSERT_TRUE(settleUntil([&] {
        const QList<QuickEntryData> list = c->entryList.peek();
        return !list.isEmpty() && list.first().remark == QStringLiteral("Road receipt") && ApiHelper::requestsInFlight() == 0;
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-added-none-1280")).toStdString();
    const QuickEntryData head = c->entryList.peek().first();
    EXPECT_EQ(head.amount, QStringLiteral("321.50"));
    EXPECT_EQ(head.paymentReceiptType, QStringLiteral("Receipt"));
    EXPECT_EQ(head.cashBankAccountId, 9001);
    // The list shows the party under a different name from the company name picked in the row;
    // both belong to the same customer.
    EXPECT_EQ(QuickEntryListScreen::partyName(head), QStringLiteral("Suresh Patil"));
    // After a booking the row keeps its account and puts the focus on the party, so a second entry
    // for the same account starts there.
    EXPECT_TRUE(settleUntil([&] { return row->partyFocus()->hasFocus(); })) << "ready for the next entry";
    EXPECT_EQ(row->state()->rowAccountId.peek(), 9001);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-booked-1280")).isEmpty());

    // F5 reloads page 1: a row dropped here comes back.
    const qsizetype shown = c->entryList.peek().size();
    // One row is taken away in memory only. Without that the list would look the same before and
    // after F5, and the wait below would pass even if nothing were reloaded.
    c->entryList.update([](QList<QuickEntryData>& rows) { rows.removeLast(); });
    // With no field focused, key() sends F5 to the window itself.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // An open popup would take the key first. The result is not checked, as the wait after F5
    // shows whether the key arrived.
    settleUntil([] { return QApplication::activePopupWidget() == nullptr; });
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return c->entryList.peek().size() == shown && !c->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }))
        << "F5 reloads; rows " << c->entryList.peek().size() << " of " << shown << " loading " << c->isLoading.peek() << " more " << c->isLoadingMore.peek()
        << " in flight " << ApiHelper::requestsInFlight();
    EXPECT_EQ(c->entryList.peek().first().remark, QStringLiteral("Road receipt"));

    // 390 px, from the More menu: the cards, "+" and the add sheet.
    host.reset();
    // Carries out the pending deletes, so that the old window's widgets are gone before the new
    // one is built. Pointers such as `c` and `row` must not be used from here until they are set
    // again.
    feature_test::flushDeletes();
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    // There is no second sign-in: the stored session is still valid, so the start route leads to
    // the garage home again.
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("barSlot:Dashboard")) != nullptr && ApiHelper::requestsInFlight() == 0; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("barSlot:Dashboard"))));
    // Returns the visible menu card with that text, or null; with several, the last one found.
    const auto tile = [&](const QString& text) {
        QAbstractButton* out = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QAbstractButton* t : top->findChildren<QAbstractButton*>(QStringLiteral("menuGridCard")))
                if (t->isVisible() && t->text() == text)
                    out = t;
        return out;
    };
    // The menu may show the entry directly or only inside its group, so either card will do; the
    // group is opened below if it is needed.
    ASSERT_TRUE(settleUntil([&] { return tile(QStringLiteral("Quick Entry")) || tile(QStringLiteral("Transaction")); }))
        << saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-no-more-390")).toStdString();
    if (!tile(QStringLiteral("Quick Entry")))
        ASSERT_NO_FATAL_FAILURE(press(tile(QStringLiteral("Transaction"))));
    ASSERT_TRUE(settleUntil([&] { return tile(QStringLiteral("Quick Entry")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(tile(QStringLiteral("Quick Entry"))));
    ASSERT_TRUE(settleUntil([&] {
        return screen() && screen()->cards() && screen()->cards()->isVisible() && screen()->cards()->model()->rowCount() > 0 && ApiHelper::requestsInFlight() == 0;
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-no-cards-390")).toStdString();
    // The new screen has its own controller, and the one used above went with the old window.
    c = screen()->controller();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-cards-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("quickEntryAddFab"))));
    QuickEntryMobileForm* form = nullptr;
    // Assigned inside the condition, so the form found by the last poll is the one used below.
    ASSERT_TRUE(settleUntil([&] { return (form = qobject_cast<QuickEntryMobileForm*>(shownNamed(QStringLiteral("quickEntryMobileForm")))) != nullptr; }));
    EXPECT_EQ(form->title(), QStringLiteral("Add Quick Entry"));
    EXPECT_EQ(c->selectedType.peek(), QStringLiteral("Receipt")) << "the newest entry's type";
    auto* sheetType = form->findChild<BorderTextField*>(QStringLiteral("quickEntrySheetType"));
    // The callback is called directly, as a choice from the list would do; picking with the keys
    // was covered in the entry row.
    sheetType->props().onItemSelected(QStringLiteral("Payment"));
    auto* sheetParty = form->findChild<ModernSuggestionField<CustomerListData>*>(QStringLiteral("quickEntrySheetParty"));
    QTest::keyClicks(sheetParty->input(), QStringLiteral("9822044556"));
    // Exactly one party may be offered, which makes the front() taken below the right one. This
    // also shows that the party search accepts a phone number and not just a name.
    ASSERT_TRUE(settleUntil([&] {
        const auto& offered = sheetParty->props().suggestions;
        return offered.size() == 1 && offered.front().username == QStringLiteral("Sai Spares Suppliers");
    })) << "the phone digits offer the party";
    sheetParty->props().onSelected(sheetParty->props().suggestions.front());
    auto* sheetAmount = form->findChild<BorderTextField*>(QStringLiteral("quickEntrySheetAmount"));
    QTest::keyClicks(sheetAmount->input(), QStringLiteral("75"));
    QTest::keyClicks(form->findChild<BorderTextField*>(QStringLiteral("quickEntrySheetRemark"))->input(), QStringLiteral("Sheet payment"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-sheet-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(press(form->saveButton()));
    // The sheet has to be gone as well as the entry listed, so a save that leaves the sheet open
    // does not pass.
    ASSERT_TRUE(settleUntil([&] {
        const QList<QuickEntryData> list = c->entryList.peek();
        return !shownNamed(QStringLiteral("quickEntryMobileForm")) && !list.isEmpty() && list.first().remark == QStringLiteral("Sheet payment") &&
               ApiHelper::requestsInFlight() == 0;
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-sheet-none-390")).toStdString();
    // Typed as 75, listed with two decimals.
    EXPECT_EQ(c->entryList.peek().first().amount, QStringLiteral("75.00"));

    // A card opens its edit sheet; the changed remark is saved.
    clock.clock.advance(200);
    CardListView* cards = screen()->cards();
    ASSERT_TRUE(settleUntil([&] { return cards->isVisible() && cards->model() && cards->model()->rowCount() > 0; }));
    // The cards have no widget of their own to press: the click goes to the list's viewport, at
    // the middle of the rectangle of row 0, which is the payment just added.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRect(0).center());
    // Add and edit use the same form under the same name, so editMode() is what tells that this is
    // the sheet opened from the card.
    ASSERT_TRUE(settleUntil([&] {
        form = qobject_cast<QuickEntryMobileForm*>(shownNamed(QStringLiteral("quickEntryMobileForm")));
        return form && form->editMode();
    }));
    EXPECT_EQ(form->title(), QStringLiteral("Edit Quick Entry"));
    // The text is set on the controller, from where the save takes it, and replaces the old remark
    // whole; typing into the field would depend on where the cursor stands.
    c->remarkController->setText(QStringLiteral("Sheet payment, edited"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-edit-390")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(press(form->saveButton()));
    // The edited entry is expected to stay first in the list; the remark has to match in full, so
    // the earlier "Sheet payment" does not end the wait.
    ASSERT_TRUE(settleUntil([&] {
        const QList<QuickEntryData> list = c->entryList.peek();
        return !shownNamed(QStringLiteral("quickEntryMobileForm")) && !list.isEmpty() && list.first().remark == QStringLiteral("Sheet payment, edited") &&
               ApiHelper::requestsInFlight() == 0;
    })) << saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-edit-none-390")).toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-quick-entry-edited-390")).isEmpty());
}

} // namespace quick_entry_road
