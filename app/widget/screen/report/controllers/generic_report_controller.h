#pragma once
// The work and payment report's controller as far as the shells use it: the report tab the
// page shows (in the owner's layout 1 is the work report, in the employee's 0 is).

#include "platform/state/rx.h"

#include <QObject>

struct GarageShopEmployeeReportData;
struct GarageShopEmployeeReportEntity;

template <class Data, class Entity>
class GenericReportController : public QObject {
public:
    static constexpr bool kSessionScoped = true;
    explicit GenericReportController(QObject* parent = nullptr) : QObject(parent) {}

    bx::Rx<int> selectedReportTab{0};
};

using GarageShopEmployeeReportController = GenericReportController<GarageShopEmployeeReportData, GarageShopEmployeeReportEntity>;
