#pragma once
// The short list of one owner's vehicles under the owner section of the vehicle form: a radio
// row per vehicle (number; brand, name and model; owner and phone) and, while the caller's
// query allows it, the row that goes back to entering a new vehicle. It keeps no data: the
// rows and the chosen id are the caller's observables, and each choice goes out through the
// callbacks (load first, then the choice; neither awaited).
//
//   new VehicleListWidget({.vehicles = {lists, lists->vehicleList}, .selectedVehicleId = currentId,
//                          .canAddNewVehicle = [c] { return c->isEditMode(); }, ...});

#include "app/models/entity/garage_vehicle_list_entity.h"
#include "platform/state/bound.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

class VehicleListWidget : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bx::Bound<QList<GarageVehicleListData>> vehicles{};
        bx::BoundField<std::optional<QString>> selectedVehicleId{};
        // Asked at every rebuild of the add row; the observables it reads rebuild that row.
        std::function<bool()> canAddNewVehicle{};
        std::function<void(const QString&)> onVehicleSelected{};
        std::function<void()> onAddNewVehicle{};
        std::function<void(const QString&)> onLoadVehicle{};
    };
    // From this many rows on they scroll inside a box at most kScrollHeight high.
    static constexpr int kScrollFrom = 5;
    static constexpr int kScrollHeight = 200;

    explicit VehicleListWidget(Props props, QWidget* parent = nullptr);

    // Every word's first character in capitals and the rest in small letters, split at single
    // blanks (so leading, trailing and repeated blanks stay); "" for a blank text.
    static QString _capitalizeWords(const QString& text);
    // The three lines of a row: number ("Unknown" without one), the capitalised brand, name and
    // model, and the owner with " · " and the phone (a missing code read as "+91").
    static QString numberLine(const GarageVehicleListData& v);
    static QString detailLine(const GarageVehicleListData& v);
    static QString ownerLine(const GarageVehicleListData& v);

    // A row tap: the id is set, then loaded, then reported.
    void chooseRow(int index);
    void tapAddNewVehicle();
    int rowCount() const;
    QWidget* rowWidget(int index) const;
    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* addNewRow() const { return m_addRow; }

private:
    void rebuild();
    void choose(const std::optional<QString>& id);
    QWidget* buildRow(const GarageVehicleListData& v, int index, const std::optional<QString>& chosen);

    Props m_props;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_addRow;
    QList<QPointer<QWidget>> m_rows;
    QList<GarageVehicleListData> m_shown;
};
