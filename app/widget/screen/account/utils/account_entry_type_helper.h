#pragma once
// The label and accent colour of a voucher type ("Sales", "Purchase", "CashBank", "Cash",
// "Bank", "Journal", "GstExpense", "Credit Note", "Debit Note"; compared exactly), optionally
// refined by a sub-type: a cash or bank voucher's payment or receipt kind, a journal line's
// debit or credit side, or a bare account id. Entry cards, ledger cards and the GST report's
// type column show them; the chip is the small pill that does.

#include <QColor>
#include <QString>

#include <utility>

class QWidget;

class AccountEntryTypeHelper {
public:
    // Possibly empty: types outside the table (sales orders, purchase orders, expenses, none)
    // have no label.
    static QString getLabel(const QString& type, const QString& subType = {});
    static QColor getColor(const QString& type, const QString& subType = {});
    // (colour, label).
    static std::pair<QColor, QString> getLabelAndColor(const QString& type, const QString& subType = {});
    // The chip of a type without sub-type, owned by `parent`; a box of zero size when the type
    // has no label.
    static QWidget* buildChip(QWidget* parent, const QString& type);
    // (background, text) of a ledger cell whose column or row caption is `text`.
    static std::pair<QColor, QColor> getLedgerCellColors(const QString& text);
};
