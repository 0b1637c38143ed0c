/*
 * Decodes and encodes the vehicle and bank-name lists. Entries of the same shape share two class
 * templates, whose members are defined here and instantiated for a fixed set of kinds. Each
 * instantiation draws its reading and writing from one shared field table, while the enclosing
 * replies use the ordinary record tables and decode their entries through those template members.
 * The kinds differ only as types, so one master's entry cannot be passed where another's is
 * expected.
 */
#include "app/models/entity/vehicle_master_entity.h"

#include "app/models/json/record_schema.h"

namespace {

// Templated on the record type because the table holds member pointers of that exact type, so each
// kind needs its own.
template <class R>
const auto& idNameTable()
{
    using namespace bx::json;
    // Local to the function, so it is built on first use, once per `R`, and stays alive for the
    // reference returned below.
    static const auto table = makeSchema<R>(field("id", &R::id, integer), field("name", &R::name, text));
    return table;
}

// The counterpart for suggestions without an id; an `id` key in such an entry has no field to land
// in.
template <class R>
const auto& nameTable()
{
    using namespace bx::json;
    static const auto table = makeSchema<R>(field("name", &R::name, text));
    return table;
}

} // namespace

template <class Kind>
VehicleIdName<Kind> VehicleIdName<Kind>::fromJson(const simdjson::dom::element& json)
{
    // Inside the class scope the bare name `VehicleIdName` means the current
    // `VehicleIdName<Kind>`, so the table matches this very kind.
    return idNameTable<VehicleIdName>().read(json);
}
template <class Kind>
nlohmann::ordered_json VehicleIdName<Kind>::toJson() const
{
    // Uses the same table as reading, so a key changed there changes both directions together.
    return idNameTable<VehicleIdName>().write(*this);
}
template <class Kind>
QString VehicleIdName<Kind>::toString() const
{
    return bx::json::compactText(toJson());
}

template <class Kind>
VehicleSuggestedName<Kind> VehicleSuggestedName<Kind>::fromJson(const simdjson::dom::element& json)
{
    return nameTable<VehicleSuggestedName>().read(json);
}
template <class Kind>
nlohmann::ordered_json VehicleSuggestedName<Kind>::toJson() const
{
    return nameTable<VehicleSuggestedName>().write(*this);
}
template <class Kind>
QString VehicleSuggestedName<Kind>::toString() const
{
    // Goes through `toJson`, so the text always shows the same fields as the encoded record.
    return bx::json::compactText(toJson());
}

// The member bodies are visible only in this source file, so every kind used elsewhere must be
// instantiated here or the program fails to link. These lines must also stay below the definitions
// above, because an explicit instantiation covers only members already defined. A new kind needs
// its alias in the header and a line here; the tag struct itself is never defined, as it serves
// only as a template argument.
template struct VehicleIdName<GearTypeGearTypeKind>;
template struct VehicleIdName<FuelTypeFuelTypeKind>;
template struct VehicleIdName<VehicleTypeVehicleTypeKind>;
template struct VehicleIdName<VehicleCategoryVehicleCategoryKind>;
template struct VehicleIdName<NumberPlateColorListNumberPlateColorKind>;
template struct VehicleIdName<VehicleColorVehicleColorKind>;
template struct VehicleIdName<FetchVehicleNameVNameVCompanyKind>;
template struct VehicleIdName<FetchVehicleNameVNameVVariantKind>;
template struct VehicleIdName<FetchVehicleNameVNameVCategoryKind>;
template struct VehicleIdName<FetchVehicleNameVNameVTypeKind>;
template struct VehicleIdName<FetchVehicleNameVNameFuelTypeKind>;
template struct VehicleIdName<FetchVehicleNameVNameGearTypeKind>;
// Suggestion kinds go with the template that has no `id`; the choice must agree with the alias in
// the header.
template struct VehicleSuggestedName<FetchVehicleCompanyCompanyKind>;
template struct VehicleSuggestedName<FetchBranchNameBankKind>;

// From here on the list key differs per reply, such as `gear_type` or `bank`, which is why each
// reply has a table of its own although the shape repeats.
BX_RECORD(GearTypeEntity,
    field("status", &Self::status, integer),
    field("gear_type", &Self::gearType, nestedList))

BX_RECORD(FuelTypeEntity,
    field("status", &Self::status, integer),
    field("fuel_type", &Self::fuelType, nestedList))

BX_RECORD(VehicleTypeEntity,
    field("status", &Self::status, integer),
    field("vehicle_type", &Self::vehicleType, nestedList))

BX_RECORD(VehicleCategoryEntity,
    field("status", &Self::status, integer),
    field("vehicle_category", &Self::vehicleCategory, nestedList))

BX_RECORD(NumberPlateColorListEntity,
    field("status", &Self::status, integer),
    field("number_plate_color", &Self::numberPlateColor, nestedList))

BX_RECORD(VehicleColorEntity,
    field("status", &Self::status, integer),
    field("vehicle_color", &Self::vehicleColor, nestedList))

BX_RECORD(FetchVehicleCompanyEntity,
    field("status", &Self::status, integer),
    field("company", &Self::company, nestedList))

BX_RECORD(FetchVehicleNameVName,
    field("id", &Self::id, integer),
    field("v_name", &Self::vName, text),
    field("v_company", &Self::vCompany, nested),
    field("v_variant", &Self::vVariant, nested),
    field("v_category", &Self::vCategory, nested),
    field("v_type", &Self::vType, nested),
    field("fuel_type", &Self::fuelType, nested),
    field("gear_type", &Self::gearType, nested))

BX_RECORD(FetchVehicleNameEntity,
    field("status", &Self::status, integer),
    field("v_name", &Self::vName, nestedList))

BX_RECORD(VehicleVariantVVariant,
    field("name", &Self::name, text),
    field("v_name_id", &Self::vNameId, integer))

BX_RECORD(VehicleVariantEntity,
    field("status", &Self::status, integer),
    field("v_variant", &Self::vVariant, nestedList).readFrom("v_variant", "v_model"))

BX_RECORD(FetchBranchNameEntity,
    field("status", &Self::status, integer),
    field("bank", &Self::bank, nestedList))
