#pragma once
// The voucher rules that need no controller: the next number after the last entry, the
// round-off check with its suggestion, the return-quantity check, the texts of amounts and
// dates in a save body, the keys and endpoints a type is known by, the party a purchase
// creates and the body of a sales or estimate save. GenericEntryController reads its state
// into these once and applies what they answer.

#include "app/models/entity/customer_list_entity.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"

#include <QDateTime>
#include <QMap>
#include <QVariant>
#include <QList>
#include <QPair>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace entry_rules {

// `value` through round2 with exactly two decimals, a minus sign only when the rounded value
// is below 0: 2.675 gives "2.67", -0.4 "-0.40", -0.001 "0.00".
QString twoDecimals(double value);
// A failure's words for an "Error: " toast: "Exception: No Internet Connection" shows as
// "No Internet Connection".
QString plainFailureText(const QString& failure);
// "yyyy-MM-dd" of the local date, "" when none.
QString dateText(const std::optional<QDateTime>& date);

// The number after `number`: its first run of digits that has the start or "-" before it and
// the end or "-" after it, plus one and padded with "0" to the run's length ("INV-042-24"
// gives "INV-043-24", "099" "100"); none when there is no such run ("A12B").
std::optional<QString> nextVoucherNumber(const QString& number);

struct RoundOffCheck {
    QString error;   // what the bill card shows under the round-off; empty when it passes
    QString message; // the toast; empty when it passes
    bool blocks = false;
};
// The round-off of a total G = total + transport - discount: within ±0.99, negative while
// G's decimals are at most 0.50 (blocks), positive above (warns only); 0 is never checked.
RoundOffCheck roundOffCheckOf(double total, double transport, double discount, double roundOff);

// The message of a returned part's quantity `quantity` against `max`; none when it passes.
std::optional<QString> returnQuantityProblem(const QString& name, double quantity, double max);

// The key of the type's voucher-number setting; "" for a type without one.
QString voucherSettingTypeOf(const QString& type, bool withStock);
// The `type` of account_entry_delete.
QString deleteTypeKeyOf(const QString& type);
// The export endpoint of the type's list; none for a type that has none.
std::optional<QString> exportEndpointOf(const QString& type);
// The export's parameters in the order they are sent, each only when not empty, `format` last.
QList<QPair<QString, QString>> exportParametersOf(const QString& type, const std::optional<QString>& startDate,
                                                  const std::optional<QString>& endDate, const QString& search, bool withStock,
                                                  const QString& format);

// The body of customer_add_update for a party that is not on the server yet, in its key order.
nlohmann::ordered_json partyCreationBodyOf(const CustomerListData& party, const QString& entryType, const QString& countryCode);
// The party's phone digits; a number longer than 10 digits that starts with 91 loses them.
QString partyPhoneDigits(const QString& phone);

// The forced load of these types shows its rows until the reply: "Journal", "Cash", "Bank".
bool forcedLoadKeepsRows(const QString& type);
// Whether the type's list is read by its status whatever the HTTP status of the reply.
bool listReadsAnyStatus(const QString& type);

// Whether a note moves stock, from the route that opened it: its arguments (a map or a text),
// then its parameters, which win. A `stock_status` of "With Stock" or "Without Stock" decides;
// without one, `isWithStock` does (in the arguments only the boolean true counts, in the
// parameters only the text "true"). Anything else keeps `current`.
bool stockStatusFrom(const QVariant& arguments, const QMap<QString, QString>& parameters, bool current);
QString stockStatusText(bool withStock);

// What a sales, estimate, purchase, purchase-order, note or GST expense save sends.
struct SalesBodyInput {
    bool estimate = false;
    // A purchase sends its documents but never a vehicle.
    bool withVehicle = true;
    // The key of the edited entry's id.
    QString idKey = QStringLiteral("sale_id");
    std::optional<qint64> updateId;
    QString paymentType;
    std::optional<qint64> partyId;
    std::optional<qint64> vehicleId;
    std::optional<QString> invoiceType;
    QString invNumber;
    std::optional<QDateTime> invoiceDate, voucherDate;
    bool showVoucherNumber = false;
    QString voucherNumber;
    bool showDocumentNumberDate = false;
    QString docNumber;
    std::optional<QDateTime> docDate;
    QString remark;
    double taxable = 0, sgst = 0, cgst = 0, igst = 0, totalTax = 0, finalTotal = 0;
    bool roundOffOn = false;
    double roundOff = 0;
    QString transport, discount;
    QList<AccountingEntryItem> items;
    bool sendGst = false;
    // The notes' and the GST expense's own.
    std::optional<qint64> expenseAccountId;
    std::optional<QString> effectOn;
    bool withStock = true;
    std::optional<QDateTime> originalBillDate;
    QString originalBillNumber;
};
// The body as built; the request helper then leaves out its empty values.
nlohmann::ordered_json salesBodyOf(const SalesBodyInput& input);

// A credit note ("cn") or debit note ("dn") in the order of its add or update body.
struct NoteReturn {
    QString returnType, sourceEntryType;
    std::optional<qint64> sourceEntryId;
};
nlohmann::ordered_json noteBodyOf(const SalesBodyInput& input, bool credit, const std::optional<NoteReturn>& returnFlow);
// A GST expense in the order of its add or update body.
nlohmann::ordered_json gstExpenseBodyOf(const SalesBodyInput& input);

// A plain expense: one total against a party.
struct ExpenseBodyInput {
    std::optional<qint64> updateId;
    // The id goes last: a GST expense saved as the plain expense it was found as.
    bool idLast = false;
    std::optional<qint64> partyId, expenseAccountId;
    QString entryType;
    QString invNumber;
    std::optional<QDateTime> invoiceDate, voucherDate;
    bool showVoucherNumber = false;
    QString voucherNumber;
    bool showDocumentNumberDate = false;
    QString docNumber;
    std::optional<QDateTime> docDate;
    QString totalAmount;
};
nlohmann::ordered_json expenseBodyOf(const ExpenseBodyInput& input);

// One journal line as sent: the account's id (null without one), the side and its amount.
nlohmann::ordered_json journalLineOf(const AccountingEntryItem& line);

// A cash or bank voucher.
struct CashBankBodyInput {
    std::optional<qint64> updateId;
    std::optional<qint64> accountId, oppositeAccountId;
    QString paymentReceiptType;
    bool showVoucherNumber = false;
    QString voucherNumber;
    std::optional<QDateTime> entryDate;
    QString amount;
    bool showDocumentNumberDate = false;
    QString docNumber;
    std::optional<QDateTime> docDate;
    QString checkDdNumber;
    std::optional<QDateTime> checkDdDate;
    QString remark;
};
nlohmann::ordered_json cashBankBodyOf(const CashBankBodyInput& input);

} // namespace entry_rules
