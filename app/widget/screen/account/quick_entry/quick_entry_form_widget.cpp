/*
 * Builds one row of the quick-entry table, either the add row or the row that edits an entry. The
 * add row keeps its values in its own RowState and text controllers and copies them into the
 * shared controller only when it saves; the edit row reads and writes the shared form directly.
 * Observers built with the cells carry each value and error mark back to the fields. Parties are
 * loaded after the first frame and searched while typing. The work that waits runs in static
 * coroutines that hold a QPointer to the row and test it again before using it after a wait.
 */
#include "app/widget/screen/account/quick_entry/quick_entry_form_widget.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/models/account_customer_entity.h"
#include "app/widget/screen/account/quick_entry/quick_entry_controller.h"
#include "app/widget/screen/account/quick_entry/quick_entry_rights.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "app/widget/screen/account/utils/account_date_helper.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/app_text_style.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QShortcut>

#include <algorithm>
#include <cmath>

#include <simdjson.h>

namespace {

constexpr QRgb kIndigo = 0xFF3E3C98;
constexpr QRgb kGreen = 0xFF16A34A;
constexpr QRgb kGrey = 0xFF6B7280;
constexpr QRgb kRed = 0xFFDC2626;

// The widest of `texts` in `font`, rounded up.
int widest(const QFont& font, const QStringList& texts)
{
    // Rounding down could leave the last character short of a fraction of a pixel.
    const QFontMetricsF metrics(font);
    qreal most = 0;
    for (const QString& text : texts)
        most = std::max(most, metrics.horizontalAdvance(text));
    return int(std::ceil(most));
}

// Every "dd-MM-yyyy" shape a digit can make, and the short weekdays.
QStringList dateSamples()
{
    // The samples run from "00-00-0000" to "99-99-9999". In a font whose digits differ in width,
    // one of them is at least as wide as the digits of a real date, so no single dates need
    // measuring.
    QStringList out;
    for (QChar d = u'0'; d <= u'9'; d = QChar(d.unicode() + 1))
        out << QStringLiteral("%1%1-%1%1-%1%1%1%1").arg(d);
    return out;
}
QStringList weekdaySamples()
{
    // The same locale and short form as the day label in the row, so what is measured is what is
    // shown.
    QStringList out;
    for (int d = 1; d <= 7; ++d)
        out << QLocale::c().dayName(d, QLocale::ShortFormat);
    return out;
}

// What a one-line field takes around its text: its left padding, the two pixels a line edit
// keeps each side and the cursor.
constexpr int kFieldTextChrome = 16 + 2 * 2 + 1;
// A plain field keeps room at its right too.
constexpr int kFieldRightPadding = 12;
// A drop-down adds its arrow (24) with the gap before it and the room after it.
constexpr int kDropdownChrome = kFieldTextChrome + 8 + 24 + 8;
// The date field adds its calendar icon's 32-px tap target with the gap before it and the
// room after it.
constexpr int kDateChrome = kFieldTextChrome + 8 + 32 + 4;
// The side of a row button; columnHeads reserves the width of three for the last column.
constexpr int kIconButton = 32;

// The button comes without a parent, and the layout it is added to gives it one. It takes the
// focus by Tab or click unless the caller changes that, as buildPartyCell does for its two.
ActionIconButton* iconButton(const QString& icon, QRgb color, const QString& tooltip, const QString& name, std::function<void()> onTap)
{
    auto* button = new ActionIconButton({.child = new MaterialIconView(icon, QColor::fromRgba(color), 22),
                                         .color = QColor::fromRgba(color),
                                         .onTap = std::move(onTap),
                                         .tooltip = tooltip,
                                         .size = 32,
                                         .iconSize = 22});
    button->setObjectName(name);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Enter and Return press a focused button, as Space does.
class PressOnEnter : public QObject {
public:
    using QObject::QObject;

protected:
    // True swallows the key, so a press handled here does not reach the button or the row as well.
    // Other keys, and objects that are no button, go their usual way.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            button->click();
            return true;
        }
        return false;
    }
};

// The id of an account as the drop-down holds it.
QVariant accountValue(qint64 id) { return id == 0 ? QVariant() : QVariant(id); }

// A missing text and a blank one both come out empty, so callers need a single test for the two.
QString trimmedOr(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// The colour `share` of the way from `from` to `to`.
QColor mixed(QRgb from, QRgb to, qreal share)
{
    const QColor a = QColor::fromRgba(from);
    const QColor b = QColor::fromRgba(to);
    // Each channel moves by the same share, alpha included: from 0.2 to 0.6 at a share of 0.25
    // gives 0.3. Share 0 is `from` and share 1 is `to`.
    const auto at = [share](float x, float y) { return x + (y - x) * float(share); };
    return QColor::fromRgbF(at(a.redF(), b.redF()), at(a.greenF(), b.greenF()), at(a.blueF(), b.blueF()), at(a.alphaF(), b.alphaF()));
}

} // namespace

