/*
 * Builds two layouts once, a desktop table page and a mobile list, and followWidth switches
 * between them as the window changes. Both draw their rows from the list controller's
 * groupNameList by way of sectionsOf, so sectioning and order are the same for painting, clicking
 * and keyboard moves. The highlighted row is a number in the list controller's
 * selectedTableRowIndex, counted over groups without the section titles; clicks and keys write it,
 * and an effect refreshes the table when it changes. Fetching, exporting and deleting run as
 * detached tasks on the group controller. Callbacks hold a QPointer to the screen and test it,
 * since a task, dialog or menu can finish after the screen is gone.
 */
#include "app/widget/screen/account/ui/account_group_list_screen.h"

#include "app/web/route_screens.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/list/master_list.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/account/controllers/account_group_controller.h"
#include "app/widget/screen/account/ui/group_form.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps a floating child at its parent's lower right corner, `margin` pixels in.
class CornerPin : public QObject {
public:
    // The child owns the pin, so both go together. The child must already have a parent here,
    // because the constructor dereferences parentWidget() to install the filter.
    CornerPin(QWidget* child, int margin) : QObject(child), m_child(child), m_margin(margin)
    {
        child->parentWidget()->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Show is handled besides Resize because the parent's size at construction may not be its
        // laid-out size.
        if (watched == m_child->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        // Returning false lets the parent still handle its own resize and show events.
        return false;
    }

private:
    void place()
    {
        const QWidget* parent = m_child->parentWidget();
        // A 56 pixel child with margin 16 in a 400 by 600 parent lands at x = 400 - 56 - 16 = 328
        // and y = 600 - 56 - 16 = 528.
        m_child->move(parent->width() - m_child->width() - m_margin, parent->height() - m_child->height() - m_margin);
        // The child is outside the parent's layout, so it must be lifted above siblings that fill
        // the same area.
        m_child->raise();
    }

    QWidget* m_child;
    int m_margin;
};


const QString kPageName = QStringLiteral("const AccountGroupListScreen()");

// The desktop menus push it under its page name; the narrow More menu under its route.
const bool kRegistered = AppPages::registerScreen(kPageName, [](const QVariantMap&) { return new AccountGroupListScreen; }) &&
                         AppPages::registerScreen(QStringLiteral("/accountGroupList"), [](const QVariantMap&) { return new AccountGroupListScreen; });

// Trimming serves the test alone: a text of spaces becomes "--", while " A " is returned with its
// spaces.
QString orDashes(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("--") : text; }

// The single column definition for the table header, the desktop rows and the mobile list. The
// order must match cellsOf, which supplies the texts by position.
QList<TableColumnDetail> columns()
{
    return {{.title = QStringLiteral("Group Name"), .flex = 3},
            {.title = QStringLiteral("Super Group"), .flex = 2},
            {.title = QStringLiteral("Seq"), .width = 40, .textAlign = Qt::AlignRight}};
}

QIcon menuIcon(const QString& name, const QColor& color)
{
    // 36 device pixels at a ratio of 2 give 18 logical ones, which is why the icon is painted into
    // an 18 by 18 rectangle; it stays sharp on high-density screens.
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    MaterialIcons::paint(p, name, QRectF(0, 0, 18, 18), color);
    return QIcon(pixmap);
}

// A desktop row drawn by the screen: a section's red title, or a group's three cells laid out
// as the header's, highlighted while it is the keyboard's row.
class GroupTableRowView final : public QWidget {
public:
    // A title row returns early with one label and gets no cells or hand cursor. The fixed
    // heights, 40 for a title and 44 for a group, must agree with sizeHint, or the table would
    // reserve a different height than the row takes.
    GroupTableRowView(const GroupTableRow& row, const QList<WebTableView::ColumnHead>& heads, bool selected, std::function<void()> onTap)
        : m_selected(selected), m_onTap(std::move(onTap)), m_title(row.isTitle)
    {
        // Hover repaints the widget when the pointer enters or leaves; without it the underMouse()
        // tint in paintEvent would linger or come late.
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
        if (row.isTitle) {
            setObjectName(QStringLiteral("groupSectionTitle"));
            setFixedHeight(40);
            auto* line = new QHBoxLayout(this);
            line->setContentsMargins(WebTableView::kSidePadding, 12, WebTableView::kSidePadding, 4);
            auto* title = new QLabel(row.title, this);
            title->setObjectName(QStringLiteral("groupSectionTitleText"));
            textStyleW700(QColor::fromRgba(AccountListLayoutView::kSectionTitleColor), 14).applyTo(title);
            line->addWidget(title);
            return;
        }
        setObjectName(QStringLiteral("groupTableRow"));
        setFixedHeight(44);
        setCursor(Qt::PointingHandCursor);
        QList<QWidget*> cells;
        for (const QString& text : AccountGroupListScreen::cellsOf(row.group))
            cells.append(master_list::cellText(text, QStringLiteral("groupCellText")));
        layoutWebTableCells(new QHBoxLayout(this), heads, cells);
    }
    bool isSelected() const { return m_selected; }
    // The table lays its rows out by this height.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), m_title ? 40 : 44}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_title)
            return;
        // Selection is tested before hover, so the keyboard's row keeps its colour under the
        // pointer.
        QPainter p(this);
        if (m_selected)
            p.fillRect(rect(), QColor::fromRgba(AccountGroupListScreen::kSelectedRow));
        else if (underMouse())
            p.fillRect(rect(), QColor(0xFFF9FAFB));
        // The one-pixel divider is drawn last, over either background. In a 44 pixel row it sits
        // at y = 43.
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xFFF3F4F6));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must fall inside the row, so pressing and then dragging off it cancels the
        // click. Title rows ignore clicks.
        if (!m_title && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            // The tap can set the shared index, which refreshes the table's rows and could drop
            // this view in the middle of the call. Running a local copy keeps the closure and its
            // captures alive until it returns.
            const auto tap = m_onTap;
            tap();
        }
    }

