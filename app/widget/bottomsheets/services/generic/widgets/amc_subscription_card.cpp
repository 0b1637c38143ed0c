/*
 * Draws one subscription as a card and turns taps on its service rows into changes of the shared
 * picker. The constructor registers a tracked callback that rebuilds the whole body when the
 * chosen subscription, the selected services or the currency symbol changes. A tap goes through
 * tapService, which stops exhausted services, to _toggleService, which writes to the picker; that
 * write brings the redraw, so nothing here repaints by hand. The helpers that read the picker use
 * peek, so calling them subscribes to nothing.
 */
#include "app/widget/bottomsheets/services/generic/widgets/amc_subscription_card.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/widgets/picked_card_parts.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/worker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using picked_card::TapArea;
using picked_card::label;

namespace {

// A missing count reads as 0, so a service without any counts shows "0/0".
QString countText(const std::optional<qint64>& count) { return QString::number(count.value_or(0)); }

// name() gives "#rrggbb" without alpha, so both colours come out opaque. The rule has no selector
// and is meant for a single label.
QString tag(QRgb fill, QRgb ink)
{
    return QStringLiteral("background: %1; color: %2; border-radius: 6px; padding: 1px 6px;")
        .arg(AppColors::color(fill).name(), AppColors::color(ink).name());
}

} // namespace

AmcSubscriptionCard::AmcSubscriptionCard(VehicleAmcSubscription subscription, GenericServiceSelectionController* controller, QWidget* parent)
    : QWidget(parent), m_subscription(std::move(subscription)), m_controller(controller)
{
    // Reads the member because the parameter was already moved from in the initializer list. A
    // subscription without an id gets the suffix 0.
    setObjectName(QStringLiteral("amcSubscriptionCard_%1").arg(m_subscription.id.value_or(0)));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    // The callback may run after the picker is gone; the weak pointer is then null and the
    // callback returns before drawing.
    const QPointer<GenericServiceSelectionController> picker(controller);
    bx::obx(this, [this, picker] {
        if (!picker)
            return;
        // These calls discard their results on purpose: calling the value is what subscribes the
        // callback to it. Anything new that build depends on must be read here as well.
        picker->selectedAmcSubscription();
        picker->selectedServices();
        CurrencyHelper::controller()->activeSymbol();
        // Ends the tracking, so reads made inside build add no further subscriptions.
        bx::detail::RxTrackingScope untracked(nullptr);
        build();
    });
}

bool AmcSubscriptionCard::isChosen() const
{
    if (!m_controller)
        return false;
    // Compares ids and not whole objects, so another copy of the same subscription still counts as
    // the chosen one.
    const auto chosen = m_controller->selectedAmcSubscription.peek();
    return chosen && chosen->id == m_subscription.id;
}

// The picker holds the rule for what is pending, so the card and the picker cannot disagree on it.
bool AmcSubscriptionCard::isPending() const { return GenericServiceSelectionController::isPendingSubscription(m_subscription); }

// Both the id and the AMC flag must match: the same service added as an ordinary paid line does
// not tick the row here.
bool AmcSubscriptionCard::isPicked(const VehicleAmcSubscriptionService& service) const
{
    if (!m_controller)
        return false;
    for (const ServiceListVehicleService& line : m_controller->selectedServices.peek()) {
        if (line.id == service.serviceId && line.isAmcService == QStringLiteral("1"))
            return true;
    }
    return false;
}

// A missing remaining quantity counts as 0 and makes the service exhausted.
bool AmcSubscriptionCard::isUsable(const VehicleAmcSubscriptionService& service) { return service.remainingQuantity.value_or(0) >= 1; }

void AmcSubscriptionCard::tapService(const VehicleAmcSubscriptionService& service)
{
    // This check is needed although the box of an exhausted service is disabled: the row around it
    // still takes clicks and key presses, and answers them with the toast.
    if (!isUsable(service)) {
        ModernToast::showError(service.serviceName.value_or(QStringLiteral("Service")) + QStringLiteral(" is exhausted."), this,
                               {.title = QStringLiteral("No usage left"), .duration = std::chrono::seconds(2)});
        return;
    }
    _toggleService(service);
}

