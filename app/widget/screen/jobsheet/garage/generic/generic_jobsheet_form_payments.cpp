// The money of the garage and shop job card body: the amount text, the bill card with the
// deletion of recorded payments, the advance payment and the final payment status.
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/ids/job_status.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/payment/bill_amount_card.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/decimal_input_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace jobsheet_body;

namespace {

// These colours are written as 0xAARRGGBB and turned into QColor with fromRgba, which keeps the
// alpha byte. A value without the leading FF would paint fully transparent.
constexpr QRgb kReceived = 0xFF3B6D11;
constexpr QRgb kPending = 0xFFA32D2D;
constexpr QRgb kDeleteRed = 0xFFE53935;

QIcon deleteIcon()
{
    QPixmap pixmap(48, 48);
    // A new QPixmap holds undefined pixels, so it has to be cleared before the strokes are drawn
    // on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(12, 14, 36, 14);
    p.drawLine(20, 9, 28, 9);
    p.drawRoundedRect(QRectF(15, 17, 18, 22), 3, 3);
    return QIcon(pixmap);
}

// The account pickers' lists, one per form.
JobCardAccountSource* accountsOf(GenericJobsheetForm* form, GenericJobsheetController* c)
{
    // An empty name matches a child of any name, so the search goes by type among the form's
    // direct children. The source made on the first call has the form as parent, which lets later
    // calls find it and deletes it with the form. The advance and the received account pickers
    // thus share one list.
    auto* source = form->findChild<JobCardAccountSource*>(QString(), Qt::FindDirectChildrenOnly);
    if (!source)
        source = new JobCardAccountSource(c->customerController, form);
    return source;
}

// Sorts a job status into the two layouts of the payment section. Ready, delivered and closed give
// "final"; a status that matches none of them falls through to "advance".
QString statusKind(const QString& status)
{
    const QString s = status.trimmed().toLower();
    return JobStatus::is(s, JobStatus::kReady) || JobStatus::is(s, JobStatus::kDelivered) || JobStatus::is(s, JobStatus::kClosedJob) ? QStringLiteral("final")
                                                                                                             : QStringLiteral("advance");
}

bool isEmployeeLogin(const GenericJobsheetController* c)
{
    const QString type = loginTypeOf(c);
    return type == Role::kGarageEmployee || type == Role::kShopEmployee;
}

// An already finished task, for plain functions that must return a task but have nothing to wait
// for.
QCoro::Task<void> nothingToDo() { co_return; }

// The dialog over `context`, until it closes.
QCoro::Task<void> showAndWait(QPointer<QWidget> context, AppDialogHelper::Builder builder)
{
    // The context is held as a QPointer and the builder by value, so both live in the coroutine
    // frame while the dialog is open. A context that is already gone ends the task without a
    // dialog.
    if (context)
        co_await AppDialogHelper::getDialogWithContext(context, std::move(builder));
}

// Busy comes down however the deletion ends.
struct BusyDown {
    // Shared ownership keeps the flag alive for a deletion that outlasts its dialog. The
    // destructor runs on every co_return and also when an exception leaves the coroutine.
    std::shared_ptr<bx::Rx<bool>> busy;
    ~BusyDown() { busy->set(false); }
};

} // namespace

