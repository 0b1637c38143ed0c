/*
 * Keeps one process-wide builder for the journal voucher form and, on each build, hands it the
 * entry together with a new controller; while no builder is set, the route's placeholder page
 * takes that controller as its child instead.
 */
#include "app/widget/screen/account/report/journal_report/journal_entry_form_page.h"

#include "app/web/route_screens.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"

#include <QWidget>

namespace JournalEntryFormPage {
namespace {

Builder& installed()
{
    // Created on first use, so a static initialiser in another source can call setBuilder whatever
    // order the sources are initialised in.
    static Builder builder;
    return builder;
}

} // namespace

bool setBuilder(Builder builder)
{
    installed() = std::move(builder);
    return true;
}

bool hasBuilder()
{
    return bool(installed());
}

QWidget* build(AccountingEntryData entry)
{
    auto* controller = new JournalEntryController(QStringLiteral("Journal"));
    if (installed())
        return installed()(std::move(entry), controller);
    QWidget* page = AppPages::placeholderPage(QStringLiteral("/journalEntry"));
    controller->setParent(page);
    page->setProperty("journalId", entry.id ? QVariant(*entry.id) : QVariant());
    return page;
}

} // namespace JournalEntryFormPage