private:
    bool m_selected;
    std::function<void()> m_onTap;
    bool m_title;
};

} // namespace

AccountGroupListScreen::AccountGroupListScreen(QWidget* parent)
    : QWidget(parent), m_c(bx::screenController<AccountGroupController>()), m_list(bx::screenController<CustomListController>())
{
    // The registration happens while the constant is initialised at program start; this mention
    // merely marks it as used.
    Q_UNUSED(kRegistered);
    setObjectName(QStringLiteral("accountGroupListScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    setPalette(palette);
    // Must exist before _buildWebDesktopLayout runs, since buildTableBody hands it to the table's
    // scroll area and registerShortcuts later gives the same object to the keyboard.
    m_tableScroll = new ScrollController(this);

    m_layouts = new QStackedLayout(this);
    m_desktop = new QWidget;
    m_desktop->setObjectName(QStringLiteral("groupListDesktop"));
    // Holds the table page for the screen's whole life, and the inline form beside it while one is
    // open.
    m_desktopStates = new QStackedLayout(m_desktop);
    m_tablePage = _buildWebDesktopLayout();
    m_desktopStates->addWidget(m_tablePage);
    m_mobile = _buildMobileLayout();
    // The layout not shown sets no minimum size: the desktop toolbar must not widen a phone's window.
    for (QWidget* layout : {m_desktop, m_mobile})
        layout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_layouts->addWidget(m_desktop);
    m_layouts->addWidget(m_mobile);
    // The watcher reports later width changes; the direct call that follows settles the layout for
    // the width at hand.
    new WindowWidthWatcher(this, [this] { followWidth(); });
    followWidth();
}

AccountGroupListScreen::~AccountGroupListScreen()
{
    // The index lives in the list controller, which may outlast this screen. Setting it to -1,
    // meaning no row, keeps an old highlight from showing up on the next visit.
    if (m_list)
        m_list->selectedTableRowIndex.set(-1);
    // Shortcuts are registered under this object's pointer, so the entry has to go before the
    // pointer becomes stale.
    WebShortcutHelper::instance().unregister(this);
}

// An unset isEditable counts as a system group; just an explicit true makes a group editable and
// deletable.
bool AccountGroupListScreen::isSystem(const AccountMasterData& group) { return !group.isEditable.value_or(false); }

QList<SectionData<AccountMasterData>> AccountGroupListScreen::sectionsOf(const QList<AccountMasterData>& groups, const QString& search)
{
    const QString needle = search.toLower();
    QList<SectionData<AccountMasterData>> sections;
    // Maps a main group's name to its position in `sections`, so one pass is enough and the
    // first-seen order holds. Groups A (Assets), B (Income), C (Assets) give "[Assets]" with A and
    // C, then "[Income]" with B. The flattened order is therefore A, C, B and not the input order.
    QHash<QString, int> at;
    for (const AccountMasterData& g : groups) {
        // A group passes if either name holds the text, and an empty search passes everything. An
        // unset name is compared as empty, so a group lacking both names drops out as soon as
        // something is typed.
        if (!needle.isEmpty() && !g.name.value_or(QString()).toLower().contains(needle)
            && !g.superGroupName.value_or(QString()).toLower().contains(needle))
            continue;
        // Unset and empty names both take the first branch, so the dereference in the other one
        // has a value to read.
        const QString main = g.mainGroupName.value_or(QString()).isEmpty() ? QStringLiteral("Other") : *g.mainGroupName;
        const auto found = at.constFind(main);
        if (found == at.cend()) {
            at.insert(main, int(sections.size()));
            sections.append({QLatin1Char('[') + main + QLatin1Char(']'), {g}});
        } else {
            sections[*found].items.append(g);
        }
    }
    return sections;
}

// Three texts in the order of columns(). A sequence of 0 is shown as "0"; "--" stands for an unset
// one.
QStringList AccountGroupListScreen::cellsOf(const AccountMasterData& group)
{
    return {orDashes(group.name.value_or(QString())), orDashes(group.superGroupName.value_or(QString())),
            group.sequence ? QString::number(*group.sequence) : QStringLiteral("--")};
}

// Uses peek, so calling it from a key handler subscribes to nothing. The order must stay the one
// in which buildTableBody numbers its rows, because the selected index is looked up here. On
// narrow windows the search is left out, as the mobile list does not filter.
QList<AccountMasterData> AccountGroupListScreen::_flattenedList() const
{
    QList<AccountMasterData> out;
    if (!m_list)
        return out;
    for (const auto& section : sectionsOf(m_list->groupNameList.peek(), m_wide ? searchText->peek() : QString()))
        out.append(section.items);
    return out;
}

// ---- layouts ----

QWidget* AccountGroupListScreen::_buildWebDesktopLayout()
{
    const QPointer<AccountGroupListScreen> self(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("groupListWebPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    auto* header = new WebPageHeader({.title = QStringLiteral("Group Manage"),
                                      .breadcrumbs = {QStringLiteral("Home"), QStringLiteral("Group Manage")},
                                      .onBack = [] { AppNavigation::back(); }},
                                     page);
    header->setObjectName(QStringLiteral("groupListHeader"));
    column->addWidget(header);

    auto* card = new WebPanel(false, page);
    card->setObjectName(QStringLiteral("groupListCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setSpacing(0);
    auto* toolbar = new QWidget(card);
    toolbar->setObjectName(QStringLiteral("groupToolbar"));
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(20, 16, 20, 16);
    bar->setSpacing(12);
    bar->addWidget(master_list::toolbarTitle(QStringLiteral("Group Manage"), toolbar));
    bar->addStretch(1);
    // Typing just writes searchText. The table's model and the body's state effect both read that
    // value and update themselves, so no refresh call is needed here.
    auto* search = new CustomSearchField({.onChanged = [self](const QString& text) { if (self) self->searchText->set(text); },
                                          .onClear = [self] { if (self) self->searchText->set(QString()); },
                                          .searchText = bx::BoundField<QString>(searchText),
                                          .hint = QStringLiteral("Search Group..."),
                                          .formatters = std::vector<TextInputFormatter>{}},
                                         toolbar);
    search->setObjectName(QStringLiteral("groupSearchField"));
    search->setFixedWidth(kSearchWidth);
    bar->addWidget(search);
    bar->addWidget(master_list::webExportButton([self](const QString& choice) {
        if (!self || !self->m_c)
            return;
        // Printing is a PDF export with the mode "print". Other choices are passed on as the
        // format itself, with the mode left at its default.
        if (choice == QLatin1String("print"))
            bx::startDetached(self->m_c->exportTo(QStringLiteral("pdf"), QStringLiteral("print")), QStringLiteral("print groups"));
        else
            bx::startDetached(self->m_c->exportTo(choice), QStringLiteral("export groups"));
    }, toolbar));
    auto* add = master_list::webAddButton(QStringLiteral("Add Group"), [self] { if (self) self->_onAddEdit(); }, toolbar);
    add->setObjectName(QStringLiteral("addGroupButton"));
    bar->addWidget(add);
    cardColumn->addWidget(toolbar);
    cardColumn->addWidget(buildTableBody(), 1);
    column->addWidget(card, 1);
    return page;
}

// Stacks three states, spinner, empty message and rows, of which presentDesktop shows one. Reading
// a reactive value with () subscribes the surrounding function to it, while peek does not; the
// functions below rely on that difference.
QWidget* AccountGroupListScreen::buildTableBody()
{
    const QPointer<AccountGroupListScreen> self(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("groupTableBody"));
    m_bodyStates = new QStackedLayout(body);
    m_bodySpinner = new QWidget;
    m_bodySpinner->setObjectName(QStringLiteral("groupTableSpinner"));
    auto* spin = new QVBoxLayout(m_bodySpinner);
    spin->addStretch(1);
    spin->addWidget(new ScrollToLoadSpinner({.showText = false, .size = 32}), 0, Qt::AlignHCenter);
    spin->addStretch(1);
    auto* empty = new QLabel(QStringLiteral("No groups found"));
    empty->setObjectName(QStringLiteral("groupTableEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    textStyleW400(AppColors::color(AppColors::grey), 14).applyTo(empty);
    m_bodyEmpty = empty;

    m_tableModel = new bx::RxListModel<GroupTableRow>(
        [self] {
            QList<GroupTableRow> rows;
            if (!self || !self->m_list)
                return rows;
            // Numbers the groups and skips the titles, which keep the default -1. Two sections
            // with two groups and one group give the rows title, 0, 1, title, 2. These numbers are
            // what selectedTableRowIndex holds.
            int flat = 0;
            // Both reads are subscribing ones, so a new group list or a changed search rebuilds
            // the rows.
            for (const auto& section : sectionsOf(self->m_list->groupNameList(), (*self->searchText)())) {
                rows.append({.isTitle = true, .title = section.title});
                for (const AccountMasterData& g : section.items)
                    rows.append({.group = g, .flatIndex = flat++});
            }
            return rows;
        },
        {.sameRow = [](const GroupTableRow& a, const GroupTableRow& b) {
             // Decides whether two entries stand for the same row, without looking at the group's
             // other data. flatIndex belongs to the identity because a row's click handler
             // captured that number; a group that has moved needs a new one.
             return a.isTitle == b.isTitle && a.title == b.title && a.group.id == b.group.id && a.flatIndex == b.flatIndex;
         },
         .equal = [](const GroupTableRow& a, const GroupTableRow& b) {
             // Compares the content as well, through the JSON form, so an edited name or sequence
             // under the same id counts as a change.
             return a.isTitle == b.isTitle && a.title == b.title && a.flatIndex == b.flatIndex && a.group.toJson() == b.group.toJson();
         }},
        body);
    const QList<TableColumnDetail> details = columns();
    QList<WebTableColumn<GroupTableRow>> tableColumns;
    // Fixed widths by column position. From columns() this yields the one entry 2 → 40, for "Seq";
    // the first two columns go by their flex of 3 and 2.
    std::map<int, int> fixed;
    for (int i = 0; i < details.size(); ++i) {
        tableColumns.append({.title = details[i].title, .flex = details[i].flex.value_or(1), .textAlign = details[i].textAlign});
        if (details[i].width)
            fixed[i] = *details[i].width;
    }
    // The row height of 44 is that of a group row; title rows report their own 40 through
    // sizeHint. The builder returns null once the screen is gone.
    m_table = new GenericWebTable<GroupTableRow>({.items = m_tableModel,
                                                  .columns = std::move(tableColumns),
                                                  .rowBuilder = [self](const GroupTableRow& row, int) -> QWidget* {
                                                      return self ? self->_buildGroupRow(row) : nullptr;
                                                  },
                                                  .rowHeight = 44,
                                                  .fixedWidths = std::move(fixed)},
                                                 nullptr);
    m_table->setObjectName(QStringLiteral("groupTable"));
    const master_list::Rows rows = master_list::tableRows(m_table, QStringLiteral("groupTableScroll"), {.scrollController = m_tableScroll}, body);
    // Nothing on this page loads further rows while scrolling, so the table's load-more indicator
    // stays out of sight.
    rows.loadingMore->hide();
    m_bodyRows = rows.rows;
    m_bodyStates->addWidget(m_bodySpinner);
    m_bodyStates->addWidget(m_bodyEmpty);
    m_bodyStates->addWidget(m_bodyRows);
    // Runs again when the loading flag, the group list or the search changes. It comes after the
    // three states are in the stack, since presentDesktop switches among them.
    bx::obx(body, [self] {
        if (self)
            self->presentDesktop();
    });
    // The highlighted row follows the shared index.
    bx::obx(m_table, [self] {
        if (!self || !self->m_list)
            return;
        (void)self->m_list->selectedTableRowIndex();
        // The index was read just above, with its value dropped, purely to subscribe to it. The
        // null scope then ends tracking, so whatever the row builders read during the refresh does
        // not become a trigger of this effect.
        const bx::detail::RxTrackingScope untracked(nullptr);
        if (self->m_table)
            self->m_table->refreshRows();
    });
    return body;
}

// Builds the heads from columns() again so that the cells line up with the table's header.
QWidget* AccountGroupListScreen::_buildGroupRow(const GroupTableRow& row)
{
    const QPointer<AccountGroupListScreen> self(this);
    QList<WebTableView::ColumnHead> heads;
    const QList<TableColumnDetail> details = columns();
    for (const TableColumnDetail& d : details)
        heads.append({d.title, d.flex.value_or(1), d.textAlign, d.width});
    // The title test matters: a title's flatIndex is -1, the same as "no row selected", so without
    // it the titles would be highlighted whenever nothing is. peek is enough because the effect in
    // buildTableBody refreshes the rows on a change.
    const bool selected = !row.isTitle && m_list && m_list->selectedTableRowIndex.peek() == row.flatIndex;
    // Copied for the click handler, which can run long after the `row` reference has ended.
    const AccountMasterData group = row.group;
    const int index = row.flatIndex;
    return new GroupTableRowView(row, heads, selected, [self, group, index] {
        if (!self)
            return;
        // A clicked row becomes the keyboard's row, as the keys would make it.
        if (self->m_list && !isSystem(group))
            self->m_list->selectedTableRowIndex.set(index);
        // System groups arrive here too, without having moved the highlight; _onAddEdit answers
        // them with a notice.
        self->_onAddEdit(group);
    });
}

void AccountGroupListScreen::presentDesktop()
{
    // The loading flag is read first and unconditionally, so the calling effect stays subscribed
    // to it even while rows are on show.
    const bool loading = m_c ? m_c->isLoading() : false;
    // Read from the rows themselves: the table's model may not have followed them yet.
    const bool none = !m_list || sectionsOf(m_list->groupNameList(), (*searchText)()).isEmpty();
    // The values to follow have been read by now; switching pages below must not add more
    // dependencies.
    const bx::detail::RxTrackingScope untracked(nullptr);
    // Rows win over loading, so a refresh leaves the table in view. The spinner appears when there
    // are no rows and a load is running, the message when there are none and it is not, for
    // example after a search without a match.
    if (!none)
        m_bodyStates->setCurrentWidget(m_bodyRows);
    else
        m_bodyStates->setCurrentWidget(loading ? m_bodySpinner : m_bodyEmpty);
}

QWidget* AccountGroupListScreen::_buildMobileLayout()
{
    const QPointer<AccountGroupListScreen> self(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("groupListMobile"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ExportMenuArgs menu;
    menu.title = QStringLiteral("Account Group Detail");
    menu.iconColor = AppColors::color(AppColors::primaryColor);
    // Returns a separate closure for each menu entry. Format and mode are captured by value
    // because the references end with this call.
    const auto exportAs = [self](const QString& format, const QString& mode) {
        return [self, format, mode] {
            if (self && self->m_c)
                bx::startDetached(self->m_c->exportTo(format, mode), QStringLiteral("export groups"));
        };
    };
    menu.onExcel = exportAs(QStringLiteral("excel"), QStringLiteral("download"));
    menu.onPdf = exportAs(QStringLiteral("pdf"), QStringLiteral("download"));
    menu.onPrint = exportAs(QStringLiteral("pdf"), QStringLiteral("print"));
    menu.onWhatsapp = exportAs(QStringLiteral("pdf"), QStringLiteral("whatsapp"));
    QWidget* exportButton = CardActionHelper::buildExportMenu(std::move(menu));
    exportButton->setObjectName(QStringLiteral("groupExportMenu"));
    column->addWidget(customAppBar(page, QStringLiteral("Account Group Detail"), {.actions = {exportButton}, .forceShowOnWeb = true}));

    auto* holder = new QWidget(page);
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // Sections are taken with an empty search, so text typed in the desktop field does not hide
    // groups here. The list follows the controllers through its bound values, and both tap and
    // long press go through the same system-group checks as the desktop.
    m_mobileList = new GenericAccountListLayout<AccountMasterData>(
        {.columns = columns(),
         .sections = bx::Bound<QList<SectionData<AccountMasterData>>>::of(m_list.data(), [](CustomListController* l) { return sectionsOf(l->groupNameList(), QString()); }),
         .itemBuilder = [](const AccountMasterData& g) { return cellsOf(g); },
         .isLoading = bx::Bound<bool>::of(m_c.data(), [](AccountGroupController* c) { return c->isLoading(); }),
         .onRefresh = [self]() -> QCoro::Task<void> { return self && self->m_c ? self->m_c->fetchGroups() : bx::finishedTask(); },
         .onItemTap = [self](const AccountMasterData& g) { if (self) self->_onAddEdit(g); },
         .onItemLongPress = [self](const AccountMasterData& g, const QPoint& at) { if (self) self->_showGroupOptions(g, at); }},
        holder);
    // The list is alone in the grid and fills the holder, which leaves the button free to float
    // above it.
    grid->addWidget(m_mobileList, 0, 0);
    auto* plus = new QToolButton(holder);
    plus->setObjectName(QStringLiteral("addGroupFab"));
    plus->setFixedSize(56, 56);
    plus->setCursor(Qt::PointingHandCursor);
    plus->setToolTip(QStringLiteral("Add Group"));
    plus->setIcon(menuIcon(QStringLiteral("add"), Qt::white));
    plus->setIconSize(QSize(26, 26));
    // A radius of 28 is half of the 56 pixel size, which makes the square button a circle.
    plus->setStyleSheet(QStringLiteral("QToolButton { background: #3E3C98; border: none; border-radius: 28px; }"
                                       "QToolButton:hover, QToolButton:focus { background: #34327F; }"));
    connect(plus, &QToolButton::clicked, this, [self] { if (self) self->_onAddEdit(); });
    // Floating over the list's lower right corner, outside the layout.
    new CornerPin(plus, 16);
    column->addWidget(holder, 1);
    return page;
}

// Called from the constructor, the width watcher and showEvent, so it must bear repeated calls:
// the current layout is set each time, the shortcuts are touched just on a change. An inline form
// left open stays in the hidden desktop layout and is there again when the window widens.
void AccountGroupListScreen::followWidth()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    // m_wide starts out false and the stack already has a current widget when the constructor
    // calls this. Opening narrow is thus no change, with no shortcuts to remove yet, while opening
    // wide is one and registers them.
    const bool changed = wide != m_wide || !m_layouts->currentWidget();
    m_wide = wide;
    m_layouts->setCurrentWidget(wide ? m_desktop : m_mobile);
    if (!changed)
        return;
    if (wide)
        registerShortcuts();
    else
        WebShortcutHelper::instance().unregister(this);
}

void AccountGroupListScreen::registerShortcuts()
{
    const QPointer<AccountGroupListScreen> self(this);
    // The callback receives the configuration beneath this page and returns it with the page's own
    // entries laid over it, so keys not named here keep their earlier meaning. With the screen
    // gone it hands the lower one back untouched.
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        if (!self)
            return beneath;
        return beneath.copyWith({.onAdd = [self] { if (self) self->_onAddEdit(); },
                                 .onRefresh = [self] { if (self && self->m_c) bx::startDetached(self->m_c->fetchGroups(), QStringLiteral("refresh groups")); },
                                 .onNextRow = [self] { if (self) self->nextRow(); },
                                 .onPreviousRow = [self] { if (self) self->previousRow(); },
                                 .onOpenSelectedRow = [self] { if (self) self->openSelectedRow(); },
                                 .activeScrollController = self->m_tableScroll,
                                 .addLabel = QStringLiteral("Add Group"),
                                 .isListPage = true});
    });
}

void AccountGroupListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The width may have changed between construction and the first show.
    followWidth();
    if (m_started)
        return;
    // Set before the work is queued, so hiding and showing the screen again before the frame ends
    // does not start a second load.
    m_started = true;
    const QPointer<AccountGroupListScreen> self(this);
    // Waiting until after the frame keeps the loading state from changing in the middle of the
    // show event.
    bx::afterFrame(this, [self] {
        if (!self || !self->m_c)
            return;
        bx::startDetached(self->m_c->fetchGroups(), QStringLiteral("groups"));
        bx::startDetached(self->m_c->fetchUnderGroups(), QStringLiteral("under groups"));
    });
}

// ---- keyboard ----

void AccountGroupListScreen::nextRow()
{
    if (!m_list)
        return;
    // Counted afresh on each key press, so the limit follows the current search. With three rows
    // `last` is 2: from -1 the index goes to 0, and at 2 it stays. With no rows `last` is -1 and
    // nothing is selected.
    const int last = int(_flattenedList().size()) - 1;
    const int at = m_list->selectedTableRowIndex.peek();
    if (at < last)
        m_list->selectedTableRowIndex.set(std::max(0, at + 1));
}

void AccountGroupListScreen::previousRow()
{
    if (!m_list)
        return;
    // Stops at row 0 and leaves -1 alone, so this key does not start a selection.
    if (const int at = m_list->selectedTableRowIndex.peek(); at > 0)
        m_list->selectedTableRowIndex.set(at - 1);
}

void AccountGroupListScreen::openSelectedRow()
{
    if (!m_list)
        return;
    const QList<AccountMasterData> rows = _flattenedList();
    // The upper bound is needed because a search or refetch can shorten the list while the index
    // keeps its old value; such an index opens nothing.
    if (const int at = m_list->selectedTableRowIndex.peek(); at >= 0 && at < rows.size())
        _onAddEdit(rows[at]);
}

// ---- actions ----

void AccountGroupListScreen::_onAddEdit(std::optional<AccountMasterData> group)
{
    // An empty `group` means a new one. The system check comes before the layout is chosen, so
    // clicks, keys, taps and the menu are all covered by it.
    if (group && isSystem(*group)) {
        ModernToast::showInfo(QStringLiteral("System Group Cannot be edited or deleted"), this);
        return;
    }
    if (!m_wide) {
        bx::startDetached(openFormPage(group), QStringLiteral("group form page"));
        return;
    }
    const QPointer<AccountGroupListScreen> self(this);
    // Any form still open is closed first, so the stack holds at most one. Its unsaved input goes
    // with it.
    _closeForm();
    // Created without a parent; addWidget below places it under the desktop widget, which then
    // owns it.
    m_inlineForm = new GroupForm({.group = group,
                                  .isInline = true,
                                  .onSaved = [self] {
                                      if (!self)
                                          return;
                                      // The list is fetched again before the form closes; the
                                      // fetch is detached, so the table may show the old rows
                                      // until it finishes.
                                      if (self->m_c)
                                          bx::startDetached(self->m_c->fetchGroups(), QStringLiteral("groups after save"));
                                      self->_closeForm();
                                  },
                                  .onClose = [self] { if (self) self->_closeForm(); }});
    // The form paints its own white background instead of letting the page colour through.
    m_inlineForm->setAutoFillBackground(true);
    QPalette white = m_inlineForm->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_inlineForm->setPalette(white);
    m_desktopStates->addWidget(m_inlineForm);
    m_desktopStates->setCurrentWidget(m_inlineForm);
}

void AccountGroupListScreen::_closeForm()
{
    if (!m_inlineForm)
        return;
    // The member is cleared before the stack is touched, so a nested call stops at the check
    // above. That check also makes closing harmless when no form is open.
    GroupForm* form = m_inlineForm;
    m_inlineForm = nullptr;
    m_desktopStates->setCurrentWidget(m_tablePage);
    // removeWidget takes the form out of the layout but leaves it a child of the desktop widget,
    // hence the hide that follows.
    m_desktopStates->removeWidget(form);
    form->hide();
    // This is usually reached from the form's own onSaved or onClose callback, so deletion has to
    // wait until control is back in the event loop.
    form->deleteLater();
    // The page's keys come back to the table.
    if (m_wide)
        registerShortcuts();
}

// The group is taken by value so that it lives in the coroutine across the wait. A page left
// without a true result causes no refetch.
QCoro::Task<void> AccountGroupListScreen::openFormPage(std::optional<AccountMasterData> group)
{
    const QPointer<AccountGroupListScreen> self(this);
    const QVariant result = co_await AppNavigation::to([group] { return new GroupForm({.group = group}); });
    // The screen can be destroyed while the form page is open, so both pointers are tested after
    // the wait.
    if (self && self->m_c && result.toBool())
        co_await self->m_c->fetchGroups();
}

void AccountGroupListScreen::_onDelete(const AccountMasterData& group)
{
    // The same rule as in _onAddEdit, checked before any question is asked.
    if (isSystem(group)) {
        ModernToast::showInfo(QStringLiteral("System Group Cannot be edited or deleted"), this);
        return;
    }
    bx::startDetached(confirmDelete(group), QStringLiteral("delete group"));
}

// Takes a copy because the menu's group may be gone by the time the dialog is answered.
QCoro::Task<void> AccountGroupListScreen::confirmDelete(AccountMasterData group)
{
    const QPointer<AccountGroupListScreen> self(this);
    const QString message = QStringLiteral("Are you sure you want to delete ") + group.name.value_or(QString()) + QLatin1Char('?');
    const QVariant answer = co_await AppDialogHelper::getDialog(new YesNoDialog(QStringLiteral("Delete Group"), message, QStringLiteral("Delete"), QStringLiteral("Cancel")));
    // An answer that does not convert to true, such as an empty one, counts as no.
    if (!answer.toBool() || !self || !self->m_c)
        co_return;
    // Started as a task of its own, so this coroutine ends without waiting for the deletion.
    bx::startDetached(self->m_c->deleteGroup(group.id.value_or(0), self), QStringLiteral("group delete"));
}

// Returns at once, with the menu still open. A press at (200, 300) opens it at (180, 320), below
// and to the left of the finger.
QMenu* AccountGroupListScreen::_showGroupOptions(const AccountMasterData& group, const QPoint& globalPos)
{
    const QPointer<AccountGroupListScreen> self(this);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("groupOptionsMenu"));
    // The menu deletes itself when it closes, so callers must not keep the returned pointer beyond
    // that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E5E7EB; border-radius: 12px; padding: 6px; }"
                                       "QMenu::item { padding: 10px 18px 10px 10px; border-radius: 8px; color: #111827; }"
                                       "QMenu::item:selected { background: #F3F4F6; }"));
    QAction* edit = menu->addAction(menuIcon(QStringLiteral("edit"), QColor(0xFF374151)), QStringLiteral("Edit"));
    // The group is captured by value, since the caller's reference may end before an entry is
    // chosen.
    connect(edit, &QAction::triggered, this, [self, group] { if (self) self->_onAddEdit(group); });
    QAction* remove = menu->addAction(menuIcon(QStringLiteral("delete_outline"), AppColors::color(AppColors::red700)), QStringLiteral("Delete"));
    connect(remove, &QAction::triggered, this, [self, group] { if (self) self->_onDelete(group); });
    // Anchored on a 40 by 40 square at the press.
    menu->popup(globalPos + QPoint(-20, 20));
    return menu;
}
