#pragma once
// The left column of the desktop shell: the brand block (business name and kind, or the
// branch drop-down) over the role's menu, filtered on every build. 64 pixels wide as an icon
// rail, 260 as a labelled menu; the width animates between the two.

#include "app/web/web_menu_data.h"
#include "app/web/widgets/expandable_nav_item.h"
#include "platform/state/worker.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

class WebSidebar : public QWidget {
    Q_OBJECT
public:
    struct Props {
        int selectedIndex = 0;
        std::function<void(int)> onItemSelected;
        QList<WebNavItem> navItems;
        QString businessName;
        QString branchTypeLabel;
        bool isCollapsed = false;
        // Shown in place of the brand text while the business has two or more branches.
        QPointer<QWidget> branchSelector;
    };

    enum class BrandKind { Retail, Service, Business };
    struct Brand {
        BrandKind kind;
        QString icon;
        QColor color;
    };
    // The kind a branch label names (case ignored): retail before service before business.
    static Brand brandFor(const QString& branchTypeLabel);

    explicit WebSidebar(Props props, QWidget* parent = nullptr);

    // The scaffold's rebuild; the width animates when the collapse flag changes.
    void setProps(Props props);
    const Props& props() const { return m_props; }
    bool isCollapsed() const { return m_props.isCollapsed; }

    // The brand block and the row list, as now shown.
    QWidget* brandBlock() const { return m_brand; }
    QWidget* rowList() const { return m_rows; }

    QWidget* _buildNavItem(const WebNavItem& item, bool isSelected, bool isCollapsed, int depth = 0);
    void _buildBrand(bool isCollapsed, bool showBranchSelector);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildRows();
    // Builds the rows and follows what they read; see the definition.
    void followRows();
    void rebuildBrand();
    void animateWidth(int to);
    int panelWidth(bool collapsed) const;
    std::shared_ptr<ExpandableNavItem::State> groupState(const QString& path);

    Props m_props;
    int m_shadowWidth = 0;
    QWidget* m_brand = nullptr;
    QWidget* m_brandContent = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rows = nullptr;
    QVariantAnimation* m_widthAnimation = nullptr;
    bx::Rx<int> m_revision{0};
    bx::Worker m_rowsReaction;
    // A rebuild of the rows is queued for the next turn.
    bool m_rowsPending = false;
    QHash<QString, std::shared_ptr<ExpandableNavItem::State>> m_groups;
    QString m_groupPath; // of the group being built
};
