#pragma once
// The frame of desktop list and report pages: the page header; an optional strip of tiles or
// totals; then a card whose title bar holds the list title, the search field (220 wide), the
// screen's filter controls, a refresh button and the add button, over the list's loading,
// empty or content state; an optional side panel beside the card.
//
//   auto* frame = new WebListLayout({.title = "Customers", .breadcrumbs = {"Home", "Customers"},
//       .searchQuery = {c, c->searchText}, .onSearchChanged = [c](const QString& q) { c->search(q); },
//       .addLabel = "Add Customer", .onAdd = [this] { add(); },
//       .isLoading = {c, c->isLoading}, .isEmpty = bx::Bound<bool>::of(c, [](auto* c) { return c->rows().isEmpty(); }),
//       .isLoadingMore = {c, c->isLoadingMore}, .emptyTitle = "No Data Found",
//       .emptySearchMessage = "No records matching your search", .onRefresh = [c] { c->reload(); },
//       .child = table}, this);
//
// Inset (the default), the card fills the page's height and only its content scrolls; full
// page, the whole page scrolls and the card grows with its content. Desktops have no pull
// gesture: the refresh button and F5 run `onRefresh`.
//
// Shortcuts: the frame registers, on creation and whenever its flags or base change, a copy
// of its base (the screen's `shortcutConfig`, else the configuration beneath it) that keeps
// the base's actions and fills the ones it lacks from the frame: add, refresh, back, search
// focus and scroll; `isLoadingMore` is always the frame's.

#include "app/web/shortcut/web_shortcut_config.h"
#include "platform/state/bound.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CustomSearchField;
class EmptyStateWidget;
class FocusNode;
class NormalButton;
class QLabel;
class QScrollArea;
class ScrollController;
class ScrollToLoadSpinner;
class WebPageHeader;
class WebPanel;
class WebRefreshButton;

class WebListLayout : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        QString listTitle{};
        QString pageTitle{};
        std::optional<QStringList> breadcrumbs{};
        std::function<void()> onBack{};
        bx::Bound<QString> searchQuery{};
        std::function<void(const QString&)> onSearchChanged{};
        std::function<void()> onClearSearch{};
        QWidget* filterWidget = nullptr; // taken, like every view given here
        QString addLabel{};
        std::function<void()> onAdd{};
        QWidget* topWidget = nullptr;
        QWidget* sidePanel = nullptr;
        bx::Bound<bool> isLoading{};
        bx::Bound<bool> isEmpty{};
        bx::Bound<bool> isLoadingMore{};
        QString emptyTitle{};
        QString emptySearchMessage{};
        std::function<void()> onRefresh{};
        ScrollController* scrollController = nullptr; // the screen's
        QWidget* child = nullptr;
        bool isTransparent = false;
        bool isFullPage = false;
        std::optional<WebShortcutConfig> shortcutConfig{};
    };

    static constexpr int kSearchWidth = 220;

    explicit WebListLayout(Props props, QWidget* parent = nullptr);
    ~WebListLayout() override;

    const Props& props() const { return m_props; }
    // A new base for the registration (the screen's paging flags changed).
    void setShortcutConfig(std::optional<WebShortcutConfig> config);

    // What the content area shows now.
    enum class Shown { Loading, Empty, Content };
    Shown shown() const { return m_shown; }
    QString cardTitle() const;
    WebPageHeader* pageHeader() const { return m_header; }
    CustomSearchField* searchField() const { return m_search; }
    NormalButton* addButton() const { return m_add; }
    WebRefreshButton* refreshButton() const { return m_refresh; }
    EmptyStateWidget* emptyState() const { return m_empty; }
    ScrollToLoadSpinner* loadingIndicator() const { return m_loading; }
    ScrollToLoadSpinner* pagingIndicator() const { return m_paging; }
    // The view that scrolls the list (the card's content, or the whole page).
    QScrollArea* scrollView() const { return m_scroll; }
    FocusNode* searchFocus() const { return _searchFocus; }
    // The search text the field shows, kept in step with `searchQuery`.
    QString searchText() const;

private:
    QWidget* buildInnerHeader();
    void present();
    void _registerShortcuts();

    Props m_props;
    std::shared_ptr<bx::Rx<QString>> _searchQueryObs;
    FocusNode* _searchFocus = nullptr;
    WebPageHeader* m_header = nullptr;
    WebPanel* m_card = nullptr;
    QLabel* m_cardTitle = nullptr;
    CustomSearchField* m_search = nullptr;
    NormalButton* m_add = nullptr;
    WebRefreshButton* m_refresh = nullptr;
    EmptyStateWidget* m_empty = nullptr;
    ScrollToLoadSpinner* m_loading = nullptr;
    ScrollToLoadSpinner* m_paging = nullptr;
    QWidget* m_content = nullptr; // child and paging spinner
    QScrollArea* m_scroll = nullptr;
    Shown m_shown = Shown::Content;
    bool m_lastLoadingMore = false;
};
