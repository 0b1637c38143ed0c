/*
 * Builds the page body once and moves that same body between a wide web frame and a narrow frame
 * with an app bar, so the widgets and their observers outlive a change of layout. The observers
 * made in buildBody copy the controller's state into the widgets: a value read by calling it is
 * tracked and runs its observer again, while peek() only reads. Clicks and preset choices go the
 * other way, as detached tasks or calls on the controller, and the page follows once the observed
 * state changes. The constructor has to run buildBody before arrange, which works on the finished
 * body.
 */
#include "app/widget/screen/attendance/ui/employee_attendance_mark_screen.h"

#include "app/core/date_preset_helper.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_employee_avatar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/screen/attendance/controllers/attendance_controller.h"
#include "app/widget/screen/attendance/ui/leave_management_screen.h"
#include "app/widget/screen/attendance/widgets/attendance_history_card.h"
#include "app/widget/screen/attendance/widgets/attendance_mark_button.h"
#include "app/screens/shop_employee/controllers/first_screen_shop_employee_controller.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// WA_StyledBackground makes Qt paint the style sheet's background on a plain QWidget. The rule
// names the panel by its object name so that the border and radius stay on the panel; a rule
// without a selector would also reach the labels placed inside it.
QWidget* card(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setObjectName(QStringLiteral("attendanceCard"));
    w->setStyleSheet(QStringLiteral("#attendanceCard{background:white;border:1px solid #E2E8F0;border-radius:14px;}"));
    return w;
}

QLabel* label(const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(style);
    return l;
}

// Decides whether a check-in pair gets a card in the log. The pair is judged by its check-in time
// alone: a missing, empty or "-" time drops it, and so does a time that parseTime can't read. What
// remains must fall in the controller's current date range, so the answer changes with the chosen
// preset.
bool pairShown(const AttendenceEmlpoyeeListDataCheckInHistory& p, const AttendanceController& c)
{
    if (!p.checkInTime || p.checkInTime->isEmpty() || *p.checkInTime == QLatin1String("-"))
        return false;
    const QDateTime at = AttendanceController::parseTime(*p.checkInTime);
    return at.isValid() && c.isDateInRange(at);
}

} // namespace

EmployeeAttendanceMarkScreen::EmployeeAttendanceMarkScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("employeeAttendanceMarkScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#employeeAttendanceMarkScreen{background:#F8FAFC;}"));
    m_c = bx::screenController<AttendanceController>();
    m_c->toastContext = this;
    m_body = buildBody();
    arrange();
    // On the shop employee's shell, coming back to the attendance tab shows the page's top.
    if (auto* shell = bx::findOrNull<FirstScreenShopEmployeeController>()) {
        // The shell is held through a QPointer because this page doesn't own it. The scroll
        // happens on the change of tab, not on every run: with m_lastTab at 0 and the attendance
        // tab now current, the page glides to the top, and a second run on the same tab does
        // nothing. m_lastTab is updated even when the page was hidden and no scroll took place.
        _tabWatcher = bx::obx(this, [this, shell = QPointer<QObject>(shell)] {
            auto* s = static_cast<FirstScreenShopEmployeeController*>(shell.data());
            if (!s)
                return;
            const int index = s->currentIndex();
            if (index == FirstScreenShopEmployeeController::kAttendanceTab && m_lastTab != index && isVisible() && m_scroll->hasSingleClient())
                m_scroll->animateTo(0, 300, QEasingCurve::OutCubic);
            m_lastTab = index;
        });
    }
}

// The tab watcher reaches m_scroll and m_lastTab through this, so it's stopped here, before the
// members are destroyed.
EmployeeAttendanceMarkScreen::~EmployeeAttendanceMarkScreen() { _tabWatcher.dispose(); }

