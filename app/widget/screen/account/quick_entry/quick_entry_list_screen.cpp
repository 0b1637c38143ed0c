/*
 * Shows the quick entry list in two layouts that a scaffold wrapper switches between: a web table
 * with in-row forms for desktop and a list of painted cards for narrow windows. Both layouts read
 * their rows, loading flags and filters from one controller, and user actions go back to it as
 * detached tasks. The first show event starts the first load, scrolling near the end asks for the
 * next page, and search, filters and refresh go through the same controller. An account picked in
 * the filter is held in a draft value until Apply copies it to the controller, while date choices
 * go there at once. Callbacks hold guarded pointers, since tasks, menus and dialogs can outlast
 * the page.
 */
#include "app/widget/screen/account/quick_entry/quick_entry_list_screen.h"

#include "app/web/route_screens.h"
#include "app/core/country/currency_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/list/pull_to_refresh.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/screen/account/quick_entry/quick_entry_controller.h"
#include "app/widget/screen/account/quick_entry/quick_entry_form_widget.h"
#include "app/widget/screen/account/quick_entry/quick_entry_mobile_form.h"
#include "app/widget/screen/account/quick_entry/quick_entry_rights.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/generic/hide_scaffold_wrapper.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Quick Entry");
constexpr QRgb kPage = 0xFFF7F6F2;
constexpr QRgb kGreyText = 0xFF6B7280;

// Runs during static initialisation, so the route is registered before a screen object exists. The
// route's argument map is ignored. The constructor names this constant so that it counts as used.
const bool kQuickEntryScreen = AppPages::registerScreen(QStringLiteral("/quickEntry"), [](const QVariantMap&) { return new QuickEntryListScreen; });

// Treats a missing text and an empty one alike, so callers need a single fallback for both. A text
// of blanks is not empty and is returned as it stands.
QString textOr(const std::optional<QString>& text, const QString& fallback)
{
    return text && !text->isEmpty() ? *text : fallback;
}

// The conversion's ok flag decides, not the number it yields, so "0" passes. " 42 " passes after
// trimming and so does "-3", while "4.5", an empty text and a number beyond 64 bits fail.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    (void)text.trimmed().toLongLong(&ok);
    return ok;
}

// Builds a label without a parent, so the caller or the layout it goes into must take ownership.
// The object name set here is a default that callers replace when they need to find their cell.
QLabel* cellLabel(const QString& text, QRgb color, int weight = 400, qreal size = 13)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("quickEntryCell"));
    // QColor::name() gives the "#rrggbb" form, so the alpha byte of the colour does not reach the
    // style sheet: 0xFF6B7280 becomes "#6b7280".
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;").arg(QColor::fromRgba(color).name()).arg(size).arg(weight));
    // Names come from stored data. Without the plain format QLabel would guess the format and
    // could render a name containing tags as rich text instead of showing it literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A cell of two texts that takes the whole width of its column.
class WideCell : public QWidget {
public:
    // The very large width hint makes the cell ask for more than a column has, and the zero
    // minimum below lets it shrink again, so long names do not force the column wider. Both
    // heights still come from the layout inside.
    QSize sizeHint() const override { return {QWIDGETSIZE_MAX / 4, QWidget::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QWidget::minimumSizeHint().height()}; }
};

// The two row models use this to recognise an entry across reloads by its id alone, and equalRow()
// to tell whether its content changed. An edited amount therefore gives the same row with
// different content, not a new row.
bool sameRow(const QuickEntryData& a, const QuickEntryData& b) { return a.quickEntryId == b.quickEntryId; }
bool equalRow(const QuickEntryData& a, const QuickEntryData& b)
{
    // The account name is compared beside the JSON because accountName() can fall back to it, so a
    // change in that name alone still makes the rows unequal.
    return a.toJson() == b.toJson() && a.cashBankAccountName == b.cashBankAccountName;
}

} // namespace

// ---- what the cells show ----

