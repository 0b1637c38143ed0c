/*
 * Lets the user search for, pick, add or clear the customer of a job sheet, and shows the one
 * picked. An observer runs _showState(), which reads the selection, the search results and the
 * card's own flags and decides which parts are visible. Typing leads to _searchCustomer(), a tap
 * on a result to _selectCustomer() and both clear actions to _clearSearch(); these change the
 * state and leave the drawing to the observer. The selection is held by the job sheet controller
 * and by its customer picker, so the two have to be set and cleared together.
 */
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using jobsheet_cards::unfocus;

// Values that are empty or hold only blanks both end up as an empty string, so callers need just
// one isEmpty() test.
QString anyText(const bx::json::AnyValue& value) { return value.isEmpty() ? QString() : value.text().trimmed(); }

QPushButton* roundIconButton(const QString& glyph, const QString& colour, const QString& tooltip, QWidget* parent)
{
    auto* b = new QPushButton(glyph, parent);
    b->setToolTip(tooltip);
    // The glyph alone says nothing to a screen reader, so the tooltip also serves as the
    // accessible name.
    b->setAccessibleName(tooltip);
    b->setCursor(Qt::PointingHandCursor);
    // The fixed 32 x 32 size goes with the radius of 16 in the style below; half the side makes
    // the button round.
    b->setFixedSize(32, 32);
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #E5E7EB; border-radius: 16px; background: #FFFFFF; color: %1; font-size: 15px; }"
                                    "QPushButton:focus { border: 1.5px solid #3E3C98; }")
                         .arg(colour));
    return b;
}

} // namespace

// Joins the parts from the house number out to the pin code and skips the blank ones, so no stray
// commas appear. House number "12", wing "B" and city "Pune" give "12, B, Pune"; with no parts the
// result is empty, which callers use to hide the line.
QString JobsheetCustomerSelectionCard::addressSummary(const CustomerListData& c)
{
    QStringList parts;
    for (const bx::json::AnyValue* v : {&c.flatHouseNumber, &c.buildingSocietyName, &c.wing, &c.area, &c.address, &c.city, &c.state, &c.pinCode}) {
        const QString t = anyText(*v);
        if (!t.isEmpty())
            parts << t;
    }
    return parts.join(QStringLiteral(", "));
}

