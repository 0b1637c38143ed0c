/*
 * Wraps the customer selection card for a job sheet and runs the trip to the customer form and
 * back. The inner card is replaced whenever edit mode or the field lock changes. When the user
 * adds or edits a customer, a detached coroutine opens the form, waits for it to close, then
 * searches by phone number and writes the first result into the job sheet and the picker. The
 * form's own result is not used; the lookup alone decides what is selected. Since controllers can
 * go away during a wait, they are held by guarded pointers.
 */
#include "app/widget/screen/jobsheet/garage/generic/laundry_customer_selection_card.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

#include <memory>

namespace {

// How long the lookup after the customer page may take before the action gives up on it.
constexpr qint64 kLookupLimitMs = 30000;

// On web desktop the dashboard's own navigation closes the page. Elsewhere the navigator holding
// the page is preferred, and the global one serves when there is none or it has nothing to pop.
void closeWithFalse(QWidget* page)
{
    if (ResponsiveHelper::isWebDesktop(page)) {
        AppNavigation::back(false);
        return;
    }
    if (bx::Navigator* navigator = bx::Navigator::of(page); navigator && navigator->canPop())
        navigator->back(false);
    else
        bx::Navigation::back(false);
}

// Answers once the picker's lookup has delivered (or after the limit).
QCoro::Task<void> untilLookupAnswered(QPointer<CustomerSelectionController> picker)
{
    if (!picker)
        co_return;
    auto done = std::make_shared<bx::Completer<bool>>();
    // Owns both listeners and the timer, so deleting this one object ends all three.
    auto* watch = new QObject(picker.data());
    const QPointer<QObject> w(watch);
    const auto check = [picker, done] {
        // Both conditions are needed: hasSearched alone could be set while a search is still
        // running, and isSearching is also false before one starts.
        if (picker && picker->hasSearched.peek() && !picker->isSearching.peek())
            done->complete(true);
    };
    bx::ever(picker->hasSearched, [check](bool) { check(); }, watch);
    bx::ever(picker->isSearching, [check](bool) { check(); }, watch);
    // After 30000 ms, which is 30 seconds, the wait ends without an answer. The caller then goes
    // by whatever results the picker holds.
    bx::Clock::instance().singleShot(kLookupLimitMs, [done] { done->complete(false); }, watch);
    co_await done->future();
    // The picker may have been destroyed during the wait and taken this child with it, hence the
    // guarded pointer.
    if (w)
        w->deleteLater();
}

} // namespace

