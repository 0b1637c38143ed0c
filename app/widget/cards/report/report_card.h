#pragma once
// One row of a business report: the business list card in its report form, without a tap of
// its own, with "Unknown" for a missing status. A list reuses one card for every row through
// setRow().
//
//   auto* card = new ReportCard<Row>({.item = row, .getId = ..., .billAmountLabel = "Bill Amount"});

#include "app/widget/cards/jobsheet/all_custom_card.h"

#include <memory>

template <class Row>
class ReportCard : public AllCustomCard<Row> {
public:
    using Card = AllCustomCard<Row>;
    using TextGet = typename Card::TextGet;
    using Act = typename Card::Act;

    struct Props {
        Row item{};
        QString billAmountLabel{};
        std::function<QString(const Row&)> getId{};
        TextGet getAssignedEmployeeName{}, getAmount{}, getCreatedDate{};
        TextGet getVehicleNumber{}, getVehicleName{}, getVehicleModel{}, getCompanyBrand{};
        TextGet getOwnerName{};
        std::function<QString(const Row&)> getStatus{};
        TextGet getTimeAgo{}, getVehicleId{}, getCountryCode{}, getOwnerMobileNumber{}, getOwnerEmail{}, getInvoiceUrl{};
        TextGet getVehicleTypeName{}, getFuelTypeName{}, getGearTypeName{}, getModelYear{};
        // The desktop rows show the job-card number.
        TextGet getJobCardNumber{};
        Act onCall{}, onWhatsApp{}, onEmail{}, onPdfView{}, onPdfShare{}, onHistory{};
        std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(false);
    };

    explicit ReportCard(Props props, QWidget* parent = nullptr) : Card(cardProps(props), parent)
    {
        this->setObjectName(QStringLiteral("reportCard"));
        showBuiltParts();
    }

    void setRow(Props props)
    {
        Card::setProps(cardProps(props));
        showBuiltParts();
    }

    // A part just built in a card that a list only paints would show only on the next turn of
    // the event loop; the list measures the card now and finds its buttons for taps.
    void showBuiltParts() { showPending(this); }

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
        c.getBillAmount = p.getAmount;
        c.getAssignedEmployeeName = p.getAssignedEmployeeName;
        c.getBillingDate = p.getCreatedDate;
        c.getJobCardNumber = p.getJobCardNumber;
        c.onCall = p.onCall;
        c.onWhatsApp = p.onWhatsApp;
        c.onEmail = p.onEmail;
        c.onPdfView = p.onPdfView;
        c.onPdfShare = p.onPdfShare;
        c.onHistory = p.onHistory;
        c.options.isReportRow = true;
        c.options.hideJobCardNo = !p.getJobCardNumber;
        c.options.hideVehicleInfo = p.hideVehicleInfo;
        c.options.hideMeterInfo = p.hideMeterInfo;
        c.options.billAmountLabel = p.billAmountLabel.isEmpty() ? std::nullopt : std::optional<QString>(p.billAmountLabel);
        return c;
    }

private:
    static void showPending(QWidget* widget)
    {
        for (QWidget* part : widget->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->isWindow() || part->testAttribute(Qt::WA_WState_ExplicitShowHide))
                continue;
            part->show();
            showPending(part);
        }
    }
};
