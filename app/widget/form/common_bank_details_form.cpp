/*
 * Lays out the bank fields and UPI rows and binds them to a shared form state. Typing goes into
 * the state's text controllers and then out through the callbacks; the error and valid marks come
 * back through bx::obx effects that update the field props. The add, remove and primary buttons
 * change nothing in the state themselves but report to the caller with the form's index. When the
 * caller changes the list of UPI rows, an effect discards the shown rows and builds them again.
 */
#include "app/widget/form/common_bank_details_form.h"

#include "app/widget/app_colors.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/form/bank_detail_form_state.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The form with alpha is used because style sheets read eight hex digits as alpha, red, green,
// blue, so translucent colours keep their opacity.
QString hex(QRgb rgb) { return AppColors::color(rgb).name(QColor::HexArgb); }

// A field of the form whose marks follow two observables of the state.
BorderTextField* boundField(QWidget* owner, TextEditingController* text, const QString& label, const QString& hint, bx::Rx<bool>* error,
                            bx::Rx<bool>* valid, std::function<void()> onChanged, std::vector<TextInputFormatter> formatters = {},
                            std::optional<TextInputType> keyboard = std::nullopt)
{
    auto* field = new BorderTextField({.controller = text,
                                       .label = label,
                                       .hint = hint,
                                       .formatters = std::move(formatters),
                                       .keyboardType = keyboard,
                                       .onChanged = [onChanged](const QString&) {
                                           // The callback may be empty, and calling an empty
                                           // std::function throws.
                                           if (onChanged)
                                               onChanged();
                                       },
                                       .inputAction = TextInputAction::Next},
                                      owner);
    bx::obx(field, [field, error, valid] {
        // Both marks are read before the untracked scope opens, so the effect follows these two
        // and not what updateProps may read.
        const bool isError = (*error)(), isValid = (*valid)();
        const bx::detail::RxTrackingScope untracked(nullptr);
        field->updateProps([&](BorderTextField::Props& p) {
            p.isError = isError;
            // An error wins: with both marks true the field shows only the error.
            p.isValid = isValid && !isError;
        });
    });
    return field;
}

} // namespace

