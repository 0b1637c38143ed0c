/*
 * Shows a bound list of customers as cards in a narrow window, or as a table with a toolbar and an
 * optional filter panel in a desktop one. Rows flow from the bound fields in `m_args` into
 * `m_model`, which feeds whichever view `build()` has made, while `present()` passes the loading,
 * empty and filtered states on to the list area. `build()` throws the whole body away and makes a
 * new one when the layout, the panel flag or the import switch changes, so pointers into the body
 * last just until the next build. Filter edits stay in draft controllers: `_syncFilters` fills
 * them from the applied filters and `_applyFilters` writes them back. Taps and deletes from both
 * views meet in `runTap` and `runDelete`, which refuse accounts created by admin before they call
 * the screen's callbacks.
 */
#include "app/widget/screen/customer/generic/generic_customer_list.h"

#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/customer/customer_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Account groups whose rows get no call or WhatsApp button. Entries must be in lower case, because
// `_shouldShowMobileActions` lowers the row's group name before it looks it up here.
const QStringList& systemGroups()
{
    static const QStringList groups{"bank",
                                    "bank accounts",
                                    "duties & taxes",
                                    "purchase account",
                                    "sales account",
                                    "expenses (direct)",
                                    "jobwork expense",
                                    "expense account",
                                    "income (trading)",
                                    "jobwork income (trading)",
                                    "income",
                                    "cash-in-hand",
                                    "current assets",
                                    "fixed assets",
                                    "investments",
                                    "profit & loss a/c",
                                    "stock-in-hand",
                                    "suspense account",
                                    "partner remuneration",
                                    "partner interest",
                                    "misc. expenses (asset)"};
    return groups;
}