// The constructor lays its cells out with these same heads, so a width changed here moves the
// titles and the rows together.
QList<WebTableView::ColumnHead> QuickEntryFormWidget::columnHeads()
{
    // The least widths are what the entry and edit rows show in full: the whole date in its
    // field, a type's name beside its arrow, the edit row's three buttons.
    // The fields write in the semibold input type, the weekday in the cells' plain one.
    const QFont input = textStyleW600(Qt::black, kCellTextPx).font();
    const QFont cell = textStyleW400(Qt::black, kCellTextPx).font();
    // kDateChrome is 21 + 8 + 32 + 4 = 65, so a widest date of 80 pixels asks for 145, or for the
    // table's own date width where that is more.
    const int date = std::max(widest(input, dateSamples()) + kDateChrome, WebTableView::dateColumnWidth());
    // The day is a plain label without a field's padding, so four spare pixels are enough.
    const int day = widest(cell, weekdaySamples()) + 4;
    const int type = widest(input, {QuickEntryController::kPayment, QuickEntryController::kReceipt}) + kDropdownChrome;
    // 3 * 32 = 96 pixels and the two gaps between the buttons. The add row has one button but
    // keeps the same width, so its columns line up with the edit row's.
    const int buttons = 3 * kIconButton + 2 * kButtonGap;
    // An amount of five digits and its paise in the field's own type.
    const int amount = std::max(kAmountMinWidth, widest(textStyleW600(Qt::black, kFieldTextPx).font(), {QStringLiteral("88888.88")}) + kFieldTextChrome + kFieldRightPadding);
    QList<WebTableView::ColumnHead> heads{{QStringLiteral("Date"), 12, Qt::AlignLeft, std::nullopt, date},
            {QStringLiteral("Day"), 6, Qt::AlignLeft, std::nullopt, day},
            {QStringLiteral("Company / Customer Name"), 40, Qt::AlignLeft, std::nullopt, kNamesMinWidth},
            {QStringLiteral("Type"), 12, Qt::AlignLeft, std::nullopt, type},
            {QStringLiteral("Amount"), 12, Qt::AlignLeft, std::nullopt, amount},
            {QStringLiteral("Remark"), 12, Qt::AlignLeft, std::nullopt, kRemarkMinWidth},
            {QStringLiteral("Action"), 8, Qt::AlignCenter, std::nullopt, buttons}};
    // As the table widens them for their titles, so the rows stay under the titles.
    for (WebTableView::ColumnHead& head : heads)
        head.minWidth = std::max(head.minWidth, WebTableView::titleWidth(head.title));
    return heads;
}

// The company name comes first, then the username, then the phone number. A company name of blanks
// counts as missing, so "  " with the username "shop1" gives "shop1".
QString QuickEntryFormWidget::partyLabel(const CustomerListData& party)
{
    if (const QString company = trimmedOr(party.companyName); !company.isEmpty())
        return company;
    if (const QString user = trimmedOr(party.username); !user.isEmpty())
        return user;
    return trimmedOr(party.phoneno);
}

// Chooses in the same order as partyLabel but returns the text untrimmed. A trimmed text that is
// not empty shows that the optional holds a value, which is why it may be dereferenced.
QString QuickEntryFormWidget::pickedText(const CustomerListData& party)
{
    if (!trimmedOr(party.companyName).isEmpty())
        return *party.companyName;
    if (!trimmedOr(party.username).isEmpty())
        return *party.username;
    return party.phoneno.value_or(QString());
}

