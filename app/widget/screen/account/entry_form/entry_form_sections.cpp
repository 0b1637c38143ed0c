// The body sections of the entry form: the cash and bank amount with the optional cheque
// details, the expense total, the remark, the journal lines with their summary, the PDF
// banner and the items card.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/show_service_bottom_sheet.h"
#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/entry_form_widgets.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString symbol() { return CurrencyHelper::controller()->activeSymbol(); }

// Fixes the amount at two decimals before the currency is added, so 1500 goes in as "1500.00".
QString moneyText(double amount) { return CurrencyHelper::formatAmountWithCurrency(QString::number(amount, 'f', 2)); }

// Text that is no number counts as 0, so a caller testing for more than 0 turns down "abc" and "0"
// alike.
double parsed(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// A field's red and green borders follow two readers of the controller.
void followMarks(BorderTextField* field, QPointer<GenericEntryController> c, std::function<bool(GenericEntryController*)> error,
                 std::function<bool(GenericEntryController*)> valid)
{
    // The block runs again when something it read while tracked changes. That is why both marks
    // and the currency symbol are read first, before tracking is switched off.
    bx::obx(field, [field, c, error, valid] {
        if (!c)
            return;
        const bool e = error ? error(c) : false;
        const bool v = valid ? valid(c) : false;
        const QString currency = CurrencyHelper::controller()->activeSymbol();
        // From here on reads no longer subscribe, so whatever updateProps touches cannot make this
        // block run again.
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](BorderTextField::Props& p) {
            p.isError = e;
            p.isValid = v;
            // Keeps the symbol in a caption current after a currency change: "Amount ($)" is cut
            // at its last " (" to "Amount" and gets the new symbol in brackets. A caption that
            // does not end in a bracket, such as "Cheque Number", is left alone.
            if (p.label && p.label->contains(QLatin1String(" (")) && p.label->endsWith(QLatin1Char(')')))
                p.label = p.label->left(p.label->lastIndexOf(QLatin1String(" ("))) + QStringLiteral(" (") + currency + QLatin1Char(')');
        });
    });
}

// Stacks the children in a new widget without a parent, which the caller must place. Adding a
// child to the layout hands it to that widget, and a null child is skipped, so a caller may pass
// an optional part directly.
QWidget* column(const QString& name, const QList<QWidget*>& children)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* child : children) {
        if (child)
            layout->addWidget(child);
    }
    return box;
}

} // namespace

