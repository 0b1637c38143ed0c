/*
 * Builds the desktop frame and keeps its parts in step. New props land in m_props, from which the
 * sidebar's and top bar's props are derived afresh, while the body travels through a shared
 * reactive holder to the host page at the bottom of the nested navigator. An observer on that
 * navigator turns route changes into the active menu route the sidebar reads. Menu choices come
 * back through the scaffold, which unwinds nested pages before it switches the tab.
 */
#include "app/web/widgets/web_scaffold.h"

#include "app/web/widgets/web_shell_style.h"
#include "app/web/widgets/web_sidebar.h"
#include "app/web/widgets/web_top_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The first page goes by "/", so neither that nor an empty name may mark a menu row.
bool namesAPage(const QString& name) { return !name.isEmpty() && name != QLatin1String("/"); }


// The first page of the nested navigator: whatever body the holder has now.
class WebBodyHost : public QWidget {
public:
    explicit WebBodyHost(std::shared_ptr<bx::Rx<QPointer<QWidget>>> body) : m_body(std::move(body))
    {
        setObjectName(QStringLiteral("webBodyHost"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        show(m_body->peek());
        bx::ever(*m_body, [this](const QPointer<QWidget>& next) { show(next); }, this);
    }

private:
    void show(const QPointer<QWidget>& next)
    {
        // Without this an unchanged body would be scheduled for deletion and then put back on
        // show.
        if (m_shown == next)
            return;
        if (m_shown) {
            layout()->removeWidget(m_shown);
            m_shown->hide();
            // The host owns what it shows: a replaced body is destroyed and cannot be handed in
            // again later. Deferring that lets a handler still running inside it finish.
            m_shown->deleteLater();
        }
        m_shown = next;
        if (m_shown) {
            m_shown->setParent(this);
            layout()->addWidget(m_shown);
            // Needed because setParent() hides a widget.
            m_shown->show();
        }
    }

    std::shared_ptr<bx::Rx<QPointer<QWidget>>> m_body;
    QPointer<QWidget> m_shown;
};

// The content column's background under the pages.
class ContentColumn : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(WebShellStyle::kPageBackground));
    }
};

int nextPrivateId()
{
    // Shared by every scaffold and never wound back, so private ids do not repeat: 1000, then
    // 1001.
    static int next = WebScaffold::kPrivateNavigatorIds;
    return next++;
}

} // namespace

// ---------------------------------------------------------------------------------------------

WebNestedNavigatorObserver::WebNestedNavigatorObserver(bx::Navigator* navigator) : QObject(navigator), m_navigator(navigator)
{
    connect(navigator, &bx::Navigator::routeChanged, this, [this](const QString& current, const QString&) { changed(current); });
}

// Works out what happened by comparing the top page and depth with the pages last seen. From [A,
// B, C], top A is a pop and leaves [A]; from [A], depth 2 with a new top B is a push; from [A, B],
// depth 2 with a new top C is a replace and gives [A, C]. The stored pointers are only compared,
// never dereferenced.
void WebNestedNavigatorObserver::changed(const QString& current)
{
    QWidget* top = m_navigator->currentPage();
    const int depth = m_navigator->depth();
    const qsizetype known = m_pages.indexOf(top);
    if (top && known >= 0) {
        m_pages.resize(known + 1);
        didPop(current);
    } else if (depth > m_pages.size()) {
        // If several pages arrived at once, this pads the unseen ones with null so the list length
        // still equals the depth. The null check on top above keeps such a gap from passing for a
        // known page.
        m_pages.resize(qMax(0, depth - 1));
        m_pages.append(top);
        didPush(current);
    } else {
        m_pages.resize(qMax(0, depth - 1));
        if (top)
            m_pages.append(top);
        didReplace(current);
    }
}

// An unnamed page leaves the mark as it is, so the row of the page beneath stays active; a pop or
// replace to an unnamed page clears it.
void WebNestedNavigatorObserver::didPush(const QString& route)
{
    if (namesAPage(route))
        WebMenuData::activeNestedRoute.set(route);
}

void WebNestedNavigatorObserver::didPop(const QString& top) { WebMenuData::activeNestedRoute.set(namesAPage(top) ? top : QString()); }

void WebNestedNavigatorObserver::didReplace(const QString& route) { WebMenuData::activeNestedRoute.set(namesAPage(route) ? route : QString()); }