QString QuickEntryListScreen::dayText(const QuickEntryData& entry)
{
    // The day sent with the entry wins over the one worked out from the date. "wednesday" matches
    // day 3 whatever its case and gives "Wed"; a text that is no full English weekday name, such
    // as "Wed", is returned unchanged.
    if (const QString day = entry.voucherDay.value_or(QString()); !day.isEmpty()) {
        // The server's full weekday name ("Wednesday") fits the column as the date's own "EEE" does.
        for (int d = 1; d <= 7; ++d) {
            // The C locale keeps the English names fixed whatever language the system runs in,
            // which the comparison with the stored text relies on.
            if (day.compare(QLocale::c().dayName(d, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
                return QLocale::c().dayName(d, QLocale::ShortFormat);
        }
        return day;
    }
    // A missing or empty date becomes "-" here and ends as an empty cell, so the Day column shows
    // nothing where the Date column shows a dash.
    const QString date = textOr(entry.voucherDate, QStringLiteral("-"));
    if (date == QLatin1String("-"))
        return {};
    // Two date forms are tried in turn: "05 Mar 2024" matches the first, "2024-03-05" fails it and
    // is read as ISO. Both give "Tue". A date in neither form leaves the day empty.
    QDate read = QLocale::c().toDate(date, QStringLiteral("dd MMM yyyy"));
    if (!read.isValid())
        read = QDate::fromString(date, Qt::ISODate);
    return read.isValid() ? QLocale::c().toString(read, QStringLiteral("ddd")) : QString();
}

// Payment and Receipt pass through as they are. A stored type that is a whole number, such as
// "12", is shown as "Cash", and anything else, a missing type included, as "-".
QString QuickEntryListScreen::typeText(const QuickEntryData& entry)
{
    const QString type = entry.paymentReceiptType.value_or(QString());
    if (type == QuickEntryController::kPayment || type == QuickEntryController::kReceipt)
        return type;
    if (!type.isEmpty() && isWholeNumber(type))
        return QStringLiteral("Cash");
    return QStringLiteral("-");
}

// Works from the stored type and not from typeText(), so a numeric type shown as "Cash" gets the
// same neutral colour as an unknown or missing one.
QColor QuickEntryListScreen::amountColor(const QuickEntryData& entry)
{
    const QString type = entry.paymentReceiptType.value_or(QString());
    if (type == QuickEntryController::kPayment)
        return QColor::fromRgba(kPaymentColor);
    if (type == QuickEntryController::kReceipt)
        return QColor::fromRgba(kReceiptColor);
    return QColor::fromRgba(kOtherColor);
}

// Tries the linked account's username, then its company name, then the name kept on the entry
// itself, and ends with a dash. An empty text counts as missing at each step, so a detail record
// with blank names still falls through to the entry's own name.
QString QuickEntryListScreen::accountName(const QuickEntryData& entry)
{
    if (const auto& a = entry.cashBankAccountDetail) {
        if (!a->username.value_or(QString()).isEmpty())
            return *a->username;
        if (!a->companyName.value_or(QString()).isEmpty())
            return *a->companyName;
    }
    return textOr(entry.cashBankAccountName, QStringLiteral("-"));
}

// Follows the same order as accountName() but has no name on the entry to fall back on. The dash
// is also a signal: the narrow cards compare against it to detect an entry without a party name.
QString QuickEntryListScreen::partyName(const QuickEntryData& entry)
{
    if (const auto& p = entry.partyUserDetail) {
        if (!p->username.value_or(QString()).isEmpty())
            return *p->username;
        if (!p->companyName.value_or(QString()).isEmpty())
            return *p->companyName;
    }
    return QStringLiteral("-");
}

// Drops a trailing ".00" before formatting, so the text handed on for "1500.00" is "1500" while
// "1500.50" keeps its decimals. The desktop table formats the amount without this step. A missing
// amount counts as "0".
QString QuickEntryListScreen::cardAmount(const QuickEntryData& entry)
{
    QString amount = entry.amount.value_or(QStringLiteral("0"));
    if (amount.endsWith(QLatin1String(".00")))
        amount.chop(3);
    return CurrencyHelper::formatAmountWithCurrency(amount);
}

// ---- the screen ----

QuickEntryListScreen::QuickEntryListScreen(QWidget* parent)
    : QWidget(parent), m_c(bx::screenController<QuickEntryController>()), m_customers(bx::screenController<GenericCustomerController>())
{
    Q_UNUSED(kQuickEntryScreen);
    setObjectName(QStringLiteral("quickEntryListScreen"));
    setProperty("pageTitle", kTitle);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kPage));
    setPalette(palette);
    m_c->screenContext = this;
    m_filterAccountText = new TextEditingController(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The builders run whenever the scaffold asks for a layout, so they check this guarded pointer
    // and return an empty widget when the page is gone instead of calling into it.
    const QPointer<QuickEntryListScreen> self(this);
    m_scaffold = new HideScaffoldWrapper({.desktopBuilder = [self](QWidget* context) -> QWidget* { return self ? self->_buildWebLayout(context) : new QWidget; },
                                          .mobileBuilder = [self](QWidget* context) -> QWidget* { return self ? self->_buildListLayout(context) : new QWidget; }},
                                         this);
    m_scaffold->setObjectName(QStringLiteral("quickEntryScaffold"));
    column->addWidget(m_scaffold);

    // The account list belongs to the shared customer controller, so it is fetched only when it is
    // still empty. The filter's suggestions and the lookup by account id both draw on that
    // controller.
    if (m_customers && m_customers->cashBankAccounts.peek().isEmpty())
        bx::startDetached(m_customers->fetchRequiredPartyLists({.cashBank = true}), QStringLiteral("quick entry accounts"));
}

PullToRefresh* QuickEntryListScreen::pull() const { return m_pull; }

// Left to the QWidget destructor, the scaffold would be deleted as a child after this class's own
// members had already been destroyed, while its layouts still refer to them.
QuickEntryListScreen::~QuickEntryListScreen()
{
    // The layouts go while this is still the page their callbacks name.
    delete m_scaffold;
    m_scaffold = nullptr;
}

// A widget can be shown many times, for instance after being hidden behind another page. The flag
// limits the first load to the first show, so coming back keeps the list that is there.
void QuickEntryListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    const QPointer<QuickEntryListScreen> self(this);
    // Validation and the first fetch wait until after the frame, and the guard is checked again
    // then because the page may have been closed in between.
    bx::afterFrame(this, [self] {
        if (!self || !self->m_c)
            return;
        self->m_c->triggerInitialValidation();
        bx::startDetached(self->m_c->fetchEntryList(true), QStringLiteral("quick entries"));
    });
}

// Called for each scroll bar movement in both layouts, so it must be cheap and must not start the
// same page twice. With a maximum of 3000 and a value of 2900, the remaining 100 is compared with
// kLoadMoreDistance; nothing starts while a load is running or when no further page exists.
void QuickEntryListScreen::loadMoreNear(int value, int maximum)
{
    if (!m_c || maximum - value > kLoadMoreDistance || !m_c->hasMore.peek() || m_c->isLoading.peek() || m_c->isLoadingMore.peek())
        return;
    bx::startDetached(m_c->fetchEntryList(), QStringLiteral("quick entries next page"));
}

// ---- desktop ----

QWidget* QuickEntryListScreen::_buildWebLayout(QWidget* context)
{
    // The callbacks below are stored in widgets and connections, so they capture guarded copies of
    // the page and the controller instead of a raw this, and test them at the time of the call.
    const QPointer<QuickEntryListScreen> self(this);
    const QPointer<QuickEntryController> c = m_c;
    auto* holder = new QWidget(context);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);

    // The model takes its rows by calling entryList() and compares old and new ones with the two
    // functions above. Its parent is the holder, so it goes away together with the table that
    // reads it.
    auto* model = new bx::RxListModel<QuickEntryData>([c] { return c ? c->entryList() : QList<QuickEntryData>(); },
                                                      {.sameRow = &sameRow, .equal = &equalRow}, holder);
    using Row = QuickEntryData;
    // The order of these columns is significant: further down their widths are replaced by
    // position from the entry form's heads. A column moved or inserted here must be matched in
    // QuickEntryFormWidget::columnHeads(), or fields and cells stop lining up.
    QList<WebTableColumn<Row>> columns{
        WebTableColumn<Row>::text(QStringLiteral("Date"), 12, [](const Row& r) { return textOr(r.voucherDate, QStringLiteral("-")); }),
        WebTableColumn<Row>::text(QStringLiteral("Day"), 6, [](const Row& r) { return dayText(r); }),
        {QStringLiteral("Company / Customer Name"), 40, Qt::AlignLeft,
         [](const Row& r) -> QWidget* {
             auto* box = new WideCell;
             auto* line = new QHBoxLayout(box);
             line->setContentsMargins(0, 0, 0, 0);
             line->setSpacing(8);
             auto* account = cellLabel(accountName(r), 0xFF374151, 500);
             account->setObjectName(QStringLiteral("quickEntryAccountName"));
             auto* party = cellLabel(partyName(r), 0xFF111827, 600);
             party->setObjectName(QStringLiteral("quickEntryPartyName"));
             // With the Ignored policy the labels' own text widths play no part, so the stretch
             // factors alone divide the cell. Of 408 pixels, 8 go to the spacing and the other 400
             // split 18 to 22, giving 180 to the account and 220 to the party.
             for (QLabel* l : {account, party})
                 l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
             line->addWidget(account, 18);
             line->addWidget(party, 22);
             return box;
         }},
        {QStringLiteral("Type"), 12, Qt::AlignLeft,
         [](const Row& r) -> QWidget* {
             const QString type = typeText(r);
             // Compares the text typeText() returned, so "Cash" and "-" both fall to grey.
             const QRgb color = type == QuickEntryController::kPayment ? kPaymentColor : type == QuickEntryController::kReceipt ? kReceiptColor : kGreyText;
             auto* label = cellLabel(type, color, 700);
             label->setObjectName(QStringLiteral("quickEntryTypeCell"));
             return label;
         }},
        {QStringLiteral("Amount"), 12, Qt::AlignLeft,
         [](const Row& r) -> QWidget* {
             auto* label = cellLabel(CurrencyHelper::formatAmountWithCurrency(r.amount.value_or(QStringLiteral("0"))), amountColor(r).rgba(), 600, 13.5);
             label->setObjectName(QStringLiteral("quickEntryAmountCell"));
             return label;
         }},
        {QStringLiteral("Remark"), 12, Qt::AlignLeft,
         [](const Row& r) -> QWidget* {
             auto* label = new ElidedLabel(textOr(r.remark, QStringLiteral("-")));
             label->setObjectName(QStringLiteral("quickEntryRemarkCell"));
             // A remark longer than its column shows whole under the pointer.
             label->setToolTip(label->text());
             styleWebTableText(label);
             label->setStyleSheet(QStringLiteral("color: #6B7280;"));
             return label;
         }},
        {QStringLiteral("Action"), 8, Qt::AlignCenter,
         [self](const Row& r) -> QWidget* {
             // The row is captured by value because r is a reference that belongs to the call
             // building the cell, while the menu's callbacks run much later.
             auto* menu = new GenericActionMenu({.onEdit = [self, r] { if (self) self->openEdit(r); },
                                                 .editLabel = QStringLiteral("Edit"),
                                                 .onDelete = [self, r] { if (self) self->confirmDelete(r); }});
             menu->setObjectName(QStringLiteral("quickEntryRowMenu"));
             return menu;
         }}};
    // The entry and edit rows' columns: the same weights and least widths.
    const QList<WebTableView::ColumnHead> heads = QuickEntryFormWidget::columnHeads();
    // Overwrites the flex values given in the column list above and adds minimum widths, so that
    // the form rows and the data rows share one grid. The loop stops at the shorter list, and a
    // column beyond it keeps its own values.
    for (int i = 0; i < columns.size() && i < heads.size(); ++i) {
        columns[i].flex = heads[i].flex;
        columns[i].minWidth = heads[i].minWidth;
    }

    // The form built with true is the permanent entry row under the table's header. The one built
    // with false, in the row builder below, stands in for a single row while that row is being
    // edited.
    auto* entryRow = new QuickEntryFormWidget(true);
    m_entryRow = entryRow;
    auto* table = new GenericWebTable<Row>({.items = model,
                                            .columns = std::move(columns),
                                            .onRowTap = [self](const Row& r) { if (self) self->openEdit(r); },
                                            .subHeader = entryRow,
                                            .rowBuilder = [c](const Row& r, int) -> QWidget* {
                                                // A null result leaves the row to be drawn from the
                                                // columns. The values are read with peek() because
                                                // the observer further down decides when rows are
                                                // rebuilt, so this builder needs no subscription of
                                                // its own.
                                                if (!c || !c->isEditing.peek())
                                                    return nullptr;
                                                const std::optional<QuickEntryData> editing = c->editingEntry.peek();
                                                // Rows are matched by id and not by position, so the
                                                // form stays with its entry when a reload moves it.
                                                // An edited entry without an id matches no row.
                                                if (!editing || !editing->quickEntryId || editing->quickEntryId != r.quickEntryId)
                                                    return nullptr;
                                                return new QuickEntryFormWidget(false);
                                            }});
    table->setObjectName(QStringLiteral("quickEntryTable"));
    m_table = table;
    // The edited row turns into the edit row and back, once the change that asked for it is
    // over: the rows it replaces may be the ones whose fields made that change.
    auto queued = std::make_shared<bool>(false);
    // The two bare calls in this observer exist for their side effect: reading the values is what
    // subscribes it, so a change in either one runs it again. Removing them as unused would leave
    // the table showing the old row.
    bx::obx(table, [table, c, queued] {
        if (!c)
            return;
        (void)c->isEditing();
        (void)c->editingEntry();
        // Merges several changes into one refresh. When starting an edit changes both the flag and
        // the entry, the observer runs twice, but the second run finds a refresh already queued
        // and returns.
        if (*queued)
            return;
        *queued = true;
        // With the table as context object, Qt drops the queued call if the table is destroyed
        // first. The flag lives in a shared pointer because the observer and the queued call both
        // use it, and it is cleared before the refresh so that a change made during it can queue
        // another.
        QMetaObject::invokeMethod(
            table,
            [table, queued] {
                *queued = false;
                table->refreshRows();
            },
            Qt::QueuedConnection);
    });

    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(table);
    auto* loading = new ScrollToLoadSpinner({.showText = false, .size = 28});
    loading->setObjectName(QStringLiteral("quickEntryReloading"));
    // Appears when a load runs while rows are already on screen. During a first load the list is
    // empty and this spinner stays hidden.
    bx::obx(loading, [loading, c] { loading->setVisible(c && c->isLoading() && !c->entryList().isEmpty()); });
    contentColumn->addWidget(loading, 0, Qt::AlignHCenter);

    // Search and date presets are switched off in this row because the surrounding layout has the
    // search field and the filter panel has the dates.
    auto* filterRow = new GenericSearchFilterRow({.onFilterTap = [self] { if (self) self->_onFilterTap(); },
                                                  .showSearch = false,
                                                  .showFilter = true,
                                                  .showDatePreset = false,
                                                  .isFilterActive = bx::Bound<bool>::of(c.data(), [](QuickEntryController* c) {
                                                      // The filter counts as active when a range start or
                                                      // an account id other than 0 is set; 0 stands for no
                                                      // account. Search text does not count.
                                                      return c->rangeStart().has_value() || c->selectedAccountId() != 0;
                                                  })});
    filterRow->setObjectName(QStringLiteral("quickEntryFilterRow"));

    auto* panelHolder = new QWidget;
    panelHolder->setObjectName(QStringLiteral("quickEntryFilterPanelHolder"));
    auto* panelColumn = new QVBoxLayout(panelHolder);
    panelColumn->setContentsMargins(16, 0, 0, 0);
    panelHolder->setVisible(false);
    m_panelHolder = panelHolder;
    // The panel is built anew at each opening and removed at closing, so it starts from the
    // current draft account and dates and keeps no stale fields.
    bx::Bound<bool>(m_showFilterPanel).follow(panelHolder, [self, panelHolder](bool open) {
        QLayout* col = panelHolder->layout();
        // Taking an item out of the layout hands its ownership to this loop, and deleting the item
        // does not delete its widget. The widget goes through deleteLater() because closing can be
        // triggered from the panel's own close callback, which is still running at this point.
        while (QLayoutItem* item = col->takeAt(0)) {
            if (QWidget* old = item->widget())
                old->deleteLater();
            delete item;
        }
        if (open && self)
            col->addWidget(self->buildFilterPanel());
        panelHolder->setVisible(open);
    });

    // F5 is this page's reload, not the shell's.
    WebShortcutConfig shortcuts;
    // Passes the same arguments to fetchEntryList() as the layout's own refresh callback below, so
    // the key and the button act alike. Change both together.
    shortcuts.onRefresh = [c] {
        if (c)
            bx::startDetached(c->fetchEntryList(true, true), QStringLiteral("quick entries refresh"));
    };
    // Loading and empty are fixed at false, so the layout is not told about either state and has
    // no cause from here to replace the content. The entry row therefore remains in place with an
    // empty list, and reloading is shown by the spinner under the table.
    auto* web = new WebListLayout({.title = kTitle,
                                   .listTitle = kTitle,
                                   .pageTitle = kTitle,
                                   .breadcrumbs = QStringList{QStringLiteral("Transaction"), kTitle},
                                   .searchQuery = c ? bx::Bound<QString>(c.data(), c->searchText) : bx::Bound<QString>(),
                                   .onSearchChanged = [c](const QString& text) { if (c) c->search(text); },
                                   .onClearSearch = [c] { if (c) c->search(QString()); },
                                   .filterWidget = filterRow,
                                   .sidePanel = panelHolder,
                                   .isLoading = bx::Bound<bool>::constant(false),
                                   .isEmpty = bx::Bound<bool>::constant(false),
                                   .isLoadingMore = c ? bx::Bound<bool>(c.data(), c->isLoadingMore) : bx::Bound<bool>(),
                                   .onRefresh = [c] { if (c) bx::startDetached(c->fetchEntryList(true, true), QStringLiteral("quick entries refresh")); },
                                   .child = content,
                                   .isFullPage = true,
                                   .shortcutConfig = shortcuts});
    web->setObjectName(QStringLiteral("quickEntryLayout"));
    m_web = web;
    // On desktop the whole page scrolls, not the table, so the next page is triggered from the
    // layout's scroll bar. The layout is the connection's context, which ends the connection when
    // it is rebuilt.
    if (QScrollArea* scroll = web->scrollView()) {
        QScrollBar* bar = scroll->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, web, [self, bar](int value) {
            if (self)
                self->loadMoreNear(value, bar->maximum());
        });
    }
    holderColumn->addWidget(web);
    return holder;
}

