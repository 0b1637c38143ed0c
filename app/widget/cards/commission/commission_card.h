#pragma once
// A record of any type on the generic list card: a number, a title, three other lines and a
// status, with a section of the caller's own below. A missing status reads "Unknown".
//
//   auto* card = new CommissionCard<Leave>({.item = leave, .getRecordNumber = ..., .getTitle = ...,
//                                           .buildCustomSection = [](const Leave& l) { return chips(l); }});

#include "app/widget/cards/jobsheet/all_custom_card.h"

#include <functional>
#include <optional>

template<typename T>
class CommissionCard : public AllCustomCard<T> {
public:
    using Text = std::function<std::optional<QString>(const T&)>;
    struct Props {
        T item{};
        std::function<QWidget*(const T&)> buildCustomSection{};
        Text getRecordNumber{}, getTitle{}, getLine1{}, getLine2{}, getLine3{}, getStatus{};
        std::function<QCoro::Task<>(T)> onTap{};
    };

    explicit CommissionCard(Props props, QWidget* parent = nullptr) : AllCustomCard<T>(cardProps(props), parent) {}

    static typename AllCustomCard<T>::Props cardProps(const Props& p)
    {
        typename AllCustomCard<T>::Props c;
        c.item = p.item;
        c.getId = [get = p.getRecordNumber](const T& t) { return get ? get(t).value_or(QString()) : QString(); };
        c.getJobCardNumber = p.getRecordNumber;
        c.getOwnerName = p.getTitle;
        c.getVehicleNumber = p.getLine1;
        c.getVehicleName = p.getLine2;
        c.getVehicleVariant = p.getLine3;
        c.getStatus = [get = p.getStatus](const T& t) {
            const std::optional<QString> s = get ? get(t) : std::nullopt;
            return s && !s->isEmpty() ? *s : QStringLiteral("Unknown");
        };
        if (p.buildCustomSection)
            c.buildCustomSection = [build = p.buildCustomSection](const T& t) { return build(t); };
        c.onTap = p.onTap;
        c.options.isCommissionRow = true;
        c.options.hideStatusBanner = true;
        c.options.emptySubtitleMessage = QString();
        return c;
    }
};
