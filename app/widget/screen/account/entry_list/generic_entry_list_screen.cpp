/*
 * Shows the accounting entries of one controller as a table in a web frame or as painted cards,
 * with search, date filters, statistics, export and row actions. One row model over the
 * controller's entries feeds both layouts and lives as long as the screen, while build() throws
 * the current body away and makes the one that suits the width. Loading starts a frame after
 * construction, in initState(), and further pages are asked for as the user scrolls. On desktop, a
 * form or PDF viewer takes the table's place through showInPlace() and gives it back through
 * _closeForm(). Callbacks and coroutines hold QPointers, since the screen or its controller can go
 * while they wait.
 */
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/core/date_preset_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/shortcut/web_shortcut_config.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_list/accounting_entry_card.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_import_button.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

constexpr QRgb kNumberInk = 0xFF3E3C98;
constexpr QRgb kAmountTeal = 0xFF0D9488;
constexpr QRgb kReceiptGreen = 0xFF16A34A;
constexpr QRgb kPaymentRed = 0xFFF04319;
constexpr QRgb kWebPage = 0xFFF7F6F2;
const QString kDash = QStringLiteral("\u2014");

// Text of nothing but spaces counts as absent, but text that passes is returned as it came, outer
// spaces included.
std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

// The company name wins unless it is blank, then the username is taken. No party, or a party with
// neither, gives an empty string, which the columns use as the sign to try their next source.
QString nameOf(const std::optional<CustomerListData>& party)
{
    if (!party)
        return {};
    if (const auto company = nonEmpty(party->companyName))
        return *company;
    return party->username.value_or(QString());
}

QString groupOf(const std::optional<CustomerListData>& party) { return party ? party->groupName.value_or(QString()) : QString(); }

// The list's route by its controller's type, for the reports' embedded lists.
QString routeOfType(const QString& type)
{
    // The keys must match the controller's type letter for letter: "GstExpense" finds its route,
    // "gstexpense" does not. A type that isn't listed gives an empty route.
    static const std::map<QString, QString> routes{{QStringLiteral("Sales"), QStringLiteral("/salesEntry")},
                                                   {QStringLiteral("Estimate/Sales Order"), QStringLiteral("/estimateSaleEntry")},
                                                   {QStringLiteral("Purchase"), QStringLiteral("/purchaseEntry")},
                                                   {QStringLiteral("Purchase Order"), QStringLiteral("/estimatePurchaseEntry")},
                                                   {QStringLiteral("Expense"), QStringLiteral("/expenseEntry")},
                                                   {QStringLiteral("GstExpense"), QStringLiteral("/gstExpenseEntry")},
                                                   {QStringLiteral("Cash"), QStringLiteral("/cashEntry")},
                                                   {QStringLiteral("Bank"), QStringLiteral("/bankEntry")},
                                                   {QStringLiteral("Journal"), QStringLiteral("/journalEntry")}};
    const auto it = routes.find(type);
    return it == routes.end() ? QString() : it->second;
}

// Makes a one-line table cell. The tooltip carries the whole text, because the label may cut it to
// fit the column.
QLabel* cellText(const QString& text, std::optional<QColor> ink = std::nullopt, bool bold = false)
{
    auto* label = new ElidedLabel(text);
    styleWebTableText(label);
    label->setToolTip(text);
    if (ink || bold) {
        QPalette palette = label->palette();
        if (ink)
            palette.setColor(QPalette::WindowText, *ink);
        label->setPalette(palette);
        QFont font = label->font();
        if (bold)
            font.setWeight(QFont::DemiBold);
        label->setFont(font);
        // The ink goes into the style sheet as well as the palette, since a colour from a style
        // sheet takes precedence over the palette's. Setting the sheet replaces one the label
        // already had.
        if (ink)
            label->setStyleSheet(QStringLiteral("color: %1;").arg(ink->name()));
    }
    return label;
}

// The party name over the entry's notes, each one line. One label, so that the table gives it
// the column's width.
QWidget* partyCell(const QString& name, const QString& notes)
{
    // Without notes the cell is an ordinary bold one-line label, so the rich text below is used
    // just where there is a second line to show.
    if (notes.trimmed().isEmpty())
        return cellText(name, std::nullopt, true);
    // The label reads HTML, so name and notes are escaped: a party called "A <B> & Co" would
    // otherwise lose its "<B>" as a tag. simplified() folds line breaks and runs of spaces into
    // single spaces, so the notes "paid\n\nlate" become "paid late".
    auto* label = new QLabel(QStringLiteral("<b>%1</b><br><span style=\"color:#6B7280; font-size:11px;\">%2</span>")
                                 .arg(name.toHtmlEscaped(), notes.simplified().toHtmlEscaped()));
    styleWebTableText(label);
    label->setTextFormat(Qt::RichText);
    label->setObjectName(QStringLiteral("partyCell"));
    label->setToolTip(name + QLatin1Char('\n') + notes);
    return label;
}

QWidget* voucherTypeTag(const QString& text)
{
    // Green for a text containing "receipt" or "credit" in any case, red for everything else, the
    // dash of an unknown kind included.
    const QString l = text.toLower();
    const QColor color = QColor::fromRgba(l.contains(QLatin1String("receipt")) || l.contains(QLatin1String("credit")) ? kReceiptGreen : kPaymentRed);
    QColor ground = color;
    ground.setAlphaF(0.12);
    // The tag sits in a box with a stretch behind it, so its coloured ground ends with its text
    // instead of filling the column.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* tag = new QLabel(text);
    tag->setObjectName(QStringLiteral("voucherTypeTag"));
    // The ground is written with its alpha through HexArgb. The plain name() used for the ink
    // leaves alpha out and would paint the ground solid, hiding the text in the same colour.
    tag->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 2px 8px; font-size: 12px; font-weight: 600; }")
                           .arg(color.name(), ground.name(QColor::HexArgb)));
    row->addWidget(tag);
    row->addStretch(1);
    return box;
}

// The notes win over the remark unless they are blank. With neither, the result is empty and
// partyCell() drops its second line.
QString notesOf(const AccountingEntryData& e) { return nonEmpty(e.notes).value_or(e.remark.value_or(QString())); }

} // namespace

