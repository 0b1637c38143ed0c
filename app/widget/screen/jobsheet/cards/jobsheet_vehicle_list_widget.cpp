/*
 * Draws a framed list of vehicles with the selected one marked and, outside edit mode, a button
 * below it for adding another. The bound vehicles and selection are the source of what is shown. A
 * tap on a row writes the selection and then calls the owner's callback; the write makes the
 * reactive binding from the constructor build the rows again, so the mark follows the selection
 * rather than the tap itself.
 */
#include "app/widget/screen/jobsheet/cards/jobsheet_vehicle_list_widget.h"

#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "platform/state/worker.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

using jobsheet_cards::ownerLine;
using jobsheet_cards::present;
using jobsheet_cards::unfocus;
using jobsheet_cards::vehicleLine;

} // namespace

JobsheetVehicleListWidget::JobsheetVehicleListWidget(JobsheetVehicleListProps props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("jobsheetVehicleList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Customer vehicles"), m_props.topPadding.value_or(6)));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("vehicleListFrame"));
    frame->setStyleSheet(QStringLiteral("QFrame#vehicleListFrame { border: 1px solid #EEEEEE; border-radius: 8px; background: #FFFFFF; }"));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    m_box = new JobsheetResultBox(kListCap, kScrollFrom, frame);
    // The surrounding frame draws the border and round corners, so the box gets no border of its
    // own.
    m_box->setBorder(QStringLiteral("transparent"), 0);
    inner->addWidget(m_box);
    // In edit mode m_add stays null, which is why _showRows tests it before styling it.
    if (!m_props.isEditMode) {
        m_add = new QPushButton(QStringLiteral("+  Add New Vehicle"), frame);
        m_add->setObjectName(QStringLiteral("addVehicleRow"));
        m_add->setCursor(Qt::PointingHandCursor);
        m_add->setMinimumHeight(40);
        connect(m_add, &QPushButton::clicked, this, [this] {
            unfocus(this);
            // The selection is cleared before the callback runs, so its handler finds no vehicle
            // selected.
            m_props.selectedVehicle.set(std::nullopt);
            if (m_props.onAddNewVehicle)
                m_props.onAddNewVehicle();
        });
        inner->addWidget(m_add);
    }
    auto* box = new QHBoxLayout;
    box->setContentsMargins(12, 0, 12, 0);
    box->addWidget(frame);
    column->addLayout(box);
    // Bound last, because _showRows uses m_box and m_add and both must be settled by then.
    bx::obx(this, [this] { _showRows(); });
}

// Vehicle 7 of user 3 gives "7_3"; without a user id but with the username "Sam" it gives "7_Sam".
// A missing id leaves the part before the underscore empty.
QString JobsheetVehicleListWidget::rowIdentity(const GarageVehicleListData& v)
{
    const QString id = v.id ? QString::number(*v.id) : QString();
    const QString owner = v.userId ? QString::number(*v.userId) : present(v.username);
    return id + QLatin1Char('_') + owner;
}

// Reads with peek, so calling it does not subscribe the caller to changes; _showRows subscribes by
// itself.
QList<GarageVehicleListData> JobsheetVehicleListWidget::shownVehicles() const
{
    QList<GarageVehicleListData> shown = m_props.vehicles.peek();
    if (const auto selected = m_props.selectedVehicle.peek()) {
        bool listed = false;
        // Only ids are compared here, not row identities: a selected vehicle whose id is already
        // listed under another owner is not added again.
        for (const GarageVehicleListData& v : shown)
            listed = listed || v.id == selected->id;
        if (!listed)
            shown.prepend(*selected);
    }
    return shown;
}

void JobsheetVehicleListWidget::_showRows()
{
    // The result is dropped on purpose: this read makes the binding run again when the vehicles
    // change, since shownVehicles only peeks.
    m_props.vehicles.value();
    const auto selected = m_props.selectedVehicle.value();
    const QString selectedIdentity = selected ? rowIdentity(*selected) : QString();
    const QList<GarageVehicleListData> shown = shownVehicles();
    QList<QWidget*> rows;
    for (const GarageVehicleListData& v : shown) {
        // Compares the full identity, so when one vehicle is listed for two owners only the row of
        // the selected owner is marked.
        const bool marked = selected && rowIdentity(v) == selectedIdentity;
        const QString owner = ownerLine(v);
        const QString number = present(v.vehicleNumber);
        QString subtitle = vehicleLine(v);
        // The owner goes on a second line, or on the first when the vehicle line is empty, so no
        // blank line appears above it.
        if (!owner.isEmpty())
            subtitle += (subtitle.isEmpty() ? QString() : QStringLiteral("\n")) + owner;
        auto* row = new JobsheetResultRow({.title = (marked ? QStringLiteral("◉  ") : QStringLiteral("○  ")) + (number.isEmpty() ? QStringLiteral("Unknown") : number),
                                           .subtitle = subtitle,
                                           .marked = marked},
                                          [this, v] {
                                              unfocus(this);
                                              m_props.selectedVehicle.set(v);
                                              if (m_props.onVehicleSelected)
                                                  m_props.onVehicleSelected(v);
                                          });
        row->setObjectName(QStringLiteral("vehicleRow"));
        rows << row;
    }
    m_box->setRows(rows);
    m_box->setVisible(!rows.isEmpty());
    if (m_add) {
        // The alpha is out of 255: 102 is 40 percent and 178 about 70, so the button looks paler
        // once a vehicle is selected. The top border separates it from the rows.
        m_add->setStyleSheet(QStringLiteral("QPushButton#addVehicleRow { background: rgba(232,245,233,%1); color: #43A047; font-weight: 600; font-size: 13px;"
                                            " border: none; border-top: %2; border-bottom-left-radius: 8px; border-bottom-right-radius: 8px; }"
                                            "QPushButton#addVehicleRow:focus { border: 1.5px solid #43A047; }")
                                 .arg(selected ? 102 : 178)
                                 .arg(rows.isEmpty() ? QStringLiteral("none") : QStringLiteral("1px solid #EEEEEE")));
    }
    // An empty list hides the whole widget, header and add button included.
    setVisible(!shown.isEmpty());
}
