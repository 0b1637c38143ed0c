#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_controller.h"

#include "app/utils/logger_helper.h"
#include "platform/state/async.h"

#include <simdjson.h>

namespace {

const bool kAccountLedgerRoutes = ReportForceRefreshHelper::registerRoute<AccountLedgerController>(QStringLiteral("/accountLedger"));

void putText(nlohmann::ordered_json& body, const char* key, const QString& value)
{
    if (!value.isEmpty())
        body[key] = value.toStdString();
}

} // namespace

AccountLedgerController::AccountLedgerController(QObject* parent) : QObject(parent), ReportQuery<AccountLedgerData>(this, config()) {}

ListQuery<AccountLedgerData>::Config AccountLedgerController::config()
{
    using Query = ListQuery<AccountLedgerData>;
    // Every value of this body is a text, the page too.
    return {.endpoint = [] { return QStringLiteral("account_ledger_report"); },
            .body =
                [this](const Query& q, int page) {
                    nlohmann::ordered_json body = {{"page", std::to_string(page)}};
                    putText(body, "search", q.searchText.peek());
                    putText(body, "group_id", groupId.peek());
                    putText(body, "start_date", q.startDateText().value_or(QString()));
                    putText(body, "end_date", q.endDateText().value_or(QString()));
                    putText(body, "city", city.peek());
                    putText(body, "state", state.peek());
                    putText(body, "country", country.peek());
                    return body;
                },
            .rows =
                [](const simdjson::dom::element& reply) {
                    return AccountLedgerReportEntity::fromJson(reply).data.value_or(QList<AccountLedgerData>());
                },
            // A next page that repeats an account lists it once.
            .id = [](const AccountLedgerData& row) { return row.id; },
            .accepts = report_detail::statusIsOne,
            .errorText = QStringLiteral("Error fetching account ledger report: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    if (!report_detail::rootStatusIsOne(reply))
                        return;
                    const AccountLedgerReportEntity record = AccountLedgerReportEntity::fromJson(reply);
                    pdfUrl.set(record.pdfUrl.value_or(QString()));
                    pdfDownloadUrl.set(record.pdfDownloadUrl.value_or(QString()));
                    excelUrl.set(record.excelUrl.value_or(QString()));
                    if (further)
                        return;
                    totalOpening.set(report_detail::amountOrZero(record.totalOpening));
                    totalDebit.set(report_detail::amountOrZero(record.totalDebit));
                    totalCredit.set(report_detail::amountOrZero(record.totalCredit));
                    totalClosing.set(report_detail::amountOrZero(record.totalClosing));
                },
            // A failure keeps the rows and totals shown and ends the paging.
            .onFailure = [this](const ListFailure&) { query.hasMore.set(false); }};
}

int AccountLedgerController::currentPage() const
{
    const int shown = query.page.peek();
    return query.hasMore.peek() && !query.rows.peek().isEmpty() ? shown + 1 : shown;
}

QCoro::Task<void> AccountLedgerController::fetchLedgerReport(bool reset)
{
    return reset ? query.reload() : query.loadMore();
}

QCoro::Task<void> AccountLedgerController::forceRefreshOnOpen()
{
    query.page.set(1);
    query.hasMore.set(true);
    return fetchLedgerReport(true);
}

QCoro::Task<void> AccountLedgerController::applyFilters(QString cityText, QString countryText, QString group, QString name, QString stateText)
{
    city.set(cityText.trimmed());
    country.set(countryText.trimmed());
    groupId.set(group.trimmed());
    groupName.set(name.trimmed());
    state.set(stateText.trimmed());
    return fetchLedgerReport(true);
}

QCoro::Task<void> AccountLedgerController::clearFilters()
{
    for (bx::Rx<QString>* field : {&city, &country, &groupId, &groupName, &state, &cityField, &countryField, &stateField, &groupNameField})
        field->set(QString());
    query.startDate.set(std::nullopt);
    query.endDate.set(std::nullopt);
    query.preset.set(QString());
    return fetchLedgerReport(true);
}

void AccountLedgerController::onInit()
{
    bx::startDetached(fetchLedgerReport(true), QStringLiteral("account ledger"));
}

void AccountLedgerController::onClose()
{
    query.reset();
    for (bx::Rx<QString>* field : {&cityField, &stateField, &countryField, &groupNameField})
        field->set(QString());
}