GenericEntryListScreen::GenericEntryListScreen(Props props, QWidget* parent)
    : QWidget(parent), _scrollController(new ScrollController(this)), m_props(std::move(props)), m_c(m_props.controller)
{
    setObjectName(QStringLiteral("genericEntryListScreen"));
    // The model's reader holds the controller weakly and gives an empty list once it is gone, so
    // the model can outlast it.
    const QPointer<GenericEntryController> c = m_c;
    // Rows are matched by id and compared by content, two separate questions: an entry whose
    // amount was edited is still the same row, but no longer an equal one.
    m_model = new bx::RxListModel<AccountingEntryData>([c] { return c ? c->entries.rows() : QList<AccountingEntryData>(); },
                                                       {.sameRow = [](const AccountingEntryData& a, const AccountingEntryData& b) { return a.id == b.id; },
                                                        .equal = [](const AccountingEntryData& a, const AccountingEntryData& b) { return a == b; }},
                                                       this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    connect(_scrollController, &ScrollController::offsetChanged, this, &GenericEntryListScreen::_onScroll);
    // While a route builds its page, the navigation's arguments are this page's.
    const QVariant built = bx::Navigation::arguments();
    // The first body is made at once, though the widget may not be in its window yet and the width
    // can still turn out otherwise. The watcher below and showEvent() put that right.
    build();
    // Resizing within one layout changes nothing here. A rebuild comes when the desktop answer
    // differs from the one build() last stored, so the filter row, the table and its widgets
    // survive ordinary resizing.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    const QPointer<GenericEntryListScreen> self(this);
    // Loading waits for the frame after construction, when the caller has had time to place the
    // page. initState() goes first and marks the screen started; the return arguments are then
    // read from the copy taken during construction.
    bx::afterFrame(this, [self, built] {
        if (self && !self->m_started) {
            self->initState();
            self->_checkReturnFlowArguments(built);
        }
    });
}

// These hand out what the last build() made. A view belonging to the other layout is null, and all
// of them are null while a form or viewer stands in the table's place, so callers must check.
CardListView* GenericEntryListScreen::cardList() const { return m_cards; }
WebListLayout* GenericEntryListScreen::webFrame() const { return m_frame; }
WebTableView* GenericEntryListScreen::table() const { return m_table; }
EmptyStateWidget* GenericEntryListScreen::emptyState() const { return m_empty; }
GenericSearchFilterRow* GenericEntryListScreen::filterRow() const { return m_filterRow; }

GenericEntryListScreen::~GenericEntryListScreen()
{
    // Tearing the views down can still move the scroll offset. Cutting the connection first keeps
    // _onScroll() from asking for a page on behalf of a screen that is going away.
    disconnect(_scrollController, nullptr, this, nullptr);
    // The selected row index lives in a controller shared beyond this screen. Setting it back to
    // -1 keeps the next list from opening with this list's row selected.
    if (auto* lookup = bx::findOrNull<CustomListController>())
        lookup->selectedTableRowIndex.set(-1);
    WebShortcutHelper::instance().unregister(this);
    // The views let go of the scroll controller as they go: they go before it.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

void GenericEntryListScreen::showEvent(QShowEvent* event)
{
    // A page can be resized or moved to another window while hidden, so the layout is compared
    // with the width again whenever it is shown.
    QWidget::showEvent(event);
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
}

// ---- start ----

void GenericEntryListScreen::initState()
{
    // Runs once, and not without a controller. `m_started` also gates _onScroll(), so scrolling
    // can't ask for a next page before the first has been requested.
    if (m_started || !m_c)
        return;
    m_started = true;
    // The first screen to start keeps the context; a second list on the same controller leaves it
    // as it is.
    if (!m_c->screenContext)
        m_c->screenContext = this;
    // The party names of the rows depend on these lists: the rows are drawn again when they come.
    auto* customers = bx::screenController<GenericCustomerController>();
    const QPointer<GenericEntryListScreen> self(this);
    // The pointers are passed as parameters and not captured: a coroutine copies its parameters
    // into its frame, but captures stay in the lambda object, which is gone by the time the await
    // resumes.
    bx::startDetached(
        [](QPointer<GenericCustomerController> customers, QPointer<GenericEntryListScreen> self) -> QCoro::Task<void> {
            if (customers)
                co_await customers->fetchRequiredPartyLists({.accountCustomer = true, .cashBank = true, .expenses = true});
            // The screen or its controller may have been closed during the fetch, so both are
            // checked again before they are touched.
            if (!self || !self->m_c)
                co_return;
            // The arrival of the party lists changes how a row reads without changing the entry
            // itself. The rows are therefore refreshed by hand, and whichever view is up is told
            // to draw again.
            self->m_c->entries.rows.refresh();
            if (self->m_cards)
                self->m_cards->viewport()->update();
            if (self->m_table)
                self->m_table->refreshRows();
        }(customers, self),
        QStringLiteral("entry list party lists"));
    // The entries are fetched alongside the party lists and don't wait for them. Rows that arrive
    // first are shown, then redrawn by the task above.
    bx::startDetached(m_c->fetchEntryList(true), QStringLiteral("entry list first page"));
}

void GenericEntryListScreen::_checkReturnFlowArguments(std::optional<QVariant> arguments)
{
    // The flow is taken up once per screen: a later call must not open a second return form or
    // overwrite the controller's return fields.
    if (_returnFlowHandled || !m_c)
        return;
    // Just a map with a true `is_return_flow` starts a return. Other values and other maps don't.
    const auto returnFlow = [](const QVariant& v) { return v.typeId() == QMetaType::QVariantMap && v.toMap().value(QStringLiteral("is_return_flow")).toBool(); };
    // Decides which source ends the search. A map without the return flag is passed over so that a
    // later source can still supply one, whereas a valid value that isn't a map is accepted, stops
    // the search and then fails the check after the loop.
    const auto usable = [&returnFlow](const QVariant& v) {
        return v.isValid() && !v.isNull() && (v.typeId() != QMetaType::QVariantMap || returnFlow(v));
    };
    QVariant raw;
    // The order is the precedence: the arguments caught while the page was built, then the
    // navigation's current ones, then those stored with this page's own navigator. The earlier
    // ones are the likeliest to be meant for this page.
    QList<QVariant> sources;
    if (arguments)
        sources << *arguments;
    sources << bx::Navigation::arguments();
    if (bx::Navigator* navigator = bx::Navigator::of(this))
        sources << navigator->settingsOf(this).arguments;
    for (const QVariant& source : sources) {
        if (usable(source)) {
            raw = source;
            break;
        }
    }
    if (!returnFlow(raw))
        return;
    _returnFlowHandled = true;
    const QVariantMap map = raw.toMap();
    // A missing or null key reads as empty text, so the lines below need no checks of their own.
    const auto textOf = [&map](const char* key) {
        const QVariant v = map.value(QString::fromLatin1(key));
        return v.isNull() ? QString() : v.toString();
    };
    // The return is described through the controller's fields, and these must be set before the
    // form is made: the form below receives the controller and a title, but no entry.
    m_c->isReturnFlow.set(true);
    m_c->returnType.set(textOf("return_type"));
    m_c->sourceEntryType.set(textOf("source_entry_type"));
    bool ok = false;
    // The id is read by way of text, so the number 42, "42" and " 42 " all give 42. Empty or
    // non-numeric text leaves `ok` false and the id is stored as absent, not as 0.
    const qint64 id = textOf("source_entry_id").trimmed().toLongLong(&ok);
    m_c->sourceEntryId.set(ok ? std::optional<qint64>(id) : std::nullopt);
    // The source entry is kept if it came as a map; any other kind is stored as absent.
    const QVariant source = map.value(QStringLiteral("source_data"));
    m_c->sourceData = source.typeId() == QMetaType::QVariantMap ? std::optional<QVariantMap>(source.toMap()) : std::nullopt;
    // Any return type other than "sale_return", an empty one included, is titled as a purchase
    // return.
    const QString title = m_c->returnType.peek() == QLatin1String("sale_return") ? QStringLiteral("Sale Return") : QStringLiteral("Purchase Return");
    // On desktop the return form takes the table's place. On a narrow window the same state is
    // left in the controller and the host opens its own form, called without an entry as for a new
    // one.
    if (ResponsiveHelper::isWebDesktop(this)) {
        const QPointer<GenericEntryListScreen> self(this);
        auto* form = new GenericEntryFormScreen({.controller = m_c.data(),
                                                 .isEmbedded = m_props.isEmbedded,
                                                 .title = title,
                                                 .onSuccess = [self] {
                                                     if (!self)
                                                         return;
                                                     // The form is closed before the reload, so the table
                                                     // is back in place to receive the fresh rows.
                                                     self->_closeForm();
                                                     if (self->m_c)
                                                         bx::startDetached(self->m_c->fetchEntryList(true), QStringLiteral("entry list after return"));
                                                 },
                                                 .onCancel = [self] {
                                                     if (self)
                                                         self->_closeForm();
                                                 }});
        form->setObjectName(QStringLiteral("returnEntryForm"));
        showInPlace(form);
    } else if (m_props.onAddEdit) {
        bx::startDetached(m_props.onAddEdit(std::nullopt), QStringLiteral("open the return form"));
    }
}

void GenericEntryListScreen::_onScroll()
{
    // The scroll controller can signal before loading has started or while no view is attached to
    // it, as between two layouts; neither may request a page.
    if (!m_started || !m_c || !_scrollController->view())
        return;
    // What counts is the distance left to the end: with an extent of 2000 and an offset of 1900,
    // 100 pixels remain, and that is compared with kPageAskDistance. An extent of 0 means the rows
    // fill less than the view, so no further scrolling could bring the next page.
    const int extent = _scrollController->maxOffset();
    if (extent - _scrollController->offset() <= kPageAskDistance || extent <= 0)
        bx::startDetached(m_c->fetchEntryList(), QStringLiteral("entry list next page"));
}

// ---- keyboard rows ----

void GenericEntryListScreen::registerShortcuts()
{
    const QPointer<GenericEntryListScreen> self(this);
    // Turns a member function into a callback that does nothing once the screen is gone, since the
    // shortcut registry keeps these callbacks on its own account.
    const auto act = [self](void (GenericEntryListScreen::*method)()) {
        return [self, method] {
            if (self)
                (self.data()->*method)();
        };
    };
    ScrollController* scroll = _scrollController;
    // The page's keys are laid over the configuration beneath it: copyWith() replaces the ones
    // named here and passes the others through. _buildWebLayout() later reads the result back and
    // extends it.
    WebShortcutHelper::instance().registerOver(this, [act, scroll](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onAdd = act(&GenericEntryListScreen::add),
                                 .onRefresh = act(&GenericEntryListScreen::refresh),
                                 .onNextRow = act(&GenericEntryListScreen::_onNextRow),
                                 .onPreviousRow = act(&GenericEntryListScreen::_onPreviousRow),
                                 .onOpenSelectedRow = act(&GenericEntryListScreen::_onOpenSelectedRow),
                                 .activeScrollController = scroll,
                                 .isListPage = true});
    });
}

