/*
 * Builds the whole page once in the constructor and afterwards changes what is visible rather than
 * rebuilding it. The bound flags and the search query call present(), which picks one of three
 * states for the card and shows or hides the paging spinner. Typed text leaves through
 * `onSearchChanged`, while a change of `searchQuery` comes back into the field through
 * _searchQueryObs. A changed paging flag or a new shortcut base also renews the registration. That
 * registration reads the header and the search focus node, so both must exist before it is made.
 */
#include "app/web/widgets/web_list_layout.h"

#include "app/web/web_shortcut_helper.h"
#include "app/web/web_theme.h"
#include "app/web/widgets/web_panel.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/web/widgets/web_page_header.h"
#include "platform/state/rx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kPageInsetX = 24;
constexpr int kPageInsetY = 20;
constexpr int kGap = 16;

// The inner widget is resized with the viewport, and there is no horizontal bar, so content whose
// minimum width exceeds the viewport is cut off rather than scrolled to.
QScrollArea* plainScrollArea(QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    WebTheme::styleScrollBars(area);
    return area;
}

} // namespace

// The observable starts from the query's present value, so the field built further down opens with
// the same text as the controller holds.
WebListLayout::WebListLayout(Props props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), _searchQueryObs(std::make_shared<bx::Rx<QString>>(m_props.searchQuery.peek()))
{
    setObjectName(QStringLiteral("webListLayout"));
    _searchFocus = new FocusNode(this);

    // Absent breadcrumbs become a single crumb with the title, while an explicitly empty list
    // stays empty. With title "Customers" and neither pageTitle nor breadcrumbs, both the heading
    // and the one crumb read "Customers".
    m_header = new WebPageHeader({.title = m_props.pageTitle.isEmpty() ? m_props.title : m_props.pageTitle,
                                  .breadcrumbs = m_props.breadcrumbs.value_or(QStringList{m_props.title}),
                                  .onBack = m_props.onBack});

    m_card = new WebPanel(m_props.isTransparent);
    m_card->setObjectName(QStringLiteral("webListCard"));
    auto* cardColumn = new QVBoxLayout(m_card);
    cardColumn->setSpacing(0);
    // The title bar hands _searchFocus and _searchQueryObs to the search field, so both have to be
    // set before this call.
    cardColumn->addWidget(buildInnerHeader());

    m_loading = new ScrollToLoadSpinner(m_card);
    m_loading->setObjectName(QStringLiteral("listLoadingIndicator"));
    m_empty = new EmptyStateWidget({.hasFilters = !m_props.searchQuery.peek().isEmpty(),
                                    .emptyMessage = m_props.emptyTitle,
                                    .noMatchMessage = m_props.emptySearchMessage,
                                    .icon = IconGlyph::DocumentOutline},
                                   m_card);
    m_empty->setObjectName(QStringLiteral("listEmptyState"));

    // Created without a parent because its place depends on the mode: the card's layout adopts it
    // on a full page, the scroll area otherwise.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("listContent"));
    auto* contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    if (m_props.child)
        contentColumn->addWidget(m_props.child);
    // The paging spinner sits under the child inside the content, so it scrolls with the rows and
    // disappears whenever the content is hidden.
    m_paging = new ScrollToLoadSpinner(m_content);
    m_paging->setObjectName(QStringLiteral("pagingIndicator"));
    contentColumn->addWidget(m_paging);

    QWidget* side = m_props.sidePanel;
    // Run once, by whichever branch below is taken. The card's stretch gives it the width the side
    // panel leaves, and the panel keeps its own height at the top instead of growing with the
    // card.
    auto cardRow = [&] {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kGap);
        row->addWidget(m_card, 1);
        if (side)
            row->addWidget(side, 0, Qt::AlignTop);
        return row;
    };

    // The card's visible edge, not its shadow, lines up with the header and the tiles.
    const QMargins shadow = m_card->contentsMargins();
    // If the shadow took 10 on the left, the page inset would be 24 - 10 = 14. The card's visible
    // edge then lies at 14 + 10 = 24, and the header, given the same 10 back by lead(), also
    // starts at 24.
    const QMargins insetX(kPageInsetX - shadow.left(), 0, kPageInsetX - shadow.right(), 0);
    auto lead = [&] {
        auto* column = new QVBoxLayout;
        column->setContentsMargins(shadow.left(), 0, shadow.right(), 0);
        column->setSpacing(kGap);
        column->addWidget(m_header);
        if (m_props.topWidget)
            column->addWidget(m_props.topWidget);
        return column;
    };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_props.isFullPage) {
        // The whole page scrolls; the card grows with what it holds.
        m_scroll = plainScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("listPageScroll"));
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(insetX.left(), kPageInsetY, insetX.right(), kPageInsetY);
        column->setSpacing(kGap);
        column->addLayout(lead());
        column->addLayout(cardRow());
        // Takes up spare height when the page is shorter than the window, so the card keeps its
        // natural height.
        column->addStretch(1);
        cardColumn->addWidget(m_loading, 0, Qt::AlignHCenter);
        cardColumn->addWidget(m_empty);
        cardColumn->addWidget(m_content);
        m_scroll->setWidget(page);
        outer->addWidget(m_scroll);
    } else {
        // The card takes the rest of the page's height; its content scrolls.
        auto* column = outer;
        column->setContentsMargins(insetX.left(), kPageInsetY, insetX.right(), kPageInsetY);
        column->setSpacing(kGap);
        column->addLayout(lead());
        column->addLayout(cardRow(), 1);
        m_scroll = plainScrollArea(m_card);
        m_scroll->setObjectName(QStringLiteral("listContentScroll"));
        m_scroll->setWidget(m_content);
        // The three states share the column with equal stretch. Since present() leaves one of them
        // visible and a layout gives hidden widgets no room, that one fills the card below the
        // title bar.
        cardColumn->addWidget(m_loading, 1, Qt::AlignCenter);
        cardColumn->addWidget(m_empty, 1);
        cardColumn->addWidget(m_scroll, 1);
    }
    // Attached after the branch above, because which view scrolls depends on the mode.
    if (m_props.scrollController)
        m_props.scrollController->attach(m_scroll);

    // Keeping the field in step: a search text the controller resets clears the field.
    m_props.searchQuery.follow(this, [this](const QString& query) {
        // A query equal to the text already held is not set again; a differing one, such as a
        // reset to empty, replaces what the field shows.
        if (_searchQueryObs->peek() != query)
            _searchQueryObs->set(query);
        // The empty state's wording depends on whether a query is set, so it has to be refreshed
        // even when no flag changes.
        present();
    });
    m_props.isLoading.follow(this, [this](bool) { present(); });
    m_props.isEmpty.follow(this, [this](bool) { present(); });
    m_props.isLoadingMore.follow(this, [this](bool loadingMore) {
        present();
        // Registering again is limited to real changes of the flag, since the shortcut
        // configuration carries a copy of its value.
        if (loadingMore != m_lastLoadingMore) {
            m_lastLoadingMore = loadingMore;
            _registerShortcuts();
        }
    });
    // Records the value that the first registration below will carry, so the next change is
    // compared with what was registered.
    m_lastLoadingMore = m_props.isLoadingMore.peek();
    present();
    _registerShortcuts();
}

