#pragma once
// The employee rights a quick entry needs: booking one needs the right to add a transaction,
// changing or deleting one the right to edit it. Denied (with "Permission Denied") also while
// the rights have not loaded.

#include "app/widget/screen/account/report/stock_report/stock_entry_forms.h"

namespace quick_entry {

inline const QString kAddRight = QStringLiteral("ADD TRANSACTION");
inline const QString kEditRight = QStringLiteral("EDIT TRANSACTION");

inline bool allows(QWidget* context, const QString& right) { return StockEntryForms::allows(context, right); }

} // namespace quick_entry
