#pragma once
// "Customer vehicles": the vehicles of the card's customer, the selected one first, with an
// add row outside edit mode. Nothing shows while the list is empty and no vehicle is selected.

#include "app/models/entity/garage_vehicle_list_entity.h"
#include "platform/state/bound.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

struct JobsheetVehicleListProps {
    bx::Bound<QList<GarageVehicleListData>> vehicles{};
    bx::BoundField<std::optional<GarageVehicleListData>> selectedVehicle{};
    bool isEditMode = false;
    std::function<void(GarageVehicleListData)> onVehicleSelected{};
    std::function<void()> onAddVehicle{};
    std::optional<int> topPadding{};
};

class JobsheetVehicleListWidget : public QWidget {
    Q_OBJECT
public:
    explicit JobsheetVehicleListWidget(JobsheetVehicleListProps props, QWidget* parent = nullptr);

    // The rows as shown, in order.
    QList<GarageVehicleListData> shownVehicles() const;

private:
    void _showRows();

    JobsheetVehicleListProps m_props;
    QVBoxLayout* m_rows = nullptr;
};