void GenericEntryListScreen::_onNextRow()
{
    auto* lookup = bx::findOrNull<CustomListController>();
    if (!lookup || !m_c)
        return;
    // With nothing selected the index is -1, so the first press selects row 0. Of 20 rows the last
    // is 19, where the test 19 < 19 fails and the selection stays put.
    const int index = lookup->selectedTableRowIndex.peek();
    if (index < int(m_c->entries.rows.peek().size()) - 1) {
        // The shared index and the table's own highlight are two records of one selection. Both
        // are moved here, then the row is brought into view.
        lookup->selectedTableRowIndex.set(index + 1);
        if (m_table)
            m_table->setSelectedIndex(index + 1);
        _scrollToSelectedIndex(index + 1);
    }
}

void GenericEntryListScreen::_onPreviousRow()
{
    auto* lookup = bx::findOrNull<CustomListController>();
    if (!lookup)
        return;
    // Stops at row 0: going up does not clear the selection, and from -1 the key does nothing.
    const int index = lookup->selectedTableRowIndex.peek();
    if (index > 0) {
        lookup->selectedTableRowIndex.set(index - 1);
        if (m_table)
            m_table->setSelectedIndex(index - 1);
        _scrollToSelectedIndex(index - 1);
    }
}

void GenericEntryListScreen::_onOpenSelectedRow()
{
    auto* lookup = bx::findOrNull<CustomListController>();
    if (!lookup || !m_c)
        return;
    // The index can be stale, since a search or reload may have shortened the list after the row
    // was selected. It is checked against the present rows before use.
    const int index = lookup->selectedTableRowIndex.peek();
    const QList<AccountingEntryData>& rows = m_c->entries.rows.peek();
    if (index >= 0 && index < rows.size())
        edit(rows[index]);
}

// Works out where to scroll so that a selected row has some room around it, or nothing when it is
// already well in view. It depends on its arguments alone and touches no widget.
std::optional<int> GenericEntryListScreen::scrollTargetFor(int index, int offset, int viewport, int maxExtent)
{
    if (index < 0)
        return std::nullopt;
    // Rows are reckoned at 48 pixels each below 220 pixels of content, so row 10 starts at 10 * 48
    // + 220 = 700. This is an estimate from fixed sizes; a change to the row height or to what
    // stands above the table has to be carried over here.
    const int top = index * 48 + 220;
    int target = 0;
    // For row 10 at 700: with an offset of 800 it lies above the view and the target is 650. With
    // offset 0 and a viewport of 600 it is past 500, so the target is 200. With offset 300 it lies
    // between 350 and 800 and nothing moves.
    if (top < offset + 50)
        target = top - 50;
    else if (top > offset + viewport - 100)
        target = top - viewport + 100;
    else
        return std::nullopt;
    // The target stays within the scrollable range: 200 becomes 150 when the content ends at 150.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not permit.
    return std::clamp(target, 0, std::max(0, maxExtent));
}

void GenericEntryListScreen::_scrollToSelectedIndex(int index)
{
    QAbstractScrollArea* view = _scrollController->view();
    if (!view)
        return;
    // The view's present height and range go in at the moment of the key press; an empty answer
    // leaves the scroll position alone.
    const auto target = scrollTargetFor(index, _scrollController->offset(), view->viewport()->height(), _scrollController->maxOffset());
    if (target)
        _scrollController->animateTo(*target, 100, QEasingCurve::OutCubic);
}

// ---- rights ----

QString GenericEntryListScreen::routeRight() const
{
    // The list's own route comes first. Embedded lists are made without one, so theirs is found
    // from the controller's type. A route with no permission name gives an empty string.
    QString route = m_props.route;
    if (route.isEmpty() && m_c)
        route = routeOfType(m_c->type);
    return AppNavigation::getPermissionNameForRoute(route).value_or(QString());
}

bool GenericEntryListScreen::allows(const QString& right)
{
    // Rights fail closed: an employee's are asked of the one rights controller, made when none is.
    auto* rights = bx::screenController<EmployeePermissionController>();
    const QString own = routeRight();
    // An action needs its own right and also the right of the page it happens on: editing on a
    // sales list takes "EDIT TRANSACTION" and the sales page's right together. When the page has
    // none, the action's right decides alone.
    const bool granted = rights->hasPermissionName(right) && (own.isEmpty() || rights->hasPermissionName(own));
    // The verdict goes through checkPermission() together with this screen and the right's name in
    // lower case, and its answer is the one the actions obey.
    return rights->checkPermission(this, granted, right.toLower());
}

// ---- actions ----

void GenericEntryListScreen::add()
{
    // The toolbar button, the bottom bar and the keyboard all end here, so the right is asked in
    // one place. nullopt is what tells the host to open an empty form.
    if (!m_c || !m_props.onAddEdit || !allows(QStringLiteral("ADD TRANSACTION")))
        return;
    bx::startDetached(m_props.onAddEdit(std::nullopt), QStringLiteral("open a new entry"));
}

void GenericEntryListScreen::edit(const AccountingEntryData& entry)
{
    // Row taps, card taps, menus and the open-row key all come through here, so none of them needs
    // a rights check of its own.
    if (!m_c || !m_props.onAddEdit || !allows(QStringLiteral("EDIT TRANSACTION")))
        return;
    bx::startDetached(m_props.onAddEdit(entry), QStringLiteral("open an entry"));
}

void GenericEntryListScreen::refresh()
{
    // `true` starts the list again from its first page, in contrast to loadNextPage(), which
    // passes false and adds to what is there.
    if (m_c)
        bx::startDetached(m_c->fetchEntryList(true), QStringLiteral("entry list refresh"));
}

void GenericEntryListScreen::loadNextPage()
{
    if (m_c)
        bx::startDetached(m_c->fetchEntryList(false), QStringLiteral("entry list next page"));
}

void GenericEntryListScreen::exportAs(const QString& format, const QString& mode)
{
    // Format and mode are passed on as given. The pairs in use are set in buildExportButton(),
    // where "pdf" serves download, print and WhatsApp alike.
    if (m_c)
        bx::startDetached(m_c->exportTo(format, mode), QStringLiteral("entry list export"));
}

void GenericEntryListScreen::openVoucherSetting()
{
    if (!m_c)
        return;
    // Looked up afresh rather than taken from the menu: stock and payment type can have changed
    // since the export button was built, and with no configuration for the present state nothing
    // opens.
    const auto config = VoucherSettingEntryHelper::getConfig(m_props.typeLabel, m_c->isWithStock.peek(), m_c->selectedPaymentType.peek(), m_c->voucherSettingType());
    if (!config)
        return;
    const QPointer<GenericEntryController> c = m_c;
    // The callback holds the controller and not the screen, so saved settings still reload the
    // entries if this page has been closed meanwhile.
    VoucherSettingEntryHelper::openVoucherSetting(*config, [c] {
        if (c)
            bx::startDetached(c->fetchEntryList(true), QStringLiteral("entry list after voucher setting"));
    });
}

void GenericEntryListScreen::search(const QString& text)
{
    if (m_c)
        m_c->search(text);
}

