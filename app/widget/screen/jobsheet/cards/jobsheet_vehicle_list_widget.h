#pragma once
// "Customer vehicles": the vehicles of the card's customer, the selected one first when it is
// not listed, with "Add New Vehicle" outside edit mode. Nothing shows while the list is empty
// and no vehicle is selected. The view keeps no state: it reads and writes what it is given.

#include "app/models/entity/garage_vehicle_list_entity.h"
#include "platform/state/bound.h"

#include <QWidget>

#include <functional>
#include <optional>

class JobsheetResultBox;
class QPushButton;

struct JobsheetVehicleListProps {
    bx::Bound<QList<GarageVehicleListData>> vehicles{};
    bx::BoundField<std::optional<GarageVehicleListData>> selectedVehicle{};
    bool isEditMode = false;
    std::function<void(GarageVehicleListData)> onVehicleSelected{};
    std::function<void()> onAddNewVehicle{};
    std::optional<int> topPadding{};
};

class JobsheetVehicleListWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListCap = 200;
    static constexpr int kScrollFrom = 5;

    explicit JobsheetVehicleListWidget(JobsheetVehicleListProps props, QWidget* parent = nullptr);

    // `id` + "_" + `user_id`, else the owner's name: one vehicle listed for two owners is two rows.
    static QString rowIdentity(const GarageVehicleListData& vehicle);
    // The rows as shown, in order.
    QList<GarageVehicleListData> shownVehicles() const;
    JobsheetResultBox* resultBox() const { return m_box; }
    QPushButton* addRow() const { return m_add; }

private:
    void _showRows();

    JobsheetVehicleListProps m_props;
    JobsheetResultBox* m_box = nullptr;
    QPushButton* m_add = nullptr;
};
