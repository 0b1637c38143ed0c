// The parts of a loaded card that depend on the business: the job card type, the service
// reminder (months and kilometres in the garage flow, fixed day reminders in product shops and
// laundries, or none when the card marks it optional), and for shop logins the customer
// matched again against the shared list, the core service and the product.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/core/logger_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_load_support.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using Json = nlohmann::ordered_json;
using namespace jobsheet_load;
using Month = RemindermonthListReminderMonth;

namespace {

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Tries the card's id, then its stored name, then the number the caller parsed; the first step
// that finds an entry decides. An empty list or three misses return none.
std::optional<Month> garageMonth(const QList<Month>& months, const JobCardRecord& card, std::optional<qint64> parsed)
{
    // An id below 1 counts as no id. One that is missing from the list does not end the search;
    // the name is tried next.
    if (card.reminderMonthId.value_or(0) >= 1) {
        for (const Month& m : months) {
            if (m.id == card.reminderMonthId)
                return m;
        }
    }
    const QString named = trimmed(card.reminderMonth);
    if (!named.isEmpty()) {
        // The digits let differently worded names meet: a stored "3 months" gives 3 and matches an
        // entry named "3 Month" or one with id 3. All tests share one pass, so the earliest entry
        // that passes any of them wins.
        const std::optional<qint64> digits = digitsOf(named);
        for (const Month& m : months) {
            const QString name = trimmed(m.name);
            if (name.toLower() == named.toLower())
                return m;
            // The test on digits comes first because two empty optionals are equal, which would
            // match two names without digits.
            if (digits && (digitsOf(name) == digits || m.id == digits))
                return m;
        }
    }
    // Ids are tried over the whole list before names: with parsed 6, an entry with id 6 wins over
    // one named "6 Months" with id 3, wherever they stand.
    if (parsed) {
        for (const Month& m : months) {
            if (m.id == parsed)
                return m;
        }
        for (const Month& m : months) {
            if (digitsOf(m.name.value_or(QString())) == parsed)
                return m;
        }
    }
    return std::nullopt;
}

std::optional<Month> dayReminder(std::optional<qint64> parsed)
{
    // An absent number has to leave here, as it would equal an entry without an id or without
    // digits in its name.
    if (!parsed)
        return std::nullopt;
    const QList<Month> days = CustomListController::staticReminderDaysList();
    for (const Month& d : days) {
        if (d.id == parsed)
            return d;
    }
    for (const Month& d : days) {
        if (digitsOf(d.name.value_or(QString())) == parsed)
            return d;
    }
    return std::nullopt;
}

} // namespace

// ---- steps 17 to 19 ----

