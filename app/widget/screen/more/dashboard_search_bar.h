#pragma once
// The More screen's search over its menu: as the user types, the matching entries are listed
// in a panel under the field; the mouse, or the arrow keys and Enter, pick one, and picking
// runs it as a tap on its tile would. The panel is a child of the window raised over it (not
// a popup window, which would take the focus from the field) and follows the field.

#include "app/widget/screen/more/more_menu.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ScrollController;

class DashboardSearchBar : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QList<DashboardSearchItem> items{};
        std::function<void(const DashboardSearchItem&)> onSelected{};
    };

    static constexpr int kPanelGap = 8;
    static constexpr int kPanelMaxHeight = 300;
    static constexpr int kRowHeight = 58;
    static constexpr int kScrollMs = 100;
    static constexpr int kReopenBlockMs = 500;
    static constexpr int kHideAfterBlurMs = 150;

    explicit DashboardSearchBar(Props props, QWidget* parent = nullptr);
    ~DashboardSearchBar() override;

    // New entries from a rebuild of the screen; the text, results and highlight stay.
    void setProps(Props props);

    QLineEdit* field() const { return _textController; }
    QWidget* panel() const { return _overlayEntry; }
    bool isPanelShown() const { return _overlayEntry != nullptr; }
    const QList<DashboardSearchItem>& filteredItems() const { return _filteredItems; }
    int highlightedIndex() const { return _highlightedIndex; }
    ScrollController* resultsScroll() const { return _resultsScrollController; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _onTextChanged();
    void _updateFilteredItems();
    void _showOverlay();
    void _hideOverlay();
    void _redrawOverlay();
    void _placeOverlay();
    bool _handleKeyEvent(QKeyEvent* event);
    void _scrollToHighlighted();
    void _selectItem(DashboardSearchItem item);
    void _onFocusChange(bool focused);
    void _watchAncestors();

    Props m_props;
    QLineEdit* _textController = nullptr;
    QToolButton* m_clear = nullptr;
    QPointer<QWidget> _overlayEntry;
    QScrollArea* m_resultsArea = nullptr;
    ScrollController* _resultsScrollController = nullptr;
    QList<DashboardSearchItem> _filteredItems;
    int _highlightedIndex = 0;
    std::optional<qint64> _reopenBlockedUntil;
    QList<QPointer<QWidget>> m_watched;
};
