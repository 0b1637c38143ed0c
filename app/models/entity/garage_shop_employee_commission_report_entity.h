#pragma once
// Reply of `garage_shop_employee_commission_report`: per-employee totals and a page of job cards
// with the commission earned on them. The job data nested in a job card is the delivery
// report's, under both names; the job card and its two kinds of line are records of their own.

#include "app/models/entity/garage_shop_employee_report_entity.h"

using GarageShopEmployeeCommissionReportDataProfileInfo = GarageShopEmployeeReportDataProfileInfo;
using GarageShopEmployeeCommissionReportDataProfileInfoImages = GarageShopEmployeeReportDataProfileInfoImages;
using GarageShopEmployeeCommissionReportDataProfileInfoPartners = GarageShopEmployeeReportDataProfileInfoPartners;
using GarageShopEmployeeCommissionReportDataVehicleInfo = GarageShopEmployeeReportDataVehicleInfo;
using GarageShopEmployeeCommissionReportDataAssigneemployee = GarageShopEmployeeReportDataAssigneemployee;
using GarageShopEmployeeCommissionReportDataShopcustomer = GarageShopEmployeeReportDataShopcustomer;
using GarageShopEmployeeCommissionReportDataShopproduct = GarageShopEmployeeReportDataShopproduct;
using GarageShopEmployeeCommissionReportDataShopproductProductImage = GarageShopEmployeeReportDataShopproductProductImage;
using GarageShopEmployeeCommissionReportDataShopproductProductSpecification = GarageShopEmployeeReportDataShopproductProductSpecification;
using GarageShopEmployeeCommissionReportDataJobsheetServiceEmployeeCommission = GarageShopEmployeeReportDataJobsheetServiceEmployeeCommission;
using GarageShopEmployeeCommissionReportDataJobsheetProductEmployeeCommission = GarageShopEmployeeReportDataJobsheetProductEmployeeCommission;
using GarageShopEmployeeCommissionReportDataJobsheetComplaints = GarageShopEmployeeReportDataJobsheetComplaints;
using GarageShopEmployeeCommissionReportDataJobsheetImages = GarageShopEmployeeReportDataJobsheetImages;
using GarageShopEmployeeCommissionReportDataJobsheetAdvancePayments = GarageShopEmployeeReportDataJobsheetAdvancePayments;
using GarageShopEmployeeCommissionReportDataJobsheetReceivedPayments = GarageShopEmployeeReportDataJobsheetReceivedPayments;
using GarageShopEmployeeCommissionReportDataJobsheetDiscountPayments = GarageShopEmployeeReportDataJobsheetDiscountPayments;

// A service line; the price stays empty when the reply has no readable one.
struct GarageShopEmployeeCommissionReportDataJobsheetService {
    std::optional<qint64> serviceId;
    std::optional<QString> serviceName;
    std::optional<double> price;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetServiceEmployeeCommission>> employeeCommission;

    static GarageShopEmployeeCommissionReportDataJobsheetService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopEmployeeCommissionReportDataJobsheetProduct {
    std::optional<qint64> productId;
    std::optional<QString> name;
    std::optional<double> price;
    bx::json::AnyValue quantity;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetProductEmployeeCommission>> employeeCommission;

    static GarageShopEmployeeCommissionReportDataJobsheetProduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One job card of the report (61 keys): the delivery job card's, with the commissions on its
// services and products, and distances that stay empty when the reply has none.
struct GarageShopEmployeeCommissionReportData : ReportJobCardAccess {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    bx::json::AnyValue serviceId;
    bx::json::AnyValue productId;
    std::optional<qint64> customerId;
    bx::json::AnyValue garageEmployeeId;
    std::optional<QString> invoiceNumber;
    std::optional<QString> estimateNumber;
    std::optional<QString> jobCardNumber;
    std::optional<QString> status;
    std::optional<QString> deliveryDate;
    std::optional<QString> createdAt;
    std::optional<qint64> reminderMonthId;
    std::optional<QString> reminderStatus;
    std::optional<qint64> vehicleId;
    std::optional<QString> meterReading;
    std::optional<qint64> fuelLevel;
    std::optional<qint64> fuelKm;
    std::optional<QString> fuelLevelCheck;
    std::optional<QString> fuelKmCheck;
    std::optional<qint64> reminderKm;
    bx::json::AnyValue insurance;
    std::optional<QString> userStatus;
    std::optional<QString> totalServiceCommission;
    std::optional<QString> totalProductCommission;
    std::optional<GarageShopEmployeeCommissionReportDataProfileInfo> profileInfo;
    std::optional<GarageShopEmployeeCommissionReportDataVehicleInfo> vehicleInfo;
    bx::json::AnyValue serviceName;
    std::optional<QList<GarageShopEmployeeCommissionReportDataAssigneemployee>> assigneemployee;
    std::optional<GarageShopEmployeeCommissionReportDataShopcustomer> shopcustomer;
    std::optional<GarageShopEmployeeCommissionReportDataShopproduct> shopproduct;
    std::optional<QString> timeAgo;
    std::optional<QString> createdDate;
    std::optional<qint64> nextReminderKm;
    std::optional<QString> reminderMonth;
    std::optional<QString> nextReminderDate;
    std::optional<QString> daysUntilReminder;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetService>> jobsheetService;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetProduct>> jobsheetProduct;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetComplaints>> jobsheetComplaint;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetImages>> jobsheetImage;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetAdvancePayments>> jobsheetAdvancePayments;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetReceivedPayments>> jobsheetReceivedPayments;
    std::optional<QList<GarageShopEmployeeCommissionReportDataJobsheetDiscountPayments>> jobsheetDiscountPayments;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    std::optional<QString> jobsheetPrintUrl;
    std::optional<QString> jobsheetPrintDownloadUrl;
    std::optional<double> totalAmount;
    std::optional<double> totalDiscount;
    std::optional<double> billAmount;
    std::optional<double> advanceAmount;
    std::optional<double> totalPaid;
    std::optional<double> dueAmount;
    std::optional<double> serviceCommission;
    std::optional<double> productCommission;
    std::optional<double> totalCommission;
    std::optional<QString> latestPaymentType;
    std::optional<QString> paymentDate;
    std::optional<QString> paymentDueDays;
    std::optional<QString> qrUrl;

    static GarageShopEmployeeCommissionReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    std::optional<double> getBillAmount() const override { return billAmount; }
    std::optional<QString> getStatus() const override { return status; }
    void setStatus(std::optional<QString> value) override { status = std::move(value); }
    std::optional<QString> getReminderStatus() const override { return reminderStatus; }
    void setReminderStatus(std::optional<QString> value) override { reminderStatus = std::move(value); }
};

// One employee's totals in the report.
struct GarageShopEmployeeCommissionReportEmployeeWiseCount {
    std::optional<qint64> employeeId;
    std::optional<qint64> profileId;
    std::optional<QString> employeeName;
    std::optional<qint64> jobsheetCount;
    std::optional<double> billAmount;
    std::optional<double> totalCommission;

    static GarageShopEmployeeCommissionReportEmployeeWiseCount fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopEmployeeCommissionReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<double> totalAmount;
    std::optional<double> totalCommission;
    std::optional<qint64> totalJobsheet;
    std::optional<qint64> totalPage;
    std::optional<QList<GarageShopEmployeeCommissionReportEmployeeWiseCount>> employeeWiseCount;
    std::optional<QList<GarageShopEmployeeCommissionReportData>> data;

    static GarageShopEmployeeCommissionReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