QString QuickEntryFormWidget::amountPrefix(const QString& text)
{
    // At least one digit must lead, then at most one point and two decimals. "12.345" gives
    // "12.34", "12a" gives "12", and ".5" or "abc" gives an empty text.
    static const QRegularExpression leading(QStringLiteral("^\\d+\\.?\\d{0,2}"));
    const QRegularExpressionMatch match = leading.match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

QList<CustomerListData> QuickEntryFormWidget::offeredAccounts(const QList<CustomerListData>& accounts)
{
    QList<CustomerListData> out;
    for (const CustomerListData& a : accounts) {
        // Compared in lower case, so "Discount" and "DISCOUNT" are left out too. An account
        // without a username is offered.
        if (a.username.value_or(QString()).toLower() != QLatin1String("discount"))
            out << a;
    }
    return out;
}

QuickEntryFormWidget::QuickEntryFormWidget(bool isAddRow, QWidget* parent)
    : QWidget(parent), m_isAddRow(isAddRow), m_c(bx::screenController<QuickEntryController>()),
      m_customers(bx::screenController<GenericCustomerController>())
{
    setObjectName(isAddRow ? QStringLiteral("quickEntryAddRow") : QStringLiteral("quickEntryEditRow"));
    // Made for both kinds of row. The edit row falls back on them when there is no shared
    // controller, as amountText and its two companions show.
    _ownAmountCtrl = new TextEditingController(this);
    _ownRemarkCtrl = new TextEditingController(this);
    _ownPartySearchCtrl = new TextEditingController(this);
    _typeCtrl = new TextEditingController(this);
    _ownPartyFocusNode = new FocusNode(this);
    // Set before the observers below are made, so the date field and the day label start with a
    // date.
    m_state->rowDate.set(AccountDateHelper::getDefaultDate(true));

    // The callbacks hold the row and the controller weakly and test them on use. The row's state
    // is held by shared ownership, so a callback or coroutine that outlasts the row can still
    // write to it.
    const QPointer<QuickEntryFormWidget> self(this);
    const std::shared_ptr<RowState> s = m_state;
    const QPointer<QuickEntryController> c = m_c;
    const bool own = isAddRow;

    auto* date = new CustomDateTimePicker({.label = QStringLiteral("Date"),
                                           .hint = QStringLiteral("DD-MM-YYYY"),
                                           .onChanged = [s, c, own](std::optional<QDateTime> day) {
                                               if (own)
                                                   s->rowDate.set(day);
                                               else if (c)
                                                   c->entryDate.set(day);
                                           }});
    date->setObjectName(QStringLiteral("quickEntryDate"));
    // The column is narrow: the whole date shows in a smaller type.
    if (QWidget* input = date->field() ? date->field()->input() : nullptr) {
        QFont font = input->font();
        font.setPixelSize(kCellTextPx);
        input->setFont(font);
    }
    // Values read with the call form, such as s->rowDate(), are the ones this closure runs again
    // for. From the null tracking scope on nothing more is tracked, so what updateProps reads does
    // not tie the field to further values. The other fields follow the same pattern.
    bx::obx(date, [date, s, c, own] {
        const std::optional<QDateTime> day = own ? s->rowDate() : (c ? c->entryDate() : std::nullopt);
        const bx::detail::RxTrackingScope untracked(nullptr);
        date->updateProps([&](CustomDateTimePicker::Props& p) { p.selectedDate = day; });
    });

    auto* day = new QLabel;
    day->setObjectName(QStringLiteral("quickEntryDay"));
    day->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 13px;"));
    // Follows the same date as the field beside it and shows the short name, such as "Mon". An
    // absent or invalid date leaves the label empty.
    bx::obx(day, [day, s, c, own] {
        const std::optional<QDateTime> d = own ? s->rowDate() : (c ? c->entryDate() : std::nullopt);
        day->setText(d && d->isValid() ? QLocale::c().toString(d->date(), QStringLiteral("ddd")) : QString());
    });

    // Account and party share the name column: 18 to 22. Made in the order of the row, which
    // is the order Enter and Tab go through.
    auto* names = new QWidget;
    auto* namesLine = new QHBoxLayout(names);
    namesLine->setContentsMargins(0, 0, 0, 0);
    namesLine->setSpacing(8);
    namesLine->addWidget(buildAccountCell(), 18);
    namesLine->addWidget(buildPartyCell(), 22);

    std::vector<DropdownItem> types{{QuickEntryController::kPayment, QuickEntryController::kPayment},
                                    {QuickEntryController::kReceipt, QuickEntryController::kReceipt}};
    auto* type = new BorderTextField({.controller = _typeCtrl,
                                      .label = QStringLiteral("Type"),
                                      .hint = QStringLiteral("Type"),
                                      .compact = true,
                                      .inputAction = TextInputAction::Next,
                                      .items = types,
                                      .onItemSelected = [s, c, own](const QVariant& id) {
                                          // Copies: the first change rebuilds the field, and this callback with it.
                                          const std::shared_ptr<RowState> state = s;
                                          const QPointer<QuickEntryController> ctrl = c;
                                          const QString chosen = id.toString();
                                          if (own) {
                                              state->rowTypeError.set(false);
                                              state->rowType.set(chosen);
                                          } else if (ctrl) {
                                              ctrl->typeError.set(false);
                                              ctrl->selectedType.set(chosen);
                                          }
                                      }});
    type->setObjectName(QStringLiteral("quickEntryType"));
    // The value and the mark are read from the same source the callback above writes to. An empty
    // type is passed as an invalid QVariant, which stands for no choice.
    bx::obx(type, [type, s, c, own] {
        const QString chosen = own ? s->rowType() : (c ? c->selectedType() : QString());
        const bool error = own ? s->rowTypeError() : (c && c->typeError());
        const bx::detail::RxTrackingScope untracked(nullptr);
        type->updateProps([&](BorderTextField::Props& p) {
            p.selectedValue = chosen.isEmpty() ? QVariant() : QVariant(chosen);
            p.isError = error;
        });
    });

    auto* amount = new BorderTextField({.controller = amountText(),
                                        .label = QStringLiteral("Amount"),
                                        .hint = QStringLiteral("Amount"),
                                        .formatters = {[](const TextEditingValue&, const TextEditingValue& next) {
                                            // A text that needs no cut is returned with its own
                                            // cursor, so typing in the middle does not make it
                                            // jump. A cut one gets the cursor at its end: "12.345"
                                            // becomes "12.34" with the cursor at 5.
                                            const QString kept = amountPrefix(next.text);
                                            return kept == next.text ? next : TextEditingValue{kept, int(kept.size())};
                                        }},
                                        .keyboardType = TextInputType::Number,
                                        .onChanged = [s, c, own](const QString&) {
                                            if (own)
                                                s->rowAmountError.set(false);
                                            else if (c)
                                                c->amountError.set(false);
                                        },
                                        .compact = true,
                                        .inputAction = TextInputAction::Next});
    amount->setObjectName(QStringLiteral("quickEntryAmount"));
    // Typing only clears the mark. Whether the amount counts is tested when the entry is saved, so
    // a half-typed number is not marked.
    bx::obx(amount, [amount, s, c, own] {
        const bool error = own ? s->rowAmountError() : (c && c->amountError());
        const bx::detail::RxTrackingScope untracked(nullptr);
        amount->updateProps([&](BorderTextField::Props& p) { p.isError = error; });
    });

    auto* remark = new BorderTextField({.controller = remarkText(),
                                        .label = QStringLiteral("Remark"),
                                        .hint = QStringLiteral("Remark"),
                                        .compact = true,
                                        .inputAction = TextInputAction::Done});
    remark->setObjectName(QStringLiteral("quickEntryRemark"));

    auto* line = new QHBoxLayout(this);
    // The cells must stand in the order of columnHeads, one for each head. Account and party sit
    // together in the one name cell.
    layoutWebTableCells(line, columnHeads(), {date, day, names, type, amount, remark, buildButtons()});
    // The three extra pixels on the left make room for the coloured stripe that paintEvent draws
    // there.
    line->setContentsMargins(WebTableView::kSidePadding + 3, 8, WebTableView::kSidePadding, 8);
    setFixedHeight(kRowHeight);

    if (!isAddRow) {
        // Escape leaves the edit unsaved.
        auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        // Escape works while the focus is in this row or one of its fields; elsewhere in the
        // window it keeps its other uses.
        cancel->setContext(Qt::WidgetWithChildrenShortcut);
        connect(cancel, &QShortcut::activated, this, [c] {
            if (c)
                c->resetForm();
        });
    }
    // An edit row comes in with the plain look and fades into the editing one; every later
    // change of the look fades too.
    bx::obx(this, [self, c] {
        // Read only to be tracked: isEditingLook peeks, so without this line the closure would not
        // run again when an edit starts or ends.
        if (c)
            (void)c->isEditing();
        const bx::detail::RxTrackingScope untracked(nullptr);
        if (self)
            self->fadeTo(self->isEditingLook() ? 1.0 : 0.0);
    });
    // Comes last because it looks up fields that must have been built by then.
    start();
}

QuickEntryFormWidget::~QuickEntryFormWidget()
{
    // A search still waiting for its delay must not start for a row that is going away.
    partyDebounce.cancel();
}

// An add row never takes the editing look, even while another row is being edited.
bool QuickEntryFormWidget::isEditingLook() const { return !m_isAddRow && m_c && m_c->isEditing.peek(); }

// The one place that decides whose text a field holds. The fields and pickParty go through these
// methods, so the two kinds of row share the code that builds them.
TextEditingController* QuickEntryFormWidget::amountText() const { return m_isAddRow || !m_c ? _ownAmountCtrl : m_c->amountController; }
TextEditingController* QuickEntryFormWidget::remarkText() const { return m_isAddRow || !m_c ? _ownRemarkCtrl : m_c->remarkController; }
TextEditingController* QuickEntryFormWidget::partyText() const { return m_isAddRow || !m_c ? _ownPartySearchCtrl : m_c->partyController; }
QWidget* QuickEntryFormWidget::saveButton() const { return m_save; }

QWidget* QuickEntryFormWidget::buildAccountCell()
{
    const QPointer<QuickEntryFormWidget> self(this);
    const std::shared_ptr<RowState> s = m_state;
    const QPointer<QuickEntryController> c = m_c;
    const QPointer<GenericCustomerController> customers = m_customers;
    const bool own = m_isAddRow;
    auto* account = new BorderTextField({.label = QStringLiteral("Cash/Bank"),
                                         .hint = QStringLiteral("Cash/Bank"),
                                         .compact = true,
                                         .inputAction = TextInputAction::Next,
                                         .items = std::vector<DropdownItem>{},
                                         .onItemSelected = [s, c, own](const QVariant& id) {
                                             // Copies: the first change rebuilds the field, and this callback with it.
                                             const std::shared_ptr<RowState> state = s;
                                             const QPointer<QuickEntryController> ctrl = c;
                                             // An invalid id means that nothing is chosen, which
                                             // the state and the controller both keep as 0.
                                             const qint64 chosen = id.isValid() ? id.toLongLong() : 0;
                                             if (own) {
                                                 state->rowAccountError.set(false);
                                                 state->rowAccountId.set(chosen);
                                             } else if (ctrl) {
                                                 // In the edit row this also changes the list's
                                                 // account filter, since the controller has one value
                                                 // for both.
                                                 ctrl->accountError.set(false);
                                                 ctrl->selectedAccountId.set(chosen);
                                             }
                                         },
                                         .addNewLabel = QStringLiteral("Add Bank Account"),
                                         .onAddNew = [self] { bx::startDetached(openAccountForm(self), QStringLiteral("add bank account")); }});
    account->setObjectName(QStringLiteral("quickEntryAccount"));
    // The account list is tracked along with the choice, so an account added by openAccountForm or
    // by the controller's setFormData appears without further calls.
    bx::obx(account, [account, s, c, own, customers] {
        const QList<CustomerListData> offered = offeredAccounts(customers ? customers->cashBankAccounts() : QList<CustomerListData>());
        const qint64 chosen = own ? s->rowAccountId() : (c ? c->selectedAccountId() : 0);
        const bool error = own ? s->rowAccountError() : (c && c->accountError());
        const bx::detail::RxTrackingScope untracked(nullptr);
        std::vector<DropdownItem> items;
        for (const CustomerListData& a : offered)
            items.push_back({accountValue(a.id.value_or(0)), a.displayName()});
        account->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            // accountValue turns 0 into an invalid QVariant here as it does for the items, so the
            // two sides match by the same rule.
            p.selectedValue = accountValue(chosen);
            p.isError = error;
        });
    });
    return account;
}

