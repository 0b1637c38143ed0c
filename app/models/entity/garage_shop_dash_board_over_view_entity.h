/*
 * Holds one dashboard reply as plain values: an entity with the status, the message and the
 * statistic totals, and one optional nested record for each group of counts. The entity's fromJson
 * starts from the parsed reply and fills the nested records through their own field tables, and
 * toJson goes back through the same tables into ordered JSON. The tables bind members to keys by
 * name, so member order here carries no meaning: message is declared second yet written last.
 * Nothing is added up or cross-checked on the way.
 */
#pragma once
// Reply of `garage_shop_dashboard_overview`: the per-status counts the business home shows
// over its lists and its statistic tiles. Every count and amount may be absent; "All" is the
// server's own count, never a sum of the others. Labels match case and blanks exactly.

#include "app/models/json/record.h"

// Job-card counts, one per job-card status of every business flow.
struct GarageShopDashBoardOverViewJobsheetStatusCounts {
    // An empty optional means that no count came, which differs from a count of 0. Test it or use
    // value_or, since dereferencing an empty optional is undefined behaviour.
    std::optional<qint64> all;
    std::optional<qint64> pending;
    // Bound to "In Process"; processing and inProgress have the keys "Processing" and "In
    // Progress". A map with just "In Progress": 4 sets inProgress to 4 and leaves this one empty.
    std::optional<qint64> inProcess;
    std::optional<qint64> productsPending;
    std::optional<qint64> inBodywork;
    std::optional<qint64> ready;
    std::optional<qint64> delivered;
    std::optional<qint64> callback;
    // Bound to the key with one l; cancelled below is bound to "Cancelled". The two are not
    // merged, so a map may fill either one.
    std::optional<qint64> canceled;
    std::optional<qint64> processing;
    std::optional<qint64> jobDone;
    std::optional<qint64> hold;
    std::optional<qint64> newLead;
    std::optional<qint64> jobCreated;
    std::optional<qint64> engineerAssigned;
    std::optional<qint64> inspection;
    std::optional<qint64> estimateGiven;
    std::optional<qint64> approvalPending;
    std::optional<qint64> inProgress;
    std::optional<qint64> productsRequested;
    std::optional<qint64> inTesting;
    std::optional<qint64> awaitingCustomerPickup;
    std::optional<qint64> closedJob;
    std::optional<qint64> rework;
    std::optional<qint64> cancelled;
    std::optional<qint64> received;
    std::optional<qint64> sorting;
    std::optional<qint64> washing;
    std::optional<qint64> drying;
    std::optional<qint64> ironing;
    std::optional<qint64> packing;

    // The element is a view into the simdjson parser's document, so the parser must stay alive and
    // must not parse anything else until this returns.
    static GarageShopDashBoardOverViewJobsheetStatusCounts fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Lead counts by status. Some labels also occur among the job-card counts, but the keys are not
// interchangeable: a lead has "Callback Scheduled" where a job card has "Callback".
struct GarageShopDashBoardOverViewLeadStatusCounts {
    std::optional<qint64> all;
    std::optional<qint64> newLead;
    std::optional<qint64> notConnected;
    std::optional<qint64> notInterested;
    std::optional<qint64> callbackScheduled;
    std::optional<qint64> appointmentBooked;
    std::optional<qint64> readyForPickup;
    std::optional<qint64> vehicleReceived;
    std::optional<qint64> jobCreated;
    std::optional<qint64> serviceDone;
    std::optional<qint64> canceled;
    std::optional<qint64> technicianAssigned;
    std::optional<qint64> serviceCompleted;

    static GarageShopDashBoardOverViewLeadStatusCounts fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Reminder counts.
struct GarageShopDashBoardOverViewRemainingJobsheetStatusCounts {
    // The labels are those of the lead counts without "New Lead" and "Canceled", so code written
    // for both records cannot rely on those two.
    std::optional<qint64> all;
    std::optional<qint64> notConnected;
    std::optional<qint64> notInterested;
    std::optional<qint64> callbackScheduled;
    std::optional<qint64> appointmentBooked;
    std::optional<qint64> readyForPickup;
    std::optional<qint64> vehicleReceived;
    std::optional<qint64> jobCreated;
    std::optional<qint64> serviceDone;
    std::optional<qint64> technicianAssigned;
    std::optional<qint64> serviceCompleted;

    static GarageShopDashBoardOverViewRemainingJobsheetStatusCounts fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The pending / accept / reject counts; the access requests, appointments and orders share
// the shape.
struct GarageShopDashBoardOverViewSalesmanAccessCounts {
    // One field table serves all three maps. The aliases below name the same type, so overloads
    // cannot tell them apart, and a member added here appears in all three.
    std::optional<qint64> all;
    std::optional<qint64> pending;
    std::optional<qint64> accept;
    std::optional<qint64> reject;

    static GarageShopDashBoardOverViewSalesmanAccessCounts fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
using GarageShopDashBoardOverViewBookAppointmentCounts = GarageShopDashBoardOverViewSalesmanAccessCounts;
using GarageShopDashBoardOverViewOrderCounts = GarageShopDashBoardOverViewSalesmanAccessCounts;

// Catalogue products by stock state.
struct GarageShopDashBoardOverViewProductStatusCounts {
    std::optional<qint64> all;
    std::optional<qint64> available;
    std::optional<qint64> onGoing;
    std::optional<qint64> soldOut;

    static GarageShopDashBoardOverViewProductStatusCounts fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GarageShopDashBoardOverViewEntity {
    // Stricter than the counts: the text "12" is read as 12 for a count, but here it refuses the
    // reply.
    std::optional<qint64> status;
    std::optional<QString> message;
    // Two levels can be empty, the map and the count inside it, so test both before reading a
    // number.
    std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts> jobsheetStatusCounts;
    std::optional<GarageShopDashBoardOverViewLeadStatusCounts> leadStatusCounts;
    std::optional<GarageShopDashBoardOverViewRemainingJobsheetStatusCounts> remainingJobsheetStatusCounts;
    std::optional<GarageShopDashBoardOverViewProductStatusCounts> productStatusCounts;
    std::optional<GarageShopDashBoardOverViewSalesmanAccessCounts> salesmanAccessCounts;
    std::optional<GarageShopDashBoardOverViewBookAppointmentCounts> bookAppointmentCounts;
    std::optional<GarageShopDashBoardOverViewOrderCounts> orderCounts;
    // The home's statistic tiles; the amounts are decimals.
    std::optional<qint64> productCount;
    std::optional<qint64> totalEmployee;
    std::optional<qint64> totalJobsheet;
    std::optional<qint64> totalCustomer;
    std::optional<qint64> totalVehicle;
    std::optional<double> totalAmount;
    std::optional<double> totalPaid;
    std::optional<double> totalDue;
    // A number of job cards, not money: it goes through the count reader, while total_due goes
    // through the decimal reader.
    std::optional<qint64> totalDuePaymentJobsheetCount;

    static GarageShopDashBoardOverViewEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
