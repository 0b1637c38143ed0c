#pragma once
// The employee card of the lists, on the generic list card: the name with the mobile number and
// the call and WhatsApp buttons, the job title as a tag with the e-mail address under it, the
// status chip and when the employee was added; on a wide window the same as a table row (Employee
// Details, Role Details, Status, Added On).
//
//   auto* card = new EmployeeCard<EmployeeListData>(EmployeeCard<EmployeeListData>::Props{...});

#include "app/widget/cards/jobsheet/all_custom_card.h"

#include <functional>
#include <optional>

template <typename Item>
class EmployeeCard : public AllCustomCard<Item> {
public:
    using Base = AllCustomCard<Item>;
    using Text = std::function<std::optional<QString>(const Item&)>;
    using Act = std::function<QCoro::Task<>(Item)>;

    struct Props {
        Item item{};
        std::optional<int> index{};
        Text getOwnerName{}, getStatus{}, getTimeAgo{}, getCountryCode{}, getMobileNumber{}, getEmail{}, getJobTitle{};
        std::function<QString(const Item&)> getId{};
        Act onTap{}, onCall{}, onWhatsApp{};
        // The status chip of (status, employee id).
        std::function<QWidget*(const QString& status, const QString& id)> buildStatusDropdown{};
        std::function<QWidget*(const Item&)> buildHeaderContent{};
        bool display = true;
        // The narrow card leads with the name; the table row has a column of its own for it.
        bool narrow = false;
    };

    explicit EmployeeCard(Props props, QWidget* parent = nullptr) : Base(cardProps(props), parent) {}

    void setEmployee(const Props& props) { Base::setProps(cardProps(props)); }

    static typename Base::Props cardProps(const Props& p)
    {
        typename Base::Props c;
        c.item = p.item;
        c.getId = p.getId;
        c.getOwnerName = p.narrow ? p.getEmail : p.getOwnerName;
        c.getStatus = [get = p.getStatus](const Item& item) { return get ? get(item).value_or(QString()) : QString(); };
        c.getTimeAgo = p.getTimeAgo;
        c.getCountryCode = p.getCountryCode;
        c.getOwnerMobileNumber = p.getMobileNumber;
        // The job title stands where a job card shows its vehicle, the e-mail address beneath it;
        // a narrow card is headed by the name over the job title.
        c.getVehicleNumber = p.narrow ? p.getOwnerName : p.getJobTitle;
        c.getVehicleName = p.narrow ? p.getJobTitle : p.getEmail;
        c.buildStatusDropdown = p.buildStatusDropdown;
        c.buildHeaderCustomContent = p.buildHeaderContent;
        c.onTap = p.onTap;
        c.onCall = p.onCall;
        c.onWhatsApp = p.onWhatsApp;
        c.options.index = p.index;
        c.options.isEmployeeRow = true;
        c.options.hideBottomSection = !p.display;
        // Without a job title the line stays empty.
        c.options.emptySubtitleMessage = QString();
        return c;
    }
};
