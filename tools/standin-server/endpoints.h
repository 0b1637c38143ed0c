#pragma once
// The special endpoints of the stand-in server, grouped by the road that calls them.

#include "tools/standin-server/backend.h"

#include <map>

namespace standin {

// step1, step1_resendotp, verifyphone, step2, step2_resendotp, verifyemail, step3, logout.
void addSignInEndpoints(EndpointTable& endpoints);

// user_login_type, user_registration_step, getprofile, site_settings, categorylist,
// sub_categorylist, register_servicelist.
void addAccountEndpoints(EndpointTable& endpoints);

// The master lists of the forms (units, vehicle masters, GST and HSN codes, product categories
// and types, job card and work types, reminders, customer grades) and profile_setting_list.
void addLookupEndpoints(EndpointTable& endpoints);
// The name of the ledger's account group `id` (group_name_list's), if there is one.
std::optional<std::string> accountGroupName(std::int64_t id);

// The shared changes: job-card payments, employee assignment and status, image deletes and
// the remark threads (job card, lead, salesman garage or shop).
void addChangeEndpoints(EndpointTable& endpoints);
// The payments recorded on job cards (garage_shop_jobcard_payment_add and the saved card's
// payment lists read one table).
void ensureJobcardPaymentTable(Database& db);
// Whether `id` is a job card of `business`: saved, or a row of its home list not yet opened.
bool ownsJobCard(Database& db, std::int64_t business, std::int64_t id);

// The demo laundry's customers (ids 800 and 801), their picker details, its card in the home
// list and the saved card behind it (id 800, with garments and an advance). Each seeds once.
void seedLaundryCustomers(Database& db, const std::string& now);
void seedLaundryCustomerDetails(Database& db);
void seedLaundryHomeCard(Database& db, const std::string& now);
void seedLaundryCard(Database& db, const std::string& now);
// A saved card's garment lines and payments on its home list row; nothing for a card that was
// never saved.
void addSavedCardDetails(Call& call, std::int64_t business, std::int64_t id, Json& row);

// What a job card form looks up: products and brands, AMC plans and subscriptions, the laundry
// lists and garment master, the picture delete.
void addJobSheetEndpoints(EndpointTable& endpoints);

// The item picker's catalogue (services, parts, complaints), its price, GST and HSN
// write-backs, and the accounting settings.
void addCatalogueEndpoints(EndpointTable& endpoints);

// The own profile: update_user_profile, change_mobile, verify_mobile_otp, change_email,
// verify_email_otp, deletemyaccount (and getprofile's personal fields).
void addProfileEndpoints(EndpointTable& endpoints);

// Saving a job card: create and update, one line's employees, the work check, the AMC sale.
void addJobCardSaveEndpoints(EndpointTable& endpoints);
// garage_shop_jobcard_list with jobsheet_id: the one saved card, whole, as the job card form loads it.
Reply jobCardById(Call& call);
// The saved cards' tables, made when missing, with the demo garage's three saved cards.
void ensureSavedJobcards(Database& db, const std::string& now);

// AMC plans, the subscriptions of a customer or vehicle, and the plan's sale (these replace the
// job sheet's empty plan and subscription lists and the job card's sale of plan 1).
void addAmcEndpoints(EndpointTable& endpoints);

// The signed-in user's business, with its catalogue seeded on first use.
std::int64_t seedCatalogue(Call& call);
// That business's catalogue, seeded when it has none yet.
void seedCatalogueOf(Database& db, std::int64_t business);
// The catalogue's tables (services, parts, commissions, complaints), made when missing.
void ensureCatalogueTables(Database& db);

// The business home: the dashboard counts, its lists (job cards, reminders, appointments,
// inquiries, access requests, orders) and their status changes.
void addHomeEndpoints(EndpointTable& endpoints);

// What happened to a job card: its delete (a customer's draft too), the past job cards of a
// vehicle or a customer, the activity log and a salesman's visits.
void addHistoryEndpoints(EndpointTable& endpoints);

// The PDF of a past job card's invoice for a GET of /invoices/<number>.pdf; none for any other
// path or an invoice the database does not hold.
std::optional<std::string> invoicePdf(Database& db, const std::string& path);

// The customer home: the businesses near the customer and the customer's own job cards,
// reminders, appointments, vehicles and appointment status changes (lead_list and order_list
// answer the customer through the business home's entries).
void addCustomerHomeEndpoints(EndpointTable& endpoints);

// The people a business attaches, verified by code (send_resend_otp, verify_phone,
// send_resend_email_otp, verify_email), partner_list and the two branch saves.
void addBranchEndpoints(EndpointTable& endpoints);

// The branches those saves stored for the account `ownerId`, as branch_list rows; with
// `mainOnly` the sub-branches are left out.
Json storedBranchRows(Database& db, std::int64_t ownerId, bool mainOnly);

// garage_shop_jobcard_assign_employee with the employees' commissions on the card's lines.
void addAssignmentEndpoints(EndpointTable& endpoints);
// A home job-card row's service and part lines with their employees' commission entries.
void addJobCardLines(Database& db, std::int64_t business, std::int64_t jobsheet, Json& row);
// The employees assigned to a card ("4,9"), as its list row and the card itself show them;
// none when nothing was ever assigned.
void storeAssignedEmployees(Database& db, std::int64_t business, std::int64_t jobsheet, const std::string& ids, const std::string& now);
std::optional<std::string> assignedEmployeeIds(Database& db, std::int64_t business, std::int64_t jobsheet);

// The job card page's extras: check_permission (the employee's rights) and employee_add_update.
void addJobCardPageEndpoints(EndpointTable& endpoints);
// The employee master: job titles, the permission catalogue, the employee list with profiles,
// rights and documents, an employee's commission, and the job card page's employee save kept
// whole (registered after it: it wraps that save).
void addEmployeeMasterEndpoints(EndpointTable& endpoints);
// The commission rules of single employees and the general ones (registered after the employee
// master, whose rule-set lookup by employee it replaces).
void addCommissionRuleEndpoints(EndpointTable& endpoints);
// Whether the demo employees hold `right` ("EDIT CUSTOMER"): the rights check_permission grants them.
bool employeeHolds(const std::string& right);

// The customer master's extras: more demo customers for paging, and the employee's customer
// rights enforced on customer_add_update and customer_delete (registered last: it wraps them).
void addCustomerScreenEndpoints(EndpointTable& endpoints);

// customer_list with every key of a customer record (its phone numbers searched too) and
// customer_grade_list; registered after the demo resources, whose customer_list it replaces.
void addCustomerPickerEndpoints(EndpointTable& endpoints);
// Keeps what a customer_add_update body says beyond the customer's own columns (extra phones,
// dates, grade, tags, identity, group, registration type, amounts, the lead's inquiry and
// follow-up), for customer_list to answer; runs inside the save.
void storeCustomerDetails(Database& db, std::int64_t customerId, const Json& body);
// The ledger's parties: customer_list of a ledger type (none for another type), one party's
// record by id, and account_party_add_update, account_party_delete and bank_suggestion.
std::optional<Reply> partyList(Call& call, std::int64_t business, const std::string& type);
std::optional<Json> ledgerPartyRecord(Call& call, std::int64_t business, std::int64_t id);
void addPartyEndpoints(EndpointTable& endpoints);

// The item picker sheet's accounting switch (account_setting_update, and account_setting_list
// reading it back), the three bulk imports and the three sample-file exports.
void addPickerSheetEndpoints(EndpointTable& endpoints);
// The accounting switches per business: account_setting_list and account_setting_update.
void addAccountSettingEndpoints(EndpointTable& endpoints);
// A sample file for a GET of /samples/<kind>_sample.csv or .pdf: its bytes and content type.
std::optional<std::pair<std::string, std::string>> sampleFile(const std::string& path);

// The card buttons: direct_whatsapp_send_message, the WhatsApp Web gateway's send below
// "whatsapp/", click_to_mail_send, and the job-card list's PDF addresses and customer contact
// (registered after the home's list, which it wraps).
void addCardActionEndpoints(EndpointTable& endpoints);

// The information pages and the reviews: contact_us, contact_us_store, privacy-policy,
// terms-conditions, referral_point_list, garage_shop_review_list and the three
// garage_shop_review_replay_* changes; getprofile gains the demo owner's referral link
// (registered after the account endpoints, whose getprofile it wraps).
void addInfoEndpoints(EndpointTable& endpoints);

// change_branch and garage_customer_shop_product_list; branch_list marks the changed branch
// active (registered after the branch and product lists).
void addFirstScreenEndpoints(EndpointTable& endpoints);

// garage_shop_vehicle_list searching the owners' phones and names too, and the customer's
// customer_job_draft_list (registered after the demo resources, whose vehicle list it replaces).
void addSelectionCardEndpoints(EndpointTable& endpoints);
// The products a customer of the business had serviced, as customer_list's product_list.
Json customerProducts(Database& db, std::int64_t customerId);
// The customers' draft job cards, their table made on first use.
void ensureBookingDrafts(Database& db);

// The appointment booking: customer_garage_book_appointment and customer_job_draft_create.
void addBookingEndpoints(EndpointTable& endpoints);
// The garages near the demo customer (ids 902 to 909), the mobile repair shop (901) with its
// owner, catalogue and customer, and pictures and reviews for the businesses; seeds once.
void seedBookingGarages(Database& db, const std::string& now);
// The mobile repair shop's two cards in the home list, for Neha Verma's phones; seeds once.
void seedMobileShopHomeCards(Database& db, const std::string& now);
// A business's pictures with addresses on the server that was asked, and its reviews, as
// user_garage_list's business_image and garage_reviews.
Json garageImages(Call& call, std::int64_t business);
Json garageReviews(Database& db, std::int64_t business);
// The picture for a GET of /garage-images/<business>-<n>.bmp: its bytes and content type.
std::optional<std::pair<std::string, std::string>> garageImageFile(const std::string& path);

// The fuel master of fuel_typelist, ids from 1 in this order; a vehicle stores the name.
const std::vector<std::string>& fuelTypeNames();
std::optional<std::int64_t> fuelTypeId(const std::string& name);

// A GET answered outside the endpoint table.
struct PlainReply {
    int httpStatus = 200;
    std::string contentType;
    std::string body;
};
// The gateway's status ("/api/whatsapp/status/brontivex_profile_<id>") and the job cards'
// PDFs ("/api/jobcard_pdf/<id>/invoice.pdf", ".../print.pdf") to signed-in callers; none for
// any other path.
std::optional<PlainReply> cardActionGet(Database& db, SessionStore& sessions, const std::string& path, const std::string& authorization);

// Staff attendance and leaves: the employees' day, the report, check-in and check-out, the
// leave requests and their decisions.
void addAttendanceEndpoints(EndpointTable& endpoints);
// The attendance exports ("/api/attendance_report_export", ".../attendance_report_single_export")
// to signed-in callers: a PDF, or a spreadsheet for `format` "excel"; none for any other path.
std::optional<PlainReply> attendanceExportGet(SessionStore& sessions, const std::string& path, const std::string& format, const std::string& authorization);
// The due-payment list and the job cards it owns (ids from 7001), which the payment changes
// accept; the list's export for a signed-in GET of /api/garage_shop_due_payment_excel_export.
void addDuePaymentEndpoints(EndpointTable& endpoints);
bool ownsDueCard(Database& db, std::int64_t business, std::int64_t id);
// The employee commission report of the delivered job cards, and their invoices for a signed-in
// GET of /commission_invoices/<id>.pdf.
void addCommissionReportEndpoints(EndpointTable& endpoints);
void addWorkReportEndpoints(EndpointTable& endpoints);
std::optional<PlainReply> workReportInvoiceGet(Database& db, SessionStore& sessions, const std::string& path, const std::string& authorization);
std::optional<PlainReply> commissionInvoiceGet(Database& db, SessionStore& sessions, const std::string& path, const std::string& authorization);
std::optional<PlainReply> duePaymentExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                              const std::map<std::string, std::string>& query, const std::string& authorization);

