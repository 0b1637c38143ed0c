// The body sections of the entry form: the cash and bank amount with the optional cheque
// details, the expense total, the remark, the journal lines with their summary, the PDF
// banner, the items card and the action menu.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/utils/helper/currency_helper.h"
#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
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
#include "app/widget/screen/account/widgets/generic_action_menu.h"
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

QString moneyText(double amount) { return CurrencyHelper::formatAmountWithCurrency(QString::number(amount, 'f', 2)); }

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
    bx::obx(field, [field, c, error, valid] {
        if (!c)
            return;
        const bool e = error ? error(c) : false;
        const bool v = valid ? valid(c) : false;
        const QString currency = CurrencyHelper::controller()->activeSymbol();
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](BorderTextField::Props& p) {
            p.isError = e;
            p.isValid = v;
            if (p.label && p.label->contains(QLatin1String(" (")) && p.label->endsWith(QLatin1Char(')')))
                p.label = p.label->left(p.label->lastIndexOf(QLatin1String(" ("))) + QStringLiteral(" (") + currency + QLatin1Char(')');
        });
    });
}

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

QWidget* GenericEntryFormScreen::_buildCashBankDetailsSection()
{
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
                                               c->checkDdDate.set(day);
                                               c->checkDdDateError.set(!day);
                                               c->checkDdDateSuccess.set(day.has_value());
                                           }});
    date->setObjectName(QStringLiteral("checkDdDateField"));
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
    followMarks(number, c, [](auto* c) { return c->checkDdNumberError(); }, [](auto* c) { return c->checkDdNumberSuccess(); });
    chequeLayout->addWidget(FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({date, number})}));
    const QPointer<AccountSettingController> settings = c->accountSettingController();
    bx::obx(cheque, [cheque, settings] { cheque->setVisible(settings && settings->checkDdNumber()); });

    auto* amount = new BorderTextField({.controller = c->amountController,
                                        .label = QStringLiteral("Amount (") + symbol() + QLatin1Char(')'),
                                        .hint = QStringLiteral("0.00"),
                                        .keyboardType = TextInputType::Number,
                                        .onChanged = [c](const QString& text) {
                                            if (!c)
                                                return;
                                            const double value = parsed(text);
                                            c->amountError.set(text.isEmpty() || value <= 0);
                                            c->amountSuccess.set(!text.isEmpty() && value > 0);
                                        }});
    amount->setObjectName(QStringLiteral("cashBankAmountField"));
    followMarks(amount, c, [](auto* c) { return c->amountError(); }, [](auto* c) { return c->amountSuccess(); });
    return column(QStringLiteral("cashBankDetailsSection"),
                  {cheque, FormUIHelper::buildRedesignSectionHeader(QStringLiteral("AMOUNT")), FormUIHelper::buildRedesignCard({amount})});
}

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
    const auto changes = std::make_shared<bx::Rx<int>>(0);
    if (field)
        connect(field, &TextEditingController::textChanged, amount, [changes] { changes->set(changes->peek() + 1); });
    followMarks(amount, c, [](auto* c) { return c->amountError(); }, [field, changes](auto*) {
        (void)(*changes)();
        return field && !field->text().isEmpty();
    });
    return column(QStringLiteral("expenseTotalSection"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("AMOUNT")), FormUIHelper::buildRedesignCard({amount})});
}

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
    if (text)
        connect(text, &TextEditingController::textChanged, remark, mark);
    mark();
    ExpandableSectionMeta* section =
        FormUIHelper::buildRedesignExpandableSection({remark}, bx::BoundField<bool>(this, isRemarkExpanded), QStringLiteral("REMARK"));
    section->setObjectName(QStringLiteral("remarkSection"));
    return section;
}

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
    auto shape = std::make_shared<QStringList>();
    bx::obx(rows, [self, c, rowsLayout, shape] {
        if (!self || !c)
            return;
        const QList<AccountingEntryItem> lines = c->items();
        const bx::detail::RxTrackingScope untracked(nullptr);
        QStringList now;
        for (const AccountingEntryItem& line : lines)
            now << line.itemType.value_or(QString());
        if (now == *shape && rowsLayout->count() == lines.size())
            return;
        *shape = now;
        while (QLayoutItem* item = rowsLayout->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        for (int i = 0; i < lines.size(); ++i)
            rowsLayout->addWidget(self->_buildJournalLineRow(i, lines.at(i)));
    });
    auto* add = FormUIHelper::buildRedesignAddButton(
        [c] {
            if (!c)
                return;
            AccountingEntryItem line{.itemName = QString(), .quantity = 0, .rate = 0};
            line.itemType = c->journalTotalDebit.peek() > c->journalTotalCredit.peek() ? QStringLiteral("Cr") : QStringLiteral("Dr");
            c->items.update([&](QList<AccountingEntryItem>& lines) { lines.append(line); });
        },
        QStringLiteral("Add Line"));
    add->setObjectName(QStringLiteral("addJournalLine"));
    return column(QStringLiteral("journalLinesSection"),
                  {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("JOURNAL LINES")), rows, FormUIHelper::buildRedesignCard({add})});
}

