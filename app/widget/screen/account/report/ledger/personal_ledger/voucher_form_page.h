#pragma once
// Where a ledger line's voucher opens: the entry form page of its voucher type, given the entry
// to load (its id alone) and the voucher controller made for it. The entry form installs its
// page from its own source; until one is installed a line's voucher cannot open.
//
//   const bool kInstalled = VoucherFormPage::install([](AccountingEntryData entry, GenericEntryController* c) {
//       return new EntryFormPage(std::move(entry), c);
//   });

#include "app/widget/screen/account/models/accounting_entry_entity.h"

#include <functional>

class GenericEntryController;
class QWidget;

namespace VoucherFormPage {
using Builder = std::function<QWidget*(AccountingEntryData entry, GenericEntryController* controller)>;
// The last installed builder replaces an earlier one; an empty one uninstalls.
bool install(Builder builder);
bool isInstalled();
// The page, or null when no form is installed.
QWidget* build(AccountingEntryData entry, GenericEntryController* controller);
} // namespace VoucherFormPage