// The sales invoices and sales orders (lists, saves, one entry by id), account_entry_delete, and
// the eleven voucher exports for a signed-in GET of /api/<list>_export.
void addVoucherEndpoints(EndpointTable& endpoints);
std::optional<PlainReply> voucherExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                           const std::map<std::string, std::string>& query, const std::string& authorization);
// The accounting reports: cash and bank books, day book, journal, GST report, account and
// personal ledgers and the six registers, from the business's vouchers.
void addAccountReportEndpoints(EndpointTable& endpoints);
// employee_report, payable_report and receivable_report, over the attendance, work report and
// account ledger endpoints; after addAccountReportEndpoints and before addLedgerEndpoints.
void addEmployeeReportEndpoints(EndpointTable& endpoints);
// stock_product_list, stock_product_ledger and the stock vouchers' account_entry_delete
// (registered after the other deletes, which it wraps).
void addStockReportEndpoints(EndpointTable& endpoints);
// quick_entry_list, quick_entry_add, quick_entry_update and quick_entry_delete.
void addQuickEntryEndpoints(EndpointTable& endpoints);
// voucher_number_setting_update, and the business's saved rules in voucher_number_setting_list
// (registered after the entry form's, whose list it wraps).
void addVoucherNumberSettingEndpoints(EndpointTable& endpoints);
// The personal ledger's statement ("/api/personal_ledger_pdf?account_id=") to signed-in
// callers; none for any other path.
std::optional<PlainReply> accountReportGet(Database& db, SessionStore& sessions, const std::string& path,
                                           const std::map<std::string, std::string>& query, const std::string& authorization);
