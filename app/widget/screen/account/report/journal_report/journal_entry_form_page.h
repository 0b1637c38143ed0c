#pragma once
// The page a journal voucher opens in from the journal report: the voucher form, given an
// entry that holds only the voucher's id and a new journal entry controller, which loads the
// voucher by that id. The entry form installs its page from its own source; until one is
// installed the route's pending page stands in.
//
//   const bool kJournalForm = JournalEntryFormPage::setBuilder([](AccountingEntryData entry, JournalEntryController* c) {
//       return new GenericEntryFormScreen({.entry = entry, .controller = c, .isEmbedded = false});
//   });

#include "app/widget/screen/account/models/accounting_entry_entity.h"

#include <functional>

class JournalEntryController;
class QWidget;

namespace JournalEntryFormPage {

// `controller` is the page's: the builder's page takes it over (its parent), or deletes it.
using Builder = std::function<QWidget*(AccountingEntryData entry, JournalEntryController* controller)>;
// Returns true, for a static initialiser.
bool setBuilder(Builder builder);
bool hasBuilder();
// The page for `entry`, with a new "Journal" controller.
QWidget* build(AccountingEntryData entry);

} // namespace JournalEntryFormPage