// The label is taken by value because a coroutine outlives its caller's arguments once it
// suspends.
QCoro::Task<void> GenericEntryListScreen::applyPreset(QString label)
{
    const QPointer<GenericEntryController> c = m_c;
    if (!c)
        co_return;
    // Maps each preset's label to the controller method that sets its dates. A label outside this
    // table ends the task without touching the filter that is in force.
    static const std::map<QString, void (GenericEntryController::*)()> presets{
        {DatePresets::today, &GenericEntryController::setPresetToday},         {DatePresets::yesterday, &GenericEntryController::setPresetYesterday},
        {DatePresets::last7Days, &GenericEntryController::setPresetLast7Days}, {DatePresets::last30Days, &GenericEntryController::setPresetLast30Days},
        {DatePresets::thisMonth, &GenericEntryController::setPresetThisMonth}, {DatePresets::lastMonth, &GenericEntryController::setPresetLastMonth}};
    const auto it = presets.find(label);
    if (it == presets.end())
        co_return;
    // The setter must run before applyDateFilter(), which takes no dates and works from what the
    // controller then holds. Catching here matters because the task is started detached, with no
    // caller to receive an exception.
    try {
        (c->*(it->second))();
        co_await c->applyDateFilter();
    } catch (const std::exception&) {
        // The list keeps what it showed.
    }
}

QCoro::Task<void> GenericEntryListScreen::applyRange(QDate start, QDate end)
{
    const QPointer<GenericEntryController> c = m_c;
    if (!c)
        co_return;
    try {
        // As with a preset, the dates are stored first and the filter applied second.
        c->setCustomRange(start, end);
        co_await c->applyDateFilter();
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> GenericEntryListScreen::clearRange()
{
    const QPointer<GenericEntryController> c = m_c;
    if (!c)
        co_return;
    try {
        // The controller drops the dates itself, so there is no setter to call first. A failure
        // ends here, as it does for the other two filters.
        co_await c->clearDateFilter();
    } catch (const std::exception&) {
    }
}

QCoro::Task<bool> GenericEntryListScreen::_showDeleteDialog()
{
    co_return co_await CustomLogoutDialog::askDelete({.title = QStringLiteral("Delete Entry"),
                                                      .message = QStringLiteral("Are you sure you want to delete this entry? This action cannot be undone."),
                                                      .confirmText = QStringLiteral("Yes, Delete"),
                                                      .cancelText = QStringLiteral("No"),
                                                      .objectName = QStringLiteral("deleteEntryDialog")});
}

// The entry is held by value: the dialog can stay open while the list reloads, and a reference
// into the rows might then point at another entry or at nothing.
QCoro::Task<void> GenericEntryListScreen::deleteRow(AccountingEntryData entry)
{
    // The right is asked before the dialog, so a user without it isn't led through a confirmation
    // that ends in a refusal.
    if (!allows(QStringLiteral("EDIT TRANSACTION")))
        co_return;
    // One press, one request: this entry's delete waits for its reply.
    if (entry.id && m_deleting.contains(*entry.id))
        co_return;
    const QPointer<GenericEntryListScreen> self(this);
    const bool confirmed = co_await _showDeleteDialog();
    // Everything is checked again after the dialog. Two dialogs for the same entry could be open
    // at once; the first to be confirmed puts its id in the set and the second stops here. An
    // entry that has no id stops here too.
    if (!self || !confirmed || !entry.id || !self->m_c || self->m_deleting.contains(*entry.id))
        co_return;
    const qint64 id = *entry.id;
    const QPointer<GenericEntryController> c = self->m_c;
    // The id is marked after the confirmation, so answering "No" leaves the entry free to be
    // deleted later.
    self->m_deleting.insert(id);
    co_await c->deleteEntry(id);
    // The reply may come after the screen has been closed, and the set goes with it.
    if (self)
        self->m_deleting.remove(id);
}

void GenericEntryListScreen::viewPdf(const AccountingEntryData& entry)
{
    // Without an address the call ends quietly, which covers callers other than the menus that
    // already leave the view out.
    const PdfRecord record = entry_list::viewRecord(entry, m_props.typeLabel);
    if (!record.pdfUrl)
        return;
    // On a narrow window the helper shows the PDF in its own way. The desktop call further down
    // adds two callbacks, so the viewer appears in place of the table and closing it brings the
    // table back.
    if (!m_desktop) {
        bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfView(record, true), QStringLiteral("view PDF")),
                          QStringLiteral("entry PDF view"));
        return;
    }
    const QPointer<GenericEntryListScreen> self(this);
    bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfView(
                                                          record, true,
                                                          [self](QWidget* viewer) {
                                                              // The viewer is handed over without an owner. If the
                                                              // screen has gone by then, nobody else would delete
                                                              // it, so it is discarded here.
                                                              if (self)
                                                                  self->showInPlace(viewer);
                                                              else
                                                                  viewer->deleteLater();
                                                          },
                                                          [self] {
                                                              if (self)
                                                                  self->_closeForm();
                                                          }),
                                                      QStringLiteral("view PDF")),
                      QStringLiteral("entry PDF view"));
}

void GenericEntryListScreen::sharePdf(const AccountingEntryData& entry)
{
    // Notes have no share address, so for a credit or debit note this returns before anything is
    // started.
    const PdfRecord record = entry_list::shareRecord(entry, m_props.typeLabel);
    if (!record.pdfUrl)
        return;
    bx::startDetached(CardActionHelper::runFromButton(CardActionHelper::handlePdfShare(record), QStringLiteral("share PDF")), QStringLiteral("entry PDF share"));
}

void GenericEntryListScreen::returnEntry(const AccountingEntryData& entry, const QString& entryType)
{
    // Starting a return asks for the edit right, like changing the entry itself. The table's menu
    // and the card's menu both come through here for that check.
    if (!allows(QStringLiteral("EDIT TRANSACTION")))
        return;
    AccountingEntryCard::triggerReturnFlow(entry, entryType, this);
}

QWidget* GenericEntryListScreen::buildPdfImportButton(bool compact)
{
    // The cast picks out purchase lists. Any other controller gives null, and the callers then
    // leave the button out of their row.
    auto* purchases = qobject_cast<PurchaseEntryController*>(m_c.data());
    if (!purchases)
        return nullptr;
    const QPointer<GenericEntryListScreen> self(this);
    PurchasePdfImportButton::Props props{.purchaseController = purchases, .isCompact = compact};
    if (!compact) {
        // The imported purchase in place of the table; the form goes once it is saved or left,
        // and the list comes back.
        props.onShowForm = [self](QWidget* form) {
            // Either the screen or the form can be missing when the import finishes reading, and
            // then there is nothing to place.
            if (!self || !form)
                return;
            self->showInPlace(form);
            // The imported form is not closed through _closeForm() but simply destroyed, so its
            // end is noticed from the signal. That signal comes from inside the destructor, so the
            // rebuild waits one turn of the event loop, and is skipped if other content has taken
            // the place by then.
            QObject::connect(form, &QObject::destroyed, self, [self] {
                QTimer::singleShot(0, self, [self] {
                    if (self && !self->_customFormContent)
                        self->build();
                });
            });
        };
    }
    return new PurchasePdfImportButton(std::move(props));
}

void GenericEntryListScreen::showInPlace(QWidget* content)
{
    if (!content)
        return;
    // New content displaces the old. The scroll offset is saved when the table itself gives way
    // and not on a swap: opening a second PDF from a table left at 900 must still return to 900,
    // and no table is there to measure.
    if (_customFormContent && _customFormContent != content) {
        _customFormContent->hide();
        _customFormContent->deleteLater();
    } else if (!_customFormContent) {
        m_offsetBeforeInPlace = _scrollController->offset();
    }
    _customFormContent = content;
    // From here the screen is the parent and owner. build() then makes the content the body if the
    // desktop layout is in force.
    content->setParent(this);
    build();
}

