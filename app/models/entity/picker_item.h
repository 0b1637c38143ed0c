#pragma once
// What the item picker's services and spare parts share, so that code handling both (job-card
// line totals, commission lists, the job-card forms) reads them alike: a price, the GST rate,
// HSN code and quantity texts, and a list of per-employee commission entries that carry an id,
// an employee id, the employee's name and the commission text.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <concepts>
#include <optional>

template <class T>
concept PickerCommissionEntry = requires(const T& entry) {
    { entry.id } -> std::same_as<const std::optional<qint64>&>;
    { entry.employeeId } -> std::same_as<const std::optional<qint64>&>;
    { entry.employeeName } -> std::same_as<const std::optional<QString>&>;
    { entry.commission } -> std::same_as<const std::optional<QString>&>;
};

template <class T>
concept PickerItem = requires(const T& item) {
    { item.price } -> std::same_as<const std::optional<double>&>;
    { item.gstTax } -> std::same_as<const std::optional<QString>&>;
    { item.hsnCode } -> std::same_as<const std::optional<QString>&>;
    { item.quantity } -> std::same_as<const std::optional<QString>&>;
    requires PickerCommissionEntry<typename std::remove_cvref_t<decltype(*item.employeeCommission)>::value_type>;
};
