#include "app/models/entity/whatsapp_setting_entity.h"

#include "app/models/json/record_schema.h"

namespace {

using bx::json::Element;

// The settings and the templates sit in `data` when it is an object, else in the reply itself.
Element settingsHolder(const Element& reply) { return bx::json::objectAt(reply, "data").value_or(reply); }

// There the settings are `whatsapp_setting`, else `setting`, when an object, else the holder
// itself when it has one of the first three settings keys exactly so spelled (even as null).
struct FindWhatsAppSetting {
    void operator()(bx::json::Value, const Element& reply, std::optional<WhatsAppSettingData>& out) const
    {
        const Element holder = settingsHolder(reply);
        if (const auto nested = bx::json::objectAt(holder, "whatsapp_setting"))
            out = WhatsAppSettingData::fromJson(*nested);
        else if (const auto older = bx::json::objectAt(holder, "setting"))
            out = WhatsAppSettingData::fromJson(*older);
        else if (bx::json::hasAnyKey(holder, {"whatsapp_status_type", "whatsapp_selected_statuses", "whatsapp_service_reminder"}))
            out = WhatsAppSettingData::fromJson(holder);
    }
};

// The holder's `sample_templates`: an array of templates; any other value an empty field.
struct SampleTemplatesOfHolder {
    void operator()(bx::json::Value, const Element& reply, std::optional<QList<SampleTemplate>>& out) const
    {
        bx::json::tolerantNestedList(bx::json::valueAt(settingsHolder(reply), "sample_templates"), out);
    }
};

} // namespace

BX_READ_ONLY_RECORD(SampleTemplate,
    keysWithoutBlanks,
    field("id", &Self::id, integerOrDigitText),
    field("template_name", &Self::templateName, text),
    field("template_body", &Self::templateBody, text),
    field("template_footer", &Self::templateFooter, text),
    field("header_parameter", &Self::headerParameter, text),
    field("body_samples", &Self::bodySamples, textList))

BX_RECORD(WhatsAppSettingData,
    keysWithoutBlanks,
    field("id", &Self::id, numberTolerantInteger),
    field("user_id", &Self::userId, numberTolerantInteger).readFrom("user_id", "profile_id"),
    field("profile_id", &Self::profileId, numberTolerantInteger).readFrom("profile_id", "user_id"),
    field("whatsapp_status_type", &Self::whatsappStatusType, defaultIfMissing(text, "all")).readFrom("whatsapp_status_type", "status_type"),
    field("whatsapp_selected_statuses", &Self::whatsappSelectedStatuses, anyListOrJsonText).readFrom("whatsapp_selected_statuses", "selected_statuses"),
    field("whatsapp_service_reminder", &Self::whatsappServiceReminder, defaultIfMissing(numberTolerantInteger, 0)).readFrom("whatsapp_service_reminder", "service_reminder"),
    field("whatsapp_service_reminder_days", &Self::whatsappServiceReminderDays, anyListOrJsonText).readFrom("whatsapp_service_reminder_days", "service_reminder_days"),
    field("service_repeat_reminder_every_day", &Self::serviceRepeatReminderEveryDay, defaultIfEmpty(numberTolerantInteger, 1)),
    field("due_payment_reminder", &Self::duePaymentReminder, defaultIfEmpty(numberTolerantInteger, 0)),
    field("due_send_first_reminder", &Self::dueSendFirstReminder, defaultIfEmpty(numberTolerantInteger, 1)),
    field("due_repeat_reminder_every", &Self::dueRepeatReminderEvery, defaultIfEmpty(numberTolerantInteger, 1)),
    field("appointment", &Self::appointment, defaultIfEmpty(numberTolerantInteger, 0)),
    field("order", &Self::order, defaultIfEmpty(numberTolerantInteger, 0)),
    field("order_after_received", &Self::orderAfterReceived, defaultIfEmpty(numberTolerantInteger, 0)),
    field("order_after_dispatch", &Self::orderAfterDispatch, defaultIfEmpty(numberTolerantInteger, 0)),
    field("order_after_delivery", &Self::orderAfterDelivery, defaultIfEmpty(numberTolerantInteger, 0)),
    field("payment_received", &Self::paymentReceived, defaultIfEmpty(numberTolerantInteger, 0)),
    field("inquiry_received", &Self::inquiryReceived, defaultIfEmpty(numberTolerantInteger, 0)),
    field("inquiry_status_update", &Self::inquiryStatusUpdate, defaultIfEmpty(numberTolerantInteger, 0)),
    field("puc_reminder", &Self::pucReminder, defaultIfEmpty(numberTolerantInteger, 0)),
    field("puc_reminder_days", &Self::pucReminderDays, anyListOrJsonText),
    field("puc_repeat_reminder_every_day", &Self::pucRepeatReminderEveryDay, defaultIfEmpty(numberTolerantInteger, 1)),
    field("insurance_reminder", &Self::insuranceReminder, defaultIfEmpty(numberTolerantInteger, 0)),
    field("insurance_reminder_days", &Self::insuranceReminderDays, anyListOrJsonText),
    field("insurance_repeat_reminder_every_day", &Self::insuranceRepeatReminderEveryDay, defaultIfEmpty(numberTolerantInteger, 1)),
    field("created_at", &Self::createdAt, defaultIfMissing(text, "")),
    field("updated_at", &Self::updatedAt, defaultIfMissing(text, "")))

BX_RECORD(WhatsAppSettingEntity,
    field("status", &Self::status, integer),
    field("whatsapp_setting", &Self::whatsappSetting, FindWhatsAppSetting{}),
    field("sample_templates", &Self::sampleTemplates, SampleTemplatesOfHolder{}).notWritten(),
    field("message", &Self::message, text))
