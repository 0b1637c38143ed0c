#pragma once
// The More tab every role shares. The role's own view owns the controllers and hands this
// screen a flat menu, a profile header, the logout action, the version, its refresh and the
// mode switches; the screen files the menu into fixed collapsible sections of icon tiles, adds
// "Login Devices", a search over every entry, the office helpline and the Logout button.
//
//   auto* more = new GenericMoreScreen({.title = "Dashboard", .profileHeaderBuilder = ..., .menuItems = items, ...});
//   more->setProps(...);   // the role's data changed: header, menu and cards are drawn again

#include "app/widget/screen/more/more_menu.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ContactUsController;
class DashboardSearchBar;
class QScrollArea;
class QVBoxLayout;
class RefreshIndicator;
class ScrollController;

// Where the screen puts its refresh indicator, so the role can start a refresh itself.
using RefreshIndicatorKey = std::shared_ptr<QPointer<RefreshIndicator>>;

// The profile card: the avatar box, the name ("Username" without one) with the role chip,
// and the edit button (disabled without `onEdit`).
class ProfileHeaderWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAvatarBox = 54;
    explicit ProfileHeaderWidget(MoreProfileData data, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class GenericMoreScreen : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        std::function<QWidget*()> profileHeaderBuilder{};
        QList<MoreMenuItem> menuItems{};
        std::function<void()> onLogout{};
        QString appVersion{};
        std::function<QCoro::Task<void>()> onRefresh{};
        RefreshIndicatorKey refreshIndicatorKey{};
        ScrollController* scrollController = nullptr; // the role's
        std::optional<CustomerModeToggle> customerModeToggle{};
        QList<BusinessModeToggleConfig> businessModeToggles{};
    };

    static constexpr int kDesktopColumns = 6;
    static constexpr int kNarrowColumns = 4;
    static constexpr int kTileGap = 4;
    static constexpr int kRowGap = 10;
    static constexpr int kBottomSpace = 136;
    static constexpr int kSearchWidth = 320;
    static constexpr QRgb kSubItemTint = 0x143E3C98; // the brand colour at 8 %
    static constexpr QRgb kBusinessIconColors[4] = {0xFF10B981, 0xFF3B82F6, 0xFFF59E0B, 0xFFEC4899};

    explicit GenericMoreScreen(Props props, QWidget* parent = nullptr);
    ~GenericMoreScreen() override;

    // The role's inputs changed: everything but the sections' open state, the search and the
    // scroll position is drawn again.
    void setProps(Props props);
    const Props& props() const { return m_props; }

    RefreshIndicator* refreshIndicator() const { return m_indicator; }
    DashboardSearchBar* searchBar() const { return m_search; }
    QScrollArea* scrollView() const { return m_scroll; }
    // Whether a section is open (an unknown one counts as open).
    bool isSectionExpanded(const QString& name) const { return _expandedSections.value(name, true); }

private:
    void _rebuild();
    QWidget* _buildAllMenuItems();
    QWidget* _buildMenuSection(const MoreMenuSection& section);
    QWidget* _buildGridItem(const MoreMenuItem& item, bool isSubItem, std::function<void()> onTap);
    void _tapItem(const MoreMenuItem& item);
    void _showSubItemsBottomSheet(MoreMenuItem item);
    QWidget* _buildHeaderToggles();
    QWidget* _buildToggleCard(const QString& title, const QString& subtitle, bool value, std::function<void(bool)> onToggle,
                              std::optional<QColor> iconColor, const QString& name);
    static QString _getToggleTitle(const QString& description) { return more_menu::toggleTitle(description); }
    QWidget* _buildOfficeHelpline();
    QWidget* _buildBottomSection();
    void _navigateToSearchResult(const DashboardSearchItem& entry);

    Props m_props;
    ContactUsController* _contactUsController = nullptr;
    QHash<QString, bool> _expandedSections;
    RefreshIndicator* m_indicator = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_headerSlot = nullptr;
    QWidget* m_togglesSlot = nullptr;
    QWidget* m_sectionsSlot = nullptr;
    QWidget* m_helplineSlot = nullptr;
    QWidget* m_bottomSlot = nullptr;
    QWidget* m_searchRow = nullptr;
    DashboardSearchBar* m_search = nullptr;
    std::vector<bx::Worker> m_sectionReactions;
    bx::Worker m_helplineReaction;
};
