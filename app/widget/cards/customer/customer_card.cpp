/*
 * Builds the pieces of a customer row (pills, vehicle section, status button) and runs the remark
 * thread behind that button. A tap either opens a dialog or bottom sheet for a painted card, or
 * slides a panel under a card that owns its thread. A status reaches the button through
 * currentStatus, which is fed by the lead's last fetched remark and then by each status picked in
 * the thread. Cards share one registry of open panels. A subclass must call placeCard once its
 * card exists and disposeCard from its own destructor.
 */
#include "app/widget/cards/customer/customer_card.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/jobsheet/jobsheet_card.h"
#include "app/widget/chips/status_list_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/remark/generic_remark_screen.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr QRgb kBrand = 0xFF3E3C98;
constexpr QRgb kOrange = 0xFFFF9800;

// Works on its own copy of the colour, so the caller's colour keeps its alpha.
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// Style sheet text that keeps the alpha. QColor::name() writes only #rrggbb by default, which
// would turn the 10% tints into solid fills; it is used here just for text colours.
QString rgba(const QColor& c) { return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF()); }

// Returns a label without a parent; whoever puts it in a layout takes it over. A border with alpha
// 0, as the "User" tag passes, becomes "none" instead of a 1px line. The fill and text colours are
// also kept as properties, since the style sheet holds them only as text.
QLabel* pillLabel(const QString& text, const QColor& fill, const QColor& border, const QColor& color, int radius, int size, int weight,
                  const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("pillFill", fill);
    label->setProperty("pillText", color);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; border: %2; color: %3; border-radius: %4px; padding: 3px 10px;"
                                        " font-size: %5px; font-weight: %6; }")
                             .arg(rgba(fill), border.alpha() == 0 ? QStringLiteral("none") : QStringLiteral("1px solid ") + rgba(border),
                                  color.name())
                             .arg(radius)
                             .arg(size)
                             .arg(weight));
    return label;
}

} // namespace

// One registry for the whole process, built on first use. It sits in the non-template base so that
// cards of every CustomerCard<T> share it; a static in the template would give each record type
// its own, and a lead card could not close another type's panel.
OneOpenPanel& CustomerCardBase::_openPanels()
{
    static OneOpenPanel panels;
    return panels;
}

// Builds the panel and its slide but gives the panel no place in the column yet: the subclass
// creates the list card only after this constructor has run, and placeCard then puts the panel
// below it.
CustomerCardBase::CustomerCardBase(QWidget* parent) : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("customerRemarkPanel"));
    m_panel->setStyleSheet(QStringLiteral("QFrame#customerRemarkPanel { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }"));
    auto* inside = new QVBoxLayout(m_panel);
    inside->setContentsMargins(1, 1, 1, 1);
    m_slide = new PanelSlide(m_panel, kPanelMaxHeight, kPanelAnimationMs, {});
}

CustomerCardBase::~CustomerCardBase() = default;

// Call once, after the list card is built. The panel goes into a wrapper that carries the outer
// margins, which leaves the panel's own layout free for the remark screen. The margins follow the
// window's width at this moment and are not recomputed on a later resize.
void CustomerCardBase::placeCard(QWidget* card)
{
    m_column->addWidget(card);
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    auto* margins = new QWidget(this);
    auto* box = new QVBoxLayout(margins);
    if (wide)
        box->setContentsMargins(16, 8, 16, 16);
    else
        box->setContentsMargins(10, 4, 10, 10);
    box->addWidget(m_panel);
    m_column->addWidget(margins);
}

CustomerCardBase::Badge CustomerCardBase::gradeBadge(const QString& grade)
{
    const AllCustomCardState::Grade g = AllCustomCardState::gradeBadge(grade);
    return {g.text, g.fill, g.color};
}