// Builds the cheque part whether or not it is wanted and lets the account setting show or hide it,
// so switching the setting does not throw the fields away. The amount below it is always there.
// The edit handlers write the marks to the controller, and the observers bring them back to the
// fields.
QWidget* GenericEntryFormScreen::_buildCashBankDetailsSection()
{
    // The handlers below hold this guarded pointer and test it on each call, as a widget's
    // callback can still run after the controller is gone.
    const QPointer<GenericEntryController> c = m_c;
    auto* cheque = new QWidget;
    cheque->setObjectName(QStringLiteral("chequeDetails"));
    auto* chequeLayout = new QVBoxLayout(cheque);
    chequeLayout->setContentsMargins(0, 0, 0, 0);
    chequeLayout->setSpacing(4);
    chequeLayout->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("CHECK / DD DETAILS")));
    auto* date = new CustomDateTimePicker({.label = QStringLiteral("Check / DD Date"),
                                           .hint = QStringLiteral("DD-MM-YYYY"),
                                           .onChanged = [c](std::optional<QDateTime> day) {
                                               if (!c)
                                                   return;
                                               // The value and its two marks change together:
                                               // picking a day clears the error and sets the
                                               // success, clearing the day does the opposite.
                                               c->checkDdDate.set(day);
                                               c->checkDdDateError.set(!day);
                                               c->checkDdDateSuccess.set(day.has_value());
                                           }});
    date->setObjectName(QStringLiteral("checkDdDateField"));
    // The way back from controller to picker: a date or mark set elsewhere shows up here too, not
    // only one picked by hand.
    bx::obx(date, [date, c] {
        if (!c)
            return;
        const std::optional<QDateTime> day = c->checkDdDate();
        const bool error = c->checkDdDateError(), valid = c->checkDdDateSuccess();
        const bx::detail::RxTrackingScope untracked(nullptr);
        date->updateProps([&](CustomDateTimePicker::Props& p) {
            p.selectedDate = day;
            p.isError = error;
            p.isValid = valid;
        });
    });
    auto* number = new BorderTextField({.controller = c->checkDdNumberController,
                                        .label = QStringLiteral("Cheque Number"),
                                        .hint = QStringLiteral("Cheque Number"),
                                        .formatters = {AllCapsWithSpaceInputFormatter{}},
                                        .onChanged = [c](const QString& text) {
                                            if (!c)
                                                return;
                                            c->checkDdNumberError.set(text.isEmpty());
                                            c->checkDdNumberSuccess.set(!text.isEmpty());
                                        }});
    number->setObjectName(QStringLiteral("checkDdNumberField"));
    // The lambdas' own c is the live pointer that followMarks passes after its null check; it
    // hides the guarded pointer of the same name outside.
    followMarks(number, c, [](auto* c) { return c->checkDdNumberError(); }, [](auto* c) { return c->checkDdNumberSuccess(); });
    chequeLayout->addWidget(FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({date, number})}));
    const QPointer<AccountSettingController> settings = c->accountSettingController();
    // The setting is read inside the observer, so a change shows or hides the part while the form
    // is open. Without a settings controller the part stays hidden.
    bx::obx(cheque, [cheque, settings] { entry_form::setShown(cheque, settings && settings->checkDdNumber()); });

    auto* amount = new BorderTextField({.controller = c->amountController,
                                        .label = QStringLiteral("Amount (") + symbol() + QLatin1Char(')'),
                                        .hint = QStringLiteral("0.00"),
                                        .keyboardType = TextInputType::Number,
                                        .onChanged = [c](const QString& text) {
                                            if (!c)
                                                return;
                                            // An amount is right only above 0: "12.5" sets the
                                            // success mark, while "", "0", "-3" and "abc" set the
                                            // error mark. Each edit sets exactly one of the two.
                                            const double value = parsed(text);
                                            c->amountError.set(text.isEmpty() || value <= 0);
                                            c->amountSuccess.set(!text.isEmpty() && value > 0);
                                        }});
    amount->setObjectName(QStringLiteral("cashBankAmountField"));
    followMarks(amount, c, [](auto* c) { return c->amountError(); }, [](auto* c) { return c->amountSuccess(); });
    return column(QStringLiteral("cashBankDetailsSection"),
                  {cheque, FormUIHelper::buildRedesignSectionHeader(QStringLiteral("AMOUNT")), FormUIHelper::buildRedesignCard({amount})});
}

// Unlike the cash and bank amount, this total is judged by whether the field holds text, not by
// its number. The error mark lives in the controller and is set by typing; the valid mark is
// worked out from the text each time.
QWidget* GenericEntryFormScreen::_buildExpenseTotalSection()
{
    const QPointer<GenericEntryController> c = m_c;
    auto* amount = new BorderTextField({.controller = c->amountController,
                                        .label = QStringLiteral("Total Amount (") + symbol() + QLatin1Char(')'),
                                        .hint = QStringLiteral("0.00"),
                                        .keyboardType = TextInputType::Number,
                                        .onChanged = [c](const QString& text) {
                                            if (c)
                                                c->amountError.set(text.isEmpty());
                                        }});
    amount->setObjectName(QStringLiteral("expenseTotalField"));
    // Valid while the field holds text; the text is no observable, so each change re-reads it.
    const QPointer<TextEditingController> field = c->amountController;
    // A counter that stands in for the text as something to observe. It is shared because both the
    // signal handler and the observer outlive this method.
    const auto changes = std::make_shared<bx::Rx<int>>(0);
    if (field)
        connect(field, &TextEditingController::textChanged, amount, [changes] { changes->set(changes->peek() + 1); });
    followMarks(amount, c, [](auto* c) { return c->amountError(); }, [field, changes](auto*) {
        (void)(*changes)();
        return field && !field->text().isEmpty();
    });
    return column(QStringLiteral("expenseTotalSection"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("AMOUNT")), FormUIHelper::buildRedesignCard({amount})});
}