// Creates the widgets first and the observers last, since the observers write to m_work, m_break,
// m_log and the others through the members. The returned body has no parent; arrange gives it one
// and may take it away again later.
QWidget* EmployeeAttendanceMarkScreen::buildBody()
{
    auto* body = new QWidget;
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);

    m_loading = label(QStringLiteral("Loading…"), QStringLiteral("color:#64748B;font-size:14px;"), body);
    static_cast<QLabel*>(m_loading)->setAlignment(Qt::AlignCenter);
    stack->addWidget(m_loading);

    _scrollController = new QScrollArea(body);
    _scrollController->setObjectName(QStringLiteral("attendanceScroll"));
    _scrollController->setWidgetResizable(true);
    _scrollController->setFrameShape(QFrame::NoFrame);
    m_scroll = new ScrollController(this);
    m_scroll->attach(_scrollController);
    // Pull-to-refresh asks for the employees' day alone.
    m_refresh = new RefreshIndicator({.child = _scrollController, .onRefresh = [c = QPointer(m_c)]() -> QCoro::Task<void> {
                                          if (c)
                                              return c->fetchEmployeeList();
                                          return bx::finishedTask();
                                      }},
                                     body);
    m_refresh->setObjectName(QStringLiteral("attendanceRefresh"));
    stack->addWidget(m_refresh);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("attendanceContent"));
    m_content->setStyleSheet(QStringLiteral("#attendanceContent{background:#F8FAFC;}"));
    _scrollController->setWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);

    // Profile.
    auto* profile = card(m_content);
    auto* pRow = new QHBoxLayout(profile);
    pRow->setContentsMargins(16, 16, 16, 16);
    m_avatar = new CustomEmployeeAvatar({.name = QStringLiteral("U")}, profile);
    pRow->addWidget(m_avatar);
    auto* who = new QVBoxLayout;
    m_name = label({}, QStringLiteral("font-size:17px;font-weight:700;color:#0F172A;"), profile);
    m_name->setObjectName(QStringLiteral("ownName"));
    m_role = label({}, QStringLiteral("font-size:13px;color:#64748B;"), profile);
    m_role->setObjectName(QStringLiteral("ownRole"));
    who->addWidget(m_name);
    who->addWidget(m_role);
    pRow->addLayout(who, 1);
    m_badge = new QLabel(profile);
    m_badge->setObjectName(QStringLiteral("dutyBadge"));
    pRow->addWidget(m_badge);
    column->addWidget(profile);

    // Work and break.
    auto* stats = new QHBoxLayout;
    stats->setSpacing(12);
    // Both panels have the same build and differ by index: 0 is the work total and 1 the break.
    // The value label is kept in m_work or m_break for the clock observer below, while the caption
    // never changes and isn't kept.
    for (int i = 0; i < 2; ++i) {
        auto* s = card(m_content);
        auto* sCol = new QVBoxLayout(s);
        sCol->setContentsMargins(16, 14, 16, 14);
        auto* value = label({}, QStringLiteral("font-size:18px;font-weight:700;color:#0F172A;"), s);
        value->setObjectName(i == 0 ? QStringLiteral("totalWork") : QStringLiteral("breakTime"));
        sCol->addWidget(value);
        sCol->addWidget(label(i == 0 ? QStringLiteral("Total Work") : QStringLiteral("Break"), QStringLiteral("font-size:12px;color:#64748B;"), s));
        (i == 0 ? m_work : m_break) = value;
        stats->addWidget(s, 1);
    }
    column->addLayout(stats);

    m_markHolder = new QWidget(m_content);
    auto* markLayout = new QVBoxLayout(m_markHolder);
    markLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_markHolder);

    // The log and its range.
    auto* head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("Activity Log"), QStringLiteral("font-size:16px;font-weight:700;color:#0F172A;"), m_content));
    head->addStretch();
    m_presets = new WebPresetDropdown({.compact = true}, m_content);
    m_presets->setObjectName(QStringLiteral("activityPresets"));
    head->addWidget(m_presets);
    column->addLayout(head);

    m_log = new QWidget(m_content);
    auto* logLayout = new QVBoxLayout(m_log);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->setSpacing(8);
    m_emptyLog = label({}, QStringLiteral("color:#94A3B8;font-size:14px;padding:24px;"), m_log);
    m_emptyLog->setObjectName(QStringLiteral("emptyLog"));
    m_emptyLog->setAlignment(Qt::AlignCenter);
    logLayout->addWidget(m_emptyLog);
    column->addWidget(m_log);
    column->addStretch();

    auto* c = m_c.data();
    bx::obx(this, [this, c = QPointer(c)] {
        if (!c)
            return;
        const auto& own = c->ownAttendance();
        // The loading text is for the first load only. Once a record is present, a later fetch
        // leaves the page on screen, because own is set and loading comes out false whatever
        // isLoading says.
        const bool loading = !own && c->isLoading();
        m_loading->setVisible(loading);
        m_refresh->setVisible(!loading);
        const QString name = own && own->name && !own->name->isEmpty() ? *own->name : QString();
        m_avatar->setName(name.isEmpty() ? QStringLiteral("U") : name);
        m_name->setText(name.isEmpty() ? QStringLiteral("Loading...") : name);
        m_role->setText(own && own->role && !own->role->isEmpty() ? *own->role : QStringLiteral("Employee"));
        // A missing record counts as off duty, as does any isCheckIn value other than 1. The mark
        // button below uses the same test, so the badge and the button agree.
        const bool onDuty = own && own->isCheckIn == 1;
        m_badge->setText(onDuty ? QStringLiteral("ON DUTY") : QStringLiteral("OFF DUTY"));
        m_badge->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:10px;padding:4px 10px;font-size:11px;font-weight:700;")
                                   .arg(onDuty ? QStringLiteral("#15803D") : QStringLiteral("#DC2626"), onDuty ? QStringLiteral("#DCFCE7") : QStringLiteral("#FEE2E2")));
    });
    // Tied to m_work, but it also refreshes the break label and the log's cards, so all three move
    // on the same change. The cards are looked up anew on each run because rebuildLog deletes and
    // replaces them; a stored list would point at dead cards.
    bx::obx(m_work, [this, c = QPointer(c)] {
        if (!c)
            return;
        m_work->setText(c->liveWorkTime());
        m_break->setText(c->breakTime());
        // Open pairs grow with the clock.
        for (auto* card : m_log->findChildren<AttendanceHistoryCard*>())
            card->refresh();
    });
    m_markLooks = new MarkButtonLooks(m_markHolder);
    m_mark = new AttendanceMarkButton(m_markLooks, 12, m_markHolder);
    m_mark->setFixedHeight(52);
    m_mark->setLabelPixelSize(16);
    m_markHolder->layout()->addWidget(m_mark);
    // A press while a mark is under way is dropped, so two quick clicks send one mark. peek() is
    // enough here, as a click handler has nothing to re-run.
    connect(m_mark, &QPushButton::clicked, this, [c = QPointer(c)] {
        if (c && !c->isMarking.peek())
            bx::startDetached(c->markAttendance(), QStringLiteral("own mark"));
    });
    bx::obx(m_mark, [this, c = QPointer(c)] {
        if (!c)
            return;
        const auto& own = c->ownAttendance();
        const bool marking = c->isMarking();
        // While marking, the button is both disabled and spinning. When the mark ends, isMarking
        // changes and this observer enables it again, with checkedIn taken from the record then
        // held.
        m_mark->setRow(QStringLiteral("own"), {.checkedIn = own && own->isCheckIn == 1, .enabled = !marking, .spinning = marking});
    });
    bx::obx(m_log, [this, c = QPointer(c)] {
        if (!c)
            return;
        // These four bare reads only subscribe the observer. The code after them reads with
        // peek(), as does rebuildLog for the record, so without these lines a new record, range or
        // preset might not redraw the log.
        c->ownAttendance();
        c->startDate();
        c->endDate();
        c->selectedPreset();
        // The props are given as one full set, so compact is repeated from the constructor; left
        // out, it would take its default. The handlers are passed again for the same reason.
        m_presets->setProps({.selectedPresetLabel = c->selectedPreset.peek(),
                             .startDate = c->startDate.peek(),
                             .endDate = c->endDate.peek(),
                             .onPresetSelected = [this](const QString& l) { bx::startDetached(choosePreset(l), QStringLiteral("activity preset")); },
                             .onClear = [c] { if (c) bx::startDetached(c->clearDateFilter(), QStringLiteral("clear activity range")); },
                             .compact = true});
        rebuildLog();
    });
    return body;
}