// Trims the text and treats the placeholder name as no name at all, so that `titleOf` can fall
// through to the next choice: " Unnamed Customer " and a missing value both give an empty string.
QString usable(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).trimmed();
    return t.compare(QLatin1String("unnamed customer"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

// Turns an empty text into "no value", the form the card's optional getters return when there is
// nothing to show.
std::optional<QString> some(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

// The filters are stored as lists, but this screen reads and writes a single entry in them; an
// empty list reads as an empty text.
QString firstOf(const QStringList& list) { return list.isEmpty() ? QString() : list.first(); }

// Keeps the toolbar's buttons beside the search while the line has room for the title, the
// whole search and the buttons; otherwise (or while `ownLine` says so) they take the line below.
class ToolbarButtonsPlacement : public QObject {
public:
    // `firstLineParts` and `reserved` (the room a part needs beyond its size hint) share the line.
    ToolbarButtonsPlacement(QWidget* toolbar, QHBoxLayout* firstLine, QHBoxLayout* secondLine, QWidget* buttons, QList<QWidget*> firstLineParts,
                            int reserved, bool ownLine)
        : QObject(toolbar), m_toolbar(toolbar), m_first(firstLine), m_second(secondLine), m_buttons(buttons), m_parts(std::move(firstLineParts)),
          m_reserved(reserved), m_ownLine(ownLine)
    {
        // The toolbar's width is not settled yet, so the choice is made again on each resize and
        // show; the direct call gives the buttons a place before the first of those events.
        toolbar->installEventFilter(this);
        place();
    }
    bool onOwnLine() const { return m_onSecond; }

protected:
    // Returns false so that the toolbar still handles the event itself; this object just watches.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_toolbar && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        return false;
    }

private:
    // Adds up the width the first line needs and compares it with the toolbar's. With margins of
    // 20 and 20, buttons 300 wide, 480 reserved and a spacing of 12 the sum is 832; a title 100
    // wide adds 112, which makes 944. At 944 the buttons stay beside the search, at 943 they go to
    // the line below.
    void place()
    {
        // Moving the buttons changes the layout and can resize the toolbar, which would lead back
        // here through the event filter. The flag cuts that loop.
        if (m_placing)
            return;
        m_placing = true;
        const QMargins margins = m_toolbar->layout() ? m_toolbar->layout()->contentsMargins() : QMargins();
        int need = margins.left() + margins.right() + m_buttons->sizeHint().width() + m_reserved + m_first->spacing();
        for (QWidget* part : m_parts)
            need += part->sizeHint().width() + m_first->spacing();
        const bool second = m_ownLine || m_toolbar->width() < need;
        // The buttons move just when the line changes, not on each resize. `m_placed` forces the
        // first move: `m_onSecond` starts as false, so a first result of "first line" would look
        // like no change and the buttons would be in neither layout.
        if (second != m_onSecond || m_buttons->parentWidget() == nullptr || !m_placed) {
            // Taking the box out of a layout that does not hold it has no effect, so both are
            // asked without checking where it is.
            m_first->removeWidget(m_buttons);
            m_second->removeWidget(m_buttons);
            (second ? m_second : m_first)->addWidget(m_buttons);
            m_onSecond = second;
            m_placed = true;
        }
        m_placing = false;
    }

    QWidget* m_toolbar;
    QHBoxLayout* m_first;
    QHBoxLayout* m_second;
    QWidget* m_buttons;
    QList<QWidget*> m_parts;
    int m_reserved;
    bool m_ownLine;
    bool m_onSecond = false;
    bool m_placed = false;
    bool m_placing = false;
};

} // namespace

// The order matters: the drafts are filled and the model and root layout exist before `build()`
// runs at the end, since the body is made from them.
GenericCustomerList::GenericCustomerList(GenericCustomerListArgs args, QWidget* parent)
    : QWidget(parent),
      m_args(std::move(args)),
      _filterGroupController(new TextEditingController(this)),
      _filterCityController(new TextEditingController(this)),
      _filterStateController(new TextEditingController(this)),
      _filterCountryController(new TextEditingController(this))
{
    setObjectName(QStringLiteral("genericCustomerList"));
    // The window may shrink below the desktop layout's width, which then gives way to the narrow one.
    setMinimumSize(1, 1);
    _syncFilters();
    // Two versions of a customer count as the same row when their ids match, even if other fields
    // have changed in between.
    m_model = new bx::RxListModel<CustomerListData>([b = m_args.customers] { return b.value(); },
                                                    {.sameRow = [](const CustomerListData& a, const CustomerListData& b) { return a.id == b.id; }}, this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // The body is rebuilt when the width crosses the desktop limit, not on each change of width; a
    // rebuild per pixel would also throw away the table or cards while the window is dragged.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    // The observables that `present()` reads through `value()` become what this reaction follows,
    // so a change of the rows or of a loading flag runs it again.
    bx::obx(this, [this] { present(); });
    // A change of the panel flag, the import switch or the filters redraws the parts that show them.
    bx::ever(isFilterPanelOpen, [this] { build(); }, this);
    // Rebuilt after the frame: a build inside this reaction would make it follow all the build reads.
    m_args.isCustomerImport.follow(this, [this](bool) {
        // Before the first build there is nothing to replace, and the build that ends the
        // constructor reads the switch itself.
        if (m_body)
            bx::afterFrame(this, [this] { build(); });
    });
    build();
}

// The selected index is a bound field shared with the screen, so it is put back to -1, meaning no
// row, and does not point into a list that is gone. The shortcuts are taken back because they were
// registered under this widget.
GenericCustomerList::~GenericCustomerList()
{
    m_args.selectedTableRowIndex.set(-1);
    WebShortcutHelper::instance().unregister(this);
}

// ---- row rules ----

bool GenericCustomerList::_shouldShowMobileActions(const std::optional<QString>& groupName)
{
    // A row without a group is taken for an ordinary customer and keeps its buttons. "Bank" is
    // lowered to "bank", found among the system groups, and loses them.
    if (!groupName)
        return true;
    return !systemGroups().contains(groupName->toLower());
}

// Picks the first usable text: company, name, phone on the desktop, and name, company, phone on
// the cards. A row named "Unnamed Customer" with no company and the phone "98765" is titled
// "98765" in both; with no phone either it is "--".
QString GenericCustomerList::titleOf(const CustomerListData& row, bool desktop)
{
    const QString name = usable(row.username);
    const QString company = usable(row.companyName);
    const QString phone = row.phoneno.value_or(QString()).trimmed();
    for (const QString& t : desktop ? QStringList{company, name, phone} : QStringList{name, company, phone}) {
        if (!t.isEmpty())
            return t;
    }
    return QStringLiteral("--");
}

// The order of the checks decides: a row that has both a follow-up and an inquiry is shown as a
// follow-up. "New" is what is left when it has neither.
QString GenericCustomerList::getStatus(const CustomerListData& row)
{
    // A follow-up can be present and still hold an empty text, which does not count as one.
    if (!row.followUp.isEmpty() && !row.followUp.text().isEmpty())
        return QStringLiteral("Follow-up");
    if (row.inquery && !row.inquery->isEmpty())
        return QStringLiteral("Inquiry");
    return QStringLiteral("New");
}

// Packs the first vehicle as "number|variant|brand". A missing part leaves its place empty, as in
// "AB12||Brand", so the parts keep their positions when the desktop column splits the text with
// `CustomerCardBase::vehicleParts`. Further vehicles are left out; with no vehicle there is no
// value.
std::optional<QString> GenericCustomerList::vehicleInfoOf(const CustomerListData& row)
{
    if (!row.vehicleList || row.vehicleList->isEmpty())
        return std::nullopt;
    const CustomerListDataVehicleList& v = row.vehicleList->first();
    return v.vehicleNumber.value_or(QString()) + QLatin1Char('|') + v.vehicleVariant.value_or(QString()) + QLatin1Char('|') +
           v.companyBrand.value_or(QString());
}

// Returns the message to show when the row must not be changed, or no value when the action may go
// on. The creator is compared in lower case, so "Admin" is refused too, and a row without a
// creator is let through.
std::optional<QString> GenericCustomerList::adminRefusal(const CustomerListData& row, bool forDelete)
{
    if (row.accountCreatedBy.value_or(QString()).toLower() != QLatin1String("admin"))
        return std::nullopt;
    return forDelete ? QStringLiteral("You cannot delete an account created by admin") : QStringLiteral("You cannot edit an account created by admin");
}

// The type that stands for "no type filter" here: `_resetFilters` goes back to it and
// `filtersActive` does not count it.
QString GenericCustomerList::defaultType() const
{
    return m_args.isAccountView ? QStringLiteral("account_customer") : QStringLiteral("customer");
}

// Tells the list area whether a search, a preset or a start date narrows the rows. The group,
// place and type filters are not part of it; those are judged by `filtersActive`. It reads through
// `value()`, so a reaction that calls it can follow these fields.
bool GenericCustomerList::countsAsFiltered() const
{
    return !m_args.searchText.value().isEmpty() || !m_args.selectedPresetLabel.value().isEmpty() || m_args.filterStartDate.value().has_value();
}

// Decides whether the filter button is marked. In the account view "account_customer" is the
// default and leaves it unmarked, while "customer_lead" marks it; an empty type does not count.
// Otherwise one group, city, state or country entry is enough.
bool GenericCustomerList::filtersActive() const
{
    const QString type = m_args.selectedType.value();
    if (!type.isEmpty() && type != defaultType())
        return true;
    for (const auto* f : {&m_args.groupFilter, &m_args.cityFilter, &m_args.stateFilter, &m_args.countryFilter}) {
        if (!firstOf(f->value()).isEmpty())
            return true;
    }
    return false;
}

// ---- actions ----

void GenericCustomerList::_onFilterTap()
{
    if (m_desktop) {
        // Opening starts from the applied filters, so edits left unapplied when the panel was last
        // closed do not come back. The flag is still false at this point if the panel is about to
        // open.
        if (!isFilterPanelOpen.peek())
            _syncFilters();
        // Setting the flag is all that is needed: the reaction made in the constructor rebuilds
        // the body with or without the panel.
        isFilterPanelOpen.set(!isFilterPanelOpen.peek());
        return;
    }
    _syncFilters();
    // The sheet runs as a detached task and may call back after this list is gone, so its
    // callbacks hold a guarded pointer instead of `this`.
    const QPointer<GenericCustomerList> self(this);
    bx::startDetached(GenericFilterSheet::show(
                          this, [self] { if (self) self->_applyFilters(); }, [self] { if (self) self->_resetFilters(); }, _getFilterTabs(),
                          QStringLiteral("Filter")),
                      QStringLiteral("customer filter sheet"));
}

// Copies the applied filters into the drafts and drops whatever was typed there. It uses `peek()`,
// so a reaction that gets here does not begin to follow the filters.
void GenericCustomerList::_syncFilters()
{
    _filterGroupController->setText(firstOf(m_args.groupFilter.peek()));
    _filterCityController->setText(firstOf(m_args.cityFilter.peek()));
    _filterStateController->setText(firstOf(m_args.stateFilter.peek()));
    _filterCountryController->setText(firstOf(m_args.countryFilter.peek()));
    const QString type = m_args.selectedType.peek();
    _tempSelectedType->set(type.isEmpty() ? QStringList() : QStringList{type});
}

// Copies the drafts into the bound filters. Text is trimmed and a blank field clears its filter: "
// North " becomes a list holding "North", and spaces alone become an empty list.
void GenericCustomerList::_applyFilters()
{
    const auto store = [](const bx::BoundField<QStringList>& filter, const TextEditingController* field) {
        const QString text = field->text().trimmed();
        filter.set(text.isEmpty() ? QStringList() : QStringList{text});
    };
    // The four text filters are stored before `onTypeChanged` is called, so the callback already
    // finds the new values if it reads them.
    store(m_args.groupFilter, _filterGroupController);
    store(m_args.cityFilter, _filterCityController);
    store(m_args.stateFilter, _filterStateController);
    store(m_args.countryFilter, _filterCountryController);
    // Only the first chosen type is applied.
    if (m_args.onTypeChanged)
        m_args.onTypeChanged(firstOf(_tempSelectedType->peek()));
}

// Clears the bound filters, asks the screen for the default type, and syncs last, so that the
// fields still on show in an open panel lose their old text too.
void GenericCustomerList::_resetFilters()
{
    for (const auto* f : {&m_args.groupFilter, &m_args.cityFilter, &m_args.stateFilter, &m_args.countryFilter})
        f->set({});
    if (m_args.onTypeChanged)
        m_args.onTypeChanged(defaultType());
    _syncFilters();
}

// The shared way to open a customer, for cards and table alike. A refused row ends in a toast and
// does not reach the callback; otherwise the returned task runs detached, so nothing here waits
// for it.
void GenericCustomerList::runTap(const CustomerListData& row)
{
    if (const auto refused = adminRefusal(row, false)) {
        ModernToast::showError(*refused, this);
        return;
    }
    if (m_args.onCustomerTap)
        bx::startDetached(m_args.onCustomerTap(row), QStringLiteral("open customer"));
}

// The shared way to delete. The refusal is checked here and not where the buttons are made, so
// both layouts follow the same rule.
void GenericCustomerList::runDelete(const CustomerListData& row)
{
    if (const auto refused = adminRefusal(row, true)) {
        ModernToast::showError(*refused, this);
        return;
    }
    if (m_args.onDelete)
        bx::startDetached(m_args.onDelete(row), QStringLiteral("delete customer"));
}

// Takes a row number and checks it against the model as it is now: the list may have become
// shorter since the number was taken, and -1 stands for no row. Such numbers are ignored.
void GenericCustomerList::tapRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        runTap(m_model->at(row));
}

void GenericCustomerList::deleteRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        runDelete(m_model->at(row));
}

