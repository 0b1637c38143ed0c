#include "app/widget/screen/jobsheet/cards/vehicle_selection_card.h"

#include "app/utils/logger_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString rowText(const GarageVehicleListData& v)
{
    QStringList parts{v.vehicleNumber.value_or(QStringLiteral("Unknown"))};
    for (const auto& part : {v.companyBrand, v.vehicleName, v.vehicleModel}) {
        if (part && !part->trimmed().isEmpty())
            parts << part->trimmed();
    }
    QString owner = v.username.value_or(QString()).trimmed();
    const QString phone = v.phoneno.value_or(QString()).trimmed();
    if (!phone.isEmpty())
        owner += QStringLiteral(" · ") + v.countryCode.value_or(QStringLiteral("+91")) + QLatin1Char(' ') + phone;
    return parts.join(QStringLiteral("  ")) + (owner.isEmpty() ? QString() : QStringLiteral("\n") + owner);
}

bool hasLetter(const QString& text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

} // namespace

VehicleSelectionCard::VehicleSelectionCard(VehicleSelectionCardProps props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("vehicleSelectionCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (m_props.isEditMode) {
        if (m_props.selectedVehicle.peek())
            hasSearched.set(true);
        hide();
        return;
    }
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Vehicle")));
    m_field = new BorderTextField({.controller = m_props.numberField,
                                   .label = QStringLiteral("Vehicle"),
                                   .hint = QStringLiteral("Vehicle Number, Mobile, Name"),
                                   .onChanged = [this](const QString& text) { onTyped(text); }},
                                  this);
    m_field->setObjectName(QStringLiteral("vehicleSearchField"));
    column->addWidget(m_field);
    bx::obx(m_field, [this] {
        const bool error = m_props.vehicleError.isBound() && m_props.vehicleError.value();
        const bool valid = m_props.vehicleSuccess.isBound() && m_props.vehicleSuccess.value();
        m_field->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = valid;
        });
    });
    if (m_props.numberField) {
        connect(m_props.numberField, &TextEditingController::textChanged, this, [this](const QString& text) { searchText.set(text); });
        searchText.set(m_props.numberField->text());
    }

    m_results = new QWidget(this);
    m_results->setObjectName(QStringLiteral("vehicleResults"));
    m_rows = new QVBoxLayout(m_results);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    column->addWidget(m_results);
    m_addNew = new JobsheetCardRow(QStringLiteral("Add New Vehicle"), JobsheetCardRow::Kind::Action, [this] {
        const QString typed = m_props.numberField ? m_props.numberField->text().trimmed() : QString();
        m_props.selectedVehicle.set(std::nullopt);
        if (m_props.onAddNewVehicle)
            m_props.onAddNewVehicle(hasLetter(typed) ? std::optional<QString>(typed.toUpper()) : std::nullopt);
    }, this);
    m_addNew->setObjectName(QStringLiteral("addNewVehicle"));
    column->addWidget(m_addNew);
    bx::obx(this, [this] { _showRows(); });

    bx::afterFrame(this, [self = QPointer(this)] {
        if (!self)
            return;
        self->_resetFormState();
        if (!self->didRequestFocus) {
            self->didRequestFocus = true;
            self->m_field->requestFocus();
        }
    });
}

void VehicleSelectionCard::_showRows()
{
    const QList<GarageVehicleListData> vehicles = m_props.vehicles.isBound() ? m_props.vehicles.value() : QList<GarageVehicleListData>();
    const bool selected = m_props.selectedVehicle.isBound() && m_props.selectedVehicle.value().has_value();
    const bool results = showResults();
    const QString text = searchText().trimmed();
    const bool searched = hasSearched();
    const qint64 status = m_props.searchStatus.isBound() ? m_props.searchStatus.value() : 0;
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const bool shows = results && text.size() >= 3 && !vehicles.isEmpty() && !selected;
    m_results->setVisible(shows);
    if (shows) {
        for (const GarageVehicleListData& v : vehicles) {
            auto* row = new JobsheetCardRow(rowText(v), JobsheetCardRow::Kind::Item, [this, v] {
                bx::startDetached(pick(v), QStringLiteral("pick vehicle"));
            }, m_results);
            row->setObjectName(QStringLiteral("vehicleResult"));
            m_rows->addWidget(row);
        }
    }
    m_addNew->setVisible(!selected && searched && status == 1 && vehicles.isEmpty() && text.size() >= 3);
}