// Builds the parts once; afterwards _showState() only fills them and switches their visibility.
// The controller may be null: the search field then gets no focus node, and the first run of the
// observer hides the card.
JobsheetCustomerSelectionCard::JobsheetCustomerSelectionCard(JobsheetCustomerSelectionProps props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_c(m_props.controller)
{
    setObjectName(QStringLiteral("jobsheetCustomerCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_header = FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Customer Details"));
    column->addWidget(m_header);

    // ---- the chosen customer ----
    m_summary = new QFrame(this);
    m_summary->setObjectName(QStringLiteral("customerSummary"));
    m_summary->setStyleSheet(QStringLiteral("QFrame#customerSummary { background: #FFFFFF; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(m_summary);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // The icon font carries the person; the system fonts carry no emoji.
    auto* avatar = new QFrame(m_summary);
    avatar->setObjectName(QStringLiteral("customerAvatar"));
    avatar->setFixedSize(40, 40);
    avatar->setStyleSheet(QStringLiteral("QFrame#customerAvatar { background: #EEF0FF; border-radius: 20px; }"));
    auto* avatarIcon = new QHBoxLayout(avatar);
    avatarIcon->setContentsMargins(0, 0, 0, 0);
    // This QColor constructor ignores the alpha byte, so the six-digit value is opaque here.
    avatarIcon->addWidget(new MaterialIconView(QStringLiteral("person"), QColor(0x3E3C98), 22, avatar), 0, Qt::AlignCenter);
    row->addWidget(avatar);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_name = new QLabel(m_summary);
    m_name->setObjectName(QStringLiteral("customerName"));
    m_name->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px; color: #111827; border: none;"));
    m_phone = new QLabel(m_summary);
    m_phone->setObjectName(QStringLiteral("customerPhone"));
    m_phone->setStyleSheet(QStringLiteral("font-size: 13px; color: #616161; border: none;"));
    m_address = new QLabel(m_summary);
    m_address->setObjectName(QStringLiteral("customerAddress"));
    m_address->setStyleSheet(QStringLiteral("font-size: 12px; color: #757575; border: none;"));
    for (QLabel* l : {m_name, m_phone, m_address}) {
        // Customer data is shown exactly as stored; text that looks like markup is not
        // interpreted.
        l->setTextFormat(Qt::PlainText);
        lines->addWidget(l);
    }
    row->addLayout(lines, 1);
    // In read-only and edit mode the two buttons are not created at all, so a chosen customer can
    // be neither edited nor cleared from this card.
    const bool buttons = !m_props.isReadOnly && !m_props.isEditMode;
    if (buttons) {
        m_edit = roundIconButton(QStringLiteral("✎"), QStringLiteral("#1E88E5"), QStringLiteral("Edit Customer"), m_summary);
        m_edit->setObjectName(QStringLiteral("editCustomer"));
        connect(m_edit, &QPushButton::clicked, this, [this] {
            // The customer is looked up at the time of the click, since the selection may have
            // changed after the button was built.
            const auto customer = m_c ? m_c->selectedCustomer.peek() : std::nullopt;
            if (!m_props.onAddOrEditCustomer)
                return;
            // An absent id and an id of 0 both count as unknown, and the callback then gets no id,
            // just as for a new customer. An id of 42 is passed as "42".
            const bool known = customer && customer->id && *customer->id != 0;
            m_props.onAddOrEditCustomer(known ? std::optional<QString>(QString::number(*customer->id)) : std::nullopt, std::nullopt);
        });
        m_clear = roundIconButton(QStringLiteral("✕"), QStringLiteral("#E53935"), QStringLiteral("Clear Customer"), m_summary);
        m_clear->setObjectName(QStringLiteral("clearCustomer"));
        connect(m_clear, &QPushButton::clicked, this, [this] { _clearSearch(); });
        row->addWidget(m_edit);
        row->addWidget(m_clear);
    }
    column->addWidget(m_summary);

    // ---- the search ----
    m_searchArea = new QWidget(this);
    auto* search = new QVBoxLayout(m_searchArea);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(8);
    // Null only when there is no controller; the focus node and the error observer below depend on
    // it.
    CustomerSelectionController* picker = m_c ? m_c->customerSelectionController : nullptr;
    m_search = new CustomSearchField({.onChanged =
                                          [this](const QString& text) {
                                              // An error left from an earlier entry is dropped as
                                              // soon as the user types, before the new search
                                              // starts.
                                              if (m_c)
                                                  m_c->customerSelectionController->mobileError.set(false);
                                              _searchCustomer(text);
                                          },
                                      .onClear = [this] { _clearSearch(); },
                                      .searchText = {this, searchText},
                                      .hint = QStringLiteral("Search Customer (Mobile, Name)"),
                                      .formatters = std::vector<TextInputFormatter>{},
                                      .focusNode = picker ? picker->mobileFocusNode : nullptr,
                                      .onTap =
                                          [this] {
                                              // Tapping a field that already holds text runs the
                                              // search again, which brings the results back
                                              // without any typing.
                                              if (!searchText.peek().trimmed().isEmpty())
                                                  _searchCustomer(searchText.peek());
                                          }},
                                     m_searchArea);
    m_search->setObjectName(QStringLiteral("customerSearchField"));
    search->addWidget(m_search);
    // With scrollFrom 0 the cap of 250 pixels holds for any number of rows, so a long result list
    // scrolls inside the box and does not stretch the card.
    m_resultBox = new JobsheetResultBox(250, 0, m_searchArea);
    m_resultBox->setObjectName(QStringLiteral("customerResults"));
    search->addWidget(m_resultBox);
    m_addNew = new JobsheetCardRow(QStringLiteral("Add New Customer"), JobsheetCardRow::Kind::Action, [this] {
        // Passes no id, which marks a new customer, along with the typed text, so the receiver can
        // use what the user has already entered.
        if (m_props.onAddOrEditCustomer)
            m_props.onAddOrEditCustomer(std::nullopt, searchText.peek().trimmed());
    }, m_searchArea);
    m_addNew->setObjectName(QStringLiteral("addNewCustomer"));
    search->addWidget(m_addNew);
    column->addWidget(m_searchArea);

    if (picker) {
        // The picker belongs to the controller, not to this card, so it is held through a QPointer
        // and checked on each run.
        bx::obx(m_search, [this, picker = QPointer(picker)] {
            if (picker)
                m_search->setError(picker->mobileError());
        });
    }
    bx::obx(this, [this] { _showState(); });
}

// Derives the whole look of the card from the current state, so handlers need not touch the
// widgets. A chosen customer shows the header and summary, no customer shows the search, and no
// customer on a read-only card hides the card altogether.
void JobsheetCustomerSelectionCard::_showState()
{
    if (!m_c) {
        hide();
        return;
    }
    // The state is read up here, ahead of the return for a chosen customer, so a run that ends
    // early has still read the selection, the results and showResults.
    const auto customer = m_c->selectedCustomer();
    const QList<CustomerListData> found = m_c->customerSelectionController->customerSearchResults();
    const bool results = showResults();
    // Any text other than blanks is enough to offer the add action, even when showAddNew is off.
    const bool addNew = showAddNew() || !searchText().trimmed().isEmpty();
    const bool locked = m_props.isReadOnly;

    setVisible(customer.has_value() || !locked);
    m_header->setVisible(customer.has_value());
    m_summary->setVisible(customer.has_value());
    m_searchArea->setVisible(!customer && !locked);
    if (customer) {
        const QString name = customer->username.value_or(QString()).trimmed();
        m_name->setText(name.isEmpty() ? QStringLiteral("Unknown Customer") : name);
        const QString code = customer->countryCode && !customer->countryCode->isEmpty() ? *customer->countryCode : QStringLiteral("+91");
        m_phone->setText(code + QLatin1Char(' ') + customer->phoneno.value_or(QString()));
        const QString address = addressSummary(*customer);
        m_address->setText(address);
        m_address->setVisible(!address.isEmpty());
        // The search area is already hidden as a whole at this point, so its rows and add button
        // can stay as they are.
        return;
    }
    // Both conditions are needed: showResults goes on as soon as a search starts, while the list
    // may still be empty.
    const bool showList = results && !found.isEmpty();
    m_resultBox->setVisible(showList);
    if (showList) {
        QList<QWidget*> rows;
        for (const CustomerListData& c : found) {
            const QString name = c.username.value_or(QString()).trimmed();
            const QString phone = c.phoneno.value_or(QString()).trimmed();
            // "+91" stands in for an absent or empty country code.
            const QString code = c.countryCode && !c.countryCode->isEmpty() ? *c.countryCode : QStringLiteral("+91");
            const QString address = addressSummary(c);
            // The lambda takes its own copy of the customer, because `found` is gone by the time
            // of the click. A missing phone gives an empty trailing text, so the country code is
            // not shown by itself.
            auto* row = new JobsheetResultRow({.title = name.isEmpty() ? QStringLiteral("Unknown") : name,
                                               .trailing = phone.isEmpty() ? QString() : code + QLatin1Char(' ') + phone,
                                               .subtitle = address},
                                              [this, c] { bx::startDetached(_selectCustomer(c), QStringLiteral("pick customer")); });
            row->setObjectName(QStringLiteral("customerResult"));
            rows << row;
        }
        m_resultBox->setRows(rows);
    }
    m_addNew->setVisible(addNew);
}

void JobsheetCustomerSelectionCard::_searchCustomer(const QString& text)
{
    // Once a customer is chosen, text changes must not start a search or open the results again.
    if (!m_c || m_c->selectedCustomer.peek())
        return;
    // Blank text closes the list and takes back the add flag without asking the server.
    if (text.trimmed().isEmpty()) {
        showResults.set(false);
        showAddNew.set(false);
        return;
    }
    // The picker waits for quiet typing before it asks the server.
    bx::startDetached(m_c->customerSelectionController->searchCustomerByPhone(
                          text, {.autoSelect = false, .forceSearch = true, .skipStaleCheck = true, .type = QStringLiteral("customer")}),
                      QStringLiteral("customer search"));
    // Both flags are set at once, without waiting for the answer. The add action appears right
    // away, and the list follows when the picker has results.
    showResults.set(true);
    showAddNew.set(true);
}

// The customer is taken by value so that the coroutine owns its copy: the row that started it,
// along with the copy in its lambda, may be deleted while the coroutine is suspended.
QCoro::Task<void> JobsheetCustomerSelectionCard::_selectCustomer(CustomerListData customer)
{
    const QPointer<GenericJobsheetController> c(m_c);
    if (!c)
        co_return;
    // The focus is dropped before the search area hides; otherwise Qt would pass it on to another
    // widget when the focused one disappears.
    unfocus(this);
    CustomerSelectionController* picker = c->customerSelectionController;
    // The selection is set before the fields are filled, and from here on _searchCustomer()
    // returns early.
    c->selectedCustomer.set(customer);
    picker->selectedCustomer.set(customer);
    showResults.set(false);
    const QString phone = customer.phoneno.value_or(QString());
    const QString name = customer.username.value_or(QString());
    // Phone, name and email are filled in as stored, while the address parts go through anyText()
    // and arrive trimmed. Absent values become empty text, so nothing from an earlier customer
    // stays behind.
    picker->mobile->setText(phone);
    picker->ownerName->setText(name);
    picker->email->setText(customer.email.value_or(QString()));
    picker->flatHouseNumberController->setText(anyText(customer.flatHouseNumber));
    picker->buildingSocietyNameController->setText(anyText(customer.buildingSocietyName));
    picker->wingController->setText(anyText(customer.wing));
    picker->areaController->setText(anyText(customer.area));
    picker->pincodeController->setText(anyText(customer.pinCode));
    picker->locationController->setText(anyText(customer.location));
    picker->addressController->setText(anyText(customer.address));
    picker->cityController->setText(anyText(customer.city));
    picker->stateController->setText(anyText(customer.state));
    picker->countryController->setText(anyText(customer.country));
    picker->mobileError.set(false);
    picker->ownerNameError.set(false);
    // The success marks depend on there being a value: a customer without a phone gets neither an
    // error nor a success mark for it.
    picker->mobileSuccess.set(!phone.isEmpty());
    picker->ownerNameSuccess.set(!name.isEmpty());
    // The callback comes last, when both controllers and all the fields already hold the new
    // customer. Nothing after the await uses the card.
    if (m_props.onCustomerSelected)
        co_await m_props.onCustomerSelected(customer);
}

// Serves both the clear action of the search field and the button in the summary, so it resets the
// typed text as well as the chosen customer.
void JobsheetCustomerSelectionCard::_clearSearch()
{
    if (!m_c)
        return;
    unfocus(this);
    searchText.set(QString());
    searchText.refresh();
    showResults.set(false);
    showAddNew.set(false);
    CustomerSelectionController* picker = m_c->customerSelectionController;
    m_c->selectedCustomer.set(std::nullopt);
    picker->selectedCustomer.set(std::nullopt);
    // Old matches have to go too: the next search turns showResults on before its answer is there,
    // and any left over would show up again for the new text.
    picker->customerSearchResults.set({});
    m_c->customerSearchResults.set({});
    // These are the same fields that _selectCustomer() fills. One added there must be added here
    // as well, or its old text would stay after a clear.
    for (TextEditingController* field : {picker->mobile, picker->ownerName, picker->email, picker->locationController, picker->addressController,
                                         picker->cityController, picker->stateController, picker->countryController,
                                         picker->flatHouseNumberController, picker->buildingSocietyNameController, picker->wingController,
                                         picker->areaController, picker->pincodeController})
        field->clear();
    // Puts phone and name back to neutral, with neither an error nor a success mark, as empty
    // fields here are not a mistake by the user.
    picker->mobileError.set(false);
    picker->mobileSuccess.set(false);
    picker->ownerNameError.set(false);
    picker->ownerNameSuccess.set(false);
}
