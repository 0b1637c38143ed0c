/*
 * Shows the attendance rows held by AttendanceController, as painted cards on a narrow window and
 * as a table with a details side panel on a wide one. Both arrangements read one row model, which
 * joins the controller's report with its marking flags, and arrange() rebuilds the frame when the
 * window crosses the width limit. User actions go to the controller, and its reactive values
 * update the widgets through obx blocks, where calling a value subscribes to it and peek() does
 * not. A tapped row passes through openRow(): narrow windows get a bottom sheet, wide ones set
 * _selectedRecord, whose change makes placeSidePanel() rebuild the panel.
 */
#include "app/widget/screen/attendance/ui/staff_attendance_list_screen.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_employee_avatar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/screen/attendance/controllers/attendance_controller.h"
#include "app/widget/screen/attendance/ui/leave_management_screen.h"
#include "app/widget/screen/attendance/widgets/activity_log_bottom_sheet.h"
#include "app/widget/screen/attendance/widgets/attendance_mark_button.h"
#include "app/core/date_preset_helper.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

QLabel* label(const QString& text, const QString& style, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(style);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A missing name and an empty one both become "Unknown", so the avatar and the labels get a
// non-empty text.
QString nameOf(const AttendenceEmlpoyeeListData& r) { return r.name && !r.name->isEmpty() ? *r.name : QStringLiteral("Unknown"); }

// A missing role and an empty one differ here: no role gives "Employee", while a role that is
// present but empty stays empty, and the callers then drop the role line.
QString roleOf(const AttendenceEmlpoyeeListData& r) { return r.role ? (r.role->isEmpty() ? QString() : *r.role) : QStringLiteral("Employee"); }

// Text and colours both follow isPresent(), so a green chip cannot carry "Absent". The card and
// the table's Status column share this chip.
QWidget* statusChip(const AttendenceEmlpoyeeListData& r, QWidget* parent)
{
    const bool present = StaffAttendanceListScreen::isPresent(r);
    const auto colours = StaffAttendanceListScreen::chipColors(present);
    auto* chip = label(StaffAttendanceListScreen::statusText(r),
                       QStringLiteral("background:%1;border:1px solid %2;color:%3;border-radius:10px;padding:2px 10px;font-size:12px;font-weight:600;")
                           .arg(colours.background.name(), colours.border.name(), colours.text.name()),
                       parent, QStringLiteral("statusChip"));
    // Maximum keeps the chip from growing past its text when the surrounding layout has spare
    // width.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// Turns a row into what the mark button draws. Only an isCheckIn of exactly 1 counts as checked
// in, and only the row's own marking flag spins; a mark running elsewhere merely disables the
// button through markEnabled().
MarkButtonLooks::Look markLook(const StaffAttendanceRow& row)
{
    return {.checkedIn = row.record.isCheckIn == 1, .enabled = StaffAttendanceListScreen::markEnabled(row), .spinning = row.marking};
}

// A row's key among the looks: the employee and the day.
QString markKey(const AttendenceEmlpoyeeListData& r)
{
    // User 17 without a date gives "17_". openRow() and placeSidePanel() build keys of the same
    // shape to look up attendanceDetails, so the format has to change in all three places
    // together.
    return StaffAttendanceListScreen::rowIdText(r) + QLatin1Char('_') + r.date.value_or(QString());
}

QWidget* vline(QWidget* parent)
{
    auto* l = new QWidget(parent);
    l->setFixedWidth(1);
    l->setAttribute(Qt::WA_StyledBackground);
    l->setStyleSheet(QStringLiteral("background:#E2E8F0;"));
    return l;
}

QWidget* hline(QWidget* parent)
{
    auto* l = new QWidget(parent);
    l->setFixedHeight(1);
    l->setAttribute(Qt::WA_StyledBackground);
    l->setStyleSheet(QStringLiteral("background:#E2E8F0;"));
    return l;
}

// The narrow card of one row, drawn for every row by the list.
class StaffAttendanceCard final : public QWidget {
public:
    // Builds the widgets once with empty texts; setRow() fills them in. The looks object belongs
    // to the screen and is shared with the table's buttons, so it has to outlive the card.
    explicit StaffAttendanceCard(MarkButtonLooks* looks)
    {
        setObjectName(QStringLiteral("staffAttendanceCard"));
        setAttribute(Qt::WA_StyledBackground);
        // The selector names the card itself, which keeps the border and the rounding off its
        // child widgets.
        setStyleSheet(QStringLiteral("#staffAttendanceCard{background:white;border:1px solid #E2E8F0;border-radius:14px;}"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(14, 14, 14, 14);
        col->setSpacing(10);
        auto* head = new QHBoxLayout;
        m_avatar = new CustomEmployeeAvatar({.size = 44, .fontSize = 16}, this);
        head->addWidget(m_avatar);
        auto* who = new QVBoxLayout;
        who->setSpacing(2);
        m_name = label({}, QStringLiteral("font-size:15px;font-weight:700;color:#0F172A;"), this, QStringLiteral("rowName"));
        m_role = label({}, QStringLiteral("font-size:12px;color:#64748B;"), this, QStringLiteral("rowRole"));
        who->addWidget(m_name);
        who->addWidget(m_role);
        head->addLayout(who, 1);
        // An empty slot: setRow() puts a fresh chip here for each row, since the chip's colours
        // are fixed when it is made.
        m_chipSlot = new QHBoxLayout;
        head->addLayout(m_chipSlot);
        col->addLayout(head);
        col->addWidget(hline(this));
        auto* values = new QHBoxLayout;
        // Adds one caption-over-value column and hands the value label back through the reference,
        // so setRow() can write to it later. The equal stretch of 1 gives the three columns the
        // same share of the width.
        const auto value = [&](const QString& caption, QLabel*& out, const QString& name) {
            auto* box = new QVBoxLayout;
            box->setSpacing(2);
            box->addWidget(label(caption, QStringLiteral("font-size:11px;color:#94A3B8;"), this), 0, Qt::AlignHCenter);
            out = label({}, QStringLiteral("font-size:13px;font-weight:600;color:#0F172A;"), this, name);
            box->addWidget(out, 0, Qt::AlignHCenter);
            values->addLayout(box, 1);
        };
        value(QStringLiteral("Status"), m_status, QStringLiteral("rowStatus"));
        values->addWidget(vline(this));
        value(QStringLiteral("Work Time"), m_work, QStringLiteral("rowWorkTime"));
        values->addWidget(vline(this));
        value(QStringLiteral("Check In"), m_checkIn, QStringLiteral("rowCheckIn"));
        col->addLayout(values);
        col->addWidget(hline(this));
        m_mark = new AttendanceMarkButton(looks, 10, this);
        m_mark->setFixedHeight(46);
        col->addWidget(m_mark);
    }

    // One card serves many rows in turn, so everything that varies by row must be set on each
    // call, including visibility and colours; a value left alone would show the previous row's
    // data.
    void setRow(const StaffAttendanceRow& row)
    {
        const auto& r = row.record;
        m_avatar->setName(nameOf(r));
        m_name->setText(nameOf(r));
        const QString role = roleOf(r);
        m_role->setText(role);
        // Set in both directions: a row with a role has to bring back the label that an earlier
        // row without one had hidden.
        m_role->setVisible(!role.isEmpty());
        // Deleted at once rather than later, so the old chip has left the slot before the new one
        // is added and the two never sit side by side. On the first call the pointer is null and
        // the delete does nothing.
        delete m_chip;
        m_chip = statusChip(r, this);
        m_chipSlot->addWidget(m_chip);
        // A child created under a parent that is already visible starts hidden, so it is shown
        // explicitly before the card is drawn.
        m_chip->show();
        const auto colours = StaffAttendanceListScreen::chipColors(StaffAttendanceListScreen::isPresent(r));
        m_status->setText(StaffAttendanceListScreen::statusText(r));
        m_status->setStyleSheet(QStringLiteral("font-size:13px;font-weight:600;color:%1;").arg(colours.text.name()));
        m_work->setText(r.totalWorkTime && !r.totalWorkTime->isEmpty() ? *r.totalWorkTime : AttendanceController::kZeroDuration);
        m_checkIn->setText(StaffAttendanceListScreen::firstCheckIn(r));
        m_checkIn->setStyleSheet(QStringLiteral("font-size:13px;font-weight:600;color:#F97316;"));
        // The key tells the shared looks which row this is, as the one button stands in for the
        // button of every row.
        m_mark->setRow(markKey(r), markLook(row));
    }

private:
    CustomEmployeeAvatar* m_avatar;
    QLabel* m_name;
    QLabel* m_role;
    QHBoxLayout* m_chipSlot;
    QWidget* m_chip = nullptr;
    QLabel* m_status;
    QLabel* m_work;
    QLabel* m_checkIn;
    AttendanceMarkButton* m_mark;
};

// A square icon button; the height is also its width. The tooltip and the accessible name carry
// the meaning, as there is no text on it.
QPushButton* leaveButton(QWidget* parent, int height)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("leaveManagementButton"));
    b->setToolTip(QStringLiteral("Leave Management"));
    b->setAccessibleName(QStringLiteral("Leave Management"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(height, height);
    b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #E2E8F0;border-radius:10px;background:white;}QPushButton:hover,QPushButton:focus{background:#EEF2F7;}"));
    auto* icon = new MaterialIconView(QStringLiteral("calendar_month"), AppColors::color(AppColors::primaryColor), 20, b);
    // Lets clicks on the icon fall through to the button beneath; otherwise the middle of the
    // button would not respond.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the 20-pixel icon by hand, as the button has no layout: at a height of 38 the offset
    // is (38 - 20) / 2 = 9 on both axes.
    icon->move((height - 20) / 2, (height - 20) / 2);
    return b;
}

} // namespace

// ---- derived values ----

QString StaffAttendanceListScreen::rowIdText(const AttendenceEmlpoyeeListData& r) { return r.userId ? QString::number(*r.userId) : QString(); }

// Decides by exclusion: a missing or empty status, "-" and "absent" in any letter case mean not
// present, and any other text counts as present. "ABSENT" gives false, "Late" gives true.
bool StaffAttendanceListScreen::isPresent(const AttendenceEmlpoyeeListData& r)
{
    const QString s = r.status.value_or(QString());
    return !s.isEmpty() && s != QLatin1String("-") && s.toLower() != QLatin1String("absent");
}

// Reading *r.status relies on isPresent() being true only for a status that holds a non-empty
// text. Everything else is shown as "Absent", so "-" never reaches the screen.
QString StaffAttendanceListScreen::statusText(const AttendenceEmlpoyeeListData& r) { return isPresent(r) ? *r.status : QStringLiteral("Absent"); }

// Takes the first pair in stored order, without comparing times. The "-" it returns for no history
// or no time is also a signal: the table's Check In cell tests for it and leaves the time label
// out.
QString StaffAttendanceListScreen::firstCheckIn(const AttendenceEmlpoyeeListData& r)
{
    const auto& pairs = r.checkInHistory;
    if (!pairs || pairs->isEmpty() || !pairs->first().checkInTime || pairs->first().checkInTime->isEmpty())
        return QStringLiteral("-");
    return AttendanceController::formatTimeShort(pairs->first().checkInTime);
}

// A row without a user id, or with id 0, can neither be opened nor offered in the employee picker.
bool StaffAttendanceListScreen::isSelectable(const AttendenceEmlpoyeeListData& r) { return r.userId && *r.userId != 0; }

// ownMarking comes from one controller-wide flag copied into every row, so while it is set all
// mark buttons are disabled; marking disables just the row it belongs to.
bool StaffAttendanceListScreen::markEnabled(const StaffAttendanceRow& row) { return !rowIdText(row.record).isEmpty() && !row.marking && !row.ownMarking; }

StaffAttendanceListScreen::ChipColors StaffAttendanceListScreen::chipColors(bool present)
{
    if (present)
        return {QColor(0xFFECFDF5), QColor(0xFFA7F3D0), QColor(0xFF047857)};
    return {QColor(0xFFFEF2F2), QColor(0xFFFCA5A5), QColor(0xFFDC2626)};
}

// Goes through the same markLook() as the real buttons, so the colour reported here follows the
// state they are drawn from.
QColor StaffAttendanceListScreen::markColor(const StaffAttendanceRow& row) { return MarkButtonLooks::backgroundOf(markLook(row)); }

// ---- the screen ----

StaffAttendanceListScreen::StaffAttendanceListScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("staffAttendanceListScreen"));
    // A QWidget subclass does not paint its style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#staffAttendanceListScreen{background:white;}"));
    m_c = bx::screenController<AttendanceController>();
    // Tells the controller which widget its toasts belong to; this screen takes the role when it
    // is created.
    m_c->toastContext = this;
    // The looks and the model are children of the screen, not of the frame, so they survive the
    // frame being deleted and rebuilt in arrange().
    m_looks = new MarkButtonLooks(this);
    // The narrow list paints its cards: a fade or a spinner redraws the rows in sight.
    connect(m_looks, &MarkButtonLooks::frameDue, this, [this] {
        // The cards are only painted, so there is no live button to repaint itself; the viewport
        // as a whole is redrawn. Without a card list there is nothing to do.
        if (m_cards)
            m_cards->viewport()->update();
    });
    // The first function builds the rows from the controller and reads its values by calling them,
    // so a change in the report or in a marking flag leads to new rows. A row's identity is user
    // plus date, which keeps one employee's different days apart, while equality also compares
    // both flags and the record's JSON, so a changed work time counts as a change to the same row.
    m_model = new bx::RxListModel<StaffAttendanceRow>(
        [c = m_c] {
            QList<StaffAttendanceRow> rows;
            // With the controller gone the list is simply empty.
            if (!c)
                return rows;
            const auto& marking = c->markingUserIds();
            const bool own = c->isMarking();
            for (const auto& r : c->reportList()) {
                const QString id = rowIdText(r);
                // With {"17": true} in the marking map, the rows of user 17 get marking set and
                // the others do not. A row without an id skips the lookup, so it can never appear
                // as being marked.
                rows << StaffAttendanceRow{r, !id.isEmpty() && marking.value(id, false), own};
            }
            return rows;
        },
        {.sameRow = [](const StaffAttendanceRow& a, const StaffAttendanceRow& b) { return a.record.userId == b.record.userId && a.record.date == b.record.date; },
         .equal = [](const StaffAttendanceRow& a, const StaffAttendanceRow& b) {
             return a.marking == b.marking && a.ownMarking == b.ownMarking && a.record.toJson() == b.record.toJson();
         }},
        this);
    arrange();
    // After the first frame: a list still empty asks for the report (the first load may run).
    bx::Clock::instance().singleShot(0, [self = QPointer(this)] {
        if (!self || !self->m_c)
            return;
        // Until this turns true an empty list shows the spinner instead of the "no records" text,
        // so the first load does not flash an empty state. If rows are already there, it is set
        // back to true straight away.
        self->m_c->hasLoaded.set(false);
        if (self->m_c->reportList.peek().isEmpty())
            bx::startDetached(self->m_c->refreshAllData(false, true), QStringLiteral("staff attendance first load"));
        else
            self->m_c->hasLoaded.set(true);
    });
}

StaffAttendanceListScreen::~StaffAttendanceListScreen() = default;

// Rebuilds only when the window crosses the width limit; other size changes are left to the
// layouts.
void StaffAttendanceListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (ResponsiveHelper::isWebDesktop(this) != m_wide)
        arrange();
}

