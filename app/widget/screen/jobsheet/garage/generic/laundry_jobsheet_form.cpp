// The frame of the laundry job card body: the page, the order of the sections, the bottom
// button and the laundry check.
#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"

#include "app/models/entity/laundry_garment_item.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_customer_selection_card.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr QRgb kPageColor = 0xFFF7F6F2;


// Suspends the caller for the given time on the app's own clock. The timer callback shares
// ownership of the completer, so it stays valid until the callback has fired.
QCoro::Task<void> waitMs(qint64 ms)
{
    auto done = std::make_shared<bx::Completer<bool>>();
    bx::Clock::instance().singleShot(ms, [done] { done->complete(true); });
    co_await done->future();
}

// A plain child widget does not paint its own background, so the palette colour would have no
// effect without the auto-fill flag.
void paintPage(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(kPageColor));
    w->setPalette(p);
}

// The quantity of a line: its observable, else its quantity text as a whole number.
qint64 quantityOf(const LaundryGarmentItem& line)
{
    // The observable wins whenever it is at least 1: with 2 in it and "5" in the box the answer is
    // 2. With 0 in it, " 3 " gives 3, while "2.5" or a blank box is no whole number and gives 0,
    // which the laundry check rejects.
    if (line.quantity.peek() >= 1)
        return line.quantity.peek();
    bool ok = false;
    const qint64 typed = line.quantityController.text().trimmed().toLongLong(&ok);
    return ok ? typed : 0;
}

// A line is complete when it is ticked, has a name that is not just spaces, and has a readable
// price above zero. Quantity is left out here, because _validateLaundryForm checks it separately
// with its own message.
bool isComplete(const LaundryGarmentItem& line)
{
    if (!line.isSelected.peek() || line.nameController.text().trimmed().isEmpty())
        return false;
    const std::optional<double> price = bx::money::readTypedAmount(line.priceController.text()).number();
    return price && *price > 0;
}

} // namespace