// ---------------------------------------------------------------------------------------------

WebScaffold::WebScaffold(Props props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), _bodyNotifier(std::make_shared<bx::Rx<QPointer<QWidget>>>(m_props.body))
{
    setObjectName(QStringLiteral("webScaffold"));
    // The window decides the layout: the shell never holds it wider than it is dragged, so it
    // can cross the breakpoint and switch. From 760 px the content fits (the sidebar folds
    // below 900).
    setMinimumWidth(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new WebSidebar(sidebarProps(), this);
    row->addWidget(m_sidebar);

    auto* column = new ContentColumn(this);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_topBar = new WebTopBar(topBarProps(), column);
    stack->addWidget(m_topBar);

    // Another scaffold alive (one role home replacing another) keeps id 1.
    const bool shared = bx::Navigation::navigator(bx::Navigation::NestedId) == nullptr;
    m_navigator = new bx::Navigator(shared ? int(bx::Navigation::NestedId) : nextPrivateId(), column);
    m_navigator->setObjectName(QStringLiteral("nestedNavigator"));
    // Attached before the first page is requested, so that page can become the bottom entry of the
    // observer's list.
    m_observer = new WebNestedNavigatorObserver(m_navigator);
    stack->addWidget(m_navigator, 1);
    row->addWidget(column, 1);

    // The builder captures the holder itself, not the scaffold, and the host page shares its
    // ownership.
    auto body = _bodyNotifier;
    bx::startDetached(m_navigator->toPage([body] { return new WebBodyHost(body); }, QStringLiteral("/"), {}, false),
                      QStringLiteral("nested navigator first page"));

    new WindowWidthWatcher(this, [this] { refresh(); });
}

WebScaffold::~WebScaffold() = default;

bool WebScaffold::holdsSharedNavigator() const { return bx::Navigation::navigator(bx::Navigation::NestedId) == m_navigator; }

bool WebScaffold::sidebarShownCollapsed() const
{
    // Either cause is enough: at 899 px the sidebar is collapsed whatever the toggle says, at 900
    // px the toggle decides. The toggle's own value survives a narrow spell.
    const qreal width = ResponsiveHelper::windowWidth(this);
    return _isSidebarCollapsed || width < WebShellStyle::kCollapseBelowWidth;
}

void WebScaffold::toggleSidebar()
{
    _isSidebarCollapsed = !_isSidebarCollapsed;
    refresh();
}

void WebScaffold::selectMenuTab(int tab)
{
    // Looked up by id at each call, so it is whichever navigator holds id 1, not necessarily
    // m_navigator; with none, only the tab switches.
    if (bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId))
        nested->popUntil(bx::Navigator::RoutePredicate());
    // A copy: the tab switch may give the scaffold new props while it runs.
    if (const std::function<void(int)> select = m_props.onItemSelected)
        select(tab);
}

// Selection is routed through selectMenuTab rather than straight to the page's callback, so that
// open nested pages close first. The other values are copies, so a change in m_props reaches the
// sidebar only through refresh().
WebSidebar::Props WebScaffold::sidebarProps()
{
    return {.selectedIndex = m_props.selectedIndex,
            .onItemSelected = [this](int tab) { selectMenuTab(tab); },
            .navItems = m_props.navItems,
            .businessName = m_props.businessName,
            .branchTypeLabel = m_props.branchTypeLabel,
            .isCollapsed = sidebarShownCollapsed(),
            .branchSelector = m_props.branchSelector};
}

WebTopBar::Props WebScaffold::topBarProps()
{
    return {.onNotificationTap = m_props.onNotificationTap,
            .onNewJobCard = m_props.onNewJobCard,
            .onToggleSidebar = [this] { toggleSidebar(); },
            .userName = m_props.userName,
            .userRole = m_props.userRole};
}

void WebScaffold::setProps(Props props)
{
    // Must come first: the body check and both props builders below read m_props.
    m_props = std::move(props);
    if (_bodyNotifier->peek() != m_props.body)
        _bodyNotifier->set(m_props.body);
    m_topBar->setProps(topBarProps());
    refresh();
}

// Also runs when the window width changes, since the collapsed state depends on it. The sidebar
// animates only if that state flipped, but every call makes it rebuild its brand and rows.
void WebScaffold::refresh()
{
    m_sidebar->setProps(sidebarProps());
}
