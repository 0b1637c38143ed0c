#pragma once
// One party's ledger: its vouchers with the running balance, in one reply, and its statement
// PDF. Registered under the account id as text, so each party keeps its own.

#include "app/models/entity/personal_ledger_report_entity.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

class PersonalLedgerController : public QObject, public ReportQuery<PersonalLedgerData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr const char* kParentTitle = "Personal Ledger";

    PersonalLedgerController(qint64 accountId, QString accountName, QObject* parent = nullptr);

    const qint64 accountId;
    const QString accountName;
    bx::Rx<QList<PersonalLedgerData>>& ledgerList = query.rows;
    bx::Rx<std::optional<AccountInfo>> accountInfo;
    bx::Rx<QString> pdfUrl;
    bx::Rx<QString> pdfDownloadUrl;
    bx::Rx<QString> excelUrl;
    bx::Rx<double> totalDebit{0};
    bx::Rx<double> totalCredit{0};
    bx::Rx<double> closingBalance{0};

    static QString tagFor(qint64 accountId) { return QString::number(accountId); }

    QCoro::Task<void> fetchPersonalLedger();
    // The statement's title: the party's name from the reply, else the opener's, + " Ledger".
    QString statementTitle() const;
    // Opens the statement PDF: in place through `onWebDesktopForm` on a wide window, as a page
    // on a narrow one; "PDF not available" while there is none.
    QCoro::Task<void> viewLedgerPdf(std::function<void()> onCloseWebDesktopForm, std::function<void(QWidget*)> onWebDesktopForm);

    void onInit();

private:
    ListQuery<PersonalLedgerData>::Config config();
};
