#pragma once
// The catalogue screen: the business's own products and services ("/productManage", two tabs,
// own items first) or the marketplace of every shop's products (the shop owner's Marketplace
// tab, one tab, all items). It owns one catalogue controller per kind and reads the shared
// lookup lists (the marketplace list, the stored owner tag, the selected desktop card). Narrow
// windows show a page bar with the owner switch and the tab views; from 760 px a page header
// and one card with the search row, the add button and the tab bar, and in place of the list
// an item's detail page or an add or edit form. The layout is chosen at every width change;
// tab, owner tag, search texts and the page in place stay.
//
// An employee is held to the add right until the rights are known (a permission controller is
// made when none is registered), and asks the delete right before a delete.

#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/widget/screen/productservice/generic/generic_product_service_list.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <memory>

class CustomListController;
class EmployeePermissionController;
class GenericProductServiceController;
class QVBoxLayout;
class ScrollController;
class ShopProductServiceListState;

struct ShopProductServiceListArgs {
    QString title;
    bool isManageOpenFlow = false;
    bool showServicesTab = false;
};

class ShopProductServiceList : public QWidget {
    Q_OBJECT
public:
    explicit ShopProductServiceList(ShopProductServiceListArgs args, QWidget* parent = nullptr);

    ShopProductServiceListState* state() const { return m_state; }

    // The catalogue screen shown last that still lives: its refresh and scroll to the top.
    // Both throw std::logic_error when there is none; their caller guards them.
    static QCoro::Task<void> refresh();
    static void scrollToTop();
    static ShopProductServiceListState* registeredState();

private:
    ShopProductServiceListState* m_state = nullptr;
};

// Holds the tab index as a tab bar's controller does: a writable `currentIndex`.
class CatalogueTabController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
public:
    CatalogueTabController(int length, QObject* parent) : QObject(parent), m_length(length) {}
    int length() const { return m_length; }
    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    // Whether the index is moving (an animation in progress); tab changes here are instant.
    bool indexIsChanging() const { return false; }

signals:
    void currentIndexChanged(int index);

private:
    int m_length;
    int m_index = 0;
};

class ShopProductServiceListState : public QWidget {
    Q_OBJECT
public:
    ShopProductServiceListState(ShopProductServiceListArgs args, QWidget* parent);
    ~ShopProductServiceListState() override;

    const ShopProductServiceListArgs& args() const { return m_args; }
    bool _isMarketplace() const;
    bool _isManageOpenFlow() const { return m_args.isManageOpenFlow; }

    // ---- fields ----
    QPointer<CustomListController> listController;
    QPointer<GenericProductServiceController> productServiceController;
    QPointer<GenericProductServiceController> serviceProductServiceController;
    CatalogueTabController* _tabController = nullptr;
    bx::Rx<int> _selectedTabIndex{0};
    bx::Rx<QString> _productSearchQuery;
    bx::Rx<QString> _serviceSearchQuery;
    bx::Rx<QString> _ownerTag;
    RefreshIndicatorKey _productRefreshKey = std::make_shared<QPointer<RefreshIndicator>>();
    RefreshIndicatorKey _serviceRefreshKey = std::make_shared<QPointer<RefreshIndicator>>();
    ScrollController* _productScrollController = nullptr;
    ScrollController* _serviceScrollController = nullptr;
    QPointer<QWidget> _embeddedPage;
    bool _isLoadingCoreBusiness = false;
    QPointer<EmployeePermissionController> _permissionController;
    bx::Rx<bool> _isEmployee{false};
    bx::Rx<bool> _canAddItems{false};
    // The login type has been read.
    bx::Rx<bool> _loginTypeKnown{false};
    // A first page of each list has ended since the screen came (the marketplace's own flag).
    std::shared_ptr<bx::Rx<bool>> productsLoaded = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> servicesLoaded = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> marketplaceLoaded = std::make_shared<bx::Rx<bool>>(false);

    // "Own", or "All" for the empty tag.
    QString requestTag() const;
    // The employee's add right as the add controls follow it (false until the rights are known).
    bool addItemsRight() const;
    // Whether the desktop card's add button shows.
    bool desktopAddAllowed() const;

    // ---- operations ----
    QCoro::Task<void> _initializePermissions();
    QCoro::Task<void> _loadCoreBusiness();
    void _triggerInitialFetch();
    void _setupTabListener();
    void _handleTabSelection();
    void selectTab(int index);
    void _onOwnerTagSelected(QString tag);
    void _onProductServiceSearchChanged(const QString& text);
    void _onServiceSearchChanged(const QString& text);
    QCoro::Task<void> _onProductServiceTap(DashboardShopProductListItems item);
    QCoro::Task<void> _onServiceProductServiceTap(DashboardShopProductListItems item);
    QCoro::Task<void> _onProductServiceEdit(DashboardShopProductListItems item);
    QCoro::Task<void> _onServiceProductServiceEdit(DashboardShopProductListItems item);
    QCoro::Task<void> _openEditForm(DashboardShopProductListItems item, bool isService);
    QCoro::Task<void> _openAddProductService();
    QCoro::Task<void> _openAddService();
    QCoro::Task<void> _onDelete(DashboardShopProductListItems item, bool isService);
    QCoro::Task<void> _onToggleCart(DashboardShopProductListItems item, int quantity);
    QCoro::Task<void> _onOrderNow(DashboardShopProductListItems item, int quantity);
    QCoro::Task<void> _onRefresh(int tab);
    void _onLoadMore(int tab);
    void _onPresetSelected(int tab, const QString& label);
    void _onCustomRangeSelected(int tab, QDate start, QDate end);
    void _onClearDateFilter(int tab);
    QCoro::Task<void> refresh();
    void scrollToTop();
    // The add check: true when an add may open; otherwise the denial toast was shown.
    bool _canOpenAdd();
    void closeEmbeddedPage();

    // ---- what is shown ----
    bool isDesktopLayout() const { return m_desktop; }
    QWidget* embeddedPage() const { return _embeddedPage; }
    GenericProductServiceList* productList() const { return m_productList; }
    GenericProductServiceList* serviceList() const { return m_serviceList; }
    // The list view of the selected tab.
    GenericProductServiceList* shownList() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GenericProductServiceController* _createProductServiceController(bool isService);
    void scheduleBuild();
    void build();
    QWidget* _buildMobileLayout();
    QWidget* _buildWebLayout();
    QWidget* _buildEmbeddedFormLayout();
    QWidget* _buildOwnerToggleSwitch(QWidget* parent);
    GenericProductServiceList* _buildListView(bool services, bool desktop, QWidget* parent);
    void followLoads(const bx::Rx<bool>& loading, std::shared_ptr<bx::Rx<bool>> loaded);
    void showEmbedded(QWidget* page, bool isForm);
    QCoro::Task<void> _openAdd(bool isService);
    void afterAddSaved(bool isService);
    void registerShortcuts();
    static QCoro::Task<void> editLoader(QPointer<GenericProductServiceController> c, QString id);

    ShopProductServiceListArgs m_args;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_parking;
    QPointer<GenericProductServiceList> m_productList;
    QPointer<GenericProductServiceList> m_serviceList;
    bool m_desktop = false;
    bool m_buildScheduled = false;
    bool m_embeddedIsForm = false;
    bool m_disposed = false;
};