// Throws the old cards away and makes one for each pair that passes pairShown. With three pairs,
// one checked in at "-" and one outside the range, a single card is added, shown is 1 and the
// empty text stays hidden.
void EmployeeAttendanceMarkScreen::rebuildLog()
{
    // findChildren returns a list of its own, so deleting cards inside the loop doesn't disturb
    // it. Deleting a card also takes it out of the layout. The empty text is a QLabel and isn't
    // matched.
    for (auto* card : m_log->findChildren<AttendanceHistoryCard*>(Qt::FindDirectChildrenOnly))
        delete card;
    const auto& own = m_c->ownAttendance.peek();
    const auto pairs = own ? own->checkInHistory.value_or(QList<AttendenceEmlpoyeeListDataCheckInHistory>()) : QList<AttendenceEmlpoyeeListDataCheckInHistory>();
    int shown = 0;
    for (const auto& p : pairs)
        if (pairShown(p, *m_c)) {
            auto* card = new AttendanceHistoryCard(p, m_log);
            static_cast<QVBoxLayout*>(m_log->layout())->addWidget(card);
            ++shown;
        }
    m_emptyLog->setVisible(shown == 0);
    // The wording depends on the unfiltered pairs: none at all gives the text about today, while
    // pairs that were all filtered out give the text about the range.
    m_emptyLog->setText(pairs.isEmpty() ? QStringLiteral("No logs for today") : QStringLiteral("No logs found for selected date range"));
}

