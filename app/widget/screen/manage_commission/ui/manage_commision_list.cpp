/*
 * Sets up the commission list page: it registers the controllers, packs them with a scroll
 * controller and a set of callbacks into one argument struct, and moves that into the list widget
 * that fills the page. The callbacks work from the row or the values they are given and capture
 * nothing of the page. The status badge is a small label that paints its own background under its
 * text.
 */
#include "app/widget/screen/manage_commission/ui/manage_commision_list.h"

#include "app/widget/app_text_style.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/screen/manage_commission/controllers/commission_registration.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_list.h"
#include "app/widget/screen/manage_commission/ui/manage_commission_form.h"
#include "app/widget/scroll/scroll_controller.h"

#include <QCoroTask>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using Row = EmployeeCommissionListData;

// The status text on its colour at 10 %, a 1-px border at 30 %, corners of 12.
class StatusBadge final : public QLabel {
public:
    StatusBadge(const QString& status, QColor color) : QLabel(status), m_color(color)
    {
        setObjectName(QStringLiteral("commissionStatusBadge"));
        textStyleW500(color, 12).applyTo(this);
        setContentsMargins(12, 4, 12, 4);
        setAlignment(Qt::AlignCenter);
        // A fixed policy keeps the badge at the size of its text and margins, where a layout would
        // otherwise stretch it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_color;
        fill.setAlphaF(0.10f);
        QColor border = m_color;
        border.setAlphaF(0.30f);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // Half a pixel inwards puts the 1-px line on whole pixels. Drawn along the edge of rect(),
        // half of it would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // The painter has to end before QLabel draws the text, since the base class opens its own
        // painter on the same widget.
        p.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_color;
};

// An id of 42 gives "42"; a row without an id gives none.
std::optional<QString> idOf(const Row& r) { return r.id ? std::optional<QString>(QString::number(*r.id)) : std::nullopt; }

} // namespace

ManageCommisionList::ManageCommisionList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("/manageCommissionList"));
    setMinimumSize(1, 1);
    // Must come before the arguments are filled, because they carry this controller to the list.
    m_controller = registerCommissionControllers(QStringLiteral("jobcard_list")).controller;
    m_scrollController = new ScrollController(this);

    GenericManageCommissionListArgs args;
    args.controller = m_controller;
    args.scrollController = m_scrollController;
    // The form is made without a parent, so whoever calls the builder has to take ownership.
    args.formBuilder = [](std::optional<QString> commissionId, bool isEditMode) -> QWidget* {
        return new ManageCommissionForm({.commissionId = std::move(commissionId), .isEditMode = isEditMode});
    };
    args.onCall = [](Row row) -> QCoro::Task<> {
        // The getters tell the helper where this row type keeps its number and country code. Mind
        // the order: here the number comes first, while the WhatsApp call takes the country code,
        // the id and then the number.
        return CardActionHelper::handleCall<Row>(std::move(row), [](const Row& r) { return r.phoneno; }, [](const Row& r) { return r.countryCode; });
    };
    args.onWhatsApp = [](Row row) -> QCoro::Task<> {
        return CardActionHelper::handleWhatsApp<Row>(std::move(row), [](const Row& r) { return r.countryCode; }, idOf,
                                                     [](const Row& r) { return r.phoneno; }, QStringLiteral("inquiry"));
    };
    args.statusBadgeBuilder = [](const QString& status, const QString& id) { return buildStatusBadge(status, id); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new GenericManageCommissionList(std::move(args), this);
    layout->addWidget(m_list);
}

// The controllers stay registered; only the scroll controller goes (with this widget).
ManageCommisionList::~ManageCommisionList() = default;

// Case does not matter, so "Active" and "ACTIVE" get the same colour. A status other than these
// three, an empty one included, gets the grey.
QColor ManageCommisionList::_getStatusColor(const QString& status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("active"))
        return QColor(0x4C, 0xAF, 0x50);
    if (s == QLatin1String("inactive"))
        return QColor(0x3E, 0x3C, 0x98);
    if (s == QLatin1String("pending"))
        return QColor(0xFF, 0x98, 0x00);
    return QColor(0x75, 0x75, 0x75);
}

// The id is part of the builder's signature and has no effect on the badge, which is returned
// without a parent.
QWidget* ManageCommisionList::buildStatusBadge(const QString& status, const QString&) { return new StatusBadge(status, _getStatusColor(status)); }
