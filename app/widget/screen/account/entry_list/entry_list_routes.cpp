// The fifteen voucher routes show the entry list of their controller, and the work report's
// voucher sections embed the same list with its form; both are put in place when the program
// loads.

#include "app/web/route_screens.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
#include "app/widget/screen/report/generic/generic_report.h"
#include "platform/state/async.h"

#include <QCoro/QCoroTask>

namespace {

// The controller travels in the values as a plain QObject pointer. The cast leaves null when it is
// absent or of another type, and the screen then builds a blank body instead of a list.
QWidget* entryListPage(const QString& route, const QVariantMap& values)
{
    const QPointer<GenericEntryController> controller = qobject_cast<GenericEntryController*>(values.value(QStringLiteral("controller")).value<QObject*>());
    const QVariant formTitle = values.value(QStringLiteral("formTitle"));
    // An absent title and an empty one both become nullopt, so the form's opener has one "no
    // title" case to handle instead of two.
    const std::optional<QString> title = formTitle.isValid() && !formTitle.toString().isEmpty() ? std::optional(formTitle.toString()) : std::nullopt;
    // The add/edit callback is written before the screen exists, so it shares this cell, which is
    // filled once the screen is made. The inner QPointer turns null when the screen is deleted, so
    // a late call passes null and not a dangling pointer.
    const auto where = std::make_shared<QPointer<QWidget>>();
    // The form opens as a page (on wide windows in the shell's navigator) and reloads the list
    // when it closes with true.
    auto* screen = new GenericEntryListScreen({.title = values.value(QStringLiteral("listTitle")).toString(),
                                               .typeLabel = values.value(QStringLiteral("typeLabel")).toString(),
                                               .controller = controller.data(),
                                               .onAddEdit = [controller, title, where](std::optional<AccountingEntryData> entry) {
                                                   return AppPages::_handleGenericEntryNav(std::move(entry), controller, title, where->data());
                                               },
                                               .isEmbedded = false,
                                               .route = route});
    *where = screen;
    return screen;
}

const bool kEntryListRoutes = [] {
    for (const char* route : {"/salesEntry", "/estimateSaleEntry", "/purchaseEntry", "/estimatePurchaseEntry", "/creditNote", "/creditNoteWithStock",
                              "/creditNoteWithoutStock", "/debitNote", "/debitNoteWithStock", "/debitNoteWithoutStock", "/expenseEntry",
                              "/gstExpenseEntry", "/cashEntry", "/bankEntry", "/journalEntry"}) {
        // A fresh string for each route, captured by value below: the registered builder runs long
        // after the loop has ended.
        const QString name = QString::fromLatin1(route);
        AppPages::registerScreen(name, [name](const QVariantMap& values) { return entryListPage(name, values); });
    }
    ReportEntryScreens& report = ReportEntryScreens::instance();
    report.list = [](const QString& title, const QString& typeLabel, GenericEntryController* controller, ReportEntryScreens::OnAddEdit onAddEdit) -> QWidget* {
        return new GenericEntryListScreen({.title = title,
                                           .typeLabel = typeLabel,
                                           .controller = controller,
                                           .onAddEdit = [onAddEdit](std::optional<AccountingEntryData> entry) {
                                               // A new entry crosses as an invalid QVariant and an
                                               // existing one as its wrapped row, which is how the
                                               // form builder below tells them apart.
                                               if (onAddEdit)
                                                   onAddEdit(entry ? QVariant::fromValue(*entry) : QVariant());
                                               // The host opens its form by itself, so the task
                                               // returned is already finished and the list waits
                                               // for nothing. Reloading is left to the host.
                                               return bx::finishedTask();
                                           },
                                           .isEmbedded = true});
    };
    report.form = [](const QVariant& entry, GenericEntryController* controller, std::function<void()> saved, std::function<void()> close) -> QWidget* {
        std::optional<AccountingEntryData> row;
        // The counterpart of the wrapping above: an invalid variant can't convert, so `row` stays
        // empty and the form starts a new entry. Both callbacks are moved into the form, which
        // tells the host when it was saved or left.
        if (entry.canConvert<AccountingEntryData>())
            row = entry.value<AccountingEntryData>();
        return new GenericEntryFormScreen(
            {.entry = row, .controller = controller, .isEmbedded = true, .onSuccess = std::move(saved), .onCancel = std::move(close)});
    };
    return true;
}();

} // namespace
