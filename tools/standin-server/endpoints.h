#pragma once
// The special endpoints of the stand-in server, grouped by the road that calls them.

#include "tools/standin-server/backend.h"

namespace standin {

// step1, step1_resendotp, verifyphone, step2, step2_resendotp, verifyemail, step3, logout.
void addSignInEndpoints(EndpointTable& endpoints);

// user_login_type, user_registration_step, getprofile, site_settings, categorylist,
// sub_categorylist, register_servicelist.
void addAccountEndpoints(EndpointTable& endpoints);

// The master lists of the forms (units, vehicle masters, GST and HSN codes, product categories
// and types, job card and work types, reminders, customer grades) and profile_setting_list.
void addLookupEndpoints(EndpointTable& endpoints);

// The shared changes: job-card payments, employee assignment and status, image deletes and
// the remark threads (job card, lead, salesman garage or shop).
void addChangeEndpoints(EndpointTable& endpoints);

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

// AMC plans, the subscriptions of a customer or vehicle, and the plan's sale (these replace the
// job sheet's empty plan and subscription lists and the job card's sale of plan 1).
void addAmcEndpoints(EndpointTable& endpoints);

// The signed-in user's business, with its catalogue seeded on first use.
std::int64_t seedCatalogue(Call& call);

// The business home: the dashboard counts, its lists (job cards, reminders, appointments,
// inquiries, access requests, orders) and their status changes.
void addHomeEndpoints(EndpointTable& endpoints);

} // namespace standin
