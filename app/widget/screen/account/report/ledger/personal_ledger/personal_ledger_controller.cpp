#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"

#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <simdjson.h>

PersonalLedgerController::PersonalLedgerController(qint64 id, QString name, QObject* parent)
    : QObject(parent), ReportQuery<PersonalLedgerData>(this, config()), accountId(id), accountName(std::move(name))
{
    // The ledger comes in one reply: there is never a next page.
    query.hasMore.set(false);
}

ListQuery<PersonalLedgerData>::Config PersonalLedgerController::config()
{
    using Query = ListQuery<PersonalLedgerData>;
    return {.endpoint = [] { return QStringLiteral("personal_ledger_report"); },
            .body =
                [this](const Query& q, int) {
                    nlohmann::ordered_json body = {{"account_id", std::to_string(accountId)}};
                    report_detail::putSearchAndDates(body, q);
                    return body;
                },
            .rows =
                [](const simdjson::dom::element& reply) {
                    return PersonalLedgerReportEntity::fromJson(reply).data.value_or(QList<PersonalLedgerData>());
                },
            .hasMore = [](const ListEnvelope&, int, qsizetype) { return false; },
            .accepts = report_detail::statusIsOne,
            .errorText = QStringLiteral("Error fetching personal ledger report: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool) {
                    if (!report_detail::rootStatusIsOne(reply))
                        return; // a refused reply keeps the header, totals and lines
                    const PersonalLedgerReportEntity record = PersonalLedgerReportEntity::fromJson(reply);
                    accountInfo.set(record.account);
                    totalDebit.set(report_detail::amountOrZero(record.totalDebit));
                    totalCredit.set(report_detail::amountOrZero(record.totalCredit));
                    closingBalance.set(report_detail::amountOrZero(record.closingBalance));
                    pdfUrl.set(record.pdfUrl.value_or(QString()));
                    pdfDownloadUrl.set(record.pdfDownloadUrl.value_or(QString()));
                    excelUrl.set(record.excelUrl.value_or(QString()));
                },
            .onFailure = [this](const ListFailure&) { query.hasMore.set(false); }};
}

QCoro::Task<void> PersonalLedgerController::fetchPersonalLedger()
{
    return query.reload();
}

void PersonalLedgerController::onInit()
{
    bx::startDetached(fetchPersonalLedger(), QStringLiteral("personal ledger"));
}

QString PersonalLedgerController::statementTitle() const
{
    const auto& info = accountInfo.peek();
    const QString name = info && info->name && !info->name->isEmpty() ? *info->name : accountName;
    return name + QStringLiteral(" Ledger");
}

QCoro::Task<void> PersonalLedgerController::viewLedgerPdf(std::function<void()> onCloseWebDesktopForm, std::function<void(QWidget*)> onWebDesktopForm)
{
    const QString viewing = pdfUrl.peek();
    if (viewing.isEmpty()) {
        ModernToast::showError(QStringLiteral("PDF not available"), nullptr);
        co_return;
    }
    const QString title = statementTitle();
    const QString download = pdfDownloadUrl.peek();
    // Neither address carries the session token: the viewer fetches with it as a header, and
    // only from our own hosts.
    const QString viewUrl = co_await bx::ownedBy(this, ExportHelper::getExportUrl(viewing));
    const QString downloadUrl = download.isEmpty() ? viewUrl : co_await bx::ownedBy(this, ExportHelper::getExportUrl(download));
    co_await CardActionHelper::handlePdfViewSimple(viewUrl, title, downloadUrl, QString::fromLatin1(kParentTitle), std::move(onWebDesktopForm),
                                                    std::move(onCloseWebDesktopForm));
}
