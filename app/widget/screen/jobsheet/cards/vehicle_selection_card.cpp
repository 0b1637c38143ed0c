/*
 * Turns typing in one search box into a picked vehicle or a request to add one. An edit passes
 * through onTyped, which mirrors the text into the form's controller and, from three characters
 * on, awaits the form's search handler before setting searchDone and showResults. Those flags and
 * the form's observables decide in _showResultArea whether matches, the add row or nothing stands
 * under the box. A tapped match goes to _selectVehicle, which writes the choice back to the form.
 * Searches and picks are coroutines that can outlast the card, so they check that it still exists
 * after waiting.
 */
#include "app/widget/screen/jobsheet/cards/vehicle_selection_card.h"

#include "app/core/logger_helper.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using jobsheet_cards::ownerLine;
using jobsheet_cards::present;
using jobsheet_cards::unfocus;
using jobsheet_cards::vehicleLine;

// Counts only a-z and A-Z; digits, spaces and letters of other scripts do not. "mh12" gives true,
// "12345 67890" gives false.
bool hasLatinLetter(const QString& text)
{
    for (const QChar c : text) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return true;
    }
    return false;
}

} // namespace

VehicleSelectionCard::VehicleSelectionCard(VehicleSelectionCardProps props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("vehicleSelectionCard"));
    _searchFocusNode = new FocusNode(this);
    // The controller is optional. The listener keeps searchText in step when the form itself
    // changes the text, and the set below picks up text that was there before the connection.
    if (m_props.vehicleNumberController) {
        textListener = connect(m_props.vehicleNumberController, &TextEditingController::textChanged, this,
                               [this](const QString& text) { searchText.set(text); });
        searchText.set(m_props.vehicleNumberController->text());
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Edit mode leaves before any child widget is built, so m_field, m_box and m_addNew stay null.
    // The first-frame reset is not scheduled either, which keeps it from wiping the vehicle loaded
    // with the card.
    if (m_props.isEditMode) {
        if (m_props.selectedVehicle.peek())
            searchDone.set(true);
        hide();
        return;
    }
    m_field = new CustomSearchField({.onChanged = [this](const QString& text) { onTyped(text); },
                                     .onClear = [this] { _clearAllSearchData(); },
                                     .searchText = {this, searchText},
                                     .hint = QStringLiteral("Vehicle Number, Mobile, Name"),
                                     .formatters = std::vector<TextInputFormatter>{AllCapsWithSpaceInputFormatter{}},
                                     .keyboardType = TextInputType::Text,
                                     .focusNode = _searchFocusNode},
                                    this);
    m_field->setObjectName(QStringLiteral("vehicleSearchField"));
    column->addWidget(m_field);
    bx::obx(m_field, [this] { m_field->setError(m_props.vehicleError.isBound() && m_props.vehicleError.value()); });

    m_box = new JobsheetResultBox(kListCap, kScrollFrom, this);
    m_box->setObjectName(QStringLiteral("vehicleResults"));
    column->addWidget(m_box);
    // The add request drops the current choice and raises the list-shown flag before the form's
    // handler runs. With "mh12ab1234" in the box the handler gets "MH12AB1234"; with digits alone
    // it gets no number.
    m_addNew = new JobsheetCardRow(QStringLiteral("Add New Vehicle"), JobsheetCardRow::Kind::Action, [this] {
        const QString typed = m_props.vehicleNumberController ? m_props.vehicleNumberController->text().trimmed() : QString();
        m_props.selectedVehicle.set(std::nullopt);
        if (m_props.vehicleListShown.isBound())
            m_props.vehicleListShown.set(true);
        // A typed mobile number is no vehicle number.
        if (m_props.onAddNewVehicle)
            m_props.onAddNewVehicle(hasLatinLetter(typed) ? std::optional<QString>(typed.toUpper()) : std::nullopt);
    }, this);
    m_addNew->setObjectName(QStringLiteral("addNewVehicle"));
    column->addWidget(m_addNew);
    bx::obx(this, [this] { _showResultArea(); });

    // The reset writes to observables shared with the form, so it waits until the frame is over,
    // when the card may already be gone. Focus waits too, because a widget still under
    // construction is not visible; focusRequested limits it to one request.
    bx::afterFrame(this, [self = QPointer(this)] {
        if (!self)
            return;
        self->_resetFormState();
        if (!self->focusRequested && self->isVisible()) {
            self->focusRequested = true;
            self->_searchFocusNode->requestFocus();
        }
    });
}