// The remark is optional, so it has no error mark, only a valid one while it holds text. That mark
// is set straight from the text signal, without an observer.
QWidget* GenericEntryFormScreen::_buildRemarkSection()
{
    const QPointer<GenericEntryController> c = m_c;
    auto* remark = new BorderTextField({.controller = c->remarkController,
                                        .label = QStringLiteral("Remark"),
                                        .hint = QStringLiteral("Add a note or remark..."),
                                        .formatters = {CapitalizingTextInputFormatter{}},
                                        .keyboardType = TextInputType::Multiline,
                                        .maxLines = 3});
    remark->setObjectName(QStringLiteral("remarkField"));
    const QPointer<TextEditingController> text = c->remarkController;
    const auto mark = [remark, text] {
        const bool filled = text && !text->text().isEmpty();
        remark->updateProps([&](BorderTextField::Props& p) { p.isValid = filled; });
    };
    // The remark field is the context object, so the handler cannot run once the field it updates
    // is destroyed.
    if (text)
        connect(text, &TextEditingController::textChanged, remark, mark);
    // The signal reports later changes only; a remark already in the controller needs this first
    // call to be marked.
    mark();
    // The open or closed state is bound to the screen's own field, not kept in the section alone.
    ExpandableSectionMeta* section =
        FormUIHelper::buildRedesignExpandableSection({remark}, bx::BoundField<bool>(this, isRemarkExpanded), QStringLiteral("REMARK"));
    section->setObjectName(QStringLiteral("remarkSection"));
    return section;
}

