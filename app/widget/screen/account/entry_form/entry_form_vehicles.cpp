// The chosen customer's vehicles on a sale: gathered from the party, its full record and the
// vehicle register, offered as a list to choose one from, and registered on the spot.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_form/entry_form_widgets.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/screen/vehicle/ui/vehicle_form.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Vehicle = CustomerListDataVehicleList;

// The vehicles by first appearance: one per number (trimmed, upper case), a later one of the
// same id in the earlier one's place, vehicles without an id each on their own.
class VehicleMerge {
public:
    // Two tests in turn: a number already seen is dropped, then a known id replaces its earlier
    // record. After id 7 with "AB1", id 9 with "ab1 " is dropped, while id 7 with "AB2" takes over
    // the first place. An empty number skips the first test, so vehicles without a number are told
    // apart by id alone.
    void add(const Vehicle& v)
    {
        const QString number = v.vehicleNumber.value_or(QString()).trimmed().toUpper();
        if (!number.isEmpty()) {
            // The first record of a number wins, so the order in which the sources are added
            // decides which details are kept.
            if (m_numbers.contains(number))
                return;
            m_numbers.insert(number);
        }
        // The "#" keeps made-up keys apart from real ids. The number after it is the count of
        // entries so far, which grows with each new key: a vehicle without an id added after two
        // others gets "#2", and no later one can get the same.
        const QString key = v.vehicleId && *v.vehicleId >= 1 ? QString::number(*v.vehicleId) : QStringLiteral("#%1").arg(m_order.size());
        if (!m_byKey.contains(key))
            m_order << key;
        m_byKey.insert(key, v);
    }
    QList<Vehicle> result() const
    {
        QList<Vehicle> out;
        // The hash has no order of its own, so the result follows the key list.
        for (const QString& key : m_order)
            out << m_byKey.value(key);
        return out;
    }

private:
    // The trimmed, upper-case numbers seen so far, including those of records replaced since.
    QSet<QString> m_numbers;
    QStringList m_order;
    QHash<QString, Vehicle> m_byKey;
};

// A register's vehicles come page by page into one list; only the newest page is new.
QList<GarageVehicleListData> newRows(const QList<GarageVehicleListData>& all, qsizetype before) { return all.mid(before); }