// The desktop form of the filter, placed beside the table. Presets and ranges reach the controller
// as soon as they are picked, whereas the account waits in the draft until applyFilter(). Closing
// the panel without Apply therefore discards the account choice but not the dates.
QWidget* QuickEntryListScreen::buildFilterPanel()
{
    const QPointer<QuickEntryListScreen> self(this);
    const QPointer<QuickEntryController> c = m_c;
    auto* panel = new GenericFilterSheet({.title = QStringLiteral("Filter Entries"),
                                          .tabs = filterTabs(),
                                          .onApply = [self] { if (self) self->applyFilter(); },
                                          .onReset = [self] { if (self) self->resetFilter(true); },
                                          .showDateFilter = true,
                                          .selectedPresetLabel = {c.data(), c->presetLabel},
                                          .filterStartDate = {c.data(), c->rangeStart},
                                          .filterEndDate = {c.data(), c->rangeEnd},
                                          .onPresetSelected = [c](const QString& label) {
                                              // "Custom Range" carries no dates of its own. They
                                              // arrive through the range callback that follows, so
                                              // passing this label on as a preset is skipped.
                                              if (c && label != QLatin1String("Custom Range"))
                                                  bx::startDetached(c->handlePresetSelection(label), QStringLiteral("quick entry preset"));
                                          },
                                          .onCustomRangeSelected = [c](QDate start, QDate end) {
                                              if (c)
                                                  bx::startDetached(c->handleCustomRangeSelection(start, end), QStringLiteral("quick entry range"));
                                          },
                                          .onClearDateFilter = [c] {
                                              if (c)
                                                  bx::startDetached(c->clearDateFilter(), QStringLiteral("quick entry range cleared"));
                                          },
                                          .isInline = true,
                                          .onClose = [self] {
                                              // Changing the observable is enough: the follower
                                              // set up in the desktop layout removes the panel and
                                              // hides its holder.
                                              if (self)
                                                  self->m_showFilterPanel->set(false);
                                          }});
    panel->setObjectName(QStringLiteral("quickEntryFilterPanel"));
    panel->setFixedWidth(GenericFilterSheet::kInlineWidth);
    return panel;
}

