#pragma once
// The page of "/duepaymentlist": the job cards that still carry an unpaid amount. It
// registers its three controllers (the job sheet engine "due_payment", the list controller
// "due_payment_list" and the vehicle controller "due_payment_vehicle") for its own life, hands
// the list its rows, getters and actions, books receipts with an optional discount, corrects
// and deletes booked lines, and opens a job card in place of the list (wide) or as a page.

#include "app/core/country/country_code_helper.h"
#include "app/widget/screen/due_payment/controllers/due_payment_values.h"
#include "app/widget/screen/due_payment/controllers/generic_due_payment_controller.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class GenericJobsheetController;
class GenericVehicleController;
class QStackedLayout;
class ScrollController;
struct DuePaymentFormArgs;
template <class T>
class GenericDuePaymentList;

class DuePayments : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEngineTag = QStringLiteral("due_payment");
    static inline const QString kVehicleTag = QStringLiteral("due_payment_vehicle");
    static constexpr int kSearchDelayMs = 500;

    explicit DuePayments(QWidget* parent = nullptr);
    ~DuePayments() override;

    DuePaymentController* listController() const { return m_list; }
    GenericJobsheetController* engine() const { return m_engine; }
    GenericDuePaymentList<due_payment::Row>* list() const { return m_view; }
    // The job card form or viewer shown in place of the list; none while the list shows.
    QWidget* inlineForm() const { return m_inline; }
    const bx::Rx<QString>& searchText() const { return m_searchText; }

    // ---- the list's events ----
    void _onSearchChanged(const QString& text);
    QCoro::Task<void> refresh();
    QCoro::Task<void> _handleDateFilterSelect(QString label);
    void onExport(const QString& kind);
    // ("pdf", "print") for "print" and so on.
    static std::pair<QString, QString> exportRequest(const QString& kind);
    QCoro::Task<void> _handleEdit(due_payment::Row row);
    QCoro::Task<void> onRefreshSuccess();
    std::optional<QString> _getCoreBusinessValue() const;

    // ---- the payment form ----
    QWidget* _buildPaymentForm(const due_payment::Row& row, const DuePaymentFormArgs& args);
    QCoro::Task<void> addPayment(QString id, QString amount, QString account, QString dateText, std::optional<QString> discount);
    QCoro::Task<void> editLine(due_payment::Row row, due_payment::PaymentData line, QString kind);
    QCoro::Task<void> deleteLine(due_payment::Row row, due_payment::PaymentData line, bool discount);
    QString _getMappedMethod(const QString& displayName) const;
    QList<CustomerListData> cashBankAccounts() const;
    // The one check of a receipt: an amount of at least 0, and it or the discount above 0.
    static bool acceptsAmount(const QString& amount, const QString& discount) { return due_payment::isReceivable(amount, discount); }

private:
    void showInline(QWidget* form);
    void dropInline();
    QCoro::Task<void> reloadWithSearch();
    void firstFrame();

    ScrollController* m_scroll;
    QStackedLayout* m_stack = nullptr;
    QPointer<QWidget> m_inline;
    GenericJobsheetController* m_engine = nullptr;
    DuePaymentController* m_list = nullptr;
    GenericVehicleController* m_vehicles = nullptr;
    bx::Rx<QString> m_searchText;
    bx::Rx<QString> m_statusFilter{QStringLiteral("All")};
    CountryInitializer m_country;
    GenericDuePaymentList<due_payment::Row>* m_view = nullptr;
    // Raised while a line's delete runs (the dialog's busy flag).
    std::shared_ptr<bx::Rx<bool>> m_deleting = std::make_shared<bx::Rx<bool>>(false);
    // The form whose first field has had the focus.
    QString m_focusedFormId;
};
