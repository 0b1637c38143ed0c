#pragma once
// Reply of `attendance_employee_list` and of `attendance_report`. Read strictly: a value of
// another JSON type than its field's fails the whole reply. The reply carries no `message`.

#include "app/models/json/record.h"

// One check-in and check-out pair; `check_out_time` is "-" while still checked in.
struct AttendenceEmlpoyeeListDataCheckInHistory {
    std::optional<QString> checkInTime;
    std::optional<QString> checkOutTime;
    std::optional<QString> totalWorkHours;

    static AttendenceEmlpoyeeListDataCheckInHistory fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One employee's attendance of one day.
struct AttendenceEmlpoyeeListData {
    std::optional<qint64> userId;
    std::optional<QString> name;
    std::optional<QString> role;
    std::optional<QString> status;
    std::optional<QString> date;
    std::optional<qint64> isCheckIn; // 1 while checked in
    std::optional<QList<AttendenceEmlpoyeeListDataCheckInHistory>> checkInHistory;
    std::optional<QString> totalWorkTime;
    std::optional<QString> totalBreakTime;

    static AttendenceEmlpoyeeListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct AttendenceEmlpoyeeListResponse {
    std::optional<qint64> status;
    std::optional<QList<AttendenceEmlpoyeeListData>> data;

    static AttendenceEmlpoyeeListResponse fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
