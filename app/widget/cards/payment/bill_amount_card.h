#pragma once
// The bill summary at the foot of a job card form and of a sales-type accounting entry: the
// GST breakdown, transport, discount, round-off, the total bill amount, the amount pending
// and, for a saved job card opened for editing, the payments already recorded on it with edit
// and delete. Discount, transport and round-off are typed straight into the owner. A Journal
// entry gets a debit and credit summary instead. The card calls no endpoint itself: payment
// edits and deletes go through the shared change controller, then the owner reloads the card.
//
//   auto* bill = new BillAmountCard({.controller = BillAmountOwner(engine), .jobsheetId = id,
//                                    .onDeletePayment = [](const QString& paymentId) { ... },
//                                    .formatAmount = [](double a) { return QString::number(a, 'f', 2); }});

#include <QCoro/QCoroFwd>
#include <QMultiHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GenericEntryController;
class GenericJobsheetController;
class QLabel;
class _TransportEditRow;
class _DiscountEditRow;
class _RoundOffEditRow;
class QVBoxLayout;
class BorderTextField;
class CustomLogoutDialog;
namespace bx {
template<typename T>
class Rx;
}
class TextEditingController;

// The owner of a bill: a job sheet engine or an accounting entry controller.
struct BillAmountOwner {
    BillAmountOwner() = default;
    // Out of line: the owners' classes are only declared here.
    explicit BillAmountOwner(GenericJobsheetController* engine);
    explicit BillAmountOwner(GenericEntryController* entry);
    QPointer<GenericJobsheetController> jobsheet;
    QPointer<GenericEntryController> entry;
};

// A payment recorded on the loaded job card, as the payments block lists it.
struct BillPaymentRow {
    QString kind; // "Advance Payment", "Received Payment" or "Discount Payment"
    QString label;
    QString id;
    QString amountText; // the recorded amount as text, empty when absent
    QString paymentBy;
    double amount = 0;
};

class BillAmountCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        BillAmountOwner controller{};
        std::optional<QString> jobsheetId{};
        std::function<void(const QString& paymentId)> onDeletePayment{};
        std::function<QString(double amount)> formatAmount{};
    };

    static constexpr QRgb kPendingRed = 0xFFE53935;
    static constexpr QRgb kDiscountTeal = 0xFF0D9488;
    static constexpr QRgb kErrorAccent = 0xFFFF5252;
    static constexpr QRgb kJournalRed = 0xFFF44336;
    static constexpr QRgb kJournalGreen = 0xFF4CAF50;

    explicit BillAmountCard(Props props, QWidget* parent = nullptr);
    ~BillAmountCard() override;

    // The amount as a row shows it: the owner's formatted text without commas, the active
    // currency symbol in front unless the text already names a currency, `prefix` before all.
    QString amountText(double amount, const QString& prefix = {}) const;
    // A payment row's amount: the symbol always in front of the formatted text without commas.
    QString paymentAmountText(double amount) const;
    // The two text rules on their own: `formatted` is what the placing form's formatter gave.
    static QString billRowText(const QString& formatted, const QString& symbol, const QString& prefix = {});
    static QString paymentRowText(const QString& formatted, const QString& symbol);
    // The job card id for a payment change: the card's own, else the loaded card's, else the
    // owner's selected one; none when there is none.
    std::optional<QString> _resolveJobsheetId() const;
    // The rows of the payments block, in order.
    QList<BillPaymentRow> paymentRows() const;

    QCoro::Task<void> _editPayment(BillPaymentRow payment);
    QCoro::Task<void> _deleteDiscount(BillPaymentRow payment);
    void _showMissingJobsheetId();

    // The parts, for the form and its tests.
    QWidget* transportRow() const;
    QWidget* discountEditRow() const;
    QWidget* roundOffRow() const;
    BorderTextField* roundOffField() const;
    QString roundOffMessage() const;
    QString discountError() const;
    QString transportError() const;

private:
    static QCoro::Task<void> confirmDeleteDiscount(QPointer<BillAmountCard> self, std::shared_ptr<QPointer<CustomLogoutDialog>> dialog,
                                               std::shared_ptr<bx::Rx<bool>> busy, BillPaymentRow payment);
    void rebuild();
    void syncEditRows(bool transport, bool discount, bool roundOff, double total);
    // A row of the last build with that key, taken out of the spares; none when there is none.
    QWidget* reused(const QString& key);
    QWidget* divider();
    QWidget* buildBillRow(const QString& label, double amount, bool bold = false, const QString& prefix = {}, std::optional<QColor> color = {});
    QWidget* buildActionableRow(const BillPaymentRow& payment, bool editable);
    void buildGst(QVBoxLayout* into);
    void buildJournal(QVBoxLayout* into);
    double typedDiscount() const;
    double transportTyped() const;
    double recordedDiscounts() const;
    double baseAmount() const;

    Props m_props;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    _TransportEditRow* m_transport = nullptr;
    _DiscountEditRow* m_discount = nullptr;
    _RoundOffEditRow* m_roundOff = nullptr;

    friend class _TransportEditRow;
    friend class _DiscountEditRow;
    friend class _RoundOffEditRow;
    QMultiHash<QString, QWidget*> m_spareRows;
};

// The card's editable rows. Each holds the card (its owner's texts and amounts) and a state of
// its own; its apply runs on every change of its field.
class _TransportEditRow : public QWidget {
public:
    explicit _TransportEditRow(BillAmountCard* card);
    void _applyTransport();
    QString shownError() const;

private:
    struct _TransportEditRowState {
        QString error;
    };
    BillAmountCard* m_card;
    _TransportEditRowState m_state;
    QLabel* m_message = nullptr;
};

class _DiscountEditRow : public QWidget {
public:
    explicit _DiscountEditRow(BillAmountCard* card);
    void _applyDiscount();
    QString shownError() const;

private:
    struct _DiscountEditRowState {
        QString error;
    };
    BillAmountCard* m_card;
    _DiscountEditRowState m_state;
    QLabel* m_message = nullptr;
};

class _RoundOffEditRow : public QWidget {
public:
    // Made only while the owner's total is above 0.
    explicit _RoundOffEditRow(BillAmountCard* card);
    void _applyRoundOff();
    double _getCurrentRoundOff() const;
    QString shownMessage() const;

private:
    struct _RoundOffEditRowState {
        TextEditingController* text = nullptr; // created once, goes with the row
        QString message;
    };
    BillAmountCard* m_card;
    _RoundOffEditRowState m_state;
    QLabel* m_message = nullptr;
};

