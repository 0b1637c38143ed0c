/*
 * Loads one account's ledger with a single request and serves what its page does with it. The
 * request is built from the account, the search and the dates; a good reply gives the rows and
 * also fills the header, totals and file addresses that the title, PDF and export methods read. A
 * preset changes the dates and reloads. Editing a line passes the permission check, the mapping
 * from voucher type to form and the form page, and a saved voucher starts the same reload. A
 * missing PDF address or voucher id ends in a toast.
 */
#include "app/widget/screen/account/report/ledger/personal_ledger/personal_ledger_controller.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/debit_note_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/account/report/ledger/ledger_common.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/voucher_form_page.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <simdjson.h>

// ---- LedgerVoucherForm ----

GenericEntryController* LedgerVoucherForm::make() const
{
    // The new controller is handed to the caller, who must keep or register it. Bank and Cash
    // differ here only in the type passed in.
    GenericEntryController* made = nullptr;
    switch (kind) {
    case Kind::Purchase: made = new PurchaseEntryController(type); break;
    case Kind::Sales: made = new SalesEntryController(type); break;
    case Kind::Journal: made = new JournalEntryController(type); break;
    case Kind::CreditNote: made = new CreditNoteController(type); break;
    case Kind::DebitNote: made = new DebitNoteController(type); break;
    case Kind::GstExpense: made = new GstExpenseController(type); break;
    case Kind::Bank:
    case Kind::Cash: made = new CashBankController(type); break;
    }
    if (paymentType)
        made->selectedPaymentType.set(*paymentType);
    return made;
}

// Matches words in order, so the first hit wins, and the text must already be in lower case.
// "sales return" becomes a credit note and "purchase return" a debit note before the plain words
// are tried; "bank payment" meets "bank" before "payment" and opens the bank form, while "cash
// receipt" opens the cash one. Text with none of the words gives no form.
std::optional<LedgerVoucherForm> LedgerVoucherForm::forType(const QString& lowerType)
{
    using K = Kind;
    const auto has = [&lowerType](const char* word) { return lowerType.contains(QLatin1String(word)); };
    // A return is a note: "Sales Return" must not open the sales form under the note's id.
    if (has("credit note") || (has("sale") && has("return")))
        return LedgerVoucherForm{K::CreditNote, QStringLiteral("Credit Note"), {}};
    if (has("debit note") || (has("purchase") && has("return")))
        return LedgerVoucherForm{K::DebitNote, QStringLiteral("Debit Note"), {}};
    if (has("purchase"))
        return LedgerVoucherForm{K::Purchase, QStringLiteral("Purchase"), {}};
    if (has("sale"))
        return LedgerVoucherForm{K::Sales, QStringLiteral("Sales"), {}};
    if (has("journal"))
        return LedgerVoucherForm{K::Journal, QStringLiteral("Journal"), {}};
    if (has("expense"))
        return LedgerVoucherForm{K::GstExpense, QStringLiteral("GstExpense"), {}, QStringLiteral("Debit")};
    // Bank and cash carry tags of their own, because both use the same controller class and the
    // tag keeps their lookups apart.
    if (has("bank"))
        return LedgerVoucherForm{K::Bank, QStringLiteral("Bank"), QStringLiteral("bank")};
    if (has("cash") || has("receipt") || has("payment"))
        return LedgerVoucherForm{K::Cash, QStringLiteral("Cash"), QStringLiteral("cash")};
    return std::nullopt;
}

// ---- PersonalLedgerController ----

PersonalLedgerController::PersonalLedgerController(qint64 id, QString name, QObject* parent)
    : QObject(parent), ReportQuery<PersonalLedgerData>(this, config()), accountId(id), accountName(std::move(name))
{
    // The ledger comes in one reply: there is never a next page.
    query.hasMore.set(false);
}

