#include "app/widget/screen/account/report/day_book/day_book_screen.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/pages/app_pages.h"
#include "app/utils/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/report_action_sheet.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_page.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

const bool kDayBookScreen = AppPages::registerScreen(QStringLiteral("/dayBookReport"), [](const QVariantMap&) { return new DayBookScreen; });

const QString kParentTitle = QStringLiteral("Day Book");
constexpr QRgb kDeleteRed = 0xFFE53935;

// An amount as currency, written as short as it reads (2737, not 2737.0); empty when absent.
QString moneyOf(std::optional<double> amount)
{
    return amount ? formatCurrencyValue(bx::json::AnyValue(nlohmann::ordered_json(QString::number(*amount, 'g', 15).toStdString()))) : QString();
}

// A summary figure of the last first page, "0" without one.
bx::Bound<QString> figure(DayBookController* c, std::optional<double> DayBookEntity::*field)
{
    return bx::Bound<QString>::of(c, [field](DayBookController* c) {
        const auto& data = c->reportData();
        return data && (*data).*field ? QString::number(*((*data).*field), 'g', 15) : QStringLiteral("0");
    });
}

bool given(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

QIcon binIcon()
{
    QPixmap pm(48, 48);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    MaterialIcons::paint(painter, QStringLiteral("delete_outline"), QRectF(0, 0, 24, 24), Qt::white);
    return QIcon(pm);
}

// The question before a delete; true only for "Yes, Delete".
QCoro::Task<bool> askDelete(QString title)
{
    co_await ReportActionSheet::dialogsFree();
    auto holder = std::make_shared<QPointer<CustomLogoutDialog>>();
    auto* confirm = new CustomLogoutDialog({.title = QStringLiteral("Delete Entry"),
                                            .message = QStringLiteral("Are you sure you want to delete \"") + title +
                                                       QStringLiteral("\"? This action cannot be undone."),
                                            .icon = binIcon(),
                                            .accentColor = QColor::fromRgba(kDeleteRed),
                                            .onConfirm =
                                                [holder] {
                                                    if (*holder)
                                                        AppDialogHelper::close(*holder, true);
                                                },
                                            .onCancel =
                                                [holder] {
                                                    if (*holder)
                                                        AppDialogHelper::close(*holder, false);
                                                },
                                            .confirmText = QStringLiteral("Yes, Delete"),
                                            .cancelText = QStringLiteral("Cancel")});
    confirm->setObjectName(QStringLiteral("deleteEntryDialog"));
    *holder = confirm;
    const QVariant answer = co_await AppDialogHelper::getDialog(confirm);
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

} // namespace

DayBookScreen::DayBookScreen(QWidget* parent) : QWidget(parent)
{
    m_controller = bx::screenController<DayBookController>(DayBookController::kTag);
    auto* c = m_controller;
    using Row = DayBookItem;
    using Column = WebTableColumn<Row>;
    const auto coloured = [](const Row& r, std::optional<double> amount) -> QWidget* {
        return new StockDataTableCell(moneyOf(amount), QColor::fromRgba(r.voucherColor()), true);
    };
    const QPointer<DayBookScreen> self(this);
    m_pdfIcon = new ActionIconButton({.icon = IconGlyph::DocumentOutline,
                                      .color = AppColors::color(AppColors::primaryColor),
                                      .onTap = [self] {
                                          if (self)
                                              self->_handleDayBookPdfView();
                                      },
                                      .tooltip = QStringLiteral("View PDF")});
    m_pdfIcon->setObjectName(QStringLiteral("dayBookPdfIcon"));
    m_frame = makeReportPage<Row>(
        {.title = QStringLiteral("Day Book"),
         .owner = c,
         .query = &c->query,
         .totals = {{QStringLiteral("Opening Balance"), figure(c, &DayBookEntity::openingBalance)},
                    {QStringLiteral("Total Debit"), figure(c, &DayBookEntity::totalDebit)},
                    {QStringLiteral("Total Credit"), figure(c, &DayBookEntity::totalCredit)},
                    {QStringLiteral("Closing Balance"), figure(c, &DayBookEntity::closingBalance)}},
         .columns = {Column::text(QStringLiteral("Date"), 10, [](const Row& r) { return r.date.value_or(QString()); }),
                     Column::text(QStringLiteral("Voucher No"), 12, [](const Row& r) { return r.voucherNo.value_or(QString()); }),
                     {.title = QStringLiteral("Type"), .flex = 12, .cellBuilder = [](const Row& r) {
                          return new StockDataTableCell(r.voucherType.value_or(QString()), QColor::fromRgba(r.voucherColor()), true, true);
                      }},
                     Column::text(QStringLiteral("Party"), 20, [](const Row& r) { return r.partyName.value_or(QString()); }),
                     {.title = QStringLiteral("Debit"), .flex = 12, .cellBuilder = [coloured](const Row& r) { return coloured(r, r.debitAmount); }},
                     {.title = QStringLiteral("Credit"), .flex = 12, .cellBuilder = [coloured](const Row& r) { return coloured(r, r.creditAmount); }}},
         .card = [](const Row& r) {
             const std::optional<double> amount = r.amount ? r.amount : (r.debitAmount ? r.debitAmount : r.creditAmount);
             return ReportCardLines{.title = r.partyName.value_or(r.particulars.value_or(QString())),
                                    .subtitle = r.voucherNo.value_or(QString()) + QStringLiteral("  ·  ") + r.date.value_or(QString()),
                                    .amount = moneyOf(amount),
                                    .note = r.voucherType.value_or(QString())};
         },
         .sameRow = [](const Row& a, const Row& b) { return a.id == b.id && a.voucherId == b.voucherId; },
         .onRowTap =
             [self](const Row& r) {
                 if (self)
                     self->_showActionMenu(r);
             },
         .minWidth = 900,
         .narrowActions = {m_pdfIcon}},
        this);
    m_pdfButton = new QPushButton(QStringLiteral("View PDF"));
    m_pdfButton->setObjectName(QStringLiteral("dayBookPdfButton"));
    m_pdfButton->setCursor(Qt::PointingHandCursor);
    m_pdfButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 8px 14px; "
                                              "font-weight: 600; } QPushButton:hover, QPushButton:focus { background: %2; }")
                                   .arg(AppColors::color(AppColors::primaryColor).name(), AppColors::color(AppColors::blue600).name()));
    connect(m_pdfButton, &QPushButton::clicked, this, [this] { _handleDayBookPdfView(); });
    m_frame->setToolbar(m_pdfButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);

    m_cards = m_frame->findChild<CardListView*>(QStringLiteral("reportCards"));
    if (m_cards)
        connect(m_cards->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _onMobileScroll(); });
    new WindowWidthWatcher(this, [this] { placePdfControls(); });
    placePdfControls();
}