void AmcSubscriptionCard::_toggleService(const VehicleAmcSubscriptionService& service)
{
    // Uses left are not checked here; tapService does that before calling.
    if (!m_controller)
        return;
    const auto chosen = m_controller->selectedAmcSubscription.peek();
    // Runs only when the choice moves to this card. A subscription with id 12, or with no id,
    // clears the chosen plan; one with id -3 leaves it in place.
    if (!chosen || chosen->id != m_subscription.id) {
        // The pending subscription stands for the chosen plan: it keeps it.
        if (m_subscription.id.value_or(0) >= 0)
            m_controller->selectedAmcPlan.set(std::nullopt);
        // The subscription is set before the line is toggled, so whoever reacts to the new line
        // already finds the subscription it belongs to.
        m_controller->selectedAmcSubscription.set(m_subscription);
    }
    ServiceListVehicleService line;
    line.id = service.serviceId;
    line.name = service.serviceName;
    line.price = 0.0;
    line.sellingPrice = QStringLiteral("0");
    // The flag is text: isPicked here and the price lookup in ServicesPartsCard both compare it
    // with "1", so another spelling would make the line an ordinary one.
    line.isAmcService = QStringLiteral("1");
    line.amcSubscriptionId = QString::number(m_subscription.id.value_or(0));
    // The same line is sent for ticking and for unticking; the picker works out which of the two
    // it is.
    m_controller->toggleServiceSelection(line);
}

