/*
 * Gives the job card sections their rebuilding box, login checks, payment fields and focus
 * handling. ShapeBox watches a shape text and swaps its content when that text changes, on a later
 * turn of the event loop. JobCardAccountSource mirrors the customer controller's cash and bank
 * lists into the form the pickers read, and accountPicker uses it to turn a chosen name into an
 * id. The field builders keep pointers to observables passed in by the caller, so those must
 * outlive the callbacks. Their edit handlers check the live lock before changing anything.
 */
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"

#include "app/utils/helper/core_business_flow_helper.h"
#include "app/utils/ids/roles.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/bound_text.h"
#include "app/widget/fields/decimal_input_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/pickers/cash_bank_account_dropdown.h"

#include <QCoro/QCoroTask>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace jobsheet_body {

ShapeBox::ShapeBox(std::function<QString()> shape, std::function<QWidget*()> build, QWidget* parent)
    : QWidget(parent), m_shapeOf(std::move(shape)), m_build(std::move(build))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The first run builds directly and later ones queue a rebuild. Only a different text leads to
    // one, so an observable may change without replacing the content.
    bx::obx(this, [this] {
        const QString next = m_shapeOf ? m_shapeOf() : QString();
        if (m_built && next == m_shape)
            return;
        m_shape = next;
        if (!m_built) {
            rebuild();
            return;
        }
        // Several changes in one turn share one rebuild. Going from "km" to "alone" and back
        // queues a single call, which builds from the state it finds when it runs.
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] {
            // Cleared before the rebuild, so a change that happens during it can queue the next
            // one.
            m_pending = false;
            rebuild();
        }, Qt::QueuedConnection);
    });
}

void ShapeBox::rebuild()
{
    m_built = true;
    if (m_content) {
        // deleteLater keeps the old content alive until the event loop gets to it, so it is hidden
        // first to keep old and new from showing together.
        m_content->hide();
        m_content->deleteLater();
    }
    QWidget* content = nullptr;
    {
        // The first build runs inside the constructor's observer. Without this scope each
        // observable read by the build would be tracked there, and its changes would run the
        // observer again.
        bx::detail::RxTrackingScope untracked(nullptr);
        content = m_build ? m_build() : nullptr;
    }
    m_content = content;
    if (!content) {
        hide();
        announceNewSize();
        return;
    }
    m_layout->addWidget(content);
    // Undoes the hide of an earlier empty build. Without a parent, show() would open the box as a
    // window of its own, so it is left alone.
    if (isHidden() && parentWidget())
        show();
    announceNewSize();
}

void ShapeBox::announceNewSize()
{
    // A container without a layout between here and the scroll area passes no size change on,
    // so every ancestor is told, and the scroll area asked to lay its page out again.
    for (QWidget* w = this; w; w = w->parentWidget()) {
        w->updateGeometry();
        if (qobject_cast<QAbstractScrollArea*>(w)) {
            // postEvent takes ownership of the event, so it must be created with new. The walk
            // ends at the nearest scroll area, and widgets above it are not told.
            QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
            break;
        }
    }
}

QString loginTypeOf(const GenericJobsheetController* c) { return c ? c->loginType.value().toLower() : QString(); }

// Employees count as the business they work for. The type arrives lower-cased and is compared
// exactly. isShopLogin follows the same rule.
bool isGarageLogin(const GenericJobsheetController* c)
{
    const QString type = loginTypeOf(c);
    return type == Role::kGarage || type == Role::kGarageEmployee;
}

bool isShopLogin(const GenericJobsheetController* c)
{
    const QString type = loginTypeOf(c);
    return type == Role::kShop || type == Role::kShopEmployee;
}

bool isVehicleKindBusiness(const GenericJobsheetController* c)
{
    return c && CoreBusinessFlowHelper::isGarageFlow(c->coreBusiness.value());
}

namespace {

// The id travels in record, which is an invalid QVariant for an account without one.
std::vector<CashBankAccount> accountsOf(const QList<CustomerListData>& list)
{
    std::vector<CashBankAccount> out;
    out.reserve(std::size_t(list.size()));
    for (const CustomerListData& a : list)
        out.push_back({.displayName = a.displayName(), .username = a.username.value_or(QString()), .record = a.id ? QVariant(*a.id) : QVariant()});
    return out;
}

} // namespace

JobCardAccountSource::JobCardAccountSource(GenericCustomerController* customers, QObject* parent) : QObject(parent), m_customers(customers)
{
    // Keeps the three lists in step with the controller, so pickers need to observe only this
    // source. If the controller is gone, the last lists stay.
    bx::obx(this, [this] {
        if (!m_customers)
            return;
        std::vector<CashBankAccount> cash = accountsOf(m_customers->cashAccounts());
        std::vector<CashBankAccount> bank = accountsOf(m_customers->bankAccounts());
        // Built before the moves below, which empty cash and bank. Cash accounts come first in the
        // joined list.
        std::vector<CashBankAccount> both = cash;
        both.insert(both.end(), bank.begin(), bank.end());
        m_cash.set(std::move(cash));
        m_bank.set(std::move(bank));
        m_both.set(std::move(both));
    });
}