QWidget* QuickEntryFormWidget::buildPartyCell()
{
    const QPointer<QuickEntryFormWidget> self(this);
    const std::shared_ptr<RowState> s = m_state;
    const QPointer<QuickEntryController> c = m_c;
    const bool own = m_isAddRow;
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* party = new ModernSuggestionField<CustomerListData>({.controller = partyText(),
                                                                .label = QStringLiteral("Company / Customer Name"),
                                                                .hint = QStringLiteral("Company / Customer Name"),
                                                                .itemText = &QuickEntryFormWidget::partyLabel,
                                                                .onSearch = [self, s, c, own](const QString& text) {
                                                                    // Copies: clearing the mark rebuilds the field, and this callback with it.
                                                                    const QPointer<QuickEntryFormWidget> row = self;
                                                                    const std::shared_ptr<RowState> state = s;
                                                                    const QPointer<QuickEntryController> ctrl = c;
                                                                    const QString typed = text;
                                                                    if (own)
                                                                        state->rowPartyError.set(false);
                                                                    else if (ctrl)
                                                                        ctrl->partyError.set(false);
                                                                    if (row)
                                                                        row->_onPartySearchChanged(typed);
                                                                },
                                                                .onSelected = [self](const CustomerListData& p) {
                                                                    // Copies again: pickParty changes the suggestions
                                                                    // and the mark this field is rebuilt from, and
                                                                    // neither the callback nor the party passed in may
                                                                    // be relied on after that.
                                                                    const QPointer<QuickEntryFormWidget> row = self;
                                                                    const CustomerListData picked = p;
                                                                    if (row)
                                                                        row->pickParty(picked, true);
                                                                },
                                                                .debounce = kPartyDebounceMs,
                                                                .inputAction = TextInputAction::Next,
                                                                .focusNode = own ? _ownPartyFocusNode : nullptr,
                                                                .compact = true});
    party->setObjectName(QStringLiteral("quickEntryParty"));
    // The search coroutines write the suggestions and the loading flag into RowState, and this
    // closure takes them to the field. They need not know the field at all.
    bx::obx(party, [party, s, c, own] {
        const bool error = own ? s->rowPartyError() : (c && c->partyError());
        const bool loading = s->isSearchingParty();
        const QList<CustomerListData> offered = s->partySuggestions();
        const bx::detail::RxTrackingScope untracked(nullptr);
        party->updateProps([&](ModernSuggestionField<CustomerListData>::Props& p) {
            p.isError = error;
            p.isLoading = loading;
            p.suggestions = std::vector<CustomerListData>(offered.cbegin(), offered.cend());
        });
    });
    line->addWidget(party, 1);
    auto* edit = iconButton(QStringLiteral("edit"), kIndigo, QStringLiteral("Edit Party"), QStringLiteral("quickEntryEditParty"), [self, s, c, own] {
        // Read at the moment of the press, so the form opens with the party chosen now and not
        // with the one from when the button was built.
        const std::optional<CustomerListData> chosen = own ? s->rowParty.peek() : (c ? c->selectedParty.peek() : std::nullopt);
        if (self && chosen)
            bx::startDetached(openPartyForm(self, chosen), QStringLiteral("edit party"));
    });
    // Keeps both party buttons out of the Tab order, so the keyboard goes from the party straight
    // to the type.
    edit->setFocusPolicy(Qt::NoFocus);
    // Without a chosen party there is nothing to edit, so the button is hidden.
    bx::obx(edit, [edit, s, c, own] { edit->setVisible(own ? s->rowParty().has_value() : (c && c->selectedParty().has_value())); });
    auto* add = iconButton(QStringLiteral("add_circle_outline"), kIndigo, QStringLiteral("Add Party"), QStringLiteral("quickEntryAddParty"), [self] {
        if (self)
            bx::startDetached(openPartyForm(self, std::nullopt), QStringLiteral("add party"));
    });
    add->setFocusPolicy(Qt::NoFocus);
    line->addWidget(edit);
    line->addWidget(add);
    return cell;
}

