/*
 * Wires the shared customer list to the shared party controller for accounts, and swaps list and
 * forms in one stack. The constructor fills the list's arguments with callbacks and bound values;
 * after the first frame initState puts the controller into account mode and starts the search.
 * User actions then pass from the list through this page to the controllers, whose changes come
 * back through the bound values. A wide window holds at most one inline form, which reports
 * through callbacks, while a narrow one awaits a separate page and its result. Controllers and
 * page are held by guarded pointers, because either may be gone when a task resumes.
 */
#include "app/widget/screen/account/widgets/account_option_page.h"

#include "app/models/json/decode_reply.h"
#include "app/web/route_screens.h"
#include "app/utils/helper/employee_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/screen/account/models/account_customer_entity.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "app/widget/screen/account/ui/group_form.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/controllers/import_export_controller.h"
#include "app/widget/screen/customer/generic/generic_customer_list.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <QLabel>
#include <QPalette>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

const QString kRoute = QStringLiteral("/accountOption");
const QString kMode = QStringLiteral("account_customer");

// Registration runs as a side effect of initialising this constant. kRoute has to stand above it,
// since constants of one source file are initialised from top to bottom.
const bool kRegistered = AppPages::registerScreen(kRoute, [](const QVariantMap&) { return new AccountOptionPage; });

std::optional<QString> idText(const CustomerListData& c) { return c.id ? std::optional<QString>(QString::number(*c.id)) : std::nullopt; }

// The party as the account form's record, read from the map the list records write.
std::optional<AccountCustomerData> accountRecordOf(const CustomerListData& party)
{
    // The two types are bridged through JSON: the party is written out and decoded as the form's
    // record. A failure on the way becomes no value, on which _openAccountForm opens nothing.
    try {
        return bx::json::decodeReply<AccountCustomerData>(QByteArray::fromStdString(party.toJson().dump()));
    } catch (...) {
        return std::nullopt;
    }
}

// The controller asks, deletes and reloads; its own refusals are its toasts.
QCoro::Task<void> deleteParty(QPointer<GenericCustomerController> c, CustomerListData party)
{
    // Pointer and party are taken by value, so they live in the coroutine's own frame while the
    // deletion is pending.
    if (c)
        co_await bx::ownedBy(c.data(), c->deleteCustomer(std::move(party)));
}

void paintWhite(QWidget* w)
{
    // A plain widget leaves its background unpainted unless this is set; the Window colour below
    // is what it then fills with.
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, Qt::white);
    w->setPalette(palette);
}

} // namespace

// Constructor and destructor are defined here because the header only declares ScrollController,
// and its unique_ptr needs the full type to delete it.
AccountOptionPageState::AccountOptionPageState() = default;
AccountOptionPageState::~AccountOptionPageState() = default;

std::unique_ptr<AccountOptionPageState> AccountOptionPage::createState()
{
    auto state = std::make_unique<AccountOptionPageState>();
    // Held by a guarded pointer and not owned, unlike the scroll controller below, which goes with
    // the state.
    state->customerController = bx::screenController<GenericCustomerController>();
    state->_scrollController = std::make_unique<ScrollController>();
    return state;
}

