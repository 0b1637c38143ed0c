/*
 * Builds the notification screen in a desktop or a narrow layout and replaces the whole body
 * through rebuild() when the width calls for the other one. Both layouts are put together from the
 * same list, refresh button and mark-all button, and these work on one controller. State flows
 * from the controller into the widgets through bx::obx callbacks and the list model; user actions
 * flow back through changeTab(), refresh(), tap() and confirmMarkCurrentTab(). The selected tab
 * and the rows are held by the controller, so a rebuild does not lose them.
 */
#include "app/screens/notification/notification_page.h"

#include "app/controllers/notification_list_controller.h"
#include "app/screens/notification/icon_empty_state.h"
#include "app/screens/notification/notification_card.h"
#include "app/screens/notification/page_title_header.h"
#include "app/widget/common/screen_glyphs.h"
#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/list/list_pane.h"
#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

constexpr int kSidePanelWidth = 280;

using NotificationListModel = bx::RxListModel<NotificationItem>;

// A white rounded card with a thin border, as the desktop layout's panels.
class PanelCard final : public QWidget {
public:
    explicit PanelCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::color(AppColors::border), 1));
        p.setBrush(AppColors::color(AppColors::white));
        // The half-pixel inset puts the one-pixel border fully inside the widget and on whole
        // pixels.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

QWidget* whiteArea(QWidget* parent)
{
    auto* area = new QWidget(parent);
    // A plain QWidget paints no background of its own here; with this flag Qt fills it from the
    // palette's Window colour, which is set below.
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, AppColors::color(AppColors::white));
    area->setPalette(pal);
    return area;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, AppColors::color(AppColors::border));
    line->setPalette(pal);
    return line;
}

// Unlike the labels of the card, these keep receiving mouse events. A caller that puts one inside
// a button turns them off itself, as ViewEntry does.
QLabel* plainLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

