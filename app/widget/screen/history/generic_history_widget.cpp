/*
 * Supplies what the repair history panels need beyond the shared paging: a column header, the
 * panel's frame settings and the step that turns one job card record into display values. Both
 * widget constructors hand their base class an id, a controller and a builder that calls
 * repairHistoryCardValues. The base keeps that builder, using it to fill the reused card for each
 * row and again to find the invoice when a row is tapped. The base constructor also starts the
 * first fetch, so the controller must exist by then.
 */
#include "app/widget/screen/history/generic_history_widget.h"

#include "app/utils/helper/module_config_helper.h"
#include "app/widget/app_text_style.h"

#include <QHBoxLayout>
#include <QLabel>

QWidget* HistoryPanelParts::columnHeader(QWidget* parent)
{
    auto* header = new QFrame(parent);
    header->setStyleSheet(QStringLiteral("QFrame { background: #F8FAFC; border-bottom: 1px solid #E2E8F0; }"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    const auto add = [&](const QString& text, int stretch, int width = 0) {
        auto* l = new QLabel(text, header);
        l->setObjectName(QStringLiteral("column:") + text);
        // QLabel derives from QFrame, so the header's own QFrame rule would otherwise give each
        // label a background and bottom line too.
        l->setStyleSheet(QStringLiteral("QLabel { border: none; background: transparent; }"));
        getAppTextStyle(QColor(0x47, 0x55, 0x69), 600, 12).applyTo(l);
        // A width above 0 pins the column and centres its text; the others keep width 0 and share
        // the remaining space equally through stretch 1.
        if (width > 0) {
            l->setFixedWidth(width);
            l->setAlignment(Qt::AlignCenter);
        }
        row->addWidget(l, stretch);
    };
    add(QStringLiteral("Date"), 1);
    add(QStringLiteral("Invoice No."), 1);
    if (ReminderModuleConfigHelper::shouldShowReminderKm())
        add(QStringLiteral("KM Reading"), 1);
    add(QStringLiteral("Next Service Due"), 1);
    add(QStringLiteral("Amount"), 1);
    add(QStringLiteral("Status"), 1);
    row->addSpacing(16);
    add(QStringLiteral("Actions"), 0, 130);
    return header;
}

PagedSidePanel::Frame HistoryPanelParts::frame(const QString& subtitle, bool desktop, std::function<void()> onClose)
{
    const QString empty = HistoryModuleConfigHelper::getEmptyHistoryTitle();
    // The empty text is derived from the title: "No History" would become "no history found".
    return {.icon = QStringLiteral("history"),
            .title = HistoryModuleConfigHelper::getHistoryTitle(),
            .subtitle = subtitle,
            .desktopWidth = 1000,
            .desktop = desktop,
            .onClose = std::move(onClose),
            .buildColumnHeader = &HistoryPanelParts::columnHeader,
            .emptyIcon = QStringLiteral("history"),
            .emptyTitle = empty,
            .emptyText = empty.toLower() + QStringLiteral(" found")};
}

HistoryCardValues repairHistoryCardValues(const JobCardHistoryListRepairHistory& row, const QString& subtitle)
{
    using Card = GenericHistoryCard<JobCardHistoryListRepairHistory>;
    using Row = JobCardHistoryListRepairHistory;
    Card::Props p;
    p.item = row;
    p.getDate = [](const Row& r) { return r.date; };
    p.getMeterReading = [](const Row& r) { return r.meterReading; };
    p.getAmount = [](const Row& r) -> std::optional<QString> {
        if (!r.totalAmount)
            return std::nullopt;
        // Fifteen significant digits keep large amounts out of exponent form and drop trailing
        // zeros: 1234567.50 gives "1234567.5", where the default six digits would give
        // "1.23457e+06".
        return QString::number(*r.totalAmount, 'g', 15);
    };
    p.getDueDays = [](const Row& r) { return r.daysUntilReminder; };
    p.getNextReminderKm = [](const Row& r) { return r.nextReminderKm; };
    p.getInvoiceUrl = [](const Row& r) { return r.invoiceUrl; };
    p.getStatus = [](const Row& r) { return r.status; };
    p.getInvoiceNumber = [](const Row& r) { return r.invoiceNumber; };
    p.getSubtitle = [subtitle](const Row&) { return std::optional<QString>(subtitle); };
    p.getInvoiceDownloadUrl = [](const Row& r) { return r.invoiceUrl; };
    p.getCountryCode = [](const Row& r) { return r.shopcustomer ? r.shopcustomer->countryCode : std::nullopt; };
    p.getPhoneNumber = [](const Row& r) { return r.shopcustomer ? r.shopcustomer->phoneno : std::nullopt; };
    p.getQrUrl = [](const Row& r) -> std::optional<QString> {
        // An empty value and a JSON null both count as no QR address, so neither reaches the
        // viewer as text.
        if (r.qrUrl.isEmpty() || r.qrUrl.json().is_null())
            return std::nullopt;
        return r.qrUrl.text();
    };
    // The getters run here, once, on the copied row; no card widget is created.
    return Card::valuesOf(p);
}

// The builder captures the subtitle by value because it is called long after this constructor's
// arguments are gone.
HistoryWidget::HistoryWidget(const QString& vehicleId, const QString& subtitle, std::function<void()> onClose, bool desktop, QWidget* parent)
    : RepairHistoryPanel(vehicleId, subtitle, std::move(onClose), RepairHistory::vehicleController(),
                         [subtitle](const JobCardHistoryListRepairHistory& r) { return repairHistoryCardValues(r, subtitle); }, desktop, parent)
{
    setObjectName(QStringLiteral("historyWidget"));
}

// The customer id is used twice: to pick the controller and as the history id it fetches.
CustomerHistoryWidget::CustomerHistoryWidget(const QString& customerId, const QString& subtitle, std::function<void()> onClose, bool desktop,
                                             QWidget* parent)
    : RepairHistoryPanel(customerId, subtitle, std::move(onClose), RepairHistory::customerController(customerId),
                         [subtitle](const JobCardHistoryListRepairHistory& r) { return repairHistoryCardValues(r, subtitle); }, desktop, parent)
{
    setObjectName(QStringLiteral("customerHistoryWidget"));
}