QWidget* QuickEntryFormWidget::buildButtons()
{
    const QPointer<QuickEntryFormWidget> self(this);
    const QPointer<QuickEntryController> c = m_c;
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kButtonGap);
    m_save = iconButton(QStringLiteral("add"), kGreen, QStringLiteral("Add Entry"), QStringLiteral("quickEntrySave"), [self] {
        if (self)
            self->_handleSaveAndFocus();
    });
    // The filter is a child of the button it watches, so the two go together.
    m_save->installEventFilter(new PressOnEnter(m_save));
    line->addWidget(m_save);
    // The add row stops here, with a single button that shows no loading state. Cancelling and
    // deleting make sense only for an entry that exists.
    if (!m_isAddRow) {
        ActionIconButton* save = m_save;
        // One button serves for both uses: its icon and tooltip follow isEditing. isSaving is the
        // shared controller's, so a save started by the add row makes this button busy too.
        bx::obx(save, [save, c] {
            const bool editing = c && c->isEditing();
            const bool busy = c && c->isSaving();
            if (auto* icon = save->findChild<MaterialIconView*>())
                icon->setName(editing ? QStringLiteral("check") : QStringLiteral("add"));
            save->setToolTip(editing ? QStringLiteral("Update Entry") : QStringLiteral("Add Entry"));
            save->setIsLoading(busy);
        });
        auto* cancel = iconButton(QStringLiteral("close"), kGrey, QStringLiteral("Cancel Edit"), QStringLiteral("quickEntryCancelEdit"), [c] {
            if (c)
                c->resetForm();
        });
        cancel->installEventFilter(new PressOnEnter(cancel));
        bx::obx(cancel, [cancel, c] { cancel->setVisible(c && c->isEditing()); });
        auto* remove = iconButton(QStringLiteral("delete_outline"), kRed, QStringLiteral("Delete Entry"), QStringLiteral("quickEntryDelete"), [self] {
            if (self)
                self->_handleDelete();
        });
        remove->installEventFilter(new PressOnEnter(remove));
        // Shows the delete itself; while the question is still open isDeleting is not set.
        bx::obx(remove, [remove, c] { remove->setIsLoading(c && c->isDeleting()); });
        line->addWidget(cancel);
        line->addWidget(remove);
    }
    return box;
}