// Builds the single account tab shared by the desktop panel and the narrow sheet. Its callbacks
// write to the draft through a shared pointer, so they do not need the page itself to be alive.
std::vector<GenericFilterTab> QuickEntryListScreen::filterTabs()
{
    const QPointer<GenericCustomerController> customers = m_customers;
    const std::shared_ptr<bx::Rx<std::optional<CustomerListData>>> temp = m_tempCashBank;
    GenericFilterTab account{.label = QStringLiteral("Cash/Bank Account"),
                             .selectionType = FilterSelectionType::suggestion,
                             .controller = m_filterAccountText,
                             .suggestions = [customers] {
                                 QVariantList out;
                                 if (!customers)
                                     return out;
                                 // Reads the accounts when suggestions are asked for, not when the
                                 // tab is built, so accounts that finish loading later are still
                                 // offered. The list passes through the entry form's own
                                 // selection, which keeps filter and form in agreement.
                                 for (const CustomerListData& a : QuickEntryFormWidget::offeredAccounts(customers->cashBankAccounts())) {
                                     const QString name = textOr(a.username, a.companyName.value_or(QString()));
                                     // The map carries the id for the lookup and the name for
                                     // display. The name is the username, or the company name when
                                     // that is missing or empty, the same order
                                     // takeTempFromFilter() uses to fill the field.
                                     out << QVariantMap{{QStringLiteral("id"), a.id.value_or(0)}, {QStringLiteral("name"), name}};
                                 }
                                 return out;
                             },
                             .getDisplayText = [](const QVariant& v) { return v.toMap().value(QStringLiteral("name")).toString(); },
                             .onSuggestionTap = [customers, temp](const QVariant& v) {
                                 if (!customers)
                                     return;
                                 // Stores the full record as a draft. The list does not change
                                 // until applyFilter() moves its id to the controller.
                                 temp->set(customers->accountById(v.toMap().value(QStringLiteral("id")).toLongLong()));
                             },
                             .hint = QStringLiteral("Select Cash/Bank"),
                             .isMultiSelect = false};
    return {account};
}

