/*
 * Shows the bill of a job sheet or an account entry: tax, transport, discount, round-off, totals
 * and, for a loaded job sheet, its recorded payments. The owner's controller holds the amounts;
 * rebuild reads them and lays the rows out again when they change. Plain rows are carried from one
 * build to the next by a key, while the edit rows are members of the card that push typed values
 * into the controller, whose changes lead to the next build. Editing or deleting a payment runs as
 * a coroutine that fetches the job detail again once the change is saved.
 */
#include "app/widget/cards/payment/bill_amount_card.h"

#include "app/core/country/currency_helper.h"
#include "app/utils/helper/payment_edit_dialog.h"
#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/bound_text.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/settings/invoice_setting/controller/invoice_setting_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

// One of the two pointers is meant to be set. The card picks its branch by which one is non-null,
// and the amount getters return 0 when neither is.
BillAmountOwner::BillAmountOwner(GenericJobsheetController* engine) : jobsheet(engine) {}
BillAmountOwner::BillAmountOwner(GenericEntryController* entry) : entry(entry) {}

namespace {

// A refused text counts as 0; its row shows why.
double numberOr0(const QString& text) { return bx::money::readTypedAmount(text, {.allowNegative = true}).value; }

// Rounds with the shared round2 before formatting, so the text shows the same rounding rule the
// amounts are computed with.
QString twoDecimals(double n) { return QString::number(bx::round2(n), 'f', 2); }

// Whole hundredths let two amounts be compared as integers. llround matters: 0.29 * 100 is
// slightly below 29 in binary, and a plain cast would give 28.
qint64 paise(double n) { return qint64(std::llround(bx::round2(n) * 100)); }

QFrame* newDivider()
{
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("billDivider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("QFrame { background: #E5E7EB; border: none; }"));
    return line;
}

QLabel* iconLabel(const char* name, const QColor& color)
{
    // A name without a codepoint gives a null character instead of reading an empty optional.
    auto* icon = new QLabel(QString(MaterialIcons::codepoint(QString::fromLatin1(name)).value_or(QChar())));
    icon->setFont(MaterialIcons::font(16));
    icon->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(color.name()));
    return icon;
}

// Out of the tree at once, freed later: a row may be going while its own button's click runs.
void discardRow(QWidget* row)
{
    row->hide();
    // Besides leaving the screen, the row stops being a child of the body here, so a rebuild that
    // comes before the deferred delete cannot collect it again as a spare.
    row->setParent(nullptr);
    row->deleteLater();
}

QWidget* newBox(QWidget* parent, const char* name)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    return box;
}

// The cast holds only for boxes from newBox, which installs a QVBoxLayout.
QVBoxLayout* boxLayout(QWidget* box) { return static_cast<QVBoxLayout*>(box->layout()); }

} // namespace

BillAmountCard::BillAmountCard(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("billAmountCard"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 12, 16, 12);
    m_column->setSpacing(6);
    m_body = newBox(this, "billBody");
    m_column->addWidget(m_body);

    // The callbacks test this pointer before use, so one that fires late, after the card is gone,
    // does nothing.
    QPointer<BillAmountCard> self(this);
    const auto later = [self] {
        if (self)
            self->rebuild();
    };
    // typedDiscount and transportTyped read without subscribing, so changes to these texts need
    // their own listeners. A job sheet keeps them as reactive strings and an entry as text
    // controllers, hence the two ways to listen.
    if (auto* e = m_props.controller.jobsheet.data()) {
        bx::ever(e->discountAmountController, later, this);
        bx::ever(e->transportationAmountController, later, this);
    } else if (auto* entry = m_props.controller.entry.data()) {
        connect(entry->receivedDiscountController, &TextEditingController::textChanged, this, later);
        connect(entry->transportationAmountController, &TextEditingController::textChanged, this, later);
    }
    // What rebuild reads through the call operator becomes a reason to run it again; what it reads
    // with peek does not. Take care when swapping one for the other.
    bx::obx(this, later);
}

BillAmountCard::~BillAmountCard() = default;

// ---- what the owner gives ----

double BillAmountCard::typedDiscount() const
{
    if (auto* e = m_props.controller.jobsheet.data())
        return numberOr0(e->discountAmountController.peek());
    if (auto* entry = m_props.controller.entry.data())
        return numberOr0((entry->receivedDiscountController ? entry->receivedDiscountController->text() : QString()));
    return 0;
}

// May be negative, since the reader accepts a minus sign: "-5" gives -5 here, and the transport
// row is what marks it as invalid.
double BillAmountCard::transportTyped() const
{
    if (auto* e = m_props.controller.jobsheet.data())
        return numberOr0(e->transportationAmountController.peek());
    if (auto* entry = m_props.controller.entry.data())
        return numberOr0((entry->transportationAmountController ? entry->transportationAmountController->text() : QString()));
    return 0;
}

// An entry has no recorded discounts and gives 0, so _applyRoundOff can add this for both kinds of
// owner. A payment without an amount counts as 0.
double BillAmountCard::recordedDiscounts() const
{
    double sum = 0;
    if (auto* e = m_props.controller.jobsheet.data()) {
        for (const auto& d : e->discountPayments().peek())
            sum += d.paymentAmount.value_or(0.0);
    }
    return sum;
}

// The total with tax, before the card adds transport or takes off discounts. It is the starting
// point of the round-off and also the upper limit for a typed discount.
double BillAmountCard::baseAmount() const
{
    if (auto* e = m_props.controller.jobsheet.data())
        return e->totalAmountWithTax().peek();
    if (auto* entry = m_props.controller.entry.data())
        return entry->totalAmount.peek();
    return 0;
}

// Drops the thousands commas and puts the prefix ahead of the symbol. With the symbol "₹" and the
// prefix "— ", "1,250.00" becomes "— ₹1250.00", while "$1,250.00" becomes "— $1250.00" and gets no
// second symbol.
QString BillAmountCard::billRowText(const QString& formatted, const QString& symbol, const QString& prefix)
{
    QString text = formatted;
    text.remove(QLatin1Char(','));
    // A formatter that already wrote a currency keeps it: a second symbol would misstate the sum.
    static const QStringList known{QStringLiteral("₹"), QStringLiteral("$"), QStringLiteral("£"),
                                   QStringLiteral("€"), QStringLiteral("﷼"), QStringLiteral("د.إ")};
    const bool named = (!symbol.isEmpty() && text.contains(symbol))
                       || std::any_of(known.cbegin(), known.cend(), [&text](const QString& s) { return text.contains(s); });
    return prefix + (named ? text : symbol + text);
}

