/*
 * Drives the customer's shell from one shared value, the controller's currentIndex. Taps and the
 * back key go through onNavTap, which sets that index; two reactions then answer the change,
 * showIndex by building and raising the page and rebuildScaffold by giving the desktop menu new
 * props. The page stack is made once, and layoutForWidth moves it between the desktop scaffold and
 * the narrow column with its bottom bar, so pages keep their state when the window crosses the
 * width limit. Pages are built when first shown, each in a slot whose position is its tab number.
 */
#include "app/screens/user/first_screen_user.h"

#include "app/screens/home/customer_home_tab.h"
#include "app/screens/user/user_more.h"
#include "app/utils/helper/app_share_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/web/widgets/web_scaffold.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/user/ui/user_job_sheet_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/shop/generic_shop_screen.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb kSelected = 0xFF3E3C98;
constexpr QRgb kUnselected = 0xFF64748B;
// The bar's Order item shows the home's Order list.
constexpr int kOrderSubTab = 105;

// Matched to the bar's buttons by position, so the order must stay that of bottomBarTextsUser()
// and of the tab numbers.
const QStringList& barIcons()
{
    static const QStringList icons{QStringLiteral("home_outlined"), QStringLiteral("storefront_outlined"), QStringLiteral("add"),
                                   QStringLiteral("shopping_cart_outlined"), QStringLiteral("menu")};
    return icons;
}

QIcon barIcon(const QString& name, QRgb color)
{
    QPixmap pixmap(52, 52);
    // At ratio 2 the 52 pixels cover 26 logical units, which is the rectangle painted below and
    // the icon size of the bar's buttons.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(p, name, QRectF(0, 0, 26, 26), QColor::fromRgba(color));
    return QIcon(pixmap);
}

// Folds Home's sub-tab indexes into tab 0: 105 and 199 give 0, while 4 stays 4.
constexpr int tabOf(int index) { return index >= 100 ? 0 : index; }

WebNavItem navTab(const QString& label, const QString& icon, int index)
{
    WebNavItem item;
    item.label = label;
    item.icon = icon;
    item.tabIndex = index;
    return item;
}

} // namespace

// The position is the tab number that a click sends to onNavTap, and the text also ends up in the
// button's object name.
const QStringList& FirstScreenUser::bottomBarTextsUser()
{
    static const QStringList texts{QStringLiteral("Home"), QStringLiteral("Marketplace"), QStringLiteral("Job Card"), QStringLiteral("Order"),
                                   QStringLiteral("Dashboard")};
    return texts;
}

// Home (199) and Near Me (100) open the same home sub-tab but carry different numbers, so the menu
// can mark one without the other. Dashboard and Settings share 4. App Share has a callback in
// place of a tab, so it leaves the index alone.
QList<WebNavItem> FirstScreenUser::_buildWebNavItems()
{
    WebNavItem share;
    share.label = QStringLiteral("App Share");
    share.icon = QStringLiteral("share_outlined");
    share.onTap = [] { bx::startDetached(AppShareHelper::shareApp(), QStringLiteral("app share")); };
    return {navTab(QStringLiteral("Home"), QStringLiteral("home_outlined"), 199),
            navTab(QStringLiteral("Marketplace"), QStringLiteral("storefront_outlined"), 1),
            share,
            navTab(QStringLiteral("Dashboard"), QStringLiteral("dashboard_outlined"), 4),
            WebNavItem::divider(),
            navTab(QStringLiteral("Near Me"), QStringLiteral("location_on_outlined"), 100),
            navTab(QStringLiteral("Job Card"), QStringLiteral("assignment_outlined"), 101),
            navTab(QStringLiteral("Appointment"), QStringLiteral("calendar_month_outlined"), 102),
            navTab(QStringLiteral("Reminder Card"), QStringLiteral("schedule"), 103),
            navTab(QStringLiteral("Inquiry"), QStringLiteral("person_add_outlined"), 104),
            navTab(QStringLiteral("Order"), QStringLiteral("receipt_outlined"), 105),
            WebNavItem::divider(),
            navTab(QStringLiteral("Settings"), QStringLiteral("settings_outlined"), 4)};
}