void QuickEntryFormWidget::start()
{
    const QPointer<QuickEntryFormWidget> self(this);
    const std::shared_ptr<RowState> s = m_state;
    const QPointer<QuickEntryController> c = m_c;
    if (m_isAddRow && c) {
        // The newest entry's type, now and whenever the list changes while none is chosen.
        bx::obx(this, [s, c] {
            if (!c)
                return;
            // The list is the tracked value here. The type is only peeked below, so picking one
            // does not run this again, and a type already chosen stays when the list changes.
            const QList<QuickEntryData> list = c->entryList();
            const bx::detail::RxTrackingScope untracked(nullptr);
            if (s->rowType.peek().isEmpty() && !list.isEmpty() && list.constFirst().paymentReceiptType)
                s->rowType.set(*list.constFirst().paymentReceiptType);
        });
    }
    // Put off until after a frame, when the row has been built and the observers have run. The row
    // may be gone by then, hence the test.
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        bx::startDetached(loadParties(self, true), QStringLiteral("quick entry parties"));
        if (!self->m_isAddRow) {
            // The edited entry's texts show from their start, not from where a cursor put
            // at their end would scroll them.
            for (QLineEdit* line : self->findChildren<QLineEdit*>())
                if (!line->hasFocus())
                    line->setCursorPosition(0);
            return;
        }
        const std::shared_ptr<RowState> s = self->m_state;
        // A new add row shows its missing fields marked from the start. The type may already have
        // been filled from the newest entry, and then it is not marked.
        s->rowTypeError.set(s->rowType.peek().isEmpty());
        s->rowPartyError.set(!s->rowParty.peek());
        s->rowAmountError.set(self->_ownAmountCtrl->text().isEmpty());
        s->rowAccountError.set(s->rowAccountId.peek() == 0);
    });
}

// The pointer is taken by value, so the coroutine keeps its own copy across the wait. With
// `accounts` the cash and bank accounts are fetched together with the parties.
QCoro::Task<void> QuickEntryFormWidget::loadParties(QPointer<QuickEntryFormWidget> self, bool accounts)
{
    if (!self || !self->m_customers)
        co_return;
    const QPointer<GenericCustomerController> customers = self->m_customers;
    // With both lists already there the row starts from them without a request. This holds only
    // when accounts are asked for; the call for parties alone always fetches.
    if (accounts && !customers->cashBankAccounts.peek().isEmpty() && !customers->accountCustomers.peek().isEmpty()) {
        self->m_state->partySuggestions.set(customers->accountCustomers.peek());
        co_return;
    }
    const std::shared_ptr<RowState> s = self->m_state;
    co_await customers->fetchRequiredPartyLists({.accountCustomer = true, .cashBank = accounts});
    // Both may have gone during the wait: without the row nobody needs the list, and without the
    // controller there is none to read.
    if (self && customers)
        s->partySuggestions.set(customers->accountCustomers.peek());
}

void QuickEntryFormWidget::pickParty(const CustomerListData& party, bool moveOn)
{
    // The add row keeps the party to itself until it saves, while the edit row writes it into the
    // shared form at once. The mark goes in both cases.
    if (m_isAddRow) {
        m_state->rowParty.set(party);
        m_state->rowPartyError.set(false);
    } else if (m_c) {
        m_c->selectedParty.set(party);
        m_c->partyError.set(false);
    }
    partyText()->setText(pickedText(party));
    // Replaces what a search may have left in the row with the party list the controller holds
    // now.
    if (m_customers)
        m_state->partySuggestions.set(m_customers->accountCustomers.peek());
    // A party picked in the field goes on to the type, once the list has closed and let the
    // focus go.
    if (!moveOn)
        return;
    const QPointer<QuickEntryFormWidget> self(this);
    // The queued call runs when control is back in the event loop. The row may have been hidden or
    // deleted by then, so both are tested before the focus moves.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !self->isVisible())
                return;
            if (auto* type = self->findChild<BorderTextField*>(QStringLiteral("quickEntryType")))
                type->requestFocus();
        },
        Qt::QueuedConnection);
}

void QuickEntryFormWidget::_onPartySearchChanged(const QString& text)
{
    const QPointer<QuickEntryFormWidget> self(this);
    const std::shared_ptr<RowState> s = m_state;
    if (!text.trimmed().isEmpty()) {
        // Shown from the first letter on, although the request waits for the typing to pause.
        s->isSearchingParty.set(true);
        // The text is copied into the closure, because the reference passed in does not last until
        // the delay is over.
        partyDebounce.run([self, text] { bx::startDetached(searchParties(self, text), QStringLiteral("party search")); });
        return;
    }
    // Otherwise a search still waiting for the former text would fill the list after the field was
    // emptied.
    partyDebounce.cancel();
    if (m_customers && !m_customers->accountCustomers.peek().isEmpty()) {
        s->partySuggestions.set(m_customers->accountCustomers.peek());
        s->isSearchingParty.set(false);
        return;
    }
    s->isSearchingParty.set(true);
    // The lambda captures nothing and takes the row and its state as parameters, because a
    // coroutine keeps its parameters but not the captures of a temporary lambda. The state is
    // shared, so the loading flag can be cleared even when the row is gone.
    bx::startDetached(
        [](QPointer<QuickEntryFormWidget> row, std::shared_ptr<RowState> state) -> QCoro::Task<void> {
            co_await loadParties(row, false);
            state->isSearchingParty.set(false);
        }(self, s),
        QStringLiteral("party list"));
}

