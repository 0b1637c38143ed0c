/*
 * Draws a customer's vehicles as tappable rows and hands the choice back to the caller. An
 * observer set up in the constructor watches the vehicle list and the chosen id, and rebuild()
 * then replaces the whole body instead of updating rows in place. A tap reaches choose() through
 * chooseRow() or through the radio, and choose() sets the id before it calls out. That set can
 * start a rebuild while the tapped row's handler is still running, so old widgets are hidden and
 * deleted later, not at once. The add row has a second observer, which lives inside the body.
 */
#include "app/widget/screen/vehicle/widgets/vehicle_list_widget.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_radio_button.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/form/form_ui_helper.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr QRgb kChosenFill = 0xFFEAF2FF;
constexpr QRgb kAddFill = 0xFFEFF8F0;

// The id as text, since the chosen id is held as text and the two are compared. A vehicle without
// an id gives none, not "0".
std::optional<QString> idOf(const GarageVehicleListData& v) { return v.id ? std::optional<QString>(QString::number(*v.id)) : std::nullopt; }

// A row that reports a press released inside it.
class TapRow : public QFrame {
public:
    TapRow(std::function<void()> onTap, QWidget* parent = nullptr) : QFrame(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // Without this the Window colour that fill() puts in the palette would not be painted.
        setAutoFillBackground(true);
    }

protected:
    // The rect test drops a press that was dragged off the row before the release, so the user can
    // still back out of a tap.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#E0E0E0;"));
    return line;
}

// Works on a copy of the palette and changes just the Window role, so the widget's other colours
// stay. The colour shows on widgets that fill their own background, as TapRow does.
void fill(QWidget* w, QRgb color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(color));
    w->setPalette(p);
}

} // namespace

