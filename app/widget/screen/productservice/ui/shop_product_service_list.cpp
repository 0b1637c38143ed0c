/*
 * Shows a catalogue of products and services with an owner filter, search, date presets and
 * paging, and opens the pages that view, add, edit or delete an item. One long-lived state widget
 * holds the two item controllers, the scroll controllers and the page shown in place of the list,
 * while `build` throws the visible layout away and makes it anew for the window width, the tab and
 * the owner tag. User actions set reactive values and start loads in a controller, and the list
 * widgets follow the bound values; in the marketplace the products come from the shared list
 * controller instead. Wide windows put the detail page or the form inside the screen, narrow ones
 * push it as a page and wait for its result. The static calls reach whichever living screen was
 * shown last. Work that waits holds guarded pointers, because the screen or a controller can be
 * gone when it resumes.
 */
#include "app/widget/screen/productservice/ui/shop_product_service_list.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/screens/shop/first_screen_shop.h"
#include "app/utils/helper/core_business_refresh_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_form_pages.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/order_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/flow_layout.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/ui/product_service_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/shop_detail/shop_detail_page.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoroTask>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace catalogue_screen_detail {

// The delay applies to the products search; the services search hands its text on at once.
constexpr int kSearchDelayMs = 400;
constexpr int kScrollTopMs = 500;
constexpr int kSearchRowWidth = 480;
constexpr int kTabBarWidth = 240;

// The catalogue screens alive, the one shown last at the end. Each has its own entry; a
// closed one removes only its own.
QList<QPointer<ShopProductServiceListState>>& shownStates()
{
    // The entries are guarded pointers that do not keep a screen alive. One whose screen has died
    // reads as null and is dropped by the next clean-up.
    static QList<QPointer<ShopProductServiceListState>> states;
    return states;
}

// The comparison is needed beside the null test: when the destructor calls this, the guarded
// pointer to the dying screen is still set, so a null test alone would leave its entry in the
// list.
void forget(const ShopProductServiceListState* state)
{
    shownStates().removeIf([state](const QPointer<ShopProductServiceListState>& s) { return !s || s == state; });
}

// Removing first keeps one entry per screen and moves it to the end. With A and B listed, showing
// A again gives B, A, and the static calls then go to A.
void markShown(ShopProductServiceListState* state)
{
    forget(state);
    shownStates().append(state);
}

QLabel* boldLabel(const QString& text, int size, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("QLabel { color: #111827; font-size: %1px; font-weight: 700; }").arg(size));
    return label;
}

} // namespace catalogue_screen_detail

using namespace catalogue_screen_detail;

// ---- ShopProductServiceList ----

ShopProductServiceList::ShopProductServiceList(ShopProductServiceListArgs args, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shopProductServiceList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The outer widget is a plain shell. The state is its child and dies with it, and the static
    // functions go to the state directly.
    m_state = new ShopProductServiceListState(std::move(args), this);
    layout->addWidget(m_state);
}

// Returns the screen shown last, or null when none lives. Being hidden does not remove a screen,
// so the result need not be visible at the moment.
ShopProductServiceListState* ShopProductServiceList::registeredState()
{
    QList<QPointer<ShopProductServiceListState>>& states = shownStates();
    states.removeIf([](const QPointer<ShopProductServiceListState>& s) { return !s; });
    return states.isEmpty() ? nullptr : states.last().data();
}

// This is a coroutine, so with no screen alive the error is kept in the task and thrown to whoever
// awaits it. `scrollToTop` below throws straight at its caller.
QCoro::Task<void> ShopProductServiceList::refresh()
{
    ShopProductServiceListState* state = registeredState();
    if (!state)
        throw std::logic_error("no catalogue screen is registered");
    co_await bx::ownedBy(state, state->refresh());
}

void ShopProductServiceList::scrollToTop()
{
    ShopProductServiceListState* state = registeredState();
    if (!state)
        throw std::logic_error("no catalogue screen is registered");
    state->scrollToTop();
}

// An index outside the tabs is pulled into range: with one tab, 1 becomes 0. The inner max keeps
// the upper bound at 0 for a length of 0, since `std::clamp` is undefined when the upper bound
// lies below the lower. Choosing the present tab emits nothing and so starts no fetch.
void CatalogueTabController::setCurrentIndex(int index)
{
    index = std::clamp(index, 0, std::max(0, m_length - 1));
    if (index == m_index)
        return;
    m_index = index;
    emit currentIndexChanged(index);
}

// ---- state ----

ShopProductServiceListState::ShopProductServiceListState(ShopProductServiceListArgs args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("shopProductServiceListState"));
    // This controller is asked for, not created here, and the destructor does not close it as it
    // does the two item controllers.
    listController = bx::screenController<CustomListController>();
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // A hidden parent for the embedded page between builds. A page still inside the old content
    // would be deleted along with it.
    m_parking = new QWidget(this);
    m_parking->hide();
    // The scroll controllers belong to the state because each build replaces the list views; a new
    // view is handed the same controller, which `scrollToTop` also uses.
    _productScrollController = new ScrollController(this);
    _serviceScrollController = new ScrollController(this);

    // 1. the tabs; 2. the registry entry.
    _tabController = new CatalogueTabController(m_args.showServicesTab ? 2 : 1, this);
    // Registered already here, so the static calls find the screen before its first show event.
    markShown(this);
    // 3. the own items start.
    if (m_args.title == QLatin1String("Product Manage")) {
        // Both tags are set before `build`, which reads the owner tag to decide on edit and
        // delete. The list controller needs a copy of its own because its fetches are called
        // without a tag.
        _ownerTag.set(QStringLiteral("Own"));
        listController->ownerTag.set(QStringLiteral("Own"));
    }
    // 4. the two controllers, owned here.
    productServiceController = _createProductServiceController(false);
    serviceProductServiceController = _createProductServiceController(true);
    // 5. the services controller shares the list controller, whose tag is set above.
    // 6. their start, which loads the core business.
    productServiceController->onInit();
    // If the products' core business load is still running, a second request returns at the guard
    // in `_loadCoreBusiness`, and the running load copies its values to this controller when it
    // ends. Both controllers therefore have to exist before either is started.
    serviceProductServiceController->onInit();
    followLoads(productServiceController->productServices.isLoading, productsLoaded);
    followLoads(serviceProductServiceController->productServices.isLoading, servicesLoaded);
    followLoads(listController->isProductServiceLoading, marketplaceLoaded);
    // Callbacks capture this guarded pointer in place of `this`, because timers, frames and tasks
    // may come back after the screen has been deleted.
    const QPointer<ShopProductServiceListState> self(this);
    // 7. after the first frame, a core business still unknown is loaded.
    bx::afterFrame(this, [self] {
        if (self && self->productServiceController && self->productServiceController->coreBusiness.peek().isEmpty())
            bx::startDetached(self->_loadCoreBusiness(), QStringLiteral("catalogue core business"));
    });
    // 8. the rights; 9. the first screen's tab; 10. the tab listener; 11. the manage flow's start.
    bx::startDetached(_initializePermissions(), QStringLiteral("catalogue rights"));
    // Outside the manage flow the first page is left to this listener or to a user action; the
    // manage flow asks for it directly below.
    _setupTabListener();
    connect(_tabController, &CatalogueTabController::currentIndexChanged, this, [this] { _handleTabSelection(); });
    if (_isManageOpenFlow())
        _triggerInitialFetch();

    // Built at once and not through `scheduleBuild`, since there is no earlier content whose
    // handler could be running. It also records `m_desktop`, which the width watcher below
    // compares with.
    build();
    // Rebuilds only when the width crosses between the narrow and the desktop layout. Resizing
    // within one layout keeps its widgets.
    new WindowWidthWatcher(this, [self] {
        if (self && ResponsiveHelper::isWebDesktop(self) != self->m_desktop)
            self->scheduleBuild();
    });
    // The list views follow the owner tag at once (the cards' edit and delete follow it).
    bx::ever(_ownerTag, [self](const QString&) { if (self) self->scheduleBuild(); }, this);
    // The desktop card holds a single list, with the search and add texts of its tab, so a change
    // of tab needs a new build. The narrow layout holds both lists in a stack and just turns to
    // the other one.
    bx::ever(_selectedTabIndex, [self](int) {
        if (self && self->m_desktop)
            self->scheduleBuild();
    }, this);
    // The filter sits on the application because key presses go to whichever field of the embedded
    // form has the focus, not to this widget.
    qApp->installEventFilter(this);
    registerShortcuts();
}