// `args` has been moved from by the time m_c is set, so the controller is read from m_args, which
// must stay declared before m_c. Without a controller the form is an empty painted page: no scroll
// area, button or start-up load, so other methods have to allow for those being absent.
LaundryJobsheetForm::LaundryJobsheetForm(LaundryJobsheetFormArgs args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_c(m_args.controller)
{
    setObjectName(QStringLiteral("laundryJobsheetForm"));
    if (!m_args.observedJobSheetId)
        m_args.observedJobSheetId = std::make_shared<bx::Rx<std::optional<QString>>>();
    paintPage(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!m_c)
        return;
    installEventFilter(new jobsheet_body::FocusDropper(this));
    // A form inside a tab or another page's scaffold has no app bar of its own. The same flag goes
    // to _buildBottomBar as forceShow, so the submit button is still built there.
    const bool plain = m_args.hideScaffold || m_args.isNestedInTabBar;
    if (!plain) {
        auto* bar = customAppBar(this, QStringLiteral("Laundry Job Card"), {.showBackButton = m_c->isEditMode.peek()});
        bar->setObjectName(QStringLiteral("jobCardAppBar"));
        layout->addWidget(bar);
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("laundryScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    paintPage(m_scroll->viewport());
    m_scrollController = new ScrollController(this);
    m_scrollController->attach(m_scroll);
    m_scroll->setWidget(ResponsiveHelper::wrapWithResponsiveContainer(_buildFormContent(), this));
    layout->addWidget(m_scroll, 1);
    layout->addWidget(ResponsiveHelper::wrapWithResponsiveContainer(_buildBottomBar(plain), this));
    // Runs last, when the sections and the button already exist, so they are in place to follow
    // whatever the loads change.
    _startUp();
}

LaundryJobsheetForm::~LaundryJobsheetForm() = default;

// Starts up to two loads without blocking the constructor: the account lists if either one is
// empty, and the job card itself if it is not the one already held by the controller.
void LaundryJobsheetForm::_startUp()
{
    GenericCustomerController* customers = m_c->customerController;
    if (customers->cashAccounts.peek().isEmpty() || customers->bankAccounts.peek().isEmpty())
        bx::startDetached(customers->fetchRequiredPartyLists({.cashBank = true}), QStringLiteral("cash and bank accounts"));
    const QList<JobCardRecord>& details = m_c->jobListDetail().peek();
    // The selected id comes first; the id of the first detail record stands in when nothing is
    // selected.
    QString loadedId = m_c->selectedJobsheetId().peek().value_or(QString());
    if (loadedId.isEmpty() && !details.isEmpty() && details.first().id)
        loadedId = QString::number(*details.first().id);
    if (!m_args.jobSheetId)
        return;
    // A matching id is not enough, the details must be there too. With "42" selected and asked for
    // but no detail records, the card is still fetched.
    const bool loaded = loadedId == *m_args.jobSheetId && !details.isEmpty();
    if (!m_args.onFetchJobSheetDetail || loaded)
        return;
    // The lambda captures nothing and takes everything as parameters on purpose. Parameters are
    // copied into the coroutine's frame, while captures would live in this local lambda and be
    // gone when the coroutine resumes after _startUp has returned.
    auto run = [](QPointer<LaundryJobsheetForm> self, std::function<QCoro::Task<void>(QString)> fetch, QString id) -> QCoro::Task<void> {
        co_await fetch(id);
        // The baseline is seeded after the fetch, so it is taken from the loaded card and not from
        // the blank form. The form may have been closed during the wait, hence the check.
        if (self && self->m_c)
            self->m_c->seedDraftBaselineHash();
    };
    bx::startDetached(run(QPointer(this), m_args.onFetchJobSheetDetail, *m_args.jobSheetId), QStringLiteral("laundry job card load"));
}

// Builds the scrolled column; the order of the add calls is the order on screen. A section builder
// may return null to leave its section out.
QWidget* LaundryJobsheetForm::_buildFormContent()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("laundryBody"));
    paintPage(body);
    m_formKey = body;
    auto* column = new QVBoxLayout(body);
    m_formLayout = column;
    column->setSpacing(12);
    const QPointer<LaundryJobsheetForm> self(this);
    const auto place = [self, column] {
        if (!self)
            return;
        const int side = ResponsiveHelper::isWebDesktop(self) ? 24 : 12;
        column->setContentsMargins(side, 12, side, 0);
    };
    // The watcher gets `place` to redo the side margins, 24 on a desktop layout and 12 otherwise.
    // The direct call after it sets them for the first showing.
    new WindowWidthWatcher(body, place);
    place();
    const auto add = [column](QWidget* w) {
        if (w)
            column->addWidget(w);
    };
    add(_buildCustomerSection());
    add(_buildAddressDetailsSection());
    add(_buildGarmentDetailsSection());
    add(_buildBillSummaryCard());
    add(_buildPaymentDetailsSection());
    add(_buildLaundryDetailsCard());
    add(_buildEmployeeSelectionCard());
    add(_buildReworkOrCallbackSection());
    add(_buildNotesAndRemarksCard());
    column->addSpacing(120);
    // The scroll area stretches the body to the viewport, so in a tall window this takes the spare
    // height instead of the sections.
    column->addStretch(1);
    return body;
}

// ---- the bottom button ----

QString LaundryJobsheetForm::submitText() const
{
    if (!m_c)
        return {};
    // Shop and customer logins judge "ready" by different status tests, and the wording itself
    // comes from the general job card form, so both forms share it.
    const bool shop = m_c->isShopUserSync();
    return GenericJobsheetForm::submitTextFor(std::nullopt, m_c->isEditMode.value(), shop,
                                              shop ? m_c->isReadyForDeliveryStatusShop() : m_c->isReadyStatus());
}

// The button is dead on a finished job: delivered for a customer login, closed for a shop login.
// The matching reopen or rework flag brings it back. With no controller it is always inactive.
bool LaundryJobsheetForm::isSubmitInactive() const
{
    if (!m_c)
        return true;
    if (!m_c->isShopUserSync())
        return m_c->isDeliveredStatus() && !m_c->reopenDeliveredOnSave.value();
    return m_c->isCloseJobStatus() && !m_c->reworkClosedJobOnSave.value();
}

QWidget* LaundryJobsheetForm::_buildBottomBar(bool forceShow)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("laundryBottomBar"));
    paintPage(bar);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!forceShow && (m_args.hideScaffold || m_args.isNestedInTabBar))
        return bar;
    // Desktop windows have no safe-area inset, so the nested gap is the 82 alone.
    const int bottom = m_args.isNestedInTabBar ? kTabBarExtraBottom : 12;
    // The button starts without an action; the observer below supplies the action and the enabled
    // state.
    m_submit = new NormalButton({.onPressed = {},
                                 .text = submitText(),
                                 .height = kButtonHeight,
                                 .isLoading = {m_c.data(), m_c->isLoading},
                                 .useSafeArea = !m_args.isNestedInTabBar,
                                 .padding = QMargins(16, 12, 16, bottom)});
    m_submit->setObjectName(QStringLiteral("submitButton"));
    // The shake wrapper is kept in a member because pressSubmit hands it to the validation run.
    m_shakeKey = new ShakeWidget(m_submit, bar);
    layout->addWidget(m_shakeKey);
    bx::obx(m_submit, [this] {
        if (!m_c)
            return;
        // The status tests read without tracking; the label follows them through these.
        m_c->jobStatus();
        m_c->loginType();
        const bool inactive = isSubmitInactive();
        m_submit->setText(submitText());
        // An empty function is set as well as disabling the button, so an inactive button has no
        // action left to call.
        m_submit->setOnPressed(inactive ? std::function<void()>() : [this] { bx::startDetached(pressSubmit(), QStringLiteral("laundry job card submit")); });
        m_submit->setEnabled(!inactive);
        m_submit->update();
    });
    return bar;
}