// One view of the desktop side panel: icon, name, a red count pill and, when chosen, the
// primary colour and a dot.
class ViewEntry final : public QAbstractButton {
public:
    ViewEntry(const QString& name, ScreenGlyph glyph, QWidget* parent) : QAbstractButton(parent)
    {
        setText(name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(48);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 8, 14, 8);
        row->setSpacing(12);
        m_icon = new ScreenGlyphView(glyph, AppColors::color(AppColors::grey700), 20, this);
        row->addWidget(m_icon);
        m_name = plainLabel(name, textStyleW500(AppColors::color(AppColors::grey900), 14), QStringLiteral("viewEntryName"), this);
        // The labels cover much of the entry, so their mouse events are let through to the button.
        m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_name, 1);
        m_count = plainLabel(QString(), textStyleW700(AppColors::color(AppColors::white), 11), QStringLiteral("viewEntryCount"), this);
        m_count->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_count->setAlignment(Qt::AlignCenter);
        m_count->setContentsMargins(7, 1, 7, 1);
        // Keeps the pill from shrinking to a narrow sliver around a single digit.
        m_count->setMinimumWidth(22);
        m_count->setStyleSheet(QStringLiteral("background: %1; border-radius: 9px;").arg(AppColors::color(AppColors::red700).name()));
        row->addWidget(m_count);
        // This widget has no fill of its own. It reserves a 6 by 6 place in the row, and
        // paintEvent() reads its geometry to draw the dot there.
        m_dot = new QWidget(this);
        m_dot->setObjectName(QStringLiteral("viewEntryDot"));
        m_dot->setFixedSize(6, 6);
        row->addWidget(m_dot);
    }

    // Brings the entry to the given state in full, so it can be called again after any change. An
    // empty `countText`, which countText() returns for zero, hides the pill instead of leaving an
    // empty red shape.
    void present(bool selected, const QString& countText)
    {
        m_selected = selected;
        setProperty("selected", selected);
        m_count->setText(countText);
        m_count->setVisible(!countText.isEmpty());
        m_dot->setVisible(selected);
        const QColor ink = AppColors::color(selected ? AppColors::primaryColor : AppColors::grey700);
        m_icon->setColor(ink);
        (selected ? textStyleW600(ink, 14) : textStyleW500(AppColors::color(AppColors::grey900), 14)).applyTo(m_name);
        // The highlight and the dot are painted by the entry, not by its children, so it has to be
        // repainted as well.
        update();
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Selection wins over hover: a selected entry keeps its blue fill under the mouse. The
        // focus ring further down is independent of both and can appear on top of either.
        if (m_selected) {
            p.setBrush(AppColors::color(AppColors::blue50));
            p.drawRoundedRect(QRectF(rect()), 10, 10);
            p.setBrush(AppColors::color(AppColors::primaryColor));
            const QRect dot = m_dot->geometry();
            p.drawEllipse(QRectF(dot));
        } else if (underMouse()) {
            p.setBrush(AppColors::color(AppColors::grey50));
            p.drawRoundedRect(QRectF(rect()), 10, 10);
        }
        if (hasFocus()) {
            p.setPen(QPen(AppColors::color(AppColors::primaryColor), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        }
    }
    void enterEvent(QEnterEvent* event) override
    {
        // paintEvent() asks underMouse(), so entering and leaving must each trigger a repaint, or
        // the hover fill would appear late or linger.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    ScreenGlyphView* m_icon;
    QLabel* m_name;
    QLabel* m_count;
    QWidget* m_dot;
    bool m_selected = false;
};

// Tells whether two items stand for the same row, whatever their content. The id alone is not
// enough: an admin and a user notification with equal ids count as different rows.
bool sameNotification(const NotificationItem& a, const NotificationItem& b)
{
    return a.isAdmin == b.isAdmin && a.notification.id == b.notification.id;
}

// Tells whether two versions of a row are equal in content, so a change of read state or of the
// relative time makes them differ. The login type is not drawn on the card, but a tap reads it
// from the row, so it is compared too. A further field that the card shows or a tap uses belongs
// in this comparison.
bool showsAlike(const NotificationItem& a, const NotificationItem& b)
{
    const NotificationListNotification& x = a.notification;
    const NotificationListNotification& y = b.notification;
    return a.isAdmin == b.isAdmin && x.id == y.id && x.title == y.title && x.message == y.message && x.isRead == y.isRead
        && x.loginType == y.loginType && x.timeAgo == y.timeAgo;
}

// The list of the current view: a spinner while loading, the empty state, or the cards.
QWidget* notificationList(NotificationController* controller, std::function<void(const NotificationItem&)> onTap, bool desktop, QWidget* parent)
{
    auto* loading = new QWidget;
    loading->setObjectName(QStringLiteral("notificationLoading"));
    auto* loadingColumn = new QVBoxLayout(loading);
    // Equal stretches above and below keep the spinner in the vertical middle.
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new ScrollToLoadSpinner({.showText = false, .verticalPadding = 0, .size = 32}, loading), 0, Qt::AlignCenter);
    loadingColumn->addStretch(1);

    auto* empty = new IconEmptyState(ScreenGlyph::Bell, QStringLiteral("No notifications yet"),
                                     QStringLiteral("When you receive notifications, they'll appear here"));
    empty->setObjectName(QStringLiteral("notificationEmptyState"));

    const int side = desktop ? 20 : 16;
    auto* list = new CardListView({.sidePadding = side, .topPadding = 16, .bottomPadding = 16, .spacing = 12});
    list->setObjectName(QStringLiteral("notificationList"));
    // The callback below may run after the controller is gone. The guarded pointer then reads as
    // null and the list becomes empty.
    QPointer<NotificationController> c = controller;
    // The model is given the list as its parent, so it lives as long as the list that shows it.
    auto* model = new NotificationListModel([c] { return c ? c->getCurrentTabNotifications() : QList<NotificationItem>(); },
                                            {.sameRow = sameNotification, .equal = showsAlike}, list);
    list->showRows(model, new NotificationCard,
                   [](NotificationCard* card, const NotificationItem& row, bool focused) { card->setItem(row, focused); });
    // Keeps a plain pointer to the model, which holds because the list owns the model and is also
    // the sender and context of both connections. Each connection gets its own copy of this
    // lambda, and with it of `onTap`.
    const auto tapRow = [model, onTap = std::move(onTap)](int row) {
        // A copy: the tap may change the rows.
        const NotificationItem item = model->at(row);
        onTap(item);
    };
    QObject::connect(list, &CardListView::rowClicked, list, tapRow);
    QObject::connect(list, &CardListView::rowActivated, list, tapRow);

    // The controller must exist at this point: its loading state is read directly, not through the
    // guarded pointer used by the model.
    auto* pane = new ListPane({.loading = loading, .empty = empty, .list = list, .isLoading = {controller, controller->isLoading},
                               .loadingHidesRows = true},
                              parent);
    pane->setObjectName(QStringLiteral("notificationListView"));
    return pane;
}

} // namespace