// Unlike billRowText, this puts the symbol in front without looking for one in the text:
// "1,250.00" becomes "₹1250.00".
QString BillAmountCard::paymentRowText(const QString& formatted, const QString& symbol)
{
    QString text = formatted;
    text.remove(QLatin1Char(','));
    return symbol + text;
}

QString BillAmountCard::amountText(double amount, const QString& prefix) const
{
    // Without a formatter from the owner, the amount falls back to two plain decimals.
    return billRowText(m_props.formatAmount ? m_props.formatAmount(amount) : twoDecimals(amount), CurrencyHelper::controller()->activeSymbol(),
                       prefix);
}

QString BillAmountCard::paymentAmountText(double amount) const
{
    return paymentRowText(m_props.formatAmount ? m_props.formatAmount(amount) : twoDecimals(amount), CurrencyHelper::controller()->activeSymbol());
}

// Tries the id given in the properties, then the first loaded job card, then the selected job
// sheet. Empty strings count as missing.
std::optional<QString> BillAmountCard::_resolveJobsheetId() const
{
    if (m_props.jobsheetId && !m_props.jobsheetId->isEmpty())
        return m_props.jobsheetId;
    if (auto* e = m_props.controller.jobsheet.data()) {
        const auto& cards = e->jobListDetail().peek();
        if (!cards.isEmpty()) {
            // A loaded card without an id ends the search: the selected id is not used, as it need
            // not belong to the card on screen.
            if (!cards.first().id)
                return std::nullopt;
            return QString::number(*cards.first().id);
        }
        if (const auto& selected = e->selectedJobsheetId().peek(); selected && !selected->isEmpty())
            return selected;
    }
    return std::nullopt;
}

// Lists advances, then received payments, then discounts. An entry owner has none of these and
// gets an empty list.
QList<BillPaymentRow> BillAmountCard::paymentRows() const
{
    QList<BillPaymentRow> rows;
    auto* e = m_props.controller.jobsheet.data();
    if (!e)
        return rows;
    const auto add = [&rows](const auto& list, const char* kind, const char* word) {
        int i = 0;
        for (const auto& p : list) {
            BillPaymentRow r;
            r.kind = QString::fromLatin1(kind);
            r.paymentBy = p.paymentBy.value_or(QString());
            // Numbers restart at 1 for each kind, so the second advance, paid by Cash, reads
            // "Advance 2 (Cash)".
            r.label = QStringLiteral("%1 %2").arg(QString::fromLatin1(word)).arg(++i);
            if (!r.paymentBy.isEmpty())
                r.label += QStringLiteral(" (") + r.paymentBy + QLatin1Char(')');
            r.id = p.id ? QString::number(*p.id) : QString();
            r.amount = p.paymentAmount.value_or(0.0);
            // Stays empty when no amount was recorded, whereas r.amount falls back to 0. The edit
            // dialog is prefilled from this text, so an unset amount opens as blank and not as
            // 0.00.
            r.amountText = p.paymentAmount ? QString::number(*p.paymentAmount, 'f', 2) : QString();
            rows << r;
        }
    };
    // The kind is more than a caption: it is passed along when the payment is updated, and the
    // delete button and savePayment look for "Discount" in it. Changing these strings changes that
    // routing.
    add(e->advancePayments().peek(), "Advance Payment", "Advance");
    add(e->receivedPayments().peek(), "Received Payment", "Received");
    add(e->discountPayments().peek(), "Discount Payment", "Discount");
    return rows;
}

// ---- build ----

QWidget* BillAmountCard::reused(const QString& key)
{
    const auto found = m_spareRows.find(key);
    if (found == m_spareRows.end())
        return nullptr;
    QWidget* row = found.value();
    m_spareRows.erase(found);
    return row;
}

QWidget* BillAmountCard::divider()
{
    QWidget* line = reused(QStringLiteral("divider"));
    if (!line) {
        line = newDivider();
        // rebuild files the children of the body under this property, so a row without it could
        // not be found again by its key.
        line->setProperty("rowKey", QStringLiteral("divider"));
    }
    return line;
}

