#pragma once
// The field table of a business (SalesGarageFields), in pieces that the list record and the
// saved-profile record put together around their own phone and follow-up fields. Only the two
// record sources include this header.

#include "app/models/json/record_schema.h"

#include <tuple>

namespace bx::sales_garage {

template <class Self>
auto fieldsBeforePhones()
{
    using namespace bx::json;
    return std::tuple(
        field("id", &Self::id, integer),
        field("main_branch_id", &Self::mainBranchId, any),
        field("category_id", &Self::categoryId, integer),
        field("sub_category_id", &Self::subCategoryId, integer),
        field("business_name", &Self::businessName, text),
        field("gst_number", &Self::gstNumber, any),
        field("pan_number", &Self::panNumber, any),
        field("light_bill_number", &Self::lightBillNumber, any),
        field("business_address", &Self::businessAddress, any),
        field("business_location", &Self::businessLocation, text),
        field("business_city", &Self::businessCity, text),
        field("business_state", &Self::businessState, text),
        field("business_country", &Self::businessCountry, text),
        field("business_latitude", &Self::businessLatitude, text),
        field("business_longitude", &Self::businessLongitude, text));
}

template <class Self>
auto fieldsAfterPhones()
{
    using namespace bx::json;
    return std::tuple(
        field("business_email", &Self::businessEmail, any),
        field("website", &Self::website, any),
        field("about_business", &Self::aboutBusiness, any),
        field("gst_verification_status", &Self::gstVerificationStatus, any),
        field("salesman_id", &Self::salesmanId, any),
        field("distance", &Self::distance, decimal),
        field("partner", &Self::partner, nestedList),
        field("category_name", &Self::categoryName, text),
        field("sub_category_name", &Self::subCategoryName, text),
        field("business_service", &Self::businessService, nestedList),
        field("business_image", &Self::businessImage, nestedList),
        field("distance_km", &Self::distanceKm, text),
        field("vehicle_repair_count", &Self::vehicleRepairCount, text),
        field("time_ago", &Self::timeAgo, text),
        field("is_favourite", &Self::isFavourite, text),
        field("review_add_by_check", &Self::reviewAddByCheck, text),
        field("garage_reviews", &Self::garageReviews, anyList),
        field("access_garage", &Self::accessGarage, text),
        field("customer_review_add_check", &Self::customerReviewAddCheck, text),
        field("book_appointment_status_check", &Self::bookAppointmentStatusCheck, text));
}

// The partner's fields after its contact keys, alike in both records.
template <class Self>
auto partnerFieldsAfterContact()
{
    using namespace bx::json;
    return std::tuple(
        field("address", &Self::address, any),
        field("location", &Self::location, any),
        field("city", &Self::city, any),
        field("state", &Self::state, any),
        field("country", &Self::country, any),
        field("aadhar_number", &Self::aadharNumber, any),
        field("pan_number", &Self::panNumber, any),
        field("light_bill_number", &Self::lightBillNumber, any),
        field("driving_licence_number", &Self::drivingLicenceNumber, any),
        field("user_images", &Self::userImages, anyList));
}

// The table of record R from its pieces, in order.
template <class R, class... Pieces>
auto tableOf(Pieces... pieces)
{
    return std::apply([](auto... f) { return bx::json::makeSchema<R>(f...); }, std::tuple_cat(pieces...));
}

} // namespace bx::sales_garage