CommonBankDetailsForm::CommonBankDetailsForm(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("commonBankDetailsForm"));
    // A form state is required, since the constructor takes its controllers and marks right away.
    Q_ASSERT(m_props.form);
    // Read from m_props because props has been moved from. m_props keeps a share of the state, so
    // this raw pointer holds while the widget lives.
    BankDetailFormState* form = m_props.form.get();
    const QPointer<CommonBankDetailsForm> self(this);
    // Shared by the account number, IFSC and branch fields; the bank name field reports through
    // its search and selection callbacks instead.
    const auto validate = [self] {
        if (self && self->m_props.onValidate)
            self->m_props.onValidate();
    };

    // Built directly rather than through boundField, because it also has suggestions, a loading
    // flag and a selection callback to bind.
    m_bankName = new ModernSuggestionField<FetchBranchNameBank>(
        {.controller = form->bankNameController,
         .label = QStringLiteral("Bank Name"),
         .hint = QStringLiteral("Enter Bank Name"),
         .itemText = [](const FetchBranchNameBank& bank) { return bank.name.value_or(QString()); },
         .onSearch = [self](const QString& text) {
             if (self && self->m_props.onBankNameChanged)
                 self->m_props.onBankNameChanged(text);
         },
         .onSelected = [self](const FetchBranchNameBank& bank) {
             if (self && self->m_props.onBankNameSuggestionTap)
                 self->m_props.onBankNameSuggestionTap(self->m_props.formIndex, bank);
         },
         // The caller waits for the typing to pause.
         .debounce = 0,
         .inputAction = TextInputAction::Next},
        this);
    m_bankName->setObjectName(QStringLiteral("bankNameField"));
    bx::obx(m_bankName, [self, form] {
        if (!self)
            return;
        // The suggestions, the loading flag and both marks are read ahead of the untracked scope,
        // so a change in any of the four refreshes the field. A read moved below that scope would
        // no longer trigger it.
        std::vector<FetchBranchNameBank> rows;
        for (const FetchBranchNameBank& bank : self->m_props.bankSuggestions.value())
            rows.push_back(bank);
        const bool loading = self->m_props.isLoadingBankNames.value();
        const bool isError = form->bankNameError(), isValid = form->bankNameValid();
        const bx::detail::RxTrackingScope untracked(nullptr);
        self->m_bankName->updateProps([&](ModernSuggestionField<FetchBranchNameBank>::Props& p) {
            p.suggestions = std::move(rows);
            p.isLoading = loading;
            p.isError = isError;
            p.isValid = isValid && !isError;
        });
    });

    // The empty formatter list is only there to reach the keyboard argument after it.
    m_accountNumber = boundField(this, form->accountNumberController, QStringLiteral("Account Number"), QStringLiteral("Enter Account Number"),
                                 &form->accountNumberError, &form->accountNumberValid, validate, {}, TextInputType::Number);
    m_accountNumber->setObjectName(QStringLiteral("accountNumberField"));
    m_ifsc = boundField(this, form->ifscController, QStringLiteral("IFSC Code"), QStringLiteral("Enter IFSC Code"), &form->ifscError,
                        &form->ifscValid, validate, {UpperCaseTextFormatter{}});
    m_ifsc->setObjectName(QStringLiteral("ifscCodeField"));
    m_branch = boundField(this, form->branchNameController, QStringLiteral("Branch Name"), QStringLiteral("Enter Branch Name"),
                          &form->branchNameError, &form->branchNameValid, validate);
    m_branch->setObjectName(QStringLiteral("branchNameField"));

    // The rows get a holder of their own, so that rebuilding them leaves the other fields, and any
    // focus or cursor in them, alone.
    m_upiHolder = new QWidget(this);
    m_upiHolder->setObjectName(QStringLiteral("upiRows"));
    m_upiColumn = new QVBoxLayout(m_upiHolder);
    m_upiColumn->setContentsMargins(0, 0, 0, 0);
    m_upiColumn->setSpacing(4);

    auto* add = new QPushButton(QStringLiteral("+ Add UPI ID"), this);
    add->setObjectName(QStringLiteral("addUpiButton"));
    add->setCursor(Qt::PointingHandCursor);
    // arg with two values fills both placeholders in one pass; %1 occurs twice and gets the same
    // colour for text and border.
    add->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px dashed %1; border-radius: 10px; padding: 8px 12px;"
                                      " font-weight: 600; }"
                                      "QPushButton:hover, QPushButton:focus { background: %2; }")
                           .arg(hex(AppColors::primaryColor), hex(AppColors::blue50)));
    // The new row appears only once the caller has added an entry to upiDetails, which triggers
    // the effect at the end of this constructor.
    connect(add, &QPushButton::clicked, this, [self] {
        if (self && self->m_props.onAddUpi)
            self->m_props.onAddUpi(self->m_props.formIndex);
    });
    m_addUpi = add;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(FormUIHelper::buildRedesignRow({m_bankName, m_accountNumber}));
    column->addWidget(FormUIHelper::buildRedesignRow({m_ifsc, m_branch}));
    column->addWidget(m_upiHolder);
    column->addWidget(add, 0, Qt::AlignLeft);

    // The rows are made again when the list changes (added or removed), never on a keystroke.
    bx::obx(m_upiHolder, [self, form] {
        (void)form->upiDetails();
        // The read above only subscribes this effect to the list; rebuildUpiRows fetches the value
        // again with peek.
        if (!self)
            return;
        // Without this scope, whatever is read while the rows are being made could become another
        // reason to rebuild them.
        const bx::detail::RxTrackingScope untracked(nullptr);
        self->rebuildUpiRows();
    });
}

CommonBankDetailsForm::~CommonBankDetailsForm() = default;

QList<BorderTextField*> CommonBankDetailsForm::upiFields() const
{
    QList<BorderTextField*> out;
    // The search goes by object name, and discarded rows stay children of the holder until their
    // deferred deletion runs. The "retired" property leaves them out, so right after a change from
    // three rows to two this returns two fields, not five.
    for (BorderTextField* field : m_upiHolder->findChildren<BorderTextField*>(QStringLiteral("upiIdField")))
        if (!field->property("retired").toBool())
            out.append(field);
    return out;
}