ShopProductServiceListState::~ShopProductServiceListState()
{
    // Set first, so that the shell's tab listener does nothing if it is called during the
    // teardown; the guarded pointer it also tests is not null yet at this point.
    m_disposed = true;
    qApp->removeEventFilter(this);
    forget(this);
    // The controllers are children and are deleted by the base class later. They are closed here,
    // while the state's members still exist.
    if (productServiceController)
        productServiceController->onClose();
    if (serviceProductServiceController)
        serviceProductServiceController->onClose();
}

// The title alone decides this, in any letter case. When true, the products tab reads and loads
// through the list controller; the services tab uses its own controller either way.
bool ShopProductServiceListState::_isMarketplace() const { return m_args.title.toLower() == QLatin1String("marketplace"); }

// The tag is stored empty for all owners, while requests carry the word: an empty tag gives "All"
// and "Own" stays "Own".
QString ShopProductServiceListState::requestTag() const
{
    const QString tag = _ownerTag.peek();
    return tag.isEmpty() ? QStringLiteral("All") : tag;
}

// Both controllers get the same loader, which fills the two of them in one run. It returns a
// finished task once the screen is gone, so that the controller always has something to await. The
// kind is set here, before `onInit` starts the controller.
GenericProductServiceController* ShopProductServiceListState::_createProductServiceController(bool isService)
{
    const QPointer<ShopProductServiceListState> self(this);
    auto* c = new GenericProductServiceController(
        [self](GenericProductServiceController&) { return self ? self->_loadCoreBusiness() : bx::finishedTask(); }, this);
    c->isService.set(isService);
    return c;
}

// The flag is simply the opposite of `loading`, so it says that a load has ended, not that it
// brought items. It is held by a shared pointer because the list widgets hold it too.
void ShopProductServiceListState::followLoads(const bx::Rx<bool>& loading, std::shared_ptr<bx::Rx<bool>> loaded)
{
    // False while a first page loads, true once it has ended.
    bx::ever(loading, [loaded](bool now) { loaded->set(!now); }, this);
}

// ---- rights ----

QCoro::Task<void> ShopProductServiceListState::_initializePermissions()
{
    // Until this answer comes, `_loginTypeKnown` stays false, and both the add button's right and
    // the check on pressing it count as closed for an employee.
    const std::optional<QString> type = co_await bx::ownedBy(this, LoginTypeHelper::getLoginType());
    const QString loginType = type.value_or(QString());
    if (Role::isEmployee(loginType)) {
        _isEmployee.set(true);
        // Rights fail closed: an employee's screen makes the rights holder when none is there.
        _permissionController = bx::screenController<EmployeePermissionController>();
    }
    if (_isManageOpenFlow()) {
        // This opens the manage flow in general, not for employees: `desktopAddAllowed` and the
        // products list ask `addItemsRight`, and `_canOpenAdd` checks an employee again on the
        // press.
        _canAddItems.set(true);
    } else if (_isEmployee.peek() && _permissionController) {
        const QPointer<ShopProductServiceListState> self(this);
        // The value is worked out again whenever something it reads changes. It is false at first,
        // since `_loginTypeKnown` is set only at the end of this method, and it follows the rights
        // as they arrive or change.
        bx::obx(this, [self] {
            if (self)
                self->_canAddItems.set(self->addItemsRight());
        });
    } else if (_isEmployee.peek()) {
        _canAddItems.set(false);
    } else {
        _canAddItems.set(loginType != QLatin1String("customer"));
    }
    // Has to come last. Were it true while `_isEmployee` was still false, `addItemsRight` would
    // take an employee for an owner and grant the right.
    _loginTypeKnown.set(true);
}

// Answers no while anything is undecided: the login type unread, no rights holder, or the rights
// still loading. The flags are read with the call operator and not with `peek`, so an `obx` that
// calls this runs again when they change. The one right "ADD PRODUCT" covers both products and
// services here.
bool ShopProductServiceListState::addItemsRight() const
{
    if (!_loginTypeKnown())
        return false;
    if (!_isEmployee())
        return true;
    EmployeePermissionController* rights = _permissionController;
    if (!rights || rights->isLoadingPermissions())
        return false;
    return rights->permission(QStringLiteral("ADD PRODUCT"));
}

// An employee's rights are asked directly and not through `_canAddItems`, because the manage flow
// sets that flag to true for everybody.
bool ShopProductServiceListState::desktopAddAllowed() const
{
    if (_isEmployee() && _permissionController)
        return addItemsRight();
    return _canAddItems();
}

