#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"

#include "app/models/json/record_schema.h"

// Counts are numbers cut toward zero (12.9 counts 12); a count sent as a text of digits is read
// too, since the home tiles show such counts. The status must be a JSON number and every count
// map an object, else the whole reply is refused.

BX_RECORD(GarageShopDashBoardOverViewJobsheetStatusCounts,
    field("All", &Self::all, numberTolerantInteger),
    field("Pending", &Self::pending, numberTolerantInteger),
    field("In Process", &Self::inProcess, numberTolerantInteger),
    field("Products Pending", &Self::productsPending, numberTolerantInteger),
    field("In Bodywork", &Self::inBodywork, numberTolerantInteger),
    field("Ready", &Self::ready, numberTolerantInteger),
    field("Delivered", &Self::delivered, numberTolerantInteger),
    field("Callback", &Self::callback, numberTolerantInteger),
    field("Canceled", &Self::canceled, numberTolerantInteger),
    field("Processing", &Self::processing, numberTolerantInteger),
    field("Job Done", &Self::jobDone, numberTolerantInteger),
    field("Hold", &Self::hold, numberTolerantInteger),
    field("New Lead", &Self::newLead, numberTolerantInteger),
    field("Job Created", &Self::jobCreated, numberTolerantInteger),
    field("Engineer Assigned", &Self::engineerAssigned, numberTolerantInteger),
    field("Inspection", &Self::inspection, numberTolerantInteger),
    field("Estimate Given", &Self::estimateGiven, numberTolerantInteger),
    field("Approval Pending", &Self::approvalPending, numberTolerantInteger),
    field("In Progress", &Self::inProgress, numberTolerantInteger),
    field("Products Requested", &Self::productsRequested, numberTolerantInteger),
    field("In Testing", &Self::inTesting, numberTolerantInteger),
    field("Awaiting Customer Pickup", &Self::awaitingCustomerPickup, numberTolerantInteger),
    field("Closed Job", &Self::closedJob, numberTolerantInteger),
    field("Rework", &Self::rework, numberTolerantInteger),
    field("Cancelled", &Self::cancelled, numberTolerantInteger),
    field("Received", &Self::received, numberTolerantInteger),
    field("Sorting", &Self::sorting, numberTolerantInteger),
    field("Washing", &Self::washing, numberTolerantInteger),
    field("Drying", &Self::drying, numberTolerantInteger),
    field("Ironing", &Self::ironing, numberTolerantInteger),
    field("Packing", &Self::packing, numberTolerantInteger))

BX_RECORD(GarageShopDashBoardOverViewLeadStatusCounts,
    field("All", &Self::all, numberTolerantInteger),
    field("New Lead", &Self::newLead, numberTolerantInteger),
    field("Not Connected", &Self::notConnected, numberTolerantInteger),
    field("Not Interested", &Self::notInterested, numberTolerantInteger),
    field("Callback Scheduled", &Self::callbackScheduled, numberTolerantInteger),
    field("Appointment Booked", &Self::appointmentBooked, numberTolerantInteger),
    field("Ready for Pickup", &Self::readyForPickup, numberTolerantInteger),
    field("Vehicle Received", &Self::vehicleReceived, numberTolerantInteger),
    field("Job Created", &Self::jobCreated, numberTolerantInteger),
    field("Service Done", &Self::serviceDone, numberTolerantInteger),
    field("Canceled", &Self::canceled, numberTolerantInteger),
    field("Technician Assigned", &Self::technicianAssigned, numberTolerantInteger),
    field("Service Completed", &Self::serviceCompleted, numberTolerantInteger))

BX_RECORD(GarageShopDashBoardOverViewRemainingJobsheetStatusCounts,
    field("All", &Self::all, numberTolerantInteger),
    field("Not Connected", &Self::notConnected, numberTolerantInteger),
    field("Not Interested", &Self::notInterested, numberTolerantInteger),
    field("Callback Scheduled", &Self::callbackScheduled, numberTolerantInteger),
    field("Appointment Booked", &Self::appointmentBooked, numberTolerantInteger),
    field("Ready for Pickup", &Self::readyForPickup, numberTolerantInteger),
    field("Vehicle Received", &Self::vehicleReceived, numberTolerantInteger),
    field("Job Created", &Self::jobCreated, numberTolerantInteger),
    field("Service Done", &Self::serviceDone, numberTolerantInteger),
    field("Technician Assigned", &Self::technicianAssigned, numberTolerantInteger),
    field("Service Completed", &Self::serviceCompleted, numberTolerantInteger))

BX_RECORD(GarageShopDashBoardOverViewSalesmanAccessCounts,
    field("All", &Self::all, numberTolerantInteger),
    field("Pending", &Self::pending, numberTolerantInteger),
    field("Accept", &Self::accept, numberTolerantInteger),
    field("Reject", &Self::reject, numberTolerantInteger))

BX_RECORD(GarageShopDashBoardOverViewProductStatusCounts,
    field("All", &Self::all, numberTolerantInteger),
    field("Available", &Self::available, numberTolerantInteger),
    field("On Going", &Self::onGoing, numberTolerantInteger),
    field("Sold Out", &Self::soldOut, numberTolerantInteger))

// In the order the overview is written back, which ends with the message.
BX_RECORD(GarageShopDashBoardOverViewEntity,
    field("status", &Self::status, integer),
    field("product_count", &Self::productCount, numberTolerantInteger),
    field("total_vehicle", &Self::totalVehicle, numberTolerantInteger),
    field("total_customer", &Self::totalCustomer, numberTolerantInteger),
    field("total_employee", &Self::totalEmployee, numberTolerantInteger),
    field("total_jobsheet", &Self::totalJobsheet, numberTolerantInteger),
    field("total_amount", &Self::totalAmount, lenientDecimal),
    field("total_paid", &Self::totalPaid, lenientDecimal),
    field("total_due", &Self::totalDue, lenientDecimal),
    field("total_due_payment_jobsheet_count", &Self::totalDuePaymentJobsheetCount, numberTolerantInteger),
    field("jobsheet_status_counts", &Self::jobsheetStatusCounts, nested),
    field("remaining_jobsheet_status_counts", &Self::remainingJobsheetStatusCounts, nested),
    field("lead_status_counts", &Self::leadStatusCounts, nested),
    field("product_status_counts", &Self::productStatusCounts, nested),
    field("salesman_access_counts", &Self::salesmanAccessCounts, nested),
    field("book_appointment_counts", &Self::bookAppointmentCounts, nested),
    field("order_counts", &Self::orderCounts, nested),
    field("message", &Self::message, text))
