#pragma once
// Reply of `invoice_setting_list`: the business's invoice print settings. The check and show
// switches and the term and footer-logo ids are held as texts, as the server's text form gives
// them (a switch sent as 1 reads "1"); the ids and the status must be JSON numbers.

#include "app/models/json/record.h"

struct InvoiceSettingData {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    std::optional<QString> invoiceHeaderImage;
    std::optional<QString> invoiceHeaderImageCheck;
    std::optional<QString> invoiceTermId;
    std::optional<QString> invoiceFooterLogoId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> headerImageUrl;
    std::optional<QString> bankDetailCheck;
    std::optional<QString> digitalSignatureCheck;
    std::optional<QString> logoCheck;
    std::optional<QString> invoicePrefix;
    std::optional<QString> isInvoicePrefixShow;
    std::optional<QString> isInvoiceYearShow;
    std::optional<QString> invoiceNumberStart;
    std::optional<QString> isEmployeeNameShow;
    std::optional<QString> isCheckRoundOff;
    std::optional<QString> isCheckTransportation;

    static InvoiceSettingData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct InvoiceSettingEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<InvoiceSettingData> invoiceSetting;

    static InvoiceSettingEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