VehicleSelectionCard::~VehicleSelectionCard()
{
    // The listener writes to searchText, a member destroyed before the QObject base would drop the
    // connection by itself. Cutting it here keeps a late text change from reaching a dead member.
    if (textListener)
        disconnect(textListener);
}

void VehicleSelectionCard::_showResultArea()
{
    // Every observable is read up front, outside the conditions below. Read inside a
    // short-circuited condition, one could be skipped in a run and its next change would then not
    // bring the area up to date.
    const QList<GarageVehicleListData> vehicles = m_props.vehicles.isBound() ? m_props.vehicles.value() : QList<GarageVehicleListData>();
    const bool chosen = m_props.selectedVehicle.isBound() && m_props.selectedVehicle.value().has_value();
    const bool results = showResults();
    const qsizetype typed = searchText().size();
    const bool done = searchDone();
    const qint64 status = m_props.searchStatus.isBound() ? m_props.searchStatus.value() : 0;
    // List and add row exclude each other, and both need three characters. "AB1" with matches and
    // showResults set opens the list; "AB1" with a finished search, status 1, no matches and no
    // choice offers the add row; "AB" shows neither.
    const bool list = results && !vehicles.isEmpty() && typed >= 3;
    m_box->setVisible(list);
    if (list) {
        QList<QWidget*> rows;
        for (const GarageVehicleListData& v : vehicles) {
            const QString number = present(v.vehicleNumber);
            // The rows get no parent here and are handed to the box together. Each tap handler
            // holds its own copy of the vehicle, so it still works after the form replaces the
            // list.
            auto* row = new JobsheetResultRow({.title = number.isEmpty() ? QStringLiteral("Unknown") : number,
                                               .trailing = vehicleLine(v),
                                               .subtitle = ownerLine(v)},
                                              [this, v] { bx::startDetached(_selectVehicle(v), QStringLiteral("pick vehicle")); });
            row->setObjectName(QStringLiteral("vehicleResult"));
            rows << row;
        }
        m_box->setRows(rows);
    }
    // A form that adds no vehicles offers no add row.
    m_addNew->setVisible(m_props.onAddNewVehicle && !list && !chosen && done && status == 1 && vehicles.isEmpty() && typed >= 3);
}

void VehicleSelectionCard::_clearValidationActive()
{
    // A pending submit keeps its error marks until the next submit.
    if (!FormValidationUX::submitAttempted().peek() && m_props.setValidationActive)
        m_props.setValidationActive(false);
}

void VehicleSelectionCard::onTyped(const QString& text)
{
    // Text the controller already holds is not written again, which spares a second change signal
    // for the same edit.
    if (m_props.vehicleNumberController && m_props.vehicleNumberController->text() != text)
        m_props.vehicleNumberController->setText(text);
    // Set directly as well, since without a controller there is no listener to do it.
    searchText.set(text);
    if (m_props.vehicleTyping.isBound())
        m_props.vehicleTyping.set(true);
    _clearValidationActive();
    if (m_props.vehicleError.isBound())
        m_props.vehicleError.set(false);
    // Typing does not undo an earlier pick, so the success mark stays for as long as a vehicle is
    // selected.
    if (m_props.vehicleSuccess.isBound())
        m_props.vehicleSuccess.set(m_props.selectedVehicle.peek().has_value());
    if (text.size() >= 3) {
        bx::startDetached(_searchVehicleByNumber(text), QStringLiteral("vehicle search"));
    } else if (!text.isEmpty()) {
        // One or two characters hide both the list and the add row. A search already running is
        // not stopped: if "ABC" is cut to "AB", its reply finds a different text and leaves the
        // list closed.
        showResults.set(false);
        searchDone.set(false);
    } else {
        unfocus(this);
        // An emptied box counts as a full clear, so the form's choice and list go too, not just
        // the text.
        _clearAllSearchData();
    }
}