void GenericEntryListScreen::_closeForm()
{
    if (!_customFormContent)
        return;
    // The member is cleared before build(), which would otherwise choose this same content again.
    // `m_body` is cleared too, so that build() doesn't treat the departing widget as the current
    // body.
    QWidget* old = _customFormContent;
    _customFormContent = nullptr;
    if (m_body == old)
        m_body = nullptr;
    m_root->removeWidget(old);
    old->hide();
    // Deletion is deferred because this is often called from the form's own success or cancel
    // callback, whose object must survive until that call has returned.
    old->deleteLater();
    build();
    // The rows are the controller's, unchanged: the rebuilt table goes back to where the user
    // left it once it has its height.
    const QPointer<GenericEntryListScreen> self(this);
    // Copied into the callback, so opening other content before the next frame can't change it. If
    // something is in place again by then, no jump is made.
    const int offset = m_offsetBeforeInPlace;
    bx::afterFrame(this, [self, offset] {
        if (self && !self->_customFormContent)
            self->_scrollController->jumpTo(offset);
    });
}

// ---- texts ----

QString GenericEntryListScreen::listHeading(const QString& title)
{
    // The comparison ignores case. "Sales Entry" is caught here ahead of the general rule, which
    // would make it "Sales Entries" instead of "Sales Invoices".
    const QString l = title.toLower();
    if (l == QLatin1String("sales invoice") || l == QLatin1String("sales entry"))
        return QStringLiteral("Sales Invoices");
    // Fixed plurals, found in any case and returned in this spelling. They include titles that
    // don't end in "Entry", such as "credit note", which the rule below would leave in the
    // singular.
    static const std::map<QString, QString> plural{{QStringLiteral("purchase entry"), QStringLiteral("Purchase Entries")},
                                                   {QStringLiteral("cash/bank entry"), QStringLiteral("Cash/Bank Entries")},
                                                   {QStringLiteral("gst expenses"), QStringLiteral("GST Expenses")},
                                                   {QStringLiteral("journal entry"), QStringLiteral("Journal Entries")},
                                                   {QStringLiteral("credit note"), QStringLiteral("Credit Notes")},
                                                   {QStringLiteral("debit note"), QStringLiteral("Debit Notes")}};
    if (const auto it = plural.find(l); it != plural.end())
        return it->second;
    // Replaces the last five letters: "Expense Entry" has 13, so the first 8, "Expense " with its
    // space, are kept and "Entries" is added. A title with another ending is returned unchanged.
    if (title.endsWith(QLatin1String("Entry")) || title.endsWith(QLatin1String("entry")))
        return title.left(title.size() - 5) + QStringLiteral("Entries");
    return title;
}

QString GenericEntryListScreen::emptyText() const { return QStringLiteral("No ") + m_props.typeLabel + QStringLiteral(" entries found"); }

// ---- menus ----

QWidget* GenericEntryListScreen::rowMenu(const AccountingEntryData& entry, QWidget* parent)
{
    // The handlers capture a copy of the entry, so a menu opened before a reload still acts on the
    // row it was opened for.
    const QPointer<GenericEntryListScreen> self(this);
    const QString label = m_props.typeLabel;
    GenericActionMenu::Props p;
    p.viewLabel = entry_list::isNote(label) ? QStringLiteral("View Invoice") : QStringLiteral("View PDF");
    // The view handler is set only for an entry with an address to open, and the WhatsApp handler
    // below only for one with an address to send. The two differ for notes, which can be viewed
    // but not shared.
    if (entry_list::viewAddress(entry, label))
        p.onView = [self, entry] {
            if (self)
                self->viewPdf(entry);
        };
    if (entry_list::shareAddress(entry, label))
        p.onWhatsApp = [self, entry] {
            if (self)
                self->sharePdf(entry);
        };
    const QColor returnInk = QColor::fromRgba(AccountingEntryCard::kReturnInk);
    // At most one return item is added: the sale test comes first and the purchase test runs only
    // when it fails. Labels that offer neither, such as estimates, get no item.
    if (entry_list::offersSaleReturn(label))
        p.customItems.append({.label = QStringLiteral("Sale Return"), .value = QStringLiteral("sale_return"), .icon = QStringLiteral("assignment_return"),
                              .color = returnInk, .onTap = [self, entry] {
                                  if (self)
                                      self->returnEntry(entry, QStringLiteral("Sales"));
                              }});
    else if (entry_list::offersPurchaseReturn(label))
        p.customItems.append({.label = QStringLiteral("Purchase Return"), .value = QStringLiteral("purchase_return"),
                              .icon = QStringLiteral("assignment_return"), .color = returnInk, .onTap = [self, entry] {
                                  if (self)
                                      self->returnEntry(entry, QStringLiteral("Purchase"));
                              }});
    // Edit and delete are set for every row whatever the user's rights; those are asked when the
    // item is pressed, in edit() and deleteRow().
    p.onEdit = [self, entry] {
        if (self)
            self->edit(entry);
    };
    p.onDelete = [self, entry] {
        if (self)
            bx::startDetached(self->deleteRow(entry), QStringLiteral("delete an entry"));
    };
    auto* menu = new GenericActionMenu(std::move(p), parent);
    menu->setObjectName(QStringLiteral("genericActionMenu"));
    return menu;
}

void GenericEntryListScreen::openCardMenu(int row)
{
    // The click names a row number from what was painted, and the list may have become shorter
    // since.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const AccountingEntryData entry = m_model->at(row);
    const QPointer<GenericEntryListScreen> self(this);
    // The card's menu, for this row alone: the painted card is refilled for every row it draws.
    AccountingEntryCard::Props card{.entry = entry, .typeLabel = m_props.typeLabel};
    card.onEdit = [self, entry] {
        if (self)
            self->edit(entry);
    };
    card.onDelete = [self, entry] {
        if (self)
            bx::startDetached(self->deleteRow(entry), QStringLiteral("delete an entry"));
    };
    card.onViewPdf = [self](const AccountingEntryData& e) {
        if (self)
            self->viewPdf(e);
    };
    card.onShare = [self](const AccountingEntryData& e) {
        if (self)
            self->sharePdf(e);
    };
    // The card itself decides which items the entry has, so the opened menu agrees with the
    // painted card. No card widget is made for this.
    const GenericAccountMobileCard::Props shown = AccountingEntryCard::cardProps(card, this);
    QList<GenericActionItem> items = shown.menuItems;
    for (GenericActionItem& item : items) {
        // The card's return items would start the flow directly. Their handlers are replaced so
        // that they pass through returnEntry() and its rights check, recognised by their values,
        // which must stay in step with those the card uses.
        if (item.value == QLatin1String("sale_return") || item.value == QLatin1String("purchase_return")) {
            const QString type = item.value == QLatin1String("sale_return") ? QStringLiteral("Sales") : QStringLiteral("Purchase");
            item.onTap = [self, entry, type] {
                if (self)
                    self->returnEntry(entry, type);
            };
        }
    }
    auto* menu = new GenericActionMenu(
        {.onEdit = shown.onEdit, .onDelete = shown.onDelete, .onView = shown.onView, .viewLabel = shown.viewLabel, .customItems = items}, this);
    menu->setObjectName(QStringLiteral("entryCardMenu"));
    // Just the popup of this menu widget is wanted: the button part stays hidden and the popup
    // opens at the mouse pointer.
    menu->hide();
    menu->openMenuAt(QCursor::pos());
    // The helper widget lives as long as its popup. If none opened it is deleted straight away;
    // otherwise each click would leave another hidden child on the screen.
    if (QMenu* popup = menu->openedMenu())
        connect(popup, &QObject::destroyed, menu, &QObject::deleteLater);
    else
        menu->deleteLater();
}