FirstScreenUser::FirstScreenUser(QWidget* parent) : QWidget(parent), m_controller(bx::screenController<FirstScreenUserController>())
{
    setObjectName(QStringLiteral("firstScreenUser"));
    // userName() merely looks this controller up and falls back when it finds none, so it is
    // requested here first.
    bx::screenController<ProfileDetailController>();

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("shellScreens"));
    // An explicit minimum takes the place of the pages' own minimum size in the layout, so a wide
    // page cannot stop the window from shrinking. Zero would count as not set.
    m_stack->setMinimumSize(1, 1);
    // All slots are added empty up front, which keeps stack position and tab number equal whatever
    // order the pages are built in.
    for (int i = 0; i < kTabCount; ++i) {
        auto* slot = new QWidget;
        slot->setObjectName(QStringLiteral("shellSlot%1").arg(i));
        auto* column = new QVBoxLayout(slot);
        column->setContentsMargins(0, 0, 0, 0);
        m_slots[std::size_t(i)] = slot;
        m_stack->addWidget(slot);
    }

    // A fresh entry without a tab asked for starts on Home.
    int initial = 0;
    const QVariantMap args = bx::Navigation::arguments().toMap();
    // Only integer arguments count; a tab passed as text leaves the shell on Home. subTab matters
    // for Home alone: initialTab 0 with subTab 5 becomes index 105.
    if (const QVariant tab = args.value(QStringLiteral("initialTab")); tab.typeId() == QMetaType::Int || tab.typeId() == QMetaType::LongLong) {
        initial = tab.toInt();
        const QVariant sub = args.value(QStringLiteral("subTab"));
        if (initial == 0 && (sub.typeId() == QMetaType::Int || sub.typeId() == QMetaType::LongLong))
            initial = 100 + sub.toInt();
    }
    // The controller outlives the shell, so without this a new shell would open on the tab the
    // previous one was left on.
    m_controller->changeIndex(initial);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setObjectName(QStringLiteral("shellBackShortcut"));
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (!m_wide)
                handleBackKey();
        });
    }
    new WindowWidthWatcher(this, [this] { layoutForWidth(); });
    // Builds the first layout at once, so the stack has a host before the reactions below run.
    layoutForWidth();
    // The value() read, though its result is dropped, ties this reaction to the index; showIndex()
    // itself reads through peek().
    bx::obx(this, [this] {
        if (m_controller)
            m_controller->currentIndex.value();
        showIndex();
    });
    bx::obx(this, [this] { rebuildScaffold(); });
}

FirstScreenUser::~FirstScreenUser() = default;

int FirstScreenUser::currentIndex() const { return m_controller ? m_controller->currentIndex.peek() : 0; }

// Null for a tab out of range and also for one whose page has not been built yet.
QWidget* FirstScreenUser::screenAt(int tab) const { return tab >= 0 && tab < kTabCount ? m_screens[std::size_t(tab)].data() : nullptr; }

// Tab 3 has no page of its own, because onNavTap turns it into Home's Order sub-tab before the
// index is set.
QWidget* FirstScreenUser::buildScreen(int tab)
{
    switch (tab) {
    case 0:
        return new CustomerHomeTab;
    case 1:
        return new GenericShopScreen(QStringLiteral("Marketplace"), ShopScreenType::products, 0);
    case 2: {
        auto* drafts = bx::screenController<UserJobSheetController>();
        return new UserJobSheetForm(drafts);
    }
    case 4: {
        auto* more = new QWidget;
        more->setObjectName(QStringLiteral("webSettingsOrUserMore"));
        auto* column = new QVBoxLayout(more);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new UserMore(more));
        return more;
    }
    default:
        return nullptr;
    }
}