// ---- filter tabs ----

std::vector<GenericFilterTab> GenericCustomerList::_getFilterTabs()
{
    // The group names live in a controller shared beyond this list, so they are fetched just while
    // that list is empty. The tabs are built without waiting for the answer.
    auto* lists = bx::screenController<CustomListController>();
    if (lists->groupNameList.peek().isEmpty())
        bx::startDetached(lists->fetchGroupNameList({}, true), QStringLiteral("filter groups"));

    // The chips edit the draft type, so a choice has no effect on the list until `_applyFilters`
    // runs.
    GenericFilterTab type{.label = QStringLiteral("Customer Type"),
                          .options = {QStringLiteral("customer"), QStringLiteral("account_customer"), QStringLiteral("customer_lead")},
                          .selectedOptions = bx::BoundField<QStringList>(_tempSelectedType),
                          .selectionType = FilterSelectionType::chip,
                          .optionLabels = QMap<QString, QString>{{QStringLiteral("customer"), QStringLiteral("Customer")},
                                                                 {QStringLiteral("account_customer"), QStringLiteral("Account")},
                                                                 {QStringLiteral("customer_lead"), QStringLiteral("Lead")}},
                          .isMultiSelect = true};

    auto* place = new QWidget;
    place->setObjectName(QStringLiteral("groupAndLocationFilters"));
    auto* column = new QVBoxLayout(place);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The controller is not owned here, so the reaction below checks that it still exists before
    // it reads from it.
    const QPointer<CustomListController> groups(lists);
    auto* group = new ModernSuggestionField<AccountMasterData>(
        {.controller = _filterGroupController,
         .useHintAsLabel = true,
         .hint = QStringLiteral("Select Group"),
         .isLoading = lists->isGroupNameLoading.peek(),
         .suggestions = std::vector<AccountMasterData>(lists->groupNameList.peek().begin(), lists->groupNameList.peek().end()),
         .itemText = [](const AccountMasterData& g) { return g.name.value_or(QString()); },
         .onSelected = [field = _filterGroupController](const AccountMasterData& g) { field->setText(g.name.value_or(QString())); },
         .debounce = 500,
         .compact = true},
        place);
    group->setObjectName(QStringLiteral("filterGroupField"));
    // The group list may land after the panel opened.
    bx::obx(group, [group, groups] {
        if (!groups)
            return;
        // The current props are copied, two of them are replaced, and the whole set is handed
        // back, so the controller, hint and selection handler given above stay as they were.
        auto props = group->props();
        // Read with `value()`, unlike the `peek()` used for the first fill: this is what makes the
        // reaction run again when the names arrive.
        const QList<AccountMasterData> rows = groups->groupNameList.value();
        props.suggestions = std::vector<AccountMasterData>(rows.begin(), rows.end());
        props.isLoading = groups->isGroupNameLoading.value();
        group->setProps(std::move(props));
    });
    column->addWidget(group);
    const auto plain = [&](TextEditingController* field, const char* hint, const char* name) {
        auto* f = new BorderTextField({.controller = field, .hint = QString::fromLatin1(hint), .compact = true}, place);
        f->setObjectName(QString::fromLatin1(name));
        column->addWidget(f);
    };
    plain(_filterCityController, "Search City", "filterCityField");
    plain(_filterStateController, "Search State", "filterStateField");
    plain(_filterCountryController, "Search Country", "filterCountryField");

    GenericFilterTab location{.label = QStringLiteral("Group & Location"), .customWidget = place};
    return {type, location};
}

