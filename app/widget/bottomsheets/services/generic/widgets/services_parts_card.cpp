/*
 * Shows the picked complaints, services and spare parts of a job card as rows, or a placeholder
 * when there are none, with the actions for each line. The constructor's tracked callback follows
 * the picker, the job sheet and a private counter, and build replaces the whole body on each run.
 * Plain state such as m_state or the text of a quantity field notifies nobody, so code that
 * changes it calls redraw, which bumps the counter. Server work runs in coroutines that hold a
 * weak pointer to the card and test it before touching the card after a wait.
 */
#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"

#include "app/utils/ids/roles.h"
#include "app/widget/bottomsheets/services/generic/widgets/picked_card_parts.h"

#include "app/controllers/jobsheet_card_access.h"
#include "app/models/json/number_parse.h"
#include "app/utils/money/typed_amount.h"
#include "app/web/route_screens.h"
#include "app/core/constants.h"
#include "app/core/country/currency_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/show_service_bottom_sheet.h"
#include "app/widget/cards/jobsheet/dashed_border_painter.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/screen/amc/controllers/amc_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/store/key_value_store.h"

#include <QCheckBox>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

using picked_card::TapArea;
using picked_card::label;
using picked_card::focusable;

// The card's frame: a rounded rectangle, solid or dashed, with an optional fill.
class CardFrame : public QWidget {
public:
    CardFrame(QColor border, qreal stroke, QColor fill, bool dashed, QWidget* parent = nullptr)
        : QWidget(parent), m_border(std::move(border)), m_stroke(stroke), m_fill(std::move(fill)), m_dashed(dashed)
    {
    }

protected:
    // The fill goes down first and the border over it, so the stroke covers the edge of the fill.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen draws centred on its path. With a stroke of 1.5 the box moves in by 0.75 on each
        // side; without that the outer half of the line would be clipped by the widget.
        const qreal inset = m_stroke / 2;
        const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        QPainterPath outline;
        outline.addRoundedRect(box, ServicesPartsCard::kRadius, ServicesPartsCard::kRadius);
        p.fillPath(outline, m_fill);
        if (m_dashed) {
            DashedBorderPainter dashes;
            dashes.color = m_border;
            dashes.strokeWidth = m_stroke;
            dashes.gap = 4;
            dashes.dashLength = 8;
            dashes.radius = ServicesPartsCard::kRadius;
            // The dashed painter gets the full widget size, not the inset box used for the fill.
            dashes.paint(p, size());
            return;
        }
        p.setPen(QPen(m_border, m_stroke));
        p.drawPath(outline);
    }

private:
    QColor m_border;
    qreal m_stroke;
    QColor m_fill;
    bool m_dashed;
};

// The 8-pixel dot at the start of a row.
class Dot : public QWidget {
public:
    Dot(QColor color, QWidget* parent = nullptr) : QWidget(parent), m_color(std::move(color)) { setFixedSize(8, 8); }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without a pen the brush alone fills the circle, so no outline in another colour appears
        // around the dot.
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(rect());
    }

private:
    QColor m_color;
};

