#pragma once
// "Customer Details" of a shop job card: the chosen customer with an edit action, or a search
// by mobile number or name with its results and "Add New Customer".

#include "app/models/entity/customer_list_entity.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class GenericJobsheetController;
class BorderTextField;
class QLabel;
class QVBoxLayout;

struct JobsheetCustomerSelectionProps {
    GenericJobsheetController* controller = nullptr;
    bool isEditMode = false;
    bool readOnly = false;
    // (customerId, prefilledQuery): the edit action passes the id, the add row the typed text.
    std::function<void(std::optional<QString>, std::optional<QString>)> onAddCustomer{};
    std::function<QCoro::Task<void>(CustomerListData)> onCustomerSelected{};
};

class JobsheetCustomerSelectionCard : public QWidget {
    Q_OBJECT
public:
    explicit JobsheetCustomerSelectionCard(JobsheetCustomerSelectionProps props, QWidget* parent = nullptr);

    QCoro::Task<void> pick(CustomerListData customer);
    BorderTextField* searchField() const { return m_search; }

private:
    void _show();
    QCoro::Task<void> _search(QString text);

    JobsheetCustomerSelectionProps m_props;
    QPointer<GenericJobsheetController> m_c;
    QWidget* m_chosen = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_phone = nullptr;
    QWidget* m_searchBox = nullptr;
    BorderTextField* m_search = nullptr;
    QVBoxLayout* m_results = nullptr;
};
