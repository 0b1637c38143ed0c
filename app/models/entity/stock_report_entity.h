#pragma once
// Reply of `stock_product_list`: per product its opening, inward, outward and closing
// quantities and the outward and closing values, with the period's totals. Quantities and
// values keep the number kind they are read as.

#include "app/models/json/record.h"

struct StockReportData {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    std::optional<QString> productName;
    bx::json::AnyValue openingQty;
    bx::json::AnyValue inwardQty;
    bx::json::AnyValue outwardQty;
    bx::json::AnyValue closingQty;
    bx::json::AnyValue outwardAmount;
    bx::json::AnyValue closingAmount;

    static StockReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct StockReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    bx::json::AnyValue totalOpeningQty;
    bx::json::AnyValue totalInwardQty;
    bx::json::AnyValue totalOutwardQty;
    bx::json::AnyValue totalClosingQty;
    bx::json::AnyValue totalOutwardAmount;
    bx::json::AnyValue totalClosingAmount;
    std::optional<QList<StockReportData>> data;

    static StockReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
