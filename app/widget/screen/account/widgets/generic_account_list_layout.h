#pragma once
// The sectioned, table-like list of account masters on narrow windows: a header row of column
// titles, then every section's red title and its rows, in one card list over one model whose
// virtual rows are the section titles, the items and the gap after each section. A spinner
// while loading with nothing to show, "No data found" without sections. F5 or a pull reloads
// through `onRefresh`.
//
//   auto* list = new GenericAccountListLayout<AccountMasterData>({
//       .columns = {{.title = "Group Name", .flex = 3}, {.title = "Seq", .width = 40, .textAlign = Qt::AlignRight}},
//       .sections = bx::Bound<QList<SectionData<AccountMasterData>>>::of(c, ...),
//       .itemBuilder = [](const AccountMasterData& g) { return QStringList{...}; },
//       .isLoading = {c, c->isLoading},
//       .onRefresh = [c] { return c->fetchGroups(); }});

#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class CardListView;
class QLabel;
class QStackedLayout;
class RefreshIndicator;
class ScrollController;
class SmoothScrollWrapper;

struct TableColumnDetail {
    QString title;
    std::optional<int> width{}; // a fixed width
    std::optional<int> flex{};  // the share of the free width when no width is given; 1 when absent
    Qt::Alignment textAlign = Qt::AlignLeft;
};

template <class T>
struct SectionData {
    QString title;
    QList<T> items;
};

// One virtual row: a section title, an item's cells or the gap closing a section.
struct AccountListRow {
    enum class Kind { Title, Item, Gap };
    Kind kind = Kind::Item;
    QString title;
    QStringList cells;
    int section = -1;
    int item = -1;
    bool operator==(const AccountListRow&) const = default;
};

// The untyped list; GenericAccountListLayout<T> gives it the rows of its sections.
class AccountListLayoutView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    static constexpr QRgb kSectionTitleColor = 0xFFD32F2F;

    ~AccountListLayoutView() override;

    // "spinner", "rows" or "empty".
    QString shownState() const;
    CardListView* listView() const { return m_list; }
    bx::RxListModel<AccountListRow>* model() const { return m_model; }
    QWidget* tableHeader() const { return m_header; }
    RefreshIndicator* refreshIndicator() const { return m_refresh; }
    SmoothScrollWrapper* scrollWrapper() const { return m_wrapper; }
    ScrollController* _effectiveController();
    // The reload a pull or F5 starts.
    QCoro::Task<void> refresh();
    // A press held on `row` (or a right click): the item's long press at `globalPos`.
    void longPressRow(int row, const QPoint& globalPos);

    // Header cells by fixed width, else by flex: the widths for a row `width` wide.
    static QList<int> columnWidths(const QList<TableColumnDetail>& columns, int width);

protected:
    AccountListLayoutView(QList<TableColumnDetail> columns, QWidget* parent);
    void start(std::function<QList<AccountListRow>()> rows, std::function<bool()> hasSections, bx::Bound<bool> isLoading,
               std::function<QCoro::Task<void>()> onRefresh);
    virtual void tapItem(int section, int item) = 0;
    virtual void longPressItem(int section, int item, const QPoint& globalPos) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* _buildTableHeader();
    QWidget* _buildListView();
    void present();

    QList<TableColumnDetail> m_columns;
    bx::Bound<bool> m_isLoading;
    std::function<bool()> m_hasSections;
    std::function<QCoro::Task<void>()> m_onRefresh;
    bx::RxListModel<AccountListRow>* m_model = nullptr;
    QStackedLayout* m_states = nullptr;
    QWidget* m_spinner = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_header = nullptr;
    CardListView* m_list = nullptr;
    SmoothScrollWrapper* m_wrapper = nullptr;
    RefreshIndicator* m_refresh = nullptr;
    QPointer<ScrollController> m_scroll;
    class QTimer* m_pressTimer = nullptr;
    QPoint m_pressAt;
    int m_pressRow = -1;
    bool m_longPressed = false;
};

template <class T>
class GenericAccountListLayout final : public AccountListLayoutView {
public:
    struct Props {
        QList<TableColumnDetail> columns{};
        bx::Bound<QList<SectionData<T>>> sections{};
        // One text per column for an item.
        std::function<QStringList(const T&)> itemBuilder{};
        bx::Bound<bool> isLoading{};
        std::function<QCoro::Task<void>()> onRefresh{};
        std::function<void(const T&)> onItemTap{};
        std::function<void(const T&, const QPoint& globalPos)> onItemLongPress{};
    };

    explicit GenericAccountListLayout(Props props, QWidget* parent = nullptr) : AccountListLayoutView(props.columns, parent), m_props(std::move(props))
    {
        start([this] { return rowsOf(m_props.sections.value(QList<SectionData<T>>())); },
              [this] { return !m_props.sections.value(QList<SectionData<T>>()).isEmpty(); }, m_props.isLoading, m_props.onRefresh);
    }

    const Props& props() const { return m_props; }
    // The item of a model row, none for a title or gap.
    std::optional<T> itemAt(int row) const
    {
        if (row < 0 || row >= model()->rowCount())
            return std::nullopt;
        const AccountListRow& r = model()->at(row);
        return r.kind == AccountListRow::Kind::Item ? find(r.section, r.item) : std::nullopt;
    }

protected:
    void tapItem(int section, int item) override
    {
        if (const std::optional<T> found = find(section, item); found && m_props.onItemTap) {
            const auto tap = m_props.onItemTap;
            tap(*found);
        }
    }
    void longPressItem(int section, int item, const QPoint& globalPos) override
    {
        if (const std::optional<T> found = find(section, item); found && m_props.onItemLongPress) {
            const auto press = m_props.onItemLongPress;
            press(*found, globalPos);
        }
    }

private:
    std::optional<T> find(int section, int item) const
    {
        const QList<SectionData<T>> sections = m_props.sections.peek(QList<SectionData<T>>());
        if (section < 0 || section >= sections.size() || item < 0 || item >= sections[section].items.size())
            return std::nullopt;
        return sections[section].items[item];
    }
    QList<AccountListRow> rowsOf(const QList<SectionData<T>>& sections) const
    {
        QList<AccountListRow> rows;
        for (int s = 0; s < sections.size(); ++s) {
            rows.append({.kind = AccountListRow::Kind::Title, .title = sections[s].title, .section = s});
            for (int i = 0; i < sections[s].items.size(); ++i)
                rows.append({.kind = AccountListRow::Kind::Item,
                             .cells = m_props.itemBuilder ? m_props.itemBuilder(sections[s].items[i]) : QStringList(),
                             .section = s,
                             .item = i});
            rows.append({.kind = AccountListRow::Kind::Gap, .section = s});
        }
        return rows;
    }

    Props m_props;
};
