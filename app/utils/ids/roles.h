#pragma once
// The login types (roles) the server sends, one spelling each, as stored: lower case.

#include <QLatin1String>
#include <QStringView>

#include <initializer_list>

namespace Role {
inline constexpr QLatin1String kGarage{"garage"};
inline constexpr QLatin1String kShop{"shop"};
inline constexpr QLatin1String kLaundry{"laundry"};
inline constexpr QLatin1String kGarageEmployee{"garage_employee"};
inline constexpr QLatin1String kShopEmployee{"shop_employee"};
inline constexpr QLatin1String kSalesman{"salesman"};
// The older spelling that some accounts still carry.
inline constexpr QLatin1String kSalesmen{"salesmen"};
inline constexpr QLatin1String kCustomer{"customer"};
// What older records call a customer who registered by themselves.
inline constexpr QLatin1String kUser{"user"};
inline constexpr QLatin1String kUsedVehicleDealer{"used_vehicle_dealer"};

// Exactly one of the roles; the caller decides on letter case.
inline bool isAnyOf(QStringView type, std::initializer_list<QLatin1String> roles) {
    for (QLatin1String role : roles)
        if (type == role)
            return true;
    return false;
}

// A garage's or a shop's employee.
inline bool isEmployee(QStringView type) { return isAnyOf(type, {kGarageEmployee, kShopEmployee}); }
} // namespace Role