// Rounds the amount, then drops decimals that carry nothing: 1234.00 becomes "1234", 12.50 becomes
// "12.5" and 12.25 stays "12.25".
QString GenericJobsheetForm::_formatCurrency(double amount)
{
    // Infinity and NaN have no rounded form, so they skip the steps below and come out as Qt's own
    // text for them.
    if (!std::isfinite(amount))
        return QString::number(amount);
    double value = bx::round2(amount);
    // Negative zero compares equal to zero, so a tiny negative amount that rounds to -0.0 gets
    // here and is replaced by a plain zero.
    if (value == 0)
        value = 0; // no "-0"
    QString text;
    if (value == std::trunc(value)) {
        text = QString::number(value, 'f', 0);
    } else {
        text = QString::number(value, 'f', 2);
        // Whole numbers took the other branch, so a rounded value has a non-zero digit among its
        // two decimals and at most one zero to drop. "12.50" loses its last character; "12.05" is
        // left as it is.
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    text.remove(QLatin1Char(','));
    return text;
}

// Returns null when the arguments hide services and bill, so the caller has to cope with a missing
// section. Otherwise the first function gives a text key for the state of the card and the second
// builds the card for that state.
QWidget* GenericJobsheetForm::_buildBillingSection()
{
    if (m_args.hideServicesAndBill)
        return nullptr;
    const QPointer<GenericJobsheetController> c = m_c;
    const std::shared_ptr<bx::Rx<std::optional<QString>>> observed = m_args.observedJobSheetId;
    const QPointer<GenericJobsheetForm> self(this);
    auto* box = new ShapeBox(
        [c, observed] {
            if (!c)
                return QString();
            // The key joins the lock state and the observed job sheet id, such as "open/42", or
            // "locked/" while there is no id. Whatever the builder below takes from these two
            // values has to show up here.
            return (c->shouldDisableFields().value() ? QStringLiteral("locked/") : QStringLiteral("open/")) + observed->value().value_or(QString());
        },
        [self, c, observed]() -> QWidget* {
            if (!c)
                return nullptr;
            // A locked form keeps this empty handler, so the card has something to call and a
            // delete request does nothing.
            std::function<void(const QString&)> onDelete = [](const QString&) {};
            if (!c->shouldDisableFields().peek()) {
                // The handler belongs to the card and may be called late, hence the check on the
                // form. The dialog task is started detached because a plain callback cannot wait
                // for it.
                onDelete = [self](const QString& paymentId) {
                    if (self)
                        bx::startDetached(self->_showDeleteDialog(paymentId), QStringLiteral("payment delete"));
                };
            }
            auto* card = new BillAmountCard({.controller = BillAmountOwner(c.data()),
                                             .jobsheetId = observed->peek(),
                                             .onDeletePayment = std::move(onDelete),
                                             .formatAmount = &GenericJobsheetForm::_formatCurrency});
            card->setObjectName(QStringLiteral("billSummary"));
            return card;
        });
    box->setObjectName(QStringLiteral("billSection"));
    return box;
}

// Shows either the advance payment or the final payment status, depending on the job status. The
// key function and the builder test the same conditions, the first with observed reads and the
// second with peek, so a change to one has to be made in the other.
QWidget* GenericJobsheetForm::_buildPaymentDetailsSection(std::optional<qreal> topPadding)
{
    if (m_args.hidePaymentSection)
        return nullptr;
    const QPointer<GenericJobsheetController> c = m_c;
    auto* box = new ShapeBox(
        [c] {
            if (!c)
                return QString();
            // Without a selected service or vehicle product there is nothing to pay for, and the
            // empty key stands for no section.
            GenericServiceSelectionController* picker = c->serviceSelectionController;
            if (picker->selectedServices().isEmpty() && picker->selectedVehicleProducts().isEmpty())
                return QString();
            // The due follows the totals, the mode and the payments already on the card.
            c->totalsUpdatedAt();
            // The results of these reads are dropped; what counts is that the key function touches
            // the values. They come before the status branch, so they are read whichever branch
            // follows.
            c->finalTotalAmount()();
            c->isEditMode();
            c->jobListDetail()();
            c->advancePayments()();
            c->receivedPayments()();
            c->discountPayments()();
            const bool locked = c->shouldDisableFields().value();
            const QString kind = statusKind(c->jobStatus());
            if (kind == QLatin1String("final")) {
                // The due is tested but left out of the key. A drop from 500 to 300 keeps the same
                // key, while a drop to 0 empties it and takes the section away.
                if (c->computedDynamicDueBeforeCurrentPayment() <= 0)
                    return QString();
                // An unlocked form with "received" chosen gives "final/0/1", and with "pending" it
                // gives "final/0/0". The last part makes the choice in the palette change the key,
                // which brings the received payment fields in or out.
                return QStringLiteral("final/%1/%2").arg(locked).arg(c->paymentReceiveOrPending()() == QLatin1String("received"));
            }
            return QStringLiteral("advance/%1").arg(locked);
        },
        [this, c, topPadding]() -> QWidget* {
            if (!c)
                return nullptr;
            GenericServiceSelectionController* picker = c->serviceSelectionController;
            if (picker->selectedServices.peek().isEmpty() && picker->selectedVehicleProducts.peek().isEmpty())
                return nullptr;
            const bool locked = c->shouldDisableFields().peek();
            const bool final = statusKind(c->jobStatus.peek()) == QLatin1String("final");
            // Same test as in the key function: a final status with nothing left to pay builds no
            // widget.
            if (final && c->computedDynamicDueBeforeCurrentPayment() <= 0)
                return nullptr;
            auto* column = new QWidget;
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(8);
            const QString title = final ? QStringLiteral("Payment status") : QStringLiteral("Advance payment");
            // Without a given padding the header is called with its own default, so null and 0 are
            // different requests.
            layout->addWidget(topPadding ? FormUIHelper::buildRedesignSectionHeader(title, *topPadding) : FormUIHelper::buildRedesignSectionHeader(title));
            layout->addWidget(FormUIHelper::buildRedesignCard({final ? _buildFinalPaymentSection(locked) : _buildAdvancePaymentSection(locked)}));
            return column;
        });
    box->setObjectName(QStringLiteral("paymentDetails"));
    return box;
}

// Builds the account, amount and date fields on the controller's own values, so nothing entered
// here is kept in the form. The null arguments stand where the received payment passes its error
// flags: an advance has none.
QWidget* GenericJobsheetForm::_buildAdvancePaymentSection(bool locked)
{
    const QPointer<GenericJobsheetController> c = m_c;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* account = accountPicker(accountsOf(this, m_c), c, locked, m_c->advancePaymentAccountName, m_c->advancePaymentAccountId, nullptr,
                                  "advanceAccountField");
    auto* amount = amountField(c, m_c->advancePaymentAmountController, QStringLiteral("Amount"), QStringLiteral("Enter Payment Amount"), locked,
                               nullptr, "advanceAmountField");
    layout->addWidget(FormUIHelper::buildRedesignRow({account, amount}, {3, 2}));
    auto* when = new CustomDateTimePicker({.label = QStringLiteral("Date & Time"),
                                           .hint = QStringLiteral("DD-MM-YYYY, HH:MM AM/PM"),
                                           .selectedDate = m_c->followUpDateTime.peek(),
                                           .onChanged =
                                               [c](std::optional<QDateTime> chosen) {
                                                   // The lock is read again at the moment of choosing,
                                                   // not taken from the build. A cleared date is
                                                   // ignored, so the controller keeps the previous one.
                                                   if (c && chosen && !c->shouldDisableFields().peek())
                                                       c->setFollowUpDateTime(*chosen);
                                               },
                                           .includeTime = true});
    when->setObjectName(QStringLiteral("advanceDateField"));
    // The other direction of the binding: a date set elsewhere in the controller is copied into
    // the picker, which otherwise would keep the one it was built with.
    bx::obx(when, [when, c] {
        if (!c)
            return;
        const auto value = c->followUpDateTime();
        when->updateProps([&](CustomDateTimePicker::Props& p) { p.selectedDate = value; });
    });
    layout->addWidget(when);
    return column;
}

// Lays out the status palette and, once "received" is chosen, the payment fields under it. The
// choice is written to the controller, and the key in _buildPaymentDetailsSection picks it up from
// there.
QWidget* GenericJobsheetForm::_buildFinalPaymentSection(bool locked)
{
    if (!m_c || m_c->computedDynamicDueBeforeCurrentPayment() <= 0)
        return nullptr;
    const QPointer<GenericJobsheetController> c = m_c;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* palette = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& s) { return s; }, {QStringLiteral("Received"), QStringLiteral("Pending")}, QString(),
        [c, locked](std::optional<QString> choice) {
            if (!c || locked)
                return;
            // The labels are capitalised but the stored value is lower case: "Received" is kept as
            // "received", the spelling that the key and the check below compare with. No choice is
            // stored as an empty string.
            const QString value = choice.value_or(QString()).toLower();
            AppLogger::d(QStringLiteral("[PaymentStatus] Payment receive/pending changed to: '") + value + QStringLiteral("'"));
            c->paymentReceiveOrPending().set(value);
            // Making a choice takes down the error that the palette shows through
            // paymentStatusError.
            c->paymentStatusError.set(false);
        },
        shownPaymentStatus(c),
        QStringLiteral("Please select payment status"), {}, [c] { return c && c->paymentStatusError(); },
        {{QStringLiteral("RECEIVED"), QColor::fromRgba(kReceived)}, {QStringLiteral("PENDING"), QColor::fromRgba(kPending)}});
    palette->setObjectName(QStringLiteral("paymentStatusPalette"));
    layout->addWidget(palette);
    // A peek is enough here, since a new choice changes the section's key rather than this column.
    if (m_c->paymentReceiveOrPending().peek() == QLatin1String("received"))
        layout->addWidget(_buildReceivedPaymentDetails(locked));
    return column;
}

