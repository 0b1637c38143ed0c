#include "app/widget/screen/jobsheet/cards/jobsheet_vehicle_list_widget.h"

#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "platform/state/worker.h"

#include <QVBoxLayout>

JobsheetVehicleListWidget::JobsheetVehicleListWidget(JobsheetVehicleListProps props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("jobsheetVehicleList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, m_props.topPadding.value_or(8), 0, 0);
    column->setSpacing(6);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Customer vehicles")));
    auto* rows = new QWidget(this);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    column->addWidget(rows);
    if (!m_props.isEditMode) {
        auto* add = new JobsheetCardRow(QStringLiteral("Add Vehicle"), JobsheetCardRow::Kind::Action, [this] {
            if (QWidget* focused = window()->focusWidget())
                focused->clearFocus();
            m_props.selectedVehicle.set(std::nullopt);
            if (m_props.onAddVehicle)
                m_props.onAddVehicle();
        }, this);
        add->setObjectName(QStringLiteral("addVehicleRow"));
        column->addWidget(add);
    }
    bx::obx(this, [this] { _showRows(); });
}

QList<GarageVehicleListData> JobsheetVehicleListWidget::shownVehicles() const
{
    QList<GarageVehicleListData> shown = m_props.vehicles.peek();
    const auto selected = m_props.selectedVehicle.peek();
    if (selected) {
        bool listed = false;
        for (const GarageVehicleListData& v : shown)
            listed = listed || v.id == selected->id;
        if (!listed)
            shown.prepend(*selected);
    }
    return shown;
}

void JobsheetVehicleListWidget::_showRows()
{
    m_props.vehicles.value();
    const auto selected = m_props.selectedVehicle.value();
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const QList<GarageVehicleListData> shown = shownVehicles();
    for (const GarageVehicleListData& v : shown) {
        const bool isSelected = selected && selected->id == v.id;
        QString text = v.vehicleNumber.value_or(QStringLiteral("Unknown"));
        if (v.vehicleName && !v.vehicleName->isEmpty())
            text += QStringLiteral("  ") + *v.vehicleName;
        if (isSelected)
            text = QStringLiteral("✓ ") + text;
        auto* row = new JobsheetCardRow(text, JobsheetCardRow::Kind::Item, [this, v] {
            if (QWidget* focused = window()->focusWidget())
                focused->clearFocus();
            m_props.selectedVehicle.set(v);
            if (m_props.onVehicleSelected)
                m_props.onVehicleSelected(v);
        });
        row->setObjectName(QStringLiteral("vehicleRow"));
        m_rows->addWidget(row);
    }
    setVisible(!shown.isEmpty());
}
