// The vehicle masters and the maker, model, variant and bank suggestions.

#include "app/models/entity/vehicle_master_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Were one kind an alias of the other, a list of gears could be passed where fuels are expected
// and still compile.
static_assert(!std::is_same_v<GearTypeGearType, FuelTypeFuelType>, "each master kind is a type of its own");
// Makers and banks are both written with a name alone, so only the type tells one suggestion from
// the other.
static_assert(!std::is_same_v<FetchVehicleCompanyCompany, FetchBranchNameBank>);

TEST(VehicleMasterRecords, MasterListsAndSuggestionsReadAndWriteBack)
{
    const auto gears = bx::json::decodeReply<GearTypeEntity>(bx::test::fixture("gear_type_list.json"));
    // The size is asserted, not just expected, because the lines below index the second item.
    ASSERT_EQ(gears.gearType.value().size(), 2);
    EXPECT_EQ(gears.gearType->at(1).id, 2);                    // 2.0
    EXPECT_EQ(gears.gearType->at(1).name, QStringLiteral("4")); // the number 4
    // Comparing the whole text also fixes the key order and shows the values after reading: the id
    // 2.0 is written as 2 and the name 4 as a quoted text.
    EXPECT_EQ(gears.toString().toStdString(),
              R"({"status":1,"gear_type":[{"id":1,"name":"Manual"},{"id":2,"name":"4"}]})");

    const auto models = bx::json::decodeReply<FetchVehicleNameEntity>(bx::test::fixture("vehicle_name_suggestion.json"));
    ASSERT_EQ(models.vName.value().size(), 1);
    const FetchVehicleNameVName& swift = models.vName->at(0);
    EXPECT_EQ(swift.vCompany.value().name, QStringLiteral("Maruti"));
    EXPECT_EQ(swift.vType.value().id, 2);
    EXPECT_FALSE(swift.gearType);
    EXPECT_EQ(models.toJson(), Json::parse(bx::test::fixture("vehicle_name_suggestion.json").toStdString()));
    // The key gear_type is still written although the model holds no gear type, so a reader finds
    // the same keys in every case.
    EXPECT_EQ(keysOf(models.toJson()["v_name"][0]),
              QStringList({"id", "v_name", "v_company", "v_variant", "v_category", "v_type", "fuel_type", "gear_type"}));

    const auto variants = bx::json::decodeReply<VehicleVariantEntity>(bx::test::fixture("vehicle_variant_suggestion.json"));
    ASSERT_EQ(variants.vVariant.value().size(), 2);
    EXPECT_EQ(variants.vVariant->at(1).vNameId, 31);
    EXPECT_EQ(variants.toString().toStdString(),
              R"({"status":1,"v_variant":[{"name":"VXI","v_name_id":31},{"name":"ZXI","v_name_id":31}]})");

    // A null name is accepted and written back as null; it neither refuses the reply nor drops the
    // item.
    EXPECT_EQ(decodeQuoted<FetchVehicleCompanyEntity>("{'status':1,'company':[{'name':null}]}").toString().toStdString(),
              R"({"status":1,"company":[{"name":null}]})");
    // The status was absent and is written as null, while the bank's id 3 was given and is not
    // written at all.
    EXPECT_EQ(decodeQuoted<FetchBranchNameEntity>("{'bank':[{'name':'SBI','id':3}]}").toString().toStdString(),
              R"({"status":null,"bank":[{"name":"SBI"}]})");
}

TEST(VehicleMasterRecords, ReadingRulesOfTheFamily)
{
    // Each of these picks the field a row looks at; decodedField then gives that field as text,
    // with "null" for an empty one and "refused" for a reply that does not decode.
    const auto fuels = [](const FuelTypeEntity& r) { return r.fuelType; };
    const auto colours = [](const VehicleColorEntity& r) { return r.vehicleColor; };
    const auto variants = [](const VehicleVariantEntity& r) { return r.vVariant; };
    // This one indexes the first model, so a row that uses it must supply at least one entry in
    // v_name.
    const auto maker = [](const FetchVehicleNameEntity& r) { return r.vName->at(0).vCompany; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // The variant list is read from v_variant, and v_model is used when v_variant is null. An
    // empty v_variant counts as given, so [] gives [] even with one item under v_model, and an
    // object there refuses the reply instead of falling back. Numbers are strict about text but
    // not about form: the id 3.0 reads as 3, while '3' is refused.
    const Row rows[] = {
        {"list absent", decodedField<FuelTypeEntity>("{'status':1}", fuels), "null"},
        {"list []", decodedField<FuelTypeEntity>("{'fuel_type':[]}", fuels), "[]"},
        {"list an object", decodedField<FuelTypeEntity>("{'fuel_type':{}}", fuels), "refused"},
        {"element a text", decodedField<FuelTypeEntity>("{'fuel_type':['Petrol']}", fuels), "refused"},
        {"item id '3'", decodedField<VehicleColorEntity>("{'vehicle_color':[{'id':'3','name':'Red'}]}", colours), "refused"},
        {"item id 3.0", decodedField<VehicleColorEntity>("{'vehicle_color':[{'id':3.0}]}", colours), "[{\"id\":3,\"name\":null}]"},
        {"status text", decodedField<VehicleColorEntity>("{'status':'1'}", colours), "refused"},
        {"v_variant null, v_model", decodedField<VehicleVariantEntity>("{'v_variant':null,'v_model':[{'name':'A'},{'name':'B'}]}", variants), "[{\"name\":\"A\",\"v_name_id\":null},{\"name\":\"B\",\"v_name_id\":null}]"},
        {"v_variant [] beats v_model", decodedField<VehicleVariantEntity>("{'v_variant':[],'v_model':[{'name':'A'}]}", variants), "[]"},
        {"v_variant an object", decodedField<VehicleVariantEntity>("{'v_variant':{},'v_model':[{'name':'A'}]}", variants), "refused"},
        {"v_name_id text", decodedField<VehicleVariantEntity>("{'v_variant':[{'v_name_id':'31'}]}", variants), "refused"},
        {"model without maker", decodedField<FetchVehicleNameEntity>("{'v_name':[{'id':1}]}", maker), "null"},
        {"maker a text", decodedField<FetchVehicleNameEntity>("{'v_name':[{'v_company':'Maruti'}]}", maker), "refused"},
        {"maker id text", decodedField<FetchVehicleNameEntity>("{'v_name':[{'v_company':{'id':'1'}}]}", maker), "refused"},
    };
    // A failed row does not stop the loop, and its label names it in the output.
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    const FetchVehicleNameEntity noMaker = decodeQuoted<FetchVehicleNameEntity>("{'v_name':[{'id':1}]}");
    // The key is checked before its value because operator[] on a non-const object adds a missing
    // key as null, so the null check alone would pass even if the writer had left v_company out.
    EXPECT_TRUE(noMaker.toJson()["v_name"][0].contains("v_company"));
    EXPECT_TRUE(noMaker.toJson()["v_name"][0]["v_company"].is_null());
}

} // namespace
