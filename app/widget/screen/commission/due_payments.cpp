/*
 * Runs the page that lists job cards with money still owed and lets the user book, edit or delete
 * payments on them. The constructor registers three tagged controllers and hands their fields and
 * a set of callbacks to one generic list view, which calls back here for row texts, card actions
 * and the inline payment form. Payment changes go through the shared add/update controller, and a
 * successful one reloads the list with the search text still applied. A stacked layout swaps the
 * list for a job card form or PDF viewer, and long-running steps recheck the page after waiting
 * because it can close meanwhile.
 */
#include "app/widget/screen/commission/due_payments.h"
#include "app/models/json/success_flag.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/helper/employee_helper.h"
#include "app/utils/helper/payment_edit_dialog.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/due_payment/generic/generic_due_payment_list.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

using due_payment::PaymentData;
using due_payment::Row;

namespace {

constexpr QRgb kRed = 0xFFDC2626;

// Turns an empty string into no value, so that a blank search box becomes a request without a
// query and a blank title counts as missing.
std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

std::optional<QString> idText(const std::optional<qint64>& id) { return id ? std::optional<QString>(QString::number(*id)) : std::nullopt; }

// Reads one customer field as plain text, chosen by a pointer to member. Both a row without a
// customer and a customer without that field give an empty string, so callers can test isEmpty()
// alone.
QString customerText(const Row& r, std::optional<QString> GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::*field)
{
    return r.shopcustomer ? (*r.shopcustomer.*field).value_or(QString()) : QString();
}

// Same lookup as customerText, but it keeps the absence: the result is nullopt when the row has no
// customer or the field is unset.
std::optional<QString> customerField(const Row& r, std::optional<QString> GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::*field)
{
    return r.shopcustomer ? *r.shopcustomer.*field : std::nullopt;
}

// The label is made without a parent; the layout it is added to gives it one. The object name
// serves as its lookup key and is not shown to the user.
QLabel* label(const QString& text, const AppTextStyle& style, const QString& name)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    style.applyTo(l);
    return l;
}

// Paints an icon from the icon font into a 32 by 32 pixmap. iconButton shows it at 16 by 16, so
// the drawing has twice the pixels it needs there and stays sharp when scaled.
QPixmap glyph(const QString& name, QColor color)
{
    QPixmap pix(32, 32);
    // A new QPixmap has undefined content, so it must be cleared before painting or stray pixels
    // could show around the glyph.
    pix.fill(Qt::transparent);
    QPainter painter(&pix);
    MaterialIcons::paint(painter, name, QRectF(0, 0, 32, 32), color);
    return pix;
}

QPushButton* iconButton(const QString& icon, QColor color, const QString& name, const QString& tip)
{
    auto* b = new QPushButton;
    b->setObjectName(name);
    b->setIcon(QIcon(glyph(icon, color)));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(24, 24);
    b->setFlat(true);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    // The button is flat and has no border, so the focus rule is what shows a keyboard user where
    // they are.
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; } QPushButton:focus { border: 1px solid #4F46E5; border-radius: 4px; }"));
    return b;
}

// Builds the input filter shared by the amount and discount fields. On each edit it keeps the part
// of the new text that amountInputPrefix accepts and ignores the previous value.
TextInputFormatter amountRule()
{
    return [](const TextEditingValue&, const TextEditingValue& next) {
        TextEditingValue kept = next;
        kept.text = due_payment::amountInputPrefix(next.text);
        // The cursor may now lie past the end of the shortened text. If six characters are cut to
        // four with the cursor at 6, it is pulled back to 4; a cursor inside the kept part stays
        // where it is.
        if (kept.cursor > kept.text.size())
            kept.cursor = int(kept.text.size());
        return kept;
    };
}

// Reads a reply field as text whatever its JSON type. A missing key or null gives an empty string,
// a string comes back without quotes, and other values are serialised, so the number 12 becomes
// "12".
QString replyText(const nlohmann::ordered_json& map, const char* key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    // Strings need their own branch because dump() would return them with quotes and escapes,
    // which would then show up in the toast.
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Decides whether the server accepted a request. Either key is enough by itself, and a key that is
// absent counts as not successful rather than as an error. A reply that is not a JSON object
// fails.
bool replySucceeded(const nlohmann::ordered_json& map)
{
    using bx::json::SuccessRule;
    const auto one = [&map](const char* key) {
        const auto it = map.find(key);
        return it != map.end() && bx::json::isSuccess(*it, SuccessRule::NumberOrTextOne);
    };
    return map.is_object() && (one("status") || one("success"));
}

} // namespace