QCoro::Task<void> GenericJobsheetController::_restoreTypeAndReminder(JobCardRecord card, quint64 generation)
{
    CustomListController& lists = *customListController;
    // A list is fetched just when it is empty. The card is passed by value, so it lives in the
    // coroutine across the waits; _checkLoad follows each wait because state may have changed
    // meanwhile.
    if (lists.reminderMonthList.peek().isEmpty()) {
        co_await bx::ownedBy(this, lists.fetchReminderMonths());
        _checkLoad(generation);
    }
    if (lists.reminderKmList.peek().isEmpty()) {
        co_await bx::ownedBy(this, lists.fetchReminderKm());
        _checkLoad(generation);
    }
    if (lists.jobCardTypeList.peek().isEmpty()) {
        co_await bx::ownedBy(this, lists.fetchJobCardTypeList());
        _checkLoad(generation);
    }

    // With a positive id the selection is written even without a match, which clears an earlier
    // type. Otherwise it stays as it was.
    if (card.jobcardTypeId.value_or(0) > 0) {
        std::optional<JobCardTypeData> type;
        for (const JobCardTypeData& t : lists.jobCardTypeList.peek()) {
            if (t.id == card.jobcardTypeId) {
                type = t;
                break;
            }
        }
        lists.selectedJobCardType.set(type);
    }

    // The first field present supplies the text, even if it holds no digit: "90 days" gives 90,
    // while an empty days_reminder gives no number and the month id is not tried in its place.
    QString raw;
    if (card.daysReminder)
        raw = *card.daysReminder;
    else if (card.reminderMonthId)
        raw = QString::number(*card.reminderMonthId);
    else if (card.reminderMonth)
        raw = *card.reminderMonth;
    const std::optional<qint64> parsed = digitsOf(raw);
    const std::optional<Month> month = isCoreBusinessGarageFlow() ? garageMonth(lists.reminderMonthList.peek(), card, parsed) : dayReminder(parsed);
    AppLogger::d(QStringLiteral("[DUE_DAYS_DEBUG] days_reminder=%1 reminder_month_id=%2 reminder_month=%3 reminder_km=%4")
                     .arg(card.daysReminder.value_or(QStringLiteral("null")),
                          card.reminderMonthId ? QString::number(*card.reminderMonthId) : QStringLiteral("null"),
                          card.reminderMonth.value_or(QStringLiteral("null")),
                          card.reminderKm ? QString::number(*card.reminderKm) : QStringLiteral("null")));
    AppLogger::d(QStringLiteral("[DUE_DAYS_DEBUG] raw=%1 parsed=%2").arg(raw, parsed ? QString::number(*parsed) : QStringLiteral("null")));
    AppLogger::d(QStringLiteral("[DUE_DAYS_DEBUG] found id=%1 name=%2")
                     .arg(month && month->id ? QString::number(*month->id) : QStringLiteral("null"),
                          month ? month->name.value_or(QString()) : QStringLiteral("null")));
    lists.selectedReminderMonth.set(month);

    const qint64 km = card.reminderKm.value_or(0);
    // Kilometres are matched on the digits of the entry's name, so 5000 finds "5,000 km". A
    // positive value without a match clears the selection; zero or an absent value leaves it alone
    // here.
    if (km > 0) {
        std::optional<ReminderKmListReminderKm> found;
        for (const ReminderKmListReminderKm& entry : lists.reminderKmList.peek()) {
            const QString name = entry.name.value_or(QString());
            if (!name.isEmpty() && digitsOf(name).value_or(0) == km) {
                found = entry;
                break;
            }
        }
        lists.selectedReminderKm.set(found);
    }

    // A day count or a month name does not keep the reminder from being optional; a month matched
    // from one of them above is dropped again.
    if (!card.reminderMonthId && km <= 0 && card.isReminder == 1) {
        isReminderOptional.set(true);
        lists.selectedReminderMonth.set(std::nullopt);
        lists.selectedReminderKm.set(std::nullopt);
        for (bx::Rx<bool>* mark : {&lists.reminderMonthError, &lists.reminderMonthValid, &lists.reminderKmError, &lists.reminderKmValid})
            mark->set(false);
    } else {
        isReminderOptional.set(false);
        // One missing half is enough to turn to the shared settings, so this has to follow the
        // matching of both month and kilometres.
        if (!lists.selectedReminderMonth.peek() || !lists.selectedReminderKm.peek()) {
            co_await populateFromSharedSettings(false);
            _checkLoad(generation);
        }
    }
}

// ---- step 21, shop logins ----