bool LaundryJobsheetForm::validateFormState() const
{
    // The sections' fields show the engine's flags and carry no checks of their own, so a
    // mounted form holds nothing back.
    return true;
}

// Runs one submit from start to finish: refuse if inactive or denied, put up the engine's marks,
// pause, validate, then call onSubmit if all passed. The inactive test is repeated here because
// the state may differ from when the button was last updated. A denial ends the submit with no
// message from this method.
QCoro::Task<void> LaundryJobsheetForm::pressSubmit()
{
    if (!m_c || isSubmitInactive())
        co_return;
    if (m_args.isSubmitDenied && m_args.isSubmitDenied())
        co_return;
    // The shop check's marks for a shop login; the customer-side engine has its own.
    if (m_c->isShopUserSync())
        m_c->triggerInitialValidationShop();
    else
        m_c->triggerInitialValidation();
    validateFormState();
    co_await bx::ownedBy(this, waitMs(kSubmitPauseMs));
    const bool valid = co_await bx::ownedBy(this, FormValidationUX::runValidation(this, m_shakeKey, FormValidationUX::SyncValidator([this] {
        // Both checks run before their results are combined. Writing them as one && expression
        // would skip the laundry check, and with it its messages and focus moves, whenever the
        // first one failed.
        const bool form = validateFormState();
        const bool laundry = _validateLaundryForm();
        return form && laundry;
    })));
    if (valid && m_args.onSubmit)
        co_await m_args.onSubmit();
}

// ---- the laundry check ----

void LaundryJobsheetForm::_scrollTo(int offset)
{
    if (m_scrollController)
        m_scrollController->animateTo(offset, kScrollDurationMs, QEasingCurve(QEasingCurve::InOutCubic));
}

// Delays a focus change by kFocusDelayMs, so it comes after a scroll started just before it. The
// callback is dropped if the form has gone, but `focus` must guard whatever else it uses.
void LaundryJobsheetForm::_focusLater(std::function<void()> focus)
{
    const QPointer<LaundryJobsheetForm> self(this);
    bx::Clock::instance().singleShot(kFocusDelayMs, [self, focus = std::move(focus)] {
        if (self)
            focus();
    }, this);
}