QWidget* BillAmountCard::buildBillRow(const QString& label, double amount, bool bold, const QString& prefix, std::optional<QColor> color)
{
    // The same row of the last build takes the new amount: typing in a field redraws no row.
    const QString key = QStringLiteral("bill|%1|%2|%3|%4").arg(label, bold ? QStringLiteral("b") : QString(), prefix, color ? color->name() : QString());
    if (QWidget* row = reused(key)) {
        auto* value = row->findChild<QLabel*>(QStringLiteral("billRowAmount"));
        value->setText(amountText(amount, prefix));
        row->setProperty("amountText", value->text());
        // rebuild renames some rows after taking them, so a reused row goes back to the common
        // name first.
        row->setObjectName(QStringLiteral("billRow"));
        return row;
    }
    auto* row = new QWidget;
    row->setProperty("rowKey", key);
    row->setObjectName(QStringLiteral("billRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    const QString weight = bold ? QStringLiteral("700") : QStringLiteral("500");
    auto* name = new QLabel(label);
    name->setObjectName(QStringLiteral("billRowLabel"));
    name->setStyleSheet(QStringLiteral("QLabel { color: #374151; font-size: 13px; font-weight: %1; }").arg(weight));
    auto* value = new QLabel(amountText(amount, prefix));
    value->setObjectName(QStringLiteral("billRowAmount"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 13px; font-weight: %2; }")
                             .arg(color ? color->name() : QStringLiteral("#111827"), weight));
    value->setProperty("amountColor", color.value_or(QColor(0x11, 0x18, 0x27)));
    line->addWidget(name, 1);
    line->addWidget(value);
    row->setProperty("label", label);
    // The text is mirrored on the row itself, so it has to be updated together with the label, as
    // the reuse branch above does.
    row->setProperty("amountText", value->text());
    return row;
}

QWidget* BillAmountCard::buildActionableRow(const BillPaymentRow& payment, bool editable)
{
    // Unlike a bill row, the amount is part of the key, because the button handlers hold a copy of
    // the payment. A changed payment therefore gets a new row, and an old row never acts on
    // outdated values. Seventeen significant digits are enough to tell two different doubles
    // apart.
    const QString key = QStringLiteral("payment|%1|%2|%3|%4|%5|%6|%7")
                            .arg(payment.kind, payment.id, payment.label, payment.amountText, payment.paymentBy)
                            .arg(payment.amount, 0, 'g', 17)
                            .arg(editable ? 1 : 0);
    if (QWidget* row = reused(key))
        return row;
    auto* row = new QWidget;
    row->setProperty("rowKey", key);
    row->setObjectName(QStringLiteral("paymentRow"));
    row->setProperty("label", payment.label);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(6);
    auto* name = new QLabel(payment.label);
    name->setStyleSheet(QStringLiteral("QLabel { color: #374151; font-size: 13px; }"));
    line->addWidget(name);
    QPointer<BillAmountCard> self(this);
    // Without edit rights the buttons are not created at all. Since editable is in the key, a
    // change of rights makes a new row.
    if (editable) {
        const auto iconButton = [&](const char* icon, const char* objectName, const QColor& color) {
            auto* b = new QPushButton(QString(MaterialIcons::codepoint(QString::fromLatin1(icon)).value_or(QChar())));
            b->setObjectName(QString::fromLatin1(objectName));
            b->setFont(MaterialIcons::font(16));
            b->setCursor(Qt::PointingHandCursor);
            b->setFixedSize(26, 26);
            b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; border-radius: 13px; }"
                                            "QPushButton:hover, QPushButton:focus { background: #F3F4F6; }")
                                 .arg(color.name()));
            line->addWidget(b);
            return b;
        };
        auto* edit = iconButton("edit", "editPaymentButton", QColor(0x3E, 0x3C, 0x98));
        auto* remove = iconButton("delete", "deletePaymentButton", QColor(0xE5, 0x39, 0x35));
        // The payment is copied into the handler because the list it came from is gone once
        // rebuild returns.
        connect(edit, &QPushButton::clicked, this, [self, payment] {
            if (self)
                bx::startDetached(self->_editPayment(payment), QStringLiteral("edit payment"));
        });
        connect(remove, &QPushButton::clicked, this, [self, payment] {
            if (!self)
                return;
            // Discounts are deleted by the card itself after a confirmation. Other kinds go to the
            // owner's callback by id, and without a callback the click does nothing.
            if (payment.kind.contains(QLatin1String("Discount")))
                bx::startDetached(self->_deleteDiscount(payment), QStringLiteral("delete discount"));
            else if (self->m_props.onDeletePayment)
                self->m_props.onDeletePayment(payment.id);
        });
    }
    // Placed after the buttons, the stretch keeps them beside the label and pushes the amount to
    // the right edge.
    line->addStretch(1);
    auto* value = new QLabel(paymentAmountText(payment.amount));
    value->setObjectName(QStringLiteral("paymentAmount"));
    value->setStyleSheet(QStringLiteral("QLabel { color: #111827; font-size: 13px; }"));
    line->addWidget(value);
    return row;
}

// Adds the tax rows and a closing divider, or nothing at all. Both kinds of owner are first
// reduced to the same five amounts and an invoice type, so the rows below need not know where
// these came from.
void BillAmountCard::buildGst(QVBoxLayout* into)
{
    double taxable = 0, igst = 0, sgst = 0, cgst = 0, totalTax = 0;
    QString invoiceType;
    if (auto* e = m_props.controller.jobsheet.data()) {
        if (e->resolvedGstOption().contains(QLatin1String("Without")))
            return;
        // The second pair of parentheses reads the value and subscribes the running rebuild to it,
        // so a change in tax redraws the card.
        taxable = e->totalTaxableAmount()();
        igst = e->totalIgstAmount()();
        sgst = e->totalSgstAmount()();
        cgst = e->totalCgstAmount()();
        totalTax = igst + sgst + cgst;
        invoiceType = e->calculatedInvoiceType()();
    } else if (auto* entry = m_props.controller.entry.data()) {
        auto* settings = entry->accountSettingController();
        const QString gstType = entry->invoiceType().value_or(QString());
        taxable = entry->taxableAmount();
        igst = entry->igstAmount();
        sgst = entry->sgstAmount();
        cgst = entry->cgstAmount();
        totalTax = entry->totalTaxAmount();
        // Any one of these is enough to show the section: both GST settings on, a GST-related
        // entry, edit mode, a positive tax or a GST type. The next check still hides it when the
        // type is "Without GST", whatever else holds.
        const bool shown = (settings->isGst() == 1 && settings->isSubGst() == 1) || entry->isGstRelated() || entry->isEditMode() ||
                           totalTax > 0 || (!gstType.isEmpty() && gstType != QLatin1String("Without GST"));
        if (!shown || gstType == QLatin1String("Without GST"))
            return;
        // With no type given, the amounts decide: an IGST of 18 makes it "IGST", and an IGST of 0
        // makes it "GST".
        invoiceType = !gstType.isEmpty() ? gstType : (igst > 0 ? QStringLiteral("IGST") : QStringLiteral("GST"));
    } else {
        return;
    }
    // Leaves before anything is added, so a bill without tax shows neither a Basic Amount row nor
    // a stray divider.
    if (totalTax <= 0)
        return;
    if (taxable > 0)
        into->addWidget(buildBillRow(QStringLiteral("Basic Amount"), taxable));
    // Integrated tax and the state and central pair exclude each other. A "GST" bill with 9 and 9
    // shows both halves and a Total Tax of 18. An "IGST" bill whose integrated tax is 0 still
    // shows a positive half through the second branch.
    if (invoiceType == QLatin1String("IGST") && igst > 0) {
        into->addWidget(buildBillRow(QStringLiteral("Integrated Tax (IGST)"), igst));
    } else if (invoiceType == QLatin1String("GST") || sgst > 0 || cgst > 0) {
        if (sgst > 0)
            into->addWidget(buildBillRow(QStringLiteral("State Tax (SGST)"), sgst));
        if (cgst > 0)
            into->addWidget(buildBillRow(QStringLiteral("Central Tax (CGST)"), cgst));
    }
    into->addWidget(buildBillRow(QStringLiteral("Total Tax"), totalTax));
    into->addWidget(divider());
}

