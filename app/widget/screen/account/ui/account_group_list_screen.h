#pragma once
// Every account group of the business, sectioned by main group: on wide windows a table with
// search, export, "Add Group", keyboard row selection and the group form inside the page; on
// narrow ones the sectioned list with an add button, an export menu and a long-press menu, the
// form as a page of its own. The rows are the lookup controller's group list; the work goes
// through the shared AccountGroupController.

#include "app/models/entity/account_master_entity.h"
#include "app/widget/screen/account/widgets/generic_account_list_layout.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AccountGroupController;
class CustomListController;
class GroupForm;
class QMenu;
class QStackedLayout;
class ScrollController;
class WebTableView;
template <typename T>
class GenericWebTable;

// One row of the desktop table: a section's title or a group with its place in the flattened list.
struct GroupTableRow {
    bool isTitle = false;
    QString title;
    AccountMasterData group;
    int flatIndex = -1;
};

class AccountGroupListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kSelectedRow = 0xFFEEF2FF;
    static constexpr int kSearchWidth = 320;

    explicit AccountGroupListScreen(QWidget* parent = nullptr);
    ~AccountGroupListScreen() override;

    // The groups under their main groups in first-seen order, "[" + main group + "]" (or
    // "[Other]"), dropping those whose name or super group does not hold `search` (any case).
    static QList<SectionData<AccountMasterData>> sectionsOf(const QList<AccountMasterData>& groups, const QString& search);
    static QStringList cellsOf(const AccountMasterData& group);
    // The visible groups in section order: the keyboard's row numbers.
    QList<AccountMasterData> _flattenedList() const;

    void _onAddEdit(std::optional<AccountMasterData> group = std::nullopt);
    void _onDelete(const AccountMasterData& group);
    void _closeForm();
    QMenu* _showGroupOptions(const AccountMasterData& group, const QPoint& globalPos);

    // The keyboard's row actions.
    void nextRow();
    void previousRow();
    void openSelectedRow();

    std::shared_ptr<bx::Rx<QString>> searchText = std::make_shared<bx::Rx<QString>>();
    bool isDesktopLayout() const { return m_wide; }
    GroupForm* inlineForm() const { return m_inlineForm; }
    GenericWebTable<GroupTableRow>* table() const { return m_table; }
    GenericAccountListLayout<AccountMasterData>* mobileList() const { return m_mobileList; }
    QWidget* desktopLayout() const { return m_desktop; }
    QWidget* mobileLayout() const { return m_mobile; }
    AccountGroupController* controller() const { return m_c; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* _buildWebDesktopLayout();
    QWidget* _buildMobileLayout();
    QWidget* buildTableBody();
    QWidget* _buildGroupRow(const GroupTableRow& row);
    void followWidth();
    void registerShortcuts();
    QCoro::Task<void> openFormPage(std::optional<AccountMasterData> group);
    QCoro::Task<void> confirmDelete(AccountMasterData group);
    void presentDesktop();
    static bool isSystem(const AccountMasterData& group);

    QPointer<AccountGroupController> m_c;
    QPointer<CustomListController> m_list;
    bool m_wide = false;
    bool m_started = false;
    QStackedLayout* m_layouts = nullptr;
    QWidget* m_desktop = nullptr;
    QWidget* m_mobile = nullptr;
    QStackedLayout* m_desktopStates = nullptr;
    QWidget* m_tablePage = nullptr;
    QStackedLayout* m_bodyStates = nullptr;
    QWidget* m_bodySpinner = nullptr;
    QWidget* m_bodyEmpty = nullptr;
    QWidget* m_bodyRows = nullptr;
    QPointer<GroupForm> m_inlineForm;
    GenericWebTable<GroupTableRow>* m_table = nullptr;
    bx::RxListModel<GroupTableRow>* m_tableModel = nullptr;
    GenericAccountListLayout<AccountMasterData>* m_mobileList = nullptr;
    ScrollController* m_tableScroll = nullptr;
};