// The result comes through the shared controller: the fetch fills its party list, and the row then
// copies that list into its own suggestions.
QCoro::Task<void> QuickEntryFormWidget::searchParties(QPointer<QuickEntryFormWidget> self, QString text)
{
    if (!self || !self->m_customers)
        co_return;
    const QPointer<GenericCustomerController> customers = self->m_customers;
    const std::shared_ptr<RowState> s = self->m_state;
    co_await customers->fetchAccountPartyList(QStringLiteral("account_customer"), text, true);
    // A row gone meanwhile takes nothing.
    if (!self || !customers)
        co_return;
    s->partySuggestions.set(customers->accountCustomers.peek());
    s->isSearchingParty.set(false);
}

void QuickEntryFormWidget::_handleSaveAndFocus()
{
    const QPointer<QuickEntryFormWidget> self(this);
    // The edit row leaves the validation to the controller, whose error flags its fields show.
    if (!m_isAddRow) {
        bx::startDetached(updateEntry(self), QStringLiteral("quick entry update"));
        return;
    }
    // A press during a running add, or without the right to add, changes nothing, not even the
    // marks.
    if (m_isSubmitting || !quick_entry::allows(this, quick_entry::kAddRight))
        return;
    const std::shared_ptr<RowState> s = m_state;
    const QString amount = _ownAmountCtrl->text().trimmed();
    const QString remark = _ownRemarkCtrl->text().trimmed();
    // The same four tests as the controller's validateForm, but on the add row's own flags, so the
    // marks appear here and not in an edit row that is open.
    s->rowAccountError.set(s->rowAccountId.peek() == 0);
    s->rowTypeError.set(s->rowType.peek().isEmpty());
    s->rowPartyError.set(!s->rowParty.peek());
    // "0" or "0.00" books nothing: marked as an empty amount is.
    s->rowAmountError.set(!QuickEntryController::positiveAmount(amount));
    if (s->rowAccountError.peek() || s->rowTypeError.peek() || s->rowPartyError.peek() || s->rowAmountError.peek())
        return;
    // The party can be dereferenced because its mark was tested just above. The values go in as
    // copies, so typing during the request does not change the entry being sent.
    bx::startDetached(_triggerAddApi(self, s->rowDate.peek(), s->rowType.peek(), *s->rowParty.peek(), amount, remark, s->rowAccountId.peek()),
                      QStringLiteral("quick entry add"));
}

QCoro::Task<void> QuickEntryFormWidget::_triggerAddApi(QPointer<QuickEntryFormWidget> self, std::optional<QDateTime> date, QString type,
                                                       CustomerListData party, QString amount, QString remark, qint64 accountId)
{
    // Tested again here, so a second call that got this far cannot overwrite the form of the
    // first.
    if (!self || !self->m_c || self->m_isSubmitting)
        co_return;
    self->m_isSubmitting = true;
    const QPointer<QuickEntryController> c = self->m_c;
    // An edit row that was open closes; its changes are dropped.
    c->isEditing.set(false);
    // The controller builds the request from its own form, so all of it is replaced before the
    // save. With no entry in edit, saveEntry takes the path for adding.
    c->editingEntry.set(std::nullopt);
    c->entryDate.set(date);
    c->selectedType.set(type);
    c->selectedParty.set(party);
    // The account is the list's filter too, so the reload after the save shows the entries of this
    // account.
    c->selectedAccountId.set(accountId);
    c->amountController->setText(amount);
    c->remarkController->setText(remark);
    // The row has done the validation itself; bypassing it also leaves out the success toast.
    const bool saved = co_await c->saveEntry(true);
    if (!self)
        co_return;
    // Reset after a failure as well, so the button works again. In that case the row keeps
    // everything typed for another try.
    self->m_isSubmitting = false;
    if (!saved)
        co_return;
    const std::shared_ptr<RowState> s = self->m_state;
    self->_ownAmountCtrl->clear();
    self->_ownRemarkCtrl->clear();
    self->_ownPartySearchCtrl->clear();
    // The account is not reset: it stays chosen for the next entry, while the party, type, amount
    // and remark are emptied and the date returns to its default.
    s->rowParty.set(std::nullopt);
    s->rowType.set(QString());
    if (self->m_customers)
        s->partySuggestions.set(self->m_customers->accountCustomers.peek());
    s->rowDate.set(AccountDateHelper::getDefaultDate(true));
    // The next entry can be typed straight away. A row that is hidden by now must not take the
    // focus.
    if (self->isVisible())
        self->_ownPartyFocusNode->requestFocus();
}

