#include "app/models/entity/jobcard_image_delete_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(JobcardImageDeleteEntity,
    field("status", &Self::status, any),
    field("success", &Self::success, any),
    field("message", &Self::message, text),
    field("msg", &Self::msg, text))

bool JobcardImageDeleteEntity::succeeded() const
{
    const auto isOne = [](const bx::json::AnyValue& v) { return v.isNumber() && v.number() == 1.0; };
    return isOne(status) || isOne(success);
}

QString JobcardImageDeleteEntity::text() const
{
    if (message && !message->isEmpty())
        return *message;
    return msg.value_or(QString());
}
