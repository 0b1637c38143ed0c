#include "app/screens/home/role_home_page.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/helper/branch_appbar_dropdown.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/web_scaffold.h"
#include "app/web/widgets/web_shell_style.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The role's tab controller as the navigation reaches it, unless the role's own shell
// controller is registered already.
template<RoleShell R>
class TabSlot : public QObject, public RoleShellAccess<R> {
public:
    explicit TabSlot(std::function<void(int)> select) : m_select(std::move(select))
    {
        if (!FeatureSlot<RoleShellAccess<R>>::get())
            m_slot.emplace(this);
    }
    void changeIndex(int index) override { m_select(index); }

private:
    std::function<void(int)> m_select;
    std::optional<typename FeatureSlot<RoleShellAccess<R>>::Registration> m_slot;
};

std::unique_ptr<QObject> tabSlotFor(RoleShell role, std::function<void(int)> select)
{
    switch (role) {
    case RoleShell::Garage:
        return std::make_unique<TabSlot<RoleShell::Garage>>(std::move(select));
    case RoleShell::GarageEmployee:
        return std::make_unique<TabSlot<RoleShell::GarageEmployee>>(std::move(select));
    case RoleShell::Shop:
        return std::make_unique<TabSlot<RoleShell::Shop>>(std::move(select));
    case RoleShell::ShopEmployee:
        return std::make_unique<TabSlot<RoleShell::ShopEmployee>>(std::move(select));
    case RoleShell::UsedVehicleDealer:
        return std::make_unique<TabSlot<RoleShell::UsedVehicleDealer>>(std::move(select));
    case RoleShell::Customer:
        return std::make_unique<TabSlot<RoleShell::Customer>>(std::move(select));
    case RoleShell::Salesman:
        return std::make_unique<TabSlot<RoleShell::Salesman>>(std::move(select));
    }
    return nullptr;
}

QList<std::pair<int, QString>> homeTabs(const QStringList& subTabs)
{
    QList<std::pair<int, QString>> tabs;
    for (int i = 0; i < subTabs.size(); ++i)
        tabs.append({100 + i, subTabs[i]});
    tabs.append({1, QStringLiteral("Marketplace")});
    tabs.append({4, QStringLiteral("Dashboard")});
    return tabs;
}


QWidget* placeholderTab(const QString& title, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("tab:") + title);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(6);
    auto* heading = new QLabel(title, page);
    heading->setObjectName(QStringLiteral("tabTitle"));
    textStyleW700(QColor::fromRgba(WebShellStyle::kTitleText), 22).applyTo(heading);
    auto* note = new QLabel(QStringLiteral("This part of the home is on its way."), page);
    textStyleW400(QColor::fromRgba(WebShellStyle::kMutedText), 14).applyTo(note);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}

} // namespace

RoleHomePage::Config RoleHomePage::garage()
{
    return {.role = RoleShell::Garage,
            .menu = &WebMenuData::getGarageNavItems,
            .userRole = QStringLiteral("Admin"),
            .tabs = homeTabs({QStringLiteral("Job Card"), QStringLiteral("Reminder"), QStringLiteral("Appointment"), QStringLiteral("Inquiry"),
                              QStringLiteral("Salesmen Access"), QStringLiteral("Order")})};
}

RoleHomePage::Config RoleHomePage::garageEmployee()
{
    Config c = garage();
    c.role = RoleShell::GarageEmployee;
    c.menu = &WebMenuData::getEmployeeNavItems;
    c.userRole = QStringLiteral("Employee");
    return c;
}

RoleHomePage::Config RoleHomePage::shop()
{
    return {.role = RoleShell::Shop,
            .menu = &WebMenuData::getShopNavItems,
            .userRole = QStringLiteral("Admin"),
            .tabs = homeTabs({QStringLiteral("Job Card"), QStringLiteral("Reminder"), QStringLiteral("Inquiry"), QStringLiteral("Salesmen Access"),
                              QStringLiteral("Order")})};
}

