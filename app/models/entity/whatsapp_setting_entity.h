#pragma once
// Reply of `whatsapp_setting_list`: the automatic WhatsApp messages and the sample templates.

#include "app/models/json/record.h"

// A sample message template (read only); keys are matched with their blanks removed.
struct SampleTemplate {
    std::optional<qint64> id;
    std::optional<QString> templateName;
    std::optional<QString> templateBody;
    std::optional<QString> templateFooter;
    std::optional<QString> headerParameter;
    std::optional<QStringList> bodySamples;

    static SampleTemplate fromJson(const simdjson::dom::element& json);
};

// The settings; keys are matched with their blanks removed, several have an older spelling
// as fallback, and the switches and intervals have defaults, so most are never empty. The
// day and status lists are kept exactly as sent (an array, or an array sent as JSON text).
struct WhatsAppSettingData {
    std::optional<qint64> id;
    std::optional<qint64> userId;
    std::optional<qint64> profileId;
    std::optional<QString> whatsappStatusType;
    std::optional<QList<bx::json::AnyValue>> whatsappSelectedStatuses;
    std::optional<qint64> whatsappServiceReminder;
    std::optional<QList<bx::json::AnyValue>> whatsappServiceReminderDays;
    std::optional<qint64> serviceRepeatReminderEveryDay;
    std::optional<qint64> duePaymentReminder;
    std::optional<qint64> dueSendFirstReminder;
    std::optional<qint64> dueRepeatReminderEvery;
    std::optional<qint64> appointment;
    std::optional<qint64> order;
    std::optional<qint64> orderAfterReceived;
    std::optional<qint64> orderAfterDispatch;
    std::optional<qint64> orderAfterDelivery;
    std::optional<qint64> paymentReceived;
    std::optional<qint64> inquiryReceived;
    std::optional<qint64> inquiryStatusUpdate;
    std::optional<qint64> pucReminder;
    std::optional<QList<bx::json::AnyValue>> pucReminderDays;
    std::optional<qint64> pucRepeatReminderEveryDay;
    std::optional<qint64> insuranceReminder;
    std::optional<QList<bx::json::AnyValue>> insuranceReminderDays;
    std::optional<qint64> insuranceRepeatReminderEveryDay;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static WhatsAppSettingData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reply of `whatsapp_setting_list`. The settings are found under `data` or at the top, under
// `whatsapp_setting`, `setting` or flat; the sample templates beside them are read but not
// written back.
struct WhatsAppSettingEntity {
    std::optional<qint64> status;
    std::optional<WhatsAppSettingData> whatsappSetting;
    std::optional<QList<SampleTemplate>> sampleTemplates;
    std::optional<QString> message;

    static WhatsAppSettingEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
