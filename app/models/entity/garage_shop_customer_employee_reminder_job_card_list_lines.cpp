#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission,
    field("employee_id", &Self::employeeId, parsedInteger),
    field("employee_name", &Self::employeeName, text),
    field("service_id", &Self::serviceId, parsedInteger),
    field("commission", &Self::commission, lenientDecimal),
    field("is_check", &Self::isCheck, parsedInteger),
    field("is_check_disabled", &Self::isCheckDisabled, strictFlag))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService,
    field("service_id", &Self::serviceId, parsedInteger),
    field("service_name", &Self::serviceName, text),
    field("price", &Self::price, lenientDecimal),
    field("taxable_amount", &Self::taxableAmount, lenientDecimal),
    field("gst_tax", &Self::gstTax, lenientDecimal),
    field("sgst_percentage", &Self::sgstPercentage, lenientDecimal),
    field("cgst_percentage", &Self::cgstPercentage, lenientDecimal),
    field("igst_percentage", &Self::igstPercentage, lenientDecimal),
    field("cgst_amount", &Self::cgstAmount, lenientDecimal),
    field("sgst_amount", &Self::sgstAmount, lenientDecimal),
    field("igst_amount", &Self::igstAmount, lenientDecimal),
    field("total_amount", &Self::totalAmount, lenientDecimal),
    field("is_gst", &Self::isGst, parsedInteger),
    field("employee_commission", &Self::employeeCommission, tolerantNestedList))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct,
    field("product_id", &Self::productId, parsedInteger),
    field("name", &Self::name, text).readFrom("name", "product_name"),
    field("price", &Self::price, lenientDecimal),
    field("quantity", &Self::quantity, any),
    field("taxable_amount", &Self::taxableAmount, lenientDecimal),
    field("gst_tax", &Self::gstTax, lenientDecimal),
    field("sgst_percentage", &Self::sgstPercentage, lenientDecimal),
    field("cgst_percentage", &Self::cgstPercentage, lenientDecimal),
    field("igst_percentage", &Self::igstPercentage, lenientDecimal),
    field("cgst_amount", &Self::cgstAmount, lenientDecimal),
    field("sgst_amount", &Self::sgstAmount, lenientDecimal),
    field("igst_amount", &Self::igstAmount, lenientDecimal),
    field("total_amount", &Self::totalAmount, lenientDecimal),
    field("is_gst", &Self::isGst, parsedInteger),
    field("employee_commission", &Self::employeeCommission, tolerantNestedList))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataJobsheetGarment,
    field("garment_id", &Self::garmentId, parsedInteger),
    field("name", &Self::name, text).readFrom("garment_name", "name"),
    field("service_type_id", &Self::serviceTypeId, parsedInteger),
    field("service_type_name", &Self::serviceTypeName, text),
    field("fabric_type_id", &Self::fabricTypeId, parsedInteger),
    field("fabric_type_name", &Self::fabricTypeName, text),
    field("color_id", &Self::colorId, parsedInteger),
    field("color_name", &Self::colorName, text),
    field("quantity", &Self::quantity, parsedInteger),
    field("price", &Self::price, lenientDecimal),
    field("total_amount", &Self::totalAmount, lenientDecimal),
    field("taxable_amount", &Self::taxableAmount, lenientDecimal),
    field("gst_tax", &Self::gstTax, lenientDecimal),
    field("sgst_percentage", &Self::sgstPercentage, lenientDecimal),
    field("cgst_percentage", &Self::cgstPercentage, lenientDecimal),
    field("igst_percentage", &Self::igstPercentage, lenientDecimal),
    field("cgst_amount", &Self::cgstAmount, lenientDecimal),
    field("sgst_amount", &Self::sgstAmount, lenientDecimal),
    field("igst_amount", &Self::igstAmount, lenientDecimal),
    field("is_gst", &Self::isGst, parsedInteger))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataJobsheetComplaints,
    field("id", &Self::id, parsedInteger),
    field("complaint_id", &Self::complaintId, parsedInteger),
    field("complaint_name", &Self::complaintName, text),
    field("is_disabled", &Self::isDisabled, strictFlag),
    field("is_check", &Self::isCheck, parsedInteger))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataJobsheetImages,
    field("id", &Self::id, parsedInteger),
    field("status", &Self::status, text),
    field("image_url", &Self::imageUrl, text),
    field("created_at", &Self::createdAt, text))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataJobsheetAdvancePayments,
    field("id", &Self::id, parsedInteger),
    field("account_id", &Self::accountId, parsedInteger),
    field("payment_type", &Self::paymentType, text),
    field("payment_by", &Self::paymentBy, text),
    field("payment_amount", &Self::paymentAmount, lenientDecimal),
    field("payment_note", &Self::paymentNote, any),
    field("payment_date", &Self::paymentDate, text))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataJobsheetDiscountPayments,
    field("id", &Self::id, parsedInteger),
    field("payment_type", &Self::paymentType, text),
    field("payment_by", &Self::paymentBy, text),
    field("payment_amount", &Self::paymentAmount, lenientDecimal),
    field("payment_note", &Self::paymentNote, any),
    field("payment_date", &Self::paymentDate, text))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataUpcomingExpiryStatus,
    field("type", &Self::type, text),
    field("date", &Self::date, text),
    field("days", &Self::days, text),
    field("status", &Self::status, text))

BX_RECORD(GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee,
    field("employee_id", &Self::employeeId, parsedInteger).readFrom("employee_id", "id", "user_id"),
    field("employee_name", &Self::employeeName, text).readFrom("employee_name", "username", "name"),
    field("commission", &Self::commission, lenientDecimal),
    field("bill_amount", &Self::billAmount, lenientDecimal))

