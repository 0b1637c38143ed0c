#pragma once
// The Manage Commission list as its route screen hands it in: on a wide window the page
// header, the white panel with the search row, "Add Commission" and the Employee / Role /
// Status table; on a narrow one the app bar, the search row, the cards and "Add Commission"
// at the foot. Each row can open its commission per service. It holds no list data: it shows
// the controller's and opens the form through the builder it is given.

#include "app/models/entity/employee_commission_list_entity.h"
#include "app/widget/cards/commission/commission_card.h"
#include "platform/state/rx.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CardListView;
class EmptyStateWidget;
class GenericManageCommissionController;
class GenericSearchFilterRow;
class QStackedLayout;
class QVBoxLayout;
class ScrollController;

struct GenericManageCommissionListArgs {
    GenericManageCommissionController* controller = nullptr;
    ScrollController* scrollController = nullptr;
    std::function<QWidget*(std::optional<QString> commissionId, bool isEditMode)> formBuilder{};
    std::function<QCoro::Task<>(EmployeeCommissionListData)> onCall{};
    std::function<QCoro::Task<>(EmployeeCommissionListData)> onWhatsApp{};
    std::function<QWidget*(const QString& status, const QString& id)> statusBadgeBuilder{};
};

class GenericManageCommissionList : public QWidget {
    Q_OBJECT
public:
    using Row = EmployeeCommissionListData;

    explicit GenericManageCommissionList(GenericManageCommissionListArgs args, QWidget* parent = nullptr);
    ~GenericManageCommissionList() override;

    bool isDesktopLayout() const { return m_desktop; }
    CardListView* rows() const { return m_rows; }
    bx::RxListModel<Row>* model() const { return m_model; }
    EmptyStateWidget* emptyState() const { return m_empty; }
    GenericSearchFilterRow* searchRow() const { return m_searchRow; }
    const bx::Rx<QString>& searchText() const { return *m_searchText; }
    // "spinner", "empty" or "rows".
    QString shownState() const;
    bool countsAsFiltered() const;
    bool isExpanded(const QString& id) const { return m_expanded->peek().contains(id); }

    // The details section of a row: none without service commissions.
    QWidget* _buildCustomSection(const Row& row);
    // Two decimals, commas removed, a trailing ".00" dropped; blank or no number gives "0".
    static QString _formatAmount(const QString& value);

    void _onSearchChanged(const QString& text);
    void _clearSearch();
    void toggleExpanded(const QString& id);
    QCoro::Task<void> openRow(Row row);
    QCoro::Task<void> addCommission();
    QCoro::Task<void> applyPreset(QString label);
    QCoro::Task<void> applyRange(QDate start, QDate end);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildNarrow();
    QWidget* buildDesktop();
    QWidget* buildBody(bool desktop, QWidget* parent);
    GenericSearchFilterRow* buildSearchRow(QWidget* parent);
    CardListView* buildRows(bool desktop, QWidget* parent);
    typename CommissionCard<Row>::Props cardProps(const Row& row);
    void present();
    void remeasure();
    void routeChanged();
    void registerShortcuts();
    void push(std::optional<QString> commissionId, bool isEditMode);

    GenericManageCommissionListArgs m_args;
    QPointer<GenericManageCommissionController> m_c;
    std::shared_ptr<bx::Rx<QString>> m_searchText = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<QSet<QString>>> m_expanded = std::make_shared<bx::Rx<QSet<QString>>>();
    bx::RxListModel<Row>* m_model = nullptr;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_body = nullptr;
    QStackedLayout* m_states = nullptr;
    QWidget* m_spinner = nullptr;
    EmptyStateWidget* m_empty = nullptr;
    CardListView* m_rows = nullptr;
    QWidget* m_moreSpinner = nullptr;
    GenericSearchFilterRow* m_searchRow = nullptr;
    bool m_desktop = false;
    bool m_started = false;
    bool _wasRouteCurrent = false;
};