QCoro::Task<void> QuickEntryFormWidget::updateEntry(QPointer<QuickEntryFormWidget> self)
{
    // Saving an edit and deleting an entry ask for the same right, and the add row asks for its
    // own.
    if (!self || !self->m_c || !quick_entry::allows(self, quick_entry::kEditRight))
        co_return;
    const QPointer<QuickEntryController> c = self->m_c;
    const bool saved = co_await c->saveEntry();
    // An unchanged entry counts as saved, so the edit closes for it too. After a failure the form
    // stays open with its values.
    if (saved && c)
        c->resetForm();
}

void QuickEntryFormWidget::_handleDelete()
{
    bx::startDetached(confirmDelete(QPointer<QuickEntryFormWidget>(this)), QStringLiteral("quick entry delete"));
}

QCoro::Task<void> QuickEntryFormWidget::confirmDelete(QPointer<QuickEntryFormWidget> self)
{
    if (!self || !self->m_c || !quick_entry::allows(self, quick_entry::kEditRight))
        co_return;
    const QPointer<QuickEntryController> c = self->m_c;
    // Tested before the question, so it does not come up again while a delete is running.
    if (c->isDeleting.peek())
        co_return;
    const QVariant yes = co_await AppDialogHelper::getDialog(
        new YesNoDialog(QStringLiteral("Delete Entry"), QStringLiteral("Are you sure you want to delete this entry?"), QStringLiteral("Yes"), QStringLiteral("No")));
    // A dialog closed without an answer gives an invalid QVariant, which reads as false and
    // deletes nothing.
    if (!yes.toBool() || !c)
        co_return;
    // Read after the answer, since the edit may have been closed or moved to another entry while
    // the question was open. An entry without an id ends it here.
    const std::optional<QuickEntryData> entry = c->editingEntry.peek();
    if (!entry || !entry->quickEntryId)
        co_return;
    const bool deleted = co_await c->deleteEntry(*entry->quickEntryId);
    // Closes the edit of an entry that no longer exists. When the delete failed the row stays as
    // it was.
    if (deleted && c)
        c->resetForm();
}

QCoro::Task<void> QuickEntryFormWidget::openPartyForm(QPointer<QuickEntryFormWidget> self, std::optional<CustomerListData> party)
{
    std::optional<AccountCustomerData> customer;
    if (party) {
        // The party is turned into the form's own type by way of JSON. The parsed element points
        // into memory the parser owns, so the parser must live until fromJson has returned.
        simdjson::dom::parser parser;
        const std::string json = party->toJson().dump();
        customer = AccountCustomerData::fromJson(parser.parse(json).value());
    }
    const QVariant result = co_await AppNavigation::to([customer] {
        return new AccountCustomerForm({.customer = customer, .isCashBankEntry = false, .entryType = QStringLiteral("CashBank")});
    });
    // A result that is not true leaves the lists as they are, without a new fetch.
    if (!self || !self->m_customers || !result.toBool())
        co_return;
    const QPointer<GenericCustomerController> customers = self->m_customers;
    co_await customers->fetchRequiredPartyLists({.accountCustomer = true});
    if (!self || !customers)
        co_return;
    self->m_state->partySuggestions.set(customers->accountCustomers.peek());
    // A party just added is offered among the suggestions but not chosen; only an edited one is
    // picked again.
    if (!party || !party->id)
        co_return;
    // The same party again, under its new name.
    for (const CustomerListData& p : customers->accountCustomers.peek()) {
        if (p.id == party->id) {
            // The focus stays where it is, because the user has not picked from the field this
            // time.
            self->pickParty(p, false);
            break;
        }
    }
}

QCoro::Task<void> QuickEntryFormWidget::openAccountForm(QPointer<QuickEntryFormWidget> self)
{
    co_await AppNavigation::to([] {
        return new AccountCustomerForm({.isInline = false, .isCashBankEntry = true, .entryType = QStringLiteral("CashBank"), .isExpenseAccount = false});
    });
    // Fetched whatever way the form was closed, since its result is not looked at. The drop-down
    // follows the account list by itself.
    if (self && self->m_customers)
        co_await self->m_customers->fetchRequiredPartyLists({.cashBank = true});
}

void QuickEntryFormWidget::fadeTo(qreal share)
{
    // The observer also runs when the look stays the same, and without this test each run would
    // start the fade again.
    if (share == m_shareTo)
        return;
    // Starts from the share shown now, so a fade turned round halfway does not jump. At 0.4 on the
    // way to 1, a new target of 0 runs from 0.4 down and stands at 0.2 when t is 0.5.
    m_shareFrom = m_share;
    m_shareTo = share;
    // Made on the first fade and used for the later ones. Its callback reads the start and target
    // from the members, so a new fade only has to change those.
    if (!m_fade) {
        m_fade = new ClockAnimation(kFadeMs, [this](qreal t) {
            m_share = m_shareFrom + (m_shareTo - m_shareFrom) * t;
            update();
        }, this);
    }
    m_fade->start();
}

bool QuickEntryFormWidget::isFading() const { return m_fade && m_fade->isRunning(); }

QColor QuickEntryFormWidget::shownFill() const { return mixed(kPlainFill, kEditingFill, m_share); }

void QuickEntryFormWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), shownFill());
    // The stripe at the left edge fades with the fill, from green to indigo. Its width of 3 is the
    // extra left margin set in the constructor.
    p.fillRect(QRect(0, 0, 3, height()), mixed(kGreen, kIndigo, m_share));
    // Drawn last, so the dividing line runs the full width across the foot of the stripe.
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xFFE5E7EB));
}