// Needs an entry owner, which rebuild checks before calling; the pointer is used here without a
// test.
void BillAmountCard::buildJournal(QVBoxLayout* into)
{
    auto* entry = m_props.controller.entry.data();
    auto* settings = entry->accountSettingController();
    // Only the isGst setting opens this tax block, and a Basic Amount can appear here without any
    // tax, which buildGst does not allow.
    if (settings->isGst() == 1) {
        const QString gstType = entry->invoiceType().value_or(QString());
        const double taxable = entry->taxableAmount(), igst = entry->igstAmount(), sgst = entry->sgstAmount(), cgst = entry->cgstAmount(),
                     totalTax = entry->totalTaxAmount();
        if (taxable > 0)
            into->addWidget(buildBillRow(QStringLiteral("Basic Amount"), taxable));
        if (gstType == QLatin1String("IGST") && igst > 0) {
            into->addWidget(buildBillRow(QStringLiteral("Integrated Tax (IGST)"), igst));
        } else if (gstType == QLatin1String("GST")) {
            if (sgst > 0)
                into->addWidget(buildBillRow(QStringLiteral("State Tax (SGST)"), sgst));
            if (cgst > 0)
                into->addWidget(buildBillRow(QStringLiteral("Central Tax (CGST)"), cgst));
        }
        if (totalTax > 0)
            into->addWidget(buildBillRow(QStringLiteral("Total Tax"), totalTax));
        // Either amount means that a row was added above, so the divider never stands on its own.
        if (totalTax > 0 || taxable > 0)
            into->addWidget(divider());
    }
    const double debit = entry->journalTotalDebit(), credit = entry->journalTotalCredit();
    into->addWidget(buildBillRow(QStringLiteral("Total Debit"), debit));
    into->addWidget(divider());
    into->addWidget(buildBillRow(QStringLiteral("Total Credit"), credit));
    into->addWidget(divider());
    // Shown without a sign: a debit of 500 against a credit of 450 gives 50.00, and so does the
    // reverse.
    const double difference = std::abs(debit - credit);
    // The journal's own balance rule, which its validation applies too.
    const bool off = !entry->isJournalBalanced();
    const QColor color = QColor::fromRgba(off ? kJournalRed : kJournalGreen);
    const QString text = CurrencyHelper::formatAmountWithCurrency(twoDecimals(difference));
    // The colour is in the key because the style is set only when the row is made. While the
    // balance state stays the same just the text changes; when it flips, a new row is built and
    // the old one is discarded.
    const QString key = QStringLiteral("journal|") + color.name();
    if (QWidget* row = reused(key)) {
        row->findChild<QLabel*>(QStringLiteral("journalDifferenceAmount"))->setText(text);
        into->addWidget(row);
        return;
    }
    auto* row = new QWidget;
    row->setProperty("rowKey", key);
    row->setObjectName(QStringLiteral("journalDifference"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    auto* name = new QLabel(QStringLiteral("Difference"));
    name->setStyleSheet(QStringLiteral("QLabel { color: #374151; font-size: 13px; font-weight: 700; }"));
    auto* value = new QLabel(text);
    value->setObjectName(QStringLiteral("journalDifferenceAmount"));
    value->setProperty("amountColor", color);
    value->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 13px; font-weight: 700; }").arg(color.name()));
    line->addWidget(name, 1);
    line->addWidget(value);
    into->addWidget(row);
}

// Lays out the whole card in a fixed order. Runs on each tracked change, so it must not write to
// the values it reads, or it would set itself off again.
void BillAmountCard::rebuild()
{
    auto* e = m_props.controller.jobsheet.data();
    auto* entry = m_props.controller.entry.data();
    // The rows of the last build wait to be taken again by the same row of this one; the edit
    // rows stay (the field being typed in keeps its focus); what is not taken goes at the end.
    QVBoxLayout* into = boxLayout(m_body);
    // Deleting a layout item leaves its widget alive as a child of the body, which is where the
    // loop below finds it.
    while (QLayoutItem* item = into->takeAt(0))
        delete item;
    m_spareRows.clear();
    const QList<QWidget*> editRows = {m_transport, m_discount, m_roundOff};
    // Only direct children are rows. A deeper search would also collect the labels and buttons
    // inside them.
    for (QWidget* child : m_body->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!editRows.contains(child))
            m_spareRows.insert(child->property("rowKey").toString(), child);
    }
    // Runs on each way out, including the early returns for a missing owner and for a Journal. An
    // edit row that was not placed this time is hidden, as it would otherwise stay visible at its
    // old position outside the layout.
    const auto dropSpares = qScopeGuard([this, into] {
        for (QWidget* row : std::as_const(m_spareRows))
            discardRow(row);
        m_spareRows.clear();
        for (QWidget* row : {static_cast<QWidget*>(m_transport), static_cast<QWidget*>(m_discount), static_cast<QWidget*>(m_roundOff)}) {
            if (row && into->indexOf(row) < 0)
                row->hide();
        }
    });
    if (!e && !entry)
        return;

    // 1 to 4: what decides the layout.
    bool loaded = false;
    if (e) {
        (void)e->totalsUpdatedAt();
        (void)e->jobStatus();
        // True once an existing job sheet is being edited and its details have arrived. The later
        // calls to first() on that list depend on this check.
        loaded = e->isEditMode() && !e->jobListDetail()().isEmpty();
        (void)e->advancePayments()();
        (void)e->receivedPayments()();
        (void)e->discountPayments()();
        (void)e->roundOffAmount();
        (void)e->transportationAmountErrorText();
        (void)e->discountAmountErrorText();
        (void)e->roundOffErrorText();
        (void)e->shouldDisableFields()();
    } else {
        (void)entry->roundOffAmount();
        (void)entry->roundOffError();
    }
    const double total = e ? e->computedTotal() : entry->computedTotal();
    const double discount = typedDiscount();
    // A loaded job sheet takes its due amount from the fetched details, while a new one computes
    // it from what is on screen.
    const double due = e ? (loaded ? e->computedDynamicDueFromDetails() : e->computedDue()) : entry->computedDue();
    // A job sheet shows discount and round-off only in the ready status. An entry has no such
    // status and needs just a positive total.
    const bool adjustmentsShown = total > 0 && (!e || e->isReadyStatus());
    auto* invoice = bx::findOrNull<InvoiceSettingController>();
    const bool transportOn = invoice && invoice->isCheckTransportation() == QLatin1String("1");
    // Without an invoice settings controller the two defaults differ: transport is off and
    // round-off is on.
    const bool roundOffSettingOn = !invoice || invoice->isCheckRoundOff() == QLatin1String("1");

    // 5: a Journal entry.
    if (entry && entry->type == QLatin1String("Journal")) {
        // Asking for no edit rows drops the round-off row together with its text. The transport
        // and discount rows, if they exist, are merely hidden by the scope guard.
        syncEditRows(false, false, false, total);
        buildJournal(into);
        return;
    }

    // 6: GST, transport, discount, round-off.
    buildGst(into);
    const bool transportShown = transportOn && total > 0 && (!e || e->isReadyStatus());
    // A job sheet that is not loaded gets a plain discount row instead of a field.
    const bool discountEditable = entry || loaded;
    bool roundOffShown = false;
    if (adjustmentsShown) {
        const double current = bx::round2(e ? e->roundOffAmount() : entry->roundOffAmount());
        // The discount of an entry is complete in its field, while a job sheet adds the discounts
        // already recorded.
        const double discounts = entry ? discount : discount + recordedDiscounts();
        // Finds the part that rounding would remove: 1000.40 + 20 - 0 leaves 0.40. fmod keeps the
        // sign, so a net of -0.25 gives -0.25 and is lifted to 0.75 below.
        double fraction = std::fmod(baseAmount() + transportTyped() - discounts, 1.0);
        if (fraction < 0)
            fraction += 1.0;
        // A net of 99.996 leaves 0.996, which rounds to 1. The test for 1 below treats that as a
        // whole amount, so no row appears for it.
        fraction = bx::round2(fraction);
        // A round-off already in use keeps its row even when the setting is off or the fraction is
        // 0, so the user can still see and clear it.
        roundOffShown = current != 0 || (roundOffSettingOn && fraction != 0 && fraction != 1);
    }
    // Has to come before the rows are placed, since it creates them and the code below uses the
    // pointers unchecked. roundOffShown implies a positive total, so the total check inside cannot
    // leave m_roundOff null here.
    syncEditRows(transportShown, adjustmentsShown && discountEditable, roundOffShown, total);
    if (transportShown) {
        into->addWidget(divider());
        into->addWidget(m_transport);
        // The guard of an earlier build may have hidden the row, and adding it to the layout does
        // not undo an explicit hide.
        m_transport->show();
    }
    if (adjustmentsShown) {
        into->addWidget(divider());
        if (discountEditable) {
            into->addWidget(m_discount);
            m_discount->show();
        } else {
            into->addWidget(buildBillRow(QStringLiteral("Discount"), discount, false, QStringLiteral("— "), QColor::fromRgba(kDiscountTeal)));
        }
        if (roundOffShown) {
            into->addWidget(m_roundOff);
            m_roundOff->show();
        }
        into->addWidget(divider());
    }

    // Total Bill Amount.
    double bill = total - discount;
    // Later sources win. A total of 1000 with a discount of 50 starts at 950; a loaded job sheet
    // recorded at 980 replaces that with 980; a final total of 985 replaces both.
    if (loaded)
        bill = e->jobListDetail().peek().first().billAmount.value_or(0.0);
    const double final = e ? e->finalTotalAmount()() : entry->finalTotalAmount();
    // A final total of 0 is read as not set, so the value found so far stays.
    if (final != 0)
        bill = final;
    auto* totalRow = buildBillRow(QStringLiteral("Total Bill Amount"), bill, true);
    // Renamed after it was built, because buildBillRow gives its rows a common name.
    totalRow->setObjectName(QStringLiteral("totalBillRow"));
    into->addWidget(totalRow);

    // Only a job sheet gets the pending row; an entry ends with its total.
    if (e) {
        into->addWidget(divider());
        auto* pending = buildBillRow(QStringLiteral("Pending Payment"), due, false, {}, QColor::fromRgba(kPendingRed));
        pending->setObjectName(QStringLiteral("pendingPaymentRow"));
        into->addWidget(pending);
    }

    if (loaded) {
        const QList<BillPaymentRow> rows = paymentRows();
        if (!rows.isEmpty()) {
            into->addWidget(divider());
            // Payments are read-only once the job is delivered or its fields are disabled. peek is
            // enough here, as the disabled flag was already subscribed to at the top of the build.
            const bool editable = !e->isDeliveredStatus() && !e->shouldDisableFields().peek();
            for (const BillPaymentRow& r : rows)
                into->addWidget(buildActionableRow(r, editable));
        }
    }
}

