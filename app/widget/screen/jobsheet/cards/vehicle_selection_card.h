#pragma once
// The vehicle search of a new job card: one box that finds a vehicle by its number, or by
// the owner's mobile number or name, the matches under it, and "Add New Vehicle" when nothing
// matches. The card owns no data: every observable and action is handed in by its form. It
// shows nothing while an existing card is edited.

#include "app/models/entity/garage_vehicle_list_entity.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QWidget>

#include <functional>
#include <optional>

class CustomSearchField;
class FocusNode;
class JobsheetResultBox;
class QPushButton;
class TextEditingController;

struct VehicleSelectionCardProps {
    TextEditingController* vehicleNumberController = nullptr;
    bx::BoundField<bool> vehicleError{};
    bx::BoundField<bool> vehicleSuccess{};
    bx::BoundField<bool> vehicleTyping{};
    // Clears the form's validation-active flag (kept while a submit is pending).
    std::function<void(bool)> setValidationActive{};
    bx::BoundField<std::optional<GarageVehicleListData>> selectedVehicle{};
    bx::BoundField<QList<GarageVehicleListData>> vehicles{};
    bx::Bound<qint64> searchStatus{};
    // Raised after a pick or an add request, lowered on reset and clear.
    bx::BoundField<bool> vehicleListShown{};
    std::function<QCoro::Task<void>(QString)> onSearchVehicleByNumber{};
    std::function<QCoro::Task<void>(QString)> onSearchOwnerVehicles{};
    std::function<void()> onClear{};
    std::function<QCoro::Task<void>(GarageVehicleListData)> onVehicleSelected{};
    std::function<void(std::optional<QString>)> onAddNewVehicle{};
    bool isEditMode = false;
};

class VehicleSelectionCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListCap = 230;
    static constexpr int kScrollFrom = 5;

    explicit VehicleSelectionCard(VehicleSelectionCardProps props, QWidget* parent = nullptr);
    ~VehicleSelectionCard() override;

    bx::Rx<QString> searchText;
    bx::Rx<bool> searchDone{false};
    bx::Rx<bool> showResults{false};

    CustomSearchField* searchField() const { return m_field; }
    JobsheetResultBox* resultBox() const { return m_box; }
    QPushButton* addNewButton() const { return m_addNew; }

    // The box's edit with its new text.
    void onTyped(const QString& text);
    QCoro::Task<void> _searchVehicleByNumber(QString text);
    QCoro::Task<void> _selectVehicle(GarageVehicleListData vehicle);
    void _resetFormState();
    void _clearAllSearchData();

private:
    // After the frame: the list and the choice emptied, then onClear.
    void _clearListAfterFrame();
    void _showResultArea();
    void _clearValidationActive();

    VehicleSelectionCardProps m_props;
    FocusNode* _searchFocusNode = nullptr;
    QMetaObject::Connection textListener;
    bool focusRequested = false;
    quint64 m_searches = 0;
    CustomSearchField* m_field = nullptr;
    JobsheetResultBox* m_box = nullptr;
    QPushButton* m_addNew = nullptr;
};
