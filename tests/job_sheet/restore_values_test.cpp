// A saved line read back by the money core alone, with no engine and no picker: the texts the
// picker's fields show and the commission its field ends with.

#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_restore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using jobsheet_restore::SavedService;

// Turns saved service and part lines into picker lines with serviceOf and partOf, then compares
// the texts, names and numbers that come back. A service row combines the saved line with an
// optional catalogue entry, the employees assigned to the card and the GST setting, since each of
// these can decide a value the line lacks. The small builders here fill just the fields the cases
// need. Catalogue entries are passed by pointer to locals of the test, which must stay in place
// until the rows have run.
GarageShopCustomerEmployeeReminderJobCardListDataJobsheetServiceEmployeeCommission savedCommission(qint64 employee, double commission)
{
    return {.employeeId = employee, .commission = commission};
}

// Only the id is set, since it is what links an employee to a saved commission.
EmployeeListData assignedEmployee(qint64 id)
{
    EmployeeListData e;
    e.id = id;
    return e;
}

TEST(RestoreValuesTest, ASavedServiceGivesItsFieldTextsAndTheCommissionItsFieldEndsWith)
{
    ServiceListVehicleService catalogue;
    catalogue.id = 12;
    catalogue.name = QStringLiteral("Wheel alignment");
    catalogue.gstTax = QStringLiteral("18");
    ServiceListVehicleServiceEmployeeCommission listed;
    listed.employeeId = 3;
    listed.commission = QStringLiteral("90");
    // A copy, so that the rows using the plain catalogue entry keep one without a commission. The
    // listed commission is the text "90" and is expected back as the number 90.
    ServiceListVehicleService listedCatalogue = catalogue;
    listedCatalogue.employeeCommission = QList{listed};

    // With employees 3 and 5 assigned and commissions of 100, 150 and 900 saved for 3, 5 and 7,
    // the result is 150: the 900 belongs to an employee who is not on the card.
    struct Case {
        const char* name;
        SavedService line;
        // Null stands for no catalogue entry; the record is then named after the service id, as in
        // "Service #12".
        const ServiceListVehicleService* catalogue;
        QList<EmployeeListData> employees;
        bool gstEnabled;
        QString price, rate, recordName;
        std::optional<double> commission;
        // Tells whether the commission may only raise what the field shows. The rows expect it
        // true just where neither an employee nor a catalogue entry is given.
        bool raisesOnly;
    } cases[] = {
        {"a price of 0 shows the taxable amount; no rate anywhere is 0",
         {.serviceId = 12, .price = 0, .taxableAmount = 847.46}, nullptr, {}, false, "847.46", "0", "Service #12", std::nullopt, false},
        {"a rate of 0 takes the catalogue's", {.serviceId = 12, .price = 1000, .gstTax = 0.0}, &catalogue, {}, false, "1000.0", "18",
         "Wheel alignment", std::nullopt, false},
        {"with GST on in the settings a missing rate is 18", {.serviceId = 12, .price = 1000, .gstTax = 0.0}, nullptr, {}, true, "1000.0", "18",
         "Service #12", std::nullopt, false},
        {"the selected employees' highest, an unassigned one not counted",
         {.serviceId = 12, .price = 500, .employeeCommission = QList{savedCommission(3, 100), savedCommission(5, 150), savedCommission(7, 900)}}, nullptr,
         {assignedEmployee(3), assignedEmployee(5)}, false, "500.0", "0", "Service #12", 150.0, false},
        {"no employee and no catalogue entry: the line's highest only over less",
         {.serviceId = 12, .price = 500, .employeeCommission = QList{savedCommission(3, 100), savedCommission(5, 150)}}, nullptr, {}, false, "500.0", "0",
         "Service #12", 150.0, true},
        {"no employee with a catalogue entry: the line's highest whatever the field shows",
         {.serviceId = 12, .price = 500, .employeeCommission = QList{savedCommission(3, 100), savedCommission(5, 150)}}, &catalogue, {}, false, "500.0", "18",
         "Wheel alignment", 150.0, false},
        {"a line without commissions takes the catalogue entry's", {.serviceId = 12, .price = 500}, &listedCatalogue, {assignedEmployee(3)}, false,
         "500.0", "18", "Wheel alignment", 90.0, false},
        {"a commission under 1 does not count", {.serviceId = 12, .price = 500, .employeeCommission = QList{savedCommission(3, 0.5)}}, nullptr,
         {assignedEmployee(3)}, false, "500.0", "0", "Service #12", std::nullopt, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto restored = jobsheet_restore::serviceOf(k.line, k.catalogue, {.employees = k.employees, .gstEnabled = k.gstEnabled});
        EXPECT_EQ(restored.line.id, 12);
        EXPECT_EQ(restored.line.priceText, k.price);
        EXPECT_EQ(restored.line.rateText, k.rate);
        EXPECT_EQ(restored.record.name.value_or(QString()), k.recordName);
        // Putting -1 on both sides lets two empty values compare equal and makes an empty one
        // differ from any commission in the table.
        EXPECT_EQ(restored.line.commission.value_or(-1), k.commission.value_or(-1)) << "-1: the field is left as it is";
        // Without a commission there is nothing for the flag to qualify, so it is not compared.
        if (k.commission)
            EXPECT_EQ(restored.line.commissionRaisesOnly, k.raisesOnly);
    }
}

TEST(RestoreValuesTest, ASavedPartsQuantityIsANumberOrAReadableTextElseOne)
{
    // The number 2.5 and the text "2.5" both give 2.5, while a word or a JSON null falls back to
    // 1.
    struct Case {
        nlohmann::ordered_json quantity;
        double expected;
    } cases[] = {{2.5, 2.5}, {"2.5", 2.5}, {"two", 1.0}, {nullptr, 1.0}};
    for (const Case& k : cases) {
        // dump writes the text with its quotes, so the rows 2.5 and "2.5" can be told apart in a
        // failure.
        SCOPED_TRACE(k.quantity.dump());
        jobsheet_restore::SavedPart line{.productId = 9, .price = 250};
        line.quantity = bx::json::AnyValue(k.quantity);
        const auto restored = jobsheet_restore::partOf(line, nullptr, {});
        EXPECT_DOUBLE_EQ(restored.line.quantity, k.expected);
        EXPECT_EQ(restored.record.name.value_or(QString()), QStringLiteral("Part #9"));
    }
    // Here quantity is never assigned, which is a different state from the JSON null in the table
    // but must give the same 1.
    jobsheet_restore::SavedPart absent{.productId = 9, .price = 250};
    EXPECT_DOUBLE_EQ(jobsheet_restore::partOf(absent, nullptr, {}).line.quantity, 1.0);
}

} // namespace
