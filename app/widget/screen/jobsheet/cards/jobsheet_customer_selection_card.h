#pragma once
// "Customer Details" of a shop or laundry job card: a search by mobile number or name over the
// engine's customer picker, its results and "Add New Customer"; once a customer is chosen, a
// short summary with edit and clear buttons. The card keeps no customer of its own: it reads
// and writes the engine and its picker.

#include "app/models/entity/customer_list_entity.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CustomSearchField;
class GenericJobsheetController;
class JobsheetResultBox;
class QLabel;
class QPushButton;

struct JobsheetCustomerSelectionProps {
    GenericJobsheetController* controller = nullptr;
    // Hides the summary's edit and clear buttons.
    bool isEditMode = false;
    // Locks the card: no search box, no results, no buttons.
    bool isReadOnly = false;
    // (customerId, prefilledQuery): the edit button passes the id, "Add New Customer" the typed text.
    std::function<void(std::optional<QString>, std::optional<QString>)> onAddOrEditCustomer{};
    std::function<QCoro::Task<void>(CustomerListData)> onCustomerSelected{};
};

class JobsheetCustomerSelectionCard : public QWidget {
    Q_OBJECT
public:
    explicit JobsheetCustomerSelectionCard(JobsheetCustomerSelectionProps props, QWidget* parent = nullptr);

    bx::Rx<QString> searchText;
    bx::Rx<bool> showResults{false};
    bx::Rx<bool> showAddNew{false};

    // The address of a customer on one line, its parts joined with ", ".
    static QString addressSummary(const CustomerListData& customer);

    CustomSearchField* searchField() const { return m_search; }
    JobsheetResultBox* resultBox() const { return m_resultBox; }
    QPushButton* addNewButton() const { return m_addNew; }
    QWidget* summary() const { return m_summary; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* clearButton() const { return m_clear; }

    QCoro::Task<void> _selectCustomer(CustomerListData customer);
    void _searchCustomer(const QString& text);
    void _clearSearch();

private:
    void _showState();

    JobsheetCustomerSelectionProps m_props;
    QPointer<GenericJobsheetController> m_c;
    QWidget* m_header = nullptr;
    QWidget* m_summary = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_phone = nullptr;
    QLabel* m_address = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_clear = nullptr;
    QWidget* m_searchArea = nullptr;
    CustomSearchField* m_search = nullptr;
    JobsheetResultBox* m_resultBox = nullptr;
    QPushButton* m_addNew = nullptr;
};