// ---- layouts ----

void GenericCustomerList::build()
{
    // The choice is remembered so that the width watcher and `showEvent` can tell when the body no
    // longer suits the window.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_root->removeWidget(m_body);
        // A build can start from a click inside the old body, such as the desktop filter button,
        // so the old body is hidden at once but deleted later, when the handler has returned.
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the body that is going away. They are cleared first because a layout fills
    // in just the ones it has: the narrow one makes no table and no filter panel.
    m_cards = nullptr;
    m_table = nullptr;
    m_filterPanel = nullptr;
    m_searchRow = nullptr;
    m_area = nullptr;
    m_body = m_desktop ? buildDesktop() : buildNarrow();
    m_root->addWidget(m_body);
    // The shortcuts belong to the desktop layout, so a change to the narrow one must take them
    // back.
    if (m_desktop)
        _registerShortcuts();
    else
        WebShortcutHelper::instance().unregister(this);
    // The new area has not been told the current state yet, and a rebuild alone does not make the
    // reaction from the constructor run.
    present();
}

// Made without a parent; the toolbar's button layout gives it one when it is added.
QWidget* GenericCustomerList::buildExportButton() { return master_list::webExportButton(m_args.onExport, nullptr); }

// Both layouts use the same row, built from the shared props with the filter parts set on top.
GenericSearchFilterRow* GenericCustomerList::buildSearchRow(QWidget* parent)
{
    GenericSearchFilterRow::Props props = master_list::searchRowProps(m_args);
    props.onFilterTap = [this] { _onFilterTap(); };
    props.showFilter = true;
    // Bound to a function instead of a plain flag, so the row can ask for the present answer and
    // does not keep the one from build time.
    props.isFilterActive = bx::Bound<bool>::of(this, [](GenericCustomerList* self) { return self->filtersActive(); });
    auto* row = new GenericSearchFilterRow(std::move(props), parent);
    row->setObjectName(QStringLiteral("customerSearchRow"));
    return row;
}