// Takes the text by value because the task runs detached and outlives the caller's string.
QCoro::Task<void> VehicleSelectionCard::_searchVehicleByNumber(QString text)
{
    const QPointer<VehicleSelectionCard> self(this);
    // Latest wins: a search overtaken by a newer one leaves the list and the flags to it.
    const quint64 generation = ++m_searches;
    // Takes the add row away while the answer is pending; otherwise a vehicle could be offered as
    // new before the search has looked for it.
    searchDone.set(false);
    try {
        if (m_props.onSearchVehicleByNumber)
            co_await m_props.onSearchVehicleByNumber(text);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error searching vehicle: ") + QString::fromUtf8(e.what()));
        // The card is tested before m_searches is read, as that member is gone with the card. A
        // failed search still counts as done, but it does not change showResults.
        if (self && generation == m_searches)
            searchDone.set(true);
        co_return;
    }
    if (!self || generation != m_searches)
        co_return;
    searchDone.set(true);
    // Both sides are trimmed and upper-cased before the comparison, so " mh12" and "MH12" count as
    // the same text.
    const QString now = m_props.vehicleNumberController ? m_props.vehicleNumberController->text().trimmed().toUpper() : QString();
    // A reply to an older text never opens the list.
    showResults.set(!m_props.vehicles.peek().isEmpty() && !m_props.selectedVehicle.peek() && now == text.trimmed().toUpper());
}

QCoro::Task<void> VehicleSelectionCard::_selectVehicle(GarageVehicleListData vehicle)
{
    const QPointer<VehicleSelectionCard> self(this);
    unfocus(this);
    // The choice is stored before the text changes, so the area already sees a chosen vehicle when
    // the new number reaches searchText, and offers no add row.
    m_props.selectedVehicle.set(vehicle);
    showResults.set(false);
    if (m_props.vehicleNumberController)
        m_props.vehicleNumberController->setText(vehicle.vehicleNumber.value_or(QString()));
    if (m_props.vehicleError.isBound())
        m_props.vehicleError.set(false);
    if (m_props.vehicleSuccess.isBound())
        m_props.vehicleSuccess.set(true);
    if (m_props.vehicleTyping.isBound())
        m_props.vehicleTyping.set(true);
    _clearValidationActive();
    const QString phone = present(vehicle.phoneno);
    // Stays false when the owner has no phone, the form has no owner search, or that search
    // throws. In these cases the list is set to the picked vehicle alone, so it is never left with
    // the matches of the earlier search.
    bool listed = false;
    if (!phone.isEmpty() && m_props.onSearchOwnerVehicles) {
        try {
            co_await m_props.onSearchOwnerVehicles(phone);
            listed = true;
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error searching vehicle: ") + QString::fromUtf8(e.what()));
        }
    }
    if (!self)
        co_return;
    if (!listed && m_props.vehicles.isBound())
        m_props.vehicles.set({vehicle});
    // The form finishes its own work on the pick before the list-shown flag goes up. The card is
    // checked once more in between, because this wait can outlast it too.
    if (m_props.onVehicleSelected)
        co_await m_props.onVehicleSelected(vehicle);
    if (!self)
        co_return;
    if (m_props.vehicleListShown.isBound())
        m_props.vehicleListShown.set(true);
}

void VehicleSelectionCard::_clearListAfterFrame()
{
    bx::afterFrame(this, [self = QPointer(this)] {
        if (!self)
            return;
        // List and choice are emptied before onClear, so the form's handler finds both already
        // blank.
        self->m_props.vehicles.set({});
        self->m_props.selectedVehicle.set(std::nullopt);
        if (self->m_props.onClear)
            self->m_props.onClear();
    });
}

// Lighter than _clearAllSearchData: the controller's text and the error and success marks stay as
// they are.
void VehicleSelectionCard::_resetFormState()
{
    searchDone.set(false);
    showResults.set(false);
    m_props.selectedVehicle.set(std::nullopt);
    searchText.set(QString());
    if (m_props.vehicleListShown.isBound())
        m_props.vehicleListShown.set(false);
    _clearListAfterFrame();
}

void VehicleSelectionCard::_clearAllSearchData()
{
    if (m_props.vehicleError.isBound())
        m_props.vehicleError.set(false);
    if (m_props.vehicleSuccess.isBound())
        m_props.vehicleSuccess.set(false);
    searchDone.set(false);
    showResults.set(false);
    m_props.selectedVehicle.set(std::nullopt);
    // Clearing the controller also defeats a search still running: its reply compares its text
    // with an empty box and keeps the list shut.
    if (m_props.vehicleNumberController)
        m_props.vehicleNumberController->clear();
    searchText.set(QString());
    if (m_props.vehicleListShown.isBound())
        m_props.vehicleListShown.set(false);
    _clearListAfterFrame();
}
