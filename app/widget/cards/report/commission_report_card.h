#pragma once
// One row of a commission report: the business list card in its report form, without a tap
// of its own or extra buttons, with "Unknown" for a missing status. The list reuses the card
// for every row through setRow().
//
//   auto* card = new CommissionReportCard<Row>({.item = row, .getId = ..., .billAmountLabel = "Commission Amount"});

#include "app/widget/cards/jobsheet/all_custom_card.h"

#include <memory>

template <class Row>
class CommissionReportCard : public AllCustomCard<Row> {
public:
    using Card = AllCustomCard<Row>;
    using TextGet = typename Card::TextGet;
    using Act = typename Card::Act;

    struct Props {
        Row item{};
        std::function<QString(const Row&)> getId{};
        TextGet getVehicleNumber{}, getVehicleName{}, getVehicleModel{}, getCompanyBrand{};
        TextGet getOwnerName{};
        std::function<QString(const Row&)> getStatus{};
        TextGet getTimeAgo{}, getCountryCode{}, getOwnerMobileNumber{}, getBillAmount{}, getAssignedEmployeeName{}, getBillingDate{};
        Act onCall{}, onWhatsApp{}, onEmail{}, onPdfView{}, onPdfShare{}, onHistory{};
        std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(false);
        std::optional<QString> billAmountLabel{};
        std::function<QWidget*(const Row&)> buildCustomSection{};
    };

    explicit CommissionReportCard(Props props, QWidget* parent = nullptr) : Card(cardProps(props), parent)
    {
        this->setObjectName(QStringLiteral("commissionReportCard"));
        showBuiltParts();
    }

    void setRow(Props props)
    {
        Card::setProps(cardProps(props));
        showBuiltParts();
    }

    // A part just built in a card that a list only paints would show only on the next turn of
    // the event loop; the list measures the card now.
    void showBuiltParts()
    {
        for (QWidget* part : this->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->isHidden() && !part->testAttribute(Qt::WA_WState_ExplicitShowHide))
                part->show();
        }
    }

    static typename Card::Props cardProps(const Props& p)
    {
        typename Card::Props c;
        c.item = p.item;
        c.getId = p.getId;
        c.getVehicleNumber = p.getVehicleNumber;
        c.getVehicleName = p.getVehicleName;
        c.getVehicleVariant = p.getVehicleModel;
        c.getCompanyBrand = p.getCompanyBrand;
        c.getOwnerName = p.getOwnerName;
        const auto status = p.getStatus;
        c.getStatus = [status](const Row& r) {
            const QString s = status ? status(r) : QString();
            return s.isEmpty() ? QStringLiteral("Unknown") : s;
        };
        c.getTimeAgo = p.getTimeAgo;
        c.getCountryCode = p.getCountryCode;
        c.getOwnerMobileNumber = p.getOwnerMobileNumber;
        c.getBillAmount = p.getBillAmount;
        c.getAssignedEmployeeName = p.getAssignedEmployeeName;
        c.getBillingDate = p.getBillingDate;
        c.onCall = p.onCall;
        c.onWhatsApp = p.onWhatsApp;
        c.onEmail = p.onEmail;
        c.onPdfView = p.onPdfView;
        c.onPdfShare = p.onPdfShare;
        c.onHistory = p.onHistory;
        c.buildCustomSection = p.buildCustomSection;
        c.options.isReportRow = true;
        c.options.hideVehicleInfo = p.hideVehicleInfo;
        c.options.hideMeterInfo = p.hideMeterInfo;
        c.options.billAmountLabel = p.billAmountLabel;
        return c;
    }
};