// Stacks the app bar, the search line, the cards and the bar with the add button. The import and
// export actions are there just while the import switch is on.
QWidget* GenericCustomerList::buildNarrow()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("customerListNarrow"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QList<QWidget*> actions;
    // `peek()` is enough, because a change of the switch causes a rebuild through the
    // constructor's `follow`.
    if (m_args.isCustomerImport.peek()) {
        actions.append(master_list::narrowBulkButton(m_args.onImport));
        actions.append(master_list::narrowExportMenu(QStringLiteral("Customer List Report"), m_args.onExport));
    }
    column->addWidget(customAppBar(this, m_args.title, {.actions = actions, .centerTitle = true, .onBackPressed = m_args.onBackPressed}));

    m_searchRow = buildSearchRow(page);
    column->addWidget(master_list::narrowSearchLine(m_searchRow, page));

    // The stretch of 1 gives the list the height the other parts leave, which keeps the add button
    // at the foot of the page.
    column->addWidget(buildListArea(false), 1);

    auto* bottom = new QWidget(page);
    bottom->setObjectName(QStringLiteral("customerListBottomBar"));
    auto* bottomLine = new QHBoxLayout(bottom);
    bottomLine->setContentsMargins(16, 8, 16, 12);
    auto* add = new NormalButton({.onPressed = [this] { if (m_args.onAdd) m_args.onAdd(); }, .text = m_args.addButtonLabel, .height = 50}, bottom);
    add->setObjectName(QStringLiteral("addCustomerButton"));
    bottomLine->addWidget(add);
    column->addWidget(bottom);
    return page;
}