RoleHomePage::Config RoleHomePage::shopEmployee()
{
    return {.role = RoleShell::ShopEmployee,
            .menu = &WebMenuData::getShopEmployeeNavItems,
            .userRole = QStringLiteral("Employee"),
            .tabs = homeTabs({QStringLiteral("Job Card"), QStringLiteral("Reminder"), QStringLiteral("Inquiry"), QStringLiteral("Order")})};
}

RoleHomePage::Config RoleHomePage::usedVehicleDealer()
{
    return {.role = RoleShell::UsedVehicleDealer,
            .menu = &WebMenuData::getUsedVehicleDealerNavItems,
            .userRole = std::nullopt,
            .tabs = {{0, QStringLiteral("Home")}, {1, QStringLiteral("Marketplace")}, {2, QStringLiteral("Buy/Sell")}, {4, QStringLiteral("Dashboard")}},
            .offersNewJobCard = false,
            .showsUser = false,
            .businessName = QStringLiteral("Brontivex"),
            .branchTypeLabel = QStringLiteral("Used Vehicle Dealer")};
}

RoleHomePage::RoleHomePage(Config config, int initialTab, QWidget* parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("roleHomePage"));
    m_selected.set(initialTab);
    m_tabSlot = tabSlotFor(m_config.role, [this](int index) { changeIndex(index); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The session's profile and branches, held for the whole session.
    if (m_config.showsUser) {
        auto* holder = bx::findOrPut<ProfileDetailController>([] { return new ProfileDetailController; }, {}, true);
        bx::startDetached(holder->fetchUserProfile(false, true), QStringLiteral("home profile"));
    }
    if (m_config.role == RoleShell::GarageEmployee || m_config.role == RoleShell::ShopEmployee)
        bx::findOrPut<EmployeePermissionController>([] { return new EmployeePermissionController; });
    BranchProfileController* branches = BranchProfileController::findOrCreate(true);
    bx::startDetached(branches->fetchBranchList({.reset = true}), QStringLiteral("home branches"));

    new WindowWidthWatcher(this, [this] { layoutForWidth(); });
    layoutForWidth();
    bx::obx(this, [this] { rebuildScaffold(); });
}

RoleHomePage::~RoleHomePage()
{
    if (m_branchSelector && !m_branchSelector->parent())
        delete m_branchSelector.data();
}

void RoleHomePage::changeIndex(int index) { m_selected.set(index); }

QWidget* RoleHomePage::makeBranchSelector(const std::optional<GetBranchListBranchs>& active)
{
    BranchHolderAccess* holder = FeatureSlot<BranchHolderAccess>::get();
    auto* branches = bx::findOrNull<BranchProfileController>();
    if (!holder || !branches)
        return nullptr;
    auto* selector = new BranchAppbarDropdown(holder, active, [branches = QPointer(branches)](const GetBranchListBranchs& chosen) {
        if (branches)
            bx::startDetached(BranchChangeHelper::changeBranch(chosen, &branches->selectedBranch, nullptr, nullptr, branches),
                              QStringLiteral("change branch"));
    });
    selector->setObjectName(QStringLiteral("branchSelector"));
    return selector;
}

int RoleHomePage::initialTabFromRoute()
{
    const QVariant tab = bx::Navigation::arguments().toMap().value(QStringLiteral("initialTab"));
    bool ok = false;
    const int index = tab.toInt(&ok);
    return ok ? index : 0;
}

QString RoleHomePage::titleOf(int index) const
{
    const int shown = index == 0 && !m_config.tabs.isEmpty() && m_config.tabs.first().first == 100 ? 100 : index;
    for (const auto& [tab, title] : m_config.tabs) {
        if (tab == shown)
            return title;
    }
    return m_config.tabs.isEmpty() ? QString() : m_config.tabs.first().second;
}

QString RoleHomePage::shownTabTitle() const { return titleOf(m_selected.peek()); }

void RoleHomePage::layoutForWidth()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    if (wide && !m_scaffold) {
        if (m_compact)
            m_compact->deleteLater();
        m_body = new QStackedWidget;
        m_body->setObjectName(QStringLiteral("homeTabs"));
        for (const auto& [tab, title] : m_config.tabs)
            m_body->addWidget(placeholderTab(title, m_body));
        m_scaffold = new WebScaffold({.selectedIndex = m_selected.peek(), .navItems = m_config.menu(), .body = m_body}, this);
        layout()->addWidget(m_scaffold);
        rebuildScaffold();
    } else if (!wide && !m_compact) {
        if (m_scaffold) {
            if (m_branchSelector)
                m_branchSelector->setParent(nullptr);
            m_scaffold->hide();
            m_scaffold->deleteLater();
            m_scaffold = nullptr;
            m_body = nullptr;
        }
        m_compact = new QWidget(this);
        m_compact->setObjectName(QStringLiteral("compactHome"));
        auto* column = new QVBoxLayout(m_compact);
        column->setContentsMargins(20, 24, 20, 24);
        m_compactTitle = new QLabel(m_compact);
        m_compactTitle->setObjectName(QStringLiteral("tabTitle"));
        textStyleW700(QColor::fromRgba(WebShellStyle::kTitleText), 20).applyTo(m_compactTitle);
        m_compactTitle->setText(shownTabTitle());
        column->addWidget(m_compactTitle);
        column->addStretch();
        layout()->addWidget(m_compact);
    }
}

