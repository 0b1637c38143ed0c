/*
 * Keeps the facts about each register in one constant table and answers every lookup by scanning
 * it. Lookups from a type go through rowOf and always find a row, while lookups from text return
 * nothing when no row matches.
 */
#include "app/widget/screen/account/report/register_report/register_type.h"

namespace {

struct RegisterRow {
    RegisterType type;
    const char* name;
    const char* route;
    const char* endpoint;
    const char* title;
};

// The row order is the order all() returns. A new enum value needs a row here, or rowOf will
// answer for it with the sales row. Being constexpr, the table can be read during static
// initialisation, as the page registration does.
constexpr RegisterRow kRegisters[] = {
    {RegisterType::sales, "sales", "/salesRegisterReport", "sales_register_report", "Sales Register"},
    {RegisterType::purchase, "purchase", "/purchaseRegisterReport", "purchase_register_report", "Purchase Register"},
    {RegisterType::creditNoteWithStock, "creditNoteWithStock", "/creditNoteWithStockRegisterReport", "credit_note_with_stock_register_report",
     "Credit Note With Stock"},
    {RegisterType::creditNoteWithoutStock, "creditNoteWithoutStock", "/creditNoteWithoutStockRegisterReport",
     "credit_note_without_stock_register_report", "Credit Note Without Stock"},
    {RegisterType::debitNoteWithStock, "debitNoteWithStock", "/debitNoteWithStockRegisterReport", "debit_note_with_stock_register_report",
     "Debit Note With Stock"},
    {RegisterType::debitNoteWithoutStock, "debitNoteWithoutStock", "/debitNoteWithoutStockRegisterReport",
     "debit_note_without_stock_register_report", "Debit Note Without Stock"},
};

// A type without a row falls back to the first one, sales, so callers always get a valid
// reference.
const RegisterRow& rowOf(RegisterType type)
{
    for (const RegisterRow& row : kRegisters) {
        if (row.type == type)
            return row;
    }
    return kRegisters[0];
}

} // namespace

namespace RegisterTypes {

QList<RegisterType> all()
{
    QList<RegisterType> out;
    for (const RegisterRow& row : kRegisters)
        out << row.type;
    return out;
}

QString name(RegisterType type) { return QString::fromLatin1(rowOf(type).name); }
QString route(RegisterType type) { return QString::fromLatin1(rowOf(type).route); }
QString endpoint(RegisterType type) { return QString::fromLatin1(rowOf(type).endpoint); }
QString title(RegisterType type) { return QString::fromLatin1(rowOf(type).title); }
QString tag(RegisterType type) { return QStringLiteral("RegisterType.") + name(type); }

// The match is exact and case-sensitive: "sales" is found, "Sales" and an empty text are not.
std::optional<RegisterType> fromName(const QString& text)
{
    for (const RegisterRow& row : kRegisters) {
        if (text == QLatin1String(row.name))
            return row.type;
    }
    return std::nullopt;
}

// The leading slash is part of the route, so "/salesRegisterReport" matches and
// "salesRegisterReport" doesn't.
std::optional<RegisterType> fromRoute(const QString& text)
{
    for (const RegisterRow& row : kRegisters) {
        if (text == QLatin1String(row.route))
            return row.type;
    }
    return std::nullopt;
}

} // namespace RegisterTypes
