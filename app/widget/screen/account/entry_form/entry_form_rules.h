#pragma once
// The entry form's small rules that need no widget: the number and date labels per voucher
// type, how a party or account is named in each place, the suggestion filter, the amount texts
// and the single-entry export of each type. The header sections, the party field and the
// journal rows read them; the tests read them as tables.

#include "app/models/entity/customer_list_entity.h"

#include <QString>

namespace entry_form {

// The date caption of the headers that follow the type: "CN Date", "DN Date", "Purchase Date",
// else "Voucher Date".
QString dateLabel(const QString& type);
// The number caption: the setting's label unless it is empty or exactly "Voucher Number", else
// "CN Number", "DN Number", "Purchase Number" or "Voucher Number" by the type.
QString numberLabel(const QString& type, const QString& settingLabel);

// ---- names of a party or account ----
// After a pick, and what typing is compared with: the company unless blank (as stored), else
// the user name unless blank (as stored), else empty.
QString pickedName(const CustomerListData& p);
// After an edit of the picked party: the company unless empty, else the trimmed user name.
QString rePickedName(const CustomerListData& p);
// What the suggestion field writes for a record: trimmed company, user name, then phone.
QString suggestionText(const CustomerListData& p);
// The first line of a suggestion row.
QString rowTitle(const CustomerListData& p);
// The phone line under it; empty when none shows.
QString rowPhoneLine(const CustomerListData& p);
// A journal line's account after a pick: company, user name, then phone, each unless blank.
QString journalPickedName(const CustomerListData& p);
// An expense account as shown: the company unless empty, else the trimmed user name.
QString expenseShownName(const CustomerListData& p);
// The accounts offered for a typed text: the user name or company holds it ignoring case, or
// the phone holds it as typed; an empty text offers all.
bool matchesAccountFilter(const CustomerListData& p, const QString& text);

// ---- amounts ----
// The bill's amount text: a whole number without decimals, else two decimals (rounded the
// one way) with one trailing zero dropped: 12 -> "12", 12.5 -> "12.5", 0.125 -> "0.13".
QString amountText(double amount);
// A saved journal amount in its field: the shortest text that reads back to it, a whole
// number with ".0" (1500 -> "1500.0"); empty for none or 0.
QString journalAmountText(std::optional<double> amount);

// ---- single-entry export ----
// The endpoint and id parameter of one entry's export; empty for a type without one.
QString singleExportEndpoint(const QString& type);
QString singleExportParamName(const QString& type);

} // namespace entry_form