CustomerCardBase::VehicleParts CustomerCardBase::vehicleParts(const QString& vehicleInfo)
{
    VehicleParts parts;
    if (vehicleInfo.isEmpty())
        return parts;
    // value() gives an empty string for a piece that is not there, so a short text needs no length
    // check. "MH12 | VXi" gives number "MH12", variant "VXi" and an empty brand; pieces after the
    // third are ignored.
    const QStringList pieces = vehicleInfo.split(QLatin1Char('|'));
    parts.number = pieces.value(0).trimmed();
    parts.variant = pieces.value(1).trimmed();
    parts.brand = pieces.value(2).trimmed();
    return parts;
}

QString CustomerCardBase::vehicleLine(const VehicleParts& parts, const QString& vehicleName)
{
    QStringList words;
    // The order differs from the stored text, where the variant comes before the brand:
    // "MH12|VXi|Maruti" with the name "Swift" reads "Maruti Swift VXi".
    for (const QString& w : {parts.brand, vehicleName, parts.variant}) {
        if (!w.isEmpty())
            words << w;
    }
    return words.join(QLatin1Char(' '));
}

// The number decides what is shown: without it the name, variant and count are dropped as well,
// and a plain notice is returned. The caller owns the returned widget.
QWidget* CustomerCardBase::buildVehicleSection(const VehicleParts& parts, const QString& vehicleName, std::optional<qint64> vehicleCount)
{
    if (parts.number.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No vehicle registered"));
        none->setObjectName(QStringLiteral("noVehicle"));
        none->setStyleSheet(QStringLiteral("QLabel { color: #6B7280; font-size: 13px; font-style: italic; }"));
        return none;
    }
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("vehicleSection"));
    auto* row = new QHBoxLayout(section);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(8);
    auto* icon = new QLabel(QString(MaterialIcons::codepoint(QStringLiteral("directions_car")).value_or(QChar())));
    icon->setFont(MaterialIcons::font(16));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(28, 28);
    icon->setStyleSheet(QStringLiteral("QLabel { background: #F9FAFB; border: 1px solid #F3F4F6; border-radius: 6px; color: #6B7280; }"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* number = new QLabel(parts.number);
    number->setObjectName(QStringLiteral("vehicleNumber"));
    number->setStyleSheet(QStringLiteral("QLabel { font-weight: 700; font-size: 14px; color: #111827; }"));
    texts->addWidget(number);
    QString line = vehicleLine(parts, vehicleName);
    // A vehicle text that already counts the others (a lead's) is not counted twice.
    const QString more = vehicleCount && *vehicleCount > 1 ? QStringLiteral("+%1 more").arg(*vehicleCount - 1) : QString();
    // With a count of 3 the suffix is "+2 more". It follows the details after a space, or stands
    // alone when they are empty; a number already ending in "+2 more" leaves the line as it was.
    if (!more.isEmpty() && !parts.number.endsWith(more))
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + more;
    if (!line.isEmpty()) {
        auto* details = new QLabel(line);
        details->setObjectName(QStringLiteral("vehicleDetails"));
        details->setStyleSheet(QStringLiteral("QLabel { color: #6B7280; font-size: 13px; }"));
        texts->addWidget(details);
    }
    row->addLayout(texts, 1);
    return section;
}

QWidget* CustomerCardBase::buildGradeBadge(const QString& grade)
{
    const Badge b = gradeBadge(grade);
    return pillLabel(b.label, b.fill, withAlpha(b.text, 0.3), b.text, 16, 11, 700, "gradeBadge");
}

QWidget* CustomerCardBase::buildUserTag()
{
    const QColor orange = QColor::fromRgba(kOrange);
    return pillLabel(QStringLiteral("User"), withAlpha(orange, 0.1), Qt::transparent, orange, 4, 12, 600, "userTag");
}

QWidget* CustomerCardBase::buildSimpleStatusBadge(const QString& status)
{
    const QColor brand = QColor::fromRgba(kBrand);
    return pillLabel(status, withAlpha(brand, 0.1), withAlpha(brand, 0.3), brand, 20, 13, 600, "statusBadge");
}

// Returns null when there is nothing to show, so no empty box is made. Otherwise the box takes
// ownership of the widgets given, and a lone badge gets no gap beside it.
QWidget* CustomerCardBase::sideBySide(QWidget* first, QWidget* second)
{
    if (!first && !second)
        return nullptr;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerBadges"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (QWidget* w : {first, second}) {
        if (w)
            row->addWidget(w);
    }
    return box;
}

