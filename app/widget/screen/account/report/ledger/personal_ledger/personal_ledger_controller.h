#pragma once
// One party's ledger: its vouchers with the running balance, in one reply, and its statement
// PDF, its spreadsheet export and each line's invoice and voucher form. Registered under the
// account id as text, so each party keeps its own; its page removes it when it closes.

#include "app/models/entity/personal_ledger_report_entity.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

class GenericEntryController;
class QWidget;

// The voucher form a ledger line opens: the controller's class, its type text and its tag.
struct LedgerVoucherForm {
    enum class Kind { Purchase, Sales, Journal, CreditNote, DebitNote, GstExpense, Bank, Cash };
    Kind kind = Kind::Cash;
    QString type;
    QString tag;
    std::optional<QString> paymentType{};

    // A new controller of the kind, not registered.
    GenericEntryController* make() const;
    // The form of a voucher type (lower-cased, as the line gives it); none for a type no form
    // edits. A return or a note opens its note form before the sales and purchase rules.
    static std::optional<LedgerVoucherForm> forType(const QString& lowerType);
};

class PersonalLedgerController : public QObject, public ReportQuery<PersonalLedgerData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr const char* kParentTitle = "Personal Ledger";

    PersonalLedgerController(qint64 accountId, QString accountName, QObject* parent = nullptr);

    const qint64 accountId;
    const QString accountName;
    bx::Rx<QList<PersonalLedgerData>>& ledgerEntries = query.rows;
    bx::Rx<std::optional<AccountInfo>> accountInfo;
    bx::Rx<QString> pdfUrl;
    bx::Rx<QString> pdfDownloadUrl;
    bx::Rx<QString> excelUrl;
    bx::Rx<double> totalDebit{0};
    bx::Rx<double> totalCredit{0};
    bx::Rx<double> closingBalance{0};

    static QString tagFor(qint64 accountId) { return QString::number(accountId); }
    // An id below 1 names no account: its ledger asks for nothing.
    bool hasAccount() const { return accountId >= 1; }

    // The whole range in one request; it overwrites the lines.
    QCoro::Task<void> fetchPersonalLedger();
    // The account's name from the reply, else the opener's.
    QString displayAccountName() const;
    // The statement's title: the party's name from the reply, else the opener's, + " Ledger".
    QString statementTitle() const;
    // Opens the statement PDF: in place through `onWebDesktopForm` on a wide window, as a page
    // on a narrow one; "PDF not available" while there is none.
    QCoro::Task<void> viewLedgerPdf(std::function<void()> onCloseWebDesktopForm, std::function<void(QWidget*)> onWebDesktopForm);

    // The presets count calendar days from today (ledger_common.h).
    QCoro::Task<void> setPresetToday();
    QCoro::Task<void> setPresetYesterday();
    QCoro::Task<void> setPresetLast7Days();
    QCoro::Task<void> setPresetLast30Days();
    QCoro::Task<void> setPresetThisMonth();
    QCoro::Task<void> setPresetLastMonth();
    // A preset by its menu label; any other label changes nothing.
    QCoro::Task<void> setPreset(QString label);

    // Opens the line's voucher in its entry form; a save reloads the ledger.
    QCoro::Task<void> handleEdit(PersonalLedgerData line);
    // Pushes the entry form (on the shell's nested navigator when wide) and reloads when it
    // returns true.
    QCoro::Task<void> _openEntryForm(std::function<GenericEntryController*()> factory, AccountingEntryData entry);
    // The line's invoice PDF, in place on a wide window.
    QCoro::Task<void> viewInvoicePdf(PersonalLedgerData line, std::function<void()> onClose, std::function<void(QWidget*)> onForm);
    static QString invoiceTitle(const PersonalLedgerData& line);
    // `account_id` and the range, never the search.
    QVariantMap exportParameters() const;
    QCoro::Task<void> exportPersonalLedgerExcel();

    void onInit();
    void onClose();

private:
    ListQuery<PersonalLedgerData>::Config config();
    QCoro::Task<void> useRange(QString label);
};
