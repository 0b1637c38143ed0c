#pragma once
// One employee's row of the commission lists, on the business list card: the name with the
// mobile number and the call and WhatsApp buttons, the role, the status control and a section
// of the list's own under them. The role stands where a job card shows its vehicle number, so
// it heads the narrow card; the vehicle and meter lines are hidden unless told otherwise.
//
//   auto* card = new CommissionCard<Row>({.item = row, .getId = ..., .getRole = ..., .buildStatusDropdown = ...});
//   card->setRow(next);   // a list reusing the row

#include "app/widget/cards/jobsheet/all_custom_card.h"

#include <memory>

template <class Item>
class CommissionCard : public AllCustomCard<Item> {
public:
    using Card = AllCustomCard<Item>;
    using TextGet = typename Card::TextGet;
    using Act = typename Card::Act;

    struct Props {
        Item item{};
        std::function<QString(const Item&)> getId{};
        TextGet getRole{};
        std::function<QString(const Item&)> getStatus{};
        TextGet getOwnerName{}, getOwnerMobileNumber{}, getCountryCode{}, getEmail{};
        Act onTap{}, onCall{}, onWhatsApp{};
        std::function<QWidget*(const QString& status, const QString& id)> buildStatusDropdown{};
        std::function<QWidget*(const Item&)> buildCustomSection{};
        std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(true);
        std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
        std::optional<int> index{};
        // A report's row: its subtitle, document actions and a part at the action bar's right.
        TextGet getSubtitle{};
        Act onEmail{}, onPdfView{}, onPdfShare{}, onJobsheetPrint{};
        std::function<QWidget*(const Item&)> buildRightSideContent{};
        bool isCommissionRow = true;
        bool isPaymentRow = false;
    };

    explicit CommissionCard(Props props, QWidget* parent = nullptr) : Card(cardProps(props), parent)
    {
        this->setObjectName(QStringLiteral("commissionCard"));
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
        c.getVehicleNumber = p.getRole;
        c.getOwnerName = p.getOwnerName;
        const auto status = p.getStatus;
        c.getStatus = [status](const Item& r) {
            const QString s = status ? status(r) : QString();
            return s.isEmpty() ? QStringLiteral("Unknown") : s;
        };
        c.getCountryCode = p.getCountryCode;
        c.getOwnerMobileNumber = p.getOwnerMobileNumber;
        c.onTap = p.onTap;
        c.onCall = p.onCall;
        c.onWhatsApp = p.onWhatsApp;
        c.buildStatusDropdown = p.buildStatusDropdown;
        c.buildCustomSection = p.buildCustomSection;
        c.getVehicleName = p.getSubtitle;
        c.onEmail = p.onEmail;
        c.onPdfView = p.onPdfView;
        c.onPdfShare = p.onPdfShare;
        c.onJobsheetPrint = p.onJobsheetPrint;
        c.buildRightSideContent = p.buildRightSideContent;
        c.options.isCommissionRow = p.isCommissionRow;
        c.options.isPaymentRow = p.isPaymentRow;
        c.options.hideVehicleInfo = p.hideVehicleInfo;
        c.options.hideMeterInfo = p.hideMeterInfo;
        c.options.index = p.index;
        c.options.emptySubtitleMessage = QString();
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