// The requested type is ignored, and cash and bank are fetched together. Nothing is returned:
// pickers learn of new lists through the constructor's observer.
QCoro::Task<> JobCardAccountSource::reloadAccounts(QString)
{
    if (!m_customers)
        co_return;
    // Afresh: the held list would not show an account just added.
    m_customers->clearAccountMasterCache();
    co_await m_customers->fetchRequiredPartyLists({.cashBank = true});
}

std::optional<qint64> JobCardAccountSource::idOf(const QString& name) const
{
    if (!m_customers)
        return std::nullopt;
    // Cash is searched before bank, so a name found in both gives the cash account's id. The first
    // match ends the search even if that account has no id.
    for (const auto* list : {&m_customers->cashAccounts, &m_customers->bankAccounts}) {
        for (const CustomerListData& a : list->peek()) {
            if (a.displayName() == name)
                return a.id;
        }
    }
    return std::nullopt;
}

// An account picker over the form's account lists, writing the chosen name and its id.
CashBankAccountDropdown* accountPicker(JobCardAccountSource* source, QPointer<GenericJobsheetController> c, bool locked,
                                       bx::Rx<std::optional<QString>>& name, bx::Rx<std::optional<qint64>>& id, bx::Rx<bool>* error,
                                       const char* objectName)
{
    // Kept as plain pointers for the callbacks, which check only that the controller is alive. The
    // observables must therefore live at least as long as it does.
    bx::Rx<std::optional<QString>>* nameRx = &name;
    bx::Rx<std::optional<qint64>>* idRx = &id;
    QPointer<JobCardAccountSource> accounts(source);
    auto* picker = new CashBankAccountDropdown({.controller = source,
                                                .selectedValue = name.peek(),
                                                .onChanged =
                                                    [c, accounts, nameRx, idRx, error](const QString& chosen) {
                                                        if (!c || !accounts || c->shouldDisableFields().peek())
                                                            return;
                                                        nameRx->set(chosen);
                                                        if (error)
                                                            error->set(false);
                                                        // A name that matches no account sets an empty id,
                                                        // so the id of the previous choice never stays
                                                        // beside the new name.
                                                        idRx->set(accounts->idOf(chosen));
                                                    },
                                                .isDisabled = locked});
    picker->setObjectName(QString::fromLatin1(objectName));
    // Brings name and error from the observables back to the picker, so changes made elsewhere
    // show too. The disabled state is not updated here and keeps the value given at building.
    bx::obx(picker, [picker, c, nameRx, error] {
        if (!c)
            return;
        const std::optional<QString> shown = nameRx->value();
        const bool failing = error && error->value();
        picker->updateProps([&](CashBankAccountDropdown::Props& p) {
            p.selectedValue = shown;
            p.isError = failing;
        });
    });
    return picker;
}

BorderTextField* amountField(QPointer<GenericJobsheetController> c, bx::Rx<QString>& text, const QString& label, const QString& hint, bool locked,
                             bx::Rx<bool>* error, const char* objectName)
{
    auto* field = new BorderTextField({.label = label,
                                       .hint = hint,
                                       .readOnly = locked,
                                       .formatters = {DecimalInputFormatter{}},
                                       .keyboardType = TextInputType::Number,
                                       .onChanged =
                                           [c, error](const QString&) {
                                               if (!c || c->shouldDisableFields().peek())
                                                   return;
                                               if (error)
                                                   error->set(false);
                                           }});
    field->setObjectName(QString::fromLatin1(objectName));
    // Ties the typed text to the observable; onChanged above only has to clear the error.
    bindText(field->controller(), bx::BoundField<QString>(c.data(), text));
    // Without an error observable there is nothing to watch, and the field's error state is left
    // alone.
    if (error) {
        bx::obx(field, [field, c, error] {
            if (!c)
                return;
            const bool failing = error->value();
            field->updateProps([&](BorderTextField::Props& p) { p.isError = failing; });
        });
    }
    return field;
}

// Returns a reader rather than a value, so a caller that runs it inside an observer follows later
// changes. Case is ignored, so "RECEIVED" gives "Received", and any other text marks no chip.
std::function<std::optional<QString>()> shownPaymentStatus(QPointer<GenericJobsheetController> c)
{
    return [c]() -> std::optional<QString> {
        if (!c)
            return std::nullopt;
        const QString stored = c->paymentReceiveOrPending()().toLower();
        if (stored == QLatin1String("received"))
            return QStringLiteral("Received");
        if (stored == QLatin1String("pending"))
            return QStringLiteral("Pending");
        return std::nullopt;
    };
}

bool FocusDropper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // A widget that takes no focus would leave the cursor in the old field, so the focus is
        // cleared for it. Widgets with any other focus policy are left to Qt.
        if (w && w->focusPolicy() == Qt::NoFocus) {
            if (QWidget* focused = w->window()->focusWidget())
                focused->clearFocus();
        }
    }
    // The press is only watched, not consumed here, so the pressed widget still gets it.
    return QObject::eventFilter(watched, event);
}

} // namespace jobsheet_body