AccountOptionPage::AccountOptionPage(QWidget* parent) : QWidget(parent), m_state(createState())
{
    (void)kRegistered;
    setObjectName(kRoute);
    m_state->importExportController = bx::screenController<ImportExportController>();
    m_state->listController = bx::screenController<CustomListController>();
    GenericCustomerController* c = m_state->customerController;
    // The callbacks capture this instead of the bare page: it turns null when the page is
    // destroyed, so a late call does nothing.
    const QPointer<AccountOptionPage> self(this);
    // The loading binding below shares this flag, so it can read it without reaching through the
    // page.
    const std::shared_ptr<bx::Rx<bool>> starting = m_starting;

    GenericCustomerListArgs a{.addButtonLabel = QStringLiteral("Add Account"),
                              .hideMeterInfo = std::make_shared<bx::Rx<bool>>(true),
                              .hideServiceInfo = std::make_shared<bx::Rx<bool>>(true),
                              .hideVehicleInfo = std::make_shared<bx::Rx<bool>>(true),
                              .isAccountView = true,
                              .title = QStringLiteral("Account List"),
                              .breadcrumbs = QStringList{QStringLiteral("Account Master"), QStringLiteral("Account List")}};
    // The assignments below come after this call, so they win where both set the same field.
    bindListQuery(a, c, c->customers);
    // What was typed is the page's; the list follows it.
    a.searchText = bx::BoundField<QString>(m_state->searchText);
    // Either flag is enough. Before initState has run nothing is loading yet, and without the
    // second flag the list would look finished and empty.
    a.isLoading = bx::Bound<bool>::of(c, [starting](GenericCustomerController* c) { return c->customers.isLoading() || (*starting)(); });
    a.onLoadMore = [c = QPointer(c)] {
        if (c)
            bx::startDetached(c->loadMoreCustomers(), QStringLiteral("next accounts"));
    };
    a.onSearchChanged = [self](QString text) {
        if (self)
            self->_onSearchChanged(text);
    };
    a.onRefresh = [self]() -> QCoro::Task<void> { return self ? self->refresh() : bx::finishedTask(); };
    a.onAdd = [self] {
        if (self)
            bx::startDetached(self->_openAccountForm(), QStringLiteral("add account"));
    };
    // The list expects a task to await, so a vanished page answers with one that is already
    // finished.
    a.onCustomerTap = [self](CustomerListData party) -> QCoro::Task<void> { return self ? self->_openAccountForm(std::move(party)) : bx::finishedTask(); };
    // The context is set before deleteParty is called because a QCoro task starts running at the
    // call, not at the first await. The controller is shared, so it may still point at another
    // screen.
    a.onDelete = [self, c = QPointer(c)](CustomerListData party) -> QCoro::Task<void> {
        if (!self || !c)
            return bx::finishedTask();
        // Its question and toasts come over this page.
        c->screenContext = self.data();
        return deleteParty(c, std::move(party));
    };
    a.onCall = [](CustomerListData party) {
        bx::startDetached(CardActionHelper::handleCall<CustomerListData>(
                              std::move(party), [](const CustomerListData& p) { return p.phoneno; }, [](const CustomerListData& p) { return p.countryCode; }),
                          QStringLiteral("call account"));
    };
    a.onWhatsApp = [](CustomerListData party) {
        // The getters come in another order than for a call: country code, id, then phone number.
        // Swapping two of them would send the wrong field.
        bx::startDetached(CardActionHelper::handleWhatsApp<CustomerListData>(
                              std::move(party), [](const CustomerListData& p) { return p.countryCode; }, [](const CustomerListData& p) { return idText(p); },
                              [](const CustomerListData& p) { return p.phoneno; }, QStringLiteral("inquiry")),
                          QStringLiteral("whatsapp account"));
    };
    a.onImport = [self] {
        if (self)
            self->onImport();
    };
    a.onExport = [self](QString choice) {
        if (self)
            self->onExport(choice);
    };
    a.onPresetSelected = [self](QString label) {
        if (self)
            bx::startDetached(self->onPresetSelected(std::move(label)), QStringLiteral("account date preset"));
    };
    a.onCustomRangeSelected = [self](QDate start, QDate end) {
        if (self)
            self->onCustomRange(start, end);
    };
    // Clearing needs nothing from the page, so this goes straight to the controller.
    a.onClearDateFilter = [c = QPointer(c)] {
        if (c)
            bx::startDetached(c->clearDateFilter(), QStringLiteral("clear account dates"));
    };
    a.onTypeChanged = [self](QString type) {
        if (self)
            self->onTypeChanged(type);
    };
    a.onBackPressed = [self] {
        if (self)
            bx::startDetached(AppNavigation::popOrGoHome(self), QStringLiteral("account list back"));
    };
    a.buildHeaderCustomContent = [](const CustomerListData& party) { return buildHeaderCustomContent(party); };
    // The list only borrows the scroll controller; the page's state owns it.
    a.scrollController = m_state->_scrollController.get();
    a.selectedType = {c, c->listType};
    auto* lists = c->customListController;
    a.isCustomerImport = bx::Bound<bool>::of(lists, [](CustomListController*) { return CustomListController::settings().isCustomerImport.value(); });
    a.selectedTableRowIndex = {lists, lists->selectedTableRowIndex};

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The arguments are moved into the list, so nothing may be added to them after this line.
    m_list = new GenericCustomerList(std::move(a), this);
    m_list->setObjectName(QStringLiteral("accountList"));
    m_stack->addWidget(m_list);
    // An explicit minimum stops the layout from imposing the list's or a form's own minimum size,
    // so the page can still be made narrow.
    setMinimumSize(1, 1);
    // Narrowing shows the list while an inline form stays open; widening shows the form again.
    new WindowWidthWatcher(this, [self] {
        if (self)
            self->showCurrent();
    });
    // The first load has started: the list's own flag tells from now on.
    bx::obx(this, [c = QPointer(c), starting] {
        // The starting flag drops only once the controller reports loading, so the list's combined
        // flag has no false moment between the two. Later loads set it to false again, which
        // changes nothing.
        if (c && c->customers.isLoading()) {
            const bx::detail::RxTrackingScope untracked(nullptr);
            starting->set(false);
        }
    });
    // The start waits until the page is built and bound, and the page may be closed before that,
    // hence the test.
    bx::afterFrame(this, [self] {
        if (self)
            self->initState();
    });
}