QWidget* CustomerCardBase::buildStatusButton()
{
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("customerStatusButton"));
    button->setCursor(Qt::PointingHandCursor);
    // The generic card asks for this button through a callback and places it itself, so the
    // handlers hold the card by QPointer and do nothing once it is gone.
    QPointer<CustomerCardBase> self(this);
    connect(button, &QPushButton::clicked, button, [self] {
        if (self)
            self->toggleRemarkPanel();
    });
    // Text and colours are set inside the observer, so a status that arrives after the button is
    // built restyles it in place. On a narrow window the pill has a 10% brand fill and a 30%
    // border; on a wide one a known status takes the job card's colours, while an empty one gets
    // 8% and 20%.
    bx::obx(button, [self, button] {
        if (!self)
            return;
        const QString status = self->currentStatus();
        const QString shown = status.isEmpty() ? QStringLiteral("Select Status") : status;
        const bool wide = ResponsiveHelper::isWebDesktop(self);
        const QColor brand = QColor::fromRgba(kBrand);
        QColor fill = withAlpha(brand, 0.1), border = withAlpha(brand, 0.3), text = brand;
        int radius = 20, size = 13;
        if (wide) {
            const JobsheetCardBase::PillLook look = JobsheetCardBase::pillLook(shown, true);
            // The job card's pill draws no frame round "Select Status"; here it takes the plain look.
            fill = status.isEmpty() ? withAlpha(brand, 0.08) : look.fill;
            border = status.isEmpty() ? withAlpha(brand, 0.2) : look.border;
            text = status.isEmpty() ? brand : look.text;
            radius = 30;
            size = 12;
        }
        button->setText(shown + QStringLiteral("  \u25BE"));
        button->setProperty("pillFill", fill);
        button->setProperty("pillBorder", border);
        button->setProperty("pillText", text);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; color: %3; border-radius: %4px;"
                                             " padding: 4px 12px; font-size: %5px; font-weight: 600; text-align: left; }"
                                             "QPushButton:focus { border: 2px solid %6; }")
                                  .arg(rgba(fill), rgba(border), text.name())
                                  .arg(std::min(radius, 14))
                                  .arg(size)
                                  .arg(brand.name()));
    });
    return button;
}

// The callback closes through setPanelOpen and not toggleRemarkPanel, because the toggle would
// report back to the registry and, on a closed panel, open it. The QPointer covers a callback that
// runs after the card has gone.
void CustomerCardBase::registerClose(const QString& id)
{
    QPointer<CustomerCardBase> self(this);
    _openPanels().add(id, [self] {
        if (self && self->isRemarkOpen.peek())
            self->setPanelOpen(false);
    });
}

// The order matters: the worker stops first so that no status change reaches the card during the
// teardown, then the screen is deleted at once, and the controller it uses is removed last. The
// tag is cleared only after it has served for the removal. Calling this with nothing set up does
// nothing harmful, which setUpRemarkController relies on for its first call.
void CustomerCardBase::dropRemarkController()
{
    statusWorker.dispose();
    // The old thread's screen goes with its controller: a reopened panel shows the new lead.
    if (m_remarks) {
        m_remarks->hide();
        delete m_remarks;
        m_remarks = nullptr;
    }
    if (!m_remarkTag.isEmpty())
        bx::remove<GenericRemarkController>(m_remarkTag);
    m_remarkTag.clear();
    m_remarkController = nullptr;
}

