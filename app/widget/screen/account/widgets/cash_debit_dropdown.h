#pragma once
// The "Cash / Debit" account choice of the entry forms: the party controller's cash accounts
// (else its cash and bank accounts, keeping those of a cash or bank group or used for bank),
// without "discount", each by its shown name, then "Debit". A value no account has comes first
// as its own item; "debit" in any case is "Debit". Redrawn when the lists change.

#include "app/widget/fields/dropdown_item.h"
#include "app/models/entity/customer_list_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class BorderTextField;
class GenericCustomerController;

class CashDebitDropdown : public QWidget {
    Q_OBJECT
public:
    struct Props {
        GenericCustomerController* customerController = nullptr;
        QString hint = QStringLiteral("Select account");
        std::optional<QString> label = QStringLiteral("Cash / Debit");
        bool hasError = false;
        bool isValid = false;
        bool neutralArrow = false;
        std::optional<QString> value{};
        std::function<void(const QString& id)> onChanged{};
    };
    static constexpr QRgb kNeutralArrow = 0xFF4B5563;

    explicit CashDebitDropdown(Props props, QWidget* parent = nullptr);

    // The items for these lists and value, in order, and the id selected.
    static std::vector<DropdownItem> itemsOf(const QList<CustomerListData>& cash, const QList<CustomerListData>& cashBank,
                                             const std::optional<QString>& value);
    static QString selectedIdOf(const std::optional<QString>& value);
    // The user name unless empty or "unnamed customer", else the company under the same rule,
    // else the phone, else empty.
    static QString nameOf(const CustomerListData& account);

    void setValue(std::optional<QString> value);
    BorderTextField* field() const { return m_field; }

private:
    void refresh();

    Props m_props;
    QPointer<GenericCustomerController> m_customers;
    BorderTextField* m_field = nullptr;
};