// Checks date, customer and garments in that order and stops at the first failure, so the user
// gets one message at a time. Besides answering true or false it changes state: it turns on
// showValidation, sets the date flags, and may scroll the page and move the focus.
bool LaundryJobsheetForm::_validateLaundryForm()
{
    if (!m_c)
        return false;
    GenericJobsheetController* c = m_c;
    CustomerSelectionController* picker = c->customerSelectionController;
    const auto report = [this](const QString& message) { ModernToast::showError(message, this); };
    c->showValidation.set(true);

    if (!c->jobCardDate.peek()) {
        c->jobCardDateError.set(true);
        c->jobCardDateSuccess.set(false);
        report(QStringLiteral("Please select a Job Card Date."));
        return false;
    }
    c->jobCardDateError.set(false);
    c->jobCardDateSuccess.set(true);

    const std::optional<CustomerListData> customer = picker->selectedCustomer.peek();
    const QPointer<LaundryJobsheetForm> self(this);
    // Looks the card and its search box up when the focus is due, not when the check fails, as
    // either may have been replaced or removed in between.
    const auto focusCustomerSearch = [self] {
        if (LaundryCustomerSelectionCard* card = self ? self->customerCard() : nullptr) {
            if (CustomSearchField* search = card->searchField())
                search->input()->setFocus(Qt::OtherFocusReason);
        }
    };
    if (!customer) {
        report(QStringLiteral("Please search and select a customer."));
        _scrollTo(0);
        _focusLater(focusCustomerSearch);
        return false;
    }
    // An id of 0 or none marks a customer not saved yet, who needs a typed name. A customer with a
    // real id passes without one.
    if (customer->id.value_or(0) == 0 && picker->ownerName->text().trimmed().isEmpty()) {
        picker->ownerNameError.set(true);
        report(QStringLiteral("Please enter customer name."));
        _scrollTo(0);
        // The customer card has no name box of its own; its search box takes the focus.
        _focusLater(focusCustomerSearch);
        return false;
    }

    QList<GarmentLine> selected;
    for (const GarmentLine& line : c->garmentItems.peek()) {
        if (line && line->isSelected.peek())
            selected << line;
    }
    if (selected.isEmpty()) {
        report(QStringLiteral("Please select at least one garment."));
        // The garments sit a little below the top, so the page scrolls to 15 percent of its range:
        // offset 150 when the maximum is 1000.
        const int max = m_scrollController ? m_scrollController->maxOffset() : 0;
        _scrollTo(int(std::lround(max * 0.15)));
        return false;
    }
    const auto focusLine = [this](const GarmentLine& line, bool quantity) {
        // Held weakly because the line may be removed from the card before the delayed focus runs.
        const std::weak_ptr<LaundryGarmentItem> weak = line;
        _focusLater([weak, quantity] {
            if (const auto l = weak.lock())
                (quantity ? l->quantityFocusNode : l->nameFocusNode).requestFocus();
        });
    };
    // One complete line decides which checks follow. If there is one, every selected line must
    // have a name and a quantity of at least 1, but prices are not looked at again: "Shirt" at 50
    // beside a named line with no price passes. If there is none, the message below asks for what
    // the first line lacks.
    bool anyComplete = false;
    for (const GarmentLine& line : selected)
        anyComplete = anyComplete || isComplete(*line);
    if (anyComplete) {
        for (const GarmentLine& line : selected) {
            if (line->nameController.text().trimmed().isEmpty()) {
                report(QStringLiteral("Please enter item name for selected garments."));
                focusLine(line, false);
                return false;
            }
            if (quantityOf(*line) < 1) {
                report(QStringLiteral("Quantity must be greater than 0 for selected garments."));
                focusLine(line, true);
                return false;
            }
        }
        return true;
    }
    // No line is complete at this point, so a first line that has a name must lack a usable price.
    // That is what picks between the two messages.
    const GarmentLine& first = selected.first();
    report(first->nameController.text().trimmed().isEmpty() ? QStringLiteral("Please enter item name and price for selected garments.")
                                                            : QStringLiteral("Please enter a price for the selected garments."));
    focusLine(first, false);
    return false;
}

// Gives plain two-decimal text without a currency: 1234.5 becomes "1234.50". Infinity and NaN are
// returned as Qt spells them, before any rounding.
QString LaundryJobsheetForm::_formatAmount(double amount)
{
    if (!std::isfinite(amount))
        return QString::number(amount);
    double value = bx::round2(amount);
    // Minus zero compares equal to zero, so a small negative such as -0.001, once rounded, is
    // replaced by plain 0 and shown as "0.00".
    if (value == 0)
        value = 0; // no "-0.00"
    return QString::number(value, 'f', 2);
}