void RoleHomePage::rebuildScaffold()
{
    // Everything is read before the narrow layout returns, so the reaction follows it all.
    const int selected = m_selected.value();
    std::optional<QString> userName;
    QString businessName = m_config.businessName.value_or(QString());
    if (m_config.showsUser) {
        if (const auto* holder = bx::findOrNull<ProfileDetailController>()) {
            if (const auto& profile = holder->profile.value(); profile && profile->username && !profile->username->trimmed().isEmpty())
                userName = profile->username;
            const auto businesses = holder->businessProfiles.value();
            if (!businesses.isEmpty() && businesses.first().businessName)
                businessName = *businesses.first().businessName;
        }
    }
    if (businessName.trimmed().isEmpty())
        businessName = QStringLiteral("My Business");
    std::optional<GetBranchListBranchs> branch;
    if (BranchHolderAccess* holder = FeatureSlot<BranchHolderAccess>::get())
        branch = holder->activeBranch().value();
    QString branchLabel = m_config.branchTypeLabel.value_or(QString());
    if (branchLabel.isEmpty())
        branchLabel = BranchAppbarDropdown::typeLabel(branch);
    // The drop-down shows the branch it was made with: a new one for each active branch.
    const std::optional<qint64> branchId = branch ? branch->id : std::nullopt;
    if (!m_branchSelector || branchId != m_selectorBranchId) {
        if (m_branchSelector)
            m_branchSelector->deleteLater();
        m_branchSelector = makeBranchSelector(branch);
        m_selectorBranchId = branchId;
    }

    if (m_compactTitle && m_compact)
        m_compactTitle->setText(titleOf(selected));
    if (!m_scaffold)
        return;

    const int index = [&] {
        const QString title = titleOf(selected);
        for (int i = 0; i < m_config.tabs.size(); ++i) {
            if (m_config.tabs[i].second == title)
                return i;
        }
        return 0;
    }();
    if (m_body)
        m_body->setCurrentIndex(index);

    WebScaffold::Props props;
    props.selectedIndex = selected;
    props.onItemSelected = [this](int tab) { changeIndex(tab); };
    props.navItems = m_config.menu();
    props.body = m_body;
    props.onNotificationTap = [] {
        bx::startDetached(AppNavigation::toNamed(QStringLiteral("/notification")), QStringLiteral("open /notification"));
    };
    if (m_config.offersNewJobCard)
        props.onNewJobCard = [this] { changeIndex(100); };
    if (!m_config.showsUser)
        props.onNotificationTap = {};
    props.userName = userName;
    props.userRole = m_config.userRole;
    props.businessName = businessName;
    props.branchTypeLabel = branchLabel;
    props.branchSelector = m_branchSelector;
    m_scaffold->setProps(std::move(props));
}
