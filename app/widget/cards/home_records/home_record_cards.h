#pragma once
// The rows of the business homes' Reminder, Appointment, Salesmen Access and Order tabs: each
// the generic list card over its record, with the values those rows read from the record. The
// home tabs hand in the chips and the actions.

#include "app/models/entity/book_appointment_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/lead_list_entity.h"
#include "app/models/entity/order_accept_reject_list_entity.h"
#include "app/models/entity/salesmen_accsess_list_entity.h"
#include "app/widget/cards/jobsheet/all_custom_card.h"

using ReminderRow = GarageShopCustomerEmployeeReminderJobCardListData;
using AppointmentRow = BookAppointmentListAppointmentLists;
using SalesmenRow = SalesmenAccsessListSalesmen;
using OrderRow = OrderAcceptRejectListOrders;

class RemindersCard : public AllCustomCard<ReminderRow> {
public:
    using AllCustomCard::AllCustomCard;
};

class AppointmentCard : public AllCustomCard<AppointmentRow> {
public:
    using AllCustomCard::AllCustomCard;
};

class SalesmenCard : public AllCustomCard<SalesmenRow> {
public:
    using AllCustomCard::AllCustomCard;
};

class OrderCard : public AllCustomCard<OrderRow> {
public:
    using AllCustomCard::AllCustomCard;
};

namespace HomeRecordValues {

// A status blank after trimming reads "Pending".
QString pendingWhenBlank(const std::optional<QString>& status);

// Reminders: `reminder_status`, "Unknown" without one.
QString reminderStatus(const ReminderRow& row);
// The customer's history when the reminder names no vehicle: titled with the customer name,
// else the service name.
std::optional<QString> reminderHistoryTitle(const ReminderRow& row);

// Leads: `name`, "Unknown Customer" without one.
QString leadName(const LeadListLeads& lead);
// The first vehicle (brand, name, number) and " +N more" for the others; none without any.
std::optional<QString> leadVehicleInfo(const LeadListLeads& lead);

// Salesmen access: the employee name, else the business name (each when not blank), else "Unknown".
QString salesmenTitle(const SalesmenRow& row);
std::optional<QString> salesmenPhone(const SalesmenRow& row);
std::optional<QString> salesmenCountryCode(const SalesmenRow& row);

// Orders: `name`, "Product" without one; the amount `selling_price`, else the product's.
QString orderName(const OrderRow& row);
QString orderAmount(const OrderRow& row);

} // namespace HomeRecordValues