WebListLayout::~WebListLayout()
{
    // Both calls come before the base class deletes the child widgets, so m_scroll still exists
    // when it is detached. The controller belongs to the screen and must still be alive here.
    WebShortcutHelper::instance().unregister(this);
    if (m_props.scrollController)
        m_props.scrollController->detach(m_scroll);
}

QWidget* WebListLayout::buildInnerHeader()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("listTitleBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(12);

    m_cardTitle = new QLabel(cardTitle(), bar);
    m_cardTitle->setObjectName(QStringLiteral("listTitle"));
    textStyleW600(AppColors::color(AppColors::webTitleText), 16).applyTo(m_cardTitle);
    row->addWidget(m_cardTitle);
    row->addStretch(1);

    m_search = new CustomSearchField({.onChanged = m_props.onSearchChanged,
                                      .onClear = m_props.onClearSearch,
                                      .searchText = bx::BoundField<QString>(_searchQueryObs),
                                      .hint = QStringLiteral("Search..."),
                                      .keyboardType = TextInputType::Text,
                                      .focusNode = _searchFocus},
                                     bar);
    m_search->setObjectName(QStringLiteral("listSearchField"));
    m_search->setFixedWidth(kSearchWidth);
    m_search->setToolTip(QStringLiteral("Shortcut: S"));
    row->addWidget(m_search);

    if (m_props.filterWidget)
        row->addWidget(m_props.filterWidget);

    // Without an action there is no button, and refreshButton() stays null; callers must allow for
    // that.
    if (m_props.onRefresh) {
        m_refresh = new WebRefreshButton(m_props.onRefresh, bar);
        row->addWidget(m_refresh);
    }

    // Needs both a label and an action. A label alone makes no button and leaves addButton() null.
    if (!m_props.addLabel.isEmpty() && m_props.onAdd) {
        m_add = new NormalButton({.onPressed = m_props.onAdd,
                                  .text = m_props.addLabel,
                                  .fontSize = 14,
                                  .fontWeight = 600,
                                  .height = CustomSearchField::kDesktopHeight,
                                  .icon = AppIcon{IconGlyph::Add, AppColors::color(AppColors::white), 18},
                                  .borderRadius = 8,
                                  .color = AppColors::color(AppColors::webIndigo),
                                  .padding = {}},
                                 bar);
        m_add->setObjectName(QStringLiteral("addButton"));
        m_add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Fixes the width at what the label and icon ask for, so a crowded title bar does not
        // squeeze the button.
        m_add->setFixedWidth(m_add->sizeHint().width());
        m_add->setToolTip(m_props.addLabel + QStringLiteral("\nShortcut: Ctrl+Ins"));
        row->addWidget(m_add);
    }
    return bar;
}