QWidget* GenericEntryListScreen::buildExportButton(bool black)
{
    const QPointer<GenericEntryListScreen> self(this);
    ExportMenuArgs args;
    args.iconColor = black ? QColor(Qt::black) : QColor(0xFF374151);
    args.title = m_props.title;
    // The voucher setting is offered when a configuration exists for the list's state at this
    // moment. openVoucherSetting() looks again when it is chosen.
    if (m_c && VoucherSettingEntryHelper::getConfig(m_props.typeLabel, m_c->isWithStock.peek(), m_c->selectedPaymentType.peek(), m_c->voucherSettingType())) {
        args.onVoucherSetting = [self] {
            if (self)
                self->openVoucherSetting();
        };
        args.voucherSettingTitle = QStringLiteral("Voucher Setting");
    }
    // The callbacks keep the bare character pointers, which is sound because every caller passes
    // string literals, and those last for the whole program. Anything temporary would have to be
    // copied first.
    const auto run = [self](const char* format, const char* mode) {
        return [self, format, mode] {
            if (self)
                self->exportAs(QString::fromLatin1(format), QString::fromLatin1(mode));
        };
    };
    args.onExcel = run("excel", "download");
    args.onPdf = run("pdf", "download");
    args.onPrint = run("pdf", "print");
    args.onWhatsapp = run("pdf", "whatsapp");
    QPushButton* button = CardActionHelper::buildExportMenu(std::move(args));
    button->setToolTip(QStringLiteral("Export"));
    return button;
}

QWidget* GenericEntryListScreen::buildFilterRow(bool wide)
{
    // Needs a controller, since the row is bound directly to its filter fields. build() sees to
    // this by making a layout only when there is one.
    GenericEntryController* c = m_c.data();
    const QPointer<GenericEntryListScreen> self(this);
    GenericSearchFilterRow::Props p;
    // On narrow windows the search field belongs to this row. On desktop the frame has its own, so
    // the row keeps to the dates.
    if (!wide) {
        p.searchText = bx::BoundField<QString>(c, c->entries.searchText);
        p.onSearchChanged = [self](const QString& text) {
            if (self)
                self->search(text);
        };
        p.showSearch = true;
        p.hintText = QStringLiteral("Search...");
    }
    p.showDatePreset = true;
    // Bound to the controller's fields and not copied, so the row shows the filter in force after
    // a rebuild or after a change made elsewhere.
    p.selectedPresetLabel = {c, c->entries.preset};
    p.filterStartDate = {c, c->entries.startDate};
    p.filterEndDate = {c, c->entries.endDate};
    p.onPresetSelected = [self](const QString& label) {
        if (self)
            bx::startDetached(self->applyPreset(label), QStringLiteral("entry list preset"));
    };
    p.onCustomRangeSelected = [self](QDate start, QDate end) {
        if (self)
            bx::startDetached(self->applyRange(start, end), QStringLiteral("entry list range"));
    };
    p.onClearDateFilter = [self] {
        if (self)
            bx::startDetached(self->clearRange(), QStringLiteral("entry list clear range"));
    };
    // Remembered because the F2 handler on desktop reaches the preset dropdown through it.
    m_filterRow = new GenericSearchFilterRow(std::move(p));
    m_filterRow->setObjectName(QStringLiteral("entryFilterRow"));
    if (wide)
        m_filterRow->setToolTip(QStringLiteral("Shortcut: F2"));
    return m_filterRow;
}

// ---- layouts ----

void GenericEntryListScreen::build()
{
    // Stored for the comparisons in showEvent() and the width watcher, and read by viewPdf() to
    // choose where the viewer goes.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_root->removeWidget(m_body);
        m_body->hide();
        // Content shown in place is hidden but kept: if the window becomes narrow while a form is
        // open, the cards replace it, and widening again brings the same form back with what was
        // typed in it.
        if (m_body != _customFormContent)
            m_body->deleteLater();
    }
    // The old widgets are deleted later, not now, so their pointers are cleared before the new
    // layout is made. Handlers that run in between find null and not a view on its way out.
    m_cards = nullptr;
    m_frame = nullptr;
    m_table = nullptr;
    m_empty = nullptr;
    m_spinner = nullptr;
    m_loadingMore = nullptr;
    m_filterRow = nullptr;
    m_add = nullptr;
    if (!m_c) {
        m_body = new QWidget;
    } else if (m_desktop && _customFormContent) {
        m_body = _customFormContent;
    } else {
        // registerShortcuts() has to come before _buildWebLayout(), which starts from this page's
        // registered configuration. Without that order the frame would begin with an empty one and
        // the row keys would be lost. The cards have no row keys, so the narrow layout withdraws
        // the registration.
        if (m_desktop)
            registerShortcuts();
        else
            WebShortcutHelper::instance().unregister(this);
        m_body = m_desktop ? _buildWebLayout() : _buildMobileLayout();
    }
    m_root->addWidget(m_body);
    m_body->show();
}

QWidget* GenericEntryListScreen::_buildMobileLayout()
{
    GenericEntryController* c = m_c.data();
    const QPointer<GenericEntryListScreen> self(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("entryListNarrow"));
    // An embedded list leaves the background, the app bar and its actions to the page around it.
    if (!m_props.isEmbedded) {
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
        page->setPalette(palette);
    }
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (!m_props.isEmbedded) {
        QList<QWidget*> actions;
        if (QWidget* import = buildPdfImportButton(true))
            actions << import;
        actions << buildExportButton(true);
        outer->addWidget(customAppBar(this, m_props.title, {.actions = actions}));
    }

    // The search row, the statistic cards and the loading or empty state scroll above the cards.
    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("entryListHead"));
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(12, 10, 12, 0);
    headColumn->setSpacing(10);
    headColumn->addWidget(buildFilterRow(false));
    auto* stats = new AccountingStatCards({.controller = c});
    headColumn->addWidget(stats);
    auto* spinner = new ScrollToLoadSpinner({.showText = false});
    spinner->setObjectName(QStringLiteral("entryListLoading"));
    m_spinner = spinner;
    headColumn->addWidget(spinner);
    m_empty = new EmptyStateWidget({.emptyMessage = emptyText(), .icon = IconGlyph::DocumentOutline});
    m_empty->setObjectName(QStringLiteral("entryListEmpty"));
    m_empty->setMinimumHeight(260);
    headColumn->addWidget(m_empty);
    // One number decides between the spinner and the empty text, so the two can't show together: 0
    // while loading, 1 when there is nothing, 2 once there are rows. Rows are tested first, so a
    // refresh over 30 entries stays at 2 and the cards remain without a spinner.
    bx::Bound<int>::of(c, [](GenericEntryController* c) {
        if (!c->entries.rows().isEmpty())
            return 2;
        return c->entries.isLoading() || c->isLoading() ? 0 : 1;
    }).follow(head, [spinner, empty = m_empty.data(), head](int state) {
        spinner->setVisible(state == 0);
        empty->setVisible(state == 1);
        // Showing or hiding a part changes the head's height, and the layout above it has to be
        // told for the cards to move up or down.
        head->updateGeometry();
    });
    // A search, a preset or a start date counts as a filter, so the empty state can tell "nothing
    // matches" from "nothing entered yet". A custom range is recognised by its start date.
    bx::Bound<bool>::of(c, [](GenericEntryController* c) {
        return !c->entries.searchText().isEmpty() || !c->entries.preset().isEmpty() || c->entries.startDate().has_value();
    }).follow(m_empty, [empty = m_empty.data()](bool filtered) { empty->setHasFilters(filtered); });

    m_cards = new CardListView({.sidePadding = 12, .topPadding = 10, .bottomPadding = 80, .spacing = 10});
    m_cards->setObjectName(QStringLiteral("entryCards"));
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString typeLabel = m_props.typeLabel;
    // One card widget stands in for all the rows and is refilled before each is painted. It
    // therefore can't hold a row's handlers, and clicks are reported by row number through the
    // signals below.
    m_cards->showRows(m_model, new AccountingEntryCard, [typeLabel](AccountingEntryCard* card, const AccountingEntryData& row, bool) {
        // Painted in the list: the menu comes back through the view, which opens it for the row.
        card->setEntry({.entry = row, .typeLabel = typeLabel, .onEdit = [] {}, .onDelete = [] {}, .onViewPdf = [](const AccountingEntryData&) {},
                        .onShare = [](const AccountingEntryData&) {}});
    });
    m_cards->setHeadWidget(head);
    connect(m_cards, &CardListView::rowClicked, this, [self](int row) {
        // The number is checked against the model again, as the list can shrink between the
        // painting and the click.
        if (self && self->m_model && row >= 0 && row < self->m_model->rowCount())
            self->edit(self->m_model->at(row));
    });
    connect(m_cards, &CardListView::rowActivated, this, [self](int row) {
        if (self && self->m_model && row >= 0 && row < self->m_model->rowCount())
            self->edit(self->m_model->at(row));
    });
    // The clicked part of the card is known by its object name. If the menu in the card were
    // renamed, its press would no longer open anything.
    connect(m_cards, &CardListView::cardChildClicked, this, [self](int row, const QString& name) {
        if (self && name == QLatin1String("genericActionMenu"))
            self->openCardMenu(row);
    });
    auto* wrapper = new SmoothScrollWrapper({.child = m_cards,
                                             .scrollController = _scrollController,
                                             .onLoadMore = [self] {
                                                 if (self)
                                                     self->loadNextPage();
                                             },
                                             .isLoading = {c, c->isLoading},
                                             .isLoadingMore = {c, c->entries.isLoadingMore}});
    wrapper->setObjectName(QStringLiteral("entryListWrapper"));
    const QPointer<GenericEntryController> ctrl = m_c;
    // The fetch task is handed back to the indicator, so it can follow the load to its end.
    // Without a controller it gets a task that is already finished, not one that would keep it
    // waiting.
    auto* pull = new RefreshIndicator({.child = wrapper, .onRefresh = [ctrl]() { return ctrl ? ctrl->fetchEntryList(true) : bx::finishedTask(); }});
    pull->setObjectName(QStringLiteral("entryListRefresh"));
    outer->addWidget(pull, 1);

    auto* more = new ScrollToLoadSpinner({.showText = true});
    more->setObjectName(QStringLiteral("entryListLoadingMore"));
    // This spinner stands below the scrolling cards, outside the head, and appears for later pages
    // only; the first load has the one in the head.
    bx::Bound<bool>(c, c->entries.isLoadingMore).follow(more, [more](bool on) { more->setVisible(on); });
    m_loadingMore = more;
    outer->addWidget(more);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("entryListBottomBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 8, 16, 12);
    auto* add = new NormalButton({.onPressed = [self] {
                                      if (self)
                                          self->add();
                                  },
                                  .text = QStringLiteral("Add ") + m_props.typeLabel + QStringLiteral(" Entry")});
    add->setObjectName(QStringLiteral("addEntryButton"));
    m_add = add;
    barRow->addWidget(add);
    outer->addWidget(bar);
    return page;
}