LaundryCustomerSelectionCard::LaundryCustomerSelectionCard(GenericJobsheetController* controller, QWidget* parent)
    : QWidget(parent), m_c(controller)
{
    setObjectName(QStringLiteral("laundryCustomerCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!m_c)
        return;
    // Built again when the card locks or unlocks, or the card enters edit mode.
    bx::obx(this, [this] {
        if (!m_c)
            return;
        // Both flags go into one text, for example "1/0" in edit mode with the fields unlocked. An
        // equal text means the present card still fits and is kept, along with what was typed in
        // it.
        const QString shape = QStringLiteral("%1/%2").arg(m_c->isEditMode()).arg(m_c->shouldDisableFields()());
        if (shape == m_shape)
            return;
        m_shape = shape;
        // The card reads observables while it is built. Untracked, they cannot make this observer
        // run again.
        bx::detail::RxTrackingScope untracked(nullptr);
        rebuild();
    });
}

// The old card is hidden at once because its deletion waits for the event loop. The flags are
// copied into the new card, which is why a change of either needs a new one.
void LaundryCustomerSelectionCard::rebuild()
{
    if (m_card) {
        m_card->hide();
        m_card->deleteLater();
    }
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<QWidget> self(this);
    m_card = new JobsheetCustomerSelectionCard(
        {.controller = c.data(),
         .isEditMode = c->isEditMode.peek(),
         .isReadOnly = c->shouldDisableFields().peek(),
         .onAddOrEditCustomer =
             [c, self](std::optional<QString> id, std::optional<QString> query) {
                 // Runs on after the callback returns, and perhaps after this card is replaced, so
                 // everything it needs is passed by value.
                 bx::startDetached(openCustomerForm(c, self, std::move(id), std::move(query)), QStringLiteral("laundry customer form"));
             }},
        this);
    layout()->addWidget(m_card);
}

JobsheetCustomerSelectionCard* LaundryCustomerSelectionCard::card() const { return m_card; }

// Belongs to the present card, so a pointer kept across a rebuild goes stale; ask again each time.
CustomSearchField* LaundryCustomerSelectionCard::searchField() const { return m_card ? m_card->searchField() : nullptr; }

QCoro::Task<void> LaundryCustomerSelectionCard::openCustomerForm(QPointer<GenericJobsheetController> c, QPointer<QWidget> context,
                                                                 std::optional<QString> customerId, std::optional<QString> prefilledQuery)
{
    if (!c)
        co_return;
    // An empty id counts as adding. Only one of id and query is passed on: editing drops the
    // query, and adding drops the id.
    const bool editing = customerId && !customerId->isEmpty();
    const CustomerFormArgs args{.customerId = editing ? customerId : std::nullopt,
                                .prefilledQuery = editing ? std::nullopt : prefilledQuery,
                                .title = editing ? QStringLiteral("Edit Customer") : QStringLiteral("Add Customer")};
    const auto build = [args]() -> QWidget* {
        // The form's close returns false to the caller, through the form itself.
        auto holder = std::make_shared<QPointer<QWidget>>();
        // Each call makes its own copy, because args is constant inside this lambda and the form
        // takes its arguments by move. The holder lets onClose refer to a form that does not exist
        // yet when the callback is written.
        CustomerFormArgs own = args;
        own.onClose = [holder] {
            if (*holder)
                closeWithFalse(holder->data());
        };
        auto* form = new CustomerForm(std::move(own));
        *holder = form;
        return form;
    };
    // A route the employee may not open answers at once; the lookup still runs.
    if (ResponsiveHelper::isWebDesktop(context.data()))
        co_await AppNavigation::toFromDashboard(build, QStringLiteral("/customerlist"));
    else
        co_await bx::Navigation::toPage(build, QStringLiteral("/customerlist"));
    if (!c)
        co_return;

    QString phone;
    // The selected customer's number comes first. Without one, editing or a missing query falls
    // back to the mobile field, and adding uses the typed query, so " 123 " is searched as "123".
    if (const auto& chosen = c->selectedCustomer.peek(); chosen && chosen->phoneno && !chosen->phoneno->trimmed().isEmpty())
        phone = chosen->phoneno->trimmed();
    else if (editing || !prefilledQuery)
        phone = c->mobile().text().trimmed();
    else
        phone = prefilledQuery->trimmed();
    if (phone.isEmpty())
        co_return;

    const QPointer<CustomerSelectionController> picker(c->customerSelectionController);
    // Reset first, so that a flag left from an earlier search is not taken as the answer to this
    // one.
    picker->hasSearched.set(false);
    co_await picker->searchCustomerByPhone(phone, {.autoSelect = false, .forceSearch = true, .skipStaleCheck = true});
    co_await untilLookupAnswered(picker);
    if (!c || !picker || picker->customerSearchResults.peek().isEmpty())
        co_return;
    // Copied out of the list, so the writes below do not depend on the results staying as they
    // are. Automatic selection is off in the search, so the choice is made here.
    const CustomerListData first = picker->customerSearchResults.peek().first();
    c->selectedCustomer.set(first);
    picker->selectedCustomer.set(first);
    const QString firstPhone = first.phoneno.value_or(QString());
    const QString firstName = first.username.value_or(QString());
    picker->mobile->setText(firstPhone);
    picker->ownerName->setText(firstName);
    picker->email->setText(first.email.value_or(QString()));
    picker->mobileError.set(false);
    // Success is only ever switched on here. An empty phone or name clears the error but leaves
    // the success flag as it was.
    if (!firstPhone.isEmpty())
        picker->mobileSuccess.set(true);
    picker->ownerNameError.set(false);
    if (!firstName.isEmpty())
        picker->ownerNameSuccess.set(true);
}