// The lead's status from its last remark, for the card set up as `generation`.
QCoro::Task<> CustomerCardBase::fetchLeadStatus(QPointer<CustomerCardBase> self, QPointer<GenericRemarkController> controller, QString id,
                                                quint64 generation)
{
    try {
        co_await controller->fetchLeadRemarkList(id);
    } catch (const std::exception&) {
        co_return;
    }
    // The card may have been destroyed or given another lead during the wait. If lead A was set up
    // as generation 1 and the card now shows lead B as generation 2, A's late reply stops here
    // instead of putting its status on B's button.
    if (!self || !controller || self->m_setupGeneration != generation)
        co_return;
    const auto& list = controller->remarkList.rows.peek();
    if (list.isEmpty())
        co_return;
    // Just the last remark counts: if it has no status, the button keeps the one it shows, even if
    // an earlier remark had one. The status is set directly, so this path does not call
    // onStatusChanged.
    if (const QString status = list.last().status.value_or(QString()); !status.isEmpty())
        self->currentStatus.set(status);
}

// Replaces whatever the card tracked before with a controller tagged by the lead's id.
// setPanelOpen passes the same id as the screen's controllerTag, so the two must stay equal for
// panel and button to work on one thread.
void CustomerCardBase::setUpRemarkController(const QString& id)
{
    dropRemarkController();
    auto* remarks = bx::screenController<GenericRemarkController>(id);
    m_remarkTag = id;
    m_remarkController = remarks;
    const quint64 generation = ++m_setupGeneration;
    QPointer<CustomerCardBase> self(this);
    QPointer<GenericRemarkController> controller(remarks);
    bx::startDetached(fetchLeadStatus(self, controller, id, generation), QStringLiteral("lead remarks"));
    // A status picked in the thread updates the button first and then tells the owner, so the
    // owner's callback already finds the new value in currentStatus.
    statusWorker = bx::ever(remarks->selectedStatus, [self](const QString& status) {
        if (!self)
            return;
        self->currentStatus.set(status);
        if (self->m_remarkSetup.onStatusChanged)
            self->m_remarkSetup.onStatusChanged(status);
    }, this);
}

// The id is an argument because this runs during destruction: cardId() is pure virtual here and
// could not be called from the base destructor, so the subclass passes it while its record still
// exists.
void CustomerCardBase::disposeCard(const QString& id)
{
    dropRemarkController();
    _openPanels().remove(id);
}

