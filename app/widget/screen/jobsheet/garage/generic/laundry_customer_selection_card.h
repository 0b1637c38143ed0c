#pragma once
// The customer section of the laundry job card: the shop job card's customer card over the
// engine, with the laundry's add and edit customer action (the customer page, then a fresh
// lookup of the customer's phone so the saved customer becomes the chosen one). A locked card
// shows the customer read-only.

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <optional>

class CustomSearchField;
class GenericJobsheetController;
class JobsheetCustomerSelectionCard;

class LaundryCustomerSelectionCard : public QWidget {
    Q_OBJECT
public:
    explicit LaundryCustomerSelectionCard(GenericJobsheetController* controller, QWidget* parent = nullptr);

    // The customer card now shown, and its search box.
    JobsheetCustomerSelectionCard* card() const;
    CustomSearchField* searchField() const;

    // The add and edit customer action: a given, non-empty id edits that customer, else a new
    // one is added from `prefilledQuery`. Answers once the page has closed and the lookup of
    // the customer's phone has answered.
    static QCoro::Task<void> openCustomerForm(QPointer<GenericJobsheetController> controller, QPointer<QWidget> context,
                                              std::optional<QString> customerId, std::optional<QString> prefilledQuery);

private:
    void rebuild();

    QPointer<GenericJobsheetController> m_c;
    QPointer<JobsheetCustomerSelectionCard> m_card;
    QString m_shape;
};