// Builds the frame for the current width. It returns early when that layout is already up;
// m_arranged is needed because m_wide alone cannot tell "narrow" from "not built yet". The
// controller must exist at this point, as both builders bind directly to its values.
void StaffAttendanceListScreen::arrange()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    // The selection goes before the old frame does, so a switch to the wide layout starts without
    // an open panel.
    _selectedRecord->set(std::nullopt);
    delete m_frame;
    // A widget can have only one layout, so the old one must go before the new QVBoxLayout is
    // installed. Deleting the layout does not delete widgets, which is why the frame is deleted
    // separately above.
    delete layout();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = wide ? buildDesktop() : buildNarrow();
    outer->addWidget(m_frame);
    // During a resize the screen is already visible, and a child added then starts hidden.
    m_frame->show();
}

void StaffAttendanceListScreen::clearSelection() { _selectedRecord->set(std::nullopt); }

// The true passed to show() opens the owner's view of the leave requests. The button is made
// without a parent and is adopted by the app bar or the filter row it is put in.
QWidget* StaffAttendanceListScreen::buildLeaveButton(bool desktop)
{
    auto* b = leaveButton(nullptr, desktop ? 38 : 36);
    connect(b, &QPushButton::clicked, this, [this] { bx::startDetached(LeaveManagementScreen::show(this, true), QStringLiteral("leave management")); });
    return b;
}