void CommonBankDetailsForm::rebuildUpiRows()
{
    // takeAt hands over the layout item but not the widget in it, so the two are released
    // separately.
    while (QLayoutItem* item = m_upiColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once because deletion comes later, and the old row would otherwise stay
            // visible among the new ones.
            w->hide();
            for (BorderTextField* field : w->findChildren<BorderTextField*>())
                field->setProperty("retired", true);
            // The rebuild can start inside a click on this row's own remove button, by way of the
            // caller's change to the list. Deleting directly would destroy the button while its
            // signal is still being delivered.
            w->deleteLater();
        }
        delete item;
    }
    const QPointer<CommonBankDetailsForm> self(this);
    // This copy of the list holds shared pointers, so the row states stay alive for the whole
    // loop.
    const QList<std::shared_ptr<UpiDetailState>> rows = m_props.form->upiDetails.peek();
    for (int i = 0; i < rows.size(); ++i) {
        UpiDetailState* upi = rows[i].get();
        auto* line = new QWidget(m_upiHolder);
        line->setObjectName(QStringLiteral("upiRow"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        // The label counts from 1 while the callbacks get the index from 0: the first row reads
        // "UPI ID 1" and reports 0. Its valid mark is hasValue, which the change handler sets from
        // the trimmed text, so spaces alone do not count. Typing here does not call onValidate.
        auto* field = boundField(line, upi->upiController, QStringLiteral("UPI ID %1").arg(i + 1), QStringLiteral("Enter UPI ID"), &upi->hasError,
                                 &upi->hasValue, [upi] { upi->hasValue.set(!upi->upiController->text().trimmed().isEmpty()); });
        field->setObjectName(QStringLiteral("upiIdField"));
        auto* primary = new QPushButton(line);
        primary->setObjectName(QStringLiteral("primaryUpiButton"));
        primary->setCursor(Qt::PointingHandCursor);
        primary->setCheckable(true);
        // Follows the isPrimary of its own row, so a mark moved by the caller updates the buttons
        // in place, with no rebuild.
        bx::obx(primary, [primary, upi] {
            const bool on = upi->isPrimary();
            primary->setChecked(on);
            primary->setText(on ? QStringLiteral("Primary") : QStringLiteral("Set Primary"));
        });
        primary->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; border-radius: 10px; padding: 6px 10px; }"
                                              "QPushButton:checked { color: white; background: %1; border-color: %1; }"
                                              "QPushButton:focus { border-color: %1; }")
                                   .arg(hex(AppColors::primaryColor), hex(AppColors::webPanelBorder)));
        // Parented to the row as context, so the connection ends when the row is deleted.
        connect(primary, &QPushButton::clicked, line, [self, i] {
            if (self && self->m_props.onSetPrimaryUpi)
                self->m_props.onSetPrimaryUpi(self->m_props.formIndex, i);
        });
        auto* remove = new QPushButton(QStringLiteral("✕"), line);
        remove->setObjectName(QStringLiteral("removeUpiButton"));
        remove->setToolTip(QStringLiteral("Remove UPI ID"));
        remove->setCursor(Qt::PointingHandCursor);
        // The fixed 36 by 36 size goes with the 18 pixel radius in the style, half the side, which
        // makes the hover background a circle.
        remove->setFixedSize(36, 36);
        remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; border-radius: 18px; }"
                                             "QPushButton:hover, QPushButton:focus { background: %2; }")
                                  .arg(hex(AppColors::red700), hex(AppColors::grey100)));
        // The captured index stays right because each list change rebuilds the rows: after the
        // first of three is removed, the other two come back as 0 and 1.
        connect(remove, &QPushButton::clicked, line, [self, i] {
            if (self && self->m_props.onRemoveUpi)
                self->m_props.onRemoveUpi(self->m_props.formIndex, i);
        });
        // Only the field has a stretch factor, so it takes the spare width while both buttons keep
        // their own size.
        row->addWidget(field, 1);
        row->addWidget(primary, 0, Qt::AlignVCenter);
        row->addWidget(remove, 0, Qt::AlignVCenter);
        m_upiColumn->addWidget(line);
    }
}