// Creates the edit rows when they are first needed. Transport and discount rows are then kept for
// the life of the card, while the round-off row is removed when it is no longer wanted.
void BillAmountCard::syncEditRows(bool transport, bool discount, bool roundOff, double total)
{
    // The row constructors read controller values. Switching tracking off keeps those reads from
    // becoming dependencies of the rebuild that is running.
    const bx::detail::RxTrackingScope untracked(nullptr);
    if (transport && !m_transport)
        m_transport = new _TransportEditRow(this);
    if (discount && !m_discount)
        m_discount = new _DiscountEditRow(this);
    // A round-off row draws nothing while the total is 0 or less.
    if (roundOff && !m_roundOff && total > 0)
        m_roundOff = new _RoundOffEditRow(this);
    // The row owns its typed text, unlike the other two, whose text lives in the controller.
    // Dropping it means that the next one starts again from the controller's round-off.
    if (!roundOff && m_roundOff) {
        // The row's typed text and message go with it, and so does what it refused.
        if (auto* e = m_props.controller.jobsheet.data())
            e->roundOffTypedErrorText.set(QString());
        m_roundOff->hide();
        // Deferred because this can run from inside the row's own change handler: typing 0 sets
        // the round-off, which may lead to a rebuild that no longer wants the row.
        m_roundOff->deleteLater();
        // Cleared at once, so the getters and the next build do not use a row that is about to be
        // deleted.
        m_roundOff = nullptr;
    }
}

// ---- the edit rows ----

