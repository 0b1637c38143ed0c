#pragma once
// The quick entries of the business ("/quickEntry"), with a date, account and text filter. On
// a wide window a table whose first row is always the entry row and whose rows turn into edit
// rows in place, with the filter panel beside it; on a narrow one cards with a "+" that opens
// the add sheet. The data and the work are the QuickEntryController's.

#include "app/models/entity/customer_list_entity.h"
#include "app/widget/screen/account/models/quick_entry_entity.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class CardListView;
class EmptyStateWidget;
class GenericCustomerController;
class HideScaffoldWrapper;
class PullToRefresh;
class QuickEntryController;
class QuickEntryFormWidget;
class TextEditingController;
class WebListLayout;
struct GenericFilterTab;
template <typename T>
class GenericWebTable;
namespace bx {
template <class Row>
class RxListModel;
}

class QuickEntryListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLoadMoreDistance = 300;
    static constexpr QRgb kPaymentColor = 0xFFF04319;
    static constexpr QRgb kReceiptColor = 0xFF16A34A;
    static constexpr QRgb kOtherColor = 0xFF0D9488;

    explicit QuickEntryListScreen(QWidget* parent = nullptr);
    ~QuickEntryListScreen() override;

    // What the cells show.
    static QString dayText(const QuickEntryData& entry);
    // "Payment", "Receipt", "Cash" for a type that is a whole number, else "-".
    static QString typeText(const QuickEntryData& entry);
    static QColor amountColor(const QuickEntryData& entry);
    static QString accountName(const QuickEntryData& entry);
    static QString partyName(const QuickEntryData& entry);
    // The card's amount: a trailing ".00" dropped, then with the currency.
    static QString cardAmount(const QuickEntryData& entry);

    void _onFilterTap();
    // A row or card opened for editing (the employee needs the right to edit).
    void openEdit(const QuickEntryData& entry);
    void confirmDelete(const QuickEntryData& entry);
    void openAdd();

    QuickEntryController* controller() const { return m_c; }
    HideScaffoldWrapper* scaffold() const { return m_scaffold; }
    WebListLayout* webLayout() const { return m_web; }
    GenericWebTable<QuickEntryData>* table() const { return m_table; }
    QuickEntryFormWidget* entryRow() const { return m_entryRow; }
    CardListView* cards() const { return m_cards; }
    PullToRefresh* pull() const;
    EmptyStateWidget* emptyState() const { return m_empty; }
    const std::shared_ptr<bx::Rx<bool>>& showFilterPanel() const { return m_showFilterPanel; }
    const std::shared_ptr<bx::Rx<std::optional<CustomerListData>>>& tempCashBank() const { return m_tempCashBank; }
    // Apply and Reset of the filter panel and sheet.
    void applyFilter();
    void resetFilter(bool panel);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* _buildWebLayout(QWidget* context);
    QWidget* _buildListLayout(QWidget* context);
    QWidget* buildFilterPanel();
    std::vector<GenericFilterTab> filterTabs();
    void takeTempFromFilter();
    void loadMoreNear(int value, int maximum);
    static QCoro::Task<void> askDelete(QPointer<QuickEntryListScreen> self, QuickEntryData entry);
    static QCoro::Task<void> openSheet(QPointer<QuickEntryListScreen> self, bool editMode);

    QPointer<QuickEntryController> m_c;
    QPointer<GenericCustomerController> m_customers;
    HideScaffoldWrapper* m_scaffold = nullptr;
    QPointer<WebListLayout> m_web;
    QPointer<GenericWebTable<QuickEntryData>> m_table;
    QPointer<QuickEntryFormWidget> m_entryRow;
    QPointer<CardListView> m_cards;
    QPointer<PullToRefresh> m_pull;
    QPointer<EmptyStateWidget> m_empty;
    QPointer<QWidget> m_panelHolder;
    TextEditingController* m_filterAccountText = nullptr;
    std::shared_ptr<bx::Rx<bool>> m_showFilterPanel = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<std::optional<CustomerListData>>> m_tempCashBank = std::make_shared<bx::Rx<std::optional<CustomerListData>>>();
    bool m_started = false;
};
