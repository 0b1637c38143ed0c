/*
 * Ties the session list reply and its rows to their JSON keys: an absent status, message or list
 * falls back to 0, an empty text or an empty list, while device_id has no default and is written
 * only when set.
 */
#include "app/models/login_device_model.h"

#include "app/models/json/record_schema.h"

BX_RECORD(LoginDevice,
    field("id", &Self::id, defaultIfMissing(strictInteger, qint64(0))),
    field("user_id", &Self::userId, defaultIfMissing(strictInteger, qint64(0))),
    field("device_name", &Self::deviceName, defaultIfMissing(strictText, QString())),
    field("last_active", &Self::lastActive, defaultIfMissing(strictText, QString())),
    field("device_id", &Self::deviceId, text).writtenWhenSet())

BX_RECORD(LoginDeviceListResponse,
    field("status", &Self::status, defaultIfMissing(strictInteger, qint64(0))),
    field("message", &Self::message, defaultIfMissing(strictText, QString())),
    field("data", &Self::data, defaultIfMissing(nestedList, QList<LoginDevice>())))