DuePayments::DuePayments(QWidget* parent) : QWidget(parent), m_scroll(new ScrollController(this))
{
    setObjectName(QStringLiteral("duePayments"));
    // Guarded pointer for the callbacks below that may run after the page has closed; they test it
    // before they touch the page.
    const QPointer<DuePayments> self(this);
    // Stored under this page's own tag, so the destructor can remove exactly this instance. The
    // same holds for the list and vehicle controllers below.
    m_engine = bx::put(new GenericJobsheetController({.onErrorMessage = [](const QString& m, QWidget* c) { ModernToast::showError(m, c); },
                                                      .onStatusUpdate = [](QString id, QString status) -> QCoro::Task<void> {
                                                          // The home controller is looked up when the status
                                                          // changes, not when the page is built, because it
                                                          // may be registered later or not at all. Without it
                                                          // the status update is skipped.
                                                          if (auto* home = bx::findOrNull<GarageEmpHomeController>())
                                                              (void)co_await home->statusUpdateJobsheet(id, status);
                                                      },
                                                      .onSuccessMessage = [](const QString& m, QWidget* c) { ModernToast::showSuccess(m, c); }}),
                       kEngineTag);
    // Load errors passed to onError are ignored here, while messages meant for the user become
    // toasts. The refresh hook leads to onRefreshSuccess, which brings the dashboard figures up to
    // date.
    m_list = bx::put(new DuePaymentController({.onError = [](const QString&) {},
                                               .onErrorMessage = [](const QString& m, QWidget* c) { ModernToast::showError(m, c); },
                                               .onLoadSuccess = []() -> QCoro::Task<void> { co_return; },
                                               .onRefreshSuccess = [self] { return self ? self->onRefreshSuccess() : bx::finishedTask(); }}),
                     DuePaymentController::kListTag);
    m_vehicles = bx::put(new GenericVehicleController, kVehicleTag);
    // Started without waiting, so the page is built before the country setup has finished.
    bx::startDetached(m_country.initCountry(m_vehicles, m_vehicles->selectedCountry()), QStringLiteral("due payment country"));

    // Shows one child at a time: the list view, or the widget that showInline puts in front of it.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    DuePaymentController* c = m_list;
    GenericDuePaymentListArgs<Row> a;
    // The bindings pair a reactive field with the object that holds it. The view therefore reads
    // the controller's live state and gets no copy that would have to be kept in step.
    a.items = {c, c->duePaymentList};
    a.isLoading = {c, c->isLoading};
    a.isLoadingMore = {c, c->isLoadingMore};
    // This controller is optional. When it is not registered, the two bindings keep their default
    // values and the page still works.
    if (auto* lists = bx::findOrNull<CustomListController>()) {
        a.isLoaded = {lists, lists->isDuePaymentLoaded};
        a.selectedTableRowIndex = {lists, lists->selectedTableRowIndex};
    }
    a.scrollController = m_scroll;
    a.statusFilter = {this, m_statusFilter};
    a.searchText = bx::BoundField<QString>(this, m_searchText);
    a.onSearchChanged = [this](const QString& t) { _onSearchChanged(t); };
    a.selectedDateFilter = {c, c->selectedDateFilter};
    a.startDate = {c, c->startDate};
    a.endDate = {c, c->endDate};
    a.onDateFilterSelected = [this](const QString& l) { bx::startDetached(_handleDateFilterSelect(l), QStringLiteral("due date filter")); };
    a.onCustomRangeSelected = [c = QPointer<DuePaymentController>(c)](QDate s, QDate e) {
        // The range applies itself.
        if (c)
            c->setCustomRange(s, e);
    };
    a.onClearDateFilter = [c = QPointer<DuePaymentController>(c)] {
        if (c)
            bx::startDetached(c->clearDateFilter(), QStringLiteral("clear due date filter"));
    };
    // The next page is asked for with the search text in the box, so that the added rows belong to
    // the same result as those already shown.
    a.onLoadMore = [this] {
        if (m_list)
            bx::startDetached(m_list->loadMore(m_searchText.peek()), QStringLiteral("next due payments"));
    };
    // If the page is gone, a task that is already finished is returned, so the caller always has
    // something it can await.
    a.onRefresh = [self] { return self ? self->refresh() : bx::finishedTask(); };
    a.onExport = [this](const QString& kind) { onExport(kind); };

    // A row without an id gets an empty string as its key. Form visibility and payment submission
    // use these same string ids.
    a.getId = [](const Row& r) { return r.id ? QString::number(*r.id) : QString(); };
    // Builds a fresh RowTexts on every call instead of keeping one, so the row texts use the
    // business kind known at that moment. It is loaded on its own schedule and may still be
    // missing when the first rows are drawn.
    const auto texts = [self]() { return due_payment::RowTexts{self ? self->_getCoreBusinessValue() : std::nullopt}; };
    a.getVehicleNumber = [texts](const Row& r) { return std::optional<QString>(texts().vehicleNumber(r)); };
    a.getVehicleName = [texts](const Row& r) { return texts().vehicleName(r); };
    a.getVehicleVariant = [texts](const Row& r) { return texts().vehicleVariant(r); };
    a.getVehicleBrand = [texts](const Row& r) { return texts().vehicleBrand(r); };
    a.getOwnerName = [](const Row& r) { return customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::username); };
    a.getCountryCode = [](const Row& r) { return customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::countryCode); };
    a.getOwnerMobileNumber = [](const Row& r) { return customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::phoneno); };
    a.getOwnerEmail = [](const Row& r) { return customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::email); };
    a.getStatus = [](const Row& r) { return r.status.value_or(QString()); };
    a.getTimeAgo = [](const Row& r) { return r.timeAgo; };
    a.getDueDate = [](const Row& r) { return r.createdDate; };
    a.getInvoiceUrl = [](const Row& r) { return r.invoiceUrl; };
    a.getDueDays = [](const Row& r) { return r.paymentDueDays; };
    a.getDueAmount = [](const Row& r) { return due_payment::dueAmountText(r); };
    a.getAdvancePayments = &due_payment::mapAdvancePayments;
    a.getReceivedPayments = &due_payment::mapReceivedPayments;
    a.getDiscountPayments = &due_payment::mapDiscountPayments;

    // Tapping a row opens its job card for editing; the row is passed by value because the
    // coroutine outlives the tap.
    a.onTap = [self](Row r) { return self ? self->_handleEdit(std::move(r)) : bx::finishedTask(); };
    using Get = CardActionHelper::Get<Row>;
    // Accessors in the form the card action helper expects. They are copied into the callbacks
    // that use them, because these locals end with the constructor.
    const Get phone = [](const Row& r) { return customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::phoneno); };
    const Get code = [](const Row& r) { return customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::countryCode); };
    const Get rowId = [](const Row& r) { return idText(r.id); };
    a.onCall = [phone, code](Row r) { return CardActionHelper::handleCall(std::move(r), phone, code); };
    a.onWhatsApp = [phone, code, rowId](Row r) {
        // A customer without a phone number ends the action here quietly, before the helper is
        // called.
        if (customerText(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::phoneno).isEmpty())
            return bx::finishedTask();
        return CardActionHelper::handleWhatsApp(std::move(r), code, rowId, phone, QStringLiteral("due_payment_jobcard"));
    };
    a.onPdfView = [self, texts](Row r) {
        // The record is built from copies of the row's fields. The vehicle text is the history
        // title, turned into no value when blank; the share action below uses the plain vehicle
        // number instead.
        PdfRecord record{.countryCode = customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::countryCode),
                         .estimateNumber = r.estimateNumber,
                         .invoiceNumber = r.invoiceNumber,
                         .pdfUrl = r.invoiceUrl,
                         .jobCardNumber = r.jobCardNumber,
                         .phoneNumber = customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::phoneno),
                         .status = r.status,
                         .customerName = customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::username),
                         .vehicleNumber = nonEmpty(texts().historyTitle(r)),
                         .invoiceDownloadUrl = r.invoiceDownloadUrl,
                         .qrUrl = r.qrUrl};
        return CardActionHelper::handlePdfView(
            record, false,
            [self](QWidget* viewer) {
                // The viewer is handed over to the page. If the page has gone, nothing else here
                // would take the widget, so it is deleted on the spot.
                if (self)
                    self->showInline(viewer);
                else
                    delete viewer;
            },
            [self] {
                // Closing the viewer returns to the list through dropInline, the same route the
                // job card form takes.
                if (self)
                    self->dropInline();
            });
    };
    a.onPdfShare = [](Row r) {
        PdfRecord record{.countryCode = customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::countryCode),
                         .estimateNumber = r.estimateNumber,
                         .invoiceNumber = r.invoiceNumber,
                         .pdfUrl = r.invoiceUrl,
                         .jobCardNumber = r.jobCardNumber,
                         .phoneNumber = customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::phoneno),
                         .status = r.status,
                         .customerName = customerField(r, &GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer::username),
                         .vehicleNumber = r.vehicleInfo ? r.vehicleInfo->vehicleNumber : std::nullopt};
        return CardActionHelper::handlePdfShareWhatsApp(record);
    };
    a.onHistory = [self, texts](Row r) {
        if (!self)
            return bx::finishedTask();
        // A row without a vehicle cannot have a vehicle history, so the history of its customer is
        // opened, under a title taken from the customer.
        if (!r.vehicleId)
            return CardActionHelper::handleHistoryForCustomer<Row>(self, std::move(r), [](const Row& x) { return idText(x.customerId); },
                                                                  [](const Row& x) { return std::optional<QString>(due_payment::RowTexts::customerHistoryTitle(x)); });
        return CardActionHelper::handleHistory<Row>(self, std::move(r), [](const Row& x) { return idText(x.vehicleId); },
                                                    [texts](const Row& x) { return nonEmpty(texts().historyTitle(x)); });
    };
    a.onActivity = [self, texts, rowId](Row r) {
        if (!self)
            return bx::finishedTask();
        // Unlike the history action, this one needs some title, so a row with a blank history
        // title is shown as "Unknown".
        const Get title = [texts](const Row& x) {
            const QString t = texts().historyTitle(x);
            return std::optional<QString>(t.isEmpty() ? QStringLiteral("Unknown") : t);
        };
        return CardActionHelper::handleActivity<Row>(QStringLiteral("job_sheet"), self, std::move(r), title, {.getJobsheetId = rowId},
                                                     QStringLiteral("No data available for activity"));
    };

    // When the controller no longer exists, a form counts as closed.
    a.isFormVisible = [c = QPointer<DuePaymentController>(c)](const QString& id) { return c && c->isFormVisible(id); };
    a.onToggleForm = [c = QPointer<DuePaymentController>(c)](const QString& id) {
        if (c)
            c->toggleFormVisibility(id);
    };
    // The list decides where and when a form appears; this page builds its content. A null result
    // means the page has gone.
    a.buildPaymentForm = [self](const Row& row, const DuePaymentFormArgs& args) -> QWidget* {
        return self ? self->_buildPaymentForm(row, args) : nullptr;
    };
    // The view passes the values on as text; addPayment turns the date and the account name into
    // what the request needs.
    a.onSubmitPayment = [self](QString id, QString amount, QString account, QString date, std::optional<QString> discount) {
        return self ? self->addPayment(std::move(id), std::move(amount), std::move(account), std::move(date), std::move(discount)) : bx::finishedTask();
    };
    a.acceptsAmount = &DuePayments::acceptsAmount;
    // These are the list controller's own fields, not copies. What the user types in the form is
    // therefore the state that addPayment reads and that resetPaymentForm works on.
    a.amountController = c->amountController;
    a.discountController = c->discountController;
    a.selectedPaymentAccount = c->selectedPaymentAccount;
    a.paymentDate = c->paymentDate;
    a.paymentDateText = c->paymentDateText;
    a.isSubmitting = c->isSubmitting;

    // A closed form is focused again when it opens next.
    bx::ever(c->formVisibility, [self](const QMap<QString, bool>& open) {
        // An id that is missing from the map counts as closed. Clearing the remembered id makes
        // _buildPaymentForm treat the next opening of the same row as new and focus its first
        // field again.
        if (self && !open.value(self->m_focusedFormId, false))
            self->m_focusedFormId.clear();
    }, c);
    // The arguments are moved into the view, so they must be complete by this point.
    m_view = new GenericDuePaymentList<Row>(std::move(a), this);
    m_stack->addWidget(m_view);
    // The row texts follow the business's kind, which may arrive after the rows.
    if (auto* profile = bx::findOrNull<ProfileDetailController>()) {
        // The page is the context object, so the connection ends with it.
        connect(profile->coreBusinessController, &TextEditingController::textChanged, this, [this] {
            if (m_view)
                m_view->rowTextsChanged();
        });
    }
    // Loading the accounts waits until the first frame has been shown, so it does not hold up the
    // first display of the page.
    bx::afterFrame(this, [self] {
        if (self)
            self->firstFrame();
    });
}