AccountOptionPage::~AccountOptionPage() = default;

void AccountOptionPage::initState()
{
    GenericCustomerController* c = m_state->customerController;
    if (!c)
        return;
    // Rows of another mode (the customers) are not shown as accounts while page 1 comes.
    if (c->listType.peek() != kMode)
        c->customers.reset();
    // The mode goes in before the search update, so a query that follows from it asks for
    // accounts.
    c->listType.set(kMode);
    // The controller outlives single pages and may hold another screen's search; the empty text
    // matches this page's own empty field.
    c->updateSearchCustomer(QString());
    // The settings are shared between screens, so they are fetched only while there are none.
    if (!CustomListController::settings().profileSetting.peek()) {
        // The lambda captures nothing on purpose. It is destroyed at the end of this block while
        // its coroutine may still be suspended; a parameter is copied into the coroutine's frame,
        // a capture would not be.
        auto settings = [](QPointer<CustomListController> lists) -> QCoro::Task<void> {
            const bool employee = co_await EmployeeHelper::isEmployeeUser();
            // The controller may have gone while the user's role was looked up, so it is tested
            // here and not before the wait. Employees get no fetch.
            if (!employee && lists)
                co_await lists->fetchProfileSettings();
        };
        bx::startDetached(settings(m_state->listController), QStringLiteral("account list settings"));
    }
}

// ---- search, refresh, filters ----

void AccountOptionPage::_onSearchChanged(const QString& text)
{
    // The page's copy is written first, since a change of type and a saved form read it back to
    // repeat the same search.
    m_state->searchText->set(text);
    if (GenericCustomerController* c = m_state->customerController)
        c->updateSearchCustomer(text);
}

QCoro::Task<void> AccountOptionPage::refresh()
{
    // A local guarded copy, so nothing of the page is touched once the reload has been awaited.
    const QPointer<GenericCustomerController> c = m_state->customerController;
    if (c)
        co_await bx::ownedBy(c.data(), c->customers.reload());
}

QCoro::Task<void> AccountOptionPage::onPresetSelected(QString label)
{
    const QPointer<AccountOptionPage> self(this);
    const QPointer<GenericCustomerController> c = m_state->customerController;
    if (!c)
        co_return;
    // Labels are compared exactly. An unknown one sets no dates and falls through to the apply
    // step, which repeats the current filter.
    if (label == QLatin1String("Today"))
        c->setPresetToday();
    else if (label == QLatin1String("Yesterday"))
        c->setPresetYesterday();
    else if (label == QLatin1String("Last 7 Days"))
        c->setPresetLast7Days();
    else if (label == QLatin1String("Last 30 Days"))
        c->setPresetLast30Days();
    else if (label == QLatin1String("This Month"))
        c->setPresetThisMonth();
    else if (label == QLatin1String("Last Month"))
        c->setPresetLastMonth();
    else if (label == QLatin1String("Custom Range")) {
        // The picker opens on the dates now in force and allows 1 January 2000 to 1 January 2100.
        const auto range = co_await DateRangePicker::show(
            this, {.firstDate = QDate(2000, 1, 1), .lastDate = QDate(2100, 1, 1),
                   .initial = DateRangePicker::initialFrom(c->customers.startDate.peek(), c->customers.endDate.peek())});
        // The picker may stay open for long; page or controller may have gone meanwhile, so both
        // are tested before anything else is used.
        if (!self || !c)
            co_return;
        // Cancelling gives no range and leaves the earlier dates as they were.
        if (range)
            c->setCustomRange(range->start, range->end);
    }
    // Whatever was chosen, even nothing, the filter in force is applied.
    co_await bx::ownedBy(c.data(), c->applyDateFilter());
}

void AccountOptionPage::onCustomRange(QDate start, QDate end)
{
    GenericCustomerController* c = m_state->customerController;
    if (!c)
        return;
    // The dates are already chosen here, so no picker opens; they have to be set before the filter
    // is applied.
    c->setCustomRange(start, end);
    bx::startDetached(bx::ownedBy(c, c->applyDateFilter()), QStringLiteral("account custom range"));
}