QWidget* GenericEntryListScreen::_buildWebLayout()
{
    GenericEntryController* c = m_c.data();
    const QPointer<GenericEntryListScreen> self(this);
    const QString label = m_props.typeLabel;
    // The type label, in lower case, picks the set of columns and the form of the amount. The
    // label is free text matched by the words in it, so its wording matters here.
    const QString l = label.toLower();
    using Column = WebTableColumn<AccountingEntryData>;
    // Makes a plain text column from a function that reads the value. The function and the ink are
    // copied into the cell builder, which is called long after this method has returned.
    const auto text = [](QString title, int flex, std::function<QString(const AccountingEntryData&)> get, std::optional<QColor> ink = std::nullopt) {
        return Column{.title = std::move(title), .flex = flex, .cellBuilder = [get, ink](const AccountingEntryData& e) -> QWidget* {
                          return cellText(get(e), ink);
                      }};
    };
    const auto number = [](const AccountingEntryData& e) { return entry_list::numberOf(e).value_or(kDash); };
    const auto date = [](const AccountingEntryData& e) { return entry_list::dateOf(e).value_or(QStringLiteral("--")); };
    // These kinds drop a trailing ".00": "1500.00" is passed on as "1500", while "1500.50" stays
    // whole. Journals and notes match none of the words and keep "1500.00".
    const bool shortAmounts = l.contains(QLatin1String("cash")) || l.contains(QLatin1String("bank")) || l.contains(QLatin1String("sale")) ||
                              l.contains(QLatin1String("purchase")) || l.contains(QLatin1String("expense"));
    const Column amount{.title = QStringLiteral("Amount"), .flex = 12, .cellBuilder = [shortAmounts](const AccountingEntryData& e) -> QWidget* {
                            QString value = e.totalAmount.value_or(QString()).trimmed();
                            if (shortAmounts && value.endsWith(QLatin1String(".00")))
                                value.chop(3);
                            // An entry without an amount is shown as zero, not as an empty cell.
                            return cellText(CurrencyHelper::formatAmountWithCurrency(value.isEmpty() ? QStringLiteral("0") : value),
                                            QColor::fromRgba(kAmountTeal), true);
                        }};
    const Column actions{.title = QStringLiteral("Actions"), .flex = 8, .textAlign = Qt::AlignCenter,
                         .cellBuilder = [self](const AccountingEntryData& e) -> QWidget* {
                             auto* box = new QWidget;
                             auto* row = new QHBoxLayout(box);
                             row->setContentsMargins(0, 0, 0, 0);
                             row->addStretch(1);
                             // The table may ask for a cell while the screen is closing; the cell
                             // is then left empty.
                             if (self)
                                 row->addWidget(self->rowMenu(e, box));
                             row->addStretch(1);
                             return box;
                         }};
    const auto party = [](const AccountingEntryData& e) -> QWidget* { return partyCell(e.displayPartyName(), notesOf(e)); };
    QList<Column> columns;
    // The order of the tests matters for labels holding more than one of these words: cash and
    // bank win over sale and purchase, and those over expense. "Estimate/Sales Order" is caught by
    // "sale".
    if (l.contains(QLatin1String("cash")) || l.contains(QLatin1String("bank"))) {
        columns = {{.title = QStringLiteral("Party / Company Name"), .flex = 18, .cellBuilder = [](const AccountingEntryData& e) -> QWidget* {
                        QString name = e.displayPartyName();
                        // "No Name" is the text compared for an entry without a party name. The
                        // cash or bank account's name is shown in its place if there is one; if
                        // displayPartyName() changed its wording, this replacement would stop.
                        if (name == QLatin1String("No Name")) {
                            const QString account = nameOf(e.cashBankAccountDetail);
                            if (!account.isEmpty())
                                name = account;
                        }
                        return partyCell(name, notesOf(e));
                    }},
                   text(QStringLiteral("Cash / Bank Account"), 14,
                        [](const AccountingEntryData& e) {
                            // Three sources in turn: the cash or bank account's name, the party's
                            // group, then the expense account's group. The dash appears when all
                            // three are empty.
                            QString account = nameOf(e.cashBankAccountDetail);
                            if (account.isEmpty())
                                account = groupOf(e.partyDetail);
                            if (account.isEmpty())
                                account = groupOf(e.expenseAccountDetail);
                            return account.isEmpty() ? kDash : account;
                        }),
                   {.title = QStringLiteral("Voucher Type"), .flex = 10, .cellBuilder = [label](const AccountingEntryData& e) -> QWidget* {
                        // The receipt type comes first, then the payment type, then the list's own
                        // label, so a tag is coloured by the most specific word the entry has.
                        QString kind = nonEmpty(e.paymentReceiptType).value_or(nonEmpty(e.paymentType).value_or(label));
                        return voucherTypeTag(kind.isEmpty() ? kDash : kind);
                    }},
                   amount,
                   text(QStringLiteral("Date"), 10, date),
                   text(QStringLiteral("Voucher / Ref No"), 12,
                        [](const AccountingEntryData& e) {
                            // A voucher without a number of its own falls back to `checkDdNumber`,
                            // then to the dash.
                            if (const auto n = entry_list::numberOf(e))
                                return *n;
                            return nonEmpty(e.checkDdNumber).value_or(kDash);
                        }),
                   actions};
    } else if (l.contains(QLatin1String("sale")) || l.contains(QLatin1String("purchase"))) {
        const bool sale = l.contains(QLatin1String("sale"));
        columns = {{.title = sale ? QStringLiteral("Company / Customer Name") : QStringLiteral("Company / Supplier Name"), .flex = 18, .cellBuilder = party},
                   text(sale ? QStringLiteral("Invoice No") : QStringLiteral("Bill / Invoice No"), 12, number, QColor::fromRgba(kNumberInk)),
                   amount,
                   text(QStringLiteral("Date"), 10, date),
                   text(QStringLiteral("Payment Type"), 12, [](const AccountingEntryData& e) { return e.displayPaymentType(); }),
                   actions};
    } else if (l.contains(QLatin1String("expense"))) {
        columns = {{.title = QStringLiteral("Expense / Party Name"), .flex = 18, .cellBuilder = party},
                   text(QStringLiteral("Expense Category"), 14,
                        [](const AccountingEntryData& e) {
                            // The expense account's name serves as the category; an entry without
                            // one shows its party's group.
                            QString category = nameOf(e.expenseAccountDetail);
                            if (category.isEmpty())
                                category = groupOf(e.partyDetail);
                            return category.isEmpty() ? kDash : category;
                        }),
                   amount,
                   text(QStringLiteral("Date"), 10, date),
                   text(QStringLiteral("Bill No"), 12, number),
                   actions};
    } else {
        // The set for every other label, such as journals and notes. The name is a plain cell
        // here, so the notes aren't shown beneath it as they are in the other sets.
        columns = {text(QStringLiteral("Company / Party Name"), 18, [](const AccountingEntryData& e) { return e.displayPartyName(); }),
                   text(QStringLiteral("Group Name"), 12,
                        [](const AccountingEntryData& e) {
                            const QString group = groupOf(e.partyDetail);
                            return group.isEmpty() ? kDash : group;
                        }),
                   amount,
                   text(QStringLiteral("Date"), 10, date),
                   text(QStringLiteral("Voucher No"), 12, number),
                   actions};
    }
    // The name comes first in every set; the date in full, the row menu always in sight.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Widths are assigned by title, so "Date", "Amount" and "Actions" act as keys: a renamed
        // column would fall back to the general minimum and might cut its date or menu.
        Column& column = columns[i];
        if (i == 0)
            column.minWidth = kNameMinWidth;
        else if (column.title == QLatin1String("Date"))
            column.minWidth = WebTableView::dateColumnWidth();
        else if (column.title == QLatin1String("Amount"))
            column.minWidth = kAmountMinWidth;
        else if (column.title == QLatin1String("Actions"))
            column.minWidth = kActionsMinWidth;
        else
            column.minWidth = kColumnMinWidth;
    }
    auto* table = new GenericWebTable<AccountingEntryData>({.items = m_model,
                                                            .columns = columns,
                                                            .onRowTap = [self](const AccountingEntryData& e) {
                                                                if (self)
                                                                    self->edit(e);
                                                            }});
    table->setObjectName(QStringLiteral("entryTable"));
    // One selection: the table's own keys and the page's move the same row.
    table->setOnSelectionChanged([](std::optional<int> row) {
        // Selecting in the table writes the shared index that the page's keys step from, with -1
        // for no selection. A row reached by either way is then the one the open-row key opens.
        if (auto* lookup = bx::findOrNull<CustomListController>())
            lookup->selectedTableRowIndex.set(row.value_or(-1));
    });
    m_table = table;

    auto* filters = new QWidget;
    auto* filterRow = new QHBoxLayout(filters);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(8);
    // This call also sets `m_filterRow`, which the F2 handler below looks up when it is pressed.
    filterRow->addWidget(buildFilterRow(true));
    if (QWidget* import = buildPdfImportButton(false))
        filterRow->addWidget(import);
    filterRow->addWidget(buildExportButton(true));

    // The frame's configuration replaces the one beneath it: it starts from this page's own, so
    // the row keys stay whichever registers last.
    WebShortcutConfig shortcuts = WebShortcutHelper::instance().configOf(this).value_or(WebShortcutConfig());
    shortcuts.onLoadMore = [self] {
        if (self)
            self->loadNextPage();
    };
    // The presets the filter row's tooltip promises under F2.
    shortcuts.onOpenDateFilter = [self] {
        // Looked up at the time of the key press, because a rebuild replaces the filter row and
        // clears the pointer in between.
        if (self && self->m_filterRow && self->m_filterRow->presetDropdown())
            self->m_filterRow->presetDropdown()->openMenu();
    };
    // The paging flags start from their present values; the binding further down carries later
    // changes into the frame.
    shortcuts.hasMore = c->entries.hasMore.peek();
    shortcuts.isLoadingMore = c->entries.isLoadingMore.peek();
    auto* stats = new AccountingStatCards({.controller = c});
    // The frame's loading state needs both an empty list and a running load, so a refresh leaves
    // the old rows in view. During a first load "empty" is true as well as "loading".
    m_frame = new WebListLayout({.title = m_props.title.isEmpty() ? listHeading(m_props.title) : m_props.title,
                                 .listTitle = listHeading(m_props.title),
                                 .breadcrumbs = QStringList{QStringLiteral("Transaction"), m_props.title.isEmpty() ? label : m_props.title},
                                 .searchQuery = {c, c->entries.searchText},
                                 .onSearchChanged = [self](const QString& q) {
                                     if (self)
                                         self->search(q);
                                 },
                                 .onClearSearch = [self] {
                                     if (self)
                                         self->search(QString());
                                 },
                                 .filterWidget = filters,
                                 .addLabel = QStringLiteral("Add ") + label,
                                 .onAdd = [self] {
                                     if (self)
                                         self->add();
                                 },
                                 .topWidget = stats,
                                 .isLoading = bx::Bound<bool>::of(c, [](GenericEntryController* c) { return c->entries.rows().isEmpty() && c->isLoading(); }),
                                 .isEmpty = bx::Bound<bool>::of(c, [](GenericEntryController* c) { return c->entries.rows().isEmpty(); }),
                                 .isLoadingMore = {c, c->entries.isLoadingMore},
                                 .emptyTitle = emptyText(),
                                 .emptySearchMessage = QStringLiteral("No ") + label + QStringLiteral(" entries match your search"),
                                 .onRefresh = [self] {
                                     if (self)
                                         self->refresh();
                                 },
                                 .scrollController = _scrollController,
                                 .child = table,
                                 .isTransparent = m_props.isEmbedded,
                                 .isFullPage = true,
                                 .shortcutConfig = shortcuts});
    m_frame->setObjectName(QStringLiteral("entryListFrame"));
    // The registration follows the paging flags.
    bx::Bound<bool>::of(c, [](GenericEntryController* c) {
        (void)c->entries.hasMore();
        (void)c->entries.isLoadingMore();
        return true;
    }).follow(m_frame, [self](bool) {
        if (!self || !self->m_frame || !self->m_c)
            return;
        // Starts from the frame's current configuration and changes the two flags alone, so the
        // row keys and the handlers added above are carried along. When neither flag differs, the
        // registration is left untouched.
        WebShortcutConfig next = self->m_frame->props().shortcutConfig.value_or(WebShortcutConfig());
        if (next.hasMore == self->m_c->entries.hasMore.peek() && next.isLoadingMore == self->m_c->entries.isLoadingMore.peek())
            return;
        next.hasMore = self->m_c->entries.hasMore.peek();
        next.isLoadingMore = self->m_c->entries.isLoadingMore.peek();
        self->m_frame->setShortcutConfig(next);
    });
    // Near the end of a long page the next one is asked for.
    if (QScrollArea* scroll = m_frame->scrollView())
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [self](int value) {
            if (!self || !self->m_frame || !self->m_c || !self->m_frame->scrollView())
                return;
            const int extent = self->m_frame->scrollView()->verticalScrollBar()->maximum();
            GenericEntryController* c = self->m_c;
            // With an extent of 2000 the next page is asked for from 1800 on. With an extent of
            // 180 the second test decides, and it takes a scroll past 50. The flags hold the
            // request back when there are no more pages or a load is running, since this runs on
            // every small movement of the bar.
            if (extent > 50 && value > 50 && value >= extent - 200 && c->entries.hasMore.peek() && !c->entries.isLoadingMore.peek() && !c->isLoading.peek())
                self->loadNextPage();
        });
    // An embedded list is the bare frame; the page background and the app bar are added just for a
    // list that is a page of its own.
    if (m_props.isEmbedded)
        return m_frame;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("entryListPage"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kWebPage));
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(customAppBar(this, m_props.title));
    column->addWidget(m_frame, 1);
    return page;
}