void VehicleSelectionCard::onTyped(const QString& text)
{
    searchText.set(text);
    if (m_props.isTyping.isBound())
        m_props.isTyping.set(true);
    if (!FormValidationUX::submitAttempted().peek() && m_props.setValidationActive)
        m_props.setValidationActive(false);
    if (m_props.vehicleError.isBound())
        m_props.vehicleError.set(false);
    if (m_props.vehicleSuccess.isBound())
        m_props.vehicleSuccess.set(m_props.selectedVehicle.peek().has_value());
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (QWidget* focused = window()->focusWidget())
            focused->clearFocus();
        _clearAllSearchData();
        return;
    }
    if (trimmed.size() >= 3)
        bx::startDetached(_search(trimmed), QStringLiteral("vehicle search"));
    else
        showResults.set(false);
}

QCoro::Task<void> VehicleSelectionCard::_search(QString text)
{
    const QPointer<VehicleSelectionCard> self(this);
    isSearching.set(true);
    try {
        if (m_props.onSearchByNumber)
            co_await m_props.onSearchByNumber(text);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error searching vehicle: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    isSearching.set(false);
    hasSearched.set(true);
    const QString now = m_props.numberField ? m_props.numberField->text().trimmed().toUpper() : QString();
    showResults.set(!m_props.vehicles.peek().isEmpty() && !m_props.selectedVehicle.peek() && now == text.trimmed().toUpper());
}

QCoro::Task<void> VehicleSelectionCard::pick(GarageVehicleListData vehicle)
{
    const QPointer<VehicleSelectionCard> self(this);
    if (QWidget* focused = window()->focusWidget())
        focused->clearFocus();
    m_props.selectedVehicle.set(vehicle);
    showResults.set(false);
    if (m_props.numberField)
        m_props.numberField->setText(vehicle.vehicleNumber.value_or(QString()));
    if (m_props.vehicleError.isBound())
        m_props.vehicleError.set(false);
    if (m_props.vehicleSuccess.isBound())
        m_props.vehicleSuccess.set(true);
    if (m_props.isTyping.isBound())
        m_props.isTyping.set(true);
    if (!FormValidationUX::submitAttempted().peek() && m_props.setValidationActive)
        m_props.setValidationActive(false);
    const QString phone = vehicle.phoneno.value_or(QString()).trimmed();
    bool listed = false;
    if (!phone.isEmpty() && m_props.onSearchByPhone) {
        try {
            co_await m_props.onSearchByPhone(phone);
            listed = true;
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error searching vehicle: ") + QString::fromUtf8(e.what()));
        }
    }
    if (!self)
        co_return;
    if (!listed && m_props.vehicles.isBound())
        m_props.vehicles.set({vehicle});
    if (m_props.onVehicleSelected)
        co_await m_props.onVehicleSelected(vehicle);
}

void VehicleSelectionCard::_clearListAfterFrame()
{
    bx::afterFrame(this, [self = QPointer(this)] {
        if (!self)
            return;
        self->m_props.vehicles.set({});
        self->m_props.selectedVehicle.set(std::nullopt);
        if (self->m_props.onClear)
            self->m_props.onClear();
    });
}

void VehicleSelectionCard::_resetFormState()
{
    isSearching.set(false);
    hasSearched.set(false);
    showResults.set(false);
    m_props.selectedVehicle.set(std::nullopt);
    searchText.set(QString());
    _clearListAfterFrame();
}

void VehicleSelectionCard::_clearAllSearchData()
{
    if (m_props.vehicleError.isBound())
        m_props.vehicleError.set(false);
    if (m_props.vehicleSuccess.isBound())
        m_props.vehicleSuccess.set(false);
    hasSearched.set(false);
    showResults.set(false);
    m_props.selectedVehicle.set(std::nullopt);
    if (m_props.numberField)
        m_props.numberField->clear();
    searchText.set(QString());
    _clearListAfterFrame();
}
