#pragma once
// The parts of the job card forms that other screens own: the bill summary, the item picker,
// the picked-items list, the product and service choice, the customer card and the
// customer search. Each is one function here, so the forms reach them in one place.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <QWidget>

class GenericJobsheetController;
class GenericServiceSelectionController;

namespace jobsheet_parts {

// The card's totals, payments and due.
QWidget* makeBillSummary(GenericJobsheetController* engine, QWidget* parent);
// Opens the picker of complaints, services and parts; the picked items come back through
// the engine's picker.
void openItemPicker(GenericJobsheetController* engine, QWidget* parent);
// The picked complaints, services and parts with the action that opens the picker.
struct ServicesSectionOptions {
    bool complaintsOnly = false; // only complaints are offered and listed
    bool readOnly = false;       // the card is locked: nothing opens the picker
    bool viewOnly = false;       // the list alone, without the add actions
};
QWidget* makeServicesSection(GenericJobsheetController* engine, QWidget* parent, const ServicesSectionOptions& options);
// One active AMC subscription of the vehicle's customer: its plan and the services left.
QWidget* makeAmcSubscriptionCard(const VehicleAmcSubscription& subscription, GenericServiceSelectionController* picker, QWidget* parent);
// The customer card over the engine's customer form.
QWidget* makeCustomerFields(GenericJobsheetController* engine, QWidget* parent);
// Closes the customer card's "Identity & Tax" and "Grade, Dates & Tags" sections.
void collapseShopCustomerSections(GenericJobsheetController* engine);
// Searches the customers by `text` into the engine's customer search results, without
// filling the form.
QCoro::Task<void> searchCustomerByPhone(GenericJobsheetController* engine, QString text);

// The scrolled content of the card body `form` follows its own size: a block that grows (an
// open match list) pushes what follows down, one that narrows gives the width back, instead
// of the body being squeezed into, or held at, the size it had when the page was laid out.
void followBodySize(QWidget* form);

} // namespace jobsheet_parts
