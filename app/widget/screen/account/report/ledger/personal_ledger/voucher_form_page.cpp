/*
 * Holds the one builder that install replaces and build calls.
 */
#include "app/widget/screen/account/report/ledger/personal_ledger/voucher_form_page.h"

namespace VoucherFormPage {
namespace {
Builder& installed()
{
    // A function-local static is constructed on first use, so install can run from another file's
    // static initialiser.
    static Builder builder;
    return builder;
}
} // namespace

bool install(Builder builder)
{
    installed() = std::move(builder);
    return true;
}

bool isInstalled()
{
    return bool(installed());
}

QWidget* build(AccountingEntryData entry, GenericEntryController* controller)
{
    return installed() ? installed()(std::move(entry), controller) : nullptr;
}
} // namespace VoucherFormPage