QWidget* StaffAttendanceListScreen::buildExportMenu()
{
    // Shared by the four menu entries. It holds its own copy of the controller pointer and checks
    // it at click time. Print and WhatsApp use the same "pdf" format as the PDF download and
    // differ only in the mode.
    const auto run = [c = m_c](QString format, QString mode) {
        if (c)
            bx::startDetached(c->exportAttendanceReport(format, std::nullopt, mode), QStringLiteral("attendance export"));
    };
    auto* menu = CardActionHelper::buildExportMenu({.title = QStringLiteral("Staff Attendance Report"),
                                                    .onExcel = [run] { run(QStringLiteral("excel"), QStringLiteral("download")); },
                                                    .onPdf = [run] { run(QStringLiteral("pdf"), QStringLiteral("download")); },
                                                    .onPrint = [run] { run(QStringLiteral("pdf"), QStringLiteral("print")); },
                                                    .onWhatsapp = [run] { run(QStringLiteral("pdf"), QStringLiteral("whatsapp")); }});
    menu->setObjectName(QStringLiteral("staffExportMenu"));
    return menu;
}

// Made anew for each layout, with m_picker pointing at the current one. On the wide layout it is
// 38 high and has no label, to line up with the leave button beside it.
QWidget* StaffAttendanceListScreen::buildPicker(bool desktop)
{
    auto* picker = new CustomSearchDropdown({.hint = QStringLiteral("Select Employee"), .height = desktop ? 38 : 44, .showLabel = !desktop});
    picker->setObjectName(QStringLiteral("employeePicker"));
    if (desktop) {
        // 200 wide when there is room; it gives way first on a smaller window.
        picker->setMinimumWidth(120);
        picker->setMaximumWidth(200);
        picker->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    m_picker = picker;
    // Runs again when the employee list or the selected id changes and replaces the whole item
    // list. "All Employees" always comes first, and employees without a usable id are left out.
    bx::obx(picker, [this, picker, c = m_c] {
        if (!c)
            return;
        std::vector<DropdownItem> items;
        items.push_back({.id = QStringLiteral("all"), .name = QStringLiteral("All Employees"),
                         .leading = [] { return new CustomEmployeeAvatar({.name = QStringLiteral("All Employees"), .size = 24, .fontSize = 10}); }});
        for (const auto& e : c->employeeList())
            if (isSelectable(e)) {
                const QString name = e.name && !e.name->isEmpty() ? *e.name : QStringLiteral("Unknown Employee");
                // The name is captured by value because the avatar is created later, when the loop
                // variable is gone.
                items.push_back({.id = QString::number(*e.userId), .name = name,
                                 .leading = [name] { return new CustomEmployeeAvatar({.name = name, .size = 24, .fontSize = 10}); }});
            }
        const QString selected = c->selectedEmployeeId();
        picker->updateProps([&](auto& p) {
            p.items = items;
            // An empty id becomes an invalid QVariant, meaning no choice, and onClear is then left
            // empty since there is nothing to clear. Choosing "all" is a real value and can be
            // cleared.
            p.value = selected.isEmpty() ? QVariant() : QVariant(selected);
            p.onChanged = [this](const QVariant& v) { choosePicker(v); };
            p.onClear = selected.isEmpty() ? std::function<void()>() : std::function<void()>([this] { choosePicker(QVariant()); });
        });
    });
    return picker;
}

// Handles three cases: an invalid or empty value clears the employee filter, "all" selects
// everyone, and any other id is passed on with the name found in the employee list. The id and the
// "all" marker must match those set in buildPicker().
void StaffAttendanceListScreen::choosePicker(const QVariant& value)
{
    if (!m_c)
        return;
    // The open panel's row may not be in the newly filtered list, so it is closed first.
    clearSelection();
    const QString id = value.isValid() ? value.toString() : QString();
    if (id.isEmpty()) {
        bx::startDetached(m_c->clearEmployeeFilter(), QStringLiteral("clear employee"));
        return;
    }
    if (id == QLatin1String("all")) {
        bx::startDetached(m_c->selectEmployee(QStringLiteral("all"), QStringLiteral("All Employees")), QStringLiteral("all employees"));
        return;
    }
    const auto& employees = m_c->employeeList.peek();
    QString name;
    bool found = false;
    for (const auto& e : employees)
        if (rowIdText(e) == id) {
            name = e.name.value_or(QString());
            found = true;
            break;
        }
    if (!found && !employees.isEmpty())
        name = employees.first().name.value_or(QString());
    bx::startDetached(m_c->selectEmployee(id, name), QStringLiteral("select employee"));
}

// The label is taken by value because the coroutine can outlive the caller's string while the
// range dialog is open. A preset goes through setPreset(); the custom entry asks for dates first.
// Both end in applyDateFilter().
QCoro::Task<void> StaffAttendanceListScreen::choosePreset(QString label)
{
    // The screen may be destroyed while the dialog is open, so both this pointer and the
    // controller are checked again after the wait, before any member is used.
    QPointer<StaffAttendanceListScreen> self(this);
    if (!m_c)
        co_return;
    clearSelection();
    try {
        if (label == DatePresets::customRange) {
            const auto range = co_await DateRangePicker::show(this, {.initial = DateRangePicker::initialFrom(m_c->startDate.peek(), m_c->endDate.peek())});
            if (!self || !m_c)
                co_return;
            // Dismissing the dialog leaves the stored dates as they were. If a range was already
            // set, the code goes on and applies that same range again.
            if (range)
                m_c->setCustomRange(range->start, range->end);
            // Dismissed with no range before: nothing to reload.
            if (!m_c->startDate.peek())
                co_return;
        } else if (!m_c->setPreset(label)) {
            // setPreset() returned false for this label, so no reload is started.
            co_return;
        }
        co_await m_c->applyDateFilter();
    } catch (const std::exception& e) {
        // The coroutine is started detached, with no caller waiting for a result, so the exception
        // is logged here and goes no further.
        qDebug().noquote() << QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> StaffAttendanceListScreen::chooseCustomRange(QDate start, QDate end)
{
    if (!m_c)
        co_return;
    clearSelection();
    // The range has to be stored first: applyDateFilter() takes no dates and works from the
    // controller's state.
    m_c->setCustomRange(start, end);
    co_await m_c->applyDateFilter();
}

// Called for a tap on a card or a table row. Rows that are not selectable are ignored without a
// message.
void StaffAttendanceListScreen::openRow(const AttendenceEmlpoyeeListData& r)
{
    if (!isSelectable(r) || !m_c)
        return;
    if (m_wide) {
        // Only the selection is stored here; the obx on the panel slot reacts to it and calls
        // placeSidePanel().
        _selectedRecord->set(r);
        return;
    }
    const QString date = r.date.value_or(QString());
    const QString key = rowIdText(r) + QLatin1Char('_') + date;
    const auto& details = m_c->attendanceDetails.peek();
    // The contains() test keeps "no details for this day" (nullopt) apart from details that are
    // present but empty, since value() alone would return a default for a missing key.
    const std::optional<nlohmann::ordered_json> map = details.contains(key) ? std::optional(details.value(key)) : std::nullopt;
    bx::startDetached(ActivityLogBottomSheet::show(this, date, r, nameOf(r), map), QStringLiteral("activity log"));
}

// Checks markEnabled() again because the narrow list reports a click on its painted button by
// name, which does not depend on a live button being disabled.
void StaffAttendanceListScreen::markRow(const StaffAttendanceRow& row)
{
    if (!m_c || !markEnabled(row))
        return;
    bx::startDetached(m_c->markAttendance(rowIdText(row.record)), QStringLiteral("owner mark"));
}

// Uses peek(), so calling it subscribes to nothing; a reactive caller has to read the three filter
// values itself, as buildNarrow() does. A search text, an employee id or a start date is enough to
// count as filtered.
QString StaffAttendanceListScreen::emptyText() const
{
    if (!m_c)
        return {};
    const bool filtered = !m_c->searchQuery.peek().isEmpty() || !m_c->selectedEmployeeId.peek().isEmpty() || m_c->startDate.peek();
    return filtered ? QStringLiteral("No Data found") : QStringLiteral("No attendance records found");
}

QString StaffAttendanceListScreen::shownState() const
{
    if (!m_states)
        return {};
    // The indexes follow the order in which buildNarrow() adds the pages: spinner, list, empty
    // state. Reordering them there breaks this switch and the setCurrentIndex() call.
    switch (m_states->currentIndex()) {
    case 0: return QStringLiteral("spinner");
    case 1: return QStringLiteral("rows");
    default: return QStringLiteral("empty");
    }
}

// Nests, from the outside in: page, app bar, responsive frame, pull-to-refresh, then the filters
// above a stack of three states. The frame gets all the height left below the app bar.
QWidget* StaffAttendanceListScreen::buildNarrow()
{
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new CustomAppBar(QStringLiteral("Staff Attendance"), {.actions = {buildLeaveButton(false), buildExportMenu()}}, page));

    auto* body = new QWidget;
    auto* bodyCol = new QVBoxLayout(body);
    bodyCol->setContentsMargins(0, 8, 0, 0);
    bodyCol->setSpacing(10);
    auto* filters = new QVBoxLayout;
    filters->setContentsMargins(16, 0, 16, 0);
    filters->setSpacing(10);
    auto* c = m_c.data();
    filters->addWidget(new GenericSearchFilterRow({.searchText = {c, c->searchQuery},
                                                   .onSearchChanged = [c = m_c](const QString& q) { if (c) c->updateSearch(q); },
                                                   .showSearch = true,
                                                   .showDatePreset = true,
                                                   .selectedPresetLabel = {c, c->selectedPreset},
                                                   .filterStartDate = {c, c->startDate},
                                                   .filterEndDate = {c, c->endDate},
                                                   .onPresetSelected = [this](const QString& l) { bx::startDetached(choosePreset(l), QStringLiteral("preset")); },
                                                   .onCustomRangeSelected = [this](QDate s, QDate e) { bx::startDetached(chooseCustomRange(s, e), QStringLiteral("custom range")); },
                                                   .onClearDateFilter = [c = m_c] { if (c) bx::startDetached(c->clearDateFilter(), QStringLiteral("clear range")); }},
                                                  body));
    filters->addWidget(buildPicker(false));
    bodyCol->addLayout(filters);

    auto* stateBox = new QWidget(body);
    // Page order matters: 0 is the spinner, 1 the list and 2 the empty state.
    m_states = new QStackedLayout(stateBox);
    m_states->addWidget(new ScrollToLoadSpinner({}, stateBox));
    m_cards = new CardListView({.sidePadding = 16, .topPadding = 4, .bottomPadding = 100, .spacing = 12}, stateBox);
    m_cards->setObjectName(QStringLiteral("staffAttendanceList"));
    // A single card widget is handed over together with a function that fills it; the list calls
    // that function for the row it is about to draw.
    m_cards->showRows(m_model, new StaffAttendanceCard(m_looks), [](StaffAttendanceCard* card, const StaffAttendanceRow& row, bool) { card->setRow(row); });
    connect(m_cards, &CardListView::rowClicked, this, [this](int row) { openRow(m_model->at(row).record); });
    connect(m_cards, &CardListView::rowActivated, this, [this](int row) { openRow(m_model->at(row).record); });
    // The painted button cannot emit its own clicked signal, so the list passes on the name of the
    // child that was hit. Other children are ignored here.
    connect(m_cards, &CardListView::cardChildClicked, this, [this](int row, const QString& child) {
        if (child == QLatin1String("markButton"))
            markRow(m_model->at(row));
    });
    m_states->addWidget(new SmoothScrollWrapper({.child = m_cards, .isLoading = {c, c->isLoading}}, stateBox));
    m_empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No attendance records found")}, stateBox);
    m_empty->setObjectName(QStringLiteral("staffEmpty"));
    m_states->addWidget(m_empty);
    bodyCol->addWidget(stateBox, 1);
    bx::obx(stateBox, [this, c = m_c] {
        if (!c)
            return;
        const bool empty = c->reportList().isEmpty();
        const bool loading = c->isLoading() || !c->hasLoaded();
        // The results are dropped on purpose: these calls subscribe the block to the filters,
        // because emptyText() only peeks at them. Without them the empty message would keep its
        // old wording when a filter changes.
        c->searchQuery();
        c->selectedEmployeeId();
        c->startDate();
        // Rows win over loading, so a refresh leaves the current rows in view. With no rows, a
        // running or not yet finished first load gives 0, the spinner, and otherwise 2, the empty
        // state.
        m_states->setCurrentIndex(!empty ? 1 : loading ? 0 : 2);
        // Compares with the literal returned by emptyText(); if that text is reworded, this one
        // has to change with it.
        m_empty->setHasFilters(emptyText() == QLatin1String("No Data found"));
    });

    // Pull-to-refresh keeps the 30-second reuse.
    auto* refresh = new RefreshIndicator({.child = body, .onRefresh = [c = m_c]() -> QCoro::Task<void> {
                                              if (c)
                                                  return c->refreshAllData();
                                              return bx::finishedTask();
                                          }});
    refresh->setObjectName(QStringLiteral("staffAttendanceRefresh"));
    // The list takes the page's height, not its rows' height at the top.
    refresh->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* frame = ResponsiveHelper::wrapWithResponsiveContainer(refresh, page, QColor(Qt::white));
    frame->setObjectName(QStringLiteral("staffAttendanceFrame"));
    col->addWidget(frame, 1);
    return page;
}

// Puts the filter row and the table with its panel slot into one WebListLayout. The filter and
// content widgets are created without a parent and handed to that layout as properties.
QWidget* StaffAttendanceListScreen::buildDesktop()
{
    auto* c = m_c.data();
    auto* filter = new QWidget;
    auto* row = new QHBoxLayout(filter);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* presets = new WebPresetDropdown({}, filter);
    presets->setObjectName(QStringLiteral("staffPresets"));
    // Passes new properties whenever the preset or either date changes, so the dropdown shows the
    // controller's state rather than its own.
    bx::obx(presets, [this, presets, c = m_c] {
        if (!c)
            return;
        presets->setProps({.selectedPresetLabel = c->selectedPreset(),
                           .startDate = c->startDate(),
                           .endDate = c->endDate(),
                           .onPresetSelected = [this](const QString& l) { bx::startDetached(choosePreset(l), QStringLiteral("preset")); },
                           .onClear = [this, c] {
                               clearSelection();
                               if (c)
                                   bx::startDetached(c->clearDateFilter(), QStringLiteral("clear range"));
                           }});
    });
    row->addWidget(presets);
    row->addWidget(buildPicker(true));
    row->addWidget(buildLeaveButton(true));
    row->addWidget(buildExportMenu());

    auto* content = new QWidget;
    auto* split = new QHBoxLayout(content);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(16);
    QList<WebTableColumn<StaffAttendanceRow>> columns;
    columns << WebTableColumn<StaffAttendanceRow>{QStringLiteral("Employee Name"), 3, Qt::AlignLeft, [](const StaffAttendanceRow& r) -> QWidget* {
                   auto* w = new QWidget;
                   auto* h = new QHBoxLayout(w);
                   h->setContentsMargins(0, 0, 0, 0);
                   h->setSpacing(8);
                   h->addWidget(new CustomEmployeeAvatar({.name = nameOf(r.record), .size = 32, .fontSize = 12}, w));
                   auto* v = new QVBoxLayout;
                   v->setSpacing(0);
                   auto* name = new ElidedLabel(nameOf(r.record), w);
                   name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                   name->setStyleSheet(QStringLiteral("font-size:13px;font-weight:600;color:#0F172A;"));
                   v->addWidget(name);
                   const QString role = roleOf(r.record);
                   // An empty role adds no label at all, so the name stands alone beside the
                   // avatar.
                   if (!role.isEmpty()) {
                       auto* rl = new ElidedLabel(role, w);
                       rl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                       rl->setStyleSheet(QStringLiteral("font-size:11px;color:#64748B;"));
                       v->addWidget(rl);
                   }
                   h->addLayout(v, 1);
                   return w;
               }}
            << WebTableColumn<StaffAttendanceRow>::text(QStringLiteral("Date"), 2, [](const StaffAttendanceRow& r) {
                   return r.record.date && !r.record.date->isEmpty() ? *r.record.date : QStringLiteral("-");
               })
            << WebTableColumn<StaffAttendanceRow>{QStringLiteral("Status"), 2, Qt::AlignLeft, [](const StaffAttendanceRow& r) -> QWidget* {
                   auto* w = new QWidget;
                   auto* h = new QHBoxLayout(w);
                   h->setContentsMargins(0, 0, 0, 0);
                   h->addWidget(statusChip(r.record, w));
                   // The stretch takes up the rest of the cell and keeps the chip at its left
                   // edge.
                   h->addStretch();
                   return w;
               }}
            << WebTableColumn<StaffAttendanceRow>::text(QStringLiteral("Work Time"), 2, [](const StaffAttendanceRow& r) {
                   return r.record.totalWorkTime && !r.record.totalWorkTime->isEmpty() ? *r.record.totalWorkTime : AttendanceController::kZeroDuration;
               })
            << WebTableColumn<StaffAttendanceRow>{QStringLiteral("Check In"), 5, Qt::AlignLeft, [this](const StaffAttendanceRow& r) -> QWidget* {
                   auto* w = new QWidget;
                   auto* h = new QHBoxLayout(w);
                   h->setContentsMargins(0, 0, 0, 0);
                   h->setSpacing(8);
                   const QString first = firstCheckIn(r.record);
                   if (first != QLatin1String("-")) {
                       auto* t = label(first, QStringLiteral("font-size:13px;font-weight:600;color:#F97316;"), w, QStringLiteral("rowCheckIn"));
                       // The minimum width lines up the mark buttons of rows whose times differ in
                       // width. A row without a check-in has no label, so its button starts at the
                       // left edge.
                       t->setMinimumWidth(70);
                       h->addWidget(t);
                   }
                   auto* mark = new AttendanceMarkButton(m_looks, 8, w);
                   mark->setFixedSize(115, 34);
                   mark->setRow(markKey(r.record), markLook(r));
                   // The row is captured by value, so a click acts on the flags and the id the
                   // cell was built with.
                   connect(mark, &QPushButton::clicked, this, [this, r] { markRow(r); });
                   h->addWidget(mark);
                   h->addStretch();
                   return w;
               }};
    auto* table = new GenericWebTable<StaffAttendanceRow>(
        {.items = m_model,
         .columns = columns,
         .onRowTap = [this](const StaffAttendanceRow& r) { openRow(r.record); },
         // Beside the side panel the columns keep room for their texts; the table scrolls sideways.
         .minWidth = 700,
         .isRowSelected = [sel = _selectedRecord](const StaffAttendanceRow& r) {
             // Read without subscribing: the highlight is brought up to date by refreshRows() in
             // the slot's obx below.
             const auto& s = sel->peek();
             // Compares user and date, the same identity as the model's sameRow, so the highlight
             // stays on the row when its other values change.
             return s && s->userId == r.record.userId && s->date == r.record.date;
         }},
        content);
    table->setObjectName(QStringLiteral("staffAttendanceTable"));
    m_table = table;
    // Stretch 7 against 3: of 1016 pixels, 16 go to the gap and the other 1000 split into about
    // 700 and 300, as far as the minimum widths allow. While the slot is hidden the table takes
    // the full width.
    split->addWidget(table, 7, Qt::AlignTop);
    // The slot is permanent and only its content changes, so the split and the obx below stay in
    // place while panels come and go.
    auto* slot = new QWidget(content);
    slot->setObjectName(QStringLiteral("sidePanelSlot"));
    slot->setAttribute(Qt::WA_StyledBackground);
    slot->setStyleSheet(QStringLiteral("#sidePanelSlot{background:white;border:1px solid #E2E8F0;border-radius:16px;}"));
    auto* slotLayout = new QVBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slot->hide();
    split->addWidget(slot, 3, Qt::AlignTop);
    m_panelSlot = slot;
    // The bare read subscribes to the selection, since both the row highlight and placeSidePanel()
    // only peek at it. Each change, including a clear, redraws the rows and then rebuilds the
    // panel.
    bx::obx(slot, [this, table] {
        (*_selectedRecord)();
        table->refreshRows();
        placeSidePanel();
    });

    // Search, clear and refresh drop the selection first, so the panel does not keep showing a row
    // that the new list may lack. Loading is judged as on the narrow page: a running load or a
    // first load that has not finished.
    m_web = new WebListLayout({.title = QStringLiteral("Attendance"),
                               .searchQuery = {c, c->searchQuery},
                               .onSearchChanged = [this](const QString& q) {
                                   clearSelection();
                                   if (m_c)
                                       m_c->updateSearch(q);
                               },
                               .onClearSearch = [this] {
                                   clearSelection();
                                   if (m_c)
                                       m_c->updateSearch(QString());
                               },
                               .filterWidget = filter,
                               .isLoading = bx::Bound<bool>::of(c, [](auto* c) { return c->isLoading() || !c->hasLoaded(); }),
                               .isEmpty = bx::Bound<bool>::of(c, [](auto* c) { return c->reportList().isEmpty(); }),
                               .emptyTitle = QStringLiteral("No attendance records found"),
                               .emptySearchMessage = QStringLiteral("No attendance records match your search"),
                               .onRefresh = [this] {
                                   clearSelection();
                                   if (m_c)
                                       bx::startDetached(m_c->refreshAllData(true), QStringLiteral("refresh attendance"));
                               },
                               .child = content},
                              this);
    m_web->setObjectName(QStringLiteral("staffAttendanceWeb"));
    // The page's controls must not hold the window above the width where it turns narrow.
    m_web->setMinimumWidth(1);
    return m_web;
}

// Removes the panel that is there, then builds one for the current selection or hides the slot
// when there is none. Details are read once with peek(), so a later change to them does not
// rebuild an open panel.
void StaffAttendanceListScreen::placeSidePanel()
{
    if (!m_panelSlot)
        return;
    // The panel's own close button may be what runs this.
    if (m_panel) {
        // deleteLater() keeps the widget alive until control returns to the event loop, so it is
        // hidden now to stop it from sharing the slot with its successor. Clearing the pointer
        // stops sidePanel() from returning a panel on its way out.
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    const auto& selected = _selectedRecord->peek();
    if (!selected || !m_c) {
        m_panelSlot->hide();
        return;
    }
    const QString date = selected->date.value_or(QString());
    const QString key = rowIdText(*selected) + QLatin1Char('_') + date;
    const auto& details = m_c->attendanceDetails.peek();
    // Without stored details for the key, the panel gets nullopt and works from the record alone.
    // Its close button only clears the selection, which leads back into this method through the
    // slot's obx and removes the panel there.
    m_panel = new ActivityLogBottomSheet({.employeeName = nameOf(*selected),
                                          .date = date,
                                          .record = *selected,
                                          .attendanceMap = details.contains(key) ? std::optional(details.value(key)) : std::nullopt,
                                          .onClose = [this] { clearSelection(); }},
                                         m_panelSlot);
    m_panelSlot->layout()->addWidget(m_panel);
    m_panelSlot->show();
}

// isVisibleTo() asks whether the slot itself is hidden relative to its parent, so the answer is
// right even while the window is not on screen. Null means no panel is open.
ActivityLogBottomSheet* StaffAttendanceListScreen::sidePanel() const { return m_panel && m_panelSlot && m_panelSlot->isVisibleTo(m_panelSlot->parentWidget()) ? m_panel.data() : nullptr; }

// Null until the narrow page has been built, so callers have to check it.
CardListView* StaffAttendanceListScreen::cardList() const { return m_cards.data(); }
// Null until the wide layout has been built, as is webLayout().
WebTableView* StaffAttendanceListScreen::table() const { return m_table.data(); }
WebListLayout* StaffAttendanceListScreen::webLayout() const { return m_web.data(); }
CustomSearchDropdown* StaffAttendanceListScreen::employeePicker() const { return m_picker.data(); }
