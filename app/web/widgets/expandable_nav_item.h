#pragma once
// A group of sidebar rows: a header that folds its rows open and shut. A group opens itself
// when one of its rows becomes active (a page opened, another tab selected) and never shuts
// itself; only a tap on the header shuts it. Its open state outlives the sidebar's rebuilds.

#include "app/web/web_menu_data.h"

#include <QWidget>

#include <functional>
#include <memory>

class WebNavRow;

class ExpandableNavItem : public QWidget {
    Q_OBJECT
public:
    // What survives the sidebar's rebuilds of one group.
    struct State {
        bool initialised = false;
        bool expanded = false;
        QString lastRoute;
        int lastSelectedIndex = 0;
    };
    using BuildChild = std::function<QWidget*(const WebNavItem& row, bool selected, bool collapsed, int depth)>;

    struct Props {
        WebNavItem item;
        bool isSelected = false;
        bool isCollapsed = false;
        int selectedIndex = 0;
        std::function<void(int)> onItemSelected;
        BuildChild buildChild;
        int depth = 0;
        std::shared_ptr<State> state = std::make_shared<State>();
    };

    explicit ExpandableNavItem(Props props, QWidget* parent = nullptr);

    bool isExpanded() const { return m_props.state->expanded; }
    bool isHighlighted() const;
    WebNavRow* header() const { return m_header; }
    // The rows shown inside, or nullptr in the collapsed rail.
    QWidget* childArea() const { return m_children; }

    bool _hasSelectedChild() const;

    // The selection rule of every row: its tab is the current one (100 also while tab 0 is
    // current) and no page is open in the nested navigator.
    static bool isRowSelected(const WebNavItem& row, int selectedIndex);
    // Selected, or its route is the open page, or (a group) one of its rows is, at any depth.
    static bool isRowActive(const WebNavItem& row, int selectedIndex);

private:
    void onHeaderTapped();

    Props m_props;
    WebNavRow* m_header = nullptr;
    QWidget* m_children = nullptr;
};