// A thin rule under a row.
class BottomRule : public QWidget {
public:
    explicit BottomRule(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(AppColors::color(AppColors::grey200), 1));
        // The last pixel row is height() - 1: in a row 40 pixels high the line sits at y 39, and
        // at 40 it would fall outside.
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// A typed amount as the bill reads it; none when blank or no amount.
std::optional<double> numberIn(const QString& text) { return bx::money::readTypedAmount(text).number(); }

// Trims first, so " 7 " is read as "7". The result is empty when the text does not parse, and
// callers must handle that.
std::optional<qint64> wholeIn(const QString& text) { return bx::json::parseIntegerText(text.trimmed().toStdString()); }

// A decimal that always shows a fractional part: 2 gives "2.0", 2.5 "2.5".
QString decimalText(double value)
{
    if (std::isfinite(value) && value == std::floor(value))
        return QString::number(value, 'f', 1);
    // Twelve significant digits hide binary rounding noise: 0.1 + 0.2 shows as "0.3".
    return QString::number(value, 'g', 12);
}

QString defaultFormat(double value)
{
    if (value == std::floor(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 2);
}

QString symbol()
{
    // Calls the value instead of peeking, so reading it inside the tracked callback subscribes to
    // currency changes. The constructor uses it for that effect alone.
    return CurrencyHelper::controller()->activeSymbol();
}

// The prefix keeps a service and a part with the same id apart: id 5 gives "service_5" or
// "part_5". The open assign panels and the stored checks are both looked up by this key.
QString lineKey(bool isService, qint64 id) { return (isService ? QStringLiteral("service_") : QStringLiteral("part_")) + QString::number(id); }

// access is a plain pointer that is good only while owner lives, so owner is passed along and
// tested before the call. Nothing here uses either of them after the wait.
QCoro::Task<void> refreshQuietly(QPointer<QObject> owner, JobsheetCardAccess* access)
{
    if (!owner || !access)
        co_return;
    // A failure is logged and goes no further, so a caller cannot tell a failed refresh from a
    // successful one.
    try {
        co_await access->refreshEmployeeList();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing employee list: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

ServicesPartsCard::ServicesPartsCard(Settings settings, QWidget* parent) : QWidget(parent), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("servicesPartsCard"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // The callback subscribes first and draws second. A value that build uses but that is not read
    // in the first part will not cause a redraw when it changes.
    bx::obx(this, [this] {
        // What the card shows; every read here is followed.
        m_redraw();
        symbol();
        // Both the picker and the job sheet may be absent. Without a picker there are no rows;
        // without a job sheet the rows lack their work and assign controls.
        if (GenericServiceSelectionController* picker = _serviceSelectionController()) {
            picker->selectedComplaints();
            picker->selectedServices();
            picker->selectedVehicleProducts();
            picker->refreshUI();
        }
        if (JobsheetCardAccess* sheet = _jobsheetController()) {
            sheet->hasServiceError()();
            sheet->selectedJobsheetId()();
            sheet->jobStatus()();
            sheet->selectedEmployees()();
            sheet->jobListDetail()();
        }
        if (m_settings.isDelivered)
            m_settings.isDelivered->value();
        // Turns tracking off for the drawing, so reads deep inside build or the getters it calls
        // do not add subscriptions by accident.
        bx::detail::RxTrackingScope untracked(nullptr);
        build();
    });
    // Runs on its own and calls redraw once the login type is read, so the controls that depend on
    // it can appear later than the rows.
    bx::startDetached(_checkUserType(), QStringLiteral("services card user type"));
}

ServicesPartsCard::~ServicesPartsCard() = default;

// ---- derived values ----

GenericServiceSelectionController* ServicesPartsCard::_serviceSelectionController() const
{
    QObject* controller = m_settings.controller;
    if (!controller)
        return nullptr;
    if (auto* picker = dynamic_cast<ServiceSelectionControllerInterface*>(controller))
        return &picker->serviceSelectionController();
    if (JobsheetCardAccess* sheet = JobsheetCardAccess::of(controller))
        return &sheet->servicePicker();
    // An engine that owns its picker.
    return controller->findChild<GenericServiceSelectionController*>(QString(), Qt::FindDirectChildrenOnly);
}

JobsheetCardAccess* ServicesPartsCard::_jobsheetController() const { return JobsheetCardAccess::of(m_settings.controller); }

bool ServicesPartsCard::_isDeliveredStatus() const
{
    // A value given in the settings wins over the job sheet, even when the two differ. With
    // neither of them the card counts as not delivered.
    if (m_settings.isDelivered)
        return m_settings.isDelivered->peek();
    if (JobsheetCardAccess* sheet = _jobsheetController())
        return sheet->isDeliveredStatus();
    return false;
}

std::optional<QString> ServicesPartsCard::_getJobsheetId() const
{
    JobsheetCardAccess* sheet = _jobsheetController();
    if (!sheet)
        return std::nullopt;
    const std::optional<QString> id = sheet->selectedJobsheetId().peek();
    // A blank id counts as no saved job sheet. Any other id is returned as it is, spaces included.
    if (!id || id->trimmed().isEmpty())
        return std::nullopt;
    return id;
}

bool ServicesPartsCard::hasRows() const
{
    const GenericServiceSelectionController* p = _serviceSelectionController();
    if (!p)
        return false;
    // Kinds switched off in the settings do not count: if only complaints are picked and
    // complaints are hidden, the card is treated as empty.
    return (m_settings.showComplaints && !p->selectedComplaints.peek().isEmpty()) ||
           (m_settings.showServices && !p->selectedServices.peek().isEmpty()) ||
           (m_settings.showSpareParts && !p->selectedVehicleProducts.peek().isEmpty());
}

// Has two forms. With rows it names the visible kinds that are filled, such as "Services, Parts
// Added"; without rows it names the kinds on offer, such as "Add Services & Spare Parts".
QString ServicesPartsCard::getButtonText() const
{
    const GenericServiceSelectionController* p = _serviceSelectionController();
    // hasRows applies the same tests as the ones below, so the list of kinds cannot be empty in
    // this branch.
    if (p && hasRows()) {
        QStringList kinds;
        if (m_settings.showComplaints && !p->selectedComplaints.peek().isEmpty())
            kinds << QStringLiteral("Complaints");
        if (m_settings.showServices && !p->selectedServices.peek().isEmpty())
            kinds << QStringLiteral("Services");
        if (m_settings.showSpareParts && !p->selectedVehicleProducts.peek().isEmpty())
            kinds << QStringLiteral("Parts");
        return kinds.join(QStringLiteral(", ")) + QStringLiteral(" Added");
    }
    QStringList kinds;
    if (m_settings.showComplaints)
        kinds << QStringLiteral("Complaints");
    if (m_settings.showServices)
        kinds << QStringLiteral("Services");
    if (m_settings.showSpareParts)
        kinds << QStringLiteral("Spare Parts");
    if (kinds.isEmpty())
        return QStringLiteral("Add Items");
    return QStringLiteral("Add ") + kinds.join(QStringLiteral(" & "));
}

void ServicesPartsCard::handleAddItemsTap()
{
    // The lock is tested here because the placeholder's button stays active and relies on this
    // method to do nothing.
    if (_isDeliveredStatus())
        return;
    if (m_settings.onAddItems) {
        // Runs a copy, so the function being executed stays alive even if the handler destroys the
        // card and its settings.
        auto onAddItems = m_settings.onAddItems;
        onAddItems();
        return;
    }
    GenericServiceSelectionController* picker = _serviceSelectionController();
    if (!picker)
        return;
    // Spare parts come before services in this call, unlike the order used elsewhere in this
    // class.
    showServiceBottomSheet(this, picker, m_settings.showComplaints, m_settings.showSpareParts, m_settings.showServices);
}

// The first match decides: a line covered by an AMC gives "0", then the text typed for the line,
// then the stored price. A stored 450 comes back as "450.0", while typed text is returned as typed
// and may not be a number.
QString ServicesPartsCard::_getDisplayServicePrice(const ServiceListVehicleService& service) const
{
    const GenericServiceSelectionController* p = _serviceSelectionController();
    const qint64 id = service.id.value_or(0);
    if (p) {
        for (const ServiceListVehicleService& line : p->selectedServices.peek()) {
            if (line.id.value_or(0) == id && line.isAmcService == QStringLiteral("1"))
                return QStringLiteral("0");
        }
        // value() gives null for an id that has no field, which leads on to the stored price.
        if (const TextEditingController* field = p->priceControllers.value(id)) {
            const QString typed = field->text().trimmed();
            if (!typed.isEmpty())
                return typed;
        }
    }
    return decimalText(service.price.value_or(0));
}

double ServicesPartsCard::_getDisplayProductPrice(const VehicleProductListVehicleProducts& part) const
{
    const GenericServiceSelectionController* p = _serviceSelectionController();
    QString text;
    if (p) {
        if (const TextEditingController* field = p->vehicleProductPriceControllers.value(part.id.value_or(0)))
            text = field->text().trimmed();
    }
    // The stored price steps in only for an empty or missing field. Typed text that is no amount
    // is not replaced by it and ends up as 0.
    if (text.isEmpty())
        text = decimalText(part.price.value_or(0));
    return numberIn(text).value_or(0.0);
}

// Text that parses as a number is shown as money, and other text is shown as it stands. Missing or
// blank text gives no label at all.
std::optional<QString> ServicesPartsCard::_formatCommissionLabel(const std::optional<QString>& text) const
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (const auto number = bx::json::parseDecimalNumber(trimmed.toStdString()))
        return QStringLiteral("Commission: ") + currency(*number);
    return QStringLiteral("Commission: ") + trimmed;
}

// Every amount on the card passes through here before the currency is added, so a formatter from
// the settings changes all of them alike.
QString ServicesPartsCard::formatted(double amount) const { return m_settings.formatAmount ? m_settings.formatAmount(amount) : defaultFormat(amount); }

QString ServicesPartsCard::currency(double amount) const { return CurrencyHelper::formatAmountWithCurrency(formatted(amount)); }

// Only the change matters, not the number: the constructor follows this counter. peek keeps the
// read from subscribing a tracked caller to it.
void ServicesPartsCard::redraw() { m_redraw.set(m_redraw.peek() + 1); }

// ---- start and actions ----

QCoro::Task<void> ServicesPartsCard::_checkUserType()
{
    // The card can be destroyed during the wait, so members may be touched only after this pointer
    // has been tested.
    const QPointer<ServicesPartsCard> self(this);
    // These starting values stay in force if the read fails, so the card then behaves as for a
    // user who is not an employee.
    bool employee = false;
    std::optional<qint64> userId;
    try {
        auto store = co_await Constants::store();
        if (!self)
            co_return;
        const QString type = store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString());
        employee = type == Role::kGarageEmployee || type == Role::kShopEmployee;
        // The id may be stored as an integer or as text, so the kind is tested first. Stored text
        // "42" also gives 42, and text that does not parse leaves the id empty.
        const QString key = QString::fromLatin1(StoreKeys::kUserId);
        if (store->kindOf(key) == bx::ValueKind::Integer)
            userId = store->getInt(key);
        else if (const auto text = store->getString(key))
            userId = wholeIn(*text);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error reading the login type: ") + QString::fromUtf8(e.what()));
    }
    // Tested again because the wait can also end in an exception, which skips the check inside the
    // try block.
    if (!self)
        co_return;
    // Both values are set before the single redraw, so no row is drawn with the role known and the
    // id still missing.
    m_state._isEmployee = employee;
    m_state._currentEmployeeId = userId;
    m_userTypeKnown = true;
    redraw();
}

QCoro::Task<void> ServicesPartsCard::_handleToggleCheck(bool isService, qint64 lineId, bool ticked)
{
    const QPointer<ServicesPartsCard> self(this);
    JobsheetCardAccess* sheet = _jobsheetController();
    const std::optional<QString> jobsheetId = _getJobsheetId();
    // Copied before the wait, so the request keeps the employee it was started for.
    const std::optional<qint64> employee = m_state._currentEmployeeId;
    // Without a job sheet, a saved id and a known employee there is nothing to update, and the
    // click is dropped without a message.
    if (!sheet || !jobsheetId || !employee)
        co_return;
    const QPointer<QObject> engine(m_settings.controller);
    // ticked is the state before the click, so the opposite is sent: a ticked box sends 0 and an
    // unticked one sends 1.
    const int check = ticked ? 0 : 1;
    // The part id comes before the service id and exactly one of them is filled: service 7 passes
    // (none, 7), part 7 passes (7, none).
    const bool ok = co_await sheet->updateCheckWorkStatus(*employee, check, *jobsheetId, isService ? std::nullopt : std::optional(lineId),
                                                          isService ? std::optional(lineId) : std::nullopt);
    // The controller is tested as well as the card, since either can go away during the request.
    if (!self || !engine)
        co_return;
    if (!ok)
        ModernToast::showError(QStringLiteral("Failed to update work status"), self);
    // Runs after success and failure alike. The box changed its own tick on the click, and
    // rebuilding it from the job sheet brings it back in line with the recorded status.
    self->redraw();
}

// The second half of an assignment: the chip's change handler has already set the checks and
// stored the earlier ones under the line's key. They are taken out of the map here, so a later
// assignment cannot reuse them; with none stored an empty map is passed.
QCoro::Task<void> ServicesPartsCard::assignEmployees(bool isService, qint64 lineId, QString jobsheetId, QString ids)
{
    const QPointer<ServicesPartsCard> self(this);
    JobsheetCardAccess* sheet = _jobsheetController();
    if (!sheet)
        co_return;
    const QPointer<QObject> engine(m_settings.controller);
    // The checks before the chip's choice, which the engine puts back on a refusal.
    const QMap<qint64, int> before = m_checksBefore.take(lineKey(isService, lineId));
    // The map entry is removed before this wait, so after it only the card and the controller need
    // testing.
    co_await sheet->changeJobsheetEmployees(std::move(ids), std::move(jobsheetId), {.isService = isService, .id = lineId}, before);
    if (self && engine)
        self->redraw();
}

QCoro::Task<void> ServicesPartsCard::assignFor(QPointer<ServicesPartsCard> self, bool isService, qint64 lineId, QString jobsheetId, QString ids)
{
    // The coroutine holds its own copy of the pointer and the arguments. If the card is gone it
    // finishes without sending anything.
    if (self)
        co_await self->assignEmployees(isService, lineId, std::move(jobsheetId), std::move(ids));
}

QCoro::Task<void> ServicesPartsCard::addNewEmployee()
{
    const QPointer<ServicesPartsCard> self(this);
    // Waits until the employee page is closed and takes its result.
    const QVariant result = co_await AppNavigation::toFromDashboard([] { return AppPages::placeholderPage(QStringLiteral("/employeelist")); },
                                                                    QStringLiteral("/employeelist"));
    // An empty result converts to false, so leaving the page without a positive answer does not
    // reload the list.
    if (!self || !result.toBool())
        co_return;
    co_await refreshQuietly(QPointer<QObject>(m_settings.controller), _jobsheetController());
}

void ServicesPartsCard::toggleAssign(const QString& key)
{
    // remove reports whether the key was there: an open line is closed, and a closed one falls
    // through to the insert. Each line has its own key, so several can be open together.
    if (!m_state._openAssignKeys.remove(key))
        m_state._openAssignKeys.insert(key);
    redraw();
}

// ---- drawing ----

void ServicesPartsCard::build()
{
    // The old body is deleted later because a control inside it may have started this redraw and
    // still be running its handler. It is hidden at once so that two bodies are not visible
    // together.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    const bool rows = hasRows();
    if (m_settings.viewOnly && !rows) {
        // The old body is already due for deletion, so the pointer must be cleared; the next build
        // would otherwise call into a destroyed widget.
        m_body = nullptr;
        setVisible(false);
        return;
    }
    JobsheetCardAccess* sheet = _jobsheetController();
    const bool error = sheet && sheet->hasServiceError().peek();
    // buildFilledCard uses the picker without a null test. That holds because hasRows is true only
    // when there is a picker.
    m_body = rows ? buildFilledCard(error) : buildPlaceholder(error);
    m_root->addWidget(m_body);
    // Undoes the hiding done by an earlier build that found nothing to show in view-only mode.
    setVisible(true);
}

QWidget* ServicesPartsCard::buildPlaceholder(bool error)
{
    // An error changes the colours of the border and the fill; the texts and the button stay as
    // they are.
    auto* frame = new CardFrame(AppColors::color(error ? AppColors::red700 : AppColors::grey400), 1.5,
                                AppColors::color(error ? AppColors::chipRedFill : AppColors::grey50), true, this);
    frame->setObjectName(QStringLiteral("servicesPlaceholder"));
    frame->setProperty("errorLook", error);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(6);
    auto* icon = new MaterialIconView(QStringLiteral("inventory_2"), AppColors::color(AppColors::grey500), 36, frame);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = label(QStringLiteral("No services or parts added yet"), textStyleW600(AppColors::color(AppColors::grey900), 15), frame);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    auto* hint = label(QStringLiteral("Add services, complaints and spare parts to continue"), textStyleW400(AppColors::color(AppColors::grey600), 13), frame);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    if (!m_settings.viewOnly) {
        column->addSpacing(10);
        const QPointer<ServicesPartsCard> self(this);
        // One callable serves both the click and the keyboard, and it does nothing once the card
        // is gone.
        const auto add = [self] {
            if (self)
                self->handleAddItemsTap();
        };
        auto* button = new TapArea(add);
        button->setObjectName(QStringLiteral("addItemsButton"));
        button->setAttribute(Qt::WA_StyledBackground);
        button->setStyleSheet(QStringLiteral("#addItemsButton { background: %1; border-radius: 10px; }").arg(AppColors::color(AppColors::primaryColor).name()));
        auto* line = new QHBoxLayout(button);
        line->setContentsMargins(18, 10, 18, 10);
        line->setSpacing(6);
        line->addWidget(new MaterialIconView(QStringLiteral("add"), Qt::white, 18, button));
        // Three kinds make a long text: it wraps inside the button rather than being cut.
        QLabel* text = label(getButtonText(), textStyleW600(Qt::white, 14), button, QStringLiteral("addItemsLabel"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        line->addWidget(text, 1);
        // The button always reacts; the action itself does nothing under the lock.
        column->addWidget(focusable(button, add, false, true, frame));
    }
    return frame;
}

// Must be called only when hasRows is true, since the picker is used below without a null test.
QWidget* ServicesPartsCard::buildFilledCard(bool error)
{
    auto* frame = new CardFrame(AppColors::color(error ? AppColors::red700 : AppColors::cardBorder), error ? 1.5 : 1,
                                AppColors::color(error ? AppColors::chipRedFill : AppColors::white), false, this);
    frame->setObjectName(QStringLiteral("servicesCardFrame"));
    // The maximum policy stops the frame at its content height, so spare room in the parent does
    // not stretch the rows apart.
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    frame->setProperty("errorLook", error);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(2, 6, 2, 2);
    column->setSpacing(0);

    const GenericServiceSelectionController* p = _serviceSelectionController();
    const QList<ComplainListComplaints> complaints = p->selectedComplaints.peek();
    const QList<ServiceListVehicleService> services = p->selectedServices.peek();
    const QList<VehicleProductListVehicleProducts> parts = p->selectedVehicleProducts.peek();
    // Counts only the rows that will be drawn. It decides both which row is the last one and
    // whether the list scrolls.
    const int shown = (m_settings.showComplaints ? complaints.size() : 0) + (m_settings.showServices ? services.size() : 0) +
                      (m_settings.showSpareParts ? parts.size() : 0);

    // Has no parent yet, because it goes either into the scroll area or straight into the frame,
    // depending on the number of rows.
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("servicesRowList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(12, 0, 12, 0);
    rows->setSpacing(0);
    // Counts across all three loops. With 5 rows shown, the row that raises it to 5 is the last
    // and gets no rule under it, whichever kind it is.
    int drawn = 0;
    // Dots count over all three kinds, hidden ones included.
    if (m_settings.showComplaints) {
        for (int i = 0; i < complaints.size(); ++i)
            rows->addWidget(buildComplaintRow(complaints[i], i, ++drawn == shown));
    }
    if (m_settings.showServices) {
        // The position starts after all complaints: with 3 of them the first service is at 3, an
        // odd position, and gets a grey dot even when the complaints are hidden.
        for (int i = 0; i < services.size(); ++i)
            rows->addWidget(buildServiceRow(services[i], int(complaints.size()) + i, ++drawn == shown));
    }
    if (m_settings.showSpareParts) {
        // Continues after complaints and services: with 3 and 2 of those the first part is at
        // position 5.
        for (int i = 0; i < parts.size(); ++i)
            rows->addWidget(buildPartRow(parts[i], int(complaints.size() + services.size()) + i, ++drawn == shown));
    }

    // A list of exactly kMaxUnscrolledRows rows still shows in full; one more row puts it in the
    // scroll area.
    if (shown > kMaxUnscrolledRows) {
        auto* scroll = new QScrollArea(frame);
        scroll->setObjectName(QStringLiteral("servicesRowScroll"));
        scroll->setWidget(list);
        // Lets the list follow the width of the scroll area, which matters because sideways
        // scrolling is switched off.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Takes the smaller of the cap and the real height, so a list of short rows leaves no
        // empty space under it.
        scroll->setFixedHeight(std::min(kMaxListHeight, list->sizeHint().height()));
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"
                                             "QScrollBar:vertical { width: 4px; background: transparent; margin: 2px 0; }"
                                             "QScrollBar::handle:vertical { background: %1; border-radius: 2px; min-height: 24px; }"
                                             "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                                             "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                                  .arg(AppColors::color(AppColors::webScrollHandleHover).name()));
        column->addWidget(scroll);
    } else {
        // From here the frame owns the list; in the other branch the scroll area takes it over.
        list->setParent(frame);
        column->addWidget(list);
    }

    if (!m_settings.viewOnly) {
        const bool locked = _isDeliveredStatus();
        const QPointer<ServicesPartsCard> self(this);
        const auto add = [self] {
            if (self)
                self->handleAddItemsTap();
        };
        // Under the lock the strip has no action at all.
        auto* strip = new TapArea(locked ? std::function<void()>() : std::function<void()>(add));
        strip->setObjectName(QStringLiteral("addItemsStrip"));
        strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        strip->setAttribute(Qt::WA_StyledBackground);
        // Only the bottom corners are rounded, since the strip closes the card at its lower edge.
        strip->setStyleSheet(QStringLiteral("#addItemsStrip { background: %1; border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }")
                                 .arg(AppColors::color(locked ? AppColors::grey100 : AppColors::blue50).name()));
        auto* line = new QHBoxLayout(strip);
        line->setContentsMargins(12, 12, 12, 12);
        line->setSpacing(6);
        line->addStretch();
        const QColor ink = AppColors::color(locked ? AppColors::grey500 : AppColors::primaryColor);
        line->addWidget(new MaterialIconView(QStringLiteral("add"), ink, 18, strip));
        line->addWidget(label(getButtonText(), textStyleW600(ink, 14), strip, QStringLiteral("addItemsLabel")));
        line->addStretch();
        column->addSpacing(6);
        // The lock is passed as disabled, so the keyboard is held back along with the mouse.
        QWidget* stop = focusable(strip, add, locked, true, frame);
        // The column lays out this wrapper and not the strip, so the wrapper needs the fixed
        // height as well.
        stop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addWidget(stop);
    }
    return frame;
}

namespace {

// A row: the dot, the title and subtitle column, and whatever sits at the right.
struct RowParts {
    // Owns the three layouts below, which are valid only as long as this widget lives.
    QWidget* row;
    // Takes whatever goes under the main line, such as the work box or the assign link.
    QVBoxLayout* column;
    // Holds the title and subtitle, and the commission when there is one.
    QVBoxLayout* text;
    // The main line; prices and the quantity stepper are appended at its right end.
    QHBoxLayout* top;
};

// Builds the part that all three kinds of row share. Callers pass no parent, and the layout that
// receives the row later gives it one.
RowParts rowFrame(const QString& name, const QString& title, const QString& subtitle, int position, bool last, QWidget* parent)
{
    // The last row is a plain widget, so no line is drawn right above the edge of the card.
    QWidget* row = last ? new QWidget(parent) : new BottomRule(parent);
    row->setObjectName(name);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    // Even positions get the primary colour and odd ones grey: position 0 is coloured, 1 grey, 2
    // coloured.
    auto* dot = new Dot(AppColors::color(position % 2 == 0 ? AppColors::primaryColor : AppColors::grey400), row);
    dot->setObjectName(QStringLiteral("rowDot"));
    dot->setProperty("accent", position % 2 == 0);
    top->addWidget(dot, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* titleLabel = label(title, textStyleW600(AppColors::color(AppColors::grey900), 14), row, QStringLiteral("rowTitle"));
    titleLabel->setWordWrap(true);
    text->addWidget(titleLabel);
    text->addWidget(label(subtitle, textStyleW400(AppColors::color(AppColors::grey600), 12), row, QStringLiteral("rowSubtitle")));
    top->addLayout(text, 1);
    column->addLayout(top);
    return {row, column, text, top};
}

} // namespace

QWidget* ServicesPartsCard::buildComplaintRow(const ComplainListComplaints& complaint, int position, bool last)
{
    // A complaint has no price and no line controls, so only the finished widget is kept from the
    // parts.
    return rowFrame(QStringLiteral("complaintRow_%1").arg(complaint.id.value_or(0)), complaint.name.value_or(QString()),
                    QStringLiteral("Complaint"), position, last, nullptr)
        .row;
}

QWidget* ServicesPartsCard::buildServiceRow(const ServiceListVehicleService& service, int position, bool last)
{
    const qint64 id = service.id.value_or(0);
    // The AMC controller may not be registered. Without it the quantity reads 1 and the row has no
    // stepper.
    AmcController* amc = bx::findOrNull<AmcController>();
    QString subtitle = QStringLiteral("Service · Qty: 1");
    if (amc)
        subtitle = QStringLiteral("Service · Qty: ") + amc->getServiceQtyController(id)->text();
    RowParts parts = rowFrame(QStringLiteral("serviceRow_%1").arg(id), service.name.value_or(QString()), subtitle, position, last, nullptr);

    // The callback is optional, and even when set it can give no text, in which case no label is
    // added.
    if (m_settings.serviceCommissionLabel) {
        if (const auto commission = _formatCommissionLabel(m_settings.serviceCommissionLabel(id)))
            parts.text->addWidget(label(*commission, textStyleW500(AppColors::color(AppColors::chipGreenText), 12), parts.row, QStringLiteral("rowCommission")));
    }

    const QString priceText = _getDisplayServicePrice(service);
    if (!priceText.isEmpty()) {
        // Only a line the AMC pays is marked; a typed "0" is a plain zero price.
        const bool isAmc = service.isAmcService == QStringLiteral("1");
        // Other lines are turned back from text into a number here, and text that is no amount
        // shows as 0.
        QLabel* price = isAmc ? label(currency(0) + QStringLiteral(" (AMC)"), textStyleW600(AppColors::color(AppColors::cardAmountText), 14), parts.row)
                              : label(currency(numberIn(priceText).value_or(0.0)), textStyleW600(AppColors::color(AppColors::grey900), 14), parts.row);
        price->setObjectName(QStringLiteral("rowPrice"));
        price->setProperty("amc", isAmc);
        parts.top->addWidget(price, 0, Qt::AlignTop | Qt::AlignRight);
    }
    if (amc)
        parts.top->addWidget(buildAmcStepper(id), 0, Qt::AlignTop);
    // The id is 0 when the service has none, and addLineExtras then adds nothing.
    addLineExtras(parts.row, parts.column, true, id);
    return parts.row;
}

QWidget* ServicesPartsCard::buildPartRow(const VehicleProductListVehicleProducts& part, int position, bool last)
{
    const qint64 id = part.id.value_or(0);
    const GenericServiceSelectionController* p = _serviceSelectionController();
    // A part without a quantity entry counts as one piece.
    double quantity = 1;
    // peek is used because the constructor's callback does not follow single quantities.
    if (const auto rx = p->vehicleProductQuantityControllers.value(id))
        quantity = rx->peek();
    const double unit = _getDisplayProductPrice(part);
    // The subtitle shows the unit price and the right side the total: 2 pieces at 49.5 read "Qty:
    // 2.0" here and come to 99 there.
    const QString subtitle = QStringLiteral("Part · Qty: ") + decimalText(quantity) + QStringLiteral(" × ") + currency(unit);
    RowParts parts = rowFrame(QStringLiteral("partRow_%1").arg(id), part.name.value_or(QString()), subtitle, position, last, nullptr);
    if (m_settings.partCommissionLabel) {
        if (const auto commission = _formatCommissionLabel(m_settings.partCommissionLabel(id)))
            parts.text->addWidget(label(*commission, textStyleW500(AppColors::color(AppColors::chipGreenText), 12), parts.row, QStringLiteral("rowCommission")));
    }
    auto* total = label(currency(unit * quantity), textStyleW700(AppColors::color(AppColors::grey900), 14), parts.row, QStringLiteral("rowPrice"));
    parts.top->addWidget(total, 0, Qt::AlignTop | Qt::AlignRight);
    addLineExtras(parts.row, parts.column, false, id);
    return parts.row;
}

// Builds the minus button, the quantity text and the plus button. The quantity lives in the AMC
// controller's field; the label is only a copy made at drawing time.
QWidget* ServicesPartsCard::buildAmcStepper(qint64 serviceId)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("amcStepper"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#amcStepper { border: 1px solid %1; border-radius: 8px; }").arg(AppColors::color(AppColors::grey300).name()));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(4, 2, 4, 2);
    line->setSpacing(4);
    const QPointer<ServicesPartsCard> self(this);
    const auto step = [self, serviceId](int delta) {
        // Looked up again on each step instead of being captured, because the controller may be
        // gone by the time of the click.
        AmcController* amc = bx::findOrNull<AmcController>();
        if (!self || !amc)
            return;
        TextEditingController* field = amc->getServiceQtyController(serviceId);
        const std::optional<qint64> value = wholeIn(field->text());
        // Plus treats unreadable text as 1, so a blank field becomes 2 and "4" becomes 5. Minus
        // turns "2" into "1" and leaves 1, smaller values and unreadable text unchanged.
        if (delta > 0)
            field->setText(QString::number(value.value_or(1) + 1));
        else if (value && *value > 1)
            field->setText(QString::number(*value - 1));
        // Validation follows the change of text, so it sees the new quantity.
        amc->validateAllFields();
        // The field's text is not among the values the card follows, so the new quantity shows
        // only after this redraw.
        self->redraw();
    };
    // Captures by reference and is called only within this method. The callbacks it creates
    // outlive the method, so they hold copies of step and delta.
    const auto button = [&](const char* icon, const char* name, int delta) {
        auto* tap = new TapArea([step, delta] { step(delta); });
        tap->setObjectName(QString::fromLatin1(name));
        tap->setFixedSize(22, 22);
        auto* l = new QHBoxLayout(tap);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new MaterialIconView(QString::fromLatin1(icon), AppColors::color(AppColors::primaryColor), 16, tap));
        return focusable(tap, [step, delta] { step(delta); }, false, false, box);
    };
    line->addWidget(button("remove", "amcQtyMinus", -1));
    AmcController* amc = bx::findOrNull<AmcController>();
    line->addWidget(label(amc ? amc->getServiceQtyController(serviceId)->text() : QString(), textStyleW600(AppColors::color(AppColors::grey900), 13), box,
                          QStringLiteral("amcQtyText")));
    line->addWidget(button("add", "amcQtyPlus", 1));
    return box;
}

// Adds one of two controls under a line: an employee gets a box to mark the work done, and other
// users get a link that opens the assign chip. Both need a job sheet with an id and a line with an
// id other than 0.
void ServicesPartsCard::addLineExtras(QWidget* row, QVBoxLayout* column, bool isService, qint64 lineId)
{
    JobsheetCardAccess* sheet = _jobsheetController();
    const std::optional<QString> jobsheetId = _getJobsheetId();
    if (!sheet || lineId == 0 || !jobsheetId)
        return;
    const QPointer<ServicesPartsCard> self(this);
    const QString key = lineKey(isService, lineId);

    if (m_state._isEmployee) {
        const std::optional<qint64> employee = m_state._currentEmployeeId;
        // The role can be known while the id is not, for example when the stored id does not
        // parse; no box is shown then.
        if (!employee)
            return;
        // Services and parts have separate lookups, so the kind of line has to be carried along
        // everywhere. A disabled check hides the box completely.
        const bool disabled = isService ? sheet->getEmployeeServiceCheckDisabled(*employee, lineId) : sheet->getEmployeeProductCheckDisabled(*employee, lineId);
        if (disabled)
            return;
        const bool ticked = (isService ? sheet->getEmployeeServiceCheckStatus(*employee, lineId) : sheet->getEmployeeProductCheckStatus(*employee, lineId)) == 1;
        auto* box = new QCheckBox(QStringLiteral("Work done"), row);
        box->setObjectName(QStringLiteral("workCheck_") + key);
        textStyleW500(AppColors::color(AppColors::grey700), 13).applyTo(box);
        box->setChecked(ticked);
        // The box shows under the lock but takes no input.
        box->setEnabled(!_isDeliveredStatus());
        // ticked is the status at drawing time, that is before the click, which is what
        // _handleToggleCheck expects. The box's own new state is not used.
        connect(box, &QCheckBox::clicked, this, [self, isService, lineId, ticked] {
            if (self)
                bx::startDetached(self->_handleToggleCheck(isService, lineId, ticked), QStringLiteral("work check"));
        });
        column->addWidget(box, 0, Qt::AlignLeft);
        // Employees stop here and are not offered the assign link.
        return;
    }

    QList<EmployeeListData> chosen;
    for (const EmployeeListData& e : sheet->selectedEmployees().peek()) {
        // A missing id counts as 0 and is dropped with the non-positive ones, so the entries kept
        // here have an id and can be dereferenced below.
        if (e.id.value_or(0) > 0)
            chosen.append(e);
    }
    // Only employees already selected for the job sheet can be given a line, so without them there
    // is no link either.
    if (chosen.isEmpty())
        return;
    const bool open = m_state._openAssignKeys.contains(key);
    if (open) {
        QList<EmployeeListData> preselected;
        for (const EmployeeListData& e : chosen) {
            // Status 1 means the employee is ticked for this line, and those are the ones the chip
            // starts with.
            const int status = isService ? sheet->getEmployeeServiceCheckStatus(*e.id, lineId) : sheet->getEmployeeProductCheckStatus(*e.id, lineId);
            if (status == 1)
                preselected.append(e);
        }
        auto* chip = new EmployeeAssignChip<EmployeeListData>(
            {.selectedEmployees = preselected,
             .onSelectionChanged =
                 [self, isService, lineId](const QList<EmployeeListData>& picked) {
                     // The card may be gone when the chip reports a change; access is then null
                     // and the handler returns before using self.
                     JobsheetCardAccess* access = self ? self->_jobsheetController() : nullptr;
                     if (!access)
                         return;
                     QList<qint64> ids;
                     for (const EmployeeListData& e : picked) {
                         if (e.id)
                             ids.append(*e.id);
                     }
                     // Applies the new checks at once and stores what the call returns, the checks
                     // from before, until assignEmployees takes them out for the request.
                     self->m_checksBefore.insert(lineKey(isService, lineId), access->setLineEmployeeChecks({.isService = isService, .id = lineId}, ids));
                     // Rebuilds the row with a new chip that starts from the checks just set.
                     self->redraw();
                 },
             .jobCardId = *jobsheetId,
             .isDisabled = false,
             .getEmployees =
                 [self] {
                     JobsheetCardAccess* access = self ? self->_jobsheetController() : nullptr;
                     // Gives an empty list when the card or its job sheet is gone.
                     return access ? access->getEmployeeList() : QList<EmployeeListData>();
                 },
             .onAssign = [self, isService, lineId](QString jobCardId, QString ids) -> QCoro::Task<> {
                 // Hands over to a static function instead of being a coroutine itself. A redraw
                 // can delete the chip and this lambda with its captures, while the coroutine
                 // called here keeps its own copies.
                 return assignFor(self, isService, lineId, std::move(jobCardId), std::move(ids));
             },
             .onRefresh = [self]() -> QCoro::Task<> {
                 // Passes the controller along as the owner, because the refresh depends on the
                 // controller and not on the card.
                 return refreshQuietly(QPointer<QObject>(self ? self->m_settings.controller : nullptr), self ? self->_jobsheetController() : nullptr);
             },
             .getEmployeeId = [](const EmployeeListData& e) { return e.id; },
             .getEmployeeName = [](const EmployeeListData& e) { return e.username; },
             .onAddNew =
                 [self] {
                     // This callback cannot wait, so the task is started detached and finishes on
                     // its own.
                     if (self)
                         bx::startDetached(self->addNewEmployee(), QStringLiteral("add employee"));
                 },
             .isSingleSelection = false},
            row);
        chip->setObjectName(QStringLiteral("assignChip_") + key);
        column->addWidget(chip, 0, Qt::AlignLeft);
    }
    // The link stays below the open chip and closes it again. Its callback copies the key, since
    // the row is rebuilt on each toggle.
    auto* link = new TapArea([self, key] {
        if (self)
            self->toggleAssign(key);
    });
    link->setObjectName(QStringLiteral("assignLink_") + key);
    auto* line = new QHBoxLayout(link);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    const QColor ink = AppColors::color(AppColors::primaryColor);
    // The icon and the text follow the same flag: a cross with "Cancel" while open, a pen with
    // "Assign Employee" while closed.
    line->addWidget(new MaterialIconView(open ? QStringLiteral("close") : QStringLiteral("edit"), ink, 14, link));
    line->addWidget(label(open ? QStringLiteral("Cancel") : QStringLiteral("Assign Employee"), textStyleW600(ink, 12), link, QStringLiteral("assignLinkText")));
    // Gives the keyboard the same toggle as the mouse.
    column->addWidget(focusable(link, [self, key] {
        if (self)
            self->toggleAssign(key);
    }, false, false, row), 0, Qt::AlignLeft);
}