void AmcSubscriptionCard::build()
{
    // A tap on a row can lead here while that row's handler is still running, so the old body is
    // deleted later and not at once. Hiding it keeps it from showing beside the new one until
    // then.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    const bool chosen = isChosen();
    const bool pending = isPending();
    const QColor accent = AppColors::color(AppColors::primaryColor);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("amcSubscriptionFrame"));
    // A plain QWidget paints its style sheet background only with this attribute.
    m_body->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border on the frame itself; without it the child widgets would
    // inherit the border too.
    m_body->setStyleSheet(QStringLiteral("#amcSubscriptionFrame { background: white; border: %1px solid %2; border-radius: 12px; }")
                              .arg(chosen ? 2 : 1)
                              .arg(chosen ? accent.name() : AppColors::color(AppColors::grey300).name()));
    layout()->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);

    // Header.
    auto* header = new QWidget(m_body);
    header->setObjectName(QStringLiteral("amcHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#amcHeader { background: %1; border-top-left-radius: 10px; border-top-right-radius: 10px; }")
                              .arg(AppColors::color(chosen ? AppColors::blue50 : AppColors::white).name()));
    auto* top = new QHBoxLayout(header);
    top->setContentsMargins(12, 10, 12, 10);
    top->setSpacing(10);
    auto* shield = new MaterialIconView(QStringLiteral("shield"), chosen ? accent : AppColors::color(AppColors::grey500), 22, header);
    shield->setObjectName(QStringLiteral("amcShield"));
    top->addWidget(shield);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* plan = label(m_subscription.planName.value_or(QStringLiteral("Unnamed Plan")), textStyleW700(AppColors::color(AppColors::grey900), 14), header,
                       QStringLiteral("amcPlanName"));
    plan->setMinimumWidth(0);
    // The ignored width lets a long plan name be cut instead of widening the card; the tooltip
    // below carries the full name.
    plan->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    plan->setToolTip(plan->text());
    titles->addWidget(plan);
    const QString status = pending ? QStringLiteral("Status: Selected (Pending Purchase)")
                                   : QStringLiteral("Inv: ") + m_subscription.invoiceNumber.value_or(QStringLiteral("N/A"));
    titles->addWidget(label(status, textStyleW400(AppColors::color(AppColors::grey600), 12), header, QStringLiteral("amcStatus")));
    top->addLayout(titles, 1);
    auto* badge = label(pending ? QStringLiteral("● PENDING") : QStringLiteral("● ACTIVE"),
                        textStyleW700(AppColors::color(pending ? AppColors::chipAmberText : AppColors::chipGreenText), 11), header, QStringLiteral("amcBadge"));
    // Holds the state as a bare word, without the bullet that the visible text has.
    badge->setProperty("badge", pending ? QStringLiteral("PENDING") : QStringLiteral("ACTIVE"));
    badge->setStyleSheet(pending ? tag(AppColors::chipAmberFill, AppColors::chipAmberText) : tag(AppColors::chipGreenFill, AppColors::chipGreenText));
    top->addWidget(badge, 0, Qt::AlignTop);
    column->addWidget(header);

    // Services.
    auto* services = new QVBoxLayout;
    services->setContentsMargins(12, 8, 12, 8);
    services->setSpacing(6);
    auto* heading = new QHBoxLayout;
    heading->addWidget(label(QStringLiteral("Available Services"), textStyleW600(AppColors::color(AppColors::grey700), 12), m_body));
    heading->addStretch();
    // peek is enough, since the constructor already follows the symbol.
    auto* free = label(CurrencyHelper::controller()->activeSymbol.peek() + QStringLiteral("0"), textStyleW600(AppColors::color(AppColors::chipGreenText), 11), m_body);
    free->setStyleSheet(tag(AppColors::chipGreenFill, AppColors::chipGreenText));
    heading->addWidget(free);
    services->addLayout(heading);

    const QPointer<AmcSubscriptionCard> self(this);
    // A missing list is treated as empty, which leaves the heading with no rows under it.
    for (const VehicleAmcSubscriptionService& service : m_subscription.services.value_or(QList<VehicleAmcSubscriptionService>())) {
        const bool usable = isUsable(service);
        const bool picked = isPicked(service);
        // Copies the service, because the loop variable refers to a list that ends with the loop
        // while the callback lives on in the widgets.
        const auto tap = [self, service] {
            if (self)
                self->tapService(service);
        };
        auto* row = new TapArea(tap);
        // The name must be set before the style sheet below, which uses it as its selector.
        row->setObjectName(QStringLiteral("amcServiceRow_%1").arg(service.serviceId.value_or(0)));
        row->setAttribute(Qt::WA_StyledBackground);
        // An unpicked row keeps a transparent border of the same width, so ticking it does not
        // shift its content by a pixel.
        row->setStyleSheet(picked ? QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
                                        .arg(row->objectName(), AppColors::color(AppColors::blue50).name(), accent.name())
                                  : QStringLiteral("#%1 { border: 1px solid transparent; border-radius: 8px; }").arg(row->objectName()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 6, 8, 6);
        line->setSpacing(8);
        auto* box = new QCheckBox(row);
        box->setObjectName(QStringLiteral("amcServiceCheck"));
        box->setChecked(picked);
        box->setEnabled(usable);
        // clicked comes only from the user, not from setChecked. The box consumes its own clicks,
        // so the row around it does not run the action a second time.
        connect(box, &QCheckBox::clicked, row, [tap] { tap(); });
        line->addWidget(box);
        auto* name = label(service.serviceName.value_or(QStringLiteral("Service")),
                           textStyleW500(AppColors::color(usable ? AppColors::grey900 : AppColors::grey400), 13), row, QStringLiteral("amcServiceName"));
        name->setProperty("dimmed", !usable);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(name, 1);
        // Remaining uses come first: 3 left of 10 shows "3/10".
        auto* uses = label(countText(service.remainingQuantity) + QStringLiteral("/") + countText(service.totalQuantity),
                           textStyleW600(AppColors::color(usable ? AppColors::grey700 : AppColors::red700), 12), row, QStringLiteral("amcServiceUses"));
        uses->setProperty("exhausted", !usable);
        line->addWidget(uses);
        if (picked) {
            auto* zero = label(CurrencyHelper::controller()->activeSymbol.peek() + QStringLiteral("0"), textStyleW700(AppColors::color(AppColors::chipGreenText), 11), row,
                               QStringLiteral("amcServiceFree"));
            zero->setStyleSheet(tag(AppColors::chipGreenFill, AppColors::chipGreenText));
            line->addWidget(zero);
        }
        // The keyboard runs the same action as a click. The row is not passed as disabled even
        // when exhausted, so Enter also brings up the toast.
        services->addWidget(picked_card::focusable(row, tap, false, false, m_body));
    }
    column->addLayout(services);

    // Footer.
    auto* rule = new QWidget(m_body);
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::color(AppColors::grey200).name()));
    column->addWidget(rule);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(12, 8, 12, 10);
    footer->setSpacing(6);
    footer->addWidget(new MaterialIconView(QStringLiteral("calendar_today"), AppColors::color(AppColors::grey600), 14, m_body));
    // A pending subscription shows when it will start instead of an end date.
    const QString validity = pending ? QStringLiteral("Will activate upon saving Job Card")
                                     : QStringLiteral("Valid until: ") + m_subscription.endDate.value_or(QStringLiteral("N/A"));
    footer->addWidget(label(validity, textStyleW400(AppColors::color(AppColors::grey600), 12), m_body, QStringLiteral("amcValidity")), 1);
    if (chosen)
        footer->addWidget(label(QStringLiteral("Selected"), textStyleW700(accent, 12), m_body, QStringLiteral("amcSelected")));
    column->addLayout(footer);
}
