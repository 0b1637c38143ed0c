#pragma once
// Reply of `stock_product_ledger`: one product's stock movements (an "Opening Stock" row first,
// formed by the server) with its inward, outward and closing totals as texts. The reading is
// strict: a value of another kind fails the reply, except a number where a text is expected,
// which reads as its text.

#include "app/models/json/record.h"

struct StockProductLedgerData {
    std::optional<QString> billDate;
    std::optional<QString> vouNo;
    std::optional<QString> type;
    std::optional<QString> inOut; // "R" inward, "I" outward
    std::optional<QString> partyName;
    std::optional<QString> qty;
    std::optional<QString> rate;
    std::optional<QString> amount;
    std::optional<qint64> voucherId; // "15" reads 15, "15a" none

    // The server's opening-stock row ("opening stock" in any case).
    bool isOpeningStock() const;

    static StockProductLedgerData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct StockProductLedgerEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QString> productName;
    std::optional<QString> totalInwardQty;
    std::optional<QString> totalInwardAmount;
    std::optional<QString> totalOutwardQty;
    std::optional<QString> totalOutwardAmount;
    std::optional<QString> openingQty;
    std::optional<QString> openingAmount;
    std::optional<QString> closingQty;
    std::optional<QString> closingAmount;
    std::optional<QList<StockProductLedgerData>> data;

    static StockProductLedgerEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