void AccountOptionPage::onTypeChanged(const QString& type)
{
    GenericCustomerController* c = m_state->customerController;
    if (!c)
        return;
    // The type goes in first, then the text already typed is searched again, so changing the type
    // does not lose the search.
    c->listType.set(type);
    c->updateSearchCustomer(m_state->searchText->peek());
}

// ---- import and export ----

void AccountOptionPage::onImport()
{
    ImportExportController* io = m_state->importExportController;
    if (!io)
        return;
    const QPointer<AccountOptionPage> self(this);
    // The reload hangs on two waits, the import itself and then 500 ms. The page may close during
    // either, so it is tested when the timer fires, not when the import starts.
    bx::startDetached(io->importAccountsParty(
                          [self] {
                              // The server takes a moment to list what it imported.
                              bx::Clock::instance().singleShot(
                                  kImportReloadDelayMs,
                                  [self] {
                                      if (self)
                                          bx::startDetached(self->refresh(), QStringLiteral("accounts after import"));
                                  },
                                  self);
                          },
                          this),
                      QStringLiteral("import accounts"));
}

std::pair<QString, QString> AccountOptionPage::exportRequest(const QString& choice)
{
    // Choices are compared exactly, and an unmatched one becomes the format as it stands: "excel"
    // gives ("excel", "download"), and "PDF" in capitals gives ("PDF", "download").
    if (choice == QLatin1String("print"))
        return {QStringLiteral("pdf"), QStringLiteral("print")};
    if (choice == QLatin1String("whatsapp"))
        return {QStringLiteral("excel"), QStringLiteral("whatsapp")};
    if (choice == QLatin1String("pdf"))
        return {QStringLiteral("pdf"), QStringLiteral("download")};
    return {choice, QStringLiteral("download")};
}

void AccountOptionPage::onExport(const QString& choice)
{
    ImportExportController* io = m_state->importExportController;
    if (!io)
        return;
    // The format says what the file is, the mode what happens to it: "print" becomes "pdf" with
    // "print", "whatsapp" becomes "excel" with "whatsapp".
    const auto [format, mode] = exportRequest(choice);
    bx::startDetached(io->exportAccountsParty(format, mode, this), QStringLiteral("export accounts"));
}

// ---- the card's group ----

QWidget* AccountOptionPage::buildHeaderCustomContent(const CustomerListData& party)
{
    // A missing name and one made only of spaces both end up empty, so neither leaves a caption
    // without a name.
    const QString group = party.groupName.value_or(QString()).trimmed();
    if (group.isEmpty())
        return nullptr;
    // Made without a parent: whoever places the badge takes it over. The two labels belong to the
    // box and go with it.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("accountGroupBadge"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* name = new QLabel(group, box);
    name->setObjectName(QStringLiteral("accountGroupName"));
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    name->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: 700;").arg(AppColors::color(AppColors::grey900).name()));
    auto* caption = new QLabel(QStringLiteral("Group"), box);
    caption->setObjectName(QStringLiteral("accountGroupCaption"));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 10px;").arg(AppColors::color(AppColors::grey600).name()));
    column->addWidget(name);
    column->addWidget(caption);
    return box;
}

// ---- the forms ----

QCoro::Task<void> AccountOptionPage::_openAccountForm(std::optional<CustomerListData> party)
{
    // The narrow path below waits for another page to close, and this page may be gone by then.
    const QPointer<AccountOptionPage> self(this);
    std::optional<AccountCustomerData> record;
    if (party) {
        record = accountRecordOf(*party);
        // No party means a new account, but a party that cannot be converted must not reach the
        // form: an empty record would turn an edit into an addition.
        if (!record)
            co_return;
    }
    // The wide path ends as soon as the form is shown, and saving or closing arrives later through
    // the callbacks. So a finished task does not mean that the form is done.
    if (ResponsiveHelper::isWebDesktop(this)) {
        auto* form = new AccountCustomerForm({.customer = record,
                                              .isInline = true,
                                              .onSaved = [self] {
                                                  if (!self)
                                                      return;
                                                  // The typed search is run again so that the saved
                                                  // party appears in the list, and only then does the
                                                  // form close.
                                                  if (GenericCustomerController* c = self->m_state->customerController)
                                                      c->updateSearchCustomer(self->m_state->searchText->peek());
                                                  self->_closeForm();
                                              },
                                              .onClose = [self] {
                                                  if (self)
                                                      self->_closeForm();
                                              },
                                              .onOpenGroupForm = [self](std::optional<AccountMasterData> group) {
                                                  if (self)
                                                      bx::startDetached(self->_openGroupFormInline(std::move(group)), QStringLiteral("inline group form"));
                                              },
                                              .isCashBankEntry = false,
                                              .entryType = QStringLiteral("Account"),
                                              .isExpenseAccount = false});
        form->setObjectName(QStringLiteral("inlineAccountForm"));
        setInlineForm(form);
        co_return;
    }
    // A form left open inline on a wider window gives way to the page.
    dropInlineForm();
    // The record is captured by value because the navigation calls this builder itself.
    const QVariant saved = co_await AppNavigation::to(
        [record] { return new AccountCustomerForm({.customer = record, .entryType = QStringLiteral("Account")}); }, QStringLiteral("/accountEdit"));
    // Leaving without saving gives an empty or false result, and then the list is not searched
    // again.
    if (!self || saved.toBool() != true)
        co_return;
    if (GenericCustomerController* c = self->m_state->customerController)
        c->updateSearchCustomer(self->m_state->searchText->peek());
}