QCoro::Task<void> GenericJobsheetController::_restoreShopDetails(JobCardRecord card, quint64 generation)
{
    if (coreBusiness.peek().isEmpty()) {
        co_await refreshCoreBusinessFromProfile();
        _checkLoad(generation);
    }
    // Removes what an earlier card left. _applyShopProduct skips empty product texts and writes
    // names into a product that is already selected, so leftovers would mix with this card.
    productNameController().clear();
    brandNameController->clear();
    selectedProduct().set(std::nullopt);
    productSuggestions().set({});
    brandSuggestions.set({});
    for (bx::Rx<bool>* mark : {&productNameError(), &productNameSuccess(), &brandNameError, &brandNameSuccess})
        mark->set(false);

    if (card.shopcustomer)
        _applyShopCustomer(card);

    // The id may be a number or a text: 12, 12.7 and "12" all give 12. An absent, unreadable or
    // non-positive id leaves the service selection alone.
    const std::optional<qint64> serviceId = wholeOf(card.serviceId);
    if (serviceId.value_or(0) > 0) {
        if (coreServices.peek().isEmpty() && coreBusinessId.peek()) {
            AppLogger::d(QStringLiteral("fetchJobListDetail: fetching services for subCategoryId: %1").arg(*coreBusinessId.peek()));
            co_await fetchServices(*coreBusinessId.peek());
            AppLogger::d(QStringLiteral("fetchJobListDetail: fetchServices completed, isDisposed: ") + flag(_isDisposed));
            _checkLoad(generation);
        }
        const QString name = trimmed(card.serviceName).toLower();
        std::optional<SubCategoryServiceListData> found;
        for (const auto& s : coreServices.peek()) {
            if (s.id == serviceId) {
                found = s;
                break;
            }
        }
        // The name is the second choice, tried after the whole list was searched by id. An empty
        // name is kept out because it would match a service without a name.
        if (!found && !name.isEmpty()) {
            for (const auto& s : coreServices.peek()) {
                if (trimmed(s.name).toLower() == name) {
                    found = s;
                    break;
                }
            }
        }
        if (found) {
            selectedCoreService.set(found);
            serviceSelectionError.set(false);
            serviceSelectionSuccess.set(true);
        }
    }
    _applyShopProduct(card);
}

// Requires card.shopcustomer, which _restoreShopDetails tests before the call. The card's contact
// texts fill the fields whether or not a shared customer is found.
void GenericJobsheetController::_applyShopCustomer(const JobCardRecord& card)
{
    const auto& shop = *card.shopcustomer;
    // Stays up until the end of the method. There is no return in between; one added later must
    // lower it too.
    isPopulatingFromDetail.set(true);
    mobile().setText(trimmed(shop.phoneno));
    ownerName().setText(trimmed(shop.username));
    email().setText(trimmed(shop.email));

    std::optional<CustomerListData> found;
    const QList<CustomerListData> customers = customListController->customerList.peek();
    // A card with a customer id is matched by id alone, with no fallback to the phone. The phone
    // comparison is exact after trimming: "555 0100" does not match "5550100".
    if (card.customerId.value_or(0) < 1) {
        const QString phone = trimmed(shop.phoneno);
        if (!phone.isEmpty()) {
            for (const CustomerListData& c : customers) {
                if (trimmed(c.phoneno) == phone) {
                    found = c;
                    break;
                }
            }
        }
    } else {
        for (const CustomerListData& c : customers) {
            if (c.id == card.customerId) {
                found = c;
                break;
            }
        }
    }
    if (found) {
        // The match is a copy, so the card's state reaches the two selections but not
        // customerList.
        if (found->state.isEmpty() || found->state.json().is_null())
            found->state = shop.state;
        selectedCustomer.set(found);
        customerSelectionController->selectedCustomer.set(found);
    }

    _applyAddressParts(card);

    // Tests the selection and not the match, so a customer who was already selected also takes the
    // second branch.
    if (!selectedCustomer.peek()) {
        _applyCardCustomer(card);
    } else {
        CustomerListData customer = *selectedCustomer.peek();
        // The customer's own value wins; the card fills just what is empty, null or blank. A blank
        // area with " Hill Road " on the card becomes "Hill Road".
        const auto fillEmpty = [](bx::json::AnyValue& field, const std::optional<QString>& value) {
            if (trimmed(field).isEmpty() && value)
                field = bx::json::AnyValue(Json(value->trimmed().toStdString()));
        };
        fillEmpty(customer.flatHouseNumber, shop.flatHouseNumber);
        fillEmpty(customer.buildingSocietyName, shop.buildingSocietyName);
        fillEmpty(customer.wing, shop.wing);
        fillEmpty(customer.area, shop.area);
        // The address parts were filled in on a copy, so it is stored again in both places that
        // hold the selected customer.
        selectedCustomer.set(customer);
        customerSelectionController->selectedCustomer.set(customer);
    }
    for (bx::Rx<bool>* mark : {&mobileError(), &mobileSuccess(), &ownerNameError(), &ownerNameSuccess(), &emailError(), &emailSuccess()})
        mark->set(false);
    isPopulatingFromDetail.set(false);
}

