#include "app/widget/common/account_strings.h"

#include <QHash>

QString AccountStrings::getTitle(const QString& type)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("Cash"), QStringLiteral("Cash Entry")},
        {QStringLiteral("Bank"), QStringLiteral("Bank Entry")},
        {QStringLiteral("GstExpense"), QStringLiteral("GST Expenses")},
        {QStringLiteral("Purchase"), QStringLiteral("Purchase Entry")},
        {QStringLiteral("Sales"), QStringLiteral("Sales Invoice")},
        {QStringLiteral("Credit Note"), QStringLiteral("Credit Note")},
        {QStringLiteral("Debit Note"), QStringLiteral("Debit Note")},
        {QStringLiteral("Journal"), QStringLiteral("Journal Entry")},
    };
    return titles.value(type, type);
}
