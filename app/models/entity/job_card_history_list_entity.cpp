/*
 * Binds the job card history to its structs: the entity holds a page count and a list of cards,
 * and each card holds at most one customer through the nested reader.
 */
#include "app/models/entity/job_card_history_list_entity.h"

#include "app/models/json/record_schema.h"

// The customer's fields are all text and include no id; the customer's id is bound on the card
// itself, as customer_id. In the card table the four amounts use lenientDecimal while the ids and
// kilometre values use integer, so keep that difference when adding a field. The status key there
// is the card's own and is text, not the integer reply status of other entities.
BX_RECORD(JobCardHistoryListRepairHistoryShopcustomer,
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("email", &Self::email, text))

BX_RECORD(JobCardHistoryListRepairHistory,
    field("id", &Self::id, integer),
    field("invoice_number", &Self::invoiceNumber, text),
    field("profile_id", &Self::profileId, integer),
    field("customer_id", &Self::customerId, integer),
    field("vehicle_id", &Self::vehicleId, integer),
    field("reminder_km", &Self::reminderKm, integer),
    field("status", &Self::status, text),
    field("reminder_status", &Self::reminderStatus, text),
    field("meter_reading", &Self::meterReading, text),
    field("date", &Self::date, text),
    field("total_amount", &Self::totalAmount, lenientDecimal),
    field("advance_amount", &Self::advanceAmount, lenientDecimal),
    field("total_paid", &Self::totalPaid, lenientDecimal),
    field("due_amount", &Self::dueAmount, lenientDecimal),
    field("invoice_url", &Self::invoiceUrl, text),
    field("next_reminder_km", &Self::nextReminderKm, integer),
    field("created_date", &Self::createdDate, text),
    field("reminder_date", &Self::reminderDate, text),
    field("days_until_reminder", &Self::daysUntilReminder, text),
    field("time_ago", &Self::timeAgo, text),
    field("qr_url", &Self::qrUrl, any),
    field("shopcustomer", &Self::shopcustomer, nested))

BX_RECORD(JobCardHistoryListEntity,
    field("total_page", &Self::totalPage, integer),
    field("repair_history", &Self::repairHistory, nestedList),
    field("message", &Self::message, text))