VehicleListWidget::VehicleListWidget(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("vehicleListWidget"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(8);
    // The rows and the chosen id rebuild the list; the add row follows its own query.
    bx::obx(this, [this] {
        (void)m_props.vehicles.value();
        (void)m_props.selectedVehicleId.value();
        // The two reads above are there only to register with this observer, hence the discarded
        // results. The rebuild itself runs under a null scope, so that what it reads does not
        // become a further reason to rebuild the list.
        bx::detail::RxTrackingScope untracked(nullptr);
        rebuild();
    });
}

QString VehicleListWidget::_capitalizeWords(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    // Repeated blanks give empty pieces, which are skipped but kept for the join: "HERO  splendor"
    // becomes "HERO", "", "splendor" and then "Hero  Splendor".
    QStringList pieces = text.split(QLatin1Char(' '));
    for (QString& piece : pieces)
        if (!piece.isEmpty())
            piece = piece.left(1).toUpper() + piece.mid(1).toLower();
    return pieces.join(QLatin1Char(' '));
}

QString VehicleListWidget::numberLine(const GarageVehicleListData& v) { return v.vehicleNumber.value_or(QStringLiteral("Unknown")); }

QString VehicleListWidget::detailLine(const GarageVehicleListData& v)
{
    // Missing and empty parts are left out before joining, so they leave no stray blanks: brand
    // "HONDA", no name and model "city zx" give "Honda City Zx".
    QStringList parts;
    for (const std::optional<QString>& part : {v.companyBrand, v.vehicleName, v.vehicleModel})
        if (part && !part->isEmpty())
            parts << *part;
    return _capitalizeWords(parts.join(QLatin1Char(' ')));
}

QString VehicleListWidget::ownerLine(const GarageVehicleListData& v)
{
    const QString name = v.username.value_or(QString());
    const QString phone = v.phoneno.value_or(QString());
    // The separator needs both sides: a name with phone 12345 and no code gives the name, then " ·
    // +91 12345"; the phone alone gives "+91 12345". A country code without a phone is not shown.
    QString line = name;
    if (!name.isEmpty() && !phone.isEmpty())
        line += QStringLiteral(" · ");
    if (!phone.isEmpty())
        line += v.countryCode.value_or(QStringLiteral("+91")) + QLatin1Char(' ') + phone;
    return line;
}

int VehicleListWidget::rowCount() const { return int(m_rows.size()); }
// Null for an index out of range, and also for a row whose widget has since been destroyed.
QWidget* VehicleListWidget::rowWidget(int index) const { return index >= 0 && index < m_rows.size() ? m_rows.at(index).data() : nullptr; }

// An absent or empty id is still written to the caller's field, but neither callback hears of it.
// Both callers pass a temporary, so the reference stays valid even if the set replaces m_shown.
void VehicleListWidget::choose(const std::optional<QString>& id)
{
    m_props.selectedVehicleId.set(id);
    if (!id || id->isEmpty())
        return;
    // Copies: the set above may already have rebuilt this list.
    const auto load = m_props.onLoadVehicle;
    // Taken before load runs: from there on only locals are used, whatever load does to this list.
    const auto selected = m_props.onVehicleSelected;
    const QString chosen = *id;
    if (load)
        load(chosen);
    if (selected)
        selected(chosen);
}

// The index counts in m_shown, the snapshot the visible rows were built from, and not in the
// caller's current list. A vehicle without an id clears the choice, and nothing is loaded or
// reported.
void VehicleListWidget::chooseRow(int index)
{
    if (index >= 0 && index < m_shown.size())
        choose(idOf(m_shown.at(index)));
}

void VehicleListWidget::tapAddNewVehicle()
{
    // The choice is cleared first, so the caller's callback already finds no vehicle selected.
    m_props.selectedVehicleId.set(std::nullopt);
    if (const auto add = m_props.onAddNewVehicle)
        add();
}

QWidget* VehicleListWidget::buildRow(const GarageVehicleListData& v, int index, const std::optional<QString>& chosen)
{
    const std::optional<QString> id = idOf(v);
    // Both ids must be present: with nothing chosen, a vehicle that has no id is not highlighted
    // as a match.
    const bool isChosen = chosen && id && *chosen == *id;
    const QPointer<VehicleListWidget> self(this);
    auto* row = new TapRow([self, index] {
        if (self)
            self->chooseRow(index);
    });
    row->setObjectName(QStringLiteral("ownerVehicleRow"));
    fill(row, isChosen ? kChosenFill : AppColors::white);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(10);
    auto* radio = new CustomRadioButton<QString>({.value = id.value_or(QString()),
                                                  .groupValue = chosen.value_or(QString()),
                                                  .onChanged =
                                                      [self, value = id.value_or(QString())](std::optional<QString>) {
                                                          // A tap on the chosen mark keeps the choice.
                                                          if (self)
                                                              self->choose(value);
                                                      }},
                                                 row);
    radio->setObjectName(QStringLiteral("ownerVehicleRadio"));
    line->addWidget(radio, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* number = new QLabel(numberLine(v), row);
    number->setObjectName(QStringLiteral("ownerVehicleNumber"));
    textStyleW700((isChosen ? AppColors::color(AppColors::primaryColor) : QColor(0x21, 0x21, 0x21)), 14).applyTo(number);
    texts->addWidget(number);
    auto* detail = new ElidedLabel(detailLine(v), row);
    detail->setObjectName(QStringLiteral("ownerVehicleDetail"));
    textStyleW400(QColor(0x21, 0x21, 0x21), 13).applyTo(detail);
    texts->addWidget(detail);
    // The same condition under which ownerLine() has text; without a name and a phone the row has
    // two lines instead of an empty third.
    if (!v.username.value_or(QString()).isEmpty() || !v.phoneno.value_or(QString()).isEmpty()) {
        auto* owner = new QLabel(ownerLine(v), row);
        owner->setObjectName(QStringLiteral("ownerVehicleOwner"));
        textStyleW400((isChosen ? AppColors::color(AppColors::primaryColor) : QColor(0x21, 0x21, 0x21)), 12).applyTo(owner);
        texts->addWidget(owner);
    }
    line->addLayout(texts, 1);
    return row;
}

// Order matters here: the old body is taken out and the pointers cleared before the new snapshot
// is read, and the rows are then built from that snapshot, so m_rows and m_shown share their
// indices.
void VehicleListWidget::rebuild()
{
    if (m_body) {
        m_root->removeWidget(m_body);
        m_body->hide();
        // Deferred because this may run inside the mouse handler of a row in this very body. It is
        // hidden and out of the layout meanwhile, so it takes no space beside its successor.
        m_body->deleteLater();
    }
    // The old widgets exist until the event loop deletes them, so the guarded pointers would not
    // turn null by themselves yet.
    m_rows.clear();
    m_scroll = nullptr;
    m_addRow = nullptr;
    m_shown = m_props.vehicles.peek();
    const std::optional<QString> chosen = m_props.selectedVehicleId.peek();
    auto* body = new QWidget(this);
    m_body = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_root->addWidget(body);
    // Shown now, not a frame later: the form around it measures it at once.
    body->show();

    // With no vehicles the notice is the whole body: no header, no box and no add row, so
    // rowCount() is 0 and addNewRow() stays null.
    if (m_shown.isEmpty()) {
        auto* empty = new QWidget(body);
        empty->setObjectName(QStringLiteral("noOwnerVehicles"));
        auto* line = new QHBoxLayout(empty);
        line->setContentsMargins(4, 4, 4, 4);
        line->setSpacing(8);
        line->addWidget(new MaterialIconView(QStringLiteral("info_outline"), AppColors::color(AppColors::primaryColor), 18, empty));
        auto* text = new QLabel(QStringLiteral("No vehicles found for this customer"), empty);
        textStyleW400(QColor(0x21, 0x21, 0x21), 13).applyTo(text);
        line->addWidget(text, 1);
        column->addWidget(empty);
        return;
    }

    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Customer vehicles")));
    auto* box = new QFrame(body);
    box->setObjectName(QStringLiteral("ownerVehicleBox"));
    box->setStyleSheet(QStringLiteral("QFrame#ownerVehicleBox{background:white;border:1px solid #E0E0E0;border-radius:10px;}"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(1, 1, 1, 1);
    boxColumn->setSpacing(0);
    // Made without a parent; one of the two branches below gives it one, either the scroll area
    // through setWidget() or the box.
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("ownerVehicleRows"));
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    for (int i = 0; i < m_shown.size(); ++i) {
        // Lines go between rows only: three rows get two dividers.
        if (i > 0)
            rowsColumn->addWidget(divider(rows));
        QWidget* row = buildRow(m_shown.at(i), i, chosen);
        rowsColumn->addWidget(row);
        m_rows.append(row);
    }
    if (m_shown.size() >= kScrollFrom) {
        auto* scroll = new QScrollArea(box);
        scroll->setObjectName(QStringLiteral("ownerVehicleScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidget(rows);
        scroll->setMaximumHeight(kScrollHeight);
        // Keeps a tight layout from squeezing the box. Rows 260 high in total fix it at 200; rows
        // 150 high let it range from 150 to 200.
        scroll->setMinimumHeight(std::min(kScrollHeight, rows->sizeHint().height()));
        m_scroll = scroll;
        boxColumn->addWidget(scroll);
    } else {
        rows->setParent(box);
        boxColumn->addWidget(rows);
    }

    // The add row follows the caller's query by itself.
    auto* addHolder = new QWidget(box);
    auto* addColumn = new QVBoxLayout(addHolder);
    addColumn->setContentsMargins(0, 0, 0, 0);
    addColumn->setSpacing(0);
    boxColumn->addWidget(addHolder);
    const QPointer<VehicleListWidget> self(this);
    // Has its own observer on the holder, so a changed answer replaces the add row alone and
    // leaves the vehicle rows and their scroll position untouched.
    bx::obx(addHolder, [self, addHolder, addColumn] {
        if (!self)
            return;
        // No query counts as a no. The query is asked before anything is removed and on each pass,
        // so an answer that is no now can still turn to yes later.
        const bool allowed = self->m_props.canAddNewVehicle && self->m_props.canAddNewVehicle();
        // takeAt() hands over the layout item, which is deleted here; that does not delete its
        // widget. The widget is deleted later, since a tap on the add row may be what changed the
        // answer.
        while (QLayoutItem* item = addColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        // Must come before the early return, or addNewRow() could still hand out the row just
        // removed.
        self->m_addRow = nullptr;
        if (!allowed)
            return;
        addColumn->addWidget(divider(addHolder));
        auto* row = new TapRow([self] {
            if (self)
                self->tapAddNewVehicle();
        }, addHolder);
        row->setObjectName(QStringLiteral("addNewVehicleRow"));
        fill(row, kAddFill);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 10, 12, 10);
        line->setSpacing(8);
        line->addWidget(new MaterialIconView(QStringLiteral("add"), AppColors::color(AppColors::green700), 18, row));
        auto* text = new QLabel(QStringLiteral("Add New Vehicle"), row);
        textStyleW600(AppColors::color(AppColors::green700), 14).applyTo(text);
        line->addWidget(text, 1);
        addColumn->addWidget(row);
        // A later pass adds the row to a holder already on screen, so it is shown at once and not
        // left to the layout.
        row->show();
        self->m_addRow = row;
    });
    column->addWidget(box);
}
