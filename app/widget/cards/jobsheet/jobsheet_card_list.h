#pragma once
// The home's job cards as JobsheetCards: page 1 of the business home controller's job-card
// list, each card with its history, activity and delete. Cards are reused by job-card id when
// the list reloads, so an open remark thread stays open.
//
// The status and employee dropdowns and the status tables are the list's owner's to give.

#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/widget/cards/jobsheet/jobsheet_card.h"
#include "app/widget/screen/activity/generic_activity_controller.h"

#include <QMap>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

using HomeJobsheetCard = JobsheetCard<GarageShopCustomerEmployeeReminderJobCardListData>;

class JobsheetCardList : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<QWidget*(const QString& status, const QString& id)> buildStatusDropdown{};
        HomeJobsheetCard::EmployeeBuilder buildEmployeeDropdown{};
        JobsheetStatusLists statusLists{};
        // The getters and actions of one card, when the owner gives its own.
        std::function<HomeJobsheetCard::Props(const GarageShopCustomerEmployeeReminderJobCardListData&)> propsFor{};
    };

    explicit JobsheetCardList(QWidget* parent = nullptr);
    explicit JobsheetCardList(Options options, QWidget* parent = nullptr);

    // The card of the job card `id` on screen, if any.
    HomeJobsheetCard* cardFor(const QString& id) const;
    int cardCount() const { return int(m_cards.size()); }

    // What every home job card reads of its job card: id, status, time, vehicle number and
    // name, customer name and phone, job card number and total.
    static HomeJobsheetCard::Props baseProps(const GarageShopCustomerEmployeeReminderJobCardListData& job);
    // The getters and actions a home job card is built with: the owner's, else the list's own.
    HomeJobsheetCard::Props propsFor(const GarageShopCustomerEmployeeReminderJobCardListData& job) const;

    // The side panels, as a dialog on the desktop layout and a bottom sheet on narrow windows.
    static QCoro::Task<> openHistory(QWidget* context, QString vehicleId, QString customerId, QString subtitle);
    static QCoro::Task<> openActivity(QWidget* context, ActivityParams params, QString subtitle);

private:
    void sync();

    Options m_options;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    QMap<QString, HomeJobsheetCard*> m_cards;
};
