#pragma once
// What the employee and the general commission controllers share: reading the employee rule
// sets' reply, the amount rule, the text forms of prices and amounts, and the one way both
// build, register and find the item picker they drive.

#include "app/models/entity/employee_commission_list_entity.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class GenericServiceSelectionController;
class ServiceSelectionControllerInterface;
class QWidget;

namespace simdjson::dom {
class element;
}

namespace commission {

// The rule sets' reply with each row's `service_commission` and `product_commission` made
// lists: an object gives the list of its values, another value that is no list an empty list;
// absent and null stay absent. Throws as the record's reading does.
EmployeeCommissionListEntity readEmployeeCommissions(const simdjson::dom::element& root);

// The reply record of a rule set load, read as above.
struct EmployeeCommissionReply {
    EmployeeCommissionListEntity entity;
    static EmployeeCommissionReply fromJson(const simdjson::dom::element& root) { return {readEmployeeCommissions(root)}; }
    // Its rows are taken whatever `status` says.
    bool succeeded() const { return true; }
};

// The amount rule: none for an acceptable amount, else its message. `referencePrice` is the
// item's price as text (0 when it reads as no number).
std::optional<QString> amountError(const QString& value, const QString& referencePrice);

// A typed amount as a number: 0 when blank or not an amount.
double typedValue(const QString& text);

// A catalogue price as decimal text: 350 gives "350.0", none gives "0.0".
QString decimalText(std::optional<double> value);
// A number without a trailing ".0": 25 gives "25", 25.5 gives "25.5".
QString numberText(double value);

// Whether every picked service and part whose commission field holds an amount other than
// blank or "0" passes `error` (item id, text, isService); items without id or field are skipped.
bool allCommissionsValid(GenericServiceSelectionController& picker,
                         const std::function<std::optional<QString>(qint64, const QString&, bool)>& error);

// The reference price rules after the stored rule set: the price field (trimmed), then the
// price map, then the picked item's price above 0, else "0".
QString pickedServicePrice(GenericServiceSelectionController& picker, const QMap<qint64, QString>& prices, qint64 id);
QString pickedPartPrice(GenericServiceSelectionController& picker, const QMap<qint64, QString>& prices, qint64 id);

// The commission field's text of a picked item; none without a field.
std::optional<QString> serviceCommissionText(GenericServiceSelectionController& picker, qint64 id);
std::optional<QString> partCommissionText(GenericServiceSelectionController& picker, qint64 id);

// Empties the picked services, parts and complaints, the two price maps and every commission
// field.
void clearPicked(GenericServiceSelectionController& picker, QMap<qint64, QString>& servicePrices, QMap<qint64, QString>& productPrices);

// Closes a form's page after a save unless the window is wide (the form then stays, emptied).
// Without a context the active window decides; without a window nothing closes.
void closeFormUnlessWide(QWidget* context);

// The item picker the commission forms share: built with the three favourite bodies
// ({"complaint_id": id}, {"service_id": id}, {"product_id": id}) and registered permanently,
// without a tag, under ServiceSelectionControllerInterface; the registered one when there is.
ServiceSelectionControllerInterface* registeredPicker();

} // namespace commission