namespace {

// Plain pointers into the row's widget tree; the row owns them, so they are valid only as long as
// it is.
struct EditRowParts {
    QWidget* row;
    QLabel* label;
    QLabel* icon;
    QLabel* message;
};

// Gives the edit rows one shared look: icon, label and a narrow field on a line, with a message
// line below. The layouts take the field and labels into the row, which then owns them.
EditRowParts fillEditRow(QWidget* row, const char* objectName, const QString& labelText, const char* iconName, BorderTextField* field)
{
    row->setObjectName(QString::fromLatin1(objectName));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    auto* line = new QHBoxLayout;
    auto* icon = iconLabel(iconName, QColor(0x4B, 0x55, 0x63));
    auto* label = new QLabel(labelText);
    label->setStyleSheet(QStringLiteral("QLabel { color: #374151; font-size: 13px; font-weight: 500; }"));
    line->addWidget(icon);
    line->addWidget(label, 1);
    field->setFixedWidth(70);
    // input() need not be a QLineEdit, so the alignment is set only when the cast succeeds.
    if (auto* edit = qobject_cast<QLineEdit*>(field->input()))
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(field);
    column->addLayout(line);
    auto* message = new QLabel;
    message->setObjectName(QStringLiteral("rowMessage"));
    message->setAlignment(Qt::AlignRight);
    message->setStyleSheet(QStringLiteral("QLabel { color: #E53935; font-size: 11px; }"));
    // Starts hidden so that a row without a message takes no extra height.
    message->hide();
    column->addWidget(message);
    return {row, label, icon, message};
}

// The visibility follows the text, and the shownError and shownMessage getters rely on that to
// tell whether there is a message.
void showMessage(QLabel* message, const QString& text)
{
    message->setText(text);
    message->setVisible(!text.isEmpty());
}

} // namespace

// The transport row: its field is the owner's transport text; its state is one error text.
_TransportEditRow::_TransportEditRow(BillAmountCard* card) : m_card(card)
{
    auto* e = card->m_props.controller.jobsheet.data();
    auto* entry = card->m_props.controller.entry.data();
    const QPointer<_TransportEditRow> self(this);
    // An entry owns a text controller, which the field uses directly. A job sheet holds a reactive
    // string instead, so the field makes do without a given controller and bindText ties the two
    // together. In both cases the owner has the typed text.
    auto* field = new BorderTextField({.controller = e ? nullptr : entry->transportationAmountController,
                                       .hint = QStringLiteral("0.00"),
                                       .formatters = {},
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = [self](const QString&) { if (self) self->_applyTransport(); },
                                       .compact = true});
    field->setObjectName(QStringLiteral("transportField"));
    if (e)
        bindText(field->controller(), {e, e->transportationAmountController});
    m_message = fillEditRow(this, "transportRow", QStringLiteral("Transportation"), "local_shipping", field).message;
    if (e) {
        // The row's own error comes before the owner's. m_state is not reactive, so this runs for
        // changes in the owner's error, and _applyTransport shows the row's own one itself. Only a
        // job sheet has an owner error to watch here.
        bx::obx(m_message, [self, e = QPointer<GenericJobsheetController>(e)] {
            if (self && e)
                showMessage(self->m_message, !self->m_state.error.isEmpty() ? self->m_state.error : e->transportationAmountErrorText());
        });
    }
}

// Runs on each edit: checks the text, shows the message and lets the owner recalculate. An error
// does not stop the recalculation.
void _TransportEditRow::_applyTransport()
{
    auto* e = m_card->m_props.controller.jobsheet.data();
    auto* entry = m_card->m_props.controller.entry.data();
    const double value = m_card->transportTyped();
    const QString text = e ? e->transportationAmountController.peek() : (entry->transportationAmountController ? entry->transportationAmountController->text() : QString());
    const QString refused = bx::money::readTypedAmount(text, {.allowNegative = true}).error;
    // A refused text is read as 0 and would pass the test for negatives, so the reader's own error
    // is looked at first. "-5" is read without an error and then gets "Invalid amount".
    m_state.error = !refused.isEmpty() ? refused : value < 0 ? QStringLiteral("Invalid amount") : QString();
    showMessage(m_message, m_state.error.isEmpty() && e ? e->transportationAmountErrorText.peek() : m_state.error);
    if (e) {
        e->recalculateRoundOff();
    } else if (entry) {
        entry->hasUserEdits.set(true);
        entry->calculateTotals();
    }
}

// isVisibleTo ignores whether the card itself is on screen, so the error can be read from a card
// that is not shown.
QString _TransportEditRow::shownError() const { return m_message->isVisibleTo(this) ? m_message->text() : QString(); }

// The discount row: its field is the owner's discount text; its state is one error text.
_DiscountEditRow::_DiscountEditRow(BillAmountCard* card) : m_card(card)
{
    auto* e = card->m_props.controller.jobsheet.data();
    auto* entry = card->m_props.controller.entry.data();
    const QPointer<_DiscountEditRow> self(this);
    // Wired like the transport row: an entry lends its text controller, and a job sheet is bound
    // through its reactive string.
    auto* field = new BorderTextField({.controller = e ? nullptr : entry->receivedDiscountController,
                                       .hint = QStringLiteral("0.00"),
                                       .formatters = {},
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = [self](const QString&) { if (self) self->_applyDiscount(); },
                                       .compact = true});
    field->setObjectName(QStringLiteral("discountField"));
    if (e)
        bindText(field->controller(), {e, e->discountAmountController});
    m_message = fillEditRow(this, "discountRow", QStringLiteral("Discount"), "sell", field).message;
    if (e) {
        // Follows the owner's discount error, with the row's own message in front of it. The
        // guarded pointers cover a row or controller that is gone when this runs.
        bx::obx(m_message, [self, e = QPointer<GenericJobsheetController>(e)] {
            if (self && e)
                showMessage(self->m_message, !self->m_state.error.isEmpty() ? self->m_state.error : e->discountAmountErrorText());
        });
    }
}

// Checks the typed discount against the bill and passes the change on to the owner.
void _DiscountEditRow::_applyDiscount()
{
    auto* e = m_card->m_props.controller.jobsheet.data();
    auto* entry = m_card->m_props.controller.entry.data();
    const QString text = e ? e->discountAmountController.peek().trimmed() : (entry->receivedDiscountController ? entry->receivedDiscountController->text() : QString()).trimmed();
    // Negative amounts are not allowed for here, unlike in the transport and round-off rows.
    const bx::money::TypedAmount read = bx::money::readTypedAmount(text);
    const double value = read.value;
    // The limit leaves out transport. With a base of 500, typing 600 shows the maximum of 500.00,
    // while exactly 500 is accepted.
    const double cap = m_card->baseAmount();
    // Applied either way: the owner's save check refuses an over-cap discount or a refused text.
    m_state.error = !read.ok()   ? read.error
                    : value > cap ? QStringLiteral("Max discount: ") + CurrencyHelper::formatAmountWithCurrency(twoDecimals(cap))
                                  : QString();
    showMessage(m_message, m_state.error.isEmpty() && e ? e->discountAmountErrorText.peek() : m_state.error);
    if (e) {
        e->recalculateRoundOff();
        // Any text in the field, even 0, marks the payment as received. Clearing the field does
        // not take that mark back.
        if (!text.isEmpty())
            e->paymentReceiveOrPending().set(QStringLiteral("received"));
    } else if (entry) {
        entry->hasUserEdits.set(true);
        entry->calculateTotals();
    }
}