NotificationPage::NotificationPage(bool embedded, QWidget* parent) : QWidget(parent), m_embedded(embedded)
{
    setObjectName(QStringLiteral("notificationPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColors::color(AppColors::white));
    setPalette(pal);
    // Fetched before the first rebuild(), since the builders read its state without a null check.
    m_controller = bx::screenController<NotificationController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 works wherever the focus is within the active window, not just inside this page.
    reload->setContext(Qt::WindowShortcut);
    connect(reload, &QShortcut::activated, this, &NotificationPage::refresh);
    new WindowWidthWatcher(this, [this] {
        // Most width changes stay within one layout, and rebuilding then would throw away the
        // scroll position and the focus for nothing. The test of m_built lets a call that comes
        // before the first build go through.
        if (!m_built || ResponsiveHelper::isWebDesktop(this) != m_desktop)
            rebuild();
    });
    rebuild();
}

NotificationPage::~NotificationPage() = default;

NotificationController* NotificationPage::controller() const { return m_controller; }

void NotificationPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor chose a layout before the page was shown. The width may call for the other
    // one by now, so the choice is checked again.
    if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
        rebuild();
}

// Gives the short form of an unread count: 7 becomes "7", 99 becomes "99" and 100 or more becomes
// "99+". Zero and negative counts give an empty string, which callers take as a sign to show no
// count at all.
QString NotificationPage::countText(int count)
{
    if (count <= 0)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

// tabLabel("User", 3) gives "User (3)", a count of 120 gives "User (99+)", and a count of 0 gives
// plain "User" without empty brackets.
QString NotificationPage::tabLabel(const QString& word, int count)
{
    const QString part = countText(count);
    return part.isEmpty() ? word : word + QStringLiteral(" (") + part + QStringLiteral(")");
}

// The numbers are the controller's tab values and also the positions in the tab bar, which passes
// its index straight to changeTab(). Reordering one without the other would open the wrong view.
// Any number other than 1 or 2 is named "All".
QString NotificationPage::viewName(int tab)
{
    switch (tab) {
    case 2: return QStringLiteral("Admin");
    case 1: return QStringLiteral("User");
    default: return QStringLiteral("All");
    }
}

QString NotificationPage::viewTitle(int tab) { return viewName(tab) + QStringLiteral(" Notifications"); }

QStringList NotificationPage::getNotificationBreadcrumbs(const QString& viewName)
{
    return {QStringLiteral("Dashboard"), QStringLiteral("Notifications"), viewName};
}

QString NotificationPage::markConfirmationMessage(int tab)
{
    // Tab 1 gives "mark all user notifications as read?". For the combined view the word is left
    // out below, since the sentence already says "all" and would otherwise repeat it.
    const QString word = tab == 2 ? QStringLiteral("admin") : tab == 1 ? QStringLiteral("user") : QStringLiteral("all");
    return QStringLiteral("Are you sure you want to mark all ") + (word == QLatin1String("all") ? QString() : word + QLatin1Char(' '))
        + QStringLiteral("notifications as read?");
}

// Shared by F5 and the refresh buttons. The work is started and not waited for, so the call
// returns while the refresh may still be running.
void NotificationPage::refresh()
{
    if (m_controller)
        bx::startDetached(m_controller->refreshNotifications(), QStringLiteral("refresh notifications"));
}

void NotificationPage::rebuild()
{
    m_built = true;
    // Stored before the builders run, because buildList() takes the list's side padding from it.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        // deleteLater() removes the old body once control is back in the event loop, which lets
        // rebuild() be called from an event handler. Until then the old body would still be
        // visible beside the new one, so it is hidden at once.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = m_desktop ? buildDesktop() : buildNarrow();
    layout()->addWidget(m_body);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_body->show();
}

QWidget* NotificationPage::buildMarkAllButton(QWidget* parent)
{
    auto* button = new NormalTextButton({.onPressed = [this] { confirmMarkCurrentTab(); }, .text = QStringLiteral("Mark all as read")}, parent);
    button->setObjectName(QStringLiteral("markAllButton"));
    // Held as a guarded pointer, because the callback can run after the controller has been
    // destroyed; the button is then hidden.
    QPointer<NotificationController> controller = m_controller;
    // The button is there just while the current view has something unread. Changing the tab can
    // therefore show or hide it as much as reading a notification can.
    bx::obx(button, [button, controller] { button->setVisible(controller && controller->getCurrentTabUnreadCount() >= 1); });
    return button;
}

QWidget* NotificationPage::buildRefreshButton(QWidget* parent)
{
    // Each layout creates its own button, and both end in the same refresh() as the shortcut named
    // in the tooltip.
    auto* button = new ActionIconButton({.child = new ScreenGlyphView(ScreenGlyph::Refresh, AppColors::color(AppColors::primaryColor), 18),
                                         .color = AppColors::color(AppColors::primaryColor),
                                         .onTap = [this] { refresh(); },
                                         .tooltip = QStringLiteral("Refresh (F5)"),
                                         .size = 36,
                                         .iconSize = 18},
                                        parent);
    button->setObjectName(QStringLiteral("refreshButton"));
    return button;
}

QWidget* NotificationPage::buildTabBar(QWidget* parent)
{
    QPointer<NotificationController> controller = m_controller;
    // The bar starts with bare words, and the callback below replaces them with labels that carry
    // the counts. The selected index is bound to the controller, so a tap goes to changeTab() and
    // the bar takes its selection from there.
    auto* bar = new CustomSegmentedTabBar({.tabs = {QStringLiteral("All"), QStringLiteral("User"), QStringLiteral("Admin")},
                                           .selectedIndex = {m_controller.data(), m_controller->selectedTab},
                                           .onTap = [controller](int index) {
                                               if (controller)
                                                   controller->changeTab(index);
                                           },
                                           .height = 40,
                                           .radius = 20},
                                          parent);
    bar->setObjectName(QStringLiteral("notificationTabBar"));
    bx::obx(bar, [bar, controller] {
        if (!controller)
            return;
        // The order must stay All, User, Admin, matching tab numbers 0, 1 and 2. The three counts
        // are read in one callback, so a change in any of them renews the whole set of labels.
        bar->setTabs({tabLabel(QStringLiteral("All"), controller->unreadAllCount()), tabLabel(QStringLiteral("User"), controller->unreadUserCount()),
                      tabLabel(QStringLiteral("Admin"), controller->unreadAdminCount())});
    });
    return bar;
}

QWidget* NotificationPage::buildList(QWidget* parent)
{
    // The padding is fixed by the value m_desktop has now. That is enough, because a change of
    // layout builds a new list.
    return notificationList(m_controller, [this](const NotificationItem& item) { tap(item); }, m_desktop, parent);
}

QWidget* NotificationPage::buildNarrow()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("notificationNarrowLayout"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Made without a parent, since wrapWithResponsiveContainer() is given both the content and the
    // body at the end.
    auto* content = whiteArea(nullptr);
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding); // the list takes the rest of the height
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(16, 12, 16, 0);
    inner->setSpacing(12);
    // An embedded page has no app bar and puts its title and buttons in a heading row within the
    // content. Otherwise they go into a bar added to the outer column, so the bar is not held to
    // the responsive container.
    if (m_embedded) {
        auto* heading = new QHBoxLayout;
        heading->setSpacing(8);
        heading->addWidget(plainLabel(QStringLiteral("Notifications"), textStyleW700(AppColors::color(AppColors::blackText), 20),
                                      QStringLiteral("notificationPageTitle"), content),
                           1);
        heading->addWidget(buildRefreshButton(content));
        heading->addWidget(buildMarkAllButton(content));
        inner->addLayout(heading);
    } else {
        QWidget* refresh = buildRefreshButton(body);
        QWidget* markAll = buildMarkAllButton(body);
        CustomAppBar* bar = customAppBar(body, QStringLiteral("Notifications"), {.actions = {refresh, markAll}});
        // The bar lays its actions out when it is resized: make it do so when the button comes or goes.
        QPointer<NotificationController> controller = m_controller;
        bx::obx(bar, [bar, controller] {
            // The result is dropped on purpose. Reading the count makes this callback depend on
            // it, so it runs again when the count changes, which is when the mark-all button may
            // appear or vanish.
            if (controller)
                controller->getCurrentTabUnreadCount();
            // Old and new size are equal, so nothing is really resized; the event just makes the
            // bar's resize handler run. sendEvent() delivers it before returning, which is why it
            // can live on the stack.
            QResizeEvent relayout(bar->size(), bar->size());
            QCoreApplication::sendEvent(bar, &relayout);
        });
        column->addWidget(bar);
    }
    inner->addWidget(buildTabBar(content));
    // The stretch gives the list the height left over by the heading and the tab bar.
    inner->addWidget(buildList(content), 1);
    column->addWidget(ResponsiveHelper::wrapWithResponsiveContainer(content, body, AppColors::color(AppColors::white)), 1);
    return body;
}

QWidget* NotificationPage::buildSidePanel(QWidget* parent)
{
    auto* panel = new PanelCard(parent);
    panel->setObjectName(QStringLiteral("notificationSidePanel"));
    panel->setFixedWidth(kSidePanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    QPointer<NotificationController> controller = m_controller;
    // One line for each view, in the order shown. `tab` is the number sent to changeTab(), and
    // `count` picks the matching unread counter so that one loop can serve the three entries.
    const struct {
        int tab;
        ScreenGlyph glyph;
        const char* name;
        std::function<int(const NotificationController&)> count;
    } views[] = {
        {0, ScreenGlyph::Bell, "notificationViewAll", [](const NotificationController& c) { return c.unreadAllCount(); }},
        {1, ScreenGlyph::Person, "notificationViewUser", [](const NotificationController& c) { return c.unreadUserCount(); }},
        {2, ScreenGlyph::AdminShield, "notificationViewAdmin", [](const NotificationController& c) { return c.unreadAdminCount(); }},
    };
    for (const auto& view : views) {
        auto* entry = new ViewEntry(viewName(view.tab), view.glyph, panel);
        entry->setObjectName(QString::fromLatin1(view.name));
        // Copied out because the click handler outlives this local table. The callback below
        // copies `count` for the same reason.
        const int tab = view.tab;
        connect(entry, &QAbstractButton::clicked, entry, [controller, tab] {
            if (controller)
                controller->changeTab(tab);
        });
        // Selection and count are read together, so the entry is presented afresh when either
        // changes. Choosing another view thus updates the old entry as well as the new one, with
        // no code here that clears the previous selection.
        bx::obx(entry, [entry, controller, tab, count = view.count] {
            if (controller)
                entry->present(controller->selectedTab.value() == tab, countText(count(*controller)));
        });
        column->addWidget(entry);
    }
    // Takes up the spare height, so the entries stay together at the top of the panel.
    column->addStretch(1);
    return panel;
}

QWidget* NotificationPage::buildDesktop()
{
    auto* body = whiteArea(this);
    body->setObjectName(QStringLiteral("notificationDesktopLayout"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);

    // peek() supplies the first value here, outside any observing callback. The callback below
    // uses value() instead and keeps the breadcrumbs in step with the selected view.
    auto* header = new PageTitleHeader(QStringLiteral("Notifications"), getNotificationBreadcrumbs(viewName(m_controller->selectedTab.peek())), body);
    QPointer<NotificationController> controller = m_controller;
    bx::obx(header, [header, controller] {
        if (controller)
            header->setBreadcrumbs(getNotificationBreadcrumbs(viewName(controller->selectedTab.value())));
    });
    column->addWidget(header);

    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addWidget(buildSidePanel(body));

    auto* card = new PanelCard(body);
    card->setObjectName(QStringLiteral("notificationContentCard"));
    auto* cardColumn = new QVBoxLayout(card);
    // The one-pixel side margins keep the list from covering the border that PanelCard paints, and
    // the 8 at the bottom does the same for the lower edge and its rounded corners.
    cardColumn->setContentsMargins(1, 0, 1, 8);
    cardColumn->setSpacing(0);
    auto* cardHeader = new QHBoxLayout;
    cardHeader->setContentsMargins(20, 14, 16, 14);
    cardHeader->setSpacing(8);
    // Starts empty, as the callback below fills in the title and renews it whenever the tab
    // changes, for example to "User Notifications" for tab 1.
    auto* title = plainLabel(QString(), textStyleW700(AppColors::color(AppColors::blackText), 17), QStringLiteral("notificationViewTitle"), card);
    bx::obx(title, [title, controller] {
        if (controller)
            title->setText(viewTitle(controller->selectedTab.value()));
    });
    cardHeader->addWidget(title, 1);
    cardHeader->addWidget(buildRefreshButton(card));
    cardHeader->addWidget(buildMarkAllButton(card));
    cardColumn->addLayout(cardHeader);
    cardColumn->addWidget(divider(card));
    // The header and the divider keep their natural height, and the list takes the rest of the
    // card.
    cardColumn->addWidget(buildList(card), 1);
    row->addWidget(card, 1);
    column->addLayout(row, 1);
    return body;
}

void NotificationPage::confirmMarkCurrentTab()
{
    if (!m_controller)
        return;
    const int tab = m_controller->selectedTab.peek();
    // The busy state is the one at opening; the dialog does not follow it afterwards.
    const bool busy = m_controller->isMarkingRead.peek();
    QPointer<NotificationController> controller = m_controller;
    // Captures what it needs by value and not the page, since the dialog's callbacks can run after
    // this method has returned.
    auto builder = [busy, controller, tab]() -> QWidget* {
        // The confirm handler has to close a dialog that does not exist yet when the handler is
        // made. This shared holder is captured empty and filled once the dialog has been
        // constructed. The QPointer inside it becomes null if the dialog is destroyed first.
        auto dialogRef = std::make_shared<QPointer<QWidget>>();
        auto* dialog = new CustomLogoutDialog({.title = QStringLiteral("Mark Notifications as Read"),
                                               .message = markConfirmationMessage(tab),
                                               .icon = screenGlyphIcon(ScreenGlyph::MarkEmailRead, AppColors::color(AppColors::white)),
                                               .accentColor = AppColors::color(AppColors::blue700),
                                               .onConfirm =
                                                   [dialogRef, controller] {
                                                       // The dialog is closed before the marking starts, so
                                                       // the user does not wait for the work to end. The
                                                       // two checks are separate: a dialog that has already
                                                       // gone does not stop the marking, and a missing
                                                       // controller does not stop the closing.
                                                       if (*dialogRef)
                                                           AppDialogHelper::close(*dialogRef);
                                                       if (controller)
                                                           bx::startDetached(controller->markCurrentTabAsRead(),
                                                                             QStringLiteral("mark notifications read"));
                                                   },
                                               .confirmText = QStringLiteral("Mark as Read"),
                                               .cancelText = QStringLiteral("Cancel"),
                                               .confirmBusy = bx::Bound<bool>::constant(busy)});
        *dialogRef = dialog;
        return dialog;
    };
    bx::startDetached(AppDialogHelper::showDialog(builder, this, false), QStringLiteral("mark-read confirmation"));
}

void NotificationPage::tap(const NotificationItem& item)
{
    // The controller's handling is started without waiting for it, and the navigation step below
    // follows even when there is no controller.
    if (m_controller)
        bx::startDetached(m_controller->handleNotificationTap(item), QStringLiteral("notification tap"));
    _handleNotificationNavigation(item.notification);
}

void NotificationPage::_handleNotificationNavigation(const NotificationListNotification& row)
{
    // A missing login type and an empty one are treated as the same case from here on. The title
    // and message get the same fallback, so a row with gaps can still be logged.
    const QString loginType = row.loginType.value_or(QString());
    AppLogger::d(QStringLiteral("Notification tapped: ") + row.title.value_or(QString()));
    AppLogger::d(QStringLiteral("Notification message: ") + row.message.value_or(QString()));
    AppLogger::d(QStringLiteral("Notification login_type: ") + loginType);
    // No screen opens from a notification yet.
    if (!loginType.isEmpty())
        AppLogger::d(QStringLiteral("Using notification login_type: ") + loginType);
    else
        AppLogger::d(QStringLiteral("No login_type in notification - no redirection"));
}