DuePayments::~DuePayments()
{
    // The views go before the controllers whose fields they show.
    delete m_inline.data();
    delete m_view;
    // Cleared so that a callback arriving during the rest of the destructor finds null and not a
    // dangling pointer.
    m_view = nullptr;
    // The page's controllers go with it; calls they own are dropped.
    bx::remove<GenericJobsheetController>(kEngineTag, true);
    bx::remove<DuePaymentController>(DuePaymentController::kListTag, true);
    bx::remove<GenericVehicleController>(kVehicleTag, true);
}

// Fetches the payment accounts once the page is visible. The request is made only when all three
// account lists are empty; if one of them already holds entries, the stored data is used as it is.
void DuePayments::firstFrame()
{
    if (!m_engine || !m_engine->customerController)
        return;
    GenericCustomerController* customers = m_engine->customerController;
    if (customers->cashBankAccounts.peek().isEmpty() && customers->cashAccounts.peek().isEmpty() && customers->bankAccounts.peek().isEmpty())
        bx::startDetached(customers->fetchRequiredPartyLists({.cashBank = true}), QStringLiteral("due payment accounts"));
}

// Gives the business kind that the row texts depend on, read from the profile controller. A
// missing controller, a text of blanks only and a thrown standard exception all give nullopt, so
// drawing a row does not fail because of the profile.
std::optional<QString> DuePayments::_getCoreBusinessValue() const
{
    try {
        auto* profile = bx::findOrNull<ProfileDetailController>();
        if (!profile)
            return std::nullopt;
        const QString text = profile->coreBusinessText().trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Returns the accounts as they stand at the time of the call, or an empty list when the engine or
// its customer controller is missing. The payment methods call it anew each time, since the lists
// may be filled after the page opens.
QList<CustomerListData> DuePayments::cashBankAccounts() const
{
    if (!m_engine || !m_engine->customerController)
        return {};
    return m_engine->customerController->cashBankAccounts.peek();
}

// Translates the account name shown in the form into the payment method sent with the request,
// using the current account list.
QString DuePayments::_getMappedMethod(const QString& displayName) const { return due_payment::mappedMethod(cashBankAccounts(), displayName); }

// ---- search, refresh, dates, export ----

void DuePayments::_onSearchChanged(const QString& text)
{
    // The text is stored at once and only the loading is delayed. Paging, reloads and the check in
    // the timer all compare with or use this value.
    m_searchText.set(text);
    if (m_list)
        m_list->searchQuery.set(text);
    const QPointer<DuePayments> self(this);
    // Each key waits; only the one whose text still stands loads.
    bx::Clock::instance().singleShot(kSearchDelayMs, [self, text] {
        // With "a" and then "ab" typed quickly, two timers run. The first finds "ab" in the box
        // instead of its own "a" and stops; the second matches and loads.
        if (!self || !self->m_list || self->m_searchText.peek() != text)
            return;
        // An emptied box goes back to the full list with a forced refresh and no query; otherwise
        // the text is sent as the query.
        if (text.isEmpty())
            bx::startDetached(self->m_list->fetchDuePaymentList({.forceRefresh = true, .silent = true}), QStringLiteral("due payment search"));
        else
            bx::startDetached(self->m_list->fetchDuePaymentList({.query = text, .silent = true}), QStringLiteral("due payment search"));
    }, this);
}

// Reloads the list without losing the search: the current text goes along as the query, and an
// empty box means no query. Pull to refresh and a saved job card both end up here.
QCoro::Task<void> DuePayments::reloadWithSearch()
{
    if (!m_list)
        co_return;
    // The wait is tied to the page, so the code after it does not go on working with a page that
    // was closed during the request.
    co_await bx::ownedBy(this, m_list->fetchDuePaymentList({.forceRefresh = true, .query = nonEmpty(m_searchText.peek()), .silent = true}));
}

QCoro::Task<void> DuePayments::refresh() { co_await reloadWithSearch(); }

// Maps the label of a preset to the matching call on the list controller. The comparison is exact
// and case-sensitive, so the labels must stay identical to those the list view sends; one that is
// not listed here changes nothing.
QCoro::Task<void> DuePayments::_handleDateFilterSelect(QString label)
{
    try {
        if (!m_list)
            co_return;
        // Each preset applies itself once.
        if (label == QLatin1String("Today"))
            m_list->setPresetToday();
        else if (label == QLatin1String("Yesterday"))
            m_list->setPresetYesterday();
        else if (label == QLatin1String("Last 7 Days"))
            m_list->setPresetLast7Days();
        else if (label == QLatin1String("Last 30 Days"))
            m_list->setPresetLast30Days();
        else if (label == QLatin1String("This Month"))
            m_list->setPresetThisMonth();
        else if (label == QLatin1String("Last Month"))
            m_list->setPresetLastMonth();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error selecting date filter: ") + QString::fromUtf8(e.what()));
    }
    co_return;
}

// Splits an export choice into a file format and what to do with the file. Printing and WhatsApp
// both use a PDF, so "print" gives pdf and print. Any kind not named here is taken as the format
// itself and downloaded: "csv" would give csv and download.
std::pair<QString, QString> DuePayments::exportRequest(const QString& kind)
{
    if (kind == QLatin1String("print"))
        return {QStringLiteral("pdf"), QStringLiteral("print")};
    if (kind == QLatin1String("whatsapp"))
        return {QStringLiteral("pdf"), QStringLiteral("whatsapp")};
    if (kind == QLatin1String("pdf"))
        return {QStringLiteral("pdf"), QStringLiteral("download")};
    return {kind, QStringLiteral("download")};
}

void DuePayments::onExport(const QString& kind)
{
    if (!m_list)
        return;
    const auto [format, action] = exportRequest(kind);
    bx::startDetached(m_list->exportDuePayments(format, action), QStringLiteral("due payment export"));
}

// Brings the dashboard in line after a payment changed the list. Without a home controller there
// is nothing to do, and an ordinary failure is only logged, because the payment itself has already
// gone through.
QCoro::Task<void> DuePayments::onRefreshSuccess()
{
    try {
        if (auto* home = bx::findOrNull<GarageEmpHomeController>()) {
            co_await bx::ownedBy(this, home->fetchDashboardOverview(true));
            // Looked up a second time because the home controller may have been removed while the
            // overview was loading; the first pointer must not be used after the wait.
            if (auto* again = bx::findOrNull<GarageEmpHomeController>())
                co_await bx::ownedBy(this, again->refreshAllData());
        }
    } catch (const bx::OwnerGone&) {
        // The page closing is not a dashboard error. This handler stands before the general one so
        // that the signal reaches the caller and is not logged as a failure.
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing dashboard from due payment: ") + QString::fromUtf8(e.what()));
    }
}

// ---- the job card in place of the list ----

void DuePayments::showInline(QWidget* form)
{
    // At most one inline widget exists at a time, so an earlier one is taken out before the new
    // one is stored; otherwise it would stay in the stack with nothing pointing to it.
    dropInline();
    m_inline = form;
    m_stack->addWidget(form);
    m_stack->setCurrentWidget(form);
}

// Removes the inline widget, if there is one, and shows the list again. Calling it with nothing
// open does no harm, as it then just selects the list.
void DuePayments::dropInline()
{
    if (m_inline) {
        // Taking a widget out of a layout neither hides nor deletes it, so both are done
        // separately.
        m_stack->removeWidget(m_inline);
        m_inline->hide();
        // The call may come from a callback of this very widget, such as the form's cancel
        // handler. Deleting it directly would destroy the object whose code is still running, so
        // deletion waits for the event loop.
        m_inline->deleteLater();
    }
    m_inline = nullptr;
    m_stack->setCurrentWidget(m_view);
}

// Opens the job card of a row for editing. It checks the rights, prepares the shared job sheet
// engine, then shows the form either in place of the list on desktop or as a page of its own
// elsewhere. In both cases the list is reloaded only when the form reports a save.
QCoro::Task<void> DuePayments::_handleEdit(Row row)
{
    const QPointer<DuePayments> self(this);
    // An employee opens a stored card only with the edit right; unknown rights deny.
    if (co_await EmployeeHelper::isEmployeeUser()) {
        // The page may have closed during the employee check, so no member may be used before this
        // test.
        if (!self)
            co_return;
        auto* rights = bx::findOrNull<EmployeePermissionController>();
        // Without a permission controller the rights are unknown and the user is refused with a
        // message, not let through.
        if (!rights) {
            ModernToast::showError(EmployeePermissionController::deniedMessage(QStringLiteral("edit job cards")), this,
                                   {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
            co_return;
        }
        if (!rights->checkEditJobCardPermission(this))
            co_return;
    }
    // A row without an id has no stored card to open. The page is tested here again for users who
    // are not employees and so skipped the branch above.
    if (!self || !m_engine || !row.id)
        co_return;
    GenericJobsheetController* engine = m_engine;
    // The engine is reused for every card opened from this page, so what the last one left is
    // cleared first. The edit flag and the id are set after the reset, on the emptied form.
    engine->resetForm();
    engine->isEditMode.set(true);
    // The selected services, complaints and products live in a separate controller and are emptied
    // here, so that one card's choices do not turn up in the next.
    if (auto* picker = engine->serviceSelectionController) {
        picker->selectedServices.set({});
        picker->selectedComplaints.set({});
        picker->selectedVehicleProducts.set({});
        picker->clearPriceControllers();
    }
    const QString id = QString::number(*row.id);
    engine->selectedJobsheetId().set(id);
    // A missing vehicle is passed as an empty string and not as nullopt, so the form always
    // receives a value for this argument.
    const std::optional<QString> vehicleId = row.vehicleId ? std::optional<QString>(QString::number(*row.vehicleId)) : std::optional<QString>(QString());
    const QPointer<GenericJobsheetController> e(engine);
    // The form keeps this function and may call it later, so it holds the engine weakly and
    // returns a finished task when the engine is gone.
    auto fetch = [e](QString jobId) { return e ? e->fetchJobListDetail(std::move(jobId), true) : bx::finishedTask(); };
    if (ResponsiveHelper::isWebDesktop(this)) {
        JobSheetFormArgs args{.jobSheetId = id, .vehicleId = vehicleId, .onFetchJobSheetDetail = fetch, .hideScaffold = true};
        // Cancelling only returns to the list; nothing was saved, so nothing is reloaded.
        args.onCancel = [self] {
            if (self)
                self->dropInline();
        };
        args.onSubmit = [self](QWidget*, bool result) {
            if (!self)
                return;
            // The coroutine is a lambda without captures and gets its values as parameters, which
            // are copied into the coroutine frame. Captures would belong to the temporary lambda
            // and be lost at the first suspension.
            bx::startDetached(
                [](QPointer<DuePayments> page, bool saved) -> QCoro::Task<void> {
                    // After a save the reload finishes before the form is dropped, so the list
                    // that comes back already has the new figures. The page is tested again
                    // afterwards because it may have closed during the reload.
                    if (saved && page)
                        co_await page->reloadWithSearch();
                    if (page)
                        page->dropInline();
                }(self, result),
                QStringLiteral("due job card saved"));
        };
        auto* form = new JobSheetForm(engine, m_country, true, m_vehicles, std::move(args));
        form->setObjectName(QStringLiteral("dueJobSheetForm"));
        showInline(form);
        co_return;
    }
    // The builder below runs under the navigation and not in this function, so it gets guarded
    // pointers and copies and does not refer to the page.
    const QPointer<GenericVehicleController> vehicles(m_vehicles);
    const CountryInitializer country = m_country;
    const QVariant result = co_await bx::ownedBy(this, AppNavigation::to([e, vehicles, country, id, vehicleId, fetch]() -> QWidget* {
        if (!e)
            return nullptr;
        auto* form = new JobSheetForm(e, country, true, vehicles, {.jobSheetId = id, .vehicleId = vehicleId, .onFetchJobSheetDetail = fetch});
        form->setObjectName(QStringLiteral("dueJobSheetForm"));
        return form;
    }));
    // The page's result is true when the card was saved; leaving it without a result converts to
    // false and skips the reload.
    if (result.toBool())
        co_await reloadWithSearch();
}

// ---- the payment form ----

QWidget* DuePayments::_buildPaymentForm(const Row& row, const DuePaymentFormArgs& args)
{
    const QPointer<DuePayments> self(this);
    auto* outer = new QWidget;
    outer->setObjectName(QStringLiteral("paymentForm"));
    auto* outerColumn = new QVBoxLayout(outer);
    outerColumn->setContentsMargins(0, 8, 0, 8);
    outerColumn->setSpacing(10);

    auto* card = new QFrame(outer);
    card->setObjectName(QStringLiteral("paymentFormCard"));
    card->setStyleSheet(QStringLiteral("QFrame#paymentFormCard { background: white; border: 1px solid #E5E7EB; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(6);
    const QColor ink = AppColors::color(AppColors::webTitleText);
    column->addWidget(label(QStringLiteral("Payment Details"), textStyleW700(ink, 15), QStringLiteral("paymentDetailsTitle")));

    // Adds one line with a title, optional tool buttons and a value at the right. It captures by
    // reference, which is fine because it is called only while this function runs and is not
    // stored.
    const auto amountRow = [&](const QString& title, const QString& value, const QString& name, QColor color, QWidget* tools) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(label(title, textStyleW500(ink, 13), name + QStringLiteral("Label")));
        if (tools)
            line->addWidget(tools);
        line->addStretch(1);
        line->addWidget(label(value, textStyleW600(color, 13), name));
        column->addLayout(line);
    };
    amountRow(QStringLiteral("Bill Total"), due_payment::formatCurrency(due_payment::billTotal(row)), QStringLiteral("billTotal"), ink, nullptr);
    // Describes one group of payment lines. The type text is more than a label: editLine compares
    // it to choose its behaviour and sends it with the update, so it must match the strings used
    // there.
    struct Kind {
        QString prefix;
        QString editTitle;
        QString type;
        QList<PaymentData> lines;
        bool discount;
    };
    const QList<Kind> kinds{{QStringLiteral("Advance "), QStringLiteral("Edit Advance Payment"), QStringLiteral("Advance Payment"), due_payment::mapAdvancePayments(row), false},
                            {QStringLiteral("Received "), QStringLiteral("Edit Received Payment"), QStringLiteral("Received Payment"), due_payment::mapReceivedPayments(row), false},
                            {QStringLiteral("Discount "), QStringLiteral("Edit Discount"), QStringLiteral("Discount Payment"), due_payment::mapDiscountPayments(row), true}};
    for (const Kind& kind : kinds) {
        for (qsizetype i = 0; i < kind.lines.size(); ++i) {
            // Copied because the click handlers outlive the local list.
            const PaymentData line = kind.lines.at(i);
            // Numbering starts at 1 within each group. The second received line paid by Cash reads
            // "Received 2 (Cash)", and the brackets are left out when there is no payer text.
            QString title = kind.prefix + QString::number(i + 1);
            if (!line.paymentBy.isEmpty())
                title += QStringLiteral(" (") + line.paymentBy + QLatin1Char(')');
            auto* tools = new QWidget;
            auto* toolLine = new QHBoxLayout(tools);
            toolLine->setContentsMargins(0, 0, 0, 0);
            toolLine->setSpacing(2);
            // Gives each line a distinct object name, such as paymentLine_received2, with _edit
            // and _delete added for its two buttons.
            const QString base = QStringLiteral("paymentLine_") + kind.prefix.trimmed().toLower() + QString::number(i + 1);
            auto* edit = iconButton(QStringLiteral("edit"), AppColors::color(AppColors::webIndigo), base + QStringLiteral("_edit"), QStringLiteral("Edit"));
            auto* bin = iconButton(QStringLiteral("delete_outline"), QColor::fromRgba(kRed), base + QStringLiteral("_delete"), QStringLiteral("Delete"));
            // Everything the handler needs is captured by value, since the row reference and the
            // loop variables are gone when the user clicks.
            connect(edit, &QPushButton::clicked, this, [self, row, line, kind] {
                if (self)
                    bx::startDetached(self->editLine(row, line, kind.type), QStringLiteral("edit payment line"));
            });
            connect(bin, &QPushButton::clicked, this, [self, row, line, kind] {
                if (self)
                    bx::startDetached(self->deleteLine(row, line, kind.discount), QStringLiteral("delete payment line"));
            });
            toolLine->addWidget(edit);
            toolLine->addWidget(bin);
            amountRow(title, due_payment::formatCurrency(due_payment::parseAmount(line.amount)), base, ink, tools);
        }
    }
    amountRow(QStringLiteral("Pending Payment"), due_payment::formatCurrency(due_payment::parseAmount(due_payment::dueAmountText(row).value_or(QString()))),
              QStringLiteral("pendingPayment"), QColor::fromRgba(kRed), nullptr);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(divider);

    // The account picker over the engine's cash and bank accounts.
    auto* source = new jobsheet_body::JobCardAccountSource(m_engine ? m_engine->customerController : nullptr, card);
    const QPointer<DuePaymentController> c(m_list);
    // The args reference is valid only during this call, so the callbacks work on their own copies
    // of its members.
    auto accountError = args.paymentMethodError;
    auto accountValid = args.paymentMethodSuccess;
    auto onAccount = args.onPaymentMethodChanged;
    auto* account = new CashBankAccountDropdown(
        {.controller = source,
         .selectedValue = args.selectedPaymentMethod.isEmpty() ? std::nullopt : std::optional<QString>(args.selectedPaymentMethod),
         .onChanged =
             [onAccount, accountError, accountValid](const QString& name) {
                 if (onAccount)
                     onAccount(name);
                 // Choosing an account settles the check at once: the error mark goes and the
                 // valid mark appears, without waiting for the next submit.
                 if (accountError)
                     accountError->set(false);
                 if (accountValid)
                     accountValid->set(true);
             },
         .onAccountChanged =
             [c](const CashBankAccount& chosen) {
                 // Keeps the id beside the name, because names need not be unique. An entry
                 // without a valid record clears the id, so that an earlier choice does not
                 // remain; addPayment then goes by name.
                 if (c)
                     c->selectedPaymentAccountId->set(chosen.record.isValid() ? std::optional<qint64>(chosen.record.toLongLong()) : std::nullopt);
             },
         .isError = accountError && accountError->peek(),
         .isValid = accountValid && accountValid->peek()},
        card);
    account->setObjectName(QStringLiteral("paymentAccountField"));
    // The flags are optional arguments, and the field follows them live only when both are given.
    if (accountError && accountValid) {
        bx::obx(account, [account, accountError, accountValid] {
            const bool error = accountError->value();
            const bool valid = accountValid->value();
            // The two flags were read before this point, so they are what the update depends on.
            // Opening the untracked scope afterwards keeps reads made inside updateProps from
            // becoming further dependencies.
            const bx::detail::RxTrackingScope untracked(nullptr);
            account->updateProps([&](CashBankAccountDropdown::Props& p) {
                p.isError = error;
                p.isValid = valid;
            });
        });
    }
    column->addWidget(account);

    // Read once for each build; the symbol becomes part of the two field labels.
    const QString symbol = CurrencyHelper::controller()->activeSymbol.peek();
    TextEditingController* amountText = args.paymentAmountController;
    // Despite its name, this argument carries the discount text: it feeds the discount field and
    // the remaining amount below.
    TextEditingController* discountText = args.paymentNoteController;
    auto amountError = args.amountError;
    auto amountValid = args.amountSuccess;
    auto* amount = new BorderTextField({.controller = amountText,
                                        .label = QStringLiteral("Amount (") + symbol + QStringLiteral(") *"),
                                        .hint = QStringLiteral("0.00"),
                                        .isError = amountError && amountError->peek(),
                                        .isValid = amountValid && amountValid->peek(),
                                        .formatters = {amountRule()},
                                        .keyboardType = TextInputType::Number,
                                        .onChanged =
                                            [amountError, amountValid](const QString& t) {
                                                // While typing, an empty field counts as an error
                                                // and any text as valid. The formatter has already
                                                // limited what that text can contain.
                                                if (amountError)
                                                    amountError->set(t.isEmpty());
                                                if (amountValid)
                                                    amountValid->set(!t.isEmpty());
                                            }},
                                       card);
    amount->setObjectName(QStringLiteral("paymentAmountField"));
    if (amountError && amountValid) {
        bx::obx(amount, [amount, amountError, amountValid] {
            const bool error = amountError->value();
            const bool valid = amountValid->value();
            const bx::detail::RxTrackingScope untracked(nullptr);
            amount->updateProps([&](BorderTextField::Props& p) {
                p.isError = error;
                p.isValid = valid;
            });
        });
    }
    column->addWidget(amount);
    // The discount is optional, so unlike the amount it has no error or valid marks.
    auto* discount = new BorderTextField({.controller = discountText,
                                          .label = QStringLiteral("Discount (") + symbol + QLatin1Char(')'),
                                          .hint = QStringLiteral("0.00"),
                                          .formatters = {amountRule()},
                                          .keyboardType = TextInputType::Number},
                                         card);
    discount->setObjectName(QStringLiteral("paymentDiscountField"));
    column->addWidget(discount);

    auto* remainingLine = new QHBoxLayout;
    remainingLine->addWidget(label(QStringLiteral("Remaining After Payment"), textStyleW500(ink, 13), QStringLiteral("remainingAfterPaymentLabel")));
    remainingLine->addStretch(1);
    QLabel* remaining = label(QString(), textStyleW600(QColor::fromRgba(kRed), 13), QStringLiteral("remainingAfterPayment"));
    remainingLine->addWidget(remaining);
    column->addLayout(remainingLine);
    // Works out the remaining amount from the row and both texts as they stand. It keeps its own
    // copy of the row, and a missing controller counts as empty text.
    const auto updateRemaining = [remaining, row, amountText, discountText] {
        remaining->setText(due_payment::formatCurrency(due_payment::remainingAfterPayment(row, amountText ? amountText->text() : QString(),
                                                                                          discountText ? discountText->text() : QString())));
    };
    // The signals below fire only on a change, so text already in the controllers when the form is
    // rebuilt needs this first calculation.
    updateRemaining();
    // The label is the context object, so the connection ends with this form although the text
    // controller lives on across rebuilds.
    if (amountText)
        connect(amountText, &TextEditingController::textChanged, remaining, updateRemaining);
    if (discountText)
        connect(discountText, &TextEditingController::textChanged, remaining, updateRemaining);

    auto onDate = args.onPaymentDateChanged;
    auto* date = new CustomDateTimePicker({.label = QStringLiteral("Date & Time *"),
                                           .hint = QStringLiteral("Select Date & Time"),
                                           .selectedDate = args.paymentDate,
                                           .onChanged =
                                               [onDate](std::optional<QDateTime> at) {
                                                   // Clearing the picker sends nothing on, so the last
                                                   // chosen date stays in force.
                                                   if (at && onDate)
                                                       onDate(*at);
                                               },
                                           .includeTime = true},
                                          card);
    date->setObjectName(QStringLiteral("paymentDateField"));
    column->addWidget(date);
    outerColumn->addWidget(card);

    auto submit = args.submit;
    auto* button = new NormalButton({.onPressed =
                                         [outer, submit] {
                                             // Focus leaves the field and the keyboard closes
                                             // before the submit handler runs.
                                             OverlayFocusHelper::dismissKeyboardAndUnfocus(outer);
                                             if (submit)
                                                 submit();
                                         },
                                     .text = QStringLiteral("Receipt Payment"),
                                     .height = 48,
                                     .isLoading = m_list ? bx::Bound<bool>(m_list->isSubmitting) : bx::Bound<bool>()});
    button->setObjectName(QStringLiteral("receiptPaymentButton"));
    // The caller passes a place to store the shake wrapper, so that it can animate the button
    // later. Without one the button is added plain.
    if (args.shakeKey) {
        auto* shake = new ShakeWidget(button, outer);
        *args.shakeKey = shake;
        outerColumn->addWidget(shake);
    } else {
        outerColumn->addWidget(button);
    }
    // Enter books the receipt (Escape, which closes the form, is the list's).
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Return and the keypad Enter are different keys in Qt, so each gets its own shortcut. The
        // context limits it to focus inside this form; with a window-wide context, two open forms
        // would make the key ambiguous and neither would act on it normally.
        auto* enter = new QShortcut(QKeySequence(key), outer, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, outer, [outer, submit] {
            OverlayFocusHelper::dismissKeyboardAndUnfocus(outer);
            if (submit)
                submit();
        });
    }
    // The first field takes the focus once when a form opens, not on every rebuild.
    if (args.id != m_focusedFormId) {
        // Remembered now and not in the callback, so a rebuild before the next frame sees the same
        // id and does not request focus a second time.
        m_focusedFormId = args.id;
        // The form may be built again before the frame: the field shown then takes it.
        bx::afterFrame(this, [self] {
            if (!self)
                return;
            // Searches the page by object name instead of capturing the new field, which a rebuild
            // may already have replaced. The first visible match takes the focus and ends the
            // search.
            for (auto* field : self->findChildren<CashBankAccountDropdown*>(QStringLiteral("paymentAccountField"))) {
                if (field->isVisible() && field->field()) {
                    field->field()->requestFocus();
                    return;
                }
            }
        });
    }
    // Tab goes down the form: account, amount, discount, date, the button.
    QList<QWidget*> order;
    // Parts that do not offer an input widget are left out, and the chain closes over the gap.
    for (QWidget* part : {account->field() ? account->field()->input() : nullptr, amount->input(), discount->input()})
        if (part)
            order << part;
    // The picker is made of several widgets; the first one that Tab can reach stands for it in the
    // order.
    for (QWidget* w : date->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            order << w;
            break;
        }
    order << button;
    // setTabOrder links two widgets at a time, so the list is chained pair by pair: for a, b, c it
    // links a to b and then b to c. Qt requires both to be in the same window, which is why this
    // comes after all parts have been placed in the form.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    return outer;
}

// Books a new receipt for one job card. It resolves the account and date, sends the request under
// the submitting flag, and on success reloads the list, closes the form and shows the server's
// message. On failure the form stays open with its contents, so the user can try again.
QCoro::Task<void> DuePayments::addPayment(QString id, QString amount, QString account, QString dateText, std::optional<QString> discount)
{
    if (!m_list)
        co_return;
    DuePaymentController* c = m_list;
    // One press, one request: a second press while this one runs sends nothing.
    if (c->isSubmitting->peek())
        co_return;
    // The clock's current time is passed along as the reference for reading the date text. If no
    // date results, an empty string is sent below.
    const std::optional<QDateTime> at = due_payment::readPaymentDateText(dateText, QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()));
    auto* changes = bx::screenController<CustomAddUpdateController>();
    const QList<CustomerListData> accounts = cashBankAccounts();
    // The picked account itself when it carries that name; else the first of the name.
    std::optional<QString> accountId;
    if (const auto picked = c->selectedPaymentAccountId->peek()) {
        for (const CustomerListData& a : accounts) {
            // Both id and name must agree. With two accounts called Cash, ids 4 and 9, and 9
            // picked, "9" is sent; if the form's name has since changed, the old id is not used.
            if (a.id == picked && a.displayName() == account)
                accountId = QString::number(*picked);
        }
    }
    if (!accountId)
        accountId = due_payment::accountIdFor(accounts, account);
    const std::optional<QString> discountAccount = due_payment::discountAccountId(accounts);
    // A shared copy of the flag, so the guard below can still lower it after the controller has
    // been removed with the page.
    const std::shared_ptr<bx::Rx<bool>> submitting = c->isSubmitting;
    submitting->set(true);
    // Lowers the flag on every way out, including an exception. It acts at the end of the
    // coroutine, so the button stays busy through the reload too. There is no wait between the
    // check above and the raising, so a second press cannot slip in.
    const auto lowered = qScopeGuard([submitting] { submitting->set(false); });
    const QString paymentDate = at ? DuePaymentController::_formatPaymentDateForApi(*at) : QString();
    const auto reply = co_await bx::ownedBy(
        this, changes->addJobsheetPayment(id, amount, paymentDate, _getMappedMethod(account), QStringLiteral("Received Payment"),
                                          {.accountId = accountId,
                                           .discountAccountId = discountAccount,
                                           .discountAmount = discount,
                                           .note = c->noteController->text().trimmed()}));
    if (reply && replySucceeded(*reply)) {
        const QString message = replyText(*reply, "message");
        // The controller is tested again after each wait, because it may be removed while the
        // request or the reload is running.
        if (m_list) {
            // The reload keeps the search the box shows.
            co_await bx::ownedBy(this, m_list->fetchDuePaymentList(
                                           {.forceRefresh = true, .notifySuccessRefresh = true, .query = nonEmpty(m_searchText.peek()), .silent = true}));
        }
        if (m_list) {
            // Marking the form as closed also triggers the watcher set in the constructor, which
            // forgets the focused id. A payment without an id has no form to close.
            if (!id.isEmpty())
                m_list->formVisibility.update([&id](QMap<QString, bool>& map) { map[id] = false; });
            m_list->resetPaymentForm();
        }
        ModernToast::showSuccess(message.isEmpty() ? QStringLiteral("Payment added successfully") : message, this);
        co_return;
    }
    // The error text is looked for under "message", then under "msg"; with no reply, or neither
    // filled, a fixed text is shown.
    QString message = reply ? replyText(*reply, "message") : QString();
    if (message.isEmpty() && reply)
        message = replyText(*reply, "msg");
    ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to add payment") : message, this);
}

// Opens the edit dialog for an existing payment line and passes it a save function. The dialog
// calls that function with the new values and gets back whether the update succeeded.
QCoro::Task<void> DuePayments::editLine(Row row, PaymentData line, QString kind)
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    const QString jobId = row.id ? QString::number(*row.id) : QString();
    const QPointer<DuePayments> self(this);
    // Its own coroutine over copies: the dialog's callback can go while the save runs.
    static const auto saveLine = [](QPointer<DuePayments> self, QString jobId, PaymentData line, QString kind,
                                    PaymentEditResult result) -> QCoro::Task<bool> {
        // Saving starts only while the page and its list still exist; otherwise the dialog is told
        // that it failed.
        if (!self || !self->m_list)
            co_return false;
        const bool discount = kind == QLatin1String("Discount Payment");
        auto* changes = bx::screenController<CustomAddUpdateController>();
        JobsheetPaymentOptions options;
        // An account is sent only when the dialog returned one; an empty id leaves the option
        // unset.
        if (!result.accountId.isEmpty())
            options.accountId = result.accountId;
        // For a discount line the new amount goes into this option as well as into the ordinary
        // amount argument.
        if (discount)
            options.discountAmount = result.amount;
        // Advance and received lines raise the list's submitting flag during the save. Discount
        // lines do not, so the pointer is null for them, and the guard below has to allow for
        // that.
        std::shared_ptr<bx::Rx<bool>> submitting = discount ? nullptr : self->m_list->isSubmitting;
        if (submitting)
            submitting->set(true);
        const auto lowered = qScopeGuard([submitting] {
            if (submitting)
                submitting->set(false);
        });
        const bool ok = co_await bx::ownedBy(self, changes->updateJobsheetPayment(jobId, result.amount, result.paymentDateTime, line.id,
                                                                                  result.paymentModeName, kind, options));
        // Only a saved change reloads the list, with the search kept. The notifying refresh is
        // requested for advance payments alone.
        if (ok && self && self->m_list)
            co_await bx::ownedBy(self, self->m_list->fetchDuePaymentList({.forceRefresh = true,
                                                                          .notifySuccessRefresh = kind == QLatin1String("Advance Payment"),
                                                                          .query = nonEmpty(self->m_searchText.peek()),
                                                                          .silent = true}));
        co_return ok;
    };
    // Binds the copies made above to the one argument the dialog supplies. The returned task keeps
    // its own parameters, so it does not depend on this function object staying alive.
    const PaymentEditSave save = [self, jobId, line, kind](PaymentEditResult result) { return saveLine(self, jobId, line, kind, std::move(result)); };
    // Any kind other than the two payment types is treated as a discount for the title.
    const QString title = kind == QLatin1String("Advance Payment")    ? QStringLiteral("Edit Advance Payment")
                          : kind == QLatin1String("Received Payment") ? QStringLiteral("Edit Received Payment")
                                                                       : QStringLiteral("Edit Discount");
    co_await showPaymentEditDialog(this, cashBankAccounts(), line.amount, line.paymentBy, save, title, due_payment::readLineDate(line.paymentDate));
}

// Asks for confirmation and deletes one payment line. The discount flag affects only the wording;
// the request is identified by the job card id and the line id.
QCoro::Task<void> DuePayments::deleteLine(Row row, PaymentData line, bool discount)
{
    const QString jobId = row.id ? QString::number(*row.id) : QString();
    const QPointer<DuePayments> self(this);
    // The confirm handler must exist before the dialog it closes. This shared holder is captured
    // first and filled once the dialog has been made; as a guarded pointer it becomes null if the
    // dialog is destroyed earlier.
    auto dialog = std::make_shared<QPointer<CustomLogoutDialog>>();
    // One flag for the whole page, which the dialog also shows as its busy state. A shared copy
    // remains valid if the page closes.
    std::shared_ptr<bx::Rx<bool>> busy = m_deleting;
    // Its own coroutine over copies: the dialog's callback can go while the delete runs.
    static const auto confirmDelete = [](QPointer<DuePayments> self, std::shared_ptr<QPointer<CustomLogoutDialog>> dialog,
                                         std::shared_ptr<bx::Rx<bool>> busy, QString jobId, PaymentData line) -> QCoro::Task<void> {
        // A second press on Delete while the first request is running ends here, so the line is
        // deleted once.
        if (busy->peek())
            co_return;
        busy->set(true);
        const auto lowered = qScopeGuard([busy] { busy->set(false); });
        auto* changes = bx::screenController<CustomAddUpdateController>();
        // Not tied to the page, unlike the reload below: if the page closes, the coroutine still
        // continues and can close the dialog, which is why the page is tested again afterwards.
        const bool ok = co_await changes->deleteJobsheetPayment(jobId, line.id);
        // The list is reloaded before the dialog closes, so the deleted line has gone from the
        // refreshed list by the time the user sees it again.
        if (ok && self && self->m_list)
            co_await bx::ownedBy(self, self->m_list->fetchDuePaymentList(
                                           {.forceRefresh = true, .query = nonEmpty(self->m_searchText.peek()), .silent = true}));
        // Closed after a failed delete too.
        if (*dialog)
            AppDialogHelper::close(*dialog, ok);
    };
    auto confirm = [self, dialog, busy, jobId, line] { return confirmDelete(self, dialog, busy, jobId, line); };
    QPixmap pix = glyph(QStringLiteral("delete"), Qt::white);
    auto* made = new CustomLogoutDialog({.title = discount ? QStringLiteral("Delete Discount") : QStringLiteral("Delete Payment"),
                                         .message = discount ? QStringLiteral("Are you sure you want to delete this discount?")
                                                             : QStringLiteral("Are you sure you want to delete this payment?"),
                                         .icon = QIcon(pix),
                                         .accentColor = QColor::fromRgba(kRed),
                                         .onConfirm = [confirm] { bx::startDetached(confirm(), QStringLiteral("delete payment line")); },
                                         .confirmText = QStringLiteral("Delete"),
                                         .cancelText = QStringLiteral("Cancel"),
                                         .confirmBusy = busy});
    made->setObjectName(QStringLiteral("deletePaymentDialog"));
    *dialog = made;
    // Waits until the dialog is closed, by either button. The result is not used here, because the
    // confirm handler has already done the reload.
    co_await AppDialogHelper::getDialog(made, false);
}
