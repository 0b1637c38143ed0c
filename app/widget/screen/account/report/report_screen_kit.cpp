/*
 * Builds and wires the widgets that report pages are put together from, keeping them in step with
 * the window's width and with controller state. LayoutStack picks the wide or narrow layout,
 * pagedFrame and followScroll tie the wide list to its paging, and showPanel fills the holder that
 * panelHolder made. Callbacks can outlive what they use, so the frame and the lookup controller
 * are held through QPointer and checked at each call. A page being torn down goes through
 * releaseParts, which cuts signals before it deletes.
 */
#include "app/widget/screen/account/report/report_screen_kit.h"

#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/filter/generic_filter_tab.h"
#include "platform/state/registry.h"

#include <QBoxLayout>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QWidget>

namespace report_kit {

void paintPage(QWidget* page, QRgb color)
{
    // A plain child widget does not paint its palette's Window colour unless auto-fill is on.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(color));
    page->setPalette(palette);
}

LayoutStack::LayoutStack(QWidget* page, QWidget* wide, QWidget* narrow, std::function<void(bool wide)> onSwitch)
    : QObject(page), m_page(page), m_layouts(new QStackedLayout(page)), m_wideLayout(wide), m_narrowLayout(narrow), m_onSwitch(std::move(onSwitch))
{
    m_layouts->addWidget(wide);
    m_layouts->addWidget(narrow);
    new WindowWidthWatcher(page, [this] { follow(); });
}

void LayoutStack::follow()
{
    const bool wide = ResponsiveHelper::isWebDesktop(m_page);
    // m_wide starts out true, so without m_shown the first call on a wide window would return here
    // and never run onSwitch.
    if (m_shown && wide == m_wide)
        return;
    // Both flags are set before the callback, so isWide() already answers for the new layout
    // inside onSwitch, and a nested follow() at the same width returns early.
    m_shown = true;
    m_wide = wide;
    m_layouts->setCurrentWidget(wide ? m_wideLayout : m_narrowLayout);
    if (m_onSwitch)
        m_onSwitch(wide);
}

void releaseParts(QWidget* page, WebListLayout* web, QObject* cards)
{
    // Drops the bar's connections that have the page as receiver or context, such as those
    // followScroll makes when given the page.
    if (web && web->scrollView())
        web->scrollView()->verticalScrollBar()->disconnect(page);
    if (cards)
        cards->disconnect(page);
    // The children are gathered first because each delete changes the page's own child list.
    // Deleting one part may take another with it; its QPointer is then null, and deleting null
    // does nothing.
    QList<QPointer<QWidget>> parts;
    for (QObject* child : QObjectList(page->children()))
        if (child->isWidgetType())
            parts << static_cast<QWidget*>(child);
    for (const QPointer<QWidget>& part : parts)
        delete part.data();
}

bool nearEnd(const QScrollBar* bar, int edge)
{
    // With a maximum of 1000 and an edge of 200, this turns true at 800. A list with 50 or less to
    // scroll never counts as near its end, nor does one still at the top, even when the edge is
    // larger than the whole range.
    return bar->maximum() > 50 && bar->value() > 50 && bar->value() >= bar->maximum() - edge;
}

WebListLayout* pagedFrame(WebListLayout::Props props, QObject* owner, std::function<void()> onLoadMore, bx::Bound<bool> hasMore,
                          bx::Bound<bool> isLoadingMore)
{
    // Shortcuts the caller already set are kept; just the three paging entries are replaced.
    WebShortcutConfig keys = props.shortcutConfig.value_or(WebShortcutConfig());
    keys.onLoadMore = std::move(onLoadMore);
    keys.hasMore = hasMore.peek();
    keys.isLoadingMore = isLoadingMore.peek();
    props.shortcutConfig = keys;
    auto* frame = new WebListLayout(std::move(props));
    const QPointer<WebListLayout> shown(frame);
    // Both flags are read here so that one follower serves either of them. The returned true
    // carries nothing; the callback peeks the current values itself.
    bx::Bound<bool>::of(owner, [hasMore, isLoadingMore](QObject*) {
        (void)hasMore.value();
        (void)isLoadingMore.value();
        return true;
    }).follow(frame, [shown, hasMore, isLoadingMore](bool) {
        if (!shown)
            return;
        // Starts from the frame's present configuration, not the one captured at creation, so
        // other keys changed since then survive.
        WebShortcutConfig next = shown->props().shortcutConfig.value_or(WebShortcutConfig());
        if (next.hasMore == hasMore.peek() && next.isLoadingMore == isLoadingMore.peek())
            return;
        next.hasMore = hasMore.peek();
        next.isLoadingMore = isLoadingMore.peek();
        shown->setShortcutConfig(next);
    });
    return frame;
}

void followScroll(WebListLayout* frame, QObject* context, std::function<void()> onScrolled)
{
    // A frame without a scroll view gets no connection, and onScrolled then never runs.
    if (QScrollArea* scroll = frame->scrollView())
        QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, context, std::move(onScrolled));
}