// Runs detached, so the label is taken by value: a reference could be dead once the coroutine
// resumes after the picker. For other presets there is no wait and the call finishes at once.
QCoro::Task<void> EmployeeAttendanceMarkScreen::choosePreset(QString label)
{
    QPointer<EmployeeAttendanceMarkScreen> self(this);
    if (label == DatePresets::customRange) {
        const auto range = co_await DateRangePicker::show(this, {.initial = DateRangePicker::initialFrom(m_c->startDate.peek(), m_c->endDate.peek())});
        // The page may be destroyed while the picker is open. self is tested first because reading
        // m_c on a dead page would itself be an error. A picker closed without a range leaves the
        // current one as it was.
        if (self && m_c && range)
            m_c->setCustomRange(range->start, range->end);
        co_return;
    }
    // The log reads the range itself: no reload.
    if (m_c && !m_c->setPreset(label))
        m_c->setPresetLast7Days();
}

QList<QWidget*> EmployeeAttendanceMarkScreen::logCards() const
{
    QList<QWidget*> out;
    for (auto* card : m_log->findChildren<AttendanceHistoryCard*>(Qt::FindDirectChildrenOnly))
        out << card;
    return out;
}

// isVisibleTo asks whether the label would show if m_log did, so the text is reported even while
// the page itself is hidden. An empty result means the log has cards.
QString EmployeeAttendanceMarkScreen::emptyLogText() const { return m_emptyLog->isVisibleTo(m_log) ? m_emptyLog->text() : QString(); }

void EmployeeAttendanceMarkScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Most resizes stay within one layout and cost only this test; the frame is rebuilt when the
    // wide and narrow cases swap.
    if (ResponsiveHelper::isWebDesktop(this) != m_wide)
        arrange();
}

// Picks the frame for the current width and puts the body in it. m_arranged forces the first run,
// when m_wide still holds its initial false and a narrow page would otherwise look already
// arranged and get no frame.
void EmployeeAttendanceMarkScreen::arrange()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    // The body leaves the old frame before that frame is deleted, since a QWidget deletes its
    // children with it. The old layout must go as well, because Qt won't install a second layout
    // on a widget that has one. On the first run both deletes act on null and do nothing.
    m_body->setParent(nullptr);
    delete m_frame;
    delete layout();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (wide) {
        m_frame = new WebFormLayout({.child = m_body, .maxWidth = 800, .title = QStringLiteral("Attendance"),
                                     .breadcrumbs = QStringList{QStringLiteral("Employee"), QStringLiteral("Attendance")}},
                                    this);
        outer->addWidget(m_frame);
    } else {
        m_frame = new QWidget(this);
        auto* column = new QVBoxLayout(m_frame);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* leave = new QPushButton(m_frame);
        leave->setObjectName(QStringLiteral("leaveManagementButton"));
        leave->setToolTip(QStringLiteral("Leave Management"));
        leave->setAccessibleName(QStringLiteral("Leave Management"));
        leave->setCursor(Qt::PointingHandCursor);
        leave->setFixedSize(40, 40);
        leave->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:20px;background:transparent;}QPushButton:hover,QPushButton:focus{background:#EEF2F7;}"));
        auto* icon = new MaterialIconView(QStringLiteral("calendar_month"), AppColors::color(AppColors::primaryColor), 22, leave);
        // The icon lies over the button and would swallow its clicks if it took mouse events. Its
        // offset centres it: (40 - 22) / 2 = 9.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->move(9, 9);
        // The false opens the leave screen in its employee form, where a pending request can be
        // deleted but not approved or rejected.
        connect(leave, &QPushButton::clicked, this, [this] { bx::startDetached(LeaveManagementScreen::show(this, false), QStringLiteral("leave management")); });
        column->addWidget(new CustomAppBar(QStringLiteral("Attendance"), {.actions = {leave}}, m_frame));
        m_body->setParent(m_frame);
        column->addWidget(m_body, 1);
        outer->addWidget(m_frame);
    }
    // Changing a widget's parent hides it, so the body has to be shown again after each move.
    m_body->show();
    m_frame->show();
}
