// Screens elsewhere open a voucher in this form (a ledger line, a journal of the journal report,
// a stock movement or the stock pages' "New Entry"); they name only a hook, so the form puts
// itself in each hook when the program loads.

#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/report/journal_report/journal_entry_form_page.h"
#include "app/widget/screen/account/report/ledger/personal_ledger/voucher_form_page.h"
#include "app/widget/screen/account/report/stock_report/stock_entry_forms.h"

#include <utility>

namespace {

const bool kEntryFormHooksInstalled = [] {
    // The ledger's controller stays in the registry; the form only works with it.
    VoucherFormPage::install([](AccountingEntryData entry, GenericEntryController* controller) -> QWidget* {
        return new GenericEntryFormScreen({.entry = std::move(entry), .controller = controller});
    });
    // The journal report makes a controller for each opening: it goes with the page.
    JournalEntryFormPage::setBuilder([](AccountingEntryData entry, JournalEntryController* controller) -> QWidget* {
        auto* page = new GenericEntryFormScreen({.entry = std::move(entry), .controller = controller});
        controller->setParent(page);
        return page;
    });
    // The stock pages register the engine of each opening themselves.
    StockEntryForms::setFormPageBuilder([](GenericEntryController* engine, const std::optional<AccountingEntryData>& entry) -> QWidget* {
        return new GenericEntryFormScreen({.entry = entry, .controller = engine});
    });
    return true;
}();

} // namespace
