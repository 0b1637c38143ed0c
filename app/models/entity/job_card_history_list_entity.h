/*
 * Models one page of past job cards, each with its amounts, reminder data and customer, read
 * through fromJson() and written back through toJson().
 */
#pragma once
// Reply of the past job cards of a vehicle or a customer (`repair_history_list`).

#include "app/models/json/record.h"

struct JobCardHistoryListRepairHistoryShopcustomer {
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;

    static JobCardHistoryListRepairHistoryShopcustomer fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct JobCardHistoryListRepairHistory {
    std::optional<qint64> id;
    std::optional<QString> invoiceNumber;
    std::optional<qint64> profileId;
    std::optional<qint64> customerId;
    std::optional<qint64> vehicleId;
    // A number, unlike meterReading, which is text and must be converted before the two are
    // compared.
    std::optional<qint64> reminderKm;
    std::optional<QString> status;
    std::optional<QString> reminderStatus;
    std::optional<QString> meterReading;
    std::optional<QString> date;
    // Amounts are binary doubles, where 0.1 + 0.2 does not equal 0.3 exactly, so round before
    // testing for equality.
    std::optional<double> totalAmount;
    std::optional<double> advanceAmount;
    std::optional<double> totalPaid;
    // Read from the reply on its own, not computed from the total and the paid amounts, so
    // changing one of those leaves it as it was.
    std::optional<double> dueAmount;
    std::optional<QString> invoiceUrl;
    std::optional<qint64> nextReminderKm;
    std::optional<QString> createdDate;
    std::optional<QString> reminderDate;
    // Convert this before sorting or comparing: as text, "10" comes before "9".
    std::optional<QString> daysUntilReminder;
    std::optional<QString> timeAgo;
    bx::json::AnyValue qrUrl;
    // Test this before reading the name or phone number, since a card can exist without a customer
    // block.
    std::optional<JobCardHistoryListRepairHistoryShopcustomer> shopcustomer;

    static JobCardHistoryListRepairHistory fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct JobCardHistoryListEntity {
    // The entity has no status member, so a caller can judge the reply only by which of these
    // three fields are set.
    std::optional<qint64> totalPage;
    std::optional<QList<JobCardHistoryListRepairHistory>> repairHistory;
    std::optional<QString> message;

    static JobCardHistoryListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