// Resets the draft to the filter in force, so a choice abandoned last time does not come back.
// With account id 7 applied, the field shows that account's name; with id 0, or when the account
// cannot be found, draft and field are both emptied.
void QuickEntryListScreen::takeTempFromFilter()
{
    std::optional<CustomerListData> chosen;
    if (m_c && m_customers && m_c->selectedAccountId.peek() != 0)
        chosen = m_customers->accountById(m_c->selectedAccountId.peek());
    m_tempCashBank->set(chosen);
    m_filterAccountText->setText(chosen ? textOr(chosen->username, chosen->companyName.value_or(QString())) : QString());
}

// On desktop a tap toggles the inline panel, and on narrow windows it opens a sheet. Both share
// the tabs, the draft and the apply step.
void QuickEntryListScreen::_onFilterTap()
{
    if (!m_c)
        return;
    if (ResponsiveHelper::isWebDesktop(this)) {
        // The draft is taken over before the panel opens because opening builds the panel from it.
        // When the tap closes the panel there is nothing to prepare.
        if (!m_showFilterPanel->peek())
            takeTempFromFilter();
        m_showFilterPanel->set(!m_showFilterPanel->peek());
        return;
    }
    takeTempFromFilter();
    const QPointer<QuickEntryListScreen> self(this);
    const QPointer<QuickEntryController> c = m_c;
    bx::startDetached(GenericFilterSheet::show(
                          this, [self] { if (self) self->applyFilter(); }, [self] { if (self) self->resetFilter(false); }, filterTabs(),
                          QStringLiteral("Filter Entries"),
                          {.showDateFilter = true,
                           .selectedPresetLabel = {c.data(), c->presetLabel},
                           .filterStartDate = {c.data(), c->rangeStart},
                           .filterEndDate = {c.data(), c->rangeEnd},
                           .onPresetSelected = [c](const QString& label) {
                               if (c && label != QLatin1String("Custom Range"))
                                   bx::startDetached(c->handlePresetSelection(label), QStringLiteral("quick entry preset"));
                           },
                           .onCustomRangeSelected = [c](QDate start, QDate end) {
                               if (c)
                                   bx::startDetached(c->handleCustomRangeSelection(start, end), QStringLiteral("quick entry range"));
                           },
                           .onClearDateFilter = [c] {
                               if (c)
                                   bx::startDetached(c->clearDateFilter(), QStringLiteral("quick entry range cleared"));
                           }}),
                      QStringLiteral("quick entry filter sheet"));
}