QWidget* GenericEntryFormScreen::_buildJournalLineRow(int index, const AccountingEntryItem& line)
{
    const QPointer<GenericEntryController> c = m_c;
    const bool debit = line.itemType == QStringLiteral("Dr");
    const bool credit = line.itemType == QStringLiteral("Cr");
    const auto rateText = [&line](bool side) {
        return side && line.rate && *line.rate != 0 ? QString::number(*line.rate, 'g', 15) : QString();
    };
    TextEditingController* partyText = c->getJournalPartyController(index, line.itemName.value_or(QString()));
    TextEditingController* debitText = c->getJournalDebitController(index, rateText(debit));
    TextEditingController* creditText = c->getJournalCreditController(index, rateText(credit));

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("journalLineRow"));
    card->setProperty("lineIndex", index);
    card->setStyleSheet(QStringLiteral("#journalLineRow { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    // a. The side.
    auto* typeRow = new QHBoxLayout;
    auto* typeLabel = new QLabel(QStringLiteral("Type"), card);
    textStyleW600(AppColors::color(AppColors::grey600), 12).applyTo(typeLabel);
    typeRow->addWidget(typeLabel);
    auto* chip = new QToolButton(card);
    chip->setObjectName(QStringLiteral("journalTypeChip"));
    chip->setText((debit ? QStringLiteral("Dr — Debit") : QStringLiteral("Cr — Credit")) + QStringLiteral("  ▾"));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setPopupMode(QToolButton::InstantPopup);
    chip->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: %2; border: none; border-radius: 12px; padding: 4px 10px; font-weight: 600; }"
                                       "QToolButton::menu-indicator { image: none; }")
                            .arg(debit ? QStringLiteral("#D32F2F") : QStringLiteral("#2E7D32"), debit ? QStringLiteral("#FDECEA") : QStringLiteral("#E8F5E9")));
    auto* menu = new QMenu(chip);
    const auto choose = [c, index](const QString& side) {
        if (!c || index >= c->items.peek().size())
            return;
        c->items.update([&](QList<AccountingEntryItem>& lines) {
            lines[index].itemType = side;
            lines[index].rate = 0;
        });
        c->getJournalDebitController(index)->clear();
        c->getJournalCreditController(index)->clear();
        c->calculateJournalTotals();
    };
    menu->addAction(QStringLiteral("Dr — Debit"), card, [choose] { choose(QStringLiteral("Dr")); });
    menu->addAction(QStringLiteral("Cr — Credit"), card, [choose] { choose(QStringLiteral("Cr")); });
    chip->setMenu(menu);
    typeRow->addWidget(chip);
    typeRow->addStretch(1);
    if (c->items.peek().size() > 2) {
        auto* remove = new QToolButton(card);
        remove->setObjectName(QStringLiteral("journalLineDelete"));
        remove->setText(QStringLiteral("🗑"));
        remove->setToolTip(QStringLiteral("Delete line"));
        remove->setCursor(Qt::PointingHandCursor);
        remove->setStyleSheet(QStringLiteral("QToolButton { color: #D32F2F; background: transparent; border: none; font-size: 16px; }"));
        connect(remove, &QToolButton::clicked, card, [c, index] {
            if (c)
                c->deleteJournalItem(index);
        });
        typeRow->addWidget(remove);
    }
    layout->addLayout(typeRow);

    // b. The account.
    const auto display = [](const CustomerListData& p) {
        if (!p.companyName.value_or(QString()).isEmpty())
            return *p.companyName;
        if (!p.username.value_or(QString()).isEmpty())
            return *p.username;
        return p.phoneno.value_or(QString());
    };
    auto* account = new ModernSuggestionField<CustomerListData>(
        {.controller = partyText,
         .label = QStringLiteral("Company / Customer Name / Account"),
         .hint = QStringLiteral("Search Company / Customer Name..."),
         .itemText = display,
         .onSearch = [c, index](const QString& text) {
             if (!c || index >= c->items.peek().size())
                 return;
             // A name that no longer is the bound account's unbinds it.
             std::optional<QString> boundName;
             if (const std::optional<double> bound = c->items.peek().at(index).quantity; bound && c->genericCustomerController) {
                 for (const CustomerListData& p : c->genericCustomerController->accountCustomers.peek()) {
                     if (p.id && double(*p.id) == *bound) {
                         boundName = !p.companyName.value_or(QString()).isEmpty() ? *p.companyName : p.username.value_or(QString());
                         break;
                     }
                 }
             }
             c->items.update([&](QList<AccountingEntryItem>& lines) {
                 AccountingEntryItem& l = lines[index];
                 l.itemName = text;
                 l.lineAccountSuccess = !text.isEmpty();
                 l.lineAccountError = false;
                 if (text.trimmed().isEmpty() || (l.quantity && boundName != text))
                     l.quantity = std::nullopt;
             });
             if (c->genericCustomerController)
                 bx::startDetached(c->genericCustomerController->fetchAccountPartyList(QStringLiteral("account_customer"), text),
                                   QStringLiteral("journal account search"));
         },
         .onSelected = [c, index, display](const CustomerListData& p) {
             if (!c || index >= c->items.peek().size())
                 return;
             c->items.update([&](QList<AccountingEntryItem>& lines) {
                 AccountingEntryItem& l = lines[index];
                 l.itemName = display(p);
                 l.quantity = p.id ? std::optional<double>(double(*p.id)) : std::nullopt;
                 l.lineAccountSuccess = true;
                 l.lineAccountError = false;
             });
             c->getJournalPartyController(index)->setText(display(p));
         },
         .formatters = {AllCapsWithSpaceInputFormatter{}},
         .debounce = 500});
    account->setObjectName(QStringLiteral("journalAccountField"));
    layout->addWidget(account);
    auto* group = new QLabel(card);
    group->setObjectName(QStringLiteral("journalAccountGroup"));
    textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(group);
    layout->addWidget(group);

    // d. The amounts, one side editable.
    const auto amountField = [&](bool side, TextEditingController* text, const QString& label, const char* name) {
        auto* field = new BorderTextField({.controller = text,
                                           .label = label + QStringLiteral(" (") + symbol() + QLatin1Char(')'),
                                           .hint = side ? QStringLiteral("0.00") : QStringLiteral("—"),
                                           .readOnly = !side,
                                           .keyboardType = TextInputType::Number,
                                           .onChanged = [c, index, side](const QString& typed) {
                                               if (!side || !c || index >= c->items.peek().size())
                                                   return;
                                               const double value = parsed(typed);
                                               c->items.update([&](QList<AccountingEntryItem>& lines) {
                                                   lines[index].rate = value;
                                                   lines[index].lineAmountSuccess = value > 0;
                                                   lines[index].lineAmountError = false;
                                               });
                                               c->calculateJournalTotals();
                                           }});
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    BorderTextField* debitField = amountField(debit, debitText, QStringLiteral("Debit Amount"), "journalDebitField");
    BorderTextField* creditField = amountField(credit, creditText, QStringLiteral("Credit Amount"), "journalCreditField");
    layout->addWidget(FormUIHelper::buildRedesignRow({debitField, creditField}));

    const QPointer<GenericCustomerController> customers = c->genericCustomerController;
    bx::obx(card, [c, index, account, group, debitField, creditField, debit, credit, customers] {
        if (!c)
            return;
        const QList<AccountingEntryItem> lines = c->items();
        const QList<CustomerListData> parties = customers ? customers->accountCustomers() : QList<CustomerListData>();
        const bx::detail::RxTrackingScope untracked(nullptr);
        if (index >= lines.size())
            return;
        const AccountingEntryItem& l = lines.at(index);
        std::vector<CustomerListData> rows(parties.cbegin(), parties.cend());
        account->updateProps([&](ModernSuggestionField<CustomerListData>::Props& p) {
            p.isError = l.lineAccountError;
            p.isValid = l.lineAccountSuccess;
            p.suggestions = rows;
        });
        QString groupName;
        if (l.quantity) {
            for (const CustomerListData& p : parties) {
                if (p.id && double(*p.id) == *l.quantity) {
                    groupName = p.groupName.value_or(QString());
                    break;
                }
            }
        }
        group->setText(groupName.isEmpty() ? QString() : QStringLiteral("Group: ") + groupName);
        group->setVisible(!groupName.isEmpty());
        debitField->updateProps([&](BorderTextField::Props& p) {
            p.isError = debit && l.lineAmountError;
            p.isValid = debit && l.lineAmountSuccess;
        });
        creditField->updateProps([&](BorderTextField::Props& p) {
            p.isError = credit && l.lineAmountError;
            p.isValid = credit && l.lineAmountSuccess;
        });
    });
    return card;
}