// Keeps one row widget per journal line. The observer watches the list of lines and compares its
// shape, the sequence of sides such as "Dr", "Cr"; only a new shape leads to a rebuild. The first
// lines are built at once, later changes through a queued call. The shape and the queued flag are
// shared by the observer and the rebuild, and live as long as those do.
QWidget* GenericEntryFormScreen::_buildJournalLinesSection()
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("journalLines"));
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(16, 0, 16, 0);
    rowsLayout->setSpacing(16);
    // Rebuilt when lines come or go or change side: typing an amount keeps its row and focus.
    // The rebuild waits for the change to finish: a deleted line's texts move down after it.
    auto shape = std::make_shared<QStringList>();
    // True while a rebuild waits in the event loop, so several changes in one turn lead to a
    // single rebuild.
    auto queued = std::make_shared<bool>(false);
    // Lowers the flag before anything can return; left up, it would block later rebuilds.
    const auto rebuild = [self, c, rowsLayout, shape, queued] {
        *queued = false;
        if (!self || !c)
            return;
        // Reads the lines as they are when the rebuild runs, which may be later than the change
        // that asked for it.
        const QList<AccountingEntryItem> lines = c->items.peek();
        QStringList now;
        for (const AccountingEntryItem& line : lines)
            now << line.itemType.value_or(QString());
        // The change may have been undone while the call waited, in which case the rows standing
        // now are right. The count is compared as well, so the rows are only kept when there is
        // one for each line.
        if (now == *shape && rowsLayout->count() == lines.size())
            return;
        *shape = now;
        // Taking an item out of the layout hands it to this loop, which must delete it, but its
        // widget stays a child of the container. The old row is therefore hidden at once, so it
        // does not linger on screen until its deferred deletion.
        while (QLayoutItem* item = rowsLayout->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        // Each row is built for a fixed index. Removing a line changes the shape, so the rows
        // after it are built again with their new index.
        for (int i = 0; i < lines.size(); ++i)
            rowsLayout->addWidget(self->_buildJournalLineRow(i, lines.at(i)));
    };
    bx::obx(rows, [rows, c, shape, queued, rebuild] {
        if (!c)
            return;
        // This tracked read subscribes the observer to the list. It also wakes on a typed amount,
        // and the shape test below filters that out.
        const QList<AccountingEntryItem> lines = c->items();
        const bx::detail::RxTrackingScope untracked(nullptr);
        QStringList now;
        for (const AccountingEntryItem& line : lines)
            now << line.itemType.value_or(QString());
        // With no shape recorded there are no rows to tear down, so the rebuild need not wait and
        // the rows appear at once. This serves a form opened with lines as well as the first line
        // added to an empty one.
        if (shape->isEmpty() && !lines.isEmpty() && !*queued) {
            rebuild();
            return;
        }
        // A typed amount leaves the sides as they were and stops here; so does a change that comes
        // while a rebuild is already waiting.
        if (now == *shape || *queued)
            return;
        *queued = true;
        // Tied to the container: if that is destroyed before the event loop gets here, the call is
        // dropped.
        QMetaObject::invokeMethod(rows, rebuild, Qt::QueuedConnection);
    });
    auto* add = FormUIHelper::buildRedesignAddButton(
        [c] {
            if (!c)
                return;
            AccountingEntryItem line{.itemName = QString(), .quantity = 0, .rate = 0};
            // The new line takes the side that is short: with 500 debit and 300 credit it is "Cr".
            // Equal totals, as in an empty journal, give "Dr".
            line.itemType = c->journalTotalDebit.peek() > c->journalTotalCredit.peek() ? QStringLiteral("Cr") : QStringLiteral("Dr");
            // Changing the list through update wakes the observer above, which adds the row; this
            // handler touches no widget.
            c->items.update([&](QList<AccountingEntryItem>& lines) { lines.append(line); });
        },
        QStringLiteral("Add Line"));
    add->setObjectName(QStringLiteral("addJournalLine"));
    return column(QStringLiteral("journalLinesSection"),
                  {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("JOURNAL LINES")), rows, FormUIHelper::buildRedesignCard({add})});
}

// Lays out three rows, debit, credit and difference, once, and afterwards only changes their texts
// and colours as the totals or the currency change.
QWidget* GenericEntryFormScreen::_buildJournalSummarySection()
{
    const QPointer<GenericEntryController> c = m_c;
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("journalSummaryBox"));
    box->setStyleSheet(QStringLiteral("#journalSummaryBox { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 12, 16, 12);
    // Adds one caption and value line and returns the value label for the observer to fill. It
    // captures the layout by reference, so it may only be used while this method runs.
    const auto row = [&](const QString& label, const char* name) {
        auto* line = new QHBoxLayout;
        auto* caption = new QLabel(label, box);
        textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(caption);
        auto* value = new QLabel(box);
        value->setObjectName(QString::fromLatin1(name));
        line->addWidget(caption);
        line->addStretch(1);
        line->addWidget(value);
        layout->addLayout(line);
        return value;
    };
    QLabel* debit = row(QStringLiteral("Total Debit"), "journalTotalDebit");
    QLabel* credit = row(QStringLiteral("Total Credit"), "journalTotalCredit");
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    layout->addWidget(divider);
    QLabel* difference = row(QStringLiteral("Difference"), "journalDifference");
    bx::obx(box, [c, debit, credit, difference] {
        if (!c)
            return;
        // Both totals must be read before tracking ends, or the summary would not follow them. The
        // symbol is read on the next line for the same reason and its value dropped, since the
        // amounts are formatted after tracking has ended.
        const double dr = c->journalTotalDebit(), cr = c->journalTotalCredit();
        (void)CurrencyHelper::controller()->activeSymbol();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // The summary and the journal's validation share one rule: both totals agree in paise.
        const bool balanced = c->isJournalBalanced();
        debit->setText(moneyText(dr));
        credit->setText(moneyText(cr));
        // Shown without a sign, so 300 debit against 500 credit reads as 200 just as the reverse
        // does; the two totals tell which side is short.
        difference->setText(moneyText(std::abs(dr - cr)));
        textStyleW600(QColor(0xFFD32F2F), 14).applyTo(debit);
        textStyleW600(QColor(0xFF2E7D32), 14).applyTo(credit);
        textStyleW600(balanced ? QColor(0xFF2E7D32) : QColor(0xFFD32F2F), 14).applyTo(difference);
        // Leaves the outcome on the label as a property too, so it can be read without going by
        // the colour.
        difference->setProperty("balanced", balanced);
    });
    return column(QStringLiteral("journalSummarySection"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("SUMMARY")), FormUIHelper::buildRedesignCard({box})});
}