void GenericJobsheetController::_applyShopProduct(const JobCardRecord& card)
{
    // Marks the field as good without looking at the text, so callers test for an empty text
    // first.
    const auto fill = [](TextEditingController& field, const QString& text, bx::Rx<bool>& error, bx::Rx<bool>& success) {
        field.setText(text);
        error.set(false);
        success.set(true);
    };
    const auto clearSuggestions = [this] {
        productSuggestions().set({});
        brandSuggestions.set({});
    };
    const auto& shopProduct = card.shopproduct;
    // Needs shopProduct to be set. The selected product is changed through a copy, which is why it
    // is set again after each edit.
    const auto fromShopProduct = [&] {
        if (const QString name = trimmed(shopProduct->name); !name.isEmpty()) {
            fill(productNameController(), name, productNameError(), productNameSuccess());
            if (auto chosen = selectedProduct().peek()) {
                chosen->name = name;
                selectedProduct().set(chosen);
            }
        }
        if (const QString brand = trimmed(shopProduct->brandManufacturer); !brand.isEmpty()) {
            fill(*brandNameController, brand, brandNameError, brandNameSuccess);
            if (auto chosen = selectedProduct().peek()) {
                chosen->brandManufacturer = brand;
                selectedProduct().set(chosen);
            }
        }
    };

    const std::optional<qint64> productId = wholeOf(card.productId);
    if (productId.value_or(0) > 0) {
        clearSuggestions();
        std::optional<DashboardShopProductListItems> product;
        if (!shopProduct) {
            for (const ProductItem& item : productList()) {
                if (item && item->id == productId) {
                    product = *item;
                    break;
                }
            }
        } else {
            DashboardShopProductListItems made;
            made.id = productId;
            made.name = shopProduct->name;
            made.brandManufacturer = shopProduct->brandManufacturer;
            made.brandName = shopProduct->brandName;
            product = made;
            // Adding the product lets later lookups by id find it; the test by id keeps a second
            // load of the same card from adding it twice.
            ProductItems shared = customListController->dashboardProductList.peek();
            const bool known = std::any_of(shared.begin(), shared.end(), [&](const ProductItem& item) { return item && item->id == productId; });
            if (!known) {
                shared.append(std::make_shared<DashboardShopProductListItems>(made));
                customListController->dashboardProductList.set(shared);
            }
        }
        if (product) {
            selectedProduct().set(product);
            loadedProduct.set(product);
            if (const QString name = trimmed(product->name); !name.isEmpty())
                fill(productNameController(), name, productNameError(), productNameSuccess());
            QString brand = trimmed(product->brandManufacturer);
            if (brand.isEmpty())
                brand = trimmed(product->brandName);
            if (!brand.isEmpty())
                fill(*brandNameController, brand, brandNameError, brandNameSuccess);
            clearSuggestions();
        }
        // Must follow the selection, because it also puts the trimmed texts into it: for " Oil "
        // selectedProduct ends with "Oil" while loadedProduct keeps " Oil ".
        if (shopProduct)
            fromShopProduct();
        return;
    }

    // A text that is present but empty does not count as missing; it goes on to fillOrClear, which
    // empties the field as well.
    if (!shopProduct && !card.productName && !card.companyName) {
        productNameController().clear();
        brandNameController->clear();
        selectedProduct().set(std::nullopt);
        clearSuggestions();
        for (bx::Rx<bool>* mark : {&productNameError(), &productNameSuccess(), &brandNameError, &brandNameSuccess})
            mark->set(false);
        return;
    }
    clearSuggestions();
    if (!shopProduct) {
        const auto fillOrClear = [&fill](TextEditingController& field, const QString& text, bx::Rx<bool>& error, bx::Rx<bool>& success) {
            if (!text.isEmpty()) {
                fill(field, text, error, success);
                return;
            }
            field.clear();
            error.set(false);
            success.set(false);
        };
        fillOrClear(productNameController(), trimmed(card.productName), productNameError(), productNameSuccess());
        fillOrClear(*brandNameController, trimmed(card.companyName), brandNameError, brandNameSuccess);
        selectedProduct().set(std::nullopt);
        return;
    }
    // Product details without a usable id fill the fields but select no product.
    fromShopProduct();
}