void DayBookScreen::placePdfControls()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    m_pdfButton->setVisible(wide);
    m_pdfIcon->setVisible(!wide);
}

QString DayBookScreen::lineTitle(const DayBookItem& line, const QString& fallback)
{
    if (given(line.voucherNo))
        return *line.voucherNo;
    if (given(line.voucherType))
        return *line.voucherType;
    return fallback;
}

QString DayBookScreen::_getRouteForDayBookItem(const DayBookItem& line)
{
    const auto lower = [](const std::optional<QString>& text) { return text.value_or(QString()).trimmed().toLower(); };
    const QString joined = QStringList{lower(line.voucherType), lower(line.subType), lower(line.entryTypeSource)}.join(QLatin1Char(' '));
    const auto has = [&joined](const char* word) { return joined.contains(QLatin1String(word)); };
    const bool sale = has("sale") || has("invoice");
    if (sale && (has("return") || has("credit note")))
        return QStringLiteral("/creditNoteWithStock");
    if (sale)
        return QStringLiteral("/salesEntry");
    if (has("purchase") && (has("return") || has("debit note")))
        return QStringLiteral("/debitNoteWithStock");
    if (has("purchase"))
        return QStringLiteral("/purchaseEntry");
    if (has("credit note"))
        return QStringLiteral("/creditNoteWithStock");
    if (has("debit note"))
        return QStringLiteral("/debitNoteWithStock");
    if (has("expense") && has("gst"))
        return QStringLiteral("/gstExpenseEntry");
    if (has("expense"))
        return QStringLiteral("/expenseEntry");
    if (has("journal"))
        return QStringLiteral("/journalEntry");
    if (has("receipt") || has("payment"))
        return QStringLiteral("/quickEntry");
    if (has("cash"))
        return QStringLiteral("/cashEntry");
    if (has("bank"))
        return QStringLiteral("/bankEntry");
    return QStringLiteral("/quickEntry");
}

QList<ReportAction> DayBookScreen::actionsFor(const DayBookItem& line)
{
    const QPointer<DayBookScreen> self(this);
    const QString title = lineTitle(line);
    QList<ReportAction> actions;
    actions.append({.key = QStringLiteral("open"),
                    .label = given(line.voucherType) ? QStringLiteral("Open ") + *line.voucherType : QStringLiteral("Open Entry"),
                    .icon = QStringLiteral("open_in_new"),
                    .color = QColor::fromRgba(0xFF3E3C98),
                    .onTap = [self, line] {
                        if (self)
                            self->_handleItemRedirect(line);
                    }});
    if (given(line.invoiceUrl)) {
        const QString url = *line.invoiceUrl;
        actions.append({.key = QStringLiteral("view"),
                        .label = QStringLiteral("View Invoice"),
                        .icon = QStringLiteral("picture_as_pdf"),
                        .color = QColor::fromRgba(0xFFD32F2F),
                        .onTap = [self, url, title] {
                            if (self)
                                self->_handlePdfView(url, title);
                        }});
        PdfRecord record{.invoiceNumber = line.voucherNo, .pdfUrl = url, .phoneNumber = line.partyPhone, .customerName = line.partyName};
        actions.append({.key = QStringLiteral("whatsapp"),
                        .label = QStringLiteral("Share on WhatsApp"),
                        .icon = QStringLiteral("share"),
                        .color = QColor::fromRgba(0xFF15803D),
                        .onTap = [record] { bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(record), QStringLiteral("day book share")); }});
    }
    if (given(line.invoiceDownloadUrl)) {
        const QString url = *line.invoiceDownloadUrl;
        actions.append({.key = QStringLiteral("download"),
                        .label = QStringLiteral("Download Invoice"),
                        .icon = QStringLiteral("download"),
                        .color = QColor::fromRgba(0xFF2563EB),
                        .onTap = [self, url, title] {
                            if (self)
                                self->_handlePdfView(url, title);
                        }});
    }
    actions.append({.key = QStringLiteral("delete"),
                    .label = QStringLiteral("Delete Entry"),
                    .icon = QStringLiteral("delete_outline"),
                    .color = QColor::fromRgba(0xFFD32F2F),
                    .onTap = [self, line] {
                        if (self)
                            self->_confirmAndDelete(line);
                    }});
    return actions;
}