// The account and the amount each come with an error flag of the controller, while the discount
// has none. All three work on the controller's values, apart from those of the advance payment.
QWidget* GenericJobsheetForm::_buildReceivedPaymentDetails(bool locked)
{
    const QPointer<GenericJobsheetController> c = m_c;
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("receivedPaymentDetails"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* account = accountPicker(accountsOf(this, m_c), c, locked, m_c->receivedPaymentAccountName, m_c->receivedPaymentAccountId,
                                  &m_c->receivedPaymentModeError, "receivedAccountField");
    auto* amount = amountField(c, m_c->receivedPaymentAmountController, QStringLiteral("Amount"), QStringLiteral("Enter Payment Amount"), locked,
                               &m_c->receivedPaymentAmountError, "receivedAmountField");
    layout->addWidget(FormUIHelper::buildRedesignRow({account, amount}, {3, 2}));
    layout->addWidget(amountField(c, m_c->discountAmountController, QStringLiteral("Discount"), QStringLiteral("Enter Discount"), locked, nullptr,
                                  "discountAmountField"));
    return column;
}

// ---- payment deletion ----

QString GenericJobsheetForm::_deletionJobSheetId() const
{
    // The first usable id wins: the observed one, then the argument, then the first loaded record,
    // then the selected one. Empty strings count as missing for the first two.
    if (const auto observed = m_args.observedJobSheetId ? m_args.observedJobSheetId->peek() : std::nullopt; observed && !observed->isEmpty())
        return *observed;
    if (m_args.jobSheetId && !m_args.jobSheetId->isEmpty())
        return *m_args.jobSheetId;
    if (!m_c)
        return {};
    const QList<JobCardRecord>& details = m_c->jobListDetail().peek();
    // Once records are loaded the first one decides. If it has no id the result is empty, and the
    // selected id is not tried.
    if (!details.isEmpty())
        return details.first().id ? QString::number(*details.first().id) : QString();
    return m_c->selectedJobsheetId().peek().value_or(QString());
}

// Adapts the form to the shared deletion below. The id is passed as a function, so it is looked up
// when the deletion runs. If the form is gone, the controller pointer is null too and the deletion
// ends early.
QCoro::Task<void> GenericJobsheetForm::_deletePayment(QPointer<GenericJobsheetForm> self, std::shared_ptr<bx::Rx<bool>> busy,
                                                std::function<void()> finish, QString paymentId)
{
    const QPointer<GenericJobsheetController> c = self ? self->m_c : QPointer<GenericJobsheetController>();
    return _deletePaymentFor(QPointer<QWidget>(self.data()), c, [self] { return self ? self->_deletionJobSheetId() : QString(); }, std::move(busy), std::move(finish),
                             std::move(paymentId));
}

// Deletes one payment, reloads the job card and then closes the dialog through finish. The
// parameters are taken by value because they must survive in the coroutine frame across the waits.
QCoro::Task<void> GenericJobsheetForm::_deletePaymentFor(QPointer<QWidget> self, QPointer<GenericJobsheetController> c,
                                                   std::function<QString()> jobSheetId, std::shared_ptr<bx::Rx<bool>> busy,
                                                   std::function<void()> finish, QString paymentId)
{
    // Declared first so that every exit below lowers the flag. It is destroyed after finish() has
    // run, so the button is still busy when the dialog is told to close.
    const BusyDown lower{busy};
    if (!self || !c)
        co_return;
    // Read once, before the first wait, so the deletion and the reload work on the same job sheet
    // even if the form moves to another one meanwhile.
    const QString id = jobSheetId();
    if (id.isEmpty()) {
        // A handler set on the controller takes the message in place of the toast, so it is
        // reported once.
        if (c->onErrorMessage)
            c->onErrorMessage(QStringLiteral("Jobsheet ID not found"), self);
        else
            ModernToast::showError(QStringLiteral("Jobsheet ID not found"), self);
        finish();
        co_return;
    }
    auto* changes = bx::screenController<CustomAddUpdateController>();
    const bool deleted = co_await changes->deleteJobsheetPayment(id, paymentId);
    // The widget can be destroyed during the wait, so it is tested again after each one. In that
    // case finish is skipped.
    if (!self)
        co_return;
    // The controller is tested separately, since it can go away on its own. A failed deletion
    // skips the reload but still goes on to finish.
    if (deleted && c) {
        co_await c->fetchJobListDetail(id);
        if (!self)
            co_return;
    }
    finish();
}

QCoro::Task<void> GenericJobsheetForm::_showDeleteDialog(QString paymentId)
{
    const QPointer<GenericJobsheetForm> self(this);
    // The id function holds a guarded pointer to the form, because it is called after the user
    // confirms, when the form may be gone. It then gives an empty id.
    return _showDeleteDialogFor(this, m_c, [self] { return self ? self->_deletionJobSheetId() : QString(); }, std::move(paymentId));
}

// Entry for callers that have a widget and a controller but not necessarily this form. The job
// sheet id is fixed at the call instead of being looked up on confirmation.
QCoro::Task<void> GenericJobsheetForm::showDeletePaymentDialog(QWidget* context, GenericJobsheetController* controller, QString jobSheetId,
                                                               QString paymentId)
{
    return _showDeleteDialogFor(context, controller, [jobSheetId] { return jobSheetId; }, std::move(paymentId));
}

// A plain function rather than a coroutine: it checks its arguments and the right to delete, then
// hands the waiting to showAndWait. Both refusals return a finished task, so callers can await any
// outcome alike.
QCoro::Task<void> GenericJobsheetForm::_showDeleteDialogFor(QWidget* context, GenericJobsheetController* controller,
                                                            std::function<QString()> jobSheetId, QString paymentId)
{
    if (!controller || !context)
        return nothingToDo();
    // There is no payment right: an employee deletes a payment with the job card edit right.
    if (isEmployeeLogin(controller) && !EmployeePermissionController::registeredAllows(QStringLiteral("EDIT JOB CARD"))) {
        ModernToast::showError(EmployeePermissionController::deniedMessage(QStringLiteral("delete this payment")), context,
                               {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
        return nothingToDo();
    }
    // One flag shared by the confirm handler, the button's busy display and the detached deletion,
    // so it cannot belong to the dialog alone.
    auto busy = std::make_shared<bx::Rx<bool>>(false);
    // The close function is made before the dialog exists, so it gets a shared slot that the
    // builder fills in later. The QPointer inside turns null when the dialog is destroyed, and
    // closing then does nothing.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    const QPointer<QWidget> self(context);
    const QPointer<GenericJobsheetController> c(controller);
    const auto finish = [dialog] {
        if (*dialog)
            AppDialogHelper::close(*dialog, true);
    };
    return showAndWait(context, [self, c, jobSheetId, busy, dialog, finish, paymentId]() -> QWidget* {
        auto* content = new CustomLogoutDialog({.title = QStringLiteral("Delete Payment"),
                                                .message = QStringLiteral("Are you sure you want to delete this payment?"),
                                                .icon = deleteIcon(),
                                                .accentColor = QColor::fromRgba(kDeleteRed),
                                                .onConfirm =
                                                    [self, c, jobSheetId, busy, finish, paymentId] {
                                                        // One press, one deletion.
                                                        if (busy->peek())
                                                            return;
                                                        // Raised before the task starts, so a second press
                                                        // finds it set. The deletion lowers it again.
                                                        busy->set(true);
                                                        // The press returns at once and the dialog stays
                                                        // open, showing its busy state, until the deletion
                                                        // calls finish. The task holds its own copies of
                                                        // what it needs, as it may outlive the dialog.
                                                        bx::startDetached(_deletePaymentFor(self, c, jobSheetId, busy, finish, paymentId),
                                                                          QStringLiteral("delete payment"));
                                                    },
                                                .confirmText = QStringLiteral("Delete"),
                                                .cancelText = QStringLiteral("Cancel"),
                                                .confirmBusy = bx::Bound<bool>(std::shared_ptr<bx::Rx<bool>>(busy))});
        content->setObjectName(QStringLiteral("deletePaymentDialog"));
        *dialog = content;
        return content;
    });
}