QString _DiscountEditRow::shownError() const { return m_message->isVisibleTo(this) ? m_message->text() : QString(); }

// The round-off row: its state owns the typed text, starting at the owner's round-off, and one
// message.
_RoundOffEditRow::_RoundOffEditRow(BillAmountCard* card) : m_card(card)
{
    const QPointer<_RoundOffEditRow> self(this);
    const double current = _getCurrentRoundOff();
    // A round-off of 0 starts as an empty field, so the hint shows instead of 0.00. The controller
    // is a child of the row and goes with it.
    m_state.text = new TextEditingController(current == 0 ? QString() : twoDecimals(current), this);
    auto* field = new BorderTextField({.controller = m_state.text,
                                       .hint = QStringLiteral("±0.00"),
                                       .formatters = {},
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = [self](const QString&) { if (self) self->_applyRoundOff(); },
                                       .compact = true});
    field->setObjectName(QStringLiteral("roundOffField"));
    const EditRowParts parts = fillEditRow(this, "roundOffRow", QStringLiteral("Round Off"), "tune", field);
    m_message = parts.message;
    auto* e = card->m_props.controller.jobsheet.data();
    auto* entry = card->m_props.controller.entry.data();
    // Shows the row's own message, else the owner's error, and colours the label, icon and
    // background to match. An owner that no longer exists counts as having no error.
    bx::obx(parts.message, [self, parts, e = QPointer<GenericJobsheetController>(e), entry = QPointer<GenericEntryController>(entry)] {
        if (!self)
            return;
        const QString ownerError = e ? e->roundOffErrorText() : (entry ? entry->roundOffError() : QString());
        const QString text = !self->m_state.message.isEmpty() ? self->m_state.message : ownerError;
        showMessage(parts.message, text);
        const bool flagged = !text.isEmpty();
        const QString color = flagged ? QColor::fromRgba(BillAmountCard::kErrorAccent).name() : QStringLiteral("#374151");
        parts.label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 13px; font-weight: 500; }").arg(color));
        parts.icon->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(flagged ? color : QStringLiteral("#4B5563")));
        // The selector names the row itself, so the tint does not spread to the labels and the
        // field inside it.
        self->setStyleSheet(flagged ? QStringLiteral("QWidget#roundOffRow { background: rgba(255,82,82,0.06); border-radius: 6px; }") : QString());
    });
}

// Read with peek, as the value only fills the field once; later typing goes the other way, from
// the field to the owner.
double _RoundOffEditRow::_getCurrentRoundOff() const
{
    if (auto* entry = m_card->m_props.controller.entry.data())
        return entry->roundOffAmount.peek();
    if (auto* e = m_card->m_props.controller.jobsheet.data())
        return e->roundOffAmount.peek();
    return 0;
}

// Turns the typed text into the owner's round-off and final total. The suggestion is advice only:
// a different amount is applied as typed.
void _RoundOffEditRow::_applyRoundOff()
{
    auto* e = m_card->m_props.controller.jobsheet.data();
    auto* entry = m_card->m_props.controller.entry.data();
    const QString text = m_state.text->text().trimmed();
    const bx::money::TypedAmount read = bx::money::readTypedAmount(text, {.allowNegative = true});
    const double typed = read.value;
    const double discounts = m_card->typedDiscount() + m_card->recordedDiscounts();
    const double net = m_card->baseAmount() + m_card->transportTyped() - discounts;
    // What it takes to reach the nearest whole amount. A base of 1000 with 20.60 for transport
    // nets 1020.60 and suggests +0.40; a net of 1020.40 suggests -0.40.
    const double suggested = bx::round2(std::round(net) - net);
    // A refused text shows the reader's error. An empty field, a 0 or the suggested amount itself,
    // compared in hundredths, needs no message; anything else shows the suggestion, with a plus
    // sign when it is positive.
    if (!read.ok())
        m_state.message = read.error;
    else if (text.isEmpty() || typed == 0 || paise(typed) == paise(suggested))
        m_state.message.clear();
    else
        m_state.message = QStringLiteral("Suggested: ") + (suggested > 0 ? QStringLiteral("+") : QString()) + twoDecimals(suggested);
    showMessage(m_message, m_state.message);
    if (e) {
        // A refused text counts as 0 in the amounts below, so the error is stored with the owner
        // to tell it apart from a typed 0.
        e->roundOffTypedErrorText.set(read.error);
        e->roundOffAmount.set(typed);
        e->isCheckRoundOff.set(typed != 0);
        // Set directly from the typed value: a net of 1020.60 and a round-off of 0.40 make 1021,
        // which rebuild then prefers over its other sources for the bill.
        e->finalTotalAmount().set(net + typed);
    } else if (entry) {
        entry->roundOffAmount.set(typed);
        entry->isCheckRoundOff.set(typed != 0);
        entry->finalTotalAmount.set(net + typed);
        entry->hasUserEdits.set(true);
    }
}

QString _RoundOffEditRow::shownMessage() const { return m_message->isVisibleTo(this) ? m_message->text() : QString(); }

QWidget* BillAmountCard::transportRow() const { return m_transport; }
QWidget* BillAmountCard::discountEditRow() const { return m_discount; }
QWidget* BillAmountCard::roundOffRow() const { return m_roundOff; }

BorderTextField* BillAmountCard::roundOffField() const
{
    // Found by the object name that the row's constructor gives the field, so the two strings must
    // stay equal.
    return m_roundOff ? m_roundOff->findChild<BorderTextField*>(QStringLiteral("roundOffField")) : nullptr;
}
// A row that does not exist reads as one without a message, and the two getters below work the
// same way.
QString BillAmountCard::roundOffMessage() const { return m_roundOff ? m_roundOff->shownMessage() : QString(); }
QString BillAmountCard::discountError() const { return m_discount ? m_discount->shownError() : QString(); }
QString BillAmountCard::transportError() const { return m_transport ? m_transport->shownError() : QString(); }