// Translates the tapped number before storing it: 3 becomes 105 in both layouts, and 0 becomes 199
// on desktop. The reactions on the index do the actual switching.
void FirstScreenUser::onNavTap(int index)
{
    WebMenuData::activeNestedRoute.set(QString());
    if (index == 3)
        index = kOrderSubTab;
    // The desktop menu marks Home by its own entry.
    if (index == 0 && ResponsiveHelper::isWebDesktop(this))
        index = 199;
    // Tapping Dashboard while it is open scrolls it to the top; the index would not change, so
    // there is nothing to switch.
    if (index == currentIndex() && tabOf(index) == 4) {
        UserMore::scrollToTop();
        return;
    }
    if (m_controller)
        m_controller->changeIndex(index);
}

// Undoes one layer per press: first the top overlay, then a page lying over the shell, then a tab
// other than Home. With index 0 and nothing on top, the press does nothing.
void FirstScreenUser::handleBackKey()
{
    if (bx::OverlayTracker::instance().closeTop())
        return;
    bx::Navigator* root = bx::Navigation::root();
    // Pops only when the current page is neither the shell nor a widget inside it, so the back key
    // cannot remove the shell itself.
    if (root && root->currentPage() && root->currentPage() != this && !isAncestorOf(root->currentPage()) && root->canPop()) {
        bx::Navigation::back();
        return;
    }
    if (currentIndex() != 0)
        onNavTap(0);
}

void FirstScreenUser::layoutForWidth()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    // m_wide starts false, so on a narrow first call the widths already agree; the check for an
    // existing host lets that call through to build one.
    if (wide == m_wide && (m_scaffold || m_narrow))
        return;
    m_wide = wide;
    // The narrow layout's back key; on a wide window Escape stays with menus, dialogs and pages.
    for (QShortcut* shortcut : findChildren<QShortcut*>(QStringLiteral("shellBackShortcut"), Qt::FindDirectChildrenOnly))
        shortcut->setEnabled(!wide);
    // The stack must leave its host before the host is deleted, since a Qt parent deletes its
    // children and the built pages would go with it.
    if (m_stack->parentWidget())
        m_stack->setParent(nullptr);
    if (m_scaffold) {
        m_scaffold->hide();
        m_scaffold->deleteLater();
        // deleteLater() runs only later, so the pointer is cleared by hand to keep other methods
        // from using the dying scaffold in between.
        m_scaffold = nullptr;
    }
    if (m_narrow) {
        m_narrow->hide();
        m_narrow->deleteLater();
        m_narrow = nullptr;
        m_bar = nullptr;
    }
    if (wide) {
        // Moves plain Home to the number of the menu's Home entry, so that the entry is marked.
        // Other indexes, 100 to 105 included, stay as they are.
        if (m_controller && currentIndex() == 0)
            m_controller->changeIndex(199);
        m_scaffold = new WebScaffold({.selectedIndex = currentIndex(), .body = m_stack}, this);
        layout()->addWidget(m_scaffold);
        // Fills in the menu, callbacks and names, which the constructor call above leaves out; a
        // width change alone need not touch a value that the reaction follows.
        rebuildScaffold();
    } else {
        auto* narrow = new QWidget(this);
        narrow->setObjectName(QStringLiteral("shellNarrow"));
        auto* column = new QVBoxLayout(narrow);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_stack, 1);
        m_narrow = narrow;
        buildBottomBar(narrow);
        layout()->addWidget(narrow);
    }
    // setParent(nullptr) hid the stack, and a new parent does not show it again.
    m_stack->show();
    // Needed for a new bottom bar as well: its buttons have no icons or selected mark until this
    // runs.
    showIndex();
}

void FirstScreenUser::buildBottomBar(QWidget* host)
{
    auto* bar = new QWidget(host);
    bar->setObjectName(QStringLiteral("shellBottomBar"));
    // Lets the style sheet's background and top border be drawn on a plain QWidget.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#shellBottomBar { background: white; border-top: 1px solid #E2E8F0; }"
                                      "QToolButton { border: none; font-size: 12px; color: %1; }"
                                      "QToolButton[selected=\"true\"] { color: %2; font-weight: 600; }")
                           .arg(QColor::fromRgba(kUnselected).name(), QColor::fromRgba(kSelected).name()));
    bar->setFixedHeight(70);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    const QPointer<FirstScreenUser> self(this);
    // Creation order matters: showIndex() finds the buttons again as children and takes their
    // position as the tab number.
    for (int i = 0; i < kTabCount; ++i) {
        const QString label = bottomBarTextsUser().value(i);
        auto* item = new QToolButton(bar);
        item->setObjectName(QStringLiteral("barSlot:") + label);
        item->setAccessibleName(label);
        item->setText(label);
        item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        item->setIconSize(QSize(26, 26));
        item->setCursor(Qt::PointingHandCursor);
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(item, &QToolButton::clicked, this, [self, i] {
            if (self)
                self->onNavTap(i);
        });
        row->addWidget(item, 1);
    }
    host->layout()->addWidget(bar);
    m_bar = bar;
}

