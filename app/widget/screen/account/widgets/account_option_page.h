#pragma once
// The account (party) master of "/accountOption": the ledger parties of the mode
// "account_customer" in the shared customer list, with search, date presets, paging, delete,
// call, WhatsApp, bulk import and the sample export. Adding or editing a party opens the
// account form (and from it the group form) in place of the list on a wide window, or as a page
// of its own on a narrow one. The rows, search row, filters and shortcuts are
// GenericCustomerList's; the parties, the form's values and the save are the shared party
// controller's.
//
// Leaving the page removes none of the controllers it uses.

#include "app/models/entity/account_master_entity.h"
#include "app/models/entity/customer_list_entity.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class CustomListController;
class GenericCustomerController;
class GenericCustomerList;
class ImportExportController;
class QStackedLayout;
class ScrollController;

// The page's state as it is created: the shared party controller (an instance already
// registered stays and is used), a scroll controller and an empty search. The page's start
// fills in the import/export and list controllers.
struct AccountOptionPageState {
    QPointer<GenericCustomerController> customerController;
    std::unique_ptr<ScrollController> _scrollController;
    std::shared_ptr<bx::Rx<QString>> searchText = std::make_shared<bx::Rx<QString>>();
    QPointer<ImportExportController> importExportController;
    QPointer<CustomListController> listController;
    // The account or group form shown in place of the list on a wide window.
    QPointer<QWidget> _inlineForm;

    AccountOptionPageState();
    ~AccountOptionPageState();
};

class AccountOptionPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImportReloadDelayMs = 500;

    static std::unique_ptr<AccountOptionPageState> createState();

    explicit AccountOptionPage(QWidget* parent = nullptr);
    ~AccountOptionPage() override;

    const AccountOptionPageState& state() const { return *m_state; }
    GenericCustomerList* list() const { return m_list; }
    // The form in place of the list; none while the list shows.
    QWidget* inlineForm() const { return m_state->_inlineForm; }

    // ---- the list's events ----
    void _onSearchChanged(const QString& text);
    // Add (none) or edit a party: inline on a wide window, else a page.
    QCoro::Task<void> _openAccountForm(std::optional<CustomerListData> party = std::nullopt);
    // The group form for a group (none: a new one), in place of the account form.
    QCoro::Task<void> _openGroupFormInline(std::optional<AccountMasterData> group);
    // The list again, the party form emptied.
    void _closeForm();
    QCoro::Task<void> refresh();
    QCoro::Task<void> onPresetSelected(QString label);
    void onCustomRange(QDate start, QDate end);
    void onTypeChanged(const QString& type);
    void onImport();
    void onExport(const QString& choice);
    // The format and mode an export choice asks for: "print" a PDF to print, "whatsapp" the
    // spreadsheet to share, "pdf" a PDF to keep, anything else that format to keep.
    static std::pair<QString, QString> exportRequest(const QString& choice);
    // A card's group: the name in bold over "Group"; none without a group name.
    static QWidget* buildHeaderCustomContent(const CustomerListData& party);

private:
    void initState();
    void showCurrent();
    void setInlineForm(QWidget* form);
    void dropInlineForm();

    std::unique_ptr<AccountOptionPageState> m_state;
    // Up from the page's making until its first load starts: the list asks no page of its own
    // meanwhile and shows that it waits.
    std::shared_ptr<bx::Rx<bool>> m_starting = std::make_shared<bx::Rx<bool>>(true);
    QStackedLayout* m_stack = nullptr;
    GenericCustomerList* m_list = nullptr;
};
