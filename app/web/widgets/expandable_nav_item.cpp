/*
 * Builds one foldable group of the sidebar: a header row above child rows made by the caller's
 * buildChild. Whether the group is open lives in the shared State and not in the widget, so the
 * constructor first brings that state up to date and then builds header and rows from it. What
 * counts as active is worked out from the selected tab and the global activeNestedRoute. A tap on
 * the header flips the state, shows or hides the rows, and then may run the item's own action and
 * switch tabs.
 */
#include "app/web/widgets/expandable_nav_item.h"

#include "app/web/widgets/web_nav_row.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

bool ExpandableNavItem::isRowSelected(const WebNavItem& row, int selectedIndex)
{
    // An open nested page outranks the tabs: while a route is set, no row is selected, whatever
    // its tab.
    if (!row.tabIndex || !WebMenuData::activeNestedRoute.value().isEmpty())
        return false;
    return *row.tabIndex == selectedIndex || (*row.tabIndex == 100 && selectedIndex == 0);
}

bool ExpandableNavItem::isRowActive(const WebNavItem& row, int selectedIndex)
{
    if (isRowSelected(row, selectedIndex))
        return true;
    const QString& active = WebMenuData::activeNestedRoute.value();
    if (row.route && !active.isEmpty() && *row.route == active)
        return true;
    for (const WebNavItem& child : row.children) {
        if (isRowActive(child, selectedIndex))
            return true;
    }
    return false;
}

ExpandableNavItem::ExpandableNavItem(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("navGroup:") + m_props.item.label.value_or(QString()));
    State& state = *m_props.state;
    const bool hasActive = _hasSelectedChild();
    const QString route = WebMenuData::activeNestedRoute.value();
    if (!state.initialised) {
        state.initialised = true;
        state.expanded = m_props.item.initiallyExpanded || hasActive;
    } else if (hasActive && (state.lastRoute != route || state.lastSelectedIndex != m_props.selectedIndex)) {
        // Only a changed route or tab opens the group again. One shut by hand stays shut through a
        // rebuild with the same route and index, even though its row is still active.
        state.expanded = true;
    }
    // Recorded on each build, also when no row is active, so the next build compares with this
    // one.
    state.lastRoute = route;
    state.lastSelectedIndex = m_props.selectedIndex;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new WebNavRow({.icon = m_props.item.icon,
                              .label = m_props.item.label.value_or(QString()),
                              .active = isHighlighted(),
                              .collapsed = m_props.isCollapsed,
                              .depth = m_props.depth,
                              .isGroup = true,
                              .open = state.expanded},
                             this);
    m_header->setObjectName(QStringLiteral("navRow:") + m_props.item.label.value_or(QString()));
    connect(m_header, &QAbstractButton::clicked, this, [this] { onHeaderTapped(); });
    layout->addWidget(m_header);

    // The collapsed rail never shows rows inside groups.
    if (m_props.isCollapsed || !m_props.buildChild)
        return;
    // Stays null in the collapsed rail or without buildChild, so the tap handler has to test it.
    m_children = new QWidget(this);
    auto* rows = new QVBoxLayout(m_children);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Children get the strict rule: a row whose route is the open page is passed as not selected,
    // though it still highlights this group.
    for (const WebNavItem& child : m_props.item.children)
        rows->addWidget(m_props.buildChild(child, isRowSelected(child, m_props.selectedIndex), m_props.isCollapsed, m_props.depth + 1));
    m_children->setVisible(state.expanded);
    layout->addWidget(m_children);
}

bool ExpandableNavItem::_hasSelectedChild() const
{
    const QString& active = WebMenuData::activeNestedRoute.value();
    // The label decides here: the "Home" group never counts as active while a nested page is open,
    // even if one of its rows has that route.
    if (m_props.item.label == QStringLiteral("Home") && !active.isEmpty())
        return false;
    for (const WebNavItem& child : m_props.item.children) {
        if (isRowActive(child, m_props.selectedIndex))
            return true;
    }
    return false;
}

bool ExpandableNavItem::isHighlighted() const { return m_props.isSelected || _hasSelectedChild(); }

void ExpandableNavItem::onHeaderTapped()
{
    State& state = *m_props.state;
    state.expanded = !state.expanded;
    const bool opened = state.expanded;
    m_header->setOpen(opened);
    if (m_children)
        m_children->setVisible(opened);
    if (opened && m_children) {
        // Bring the rows just opened into view.
        QTimer::singleShot(0, this, [this] {
            // Delayed until the event loop runs again, so the layout can first give the opened
            // rows their height. Only the nearest scroll area moves, with 8 pixels to spare above
            // and below.
            for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(p)) {
                    area->ensureWidgetVisible(this, 0, 8);
                    return;
                }
            }
        });
    }
    // Copies: a tab switch may rebuild the sidebar, and this group with it.
    const WebNavItem item = m_props.item;
    const auto select = m_props.onItemSelected;
    if (item.onTap)
        item.onTap();
    // The route is cleared before the tab is chosen, because isRowSelected() refuses every row
    // while a route is set.
    const auto selectTab = [&select](int tab) {
        WebMenuData::activeNestedRoute.set(QString());
        if (select)
            select(tab);
    };
    // A group with a tab of its own selects it on each tap, whether that tap opened or shut the
    // group.
    if (item.tabIndex) {
        selectTab(*item.tabIndex);
        return;
    }
    if (!opened)
        return;
    // Opening a group without a tab selects its first direct child that has one; rows further down
    // are not searched.
    for (const WebNavItem& child : item.children) {
        if (child.tabIndex) {
            selectTab(*child.tabIndex);
            return;
        }
    }
}