QWidget* GenericEntryFormScreen::_buildJournalSummarySection()
{
    const QPointer<GenericEntryController> c = m_c;
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("journalSummaryBox"));
    box->setStyleSheet(QStringLiteral("#journalSummaryBox { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 12, 16, 12);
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
        const double dr = c->journalTotalDebit(), cr = c->journalTotalCredit();
        (void)CurrencyHelper::controller()->activeSymbol();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // The summary and the journal's validation share one rule: both totals agree in paise.
        const bool balanced = c->isJournalBalanced();
        debit->setText(moneyText(dr));
        credit->setText(moneyText(cr));
        difference->setText(moneyText(std::abs(dr - cr)));
        textStyleW600(QColor(0xFFD32F2F), 14).applyTo(debit);
        textStyleW600(QColor(0xFF2E7D32), 14).applyTo(credit);
        textStyleW600(balanced ? QColor(0xFF2E7D32) : QColor(0xFFD32F2F), 14).applyTo(difference);
        difference->setProperty("balanced", balanced);
    });
    return column(QStringLiteral("journalSummarySection"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("SUMMARY")), FormUIHelper::buildRedesignCard({box})});
}

QWidget* GenericEntryFormScreen::_buildPdfImportBanner()
{
    const QPointer<GenericEntryController> c = m_c;
    auto* banner = new QFrame;
    banner->setObjectName(QStringLiteral("pdfImportBanner"));
    banner->setStyleSheet(QStringLiteral("#pdfImportBanner { background: #EFF6FF; border: 1px solid #BFDBFE; border-radius: 10px; }"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 8, 12, 8);
    auto* icon = new QLabel(QStringLiteral("PDF"), banner);
    textStyleW600(QColor(0xFFD32F2F), 12).applyTo(icon);
    auto* text = new QLabel(QStringLiteral("Auto-filled from PDF. Review and edit as needed."), banner);
    text->setWordWrap(true);
    textStyleW400(QColor(0xFF1E3A8A), 13).applyTo(text);
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto* holder = column(QStringLiteral("pdfImportBannerHolder"), {banner});
    holder->layout()->setContentsMargins(16, 0, 16, 0);
    bx::obx(holder, [holder, c] { holder->setVisible(c && c->isFromPdfImport()); });
    return holder;
}

QWidget* GenericEntryFormScreen::_buildItemsCard()
{
    auto* card = new ServicesPartsCard({.controller = m_c->serviceSelectionController,
                                        .formatAmount = &GenericEntryFormScreen::formatAmount,
                                        .showComplaints = false});
    card->setObjectName(QStringLiteral("entryItemsCard"));
    auto* holder = column(QStringLiteral("entryItemsCardHolder"), {card});
    holder->layout()->setContentsMargins(16, 8, 16, 8);
    return holder;
}

QWidget* GenericEntryFormScreen::_buildActionMenu()
{
    GenericEntryController* c = m_c;
    const std::optional<VoucherSettingEntryHelper::Config> config =
        VoucherSettingEntryHelper::getConfig(c->type, c->isWithStock.peek(), c->selectedPaymentType.peek(), c->voucherSettingType());
    if (!config)
        return nullptr;
    const QPointer<GenericEntryFormScreen> self(this);
    auto* menu = new GenericActionMenu({.customItems = {GenericActionItem{.label = QStringLiteral("Voucher Setting"),
                                                                           .value = QStringLiteral("voucher_setting"),
                                                                           .icon = QStringLiteral("settings"),
                                                                           .onTap = [self, config] {
                                                                               VoucherSettingEntryHelper::openVoucherSetting(*config, [self] {
                                                                                   if (self)
                                                                                       self->_fetchVoucherSequence();
                                                                               });
                                                                           }}}});
    menu->setObjectName(QStringLiteral("entryActionMenu"));
    return menu;
}