void DayBookScreen::_showActionMenu(const DayBookItem& line)
{
    if (ResponsiveHelper::isWebDesktop(this)) {
        _showWebActionDialog(line);
        return;
    }
    bx::startDetached(ReportActionSheet::show(this, {.title = lineTitle(line),
                                                     .subtitle = line.partyName.value_or(QString()) + QStringLiteral(" - ") + line.date.value_or(QString()),
                                                     .actions = actionsFor(line)}),
                      QStringLiteral("day book actions"));
}

void DayBookScreen::_showWebActionDialog(const DayBookItem& line)
{
    bx::startDetached(ReportActionSheet::show(this, {.title = lineTitle(line),
                                                     .subtitle = line.partyName.value_or(QString()) + QStringLiteral(" - ") + line.date.value_or(QString()),
                                                     .actions = actionsFor(line),
                                                     .asDialog = true}),
                      QStringLiteral("day book action dialog"));
}

void DayBookScreen::_handleItemRedirect(const DayBookItem& line)
{
    bx::startDetached(redirect(QPointer<DayBookScreen>(this), _getRouteForDayBookItem(line)), QStringLiteral("day book redirect"));
}

QCoro::Task<void> DayBookScreen::redirect(QPointer<DayBookScreen> self, QString route)
{
    // The route's own right decides; a refused one opens nothing and reloads nothing.
    if (!AppNavigation::checkRoutePermission(route))
        co_return;
    co_await AppNavigation::toNamedFromDashboard(route);
    auto* c = bx::findOrNull<DayBookController>(DayBookController::kTag);
    if (!self || !c)
        co_return;
    // The voucher may have changed there: page 1 again.
    co_await c->fetchReport(true);
}

void DayBookScreen::_handlePdfView(const QString& url, const QString& title)
{
    const QPointer<DayBookScreen> self(this);
    bx::startDetached(CardActionHelper::handlePdfViewSimple(
                          url, title, std::nullopt, kParentTitle,
                          [self](QWidget* viewer) {
                              if (self)
                                  self->m_frame->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          },
                          [self] {
                              if (self)
                                  self->m_frame->setInlineView(nullptr);
                          }),
                      QStringLiteral("day book invoice"));
}

void DayBookScreen::_handleDayBookPdfView()
{
    const QPointer<DayBookScreen> self(this);
    bx::startDetached(m_controller->viewDayBookPdf(
                          [self] {
                              if (self)
                                  self->m_frame->setInlineView(nullptr);
                          },
                          [self](QWidget* viewer) {
                              if (self)
                                  self->m_frame->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          }),
                      QStringLiteral("day book PDF"));
}

void DayBookScreen::_confirmAndDelete(const DayBookItem& line)
{
    bx::startDetached(confirmAndDelete(QPointer<DayBookScreen>(this), line), QStringLiteral("day book delete"));
}

QCoro::Task<void> DayBookScreen::confirmAndDelete(QPointer<DayBookScreen> self, DayBookItem line)
{
    if (!self)
        co_return;
    // An employee deletes a voucher only with the right to change one.
    const QString right = QStringLiteral("EDIT TRANSACTION");
    if (auto* rights = bx::findOrNull<EmployeePermissionController>()) {
        if (!rights->checkPermissionByName(self, right))
            co_return;
    } else if (!EmployeePermissionController::registeredAllows(right)) {
        ModernToast::showError(EmployeePermissionController::deniedMessage(right.toLower()), self,
                               {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
        co_return;
    }
    if (!co_await askDelete(lineTitle(line, QStringLiteral("Entry"))))
        co_return;
    auto* c = bx::findOrNull<DayBookController>(DayBookController::kTag);
    if (!c)
        co_return;
    co_await c->deleteEntry(std::move(line));
}

void DayBookScreen::_onMobileScroll()
{
    if (!m_cards || ResponsiveHelper::isWebDesktop(this))
        return;
    const QScrollBar* bar = m_cards->verticalScrollBar();
    if (bar->value() < bar->maximum() - 200)
        return;
    if (auto* c = bx::findOrNull<DayBookController>(DayBookController::kTag))
        bx::startDetached(c->loadMore(), QStringLiteral("day book next page"));
}