// Static and fed by value, so the open thread needs nothing from the card, which the list may
// refill with another row or destroy meanwhile.
QCoro::Task<> CustomerCardBase::openRemarkThread(QString id, QString status, RemarkSetup setup)
{
    if (id.isEmpty())
        co_return;
    // The painted card is on no screen: the thread goes over the application's window.
    QWidget* host = bx::Navigation::root();
    if (!host)
        co_return;
    const bool desktop = ResponsiveHelper::isWebDesktop(host);
    // The thread lays itself out for the width it is built at.
    const int width = desktop ? std::min(800, host->window()->width() - 48) : host->window()->width();
    const auto build = [id, status, setup, desktop, width]() -> QWidget* {
        GenericRemarkScreen::Props p;
        p.leadId = id;
        if (!status.isEmpty())
            p.initialStatus = status;
        p.onStatusUpdate = setup.onStatusUpdate;
        p.statusListProvider = [] { return StatusListHelper::getGarageLeadStatusList(); };
        // The screen registers this thread's controller and removes it when the thread closes.
        p.controllerTag = id;
        auto* frame = new QFrame;
        frame->setObjectName(QStringLiteral("leadRemarkSheet"));
        frame->setStyleSheet(QStringLiteral("QFrame#leadRemarkSheet { background: white; border-radius: 12px; }"));
        frame->resize(width, kPanelMaxHeight);
        if (desktop)
            frame->setMinimumWidth(width);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(12, 8, 12, 12);
        column->setSpacing(4);
        auto* header = new QHBoxLayout;
        auto* title = new QLabel(QStringLiteral("Remarks"), frame);
        title->setObjectName(QStringLiteral("leadRemarkTitle"));
        title->setStyleSheet(QStringLiteral("QLabel { font-weight: 700; font-size: 15px; color: #111827; }"));
        header->addWidget(title, 1);
        auto* close = new QPushButton(QStringLiteral("\u2715"), frame);
        close->setObjectName(QStringLiteral("leadRemarkClose"));
        close->setAccessibleName(QStringLiteral("Close"));
        close->setCursor(Qt::PointingHandCursor);
        close->setFixedSize(32, 32);
        close->setStyleSheet(QStringLiteral("QPushButton { background: #F3F4F6; border: none; border-radius: 16px; color: #374151; font-size: 14px; }"
                                            "QPushButton:focus { border: 2px solid #3E3C98; }"));
        QObject::connect(close, &QPushButton::clicked, frame, [frame] { AppDialogHelper::close(frame); });
        header->addWidget(close);
        column->addLayout(header);
        auto* screen = new GenericRemarkScreen(std::move(p), frame);
        column->addWidget(screen, 1);
        // The callback is copied out, so the worker depends on neither the card nor the builder.
        // It is tied to the screen and ends with it.
        if (setup.onStatusChanged && screen->controller()) {
            const auto changed = setup.onStatusChanged;
            bx::ever(screen->controller()->selectedStatus, [changed](const QString& picked) { changed(picked); }, screen);
        }
        return frame;
    };
    // Awaiting keeps this coroutine, and with it the builder, alive while the thread is shown. The
    // bottom sheet's own background is transparent because the frame paints a white, rounded one.
    if (desktop)
        co_await AppDialogHelper::showDialog(build, host);
    else
        co_await AppDialogHelper::showModalBottomSheet(build, host, {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true, .topCornerRadius = 16});
}

void CustomerCardBase::toggleRemarkPanel()
{
    const QString id = cardId();
    // A painted card has no panel state to flip, so each tap starts a thread. The id and status
    // are copied now, from the row the card holds at the time of the tap.
    if (m_painted) {
        bx::startDetached(openRemarkThread(id, currentStatus.peek(), m_remarkSetup), QStringLiteral("lead remarks"));
        return;
    }
    if (isRemarkOpen.peek()) {
        setPanelOpen(false);
        _openPanels().closed(id);
        return;
    }
    // The registry is told before this panel opens, so another card's open panel can be closed
    // first. Closing goes the other way: the panel shuts, then the registry hears of it.
    _openPanels().opening(id);
    setPanelOpen(true);
}

// Asking for the state the panel already has does nothing, so callers need not check first. This
// changes only the panel; keeping the registry in step is left to toggleRemarkPanel.
void CustomerCardBase::setPanelOpen(bool open)
{
    if (isRemarkOpen.peek() == open)
        return;
    isRemarkOpen.set(open);
    // The screen is built on the first opening, so a card whose thread is never opened does not
    // pay for one. Closing only slides it away; it is reused on the next opening until
    // dropRemarkController deletes it. The initial status is therefore the one at the first
    // opening, and is left unset when empty.
    if (open && !m_remarks) {
        GenericRemarkScreen::Props p;
        p.leadId = cardId();
        if (!currentStatus.peek().isEmpty())
            p.initialStatus = currentStatus.peek();
        p.onStatusUpdate = m_remarkSetup.onStatusUpdate;
        p.statusListProvider = [] { return StatusListHelper::getGarageLeadStatusList(); };
        p.controllerTag = cardId();
        m_remarks = new GenericRemarkScreen(std::move(p), m_panel);
        m_panel->layout()->addWidget(m_remarks);
    }
    m_slide->slide(open);
}