// Called while the base class is being built, before accountId has its value. So no member may be
// read here: the lambdas capture this and read the account when a request runs.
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
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            // No account, no request: account 0 is nobody's ledger.
            .enabled = [this] { return hasAccount(); },
            .errorText = QStringLiteral("Error fetching personal ledger report: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool) {
                    if (!bx::json::statusHolds(reply, bx::json::SuccessRule::NumberOne))
                        return; // a refused reply keeps the header, totals and lines
                    const PersonalLedgerReportEntity record = PersonalLedgerReportEntity::fromJson(reply);
                    accountInfo.set(record.account);
                    totalDebit.set(report_detail::amountOrZero(record.totalDebit));
                    totalCredit.set(report_detail::amountOrZero(record.totalCredit));
                    closingBalance.set(report_detail::amountOrZero(record.closingBalance));
                    // A missing address is stored as empty text, which also clears the one from
                    // the previous range; the PDF and export methods test for empty.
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

void PersonalLedgerController::onClose()
{
    // Replies on their way are dropped; the rows stay for the page that is closing.
    query.dropPending();
}

// Not a coroutine itself: the dates and the label are set during the call, and the reload's own
// task is handed back. A label without a range, such as "Custom Range", changes nothing and sends
// nothing.
QCoro::Task<void> PersonalLedgerController::useRange(QString label)
{
    const auto range = ledger_presets::rangeFor(label, DatePresetHelper::currentDate());
    if (!range)
        return bx::finishedTask();
    // Both dates must be in place before the reload, whose body reads them. On the 15th, "Last 7
    // Days" sets the 8th to the 15th.
    query.startDate.set(range->first);
    query.endDate.set(range->second);
    query.preset.set(label);
    return fetchPersonalLedger();
}

QCoro::Task<void> PersonalLedgerController::setPresetToday() { return useRange(DatePresets::today); }
QCoro::Task<void> PersonalLedgerController::setPresetYesterday() { return useRange(DatePresets::yesterday); }
QCoro::Task<void> PersonalLedgerController::setPresetLast7Days() { return useRange(DatePresets::last7Days); }
QCoro::Task<void> PersonalLedgerController::setPresetLast30Days() { return useRange(DatePresets::last30Days); }
QCoro::Task<void> PersonalLedgerController::setPresetThisMonth() { return useRange(DatePresets::thisMonth); }
QCoro::Task<void> PersonalLedgerController::setPresetLastMonth() { return useRange(DatePresets::lastMonth); }
QCoro::Task<void> PersonalLedgerController::setPreset(QString label) { return useRange(std::move(label)); }

QString PersonalLedgerController::displayAccountName() const
{
    const auto& info = accountInfo.peek();
    return info ? info->displayName() : accountName;
}

QString PersonalLedgerController::statementTitle() const
{
    const auto& info = accountInfo.peek();
    // The reply's name counts when it has text; otherwise the constructor's name is used. "Rent"
    // gives "Rent Ledger".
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
    // The title and both addresses are copied before the first wait, so that a reload finishing
    // meanwhile cannot mix two replies in one viewer.
    const QString title = statementTitle();
    const QString download = pdfDownloadUrl.peek();
    // Neither address carries the session token: the viewer fetches with it as a header, and
    // only from our own hosts.
    const QString viewUrl = co_await bx::ownedBy(this, ExportHelper::getExportUrl(viewing));
    const QString downloadUrl = download.isEmpty() ? viewUrl : co_await bx::ownedBy(this, ExportHelper::getExportUrl(download));
    co_await CardActionHelper::handlePdfViewSimple(viewUrl, title, downloadUrl, QString::fromLatin1(kParentTitle), std::move(onWebDesktopForm),
                                                    std::move(onCloseWebDesktopForm));
}

QCoro::Task<void> PersonalLedgerController::handleEdit(PersonalLedgerData line)
{
    const std::optional<qint64> voucherId = line.voucherId ? line.voucherId : line.id;
    if (!voucherId) {
        ModernToast::showError(QStringLiteral("Invalid voucher data. ID not found."), nullptr);
        co_return;
    }
    // An employee changes a voucher only with the right to; the server checks it again.
    const QString right = QStringLiteral("EDIT TRANSACTION");
    // With a permission controller present, its answer decides and a refusal ends here without a
    // toast from this method. Without one, registeredAllows decides and the refusal is shown here.
    if (auto* rights = bx::findOrNull<EmployeePermissionController>()) {
        if (!rights->checkPermissionByName(nullptr, right))
            co_return;
    } else if (!EmployeePermissionController::registeredAllows(right)) {
        ModernToast::showError(EmployeePermissionController::deniedMessage(right.toLower()), nullptr,
                               {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
        co_return;
    }
    // forType compares lower-case words. A line without a type becomes empty text, matches no form
    // and ends in the unsupported toast.
    const QString type = line.voucherType.value_or(QString()).toLower();
    const std::optional<LedgerVoucherForm> form = LedgerVoucherForm::forType(type);
    if (!form) {
        ModernToast::showError(QStringLiteral("Unsupported entry type: ") + type, nullptr);
        co_return;
    }
    const LedgerVoucherForm chosen = *form;
    const auto factory = [chosen]() -> GenericEntryController* {
        // Six of the forms name no tag of their own and so share one place. If a Sales controller
        // already sits there and a Journal voucher is opened, the types differ and the voucher
        // gets its own under "ledger_Journal"; without the comparison it would be loaded into the
        // sales controller.
        GenericEntryController* found = bx::screenController<GenericEntryController>([chosen] { return chosen.make(); }, chosen.tag);
        if (found->type == chosen.type)
            return found;
        // Another voucher type's form holds the tag: this voucher gets a controller of its own.
        return bx::screenController<GenericEntryController>([chosen] { return chosen.make(); }, QStringLiteral("ledger_") + chosen.type);
    };
    AccountingEntryData entry;
    entry.id = voucherId;
    co_await _openEntryForm(factory, std::move(entry));
}

QCoro::Task<void> PersonalLedgerController::_openEntryForm(std::function<GenericEntryController*()> factory, AccountingEntryData entry)
{
    if (!VoucherFormPage::isInstalled()) {
        ModernToast::showError(QStringLiteral("Voucher form not available"), nullptr);
        co_return;
    }
    const std::optional<int> nested = AppNavigation::_shouldUseNestedNavigator() ? std::optional<int>(1) : std::nullopt;
    // The factory runs inside the page builder, so the controller is looked up or made when the
    // page is built, not before. The wait ends with the page's result.
    const QVariant saved = co_await bx::ownedBy(
        this, AppNavigation::to([factory, entry] { return VoucherFormPage::build(entry, factory()); }, QString(), nested));
    // An empty QVariant reads as false, so leaving without a true result keeps the lines as they
    // are. The reload is detached: the edit step ends without waiting for it.
    if (saved.toBool())
        bx::startDetached(fetchPersonalLedger(), QStringLiteral("personal ledger after a voucher"));
}

// Takes the first text that is neither missing nor empty from name and voucher type, else
// "Invoice", and adds the voucher number when there is one: "Sales" with "S-12" gives "Sales
// (S-12)".
QString PersonalLedgerController::invoiceTitle(const PersonalLedgerData& line)
{
    const auto usable = [](const std::optional<QString>& text) { return text && !text->isEmpty(); };
    QString title = usable(line.name) ? *line.name : usable(line.voucherType) ? *line.voucherType : QStringLiteral("Invoice");
    if (usable(line.voucherNo))
        title += QStringLiteral(" (") + *line.voucherNo + QLatin1Char(')');
    return title;
}

QCoro::Task<void> PersonalLedgerController::viewInvoicePdf(PersonalLedgerData line, std::function<void()> onClose, std::function<void(QWidget*)> onForm)
{
    const QString url = line.invoiceUrl.value_or(QString());
    if (url.isEmpty()) {
        ModernToast::showError(QStringLiteral("Invoice PDF not available"), nullptr);
        co_return;
    }
    const auto& info = accountInfo.peek();
    const QString parent = info && info->name && !info->name->isEmpty() ? *info->name : accountName;
    const QString download = line.invoiceDownloadUrl && !line.invoiceDownloadUrl->isEmpty() ? *line.invoiceDownloadUrl : url;
    co_await bx::ownedBy(this, CardActionHelper::handlePdfViewSimple(url, invoiceTitle(line), download, parent, std::move(onForm), std::move(onClose)));
}

// Dates that are not set are left out rather than sent empty, so account 42 without dates sends
// account_id "42" alone. The search text is not among the parameters.
QVariantMap PersonalLedgerController::exportParameters() const
{
    QVariantMap out{{QStringLiteral("account_id"), QString::number(accountId)}};
    if (const auto d = query.startDateText())
        out.insert(QStringLiteral("start_date"), *d);
    if (const auto d = query.endDateText())
        out.insert(QStringLiteral("end_date"), *d);
    return out;
}

QCoro::Task<void> PersonalLedgerController::exportPersonalLedgerExcel()
{
    const QVariantMap parameters = exportParameters();
    const QString given = excelUrl.peek();
    // The address from the last reply wins; before one has come, or when it had none, account 42
    // exports through "personal_ledger_export/42".
    const QString endpoint = given.isEmpty() ? QStringLiteral("personal_ledger_export/") + QString::number(accountId) : given;
    ModernToast::showSuccess(QStringLiteral("Exporting Excel..."), nullptr);
    co_await bx::ownedBy(this, ExportHelper::exportFile(endpoint, parameters));
}