// The day book's totals per kind and cash and bank balances, its PDF download (registered after
// the accounting reports, whose day book it wraps) and its spreadsheet for a signed-in GET of
// /api/day_book_export; none for any other path.
void addDayBookEndpoints(EndpointTable& endpoints);
std::optional<PlainReply> dayBookExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                           const std::map<std::string, std::string>& query, const std::string& authorization);

// The ledgers' documents: each account's statement address in account_ledger_report, the
// account ledger's PDF (account_ledger_pdf), and for a signed-in GET the two ledgers' exports
// (/api/account_ledger_export, /api/personal_ledger_export/<id>); after addAccountReportEndpoints.
void addLedgerEndpoints(EndpointTable& endpoints);
std::optional<PlainReply> ledgerExportGet(SessionStore& sessions, const std::string& path, const std::string& authorization);


// The vehicle form's suggestions; the vehicle details kept beside the vehicles table and
// added to each listed vehicle; the used-vehicle dealer of the demo with one car.
void addVehicleEndpoints(EndpointTable& endpoints);
// The vehicle register's import and sample file, the employee's delete and the dealer's pictures.
void addVehicleScreenEndpoints(EndpointTable& endpoints);
void storeVehicleDetails(Database& db, std::int64_t vehicleId, const Json& body);
void addVehicleDetails(Database& db, std::int64_t vehicleId, Json& out);
void seedUsedVehicleDealer(Database& db, const std::string& now);

// The catalogue form's demo tyre shop and its owner (9876500930).
void seedTyreShop(Database& db, const std::string& now);

// The marketplace list of other shops' items, product_list's "All", the cart and orders.
void addMarketplaceEndpoints(EndpointTable& endpoints);

// switch_to_customer: between the business role and the customer role.
void addModeSwitchEndpoints(EndpointTable& endpoints);

} // namespace standin