QCoro::Task<void> AccountOptionPage::_openGroupFormInline(std::optional<AccountMasterData> group)
{
    const QPointer<AccountOptionPage> self(this);
    // Kept apart from the page's pointer: the group names belong to the shared list controller.
    const QPointer<CustomListController> lists = m_state->listController;
    if (ResponsiveHelper::isWebDesktop(this)) {
        auto* form = new GroupForm({.group = std::move(group),
                                    .isInline = true,
                                    .onSaved = [self, lists] {
                                        // Controller and page are tested separately, so the group
                                        // names are fetched again even when the page has gone.
                                        if (lists)
                                            bx::startDetached(bx::ownedBy(lists.data(), lists->fetchGroupNameList(QString(), true)),
                                                              QStringLiteral("groups after the group form"));
                                        if (self)
                                            self->_closeForm();
                                    },
                                    .onClose = [self] {
                                        if (self)
                                            self->_closeForm();
                                    }});
        form->setObjectName(QStringLiteral("inlineGroupForm"));
        setInlineForm(form);
        co_return;
    }
    // This path copies the group into the form; only the inline path above moves it, and that one
    // has already returned.
    const QVariant saved = co_await AppNavigation::to([group] { return new GroupForm({.group = group}); }, QStringLiteral("/groupForm"));
    if (!self || !lists || saved.toBool() != true)
        co_return;
    co_await bx::ownedBy(lists.data(), lists->fetchGroupNameList(QString(), true));
}

void AccountOptionPage::_closeForm()
{
    // The form's values live in the shared controller and would outlast the widget, so they are
    // reset before it is dropped. The group form closes through here as well, which empties the
    // party form after it too.
    if (GenericCustomerController* c = m_state->customerController) {
        c->resetAccountForm(false);
        c->customerSelectionController->resetFormState(true);
    }
    // Outside the test, so the form goes away even when the controller no longer exists.
    dropInlineForm();
}

void AccountOptionPage::setInlineForm(QWidget* form)
{
    // Dropping the old form first keeps at most one inline form in the stack.
    dropInlineForm();
    paintWhite(form);
    m_state->_inlineForm = form;
    // Adding the form to the layout makes it a child of the page, so it is destroyed with the page
    // if nobody closes it.
    m_stack->addWidget(form);
    // The form is not forced to the front: showCurrent checks the width again and shows the list
    // if the window is no longer wide.
    showCurrent();
}

// The form may be the one whose key or button asked for this: it goes once that returned.
void AccountOptionPage::dropInlineForm()
{
    QWidget* form = m_state->_inlineForm;
    // Callers need not know whether a form is open; without one this does nothing.
    if (!form)
        return;
    // Cleared before the stack changes, so that inlineForm() and showCurrent no longer find a form
    // that is on its way out.
    m_state->_inlineForm = nullptr;
    m_stack->removeWidget(form);
    // Deletion waits for the event loop, so the form is hidden now and does not linger over the
    // list.
    form->hide();
    form->deleteLater();
    m_stack->setCurrentWidget(m_list);
}

void AccountOptionPage::showCurrent()
{
    QWidget* form = m_state->_inlineForm;
    // The form shows only when there is one and the window is wide; the other three combinations
    // show the list. An open form is left in the stack then, with what was typed in it.
    QWidget* shown = form && ResponsiveHelper::isWebDesktop(this) ? form : m_list;
    // This may be called again while the right widget is already on show, and then the stack is
    // left alone.
    if (m_stack->currentWidget() != shown)
        m_stack->setCurrentWidget(shown);
}