void QuickEntryListScreen::applyFilter()
{
    if (!m_c)
        return;
    // Apply without an account keeps the account filter there was.
    if (const std::optional<CustomerListData> chosen = m_tempCashBank->peek())
        m_c->selectedAccountId.set(chosen->id.value_or(0));
    bx::startDetached(m_c->fetchEntryList(true), QStringLiteral("quick entry filter"));
}

// The panel flag tells which view asked. The inline panel stays on screen after a reset, so its
// draft is cleared here; otherwise the next Apply would bring the old account back. The sheet's
// draft is taken anew when the sheet is opened next.
void QuickEntryListScreen::resetFilter(bool panel)
{
    if (!m_c)
        return;
    if (panel)
        m_tempCashBank->set(std::nullopt);
    // Goes before clearDateFilter() so that the account is already gone when that task starts. No
    // separate fetch is started here.
    m_c->selectedAccountId.set(0);
    bx::startDetached(m_c->clearDateFilter(), QStringLiteral("quick entry filter reset"));
}

// ---- narrow ----

QWidget* QuickEntryListScreen::_buildListLayout(QWidget* context)
{
    // The same guarded captures as in the desktop layout: the scaffold may drop this layout while
    // the page and its controller live on.
    const QPointer<QuickEntryListScreen> self(this);
    const QPointer<QuickEntryController> c = m_c;
    auto* page = new QWidget(context);
    page->setObjectName(QStringLiteral("quickEntryMobile"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kPage));
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(customAppBar(page, kTitle, {.forceShowOnWeb = true}));

    // Unlike on desktop, the search field sits in this row, bound to the controller's search text.
    // A text typed in one layout is therefore still there after the window changes to the other.
    auto* filters = new GenericSearchFilterRow({.searchText = c ? bx::BoundField<QString>(c.data(), c->searchText) : bx::BoundField<QString>(),
                                                .onSearchChanged = [c](const QString& text) { if (c) c->search(text); },
                                                .onFilterTap = [self] { if (self) self->_onFilterTap(); },
                                                .showSearch = true,
                                                .showFilter = true,
                                                .showDatePreset = false,
                                                .isFilterActive = bx::Bound<bool>::of(c.data(), [](QuickEntryController* c) {
                                                    return c->rangeStart().has_value() || c->selectedAccountId() != 0;
                                                })});
    filters->setObjectName(QStringLiteral("quickEntryNarrowFilterRow"));
    auto* filterHolder = new QWidget;
    auto* filterLine = new QVBoxLayout(filterHolder);
    filterLine->setContentsMargins(16, 8, 16, 0);
    filterLine->addWidget(filters);
    column->addWidget(filterHolder);
    column->addSpacing(12);

    // Holds three pages of which one is visible. The observer below picks them by number, so the
    // order in which they are added matters.
    auto* area = new QStackedWidget;
    area->setObjectName(QStringLiteral("quickEntryNarrowArea"));
    auto* spinner = new ScrollToLoadSpinner({.showText = true});
    spinner->setObjectName(QStringLiteral("quickEntryNarrowLoading"));

    auto* model = new bx::RxListModel<QuickEntryData>([c] { return c ? c->entryList() : QList<QuickEntryData>(); },
                                                      {.sameRow = &sameRow, .equal = &equalRow}, page);
    auto* cards = new CardListView({.sidePadding = 16, .topPadding = 0, .bottomPadding = 80, .spacing = 10});
    cards->setObjectName(QStringLiteral("quickEntryCards"));
    m_cards = cards;
    // One card widget serves the whole list: the callback fills it from a row and the view draws
    // it. Everything that depends on the row must be set on each call, or a value from the
    // previously drawn row would remain.
    cards->showRows(model, new GenericAccountMobileCard, [](GenericAccountMobileCard* card, const QuickEntryData& row, bool) {
        GenericAccountMobileCard::Props p;
        // Turns the dash from partyName() back into an empty name, so the avatar does not show "-"
        // as its letter. "metro stores" gives the letter "M"; without a name the card shows "A"
        // and "No Name".
        const QString name = partyName(row) == QLatin1String("-") ? QString() : partyName(row);
        auto* leading = new QLabel(name.isEmpty() ? QStringLiteral("A") : name.left(1).toUpper());
        leading->setObjectName(QStringLiteral("quickEntryAvatar"));
        // The radius of 22 in the style is half of this size, which makes the square a circle.
        // Changing one means changing the other.
        leading->setFixedSize(44, 44);
        leading->setAlignment(Qt::AlignCenter);
        leading->setStyleSheet(QStringLiteral("QLabel { color: #3E3C98; font-size: 20px; font-weight: 600; background: rgba(62,60,152,26);"
                                              " border: 1px solid rgba(62,60,152,51); border-radius: 22px; }"));
        p.leading = leading;
        p.title = name.isEmpty() ? QStringLiteral("No Name") : name;
        p.subtitle = row.partyUserDetail ? row.partyUserDetail->city.text() : QString();
        p.description = row.remark.value_or(QString());
        p.isEntryLayout = true;
        p.amountText = cardAmount(row);
        p.amountColor = amountColor(row);
        p.dateText = textOr(row.voucherDate, QStringLiteral("--"));
        p.numberText = row.voucherNumber.value_or(QString());
        const QString type = row.paymentReceiptType.value_or(QString());
        // The cards name the type from the ledger side: a payment is "Debit" and a receipt
        // "Credit". Other types, the numeric ones among them, get no label and so no label colour.
        if (type == QuickEntryController::kPayment)
            p.typeLabel = QStringLiteral("Debit");
        else if (type == QuickEntryController::kReceipt)
            p.typeLabel = QStringLiteral("Credit");
        if (p.typeLabel)
            p.typeColor = amountColor(row);
        // Drawn in the list: the taps come back through the view.
        p.onTap = [] {};
        p.onEdit = [] {};
        p.onDelete = [] {};
        p.editLabel = QStringLiteral("Edit");
        card->setProps(std::move(p));
        // The list's card is never shown itself: its new body must count for its height.
        for (QWidget* part : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            part->setVisible(true);
    });
    // The index is checked against the current row count because the model can change between the
    // drawing of a card and the click on it. Click and activation both lead to the edit form.
    connect(cards, &CardListView::rowClicked, page, [self, model](int index) {
        if (self && index >= 0 && index < model->rowCount())
            self->openEdit(model->at(index));
    });
    connect(cards, &CardListView::rowActivated, page, [self, model](int index) {
        if (self && index >= 0 && index < model->rowCount())
            self->openEdit(model->at(index));
    });
    // A painted card has no live buttons, so the view reports the name of the part that was hit.
    // Only the action menu's name is handled here, and the menu that opens is a real one built on
    // the spot.
    connect(cards, &CardListView::cardChildClicked, page, [self, model](int index, const QString& child) {
        if (!self || child != QLatin1String("genericActionMenu") || index < 0 || index >= model->rowCount())
            return;
        // Copies the row before the menu opens. A reload while the menu is up may shift the rows,
        // and an index read afterwards could then edit or delete a different entry.
        const QuickEntryData row = model->at(index);
        auto* menu = new QMenu(self);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setObjectName(QStringLiteral("quickEntryCardMenu"));
        connect(menu->addAction(QStringLiteral("Edit")), &QAction::triggered, self, [self, row] { if (self) self->openEdit(row); });
        connect(menu->addAction(QStringLiteral("Delete")), &QAction::triggered, self, [self, row] { if (self) self->confirmDelete(row); });
        // popup() returns at once, unlike exec(), so the menu must outlive this function; the
        // delete-on-close attribute disposes of it afterwards.
        menu->popup(QCursor::pos());
    });
    auto* scroll = new ScrollController(page);
    auto* wrapper = new SmoothScrollWrapper({.child = cards,
                                             .scrollController = scroll,
                                             .onLoadMore = [c] {
                                                 if (c && c->hasMore.peek() && !c->isLoading.peek())
                                                     bx::startDetached(c->fetchEntryList(), QStringLiteral("quick entries next page"));
                                             },
                                             .isLoading = c ? bx::Bound<bool>(c.data(), c->isLoading) : bx::Bound<bool>(),
                                             .isLoadingMore = c ? bx::Bound<bool>(c.data(), c->isLoadingMore) : bx::Bound<bool>()});
    wrapper->setObjectName(QStringLiteral("quickEntryCardsWrapper"));
    QScrollBar* bar = cards->verticalScrollBar();
    // Here the card list scrolls itself, so its own scroll bar is watched, with the same distance
    // rule and load checks as on desktop.
    connect(bar, &QScrollBar::valueChanged, page, [self, bar](int value) {
        if (self)
            self->loadMoreNear(value, bar->maximum());
    });
    auto* listColumn = new QWidget;
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    // The refresh callback returns the fetch task itself instead of starting it detached, so the
    // pull control can follow it to its end. Without a controller it returns a task that is
    // already finished.
    auto* pull = new PullToRefresh({.list = cards,
                                    .child = wrapper,
                                    .onRefresh = [c]() { return c ? c->fetchEntryList(true, true) : bx::finishedTask(); }});
    pull->setObjectName(QStringLiteral("quickEntryPull"));
    m_pull = pull;
    listLayout->addWidget(pull, 1);
    auto* more = new ScrollToLoadSpinner({.showText = true});
    more->setObjectName(QStringLiteral("quickEntryNarrowLoadingMore"));
    listLayout->addWidget(more);

    auto* empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No Quick Entries found"), .noMatchMessage = QStringLiteral("No Data found")});
    empty->setObjectName(QStringLiteral("quickEntryEmpty"));
    m_empty = empty;
    // The order sets the numbers used below: 0 is the spinner, 1 the list and 2 the empty state.
    area->addWidget(spinner);
    area->addWidget(listColumn);
    area->addWidget(empty);
    column->addWidget(area, 1);
    bx::obx(area, [area, empty, more, c] {
        if (!c)
            return;
        // These reads subscribe the observer to the list, the loading flag and the search text, so
        // a change in one of them chooses the page again.
        const bool none = c->entryList().isEmpty();
        const bool loading = c->isLoading();
        const bool searched = !c->searchText().isEmpty();
        more->setVisible(c->isLoadingMore());
        // Ends the tracking before other widgets are touched, so that values read inside the two
        // calls below do not become dependencies of this observer.
        const bx::detail::RxTrackingScope untracked(nullptr);
        empty->setHasFilters(searched);
        // Rows on hand win, so a reload keeps the cards visible. With no rows, a running load
        // gives page 0 and a finished one page 2.
        area->setCurrentIndex(none ? (loading ? 0 : 2) : 1);
    });

    QAbstractButton* plus = StockEntryForms::floatingAddButton(page, QStringLiteral("Add Quick Entry"), [self] {
        if (self)
            self->openAdd();
    });
    plus->setObjectName(QStringLiteral("quickEntryAddFab"));
    return page;
}

// ---- actions ----

void QuickEntryListScreen::openEdit(const QuickEntryData& entry)
{
    // Both layouts come through here for an edit, so the right is checked in this one place before
    // the form data is touched.
    if (!m_c || !quick_entry::allows(this, quick_entry::kEditRight))
        return;
    // The controller must hold the entry before a form appears. On desktop that is the whole step,
    // as the table swaps the row for a form when the editing state changes; a narrow window also
    // needs the sheet.
    m_c->setFormData(entry);
    if (!ResponsiveHelper::isWebDesktop(this))
        bx::startDetached(openSheet(QPointer<QuickEntryListScreen>(this), true), QStringLiteral("quick entry edit sheet"));
}

void QuickEntryListScreen::openAdd()
{
    if (!m_c || !quick_entry::allows(this, quick_entry::kAddRight))
        return;
    // Clears what an earlier edit may have left in the shared form, so the sheet opens blank. This
    // must come before the sheet is shown.
    m_c->resetForm();
    bx::startDetached(openSheet(QPointer<QuickEntryListScreen>(this), false), QStringLiteral("quick entry add sheet"));
}

// The guarded pointer is a by-value parameter, so the coroutine keeps its own copy for as long as
// it is suspended and does not rely on the caller's.
QCoro::Task<void> QuickEntryListScreen::openSheet(QPointer<QuickEntryListScreen> self, bool editMode)
{
    if (!self)
        co_return;
    co_await QuickEntryMobileForm::show(self, editMode);
}

void QuickEntryListScreen::confirmDelete(const QuickEntryData& entry)
{
    // An entry without an id has nothing to delete.
    if (!entry.quickEntryId || !m_c || !quick_entry::allows(this, quick_entry::kEditRight))
        return;
    bx::startDetached(askDelete(QPointer<QuickEntryListScreen>(this), entry), QStringLiteral("quick entry delete"));
}

// Takes the entry by value because the dialog suspends the coroutine, and a reference to the
// caller's row could be gone when the user answers. The caller must have checked that the id is
// present, since it is dereferenced at the end without another test.
QCoro::Task<void> QuickEntryListScreen::askDelete(QPointer<QuickEntryListScreen> self, QuickEntryData entry)
{
    // Asks no second question while a deletion is still running.
    if (!self || !self->m_c || self->m_c->isDeleting.peek())
        co_return;
    // From here on the controller is held directly. The page may close while the dialog is open,
    // and after the wait only this pointer is tested and used.
    const QPointer<QuickEntryController> c = self->m_c;
    const QVariant yes = co_await AppDialogHelper::getDialog(new YesNoDialog(QStringLiteral("Delete Quick Entry"), QStringLiteral("Are you sure you want to delete this entry?"),
                                                                             QStringLiteral("Delete"), QStringLiteral("No")));
    // A dialog that ends without a result yields an empty QVariant, whose toBool() is false, so
    // dismissing it counts as No.
    if (yes.toBool() && c)
        co_await c->deleteEntry(*entry.quickEntryId);
}