HeaderColumn headerColumn(QWidget* header, const QString& chartsName, bool wide, int wideGap, int narrowGap)
{
    HeaderColumn parts{};
    parts.column = new QVBoxLayout(header);
    parts.column->setContentsMargins(0, 0, 0, 0);
    parts.column->setSpacing(12);
    // The holder's column is not returned; callers reach it through statsHolder->layout().
    parts.statsHolder = new QWidget(header);
    auto* statsColumn = new QVBoxLayout(parts.statsHolder);
    statsColumn->setContentsMargins(0, 0, 0, 0);
    parts.column->addWidget(parts.statsHolder);
    parts.chartsRow = new QWidget(header);
    parts.chartsRow->setObjectName(chartsName);
    // The cast gives both branches of the conditional a common pointer type.
    parts.charts = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(parts.chartsRow)) : new QVBoxLayout(parts.chartsRow);
    parts.charts->setContentsMargins(0, 0, 0, 0);
    parts.charts->setSpacing(wide ? wideGap : narrowGap);
    parts.column->addWidget(parts.chartsRow);
    return parts;
}

QBoxLayout* chartRow(QWidget* holder, bool desktop)
{
    QBoxLayout* line = desktop ? static_cast<QBoxLayout*>(new QHBoxLayout(holder)) : static_cast<QBoxLayout*>(new QVBoxLayout(holder));
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(desktop ? 16 : 12);
    return line;
}

QWidget* panelHolder(const QString& name)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 0, 0, 0);
    // Stays hidden until showPanel puts something in, so its left margin takes no room while
    // empty.
    holder->setVisible(false);
    return holder;
}

void showPanel(QWidget* holder, QWidget* panel)
{
    QLayout* column = holder->layout();
    // takeAt hands over the layout item but not its widget, so each is disposed of separately. The
    // widget goes through deleteLater, which lets an old panel whose own signal led here finish
    // handling it.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* old = item->widget())
            old->deleteLater();
        delete item;
    }
    // Adding the panel to the layout makes the holder its parent, and so its owner.
    if (panel)
        column->addWidget(panel);
    holder->setVisible(panel != nullptr);
}

GenericFilterTab groupTab(TextEditingController* field, std::function<void(qint64 id, const QString& name)> onChoose)
{
    // The lookup controller may not be registered, or may go while the tab is open; the tab then
    // simply offers no suggestions.
    const QPointer<CustomListController> lists(bx::findOrNull<CustomListController>());
    return GenericFilterTab{.label = QStringLiteral("Group Name"),
                            .selectionType = FilterSelectionType::suggestion,
                            .controller = field,
                            .isLoading = lists ? bx::Bound<bool>(lists.data(), lists->isGroupNameLoading) : bx::Bound<bool>(),
                            .suggestions = [lists] {
                                QVariantList out;
                                if (!lists)
                                    return out;
                                for (const AccountMasterData& g : lists->groupNameList()) {
                                    // A group without an id is left out, since onChoose needs one
                                    // to report; a missing name becomes empty text.
                                    if (g.id)
                                        out << QVariantMap{{QStringLiteral("id"), *g.id}, {QStringLiteral("name"), g.name.value_or(QString())}};
                                }
                                return out;
                            },
                            .getDisplayText = [](const QVariant& v) { return v.toMap().value(QStringLiteral("name")).toString(); },
                            .onSuggestionTap = [onChoose](const QVariant& v) {
                                // Unpacks the same id and name map that the suggestions were built
                                // with, so the keys must match in both places.
                                const QVariantMap g = v.toMap();
                                onChoose(g.value(QStringLiteral("id")).toLongLong(), g.value(QStringLiteral("name")).toString());
                            },
                            .hint = QStringLiteral("Select Group"),
                            .isMultiSelect = false};
}

GenericFilterTab textTab(const char* label, TextEditingController* field)
{
    // The label is read as Latin-1, so text outside that range, UTF-8 included, would come out
    // garbled.
    return GenericFilterTab{.label = QString::fromLatin1(label), .selectionType = FilterSelectionType::textField, .controller = field};
}

} // namespace report_kit