void FirstScreenUser::showIndex()
{
    const int index = currentIndex();
    const int tab = tabOf(index);
    if (tab < 0 || tab >= kTabCount)
        return;
    // Builds the page on its first showing and keeps it afterwards. The guarded pointer turns null
    // if the page is destroyed, and the next showing then builds a new one.
    if (!m_screens[std::size_t(tab)]) {
        if (QWidget* screen = buildScreen(tab)) {
            m_slots[std::size_t(tab)]->layout()->addWidget(screen);
            m_screens[std::size_t(tab)] = screen;
        }
    }
    m_stack->setCurrentIndex(tab);
    // Passes the sub-tab on to Home: 105 selects 5, while 100 and 199 both select 0.
    if (index >= 100) {
        if (auto* home = qobject_cast<CustomerHomeTab*>(m_screens[0].data()))
            home->changeIndex(index == 199 ? 0 : index - 100);
    }
    if (m_bar) {
        // The Order item stands for the home's Order list.
        const int shown = index == kOrderSubTab ? 3 : tab;
        const auto items = m_bar->findChildren<QToolButton*>();
        for (int i = 0; i < items.size(); ++i) {
            const bool selected = i == shown;
            items[i]->setProperty("selected", selected);
            // Item 2, Job Card, has the selected colour at all times; the others have it only
            // while selected.
            items[i]->setIcon(barIcon(barIcons().value(i), i == 2 || selected ? kSelected : kUnselected));
            // Qt does not restyle a widget when a dynamic property changes, so the style is taken
            // off and applied again for the selected rule to take effect.
            items[i]->style()->unpolish(items[i]);
            items[i]->style()->polish(items[i]);
        }
    }
}

// Reading through value() lets rebuildScaffold() run again when the profile arrives, replacing the
// "Customer" fallback. A name of blanks alone counts as missing.
QString FirstScreenUser::userName() const
{
    if (const auto* holder = bx::findOrNull<ProfileDetailController>()) {
        if (const auto& profile = holder->profile.value(); profile && profile->username && !profile->username->trimmed().isEmpty())
            return profile->username->trimmed();
    }
    return QStringLiteral("Customer");
}

void FirstScreenUser::rebuildScaffold()
{
    // Index and name are read before the scaffold check, so the reaction depends on them even if
    // its first run happens in the narrow layout.
    const int index = m_controller ? m_controller->currentIndex.value() : 0;
    const QString name = userName();
    if (!m_scaffold)
        return;
    const QPointer<FirstScreenUser> self(this);
    WebScaffold::Props props;
    // The raw index, not its tab, so the menu can tell Order (105) from Home (199).
    props.selectedIndex = index;
    // The switch rebuilds these props: what the callbacks need is copied before it runs.
    props.onItemSelected = [self](int tab) {
        if (const QPointer<FirstScreenUser> shell = self)
            shell->onNavTap(tab);
    };
    props.navItems = _buildWebNavItems();
    props.body = m_stack;
    props.onNotificationTap = [self] {
        if (const QPointer<FirstScreenUser> shell = self)
            shell->onNavTap(4);
    };
    props.onNewJobCard = [self] {
        if (const QPointer<FirstScreenUser> shell = self)
            shell->onNavTap(2);
    };
    props.userName = name;
    props.userRole = QStringLiteral("Customer");
    props.businessName = name;
    props.branchTypeLabel = QStringLiteral("Personal");
    m_scaffold->setProps(std::move(props));
}
