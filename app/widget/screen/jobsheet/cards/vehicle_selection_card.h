#pragma once
// The vehicle search of a new job card: one field that finds a vehicle by its number, or by
// the owner's mobile number or name, its results, and "Add New Vehicle" when nothing is found.
// It shows nothing while an existing card is edited.

#include "app/models/entity/garage_vehicle_list_entity.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QWidget>

#include <functional>
#include <optional>

class BorderTextField;
class TextEditingController;
class QVBoxLayout;

struct VehicleSelectionCardProps {
    TextEditingController* numberField = nullptr;
    bx::BoundField<bool> vehicleError{};
    bx::BoundField<bool> vehicleSuccess{};
    bx::BoundField<bool> isTyping{};
    std::function<void(bool)> setValidationActive{};
    bx::BoundField<std::optional<GarageVehicleListData>> selectedVehicle{};
    bx::BoundField<QList<GarageVehicleListData>> vehicles{};
    bx::Bound<qint64> searchStatus{};
    std::function<QCoro::Task<void>(QString)> onSearchByNumber{};
    std::function<QCoro::Task<void>(QString)> onSearchByPhone{};
    std::function<void()> onClear{};
    std::function<QCoro::Task<void>(GarageVehicleListData)> onVehicleSelected{};
    std::function<void(std::optional<QString>)> onAddNewVehicle{};
    bool isEditMode = false;
};

class VehicleSelectionCard : public QWidget {
    Q_OBJECT
public:
    explicit VehicleSelectionCard(VehicleSelectionCardProps props, QWidget* parent = nullptr);

    bx::Rx<bool> isSearching{false}, hasSearched{false}, showResults{false};
    bx::Rx<QString> searchText;
    BorderTextField* searchField() const { return m_field; }

    // The typed text as the user changed it.
    void onTyped(const QString& text);
    QCoro::Task<void> pick(GarageVehicleListData vehicle);

private:
    void _resetFormState();
    void _clearAllSearchData();
    // After the frame: the list and the choice emptied, then onClear.
    void _clearListAfterFrame();
    QCoro::Task<void> _search(QString text);
    void _showRows();

    VehicleSelectionCardProps m_props;
    BorderTextField* m_field = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_addNew = nullptr;
    bool didRequestFocus = false;
};
