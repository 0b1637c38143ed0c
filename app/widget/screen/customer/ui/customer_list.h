#pragma once
// The customer master of "/customerlist": sets up the customer and import/export controllers,
// checks an employee's rights before each action (fail closed, after the rights arrive), turns
// the list's events into calls on them, and opens the customer form in place of the list on a
// desktop-wide window or as a page on a narrow one. The rows, search, filters, presets, paging
// and shortcuts are GenericCustomerList's.

#include "app/models/entity/customer_list_entity.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class CustomerRights;
class GenericCustomerController;
class GenericCustomerList;
class ImportExportController;
class QStackedLayout;
class ScrollController;

class CustomerList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImportReloadDelayMs = 500;

    explicit CustomerList(QWidget* parent = nullptr);
    ~CustomerList() override;

    GenericCustomerController* customerController() const { return m_customers; }
    ImportExportController* importExportController() const { return m_importExport; }
    CustomerRights* rights() const { return m_rights; }
    GenericCustomerList* list() const { return m_list; }
    // The desktop's form shown in place of the list; none while the list shows.
    QWidget* inlineCustomerForm() const { return m_inlineForm; }

    // ---- the list's events ----
    QCoro::Task<void> _handleAddCustomer();
    QCoro::Task<void> _handleCustomerTap(CustomerListData customer);
    QCoro::Task<void> handleDelete(CustomerListData customer);
    QCoro::Task<void> handleCall(CustomerListData customer);
    QCoro::Task<void> handleWhatsApp(CustomerListData customer);
    QCoro::Task<void> refresh();
    QCoro::Task<void> onPresetSelected(QString label);
    QCoro::Task<void> onTypeChanged(QString type);
    void onImport();
    void onExport(const QString& choice);
    void _handleBackPressed();
    // The format and action an export choice asks for.
    static std::pair<QString, QString> exportRequest(const QString& choice);

private:
    void windowWidthChanged();
    void firstFrame();
    void openInlineForm(std::optional<QString> customerId, std::optional<QString> prefilledQuery);
    // `reload`: page 1 again (the form emptied the shared list when it opened).
    void dropInlineForm(bool reload);
    // The inline form's save: closes the form after the reload, only once the server saved it.
    static QCoro::Task<bool> saveInlineForm(QPointer<CustomerList> self, std::optional<QString> customerId);

    GenericCustomerController* m_customers;
    ImportExportController* m_importExport;
    CustomerRights* m_rights;
    ScrollController* m_scroll;
    std::shared_ptr<bx::Rx<bool>> m_fetched = std::make_shared<bx::Rx<bool>>(false);
    QStackedLayout* m_stack = nullptr;
    GenericCustomerList* m_list = nullptr;
    QPointer<QWidget> m_inlineForm;
    bool m_lastIsDesktop = false;
};