// The most specific non-empty title wins. With no listTitle, pageTitle "Sales report" and title
// "Sales", the card reads "Sales report".
QString WebListLayout::cardTitle() const
{
    if (!m_props.listTitle.isEmpty())
        return m_props.listTitle;
    if (!m_props.pageTitle.isEmpty())
        return m_props.pageTitle;
    return m_props.title;
}

QString WebListLayout::searchText() const { return _searchQueryObs->peek(); }

void WebListLayout::present()
{
    const bool loading = m_props.isLoading.peek();
    const bool empty = m_props.isEmpty.peek();
    // Loading counts only while there are no rows: loading and empty shows the spinner, empty
    // alone the empty state, and loading with rows keeps the content, so a reload does not blank
    // the list.
    m_shown = loading && empty ? Shown::Loading : empty ? Shown::Empty : Shown::Content;
    m_empty->setHasFilters(!m_props.searchQuery.peek().isEmpty());
    m_loading->setVisible(m_shown == Shown::Loading);
    m_empty->setVisible(m_shown == Shown::Empty);
    // On a full page m_scroll also holds the header and the card, so only the content may be
    // hidden. Inset, the scroll area itself must go, or it would keep its share of the card's
    // height.
    if (m_props.isFullPage)
        m_content->setVisible(m_shown == Shown::Content);
    else
        m_scroll->setVisible(m_shown == Shown::Content);
    m_paging->setVisible(m_props.isLoadingMore.peek());
}

// Replaces the base as a whole; passing no value goes back to the configuration beneath the frame.
void WebListLayout::setShortcutConfig(std::optional<WebShortcutConfig> config)
{
    m_props.shortcutConfig = std::move(config);
    _registerShortcuts();
}

void WebListLayout::_registerShortcuts()
{
    // The callback is handed to the helper, so it holds a guarded pointer. Once the frame is gone
    // it passes the configuration beneath through unchanged.
    const QPointer<WebListLayout> self(this);
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        if (!self)
            return beneath;
        const Props& p = self->m_props;
        const WebShortcutConfig& base = p.shortcutConfig ? *p.shortcutConfig : beneath;
        // These two are set whatever the base says; the others below are filled only where the
        // base has none. A base with its own onAdd but no onRefresh keeps the former and gains the
        // frame's refresh.
        WebShortcutConfig::Changes changes{.isLoadingMore = p.isLoadingMore.peek(), .isListPage = true};
        if (!base.onAdd)
            changes.onAdd = p.onAdd;
        if (base.addLabel.isEmpty() && !p.addLabel.isEmpty())
            changes.addLabel = p.addLabel;
        if (!base.onRefresh)
            changes.onRefresh = p.onRefresh;
        // The header is asked first because it can also derive a back action from the route
        // arguments when `onBack` is not given.
        if (!base.onBack)
            changes.onBack = self->m_header->backAction() ? self->m_header->backAction() : p.onBack;
        if (!base.searchFocusNode)
            changes.searchFocusNode = self->_searchFocus;
        if (!base.activeScrollController)
            changes.activeScrollController = p.scrollController;
        return base.copyWith(std::move(changes));
    });
}