// Puts the page header above a line that holds the list card and, while it is open, the filter
// panel. The card has the toolbar on top and the table below it.
QWidget* GenericCustomerList::buildDesktop()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("customerListDesktop"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    // Without breadcrumbs the title alone makes up the trail.
    auto* header = new WebPageHeader({.title = m_args.title, .breadcrumbs = m_args.breadcrumbs.value_or(QStringList{m_args.title}),
                                      .onBack = m_args.onBackPressed},
                                     page);
    header->setObjectName(QStringLiteral("customerListHeader"));
    column->addWidget(header);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* card = new WebPanel(false, page);
    card->setObjectName(QStringLiteral("customerListCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setSpacing(0);

    auto* toolbar = new QWidget(card);
    toolbar->setObjectName(QStringLiteral("customerToolbar"));
    auto* toolbarColumn = new QVBoxLayout(toolbar);
    toolbarColumn->setContentsMargins(20, 16, 20, 16);
    toolbarColumn->setSpacing(12);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(12);
    toolbarColumn->addLayout(bar);
    // Holds nothing but a stretch until `ToolbarButtonsPlacement` moves the buttons here; the
    // stretch then keeps them at the right edge.
    auto* secondLine = new QHBoxLayout;
    secondLine->setSpacing(12);
    secondLine->addStretch(1);
    toolbarColumn->addLayout(secondLine);
    // The buttons share one box, so they change lines together and their joint width can be
    // measured with a single size hint.
    auto* buttonBox = new QWidget(toolbar);
    buttonBox->setObjectName(QStringLiteral("customerToolbarButtons"));
    auto* buttons = new QHBoxLayout(buttonBox);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    QLabel* listTitle = master_list::toolbarTitle(m_args.title, toolbar);
    bar->addWidget(listTitle);
    bar->addStretch(1);
    m_searchRow = buildSearchRow(toolbar);
    // At most 480 wide; it gives way first when the window leaves too little room for the buttons.
    master_list::fitToolbarSearch(m_searchRow, kSearchMinWidth);
    bar->addWidget(m_searchRow);
    if (m_args.isCustomerImport.peek()) {
        buttons->addWidget(master_list::webBulkButton(m_args.onImport, toolbar));
        buttons->addWidget(buildExportButton());
    }
    auto* add = master_list::webAddButton(m_args.addButtonLabel, m_args.onAdd, toolbar);
    add->setObjectName(QStringLiteral("addCustomerButton"));
    buttons->addWidget(add);
    // Beside the open filter panel, or where the line is short, the buttons take a line of their own.
    // The search is given its whole width before the buttons share its line.
    new ToolbarButtonsPlacement(toolbar, bar, secondLine, buttonBox, {listTitle}, kSearchWidth, isFilterPanelOpen.peek());
    cardColumn->addWidget(toolbar);
    cardColumn->addWidget(buildListArea(true), 1);

    row->addWidget(card, 1);
    // The panel is made just while the flag is on. It takes its fixed width from the line, and the
    // card, with its stretch of 1, gets the rest.
    if (isFilterPanelOpen.peek()) {
        m_filterPanel = buildFilterPanel();
        row->addWidget(m_filterPanel);
    }
    column->addLayout(row, 1);
    return page;
}

QWidget* GenericCustomerList::buildFilterPanel()
{
    const QPointer<GenericCustomerList> self(this);
    auto* panel = new GenericFilterSheet({.title = QStringLiteral("Filter"),
                                          .tabs = _getFilterTabs(),
                                          .onApply = [self] { if (self) self->_applyFilters(); },
                                          .onReset = [self] { if (self) self->_resetFilters(); },
                                          .isInline = true,
                                          .onClose = [self] {
                                              // Clearing the flag makes `build()` discard this
                                              // very panel, so it waits until the frame is over
                                              // and the panel has finished its own handling. The
                                              // list may go away during that wait, hence the
                                              // second check.
                                              if (self)
                                                  bx::afterFrame(self, [self] { if (self) self->isFilterPanelOpen.set(false); });
                                          }});
    panel->setObjectName(QStringLiteral("customerFilterPanel"));
    // 650 high where the window has the room; a lower one scrolls the panel's own body.
    panel->setFixedWidth(kFilterPanelWidth);
    panel->setMinimumHeight(1);
    panel->setMaximumHeight(kFilterPanelHeight);
    return panel;
}

// Makes the area that shows the rows and remembers it in `m_area` for `present()`. Both branches
// show the same `m_model`, the desktop one in a table and the narrow one in cards.
QWidget* GenericCustomerList::buildListArea(bool desktop)
{
    auto* area = new MasterListArea({.name = QStringLiteral("customer"), .desktop = desktop, .emptyMessage = QStringLiteral("No customers found"),
                                     .hasFilters = countsAsFiltered()});
    m_area = area;
    const QPointer<GenericCustomerList> self(this);
    if (desktop) {
        // Makes a row button that runs `run` on the list. It keeps its own copy of the row it was
        // built for, so the action concerns that customer even if the rows have moved since.
        const auto action = [self](const CustomerListData& r, const QString& icon, QRgb color, const QString& name, const QString& tip,
                                   std::function<void(GenericCustomerList*, const CustomerListData&)> run) {
            return master_list::rowAction(icon, color, name, tip, [self, r, run] {
                if (self)
                    run(self, r);
            });
        };
        QList<WebTableColumn<CustomerListData>> columns{
            {.title = QStringLiteral("Customer"), .flex = 5, .cellBuilder = [action](const CustomerListData& r) -> QWidget* {
                 const auto [cell, line] = master_list::titleAndPhoneCell(
                     titleOf(r, true), r.phoneno.value_or(QString()).trimmed(), r.countryCode.value_or(QString()),
                     {.cell = QStringLiteral("customerCell"), .title = QStringLiteral("customerTitle"), .phone = QStringLiteral("customerPhone")});
                 if (_shouldShowMobileActions(r.groupName)) {
                     line->addWidget(action(r, QStringLiteral("call"), AppColors::cardCallAction, QStringLiteral("callButton"), QStringLiteral("Call"),
                                            [](GenericCustomerList* s, const CustomerListData& row) { if (s->m_args.onCall) s->m_args.onCall(row); }));
                     line->addWidget(action(r, QStringLiteral(":/assets/images/whatsapp.png"), AppColors::cardWhatsAppAction, QStringLiteral("whatsAppButton"), QStringLiteral("WhatsApp"),
                                            [](GenericCustomerList* s, const CustomerListData& row) { if (s->m_args.onWhatsApp) s->m_args.onWhatsApp(row); }));
                 }
                 // Delete is offered on system groups and on accounts created by admin as well;
                 // `runDelete` answers the latter with its message.
                 line->addWidget(action(r, QStringLiteral("delete_outline"), AppColors::cardDeleteAction, QStringLiteral("deleteButton"), QStringLiteral("Delete"),
                                        [](GenericCustomerList* s, const CustomerListData& row) { s->runDelete(row); }));
                 return cell;
             }},
            master_list::textColumn<CustomerListData>(QStringLiteral("Location / Company"), 4, QStringLiteral("customerCellText"),
                                                      [](const CustomerListData& r) {
                                                          // The place comes first and the company fills in
                                                          // when there is none: with no location and the
                                                          // company "North Motors" the cell reads "North
                                                          // Motors".
                                                          const QString place = r.location.text().trimmed();
                                                          return place.isEmpty() ? r.companyName.value_or(QString()).trimmed() : place;
                                                      }),
            // Ledger parties have no vehicles: their group stands in that column.
            m_args.isAccountView
                ? master_list::textColumn<CustomerListData>(QStringLiteral("Group"), 4, QStringLiteral("customerCellText"),
                                                            [](const CustomerListData& r) {
                                                                const QString g = r.groupName.value_or(QString()).trimmed();
                                                                return g.isEmpty() ? QStringLiteral("--") : g;
                                                            })
                : master_list::textColumn<CustomerListData>(QStringLiteral("Vehicle"), 4, QStringLiteral("customerCellText"),
                                                      [](const CustomerListData& r) {
                                                          // Empty parts are skipped so that no stray
                                                          // separators appear: "AB12||Brand" is shown as "AB12
                                                          // · Brand", and a row without vehicles as "--".
                                                          const auto parts = CustomerCardBase::vehicleParts(vehicleInfoOf(r).value_or(QString()));
                                                          QStringList shown;
                                                          for (const QString& p : {parts.number, parts.variant, parts.brand})
                                                              if (!p.isEmpty())
                                                                  shown.append(p);
                                                          return shown.isEmpty() ? QStringLiteral("--") : shown.join(QStringLiteral(" · "));
                                                      }),
            master_list::textColumn<CustomerListData>(QStringLiteral("Grade"), 4, QStringLiteral("customerCellText"),
                                                      [](const CustomerListData& r) {
                                                          const QString g = r.customerGradeName.text().trimmed();
                                                          return g.isEmpty() ? QStringLiteral("--") : g;
                                                      }),
            master_list::textColumn<CustomerListData>(QStringLiteral("Created On"), 3, QStringLiteral("customerCellText"),
                                                      [](const CustomerListData& r) { return r.timeAgo.value_or(QStringLiteral("--")); })};
        m_table = new GenericWebTable<CustomerListData>(
            {.items = m_model,
             .columns = std::move(columns),
             .onRowTap = [self](const CustomerListData& r) {
                 if (!self)
                     return;
                 // A tapped row becomes the highlighted one, as the keys would make it.
                 if (self->m_table)
                     for (int i = 0; i < self->m_model->rowCount(); ++i)
                         if (self->m_model->at(i).id == r.id) {
                             // The highlight is set before the row is opened, so it also stays on
                             // a row that `runTap` then refuses.
                             self->m_table->setSelectedIndex(i);
                             break;
                         }
                 self->runTap(r);
             },
             .minWidth = kTableMinWidth,
             .isRowSelected = {},
             .rowHeight = 60},
            area);
        m_table->setObjectName(QStringLiteral("customerTable"));
        // The highlighted row is the shared one: what the keys or a tap choose is kept there, and
        // a row set there is the one highlighted.
        const bx::BoundField<int> shared = m_args.selectedTableRowIndex;
        // The shared field holds -1 where the table has no selection, so the two are converted
        // here. Comparing first stops an echo: a row that came from the shared field is not
        // written back to it.
        m_table->setOnSelectionChanged([shared](std::optional<int> row) {
            if (shared.isLive() && shared.peek() != row.value_or(-1))
                shared.set(row.value_or(-1));
        });
        const QPointer<GenericWebTable<CustomerListData>> table(m_table);
        bx::obx(m_table, [shared, table] {
            if (!table || !shared.isLive())
                return;
            // This read is the one the reaction should follow, so it has to come before the
            // untracked scope begins.
            const int row = shared.value();
            // Whatever observables the table reads while it changes its selection are kept out of
            // this reaction; otherwise it would run again for changes that have nothing to do with
            // the shared row.
            const bx::detail::RxTrackingScope untracked(nullptr);
            table->setSelectedIndex(row < 0 ? std::nullopt : std::optional<int>(row));
        });
        master_list::ScrollArgs scroll = master_list::scrollOf(m_args);
        scroll.glideOnlyOnceScrolled = true;
        area->setRows(master_list::tableRows(m_table, QStringLiteral("customerTableScroll"), std::move(scroll), area));
        return area;
    }
    m_cards = new CardListView({.sidePadding = 16, .topPadding = 8, .bottomPadding = 16, .spacing = 12}, area);
    m_cards->setObjectName(QStringLiteral("customerCards"));
    auto* card = new CustomerCard<CustomerListData>({.getId = [](const CustomerListData& r) { return r.id ? QString::number(*r.id) : QString(); },
                                                     .paintedInList = true});
    m_cards->showRows(m_model, card, [self](CustomerCard<CustomerListData>* c, const CustomerListData& r, bool) {
        if (!self)
            return;
        using Card = CustomerCard<CustomerListData>;
        // Starts blank for each row, so nothing is carried over from a row shown earlier in the
        // same card, such as the call handler of a customer when the next row is a system group.
        Card::Props p;
        p.item = r;
        p.getId = [](const CustomerListData& x) { return x.id ? QString::number(*x.id) : QString(); };
        p.getLocation = [](const CustomerListData& x) { return x.location.isEmpty() ? std::nullopt : some(x.location.text()); };
        p.getMobileNumber = [](const CustomerListData& x) { return x.phoneno; };
        // Uses the card order of `titleOf`, the person before the company, and so hands over a
        // text even for a row with no name: "--" at the least.
        p.getName = [](const CustomerListData& x) { return std::optional<QString>(titleOf(x, false)); };
        p.getTimeAgo = [](const CustomerListData& x) { return x.timeAgo; };
        p.getCountryCode = [](const CustomerListData& x) { return x.countryCode; };
        p.getCompanyName = [](const CustomerListData& x) { return x.companyName; };
        p.getAddBy = [](const CustomerListData& x) { return x.addBy; };
        p.getStatus = [](const CustomerListData& x) { return std::optional<QString>(getStatus(x)); };
        // A missing vehicle list counts as 0 vehicles.
        p.getVehicleCount = [](const CustomerListData& x) { return std::optional<qint64>(x.vehicleList ? x.vehicleList->size() : 0); };
        p.getCustomerGrade = [](const CustomerListData& x) { return x.customerGradeName.isEmpty() ? std::nullopt : some(x.customerGradeName.text()); };
        p.getVehicleInfo = [](const CustomerListData& x) { return vehicleInfoOf(x); };
        // The card expects a task, but `runTap` starts its work detached, so a finished one is
        // returned and the card does not wait for the customer to open.
        p.onTap = [self](CustomerListData x) {
            if (self)
                self->runTap(x);
            return bx::finishedTask();
        };
        // For a system group both handlers stay unset, which matches the table, where the two
        // buttons are not added.
        if (_shouldShowMobileActions(r.groupName)) {
            p.onCall = [self](CustomerListData x) {
                if (self && self->m_args.onCall)
                    self->m_args.onCall(x);
                return bx::finishedTask();
            };
            p.onWhatsApp = [self](CustomerListData x) {
                if (self && self->m_args.onWhatsApp)
                    self->m_args.onWhatsApp(x);
                return bx::finishedTask();
            };
        }
        p.onDelete = [self](CustomerListData x) {
            if (self)
                self->runDelete(x);
            return bx::finishedTask();
        };
        p.buildHeaderCustomContent = self->m_args.buildHeaderCustomContent;
        p.hideVehicleInfo = self->m_args.hideVehicleInfo;
        p.hideMeterInfo = self->m_args.hideMeterInfo;
        p.hideServiceInfo = self->m_args.hideServiceInfo;
        p.isAccountView = self->m_args.isAccountView;
        p.hideNewStatus = true;
        p.paintedInList = true;
        c->setProps(std::move(p));
        master_list::showPendingParts(c);
    });
    // A tap on a card arrives as a row number and goes through `tapRow`, which checks it against
    // the rows present at that moment.
    master_list::openRowsOnTap(m_cards, this, [this](int row) { tapRow(row); });
    area->setRows(master_list::cardRows(m_cards, master_list::scrollOf(m_args), area));
    return area;
}

// ---- state ----

CardListView* GenericCustomerList::cardList() const { return m_cards; }
GenericWebTable<CustomerListData>* GenericCustomerList::table() const { return m_table; }
EmptyStateWidget* GenericCustomerList::emptyState() const { return m_area ? m_area->emptyState() : nullptr; }

QString GenericCustomerList::shownState() const { return m_area ? m_area->shownState() : QString(); }

bool GenericCustomerList::showsLoadingMoreRow() const { return m_area && m_area->showsLoadingMoreRow(); }

// Brings the list area and the filter button into line with the bound state. It runs as a reaction
// when that state changes and is called directly by `build()`, so it must cope with having no
// area, as on the reaction's first run.
void GenericCustomerList::present()
{
    // Read before the area is looked at, so the list follows them whatever it shows.
    const bool empty = m_args.customers.value().isEmpty();
    const bool loading = m_args.isLoading.value(false);
    // A screen that binds no such flag counts as having fetched; otherwise its list would be
    // waiting for good.
    const bool fetched = m_args.customersFetched.isBound() ? m_args.customersFetched.value(true) : true;
    const bool loadingMore = m_args.isLoadingMore.value(false);
    const bool filtered = countsAsFiltered();
    if (!m_area)
        return;
    // An empty list that is not loading but has not been fetched yet counts as waiting, so it is
    // not taken for a result without customers.
    m_area->present({.empty = empty, .waiting = loading || !fetched, .loadingMore = loadingMore, .filtered = filtered});
    if (m_searchRow && m_searchRow->webFilterButton())
        m_searchRow->webFilterButton()->setActive(filtersActive());
}

// Lays this list's shortcuts over those registered beneath it. `copyWith` starts from that
// configuration and replaces the entries named here.
void GenericCustomerList::_registerShortcuts()
{
    const QPointer<GenericCustomerList> self(this);
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        // Once the list is gone the configuration beneath is passed on unchanged.
        if (!self)
            return beneath;
        // The handlers run long after this configuration was made, so each one that uses the list
        // checks for it again. The callbacks are looked up at that time too, and an unset one does
        // nothing.
        return beneath.copyWith({.onAdd = [self] { if (self && self->m_args.onAdd) self->m_args.onAdd(); },
                                 .onOpenDateFilter = [self] { if (self) self->openPresets(); },
                                 .onOpenFilterPanel = [self] { if (self) self->_onFilterTap(); },
                                 .onRefresh = [self] { if (self && self->m_args.onRefresh) bx::startDetached(self->m_args.onRefresh(), QStringLiteral("refresh customers")); },
                                 .activeScrollController = self->m_args.scrollController,
                                 .addLabel = self->m_args.addButtonLabel,
                                 .isListPage = true});
    });
}

// Does nothing when there is no search row or the row has no preset dropdown.
void GenericCustomerList::openPresets()
{
    if (m_searchRow && m_searchRow->presetDropdown())
        m_searchRow->presetDropdown()->openMenu();
}

// The window may have changed its width while the list was hidden, so the layout is checked again
// here. This comes before the first load, so that the load starts with the right body in place.
void GenericCustomerList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
    firstLoad();
}

void GenericCustomerList::firstLoad()
{
    // At most once per list, and only when nothing is shown yet.
    if (m_initialLoadRequested)
        return;
    // Set before the wait, not after it, so that a second show event in the same frame cannot
    // queue another request.
    m_initialLoadRequested = true;
    const QPointer<GenericCustomerList> self(this);
    bx::afterFrame(this, [self] {
        // The list may have been closed or hidden again before the frame ended; nothing is
        // requested for it then.
        if (!self || !self->isVisible())
            return;
        // The screen's own first load may be running already: no second one.
        if (self->m_args.customers.peek().isEmpty() && !self->m_args.isLoading.peek(false) && self->m_args.onRefresh)
            bx::startDetached(self->m_args.onRefresh(), QStringLiteral("first customers"));
    });
}
