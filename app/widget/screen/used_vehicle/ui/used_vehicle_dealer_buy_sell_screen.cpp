/*
 * Builds the two-tab screen and picks its frame from the embedding flag and the window width. The
 * constructor keeps the properties, copies the initial tab into `selectedTab` and calls `build()`,
 * which makes the tab body afresh and puts it in an app bar page, a desktop form page or no frame.
 * A width watcher calls `build()` again when an embedded screen crosses the desktop limit.
 * `selectedTab` belongs to the screen, not to the body, so each new tab bar is handed the same
 * value.
 */
#include "app/widget/screen/used_vehicle/ui/used_vehicle_dealer_buy_sell_screen.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QStackedWidget>
#include <QVBoxLayout>

const QStringList& UsedVehicleDealerBuySellScreen::tabTitles()
{
    // Static because the list is returned by reference and must outlive the call.
    static const QStringList titles{QStringLiteral("Buyer Requirement"), QStringLiteral("Sell Vehicle")};
    return titles;
}

UsedVehicleDealerBuySellScreen::UsedVehicleDealerBuySellScreen(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("buySellScreen"));
    setMinimumSize(1, 1);
    selectedTab.set(m_props.initialTab);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    build();
    // Rebuilds on a crossing of the desktop limit, not on each resize. A page of its own has the
    // same frame at any width, so it is left alone.
    new WindowWidthWatcher(this, [this] {
        if (m_props.isEmbedded && ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
}

void UsedVehicleDealerBuySellScreen::back()
{
    if (m_props.onBack) {
        m_props.onBack();
        return;
    }
    bx::startDetached(AppNavigation::popOrGoHome(this), QStringLiteral("buy and sell back"));
}

void UsedVehicleDealerBuySellScreen::build()
{
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    // Null on the constructor's call. On a rebuild the old body leaves the layout at once but is
    // deleted later, so events still running in it can finish.
    if (m_body) {
        layout()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    auto* tabs = new QWidget;
    tabs->setObjectName(QStringLiteral("buySellTabs"));
    auto* column = new QVBoxLayout(tabs);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    auto* pages = new QStackedWidget(tabs);
    // The entry forms of each tab are the dealer's own screens; until they are opened here
    // each page says what it is for.
    pages->addWidget(new EmptyStateWidget({.emptyMessage = QStringLiteral("Buyer requirements are recorded from the dealer home")}, pages));
    pages->addWidget(new EmptyStateWidget({.emptyMessage = QStringLiteral("Vehicles for sale are listed from the dealer home")}, pages));
    // The titles and the stacked pages are matched by position: index 0 is the buyer page, 1 the
    // seller page. Change both orders together.
    auto* bar = new CustomSegmentedTabBar({.tabController = pages, .tabs = tabTitles(), .selectedIndex = {this, selectedTab}}, tabs);
    bar->setObjectName(QStringLiteral("buySellTabBar"));
    column->addWidget(bar);
    column->addWidget(pages, 1);
    const auto back = [this] { this->back(); };
    if (!m_props.isEmbedded) {
        auto* page = new QWidget;
        auto* pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(0, 0, 0, 0);
        pageColumn->addWidget(customAppBar(page, QStringLiteral("Buy / Sell Vehicle"), {.forceShowOnWeb = true, .onBackPressed = back}));
        pageColumn->addWidget(tabs, 1);
        m_body = page;
    } else if (m_desktop) {
        m_body = new WebFormLayout({.child = tabs,
                                    .isEmbedded = true,
                                    .title = QStringLiteral("Buy / Sell Vehicle"),
                                    .breadcrumbs = QStringList{QStringLiteral("Vehicle List"), QStringLiteral("Buy / Sell Vehicle")},
                                    .onBack = back});
    } else {
        m_body = tabs;
    }
    layout()->addWidget(m_body);
}