// A plain widget that acts as a button, for rows whose content is laid out by the caller: a left
// click or the space bar runs the callback.
class TapRow : public QWidget {
public:
    explicit TapRow(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // A subclass of QWidget paints no style sheet background or border without this attribute.
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must fall inside the row, so pressing and then dragging off it cancels the
        // tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            // The callback may lead to this row being replaced. Running a copy keeps the function
            // and its captures alive through the call, whatever happens to the member.
            const auto tap = m_onTap;
            tap();
        }
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Space) && m_onTap) {
            const auto tap = m_onTap;
            tap();
            // Space is used up here; other keys go to the base class, so that normal key handling
            // still works.
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// Collects the vehicles of one party from three sources, the record passed in, its full detail and
// the register, and puts the merged list into the chosen party. The party is taken by value
// because the coroutine runs on after its caller's arguments may be gone. After a wait, the
// screen, the controllers and the load number may all have changed, so they are tested again
// before use.
QCoro::Task<void> GenericEntryFormScreen::_loadCustomerVehicles(CustomerListData party, bool preserveSelectedVehicleId)
{
    const QPointer<GenericEntryFormScreen> self(this);
    const QPointer<GenericEntryController> c = m_c;
    // An id below 1 counts as none; the party is then looked up by phone alone.
    const std::optional<QString> customerId = party.id && *party.id >= 1 ? std::optional<QString>(QString::number(*party.id)) : std::nullopt;
    const QString phone = party.phoneno.value_or(QString()).trimmed();
    // With neither id nor phone there is nothing to search by. Returning here, before the counter
    // moves, leaves a running load undisturbed.
    if (!c || (!customerId && phone.isEmpty()))
        co_return;
    // Each load takes the next number. An older one finds that its number no longer matches and
    // gives up, so quick changes of party cannot let a slow answer overwrite a newer one.
    const quint64 load = ++m_vehicleLoad;
    isLoadingVehicles.set(true);
    // Clears the loading flag from its destructor, so an early return and an exception both clear
    // it as well as the normal end.
    struct Done {
        QPointer<GenericEntryFormScreen> self;
        quint64 load;
        ~Done()
        {
            // Only the latest load ends the indicator.
            if (self && self->m_vehicleLoad == load)
                self->isLoadingVehicles.set(false);
        }
    } done{self, load};
    // An exception from either fetch skips the merge below, so the chosen party keeps the vehicles
    // it had.
    try {
        std::optional<CustomerListData> detail;
        const QPointer<GenericCustomerController> customers = c->genericCustomerController;
        if (customerId && customers) {
            // The controller is tested again after the wait, before its record is read. If the
            // fetch reports failure, detail stays empty and the passed record is used instead.
            if (co_await bx::ownedBy(customers.data(), customers->fetchcustomerListDetail(*customerId, true, true)) && customers)
                detail = customers->selectedCustomer.peek();
        }
        const QPointer<CustomListController> lookups = c ? c->customListController : nullptr;
        QList<GarageVehicleListData> found;
        if (lookups) {
            // Two passes over the register, first by customer id, then by phone; a pass whose key
            // is missing is skipped. A vehicle found in both is merged later.
            for (const bool byPhone : {false, true}) {
                if (byPhone ? phone.isEmpty() : !customerId)
                    continue;
                for (int page = 1; page <= kVehiclePagesPerSource && lookups; ++page) {
                    // Tested before each request, so a load that has been overtaken stops asking
                    // for more pages.
                    if (!self || self->m_vehicleLoad != load)
                        co_return;
                    // The list is shared and grows with each page, so its size beforehand marks
                    // where the new rows start: if page 1 left 20 rows and page 2 makes it 35,
                    // rows 20 to 34 are new. Page 1 asks for a reset, so whatever stood there
                    // before does not count.
                    const qsizetype before = page == 1 ? 0 : lookups->vehicleList.peek().size();
                    co_await bx::ownedBy(lookups.data(),
                                         lookups->fetchVehicleList({.customerId = byPhone ? std::nullopt : customerId,
                                                                    .page = page,
                                                                    .query = byPhone ? std::optional<QString>(phone) : std::nullopt,
                                                                    .reset = page == 1}));
                    if (!lookups)
                        break;
                    found << newRows(lookups->vehicleList.peek(), before);
                    // Ends the pass early when the register has no more; otherwise the page limit
                    // ends it.
                    if (!lookups->vehicleHasMore.peek())
                        break;
                }
            }
        }
        // A party no longer chosen, or an older load, leaves the form as the newer one has it.
        if (!self || !c || self->m_vehicleLoad != load)
            co_return;
        // The user may have chosen another party during the wait. Only the ids are compared, so a
        // party whose other details changed meanwhile still counts as the same.
        const std::optional<CustomerListData> chosen = c->selectedParty.peek();
        if (chosen && chosen->id != party.id)
            co_return;

        VehicleMerge merge;
        // The order matters, as the merge keeps the first record of a number: the passed record
        // comes first, then the detail, then the register.
        for (const Vehicle& v : party.vehicleList.value_or(QList<Vehicle>()))
            merge.add(v);
        if (detail) {
            for (const Vehicle& v : detail->vehicleList.value_or(QList<Vehicle>()))
                merge.add(v);
        }
        for (const GarageVehicleListData& v : found) {
            // The choice is kept as a vehicle id, so a register row without a usable one is left
            // out.
            if (!v.id || *v.id < 1)
                continue;
            // A row the search returned is kept only if its owner has the customer's id or its
            // phone is exactly the party's, so one that merely resembles the searched text does
            // not slip in.
            const bool owner = customerId && v.userId && QString::number(*v.userId) == *customerId;
            const bool samePhone = !phone.isEmpty() && v.phoneno.value_or(QString()).trimmed() == phone;
            if (!owner && !samePhone)
                continue;
            // The register's model goes into the variant field, which is what the rows show after
            // the brand.
            merge.add(Vehicle{.vehicleId = v.id, .vehicleNumber = v.vehicleNumber, .vehicleName = v.vehicleName, .companyBrand = v.companyBrand,
                              .vehicleVariant = v.vehicleModel});
        }
        // The full record replaces the passed one if it came; either way its list gives way to the
        // merged one.
        CustomerListData target = detail ? *detail : party;
        target.vehicleList = merge.result();
        c->selectedParty.set(target);
        c->selectedParty.refresh();
        // Unless the caller asks to keep it, a chosen vehicle that is not in the new list is
        // dropped, so the entry does not hold on to a vehicle of another customer.
        if (!preserveSelectedVehicleId) {
            const std::optional<qint64> picked = c->selectedVehicleId.peek();
            const QList<Vehicle>& listed = *target.vehicleList;
            if (picked && std::none_of(listed.cbegin(), listed.cend(), [&](const Vehicle& v) { return v.vehicleId == picked; }))
                c->selectedVehicleId.set(std::nullopt);
        }
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (...) {
        // A failed source only shortens the list.
    }
}

// The container and the add button are built once; the rows are made anew whenever the party, the
// loading flag or the chosen vehicle changes. Exactly one thing stands in the row area for a
// chosen party: the busy indicator, the note that there are none, or the list.
QWidget* GenericEntryFormScreen::_buildCustomerVehicleSelection()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerVehicleSelection"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* rows = new QWidget(box);
    rows->setObjectName(QStringLiteral("vehicleRows"));
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rows);
    const QPointer<GenericEntryFormScreen> self(this);
    auto* add = FormUIHelper::buildRedesignAddButton(
        [self] {
            if (self)
                bx::startDetached(self->_addVehicle(), QStringLiteral("add a vehicle from the entry form"));
        },
        QStringLiteral("Add Vehicle"));
    add->setObjectName(QStringLiteral("addVehicleButton"));
    column->addWidget(add);

    const QPointer<GenericEntryController> c = m_c;
    bx::obx(box, [self, c, box, rowsLayout, add] {
        if (!self || !c)
            return;
        // These three reads are what the observer follows, so they come before any return that
        // depends on them and before tracking ends.
        const std::optional<CustomerListData> party = c->selectedParty();
        const bool loading = self->isLoadingVehicles();
        const std::optional<qint64> picked = c->selectedVehicleId();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // The old rows are deleted later, not at once: a tap on a row changes the chosen vehicle,
        // which runs this block while that row's own event handler is still on the stack.
        while (QLayoutItem* item = rowsLayout->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        // Hiding the box takes the add button with it, since a vehicle can only be added for a
        // chosen party.
        entry_form::setShown(box, party.has_value());
        if (!party)
            return;
        add->setVisible(true);
        if (loading) {
            auto* spinner = new QProgressBar;
            spinner->setObjectName(QStringLiteral("vehicleLoadingIndicator"));
            // A range of 0 to 0 makes the bar show activity without a measure.
            spinner->setRange(0, 0);
            spinner->setTextVisible(false);
            spinner->setFixedSize(20, 20);
            rowsLayout->addWidget(spinner, 0, Qt::AlignHCenter);
            return;
        }
        const QList<CustomerListDataVehicleList> vehicles = party->vehicleList.value_or(QList<CustomerListDataVehicleList>());
        if (vehicles.isEmpty()) {
            auto* none = new QLabel(QStringLiteral("No vehicles found for this customer."));
            none->setObjectName(QStringLiteral("noVehiclesText"));
            textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(none);
            rowsLayout->addWidget(none);
            return;
        }
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("vehicleList"));
        auto* listLayout = new QVBoxLayout(list);
        listLayout->setContentsMargins(0, 0, 0, 0);
        listLayout->setSpacing(8);
        const QColor primary = AppColors::color(AppColors::primaryColor);
        for (const CustomerListDataVehicleList& v : vehicles) {
            // The first test matters: two empty optionals compare equal, so without it a vehicle
            // with no id would look chosen whenever nothing is.
            const bool selected = v.vehicleId && v.vehicleId == picked;
            const std::optional<qint64> id = v.vehicleId;
            // Tapping the chosen row clears the choice. The flag captured here stays true to the
            // state because each change of choice builds the rows again.
            auto* row = new TapRow([c, id, selected] {
                if (c)
                    c->selectedVehicleId.set(selected ? std::nullopt : id);
            });
            row->setObjectName(QStringLiteral("vehicleRow"));
            row->setProperty("vehicleId", id ? QVariant(*id) : QVariant());
            row->setProperty("selected", selected);
            QColor tint = primary;
            tint.setAlphaF(0.05);
            // The tint is written with its alpha, as a plain colour name would drop it and paint
            // the row in the full colour.
            row->setStyleSheet(selected ? QStringLiteral("#vehicleRow { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                              .arg(tint.name(QColor::HexArgb), primary.name())
                                        : QStringLiteral("#vehicleRow { background: white; border: 1px solid #E5E7EB; border-radius: 10px; }"));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(12, 8, 12, 8);
            auto* mark = new QRadioButton(row);
            mark->setObjectName(QStringLiteral("vehicleRadio"));
            mark->setChecked(selected);
            // The radio button only shows the state. Clicks pass through to the row, and focus
            // stays with the row too, so there is a single place that handles a tap.
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            mark->setFocusPolicy(Qt::NoFocus);
            line->addWidget(mark);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* number = new QLabel(v.vehicleNumber.value_or(QStringLiteral("Unknown")), row);
            number->setObjectName(QStringLiteral("vehicleNumber"));
            textStyleW600(selected ? primary : AppColors::color(AppColors::grey900), 14).applyTo(number);
            texts->addWidget(number);
            // Trimming removes the joining space when one part is missing: no brand and "LX" gives
            // "LX". With both missing the text is empty and the second line is left out.
            const QString model = (v.companyBrand.value_or(QString()) + QLatin1Char(' ') + v.vehicleVariant.value_or(QString())).trimmed();
            if (!model.isEmpty()) {
                auto* sub = new QLabel(model, row);
                sub->setObjectName(QStringLiteral("vehicleModel"));
                textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(sub);
                texts->addWidget(sub);
            }
            line->addLayout(texts, 1);
            listLayout->addWidget(row);
        }
        // A long list gets a scroll area with a capped height, so it cannot push the rest of the
        // form away; a shorter one goes straight into the layout. The scroll area takes over the
        // list widget.
        if (vehicles.size() >= kVehicleScrollFrom) {
            auto* scroll = new QScrollArea;
            scroll->setObjectName(QStringLiteral("vehicleScroll"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setMaximumHeight(kVehicleListMaxHeight);
            scroll->setWidget(list);
            rowsLayout->addWidget(scroll);
        } else {
            rowsLayout->addWidget(list);
        }
    });
    return box;
}

namespace {

// Saves through the edit or the registration call, by the mode the controller is in at the moment
// of submitting. The arguments are values and guarded pointers, since the coroutine may outlast
// the form's callback. Without a controller it reports false.
QCoro::Task<bool> saveVehicle(QPointer<GenericVehicleController> vehicles, QPointer<QWidget> form, std::optional<QString> vehicleId,
                              std::optional<QString> customerId)
{
    if (!vehicles)
        co_return false;
    // The two calls take their ids in opposite order: editing wants the vehicle first, registering
    // the customer first. A missing id is passed as an empty text.
    if (vehicles->isEditMode.peek())
        co_return co_await vehicles->editVehicleRegistration(vehicleId.value_or(QString()), customerId.value_or(QString()), form.data());
    co_return co_await vehicles->vehicleRegistration(customerId.value_or(QString()), vehicleId.value_or(QString()), form.data());
}

} // namespace

// Opens the vehicle form for the chosen party, waits for the page to close and, if it reports
// success, loads the vehicles again and chooses the last one. Closing without saving changes
// nothing in the entry.
QCoro::Task<void> GenericEntryFormScreen::_addVehicle()
{
    const QPointer<GenericEntryFormScreen> self(this);
    const QPointer<GenericEntryController> c = m_c;
    if (!c || !c->selectedParty.peek())
        co_return;
    // A copy, because the page can stay open for long: the form and the reload afterwards both
    // work with the party for which it was opened.
    const CustomerListData party = *c->selectedParty.peek();
    QPointer<GenericVehicleController> vehicles = bx::screenController<GenericVehicleController>();
    // Done before the page is built, so the new form does not start from what the controller held
    // before.
    vehicles->resetForm();
    const auto build = [vehicles, party]() -> QWidget* {
        // The callbacks are made before the form exists, so they share this holder, which is
        // filled once the form is created. The guarded pointer in it turns null when the form is
        // destroyed.
        auto holder = std::make_shared<QPointer<QWidget>>();
        VehicleFormArgs args{.vehicleId = QString(),
                             .initialCustomer = party,
                             .preFilledCustomerPhone = party.phoneno,
                             .preFilledCustomerName = party.username,
                             .preFilledCustomerEmail = party.email,
                             .preFilledCountryCode = party.countryCode,
                             .onCancel =
                                 [holder] {
                                     if (*holder)
                                         closeFormPage(holder->data(), false);
                                 },
                             .onSubmit = [vehicles, holder](std::optional<QString> vehicleId, std::optional<QString> customerId) {
                                 return saveVehicle(vehicles, *holder, std::move(vehicleId), std::move(customerId));
                             }};
        auto* form = new VehicleForm(vehicles, CountryInitializer(), true, args);
        *holder = form;
        return form;
    };
    QVariant result;
    // Only the way of opening differs; both ways use the same builder and route, and both hand
    // back the page's result.
    if (ResponsiveHelper::isWebDesktop(this))
        result = co_await AppNavigation::toFromDashboard(build, QStringLiteral("/vehiclelist"));
    else
        result = co_await bx::Navigation::toPage(build, QStringLiteral("/vehiclelist"));
    // An invalid result converts to false, so a page closed without any answer counts as
    // cancelled.
    if (!self || !c || !result.toBool())
        co_return;
    // Must come before the reload, so that account data cached from before the new vehicle is not
    // used again.
    if (c->genericCustomerController)
        c->genericCustomerController->clearAccountMasterCache();
    co_await self->_loadCustomerVehicles(party);
    if (!self || !c)
        co_return;
    // The reload puts its list into the chosen party, so it is read from there. The merge keeps
    // the order of first appearance: if 4 and 9 were known and the register adds 12, the list is
    // 4, 9, 12 and 12 is chosen.
    if (const std::optional<CustomerListData> now = c->selectedParty.peek(); now && now->vehicleList && !now->vehicleList->isEmpty())
        c->selectedVehicleId.set(now->vehicleList->last().vehicleId);
}