// The check made at the press itself. A visible button is not proof enough, as the keyboard
// shortcut gets here without one. It reads with `peek`, since it needs the values of this moment
// and no later updates.
bool ShopProductServiceListState::_canOpenAdd()
{
    // Two cases are refused alike: a login type not read yet, and an employee whose rights holder
    // is absent or still loading. The user gets the same denial message in both.
    if (!_loginTypeKnown.peek() || (_isEmployee.peek() && (!_permissionController || _permissionController->isLoadingPermissions.peek()))) {
        ModernToast::showError(EmployeePermissionController::deniedMessage(QStringLiteral("add items")), this,
                               {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
        return false;
    }
    if (_isEmployee.peek() && _permissionController)
        return _permissionController->checkAddProductServicePermission(this);
    return true;
}

// ---- core business ----

QCoro::Task<void> ShopProductServiceListState::_loadCoreBusiness()
{
    // The starts of both controllers, the first-frame check and the edit loader can all ask for
    // this. A call made during a load returns at once and does not wait, so its caller may go on
    // before the values are there.
    if (_isLoadingCoreBusiness)
        co_return;
    _isLoadingCoreBusiness = true;
    const QPointer<ShopProductServiceListState> self(this);
    try {
        auto* profile = bx::screenController<ProfileDetailController>();
        CoreBusinessRefreshHelper helper(profile);
        const QPointer<GenericProductServiceController> c = productServiceController;
        if (c) {
            co_await bx::ownedBy(this, helper.loadCoreBusinessFromProfile(*c->coreBusinessController, c->coreBusiness, c->coreBusinessId,
                                                                          [](qint64) { return bx::finishedTask(); }));
            // One load from the profile serves both controllers, so the text, the business and its
            // id are copied together and stay in step. All three pointers are tested again,
            // because the wait may have outlived any of them.
            if (self && c && self->serviceProductServiceController) {
                GenericProductServiceController* s = self->serviceProductServiceController;
                s->coreBusinessController->setText(c->coreBusinessController->text());
                s->coreBusiness.set(c->coreBusiness.peek());
                s->coreBusinessId.set(c->coreBusinessId.peek());
            }
        }
    } catch (const bx::OwnerGone&) {
        // Passed on and not logged as a failure, so that the coroutines waiting on this one end
        // too.
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error loading core business: ") + QString::fromUtf8(e.what()));
    }
    // Reached after a logged error as well, so a failed load does not block the next attempt.
    if (self)
        self->_isLoadingCoreBusiness = false;
}

// ---- fetching ----

void ShopProductServiceListState::_triggerInitialFetch()
{
    // The lists are tested inside the callback, not before it, so items that arrived in the
    // meantime are seen. A list that has rows is left alone, which lets the shell's tab be chosen
    // again and again without a reload.
    const QPointer<ShopProductServiceListState> self(this);
    bx::afterFrame(this, [self] {
        if (!self || !self->listController)
            return;
        if (self->_isMarketplace()) {
            if (self->listController->productServiceList.peek().isEmpty())
                bx::startDetached(self->listController->fetchProductServiceList(1, true), QStringLiteral("marketplace first page"));
        } else if (self->productServiceController && self->productServiceController->productServiceList().peek().isEmpty()) {
            // The first page asks for the tag alone: no search, dates or core services yet.
            bx::startDetached(self->productServiceController->refreshFirstPageTagOnly(self->requestTag()),
                              QStringLiteral("catalogue first page"));
        }
    });
}

void ShopProductServiceListState::_setupTabListener()
{
    try {
        FirstScreenShopController* shell = bx::findOrNull<FirstScreenShopController>();
        // The screen can also live without the shell, and then there is no tab to listen to.
        if (!shell)
            return;
        const QPointer<ShopProductServiceListState> self(this);
        // Index 1 of the shell is the tab that starts this screen's first page; the others are
        // ignored.
        bx::ever(shell->currentIndex, [self](int index) {
            if (self && !self->m_disposed && index == 1)
                self->_triggerInitialFetch();
        }, this);
        // The listener above reports changes that come later. If the shell already stands on the
        // tab, no change will follow, so the fetch is started here.
        if (shell->currentIndex.peek() == 1)
            _triggerInitialFetch();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Could not setup tab listener: ") + QString::fromUtf8(e.what()));
    }
}

void ShopProductServiceListState::selectTab(int index)
{
    // The card shows the tab at once; the listener then fetches what the tab lacks.
    _selectedTabIndex.set(index);
    // The controller signals only a real change, so selecting the present tab again starts no
    // fetch. On a change, `_handleTabSelection` sets the same index once more, which alters
    // nothing.
    _tabController->setCurrentIndex(index);
}

void ShopProductServiceListState::_handleTabSelection()
{
    // Acts on a settled index and not on one still in transition.
    if (_tabController->indexIsChanging())
        return;
    const int index = _tabController->currentIndex();
    _selectedTabIndex.set(index);
    // A tab loads when opened only if it has no rows and no load is running. An owner change
    // relies on this: it empties the tab out of sight, which then loads with the new tag when the
    // user turns to it.
    if (index == 1) {
        GenericProductServiceController* s = serviceProductServiceController;
        if (s && s->productServiceList().peek().isEmpty() && !s->productServices.isLoading.peek())
            bx::startDetached(s->refreshProductServiceData(requestTag()), QStringLiteral("services first page"));
    } else if (_isMarketplace()) {
        // No tag is passed here, because the list controller holds its own copy, set in
        // `_onOwnerTagSelected`.
        if (listController && listController->productServiceList.peek().isEmpty() && !listController->isProductServiceLoading.peek())
            bx::startDetached(listController->fetchProductServiceList(1, true), QStringLiteral("marketplace first page"));
    } else {
        GenericProductServiceController* p = productServiceController;
        if (p && p->productServiceList().peek().isEmpty() && !p->productServices.isLoading.peek())
            bx::startDetached(p->refreshProductServiceData(requestTag()), QStringLiteral("products first page"));
    }
}

void ShopProductServiceListState::_onOwnerTagSelected(QString tag)
{
    // "All" in any letter case is stored as empty, so that it compares equal to the starting
    // value. With nothing stored, choosing "All" ends at the next test and reloads nothing.
    if (tag.toLower() == QLatin1String("all"))
        tag.clear();
    if (_ownerTag.peek() == tag)
        return;
    // Setting the tag also turns the toggle and schedules a build, since the edit and delete
    // actions depend on it.
    _ownerTag.set(tag);
    const QString request = requestTag();
    // Has to precede the marketplace fetch below, which is called without a tag.
    if (listController)
        listController->ownerTag.set(request);
    GenericProductServiceController* p = productServiceController;
    GenericProductServiceController* s = serviceProductServiceController;
    // The tab in view is reloaded and the other one only emptied, so one change of owner costs one
    // request. Old rows of the former owner cannot reappear on the hidden tab, which
    // `_handleTabSelection` fills when it is opened.
    if (_tabController->currentIndex() != 0) {
        if (s)
            bx::startDetached(s->refreshProductServiceData(request), QStringLiteral("services by owner"));
        if (_isMarketplace()) {
            if (listController)
                listController->productServiceList.set({});
        } else if (p) {
            p->productServices.reset();
        }
        return;
    }
    if (_isMarketplace()) {
        if (listController)
            bx::startDetached(listController->fetchProductServiceList(1, true), QStringLiteral("marketplace by owner"));
    } else if (p) {
        bx::startDetached(p->refreshProductServiceData(request), QStringLiteral("products by owner"));
    }
    // The products tab was in view, so the services are emptied and wait for their tab to be
    // opened.
    if (s)
        s->productServices.reset();
}

void ShopProductServiceListState::_onProductServiceSearchChanged(const QString& text)
{
    // Kept in the state and not just in the field, because a build replaces the field and the new
    // one is bound to this value again.
    _productSearchQuery.set(text);
    const QPointer<ShopProductServiceListState> self(this);
    // Each keystroke checks once, 400 ms on: only the last text is still current then.
    bx::Clock::instance().singleShot(
        kSearchDelayMs,
        [self, text] {
            // With "b" typed at 0 ms and "br" at 100 ms, the check at 400 ms finds "br" where it
            // expected "b" and stops; the one at 500 ms matches and searches. The texts are
            // compared as typed and trimmed only for the request.
            if (!self || self->_productSearchQuery.peek() != text)
                return;
            const QString query = text.trimmed();
            if (self->_isMarketplace()) {
                if (self->listController)
                    bx::startDetached(self->listController->fetchProductServiceList(1, true, {.search = query}),
                                      QStringLiteral("marketplace search"));
            } else if (self->productServiceController) {
                self->productServiceController->updateSearchProductService(query, self->requestTag());
            }
        },
        this);
}

// The text goes on untrimmed, without a delay here and without an owner tag, unlike the products
// search above.
void ShopProductServiceListState::_onServiceSearchChanged(const QString& text)
{
    _serviceSearchQuery.set(text);
    if (serviceProductServiceController)
        serviceProductServiceController->updateSearchProductService(text, std::nullopt);
}

// ---- paging, refresh, dates ----

QCoro::Task<void> ShopProductServiceListState::_onRefresh(int tab)
{
    // Runs for the tab of the list that asked, which is handed in rather than read from the
    // present selection. The desktop layout reloads with the owner tag, the narrow one applies the
    // date filter again; marketplace products have one way for both layouts.
    const QString tag = requestTag();
    if (tab == 1) {
        if (const QPointer<GenericProductServiceController> s = serviceProductServiceController)
            co_await bx::ownedBy(this, m_desktop ? s->refreshProductServiceData(tag) : s->applyDateFilter());
    } else if (_isMarketplace()) {
        if (listController)
            co_await bx::ownedBy(this, listController->fetchProductServiceList(1, true));
    } else if (const QPointer<GenericProductServiceController> p = productServiceController) {
        co_await bx::ownedBy(this, m_desktop ? p->refreshProductServiceData(tag) : p->applyDateFilter());
    }
}

void ShopProductServiceListState::_onLoadMore(int tab)
{
    // The next page carries the same owner tag as the first, as otherwise rows of another
    // selection would be added to the list.
    if (tab == 1) {
        if (serviceProductServiceController)
            bx::startDetached(serviceProductServiceController->loadMoreProductServices(requestTag()), QStringLiteral("next services"));
    } else if (_isMarketplace()) {
        if (listController)
            bx::startDetached(listController->loadMoreProductServiceList(), QStringLiteral("next marketplace page"));
    } else if (productServiceController) {
        bx::startDetached(productServiceController->loadMoreProductServices(requestTag()), QStringLiteral("next products"));
    }
}

void ShopProductServiceListState::_onPresetSelected(int tab, const QString& label)
{
    GenericProductServiceController* c = tab == 1 ? serviceProductServiceController : productServiceController;
    if (!c)
        return;
    // The label is the key, so the texts must equal those the filter row sends. A label that
    // matches none sets no new range, and the filter then runs with the dates already in the
    // controller.
    if (label == QLatin1String("Today"))
        c->setPresetToday();
    else if (label == QLatin1String("Yesterday"))
        c->setPresetYesterday();
    else if (label == QLatin1String("Last 7 Days"))
        c->setPresetLast7Days();
    else if (label == QLatin1String("Last 30 Days"))
        c->setPresetLast30Days();
    else if (label == QLatin1String("This Month"))
        c->setPresetThisMonth();
    else if (label == QLatin1String("Last Month"))
        c->setPresetLastMonth();
    // "Custom Range" is picked by the row, which hands the range to _onCustomRangeSelected.
    bx::startDetached(c->applyDateFilter(), QStringLiteral("catalogue date preset"));
}

void ShopProductServiceListState::_onCustomRangeSelected(int tab, QDate start, QDate end)
{
    GenericProductServiceController* c = tab == 1 ? serviceProductServiceController : productServiceController;
    if (!c)
        return;
    // The range must be stored before the filter is applied, since `applyDateFilter` takes no
    // dates and works from those in the controller.
    c->setCustomRange(start, end);
    bx::startDetached(c->applyDateFilter(), QStringLiteral("catalogue date range"));
}

void ShopProductServiceListState::_onClearDateFilter(int tab)
{
    GenericProductServiceController* c = tab == 1 ? serviceProductServiceController : productServiceController;
    if (c)
        bx::startDetached(c->clearDateFilter(), QStringLiteral("catalogue date filter cleared"));
}

QCoro::Task<void> ShopProductServiceListState::refresh()
{
    // Goes through the indicator of the current tab's list, so that the user sees the reload. The
    // key is empty while that tab has no list on the screen, and the call then ends without
    // loading.
    const RefreshIndicatorKey key = _tabController->currentIndex() != 0 ? _serviceRefreshKey : _productRefreshKey;
    const QPointer<RefreshIndicator> indicator = *key;
    if (!indicator)
        co_return;
    co_await bx::ownedBy(this, indicator->show());
}

void ShopProductServiceListState::scrollToTop()
{
    // Each tab has its own scroll controller, so the list out of view keeps its position. The
    // animation needs exactly one attached view; with none or several the call does nothing.
    ScrollController* scroll = _tabController->currentIndex() != 0 ? _serviceScrollController : _productScrollController;
    if (scroll && scroll->hasSingleClient())
        scroll->animateTo(0, kScrollTopMs, QEasingCurve::InOutCubic);
}

// ---- item actions ----

QCoro::Task<void> ShopProductServiceListState::_onProductServiceTap(DashboardShopProductListItems item)
{
    if (ResponsiveHelper::isWebDesktop(this)) {
        const QPointer<ShopProductServiceListState> self(this);
        // In place of the list there is no pushed page to leave, so the detail page gets a
        // callback that closes it. The last argument marks it as not a form: it fills the whole
        // screen without the header, and Escape is not handled for it here.
        showEmbedded(new ShopDetailPage(item, false, [self] { if (self) self->closeEmbeddedPage(); }), false);
        co_return;
    }
    co_await bx::ownedBy(this, bx::Navigation::toPage([item] { return new ShopDetailPage(item, false); }, QStringLiteral("/shopDetail")));
}

QCoro::Task<void> ShopProductServiceListState::_onServiceProductServiceTap(DashboardShopProductListItems item)
{
    if (ResponsiveHelper::isWebDesktop(this)) {
        const QPointer<ShopProductServiceListState> self(this);
        showEmbedded(new ShopDetailPage(item, true, [self] { if (self) self->closeEmbeddedPage(); }), false);
        co_return;
    }
    co_await bx::ownedBy(this, bx::Navigation::toPage([item] { return new ShopDetailPage(item, true); }, QStringLiteral("/shopDetail")));
}

QCoro::Task<void> ShopProductServiceListState::_onProductServiceEdit(DashboardShopProductListItems item)
{
    co_await bx::ownedBy(this, _openEditForm(std::move(item), false));
}

QCoro::Task<void> ShopProductServiceListState::_onServiceProductServiceEdit(DashboardShopProductListItems item)
{
    co_await bx::ownedBy(this, _openEditForm(std::move(item), true));
}

// Takes the controller and not the screen, so the form can run it without touching this state.
// Both arguments are copies kept in the coroutine, as references could dangle after the first
// wait.
QCoro::Task<void> ShopProductServiceListState::editLoader(QPointer<GenericProductServiceController> c, QString id)
{
    try {
        // The steps run one after the other: core business, master lists, then the item's details.
        // The pointer is tested before each one, because the controller may have been deleted
        // during the wait before.
        if (c && c->onLoadCoreBusiness)
            co_await bx::ownedBy(c.data(), c->onLoadCoreBusiness(*c));
        if (c)
            co_await bx::ownedBy(c.data(), c->ensureMasterDataLoaded());
        if (c)
            co_await bx::ownedBy(c.data(), c->fetchShopListDetail(id));
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching product service details on edit: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> ShopProductServiceListState::_openEditForm(DashboardShopProductListItems item, bool isService)
{
    const QPointer<GenericProductServiceController> c = isService ? serviceProductServiceController : productServiceController;
    if (!c)
        co_return;
    // A tab's list and its forms share one controller, so what an earlier form left in the fields
    // is cleared first. The flags are set after the reset, so that it cannot undo them, and before
    // the form is made, whose title depends on the edit flag.
    c->resetForm();
    c->isEdit.set(true);
    c->isService.set(isService);
    co_await bx::ownedBy(this, c->ensureMasterDataLoaded());
    if (!c)
        co_return;
    // The fields are first filled from the list's own row; the form later fetches the full details
    // through `onLoadForEdit`.
    co_await bx::ownedBy(this, c->populateFieldsFromProductService(item));
    if (!c)
        co_return;
    const QPointer<ShopProductServiceListState> self(this);
    // An item without an id gives an empty string, and an id of 42 gives "42".
    ProductServiceFormArgs args{.productServiceId = item.id ? QString::number(*item.id) : QString(),
                                .isEdit = true,
                                .isService = isService,
                                .onLoadForEdit = [c](QString id) { return editLoader(c, std::move(id)); }};
    if (ResponsiveHelper::isWebDesktop(this)) {
        args.isEmbedded = true;
        args.onSaved = [self] {
            if (!self)
                return;
            bx::startDetached(self->refresh(), QStringLiteral("catalogue refresh after an edit"));
            self->closeEmbeddedPage();
        };
        // The last argument marks a form, so `build` keeps the header with its back button above
        // it and Escape can close it.
        showEmbedded(new ProductServiceForm(c, std::move(args)), true);
        co_return;
    }
    // The pushed page gives true after a save. Closed in another way it gives a value that reads
    // as false, and the list is not reloaded.
    const QVariant saved = co_await bx::ownedBy(this, pushProductServiceForm(c, std::move(args)));
    if (saved.toBool())
        co_await bx::ownedBy(this, refresh());
}

QCoro::Task<void> ShopProductServiceListState::_openAddProductService() { co_await bx::ownedBy(this, _openAdd(false)); }

QCoro::Task<void> ShopProductServiceListState::_openAddService() { co_await bx::ownedBy(this, _openAdd(true)); }

QCoro::Task<void> ShopProductServiceListState::_openAdd(bool isService)
{
    // Asked before anything is touched, so a refused press leaves the controller and its fields as
    // they were.
    if (!_canOpenAdd())
        co_return;
    const QPointer<GenericProductServiceController> c = isService ? serviceProductServiceController : productServiceController;
    if (!c)
        co_return;
    // The same controller may last have served an edit, so its fields are cleared and the edit
    // flag is taken back.
    c->resetForm();
    c->isEdit.set(false);
    c->isService.set(isService);
    co_await bx::ownedBy(this, c->ensureMasterDataLoaded());
    if (!c)
        co_return;
    const QPointer<ShopProductServiceListState> self(this);
    // An add has neither an id nor a loader, as there is no stored item to fetch.
    ProductServiceFormArgs args{.isEdit = false, .isService = isService};
    if (ResponsiveHelper::isWebDesktop(this)) {
        args.isEmbedded = true;
        args.onSaved = [self, isService] {
            if (!self)
                return;
            self->afterAddSaved(isService);
            self->closeEmbeddedPage();
        };
        showEmbedded(new ProductServiceForm(c, std::move(args)), true);
        co_return;
    }
    const QVariant saved = co_await bx::ownedBy(this, pushProductServiceForm(c, std::move(args)));
    if (saved.toBool())
        afterAddSaved(isService);
}

void ShopProductServiceListState::afterAddSaved(bool isService)
{
    // The tab comes first because `refresh` and `scrollToTop` both go by the current tab; after
    // adding a service they should not act on the products.
    selectTab(isService ? 1 : 0);
    const QPointer<ShopProductServiceListState> self(this);
    // The tab's list is there once the layout has followed the tab.
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        bx::startDetached(self->refresh(), QStringLiteral("catalogue refresh after an add"));
        self->scrollToTop();
    });
}

QCoro::Task<void> ShopProductServiceListState::_onDelete(DashboardShopProductListItems item, bool isService)
{
    // Delete is an employee's right too; until the rights are known it is denied.
    if (_isEmployee.peek()) {
        // Products and services have separate delete rights, unlike adding, where one right covers
        // both.
        const QString right = isService ? QStringLiteral("DELETE SERVICE") : QStringLiteral("DELETE PRODUCT");
        if (!_permissionController || _permissionController->isLoadingPermissions.peek()) {
            // The right's name in lower case doubles as the action in the message: "DELETE
            // SERVICE" becomes "delete service".
            ModernToast::showError(EmployeePermissionController::deniedMessage(right.toLower()), this,
                                   {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
            co_return;
        }
        if (!_permissionController->checkPermissionByName(this, right))
            co_return;
    }
    // The controller of the item's own kind does the deleting, as it also holds the list that
    // contains the row.
    const QPointer<GenericProductServiceController> c = isService ? serviceProductServiceController : productServiceController;
    if (c)
        co_await bx::ownedBy(this, c->deleteProductService(std::move(item)));
}

QCoro::Task<void> ShopProductServiceListState::_onToggleCart(DashboardShopProductListItems item, int quantity)
{
    if (!listController)
        co_return;
    const QPointer<CustomListController> lists = listController;
    const bool ok = co_await bx::ownedBy(this, lists->toggleCart(item, quantity));
    // A failed change shows no success message. The controller is tested too, because its rows are
    // read next.
    if (!ok || !lists)
        co_return;
    // The list controller turned the flag over on its own copy of the item.
    bool nowInCart = !item.isCart.value_or(false);
    // The item passed in is a copy from before the change, so its flag is turned over for the
    // default: false gives "Added to Cart". If the list controller holds the row, that row's flag
    // decides instead; rows from the item controllers are not looked up, so the default serves
    // them.
    for (const ProductItem& row : lists->productServiceList.peek()) {
        if (row && row->id == item.id) {
            nowInCart = row->isCart.value_or(false);
            break;
        }
    }
    ModernToast::showSuccess(nowInCart ? QStringLiteral("Added to Cart") : QStringLiteral("Removed from Cart"), this);
}

QCoro::Task<void> ShopProductServiceListState::_onOrderNow(DashboardShopProductListItems item, int quantity)
{
    co_await bx::ownedBy(this, OrderHelper::handleOrderNow(this, std::move(item), quantity));
}

// ---- the page in place of the list ----

void ShopProductServiceListState::showEmbedded(QWidget* page, bool isForm)
{
    // A different page already in place is deleted, later and not at once, since the request may
    // come from one of its own handlers.
    if (_embeddedPage && _embeddedPage != page)
        _embeddedPage->deleteLater();
    _embeddedPage = page;
    m_embeddedIsForm = isForm;
    // The page waits under the hidden parent until `build` places it. Without a parent it would be
    // a top-level window with no owner.
    page->setParent(m_parking);
    scheduleBuild();
}

void ShopProductServiceListState::closeEmbeddedPage()
{
    if (!_embeddedPage)
        return;
    QWidget* page = _embeddedPage;
    // Cleared before the page is taken down, so that neither the event filter nor a build can pick
    // up a page about to be deleted.
    _embeddedPage = nullptr;
    page->hide();
    page->setParent(m_parking);
    // Deleted later because the call usually comes from inside the page, such as its back button
    // or its save, and that code still has to return.
    page->deleteLater();
    scheduleBuild();
}

// ---- layouts ----

void ShopProductServiceListState::scheduleBuild()
{
    // Several changes in one turn share one build: closing a page and changing the tab in the same
    // handler rebuild the layout once.
    if (m_buildScheduled)
        return;
    m_buildScheduled = true;
    const QPointer<ShopProductServiceListState> self(this);
    // Never inside the handler of a control the build replaces.
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        // Cleared before the build, so a change made while it runs can schedule another instead of
        // being lost.
        self->m_buildScheduled = false;
        self->build();
    });
}

void ShopProductServiceListState::build()
{
    // Fixed for the whole build, and read later by the refresh, the event filter and the width
    // checks, so they go by the layout that really stands and not by the window's present width.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    // Must happen before the old content is deleted, because deleting a widget deletes its
    // children.
    if (_embeddedPage)
        _embeddedPage->setParent(m_parking);
    if (m_content) {
        // Hidden, the old content takes no room in the layout during the short time until it is
        // deleted.
        m_content->hide();
        m_content->deleteLater();
    }
    // The old lists live on until their deferred deletion, so the pointers and the refresh keys
    // are cleared now. Otherwise a refresh could reach a list that is no longer shown.
    m_productList = nullptr;
    m_serviceList = nullptr;
    *_productRefreshKey = nullptr;
    *_serviceRefreshKey = nullptr;
    QWidget* content = nullptr;
    // The width is tested before the embedded page. If the window gets narrow while a form is
    // open, the form stays parked with what was typed into it and returns when the window is wide
    // again.
    if (!m_desktop)
        content = _buildMobileLayout();
    else if (_embeddedPage && !m_embeddedIsForm)
        content = _embeddedPage;
    else if (_embeddedPage)
        content = _buildEmbeddedFormLayout();
    else
        content = _buildWebLayout();
    // True only for the detail page, which the branch above returns as it is. It gets a holder so
    // that `m_content` is never the page itself: the next build deletes `m_content`, and only the
    // holder goes.
    if (content == _embeddedPage) {
        // The detail page alone is the screen; it stays ours across builds.
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("catalogueDetailHolder"));
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        _embeddedPage->setParent(holder);
        column->addWidget(_embeddedPage);
        // Qt hides a widget when its parent changes, so the page has to be shown again explicitly.
        _embeddedPage->show();
        content = holder;
    }
    m_content = content;
    m_root->addWidget(content);
    content->show();
    // Focus inside the page is what brings the key presses there, and the Escape handling acts
    // only on keys aimed at the page or its children.
    if (_embeddedPage && m_desktop)
        _embeddedPage->setFocus(Qt::OtherFocusReason);
}

QWidget* ShopProductServiceListState::_buildOwnerToggleSwitch(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("ownerToggle"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(8);
    auto* label = new QLabel(box);
    label->setObjectName(QStringLiteral("ownerToggleLabel"));
    label->setStyleSheet(QStringLiteral("QLabel { color: #374151; font-size: 13px; font-weight: 600; }"));
    row->addWidget(label);
    const QPointer<ShopProductServiceListState> self(this);
    // The starting value is read once; later changes come through the `obx` below. Switching off
    // sends "All", which `_onOwnerTagSelected` turns into the empty tag.
    auto* toggle = new CustomSwitch({.value = _ownerTag.peek() == QLatin1String("Own"), .onChanged = [self](bool on) {
                                         if (self)
                                             self->_onOwnerTagSelected(on ? QStringLiteral("Own") : QStringLiteral("All"));
                                     }},
                                    box);
    toggle->setObjectName(QStringLiteral("ownerToggleSwitch"));
    toggle->setToolTip(QStringLiteral("Own items only"));
    row->addWidget(toggle);
    // Tied to the box, not to the screen, so it ends when a build throws the box away. A tag other
    // than "Own" reads as "All Items".
    bx::obx(box, [self, label, toggle] {
        if (!self)
            return;
        const bool own = self->_ownerTag() == QLatin1String("Own");
        label->setText(own ? QStringLiteral("Own Items") : QStringLiteral("All Items"));
        toggle->setValue(own);
    });
    return box;
}

GenericProductServiceList* ShopProductServiceListState::_buildListView(bool services, bool desktop, QWidget* parent)
{
    const QPointer<ShopProductServiceListState> self(this);
    const int tab = services ? 1 : 0;
    GenericProductServiceListArgs a;
    a.title = services ? QStringLiteral("Services") : QStringLiteral("Products");
    a.isService = services;
    // On the desktop the card around the list already has the title, the search and the add
    // button, so the list leaves its own out.
    a.hideScaffold = desktop;
    a.hideSearch = desktop;
    a.showAddButton = !desktop;
    a.isStandalonePage = _isManageOpenFlow();
    // The manage flow sets `_canAddItems` to true for everybody, so the products list is bound to
    // the employee's actual right instead.
    if (!services && _isManageOpenFlow())
        a.canAdd = bx::Bound<bool>::of(this, [](ShopProductServiceListState* s) { return s->addItemsRight(); });
    else if (!_isManageOpenFlow())
        a.canAdd = bx::Bound<bool>(this, _canAddItems);
    GenericProductServiceController* c = services ? serviceProductServiceController.data() : productServiceController.data();
    if (services) {
        a.searchQuery = bx::BoundField<QString>(std::make_shared<bx::Rx<QString>>());
        a.onSearchChanged = [self](const QString& t) { if (self) self->_onServiceSearchChanged(t); };
    } else {
        // Bound to the state's query, so the typed text comes back in the new field after a build.
        a.searchQuery = bx::BoundField<QString>(this, _productSearchQuery);
        a.onSearchChanged = [self](const QString& t) { if (self) self->_onProductServiceSearchChanged(t); };
    }
    // Rows and loading flags must come from the same source. The marketplace takes them from the
    // list controller, which `_onRefresh` and `_onLoadMore` load for that tab; mixing the two
    // would show a spinner that has nothing to do with the rows.
    if (!services && _isMarketplace()) {
        a.productServiceList = bx::Bound<CatalogueItems>(listController.data(), listController->productServiceList);
        a.isLoading = bx::Bound<bool>(listController.data(), listController->isProductServiceLoading);
        a.isLoadingMore = bx::Bound<bool>(listController.data(), listController->isProductServiceLoadingMore);
        a.isDataLoaded = bx::BoundField<bool>(marketplaceLoaded);
    } else {
        a.productServiceList = bx::Bound<CatalogueItems>(c, c->productServices.rows);
        a.isLoading = bx::Bound<bool>(c, c->productServices.isLoading);
        a.isLoadingMore = bx::Bound<bool>(c, c->productServices.isLoadingMore);
        a.isDataLoaded = bx::BoundField<bool>(services ? servicesLoaded : productsLoaded);
    }
    a.selectedPresetLabel = bx::Bound<QString>(c, c->productServices.preset);
    a.filterStartDate = bx::Bound<OptionalDate>(c, c->productServices.startDate);
    a.filterEndDate = bx::Bound<OptionalDate>(c, c->productServices.endDate);
    // The scroll controller and the refresh key are those of this tab, which is how `scrollToTop`
    // and `refresh` reach the list without knowing the widget.
    a.scrollController = services ? _serviceScrollController : _productScrollController;
    a.refreshIndicatorKey = services ? _serviceRefreshKey : _productRefreshKey;
    // The caller awaits a task, so a finished one is returned when the screen is gone.
    a.onRefresh = [self, tab]() { return self ? self->_onRefresh(tab) : bx::finishedTask(); };
    a.onLoadMore = [self, tab] { if (self) self->_onLoadMore(tab); };
    a.onItemTap = [self, services](DashboardShopProductListItems item) {
        if (!self)
            return bx::finishedTask();
        return services ? self->_onServiceProductServiceTap(std::move(item)) : self->_onProductServiceTap(std::move(item));
    };
    // Decided once for each build, and the handlers stay unset for items that may belong to
    // others. Whether an employee may delete is checked later, in `_onDelete`.
    if (_isManageOpenFlow() || _ownerTag.peek() == QLatin1String("Own")) {
        a.onEdit = [self, services](DashboardShopProductListItems item) {
            if (!self)
                return bx::finishedTask();
            return services ? self->_onServiceProductServiceEdit(std::move(item)) : self->_onProductServiceEdit(std::move(item));
        };
        a.onDelete = [self, services](DashboardShopProductListItems item) {
            return self ? self->_onDelete(std::move(item), services) : bx::finishedTask();
        };
    }
    // The manage flow is for looking after the items, so its rows get no cart or order handlers.
    if (!_isManageOpenFlow()) {
        a.onToggleCart = [self](DashboardShopProductListItems item, int quantity) {
            return self ? self->_onToggleCart(std::move(item), quantity) : bx::finishedTask();
        };
        a.onOrderNow = [self](DashboardShopProductListItems item, int quantity) {
            return self ? self->_onOrderNow(std::move(item), quantity) : bx::finishedTask();
        };
    }
    a.onAdd = [self, services] {
        if (self)
            bx::startDetached(services ? self->_openAddService() : self->_openAddProductService(), QStringLiteral("catalogue add"));
    };
    a.onPresetSelected = [self, tab](const QString& label) { if (self) self->_onPresetSelected(tab, label); };
    a.onCustomRangeSelected = [self, tab](QDate s, QDate e) { if (self) self->_onCustomRangeSelected(tab, s, e); };
    a.onClearDateFilter = [self, tab] { if (self) self->_onClearDateFilter(tab); };
    auto* list = new GenericProductServiceList(std::move(a), parent);
    (services ? m_serviceList : m_productList) = list;
    return list;
}

QWidget* ShopProductServiceListState::_buildMobileLayout()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("catalogueMobile"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titleLabel = boldLabel(m_args.title, 18, "catalogueTitle", page);
    titleLabel->setAlignment(Qt::AlignCenter);
    CustomAppBarOptions bar{.actions = {_buildOwnerToggleSwitch(page)}, .centerTitle = true, .titleWidget = titleLabel};
    // Only in the manage flow does the app bar keep its default back button.
    if (!_isManageOpenFlow())
        bar.showBackButton = false;
    auto* appBar = customAppBar(page, m_args.title, std::move(bar));
    appBar->setObjectName(QStringLiteral("catalogueAppBar"));
    column->addWidget(appBar);
    const QPointer<ShopProductServiceListState> self(this);
    // Without services there is one list and nothing to choose between, so the tab bar is left
    // out.
    if (m_args.showServicesTab) {
        auto* barBox = new QWidget(page);
        auto* barLine = new QHBoxLayout(barBox);
        barLine->setContentsMargins(16, 4, 16, 8);
        // This bar drives the tab controller, whose signal leads to `_handleTabSelection`. The
        // desktop bar has no controller and calls `selectTab` instead.
        auto* tabs = new CustomSegmentedTabBar({.tabController = _tabController,
                                                .tabs = {QStringLiteral("Products"), QStringLiteral("Services")},
                                                .selectedIndex = bx::BoundField<int>(this, _selectedTabIndex)},
                                               barBox);
        tabs->setObjectName(QStringLiteral("catalogueTabs"));
        barLine->addWidget(tabs);
        column->addWidget(barBox);
    }
    auto* views = new QStackedWidget(page);
    views->setObjectName(QStringLiteral("catalogueTabViews"));
    // The order matters: products at 0 and services at 1 are the same numbers as the tab index
    // used below.
    views->addWidget(_buildListView(false, false, views));
    if (m_args.showServicesTab)
        views->addWidget(_buildListView(true, false, views));
    bx::obx(views, [self, views] {
        // Keeps the index within the views that exist. With the products list alone, a selected
        // index of 1 becomes min(1, 0) = 0.
        if (self)
            views->setCurrentIndex(std::min(self->_selectedTabIndex(), views->count() - 1));
    });
    column->addWidget(views, 1);
    return page;
}

QWidget* ShopProductServiceListState::_buildWebLayout()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("catalogueDesktop"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    const QPointer<ShopProductServiceListState> self(this);
    const bool manage = m_args.title == QLatin1String("Product Manage");
    // The manage screen stands alone in the breadcrumbs, while other titles are placed under
    // "Marketplace". The toggle is made without a parent because the header receives it.
    WebPageHeader::Props header{.title = m_args.title,
                                .breadcrumbs = manage ? QStringList{m_args.title} : QStringList{QStringLiteral("Marketplace"), m_args.title},
                                .trailing = _buildOwnerToggleSwitch(nullptr)};
    if (_isManageOpenFlow())
        header.onBack = [self] {
            if (!self)
                return;
            // Goes back only while this screen is the navigator's current page, so a late press
            // cannot close a different one.
            if (bx::Navigator* navigator = bx::Navigator::of(self); navigator && navigator->isCurrent(self))
                navigator->back();
        };
    auto* pageHeader = new WebPageHeader(std::move(header), page);
    pageHeader->setObjectName(QStringLiteral("catalogueHeader"));
    column->addWidget(pageHeader);

    auto* card = new WebPanel(false, page);
    card->setObjectName(QStringLiteral("catalogueCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    auto* top = new QWidget(card);
    top->setObjectName(QStringLiteral("catalogueCardTop"));
    auto* topLine = new QHBoxLayout(top);
    topLine->setContentsMargins(20, 16, 20, 16);
    topLine->setSpacing(12);
    topLine->addWidget(boldLabel(m_args.title, 16, "catalogueCardTitle", top), 0, Qt::AlignTop);
    topLine->addSpacing(12);
    // The search, the add button and the tab bar share the title's line where the card is wide
    // enough, and wrap under each other where it is not (a window just over 760 px).
    auto* controls = new QWidget(top);
    controls->setObjectName(QStringLiteral("catalogueCardControls"));
    auto* flow = new FlowLayout(controls, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    // The controls wrap, so their height depends on their width. Without height-for-width the
    // layout would not make room for a second line.
    QSizePolicy grows(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grows.setHeightForWidth(true);
    controls->setSizePolicy(grows);
    topLine->addWidget(controls, 1);
    // Read once, because a change of tab builds the card anew. The second test falls back to the
    // products when the index is 1 but this screen has no services.
    const bool services = _selectedTabIndex.peek() == 1 && m_args.showServicesTab;
    GenericProductServiceController* c = services ? serviceProductServiceController.data() : productServiceController.data();
    const int tab = services ? 1 : 0;
    auto* search = new GenericSearchFilterRow(
        {.searchText = services ? bx::BoundField<QString>(this, _serviceSearchQuery) : bx::BoundField<QString>(this, _productSearchQuery),
         .onSearchChanged = [self, services](const QString& t) {
             if (!self)
                 return;
             if (services)
                 self->_onServiceSearchChanged(t);
             else
                 self->_onProductServiceSearchChanged(t);
         },
         .showSearch = true,
         .showFilter = false,
         .showDatePreset = true,
         .selectedPresetLabel = bx::Bound<QString>(c, c->productServices.preset),
         .filterStartDate = bx::Bound<OptionalDate>(c, c->productServices.startDate),
         .filterEndDate = bx::Bound<OptionalDate>(c, c->productServices.endDate),
         .onPresetSelected = [self, tab](const QString& l) { if (self) self->_onPresetSelected(tab, l); },
         .onCustomRangeSelected = [self, tab](QDate s, QDate e) { if (self) self->_onCustomRangeSelected(tab, s, e); },
         .onClearDateFilter = [self, tab] { if (self) self->_onClearDateFilter(tab); },
         .hintText = services ? QStringLiteral("Search Services...") : QStringLiteral("Search Products...")},
        top);
    search->setObjectName(QStringLiteral("catalogueSearchRow"));
    // The search row and the tab bar have fixed widths of 480 and 240 pixels. With the tab bar
    // shown they take 720 before the button and the gaps, so in less space the controls wrap
    // instead of shrinking.
    search->setFixedWidth(kSearchRowWidth);
    flow->addWidget(search);
    auto* add = new NormalButton({.onPressed = [self, services] {
                                      if (self)
                                          bx::startDetached(services ? self->_openAddService() : self->_openAddProductService(),
                                                            QStringLiteral("catalogue add"));
                                  },
                                  .text = services ? QStringLiteral("Add Service") : QStringLiteral("Add Product"),
                                  .fontSize = 14,
                                  .fontWeight = 600,
                                  .height = 40,
                                  .icon = AppIcon{IconGlyph::Add, QColor(Qt::white), 18},
                                  .borderRadius = 8,
                                  .color = QColor(0x3F, 0x51, 0xB5),
                                  .padding = {14, 8, 14, 8}},
                                 top);
    add->setObjectName(QStringLiteral("catalogueAddButton"));
    // Keeps the button from being squeezed below the width its text and icon need.
    add->setMinimumWidth(add->sizeHint().width());
    flow->addWidget(add);
    // The button is always made and then shown or hidden, because an employee's rights can arrive
    // after the build.
    bx::obx(add, [self, add] {
        if (self)
            add->setVisible(self->desktopAddAllowed());
    });
    if (m_args.showServicesTab) {
        // Taps go through `selectTab`, which sets the index for the card and then moves the tab
        // controller, so that the needed fetch starts as well.
        auto* tabs = new CustomSegmentedTabBar({.tabs = {QStringLiteral("Products"), QStringLiteral("Services")},
                                                .selectedIndex = bx::BoundField<int>(this, _selectedTabIndex),
                                                .onTap = [self](int index) { if (self) self->selectTab(index); },
                                                .height = 36,
                                                .radius = 18},
                                               top);
        tabs->setObjectName(QStringLiteral("catalogueTabs"));
        tabs->setFixedWidth(kTabBarWidth);
        flow->addWidget(tabs);
    }
    cardColumn->addWidget(top);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("QFrame { color: #E5E7EB; background: #E5E7EB; border: none; max-height: 1px; }"));
    cardColumn->addWidget(divider);
    // Only the chosen tab's list exists on the desktop. The other list pointer and its refresh key
    // stay empty until a build for that tab.
    cardColumn->addWidget(_buildListView(services, true, card), 1);
    column->addWidget(card, 1);
    return page;
}

QWidget* ShopProductServiceListState::_buildEmbeddedFormLayout()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("catalogueEmbeddedForm"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    const QPointer<ShopProductServiceListState> self(this);
    const bool manage = m_args.title == QLatin1String("Product Manage");
    // The back button here closes the form and returns to the list; it does not leave the screen.
    auto* header = new WebPageHeader({.title = m_args.title,
                                      .breadcrumbs = manage ? QStringList{m_args.title} : QStringList{QStringLiteral("Marketplace"), m_args.title},
                                      .onBack = [self] { if (self) self->closeEmbeddedPage(); },
                                      .trailing = _buildOwnerToggleSwitch(nullptr)},
                                     page);
    header->setObjectName(QStringLiteral("catalogueHeader"));
    column->addWidget(header);
    // Moves the page out of the hidden parking. The next build parks it again before this layout
    // is deleted.
    _embeddedPage->setParent(page);
    column->addWidget(_embeddedPage, 1);
    _embeddedPage->show();
    return page;
}

GenericProductServiceList* ShopProductServiceListState::shownList() const
{
    // Falls back to the products list when the services tab is chosen but has no list. The result
    // is null while an embedded page takes the lists' place on the desktop.
    return _selectedTabIndex.peek() == 1 && m_serviceList ? m_serviceList.data() : m_productList.data();
}

void ShopProductServiceListState::registerShortcuts()
{
    const QPointer<ShopProductServiceListState> self(this);
    // The entries are laid over those of the screen beneath, and the ones not named here stay as
    // they were. Once this screen is gone the lower set is returned unchanged. The add action
    // reads the tab when the key is pressed, so it follows a change of tab.
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        if (!self)
            return beneath;
        return beneath.copyWith({.onAdd = [self] {
                                     if (self)
                                         bx::startDetached(self->_selectedTabIndex.peek() == 1 ? self->_openAddService() : self->_openAddProductService(),
                                                           QStringLiteral("catalogue add by key"));
                                 },
                                 .onRefresh = [self] { if (self) bx::startDetached(self->refresh(), QStringLiteral("catalogue refresh by key")); },
                                 .addLabel = self->_selectedTabIndex.peek() == 1 ? QStringLiteral("Add Service") : QStringLiteral("Add Product"),
                                 .isListPage = true});
    });
}

void ShopProductServiceListState::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Coming back into view makes this the screen that the static calls address, even if another
    // was created after it.
    markShown(this);
    // The layout may have been built in the constructor or before the screen was hidden, and need
    // not suit the window it now appears in.
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        scheduleBuild();
}

// Escape on a form in place of the list closes it, as its header's back does, unless a list,
// a dialog or a sheet open over it takes the key.
bool ShopProductServiceListState::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of the whole application, so the quick tests come first.
    // Returning false lets an event go on its normal way.
    if (event->type() != QEvent::KeyPress || !_embeddedPage || !m_desktop || !m_embeddedIsForm)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // Qt also sends a key press to the window object, which is not a widget and fails the cast.
    // The target must be the form or lie inside it, so Escape pressed elsewhere in the application
    // does not close the form.
    if (!target || !_embeddedPage->isVisible() || (target != _embeddedPage && !_embeddedPage->isAncestorOf(target)))
        return false;
    // An open popup or modal dialog gets Escape first; the form needs a second press.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    // Walks from the focused widget up to the form, because the focus usually sits in an inner
    // editor while the suggestion panel or dropdown belongs to a field around it. If one is open,
    // the key is left to it.
    for (QWidget* up = target; up && up != _embeddedPage; up = up->parentWidget()) {
        if (auto* suggest = qobject_cast<ModernSuggestionFieldBase*>(up); suggest && suggest->isPanelShown())
            return false;
        if (auto* field = qobject_cast<BorderTextField*>(up); field && field->isDropdownOpen())
            return false;
    }
    closeEmbeddedPage();
    // The key is used up here, so it does not travel on to parent widgets and close something else
    // as well.
    return true;
}