// The banner is built for each form and shown only while the controller says the entry came from a
// PDF.
QWidget* GenericEntryFormScreen::_buildPdfImportBanner()
{
    const QPointer<GenericEntryController> c = m_c;
    auto* banner = new QFrame;
    banner->setObjectName(QStringLiteral("pdfImportBanner"));
    // Blue at 10 % as its ground and 35 % as its border.
    banner->setStyleSheet(QStringLiteral("#pdfImportBanner { background: rgba(26, 115, 232, 26); border: 1px solid rgba(26, 115, 232, 89); border-radius: 10px; }"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 8, 12, 8);
    auto* icon = new MaterialIconView(QStringLiteral("picture_as_pdf"), QColor(0xFF1565C0), 20, banner);
    auto* text = new QLabel(QStringLiteral("Auto-filled from PDF. Review and edit as needed."), banner);
    text->setObjectName(QStringLiteral("pdfImportBannerText"));
    text->setWordWrap(true);
    textStyleW500(QColor(0xFF1565C0), 13).applyTo(text);
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto* holder = column(QStringLiteral("pdfImportBannerHolder"), {banner});
    // The column helper sets its margins to 0, so the side margins are put on afterwards. They
    // belong to the holder, and hiding the holder removes the gap along with the banner.
    holder->layout()->setContentsMargins(16, 0, 16, 0);
    bx::obx(holder, [holder, c] { entry_form::setShown(holder, c && c->isFromPdfImport()); });
    return holder;
}

// Works out once, at build time, what may be added. A sale offers parts and services, a purchase
// or purchase order parts only, and a credit or debit note services, with parts only if it moves
// stock.
QWidget* GenericEntryFormScreen::_buildItemsCard()
{
    const QPointer<GenericEntryController> c = m_c;
    const QPointer<GenericEntryFormScreen> self(this);
    const bool note = c->type == QLatin1String("Credit Note") || c->type == QLatin1String("Debit Note");
    // A note moves goods only with stock; a purchase buys no services.
    const bool parts = !note || c->isWithStock.peek();
    const bool services = c->type != QLatin1String("Purchase") && c->type != QLatin1String("Purchase Order");
    auto* card = new ServicesPartsCard({.controller = c->serviceSelectionController,
                                        .formatAmount = &GenericEntryFormScreen::formatAmount,
                                        .onAddItems = [self, c, parts, services] {
                                            // Runs on a tap long after the build, so both the
                                            // screen and the controller are tested first. The two
                                            // flags go in by value, since the locals are gone by
                                            // then.
                                            if (self && c)
                                                showServiceBottomSheet(self, c->serviceSelectionController, false, parts, services,
                                                                       {.selectionFlow = SelectionFlow::account, .showAmc = false});
                                        },
                                        .showComplaints = false,
                                        .showServices = true,
                                        .showSpareParts = parts});
    card->setObjectName(QStringLiteral("entryItemsCard"));
    auto* holder = column(QStringLiteral("entryItemsCardHolder"), {card});
    holder->layout()->setContentsMargins(16, 8, 16, 8);
    return holder;
}
