#pragma once
// The name tests of account groups and registration types that the party forms (customers,
// vehicles' owners, ledger accounts) decide by: which registration type is the unregistered
// one, which groups are bank groups, and which kind of group hides which parts of the form.
// Names are compared trimmed of nothing and lower-cased (types upper-cased).

#include <QString>

namespace party_rules {

// Registration type ids the server's masters keep fixed.
inline constexpr int kUnregisteredTypeId = 2;
inline constexpr int kRegisteredRegularTypeId = 3;
// The group preset for a new party without GST.
inline constexpr int kDefaultWithoutGstGroupId = 1;

// "UNREGISTERED-CONSUMER", "UNREGISTERED CONSUMER" or "UNREGISTERED", any letter case.
bool isUnregisteredTypeName(const QString& name);
// "bank" or "bank accounts".
bool isStrictBankGroup(const QString& name);
// A strict bank group, or any name containing "bank".
bool isAnyBankGroup(const QString& name);

// Whole digits only: a sign or a blank is no pincode or Aadhaar number.
bool isPincode(const QString& trimmed);
bool isAadhaar(const QString& trimmed);

enum class GroupClass { Bank, TaxAndTrading, Internal, CapitalAndLiability, Other };
GroupClass groupClassOf(const QString& name);

// What a group of that class hides in the party form.
struct GroupVisibility {
    bool hideOwnerName = false;
    bool hideMobile = false;
    bool hideEmail = false;
    bool hideGradeDatesTags = false;
    bool hideAadhar = false;
    bool hideIdentityTax = false;
    bool hideLocationInfo = false;
    bool hideRegistrationType = false;
    bool hideTaxSettings = false;
    bool hideBankDetails = false;
    bool showTaxType = false;
    bool operator==(const GroupVisibility&) const = default;
};
GroupVisibility visibilityOf(GroupClass groupClass);

} // namespace party_rules