// ---- recorded payments ----

void BillAmountCard::_showMissingJobsheetId()
{
    const QString message = QStringLiteral("Jobsheet ID not found");
    auto* e = m_props.controller.jobsheet.data();
    auto* entry = m_props.controller.entry.data();
    // An owner with its own error handler gets the message; otherwise a toast shows it. Just one
    // of the three runs.
    if (e && e->onErrorMessage)
        e->onErrorMessage(message, this);
    else if (entry && entry->onErrorMessage)
        entry->onErrorMessage(message, this);
    else
        ModernToast::showError(message, this);
}

namespace {

// Takes its arguments by value and does not touch the card, so a save that is under way can finish
// after the card is gone.
QCoro::Task<bool> savePayment(QPointer<GenericJobsheetController> engine, QString jobsheetId, BillPaymentRow payment, PaymentEditResult result)
{
    auto* changes = bx::screenController<CustomAddUpdateController>();
    JobsheetPaymentOptions options;
    // For a discount the amount is also passed as the discount amount, next to the general payment
    // amount.
    if (payment.kind.contains(QLatin1String("Discount")))
        options.discountAmount = result.amount;
    if (!result.accountId.isEmpty())
        options.accountId = result.accountId;
    const bool ok = co_await changes->updateJobsheetPayment(jobsheetId, result.amount, result.paymentDateTime, payment.id,
                                                            result.paymentModeName, payment.kind, options);
    // The controller may have been destroyed during the wait, so it is tested only now. Fetching
    // the detail again brings the saved payment into the rows.
    if (ok && engine)
        co_await engine->fetchJobListDetail(jobsheetId);
    co_return ok;
}

} // namespace

QCoro::Task<void> BillAmountCard::_editPayment(BillPaymentRow payment)
{
    const std::optional<QString> jobsheetId = _resolveJobsheetId();
    // Without an id there is nothing to save against, so the dialog is not opened at all.
    if (!jobsheetId) {
        _showMissingJobsheetId();
        co_return;
    }
    // Stays empty when there is no job sheet or customer controller; the dialog then opens without
    // accounts to choose from.
    QList<CustomerListData> modes;
    if (auto* e = m_props.controller.jobsheet.data(); e && e->customerController)
        modes = e->customerController->cashBankAccounts.peek();
    QPointer<GenericJobsheetController> engine(m_props.controller.jobsheet.data());
    const QString id = *jobsheetId;
    // Captures the controller and copies of the id and payment but not the card, so the dialog can
    // save without it.
    const PaymentEditSave save = [engine, id, payment](PaymentEditResult result) { return savePayment(engine, id, payment, std::move(result)); };
    co_await showPaymentEditDialog(this, modes, payment.amountText, payment.paymentBy, save, QStringLiteral("Edit ") + payment.kind);
}

QCoro::Task<> BillAmountCard::confirmDeleteDiscount(QPointer<BillAmountCard> self, std::shared_ptr<QPointer<CustomLogoutDialog>> dialog,
                                                    std::shared_ptr<bx::Rx<bool>> busy, BillPaymentRow payment)
{
    // A second confirm while the first is still running ends here, so one discount is not deleted
    // twice.
    if (busy->peek())
        co_return;
    busy->set(true);
    try {
        // The card may be gone by the time the user confirms. Then there is no id, nothing is
        // deleted and the dialog just closes.
        const std::optional<QString> id = self ? self->_resolveJobsheetId() : std::nullopt;
        if (id) {
            auto* changes = bx::screenController<CustomAddUpdateController>();
            // Taken from the card before the wait, since the card may not exist afterwards. The
            // test of engine comes after the wait and sees whether the controller is still there.
            QPointer<GenericJobsheetController> engine(self ? self->m_props.controller.jobsheet.data() : nullptr);
            if (co_await changes->deleteJobsheetPayment(*id, payment.id) && engine)
                co_await engine->fetchJobListDetail(*id);
        } else if (self) {
            self->_showMissingJobsheetId();
        }
    } catch (...) {
        // The dialog stays open on an error; the busy mark comes down.
        busy->set(false);
        throw;
    }
    // Reached after a delete, after one that reported failure and when no id was found, so the
    // dialog closes in each of these cases; only an exception keeps it open.
    busy->set(false);
    // The dialog may have been closed and destroyed during the wait, which the guarded pointer
    // shows as null.
    if (*dialog)
        AppDialogHelper::close(*dialog, true);
}

QCoro::Task<void> BillAmountCard::_deleteDiscount(BillPaymentRow payment)
{
    // Shared between the dialog, which takes it as its busy state, and the coroutine, which sets
    // it.
    auto busy = std::make_shared<bx::Rx<bool>>(false);
    // The confirm handler has to exist before the dialog it closes. It therefore holds this shared
    // slot, which is filled once the dialog has been made.
    auto dialog = std::make_shared<QPointer<CustomLogoutDialog>>();
    QPointer<BillAmountCard> self(this);
    QPixmap pix(32, 32);
    // A new pixmap has undefined contents, so it is cleared before the icon is painted on it.
    pix.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the icon; a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&pix);
        MaterialIcons::paint(painter, QStringLiteral("delete"), QRectF(0, 0, 32, 32), Qt::white);
    }
    auto* made = new CustomLogoutDialog({.title = QStringLiteral("Delete Discount"),
                                         .message = QStringLiteral("Are you sure you want to delete this discount?"),
                                         .icon = QIcon(pix),
                                         .accentColor = QColor(0xE5, 0x39, 0x35),
                                         .onConfirm =
                                             [self, dialog, busy, payment] {
                                                 // Runs detached because the handler is a plain
                                                 // callback and cannot wait. The arguments are
                                                 // copies, so the coroutine does not depend on the
                                                 // handler staying alive.
                                                 bx::startDetached(confirmDeleteDiscount(self, dialog, busy, payment), QStringLiteral("delete discount"));
                                             },
                                         .confirmText = QStringLiteral("Delete"),
                                         .cancelText = QStringLiteral("Cancel"),
                                         .confirmBusy = busy});
    made->setObjectName(QStringLiteral("deleteDiscountDialog"));
    *dialog = made;
    co_await AppDialogHelper::getDialog(made, false);
}
