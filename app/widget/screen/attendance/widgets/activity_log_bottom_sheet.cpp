/*
 * Shows one employee's attendance day: status, work and break totals, a timeline of sessions, and
 * buttons to export or close. The same widget serves as bottom sheet, dialog or embedded panel,
 * and its Props decide which: asSheet adds a drag handle, onClose takes over closing. The day can
 * come as a raw JSON map, a typed record or both; the accessors look at the map first and turn
 * gaps into fixed fallback texts. The constructor reads them once while it builds the labels, so
 * another day needs another widget. Exports go out through the AttendanceController.
 */
#include "app/widget/screen/attendance/widgets/activity_log_bottom_sheet.h"

#include "app/widget/app_colors.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/attendance/controllers/attendance_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using json = nlohmann::ordered_json;

// Reads one key of a loosely typed JSON object as text. A missing key, a null, an array, a nested
// object, or a value that is no object itself gives nullopt, so callers handle a single "nothing
// there" case. An empty string counts as a value and is returned as such.
std::optional<QString> textOf(const json& object, const char* key)
{
    if (!object.is_object() || !object.contains(key))
        return std::nullopt;
    const json& v = object.at(key);
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    // Integers are tested before is_number(), which is true for them as well: printed as a double,
    // 1234567 would become "1.23457e+06", since QString::number keeps six significant digits by
    // default.
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    if (v.is_number())
        return QString::number(v.get<double>());
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

// Treats empty text like missing text. This is stricter than the value_or() in sessions(), which
// lets an empty string through.
QString given(const std::optional<QString>& a, const QString& fallback) { return a && !a->isEmpty() ? *a : fallback; }

QLabel* text(const QString& t, const QString& style, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(t, parent);
    l->setStyleSheet(style);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The style is tied to the object name, so border and background stay on this box instead of
// spreading to the labels inside it. Renaming the widget later would detach it from its style.
QWidget* boxed(const QString& name, const QString& style, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#%1{%2}").arg(name, style));
    return w;
}

// The rail of the timeline: a connector above and below a node, each hidden at its end.
class TimelineRail final : public QWidget {
public:
    // The width is fixed, which puts the line at x = 12; the height comes from the session row, so
    // the connectors stretch with the card beside them.
    TimelineRail(bool first, bool last, QWidget* parent) : QWidget(parent), m_first(first), m_last(last) { setFixedWidth(24); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor line(0xCB, 0xD5, 0xE1);
        const qreal x = width() / 2.0;
        const qreal nodeY = 28;
        p.setPen(QPen(line, 2));
        // The ring has radius 6 and half of its 2 px pen lies outside, so it reaches 7 px from its
        // centre. With nodeY at 28 the upper connector ends at 21 and the lower one starts at 35,
        // both touching the ring without entering it. A lone session is first and last at once and
        // shows the ring alone.
        if (!m_first)
            p.drawLine(QPointF(x, 0), QPointF(x, nodeY - 7));
        if (!m_last)
            p.drawLine(QPointF(x, nodeY + 7), QPointF(x, height()));
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, nodeY), 6, 6);
    }

private:
    bool m_first;
    bool m_last;
};

// Keeps a face widget as large as the button it sits in.
class FollowSize final : public QObject {
public:
    // The button owns this filter, so the two go away together. Nothing is sized here: the face
    // takes the button's size with the button's next resize event.
    FollowSize(QWidget* button, QWidget* face) : QObject(button), m_face(face) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because the filter is installed on the button alone. The face is held by
        // a QPointer, so a resize after its deletion is ignored.
        if (event->type() == QEvent::Resize && m_face)
            m_face->setGeometry(static_cast<QWidget*>(watched)->rect());
        // False lets the button still receive the event and do its own resize handling.
        return false;
    }

private:
    QPointer<QWidget> m_face;
};

} // namespace

// The props are moved into m_props, so the body must read m_props; the parameter is left in a
// moved-from state.
ActivityLogBottomSheet::ActivityLogBottomSheet(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("activityLogSheet"));
    // A QWidget subclass without its own paintEvent needs this attribute for its style sheet
    // background and rounded corners to be drawn.
    setAttribute(Qt::WA_StyledBackground);
    // An onClose callback overrules asSheet: a host that closes the widget itself gets the panel
    // look, without the handle and with 18 px instead of 10 px at the top.
    m_sheet = m_props.asSheet && !m_props.onClose;
    setStyleSheet(QStringLiteral("#activityLogSheet{background:white;border-radius:16px;}"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, m_sheet ? 10 : 18, 20, 20);
    column->setSpacing(14);
    if (m_sheet) {
        auto* handle = boxed(QStringLiteral("dragHandle"), QStringLiteral("background:#CBD5E1;border-radius:2px;"), this);
        handle->setFixedSize(40, 4);
        column->addWidget(handle, 0, Qt::AlignHCenter);
    }

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(text(QStringLiteral("Activity Log"), QStringLiteral("font-size:18px;font-weight:700;color:#0F172A;"), this));
    titleRow->addStretch();
    auto* closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("activityLogClose"));
    closeButton->setAccessibleName(QStringLiteral("Close"));
    closeButton->setToolTip(QStringLiteral("Close"));
    closeButton->setFixedSize(32, 32);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:16px;background:#F1F5F9;}QPushButton:hover,QPushButton:focus{background:#E2E8F0;}"));
    auto* closeIcon = new MaterialIconView(QStringLiteral("close"), QColor(0x47, 0x55, 0x69), 18, closeButton);
    // Clicks on the icon must fall through to the button below it. An 18 px icon in a 32 px button
    // leaves (32 - 18) / 2 = 7 px on each side.
    closeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    closeIcon->move(7, 7);
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    titleRow->addWidget(closeButton);
    column->addLayout(titleRow);
    column->addWidget(text(m_props.employeeName + QStringLiteral(" • ") + m_props.date, QStringLiteral("font-size:13px;color:#64748B;"), this,
                           QStringLiteral("activityLogSubtitle")));

    column->addWidget(_buildStatusCard());
    column->addWidget(_buildSummaryCards());
    column->addWidget(text(QStringLiteral("Work Sessions"), QStringLiteral("font-size:15px;font-weight:700;color:#0F172A;"), this));
    column->addWidget(_buildWorkSessionsFromMaps());
    // Takes up the spare height, so the action buttons stay at the bottom when there are few
    // sessions.
    column->addStretch();
    column->addWidget(_buildActionButtons());
}

// With a map present the record's status is not consulted, even if the map has neither key; the
// result is then "N/A".
QString ActivityLogBottomSheet::status() const
{
    std::optional<QString> s;
    if (m_props.attendanceMap) {
        s = textOf(*m_props.attendanceMap, "status");
        // The second key is tried when the first is missing or null, but not when it is an empty
        // string: {"status": "", "attendance": "Present"} gives "N/A".
        if (!s)
            s = textOf(*m_props.attendanceMap, "attendance");
    } else {
        s = m_props.record.status;
    }
    return given(s, QStringLiteral("N/A"));
}

QString ActivityLogBottomSheet::workTime() const
{
    std::optional<QString> t = m_props.attendanceMap ? textOf(*m_props.attendanceMap, "total_work_time") : std::nullopt;
    // Unlike the status, an absent or empty total in the map falls back to the record, and after
    // that to "0h 0m".
    if (!t || t->isEmpty())
        t = m_props.record.totalWorkTime;
    return given(t, QStringLiteral("0h 0m"));
}

QString ActivityLogBottomSheet::breakTime() const
{
    std::optional<QString> t = m_props.attendanceMap ? textOf(*m_props.attendanceMap, "total_break_time") : std::nullopt;
    if (!t || t->isEmpty())
        t = m_props.record.totalBreakTime;
    return given(t, QStringLiteral("0m"));
}

// Brings both sources into one shape, so that sessions() has a single format to read. The map's
// order, or the record's, is kept.
QList<json> ActivityLogBottomSheet::sessionObjects() const
{
    QList<json> out;
    // The checks run left to right and each protects the next, as at() throws on a missing key.
    // Once the map holds an array it is final: an empty one means no sessions, and the record's
    // history is not used. Entries that are no objects are skipped.
    if (m_props.attendanceMap && m_props.attendanceMap->is_object() && m_props.attendanceMap->contains("check_in_history") &&
        m_props.attendanceMap->at("check_in_history").is_array()) {
        for (const json& e : m_props.attendanceMap->at("check_in_history"))
            if (e.is_object())
                out << e;
        return out;
    }
    // Gaps in the record become "-" here and so count as present later: a session without
    // check-out shows "-" when it comes from the record but "N/A" when it comes from the map.
    const auto dash = [](const std::optional<QString>& v) { return (v ? *v : QStringLiteral("-")).toStdString(); };
    for (const auto& p : m_props.record.checkInHistory.value_or(QList<AttendenceEmlpoyeeListDataCheckInHistory>()))
        out << json{{"check_in_time", dash(p.checkInTime)}, {"check_out_time", dash(p.checkOutTime)}, {"total_work_hours", dash(p.totalWorkHours)}};
    return out;
}

// The fallbacks apply to absent or unreadable values; an empty string stays empty in the tile.
QList<ActivityLogBottomSheet::_Session> ActivityLogBottomSheet::sessions() const
{
    QList<_Session> out;
    for (const json& o : sessionObjects())
        out << _Session{textOf(o, "check_in_time").value_or(QStringLiteral("N/A")), textOf(o, "check_out_time").value_or(QStringLiteral("N/A")),
                        textOf(o, "total_work_hours").value_or(QStringLiteral("0h 0m"))};
    return out;
}

// The match is exact and case-sensitive. Green stands for "Present"; any other text, "present" and
// "N/A" included, gives amber.
QColor ActivityLogBottomSheet::statusDotColor() const { return status() == QLatin1String("Present") ? QColor(0xFF22C55E) : QColor(0xFFF59E0B); }

QWidget* ActivityLogBottomSheet::_buildStatusCard()
{
    auto* card = boxed(QStringLiteral("activityStatusCard"), QStringLiteral("background:#F8FAFC;border:1px solid #E2E8F0;border-radius:12px;"), this);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    auto* dot = text(QStringLiteral("●"), QStringLiteral("color:%1;font-size:14px;").arg(statusDotColor().name()), card, QStringLiteral("activityStatusDot"));
    row->addWidget(dot);
    row->addWidget(text(status(), QStringLiteral("font-size:15px;font-weight:600;color:#0F172A;"), card, QStringLiteral("activityStatus")), 1);
    // Shown for every day: what reviewing records is not settled.
    row->addWidget(text(QStringLiteral("Approved"), QStringLiteral("color:#047857;background:#ECFDF5;border-radius:10px;padding:3px 10px;font-size:12px;font-weight:600;"),
                        card, QStringLiteral("activityApprovedBadge")));
    return card;
}

QWidget* ActivityLogBottomSheet::_buildSummaryCard(const QString& icon, const QString& label, const QString& value, const QString& name)
{
    // The box gets the name plus "Card" and the value label the plain name, for example
    // activityWorkTimeCard and activityWorkTime. With one shared name the box's border would also
    // be drawn around the value.
    auto* card = boxed(name + QStringLiteral("Card"), QStringLiteral("background:white;border:1px solid #E2E8F0;border-radius:12px;"), this);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->addWidget(new MaterialIconView(icon, AppColors::color(AppColors::primaryColor), 18, card));
    head->addWidget(text(label, QStringLiteral("font-size:12px;color:#64748B;"), card), 1);
    col->addLayout(head);
    col->addWidget(text(value, QStringLiteral("font-size:16px;font-weight:700;color:#0F172A;"), card, name));
    return card;
}

QWidget* ActivityLogBottomSheet::_buildSummaryCards()
{
    auto* w = new QWidget(this);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(_buildSummaryCard(QStringLiteral("hourglass_empty"), QStringLiteral("Work Time"), workTime(), QStringLiteral("activityWorkTime")), 1);
    row->addWidget(_buildSummaryCard(QStringLiteral("schedule"), QStringLiteral("Break Time"), breakTime(), QStringLiteral("activityBreakTime")), 1);
    return w;
}

QWidget* ActivityLogBottomSheet::_buildWorkSessionsFromMaps()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("workSessions"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    // No gap between tiles, or the timeline's connectors would break. The space between the cards
    // is added inside each tile instead.
    col->setSpacing(0);
    const QList<_Session> all = sessions();
    if (all.isEmpty()) {
        auto* none = text(QStringLiteral("No work sessions recorded."), QStringLiteral("color:#94A3B8;font-size:14px;padding:16px;"), w,
                          QStringLiteral("noWorkSessions"));
        none->setAlignment(Qt::AlignCenter);
        col->addWidget(none);
        return w;
    }
    // With three sessions, index 0 hides the upper connector and index 2 the lower one; with one
    // session both are hidden.
    for (int i = 0; i < all.size(); ++i)
        col->addWidget(_buildSessionTimelineTile(all[i], i == 0, i == all.size() - 1));
    return w;
}

// Returns a widget without a parent; the caller has to adopt it.
QWidget* ActivityLogBottomSheet::_buildTimeColumn(const QString& label, const QString& icon, const QColor& color, const QString& time)
{
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(new MaterialIconView(icon, color, 16, w));
    head->addWidget(text(label, QStringLiteral("font-size:12px;color:#64748B;"), w), 1);
    col->addLayout(head);
    col->addWidget(text(time, QStringLiteral("font-size:14px;font-weight:600;color:#0F172A;"), w, QStringLiteral("sessionTime")));
    return w;
}

QWidget* ActivityLogBottomSheet::_buildSessionTimelineTile(const _Session& session, bool first, bool last)
{
    auto* tile = new QWidget(this);
    tile->setObjectName(QStringLiteral("sessionTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new TimelineRail(first, last, tile));
    auto* card = boxed(QStringLiteral("sessionCard"), QStringLiteral("background:white;border:1px solid #E2E8F0;border-radius:12px;"), tile);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 10, 14, 10);
    col->setSpacing(8);
    auto* times = new QHBoxLayout;
    auto* in = _buildTimeColumn(QStringLiteral("Check-In"), QStringLiteral("arrow_forward"), QColor(0xFF22C55E), session.checkInTime);
    auto* out = _buildTimeColumn(QStringLiteral("Check-Out"), QStringLiteral("arrow_back"), QColor(0xFFEF4444), session.checkOutTime);
    // The columns were created without a parent; this gives them their owner before they enter the
    // layout.
    in->setParent(card);
    out->setParent(card);
    times->addWidget(in, 1);
    times->addWidget(out, 1);
    col->addLayout(times);
    auto* rule = boxed(QStringLiteral("sessionRule"), QStringLiteral("background:#E2E8F0;"), card);
    rule->setFixedHeight(1);
    col->addWidget(rule);
    auto* worked = new QHBoxLayout;
    worked->setSpacing(4);
    worked->addWidget(new MaterialIconView(QStringLiteral("access_time"), QColor(0x64, 0x74, 0x8B), 14, card));
    worked->addWidget(text(QStringLiteral("Worked: ") + session.totalWorkHours, QStringLiteral("font-size:12px;color:#475569;"), card,
                           QStringLiteral("sessionWorked")),
                      1);
    col->addLayout(worked);
    auto* spaced = new QVBoxLayout;
    // The 10 px below the card belong to the tile, so the rail beside it runs through them and
    // meets the next tile's rail. The last tile has nothing to bridge.
    spaced->setContentsMargins(0, 0, 0, last ? 0 : 10);
    spaced->addWidget(card);
    row->addLayout(spaced, 1);
    return tile;
}

QWidget* ActivityLogBottomSheet::_buildActionButtons()
{
    auto* w = new QWidget(this);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    // "Report" is the export menu's face.
    auto* face = boxed(QStringLiteral("reportFace"), QStringLiteral("background:white;border:1.5px solid %1;border-radius:10px;")
                                                         .arg(AppColors::color(AppColors::primaryColor).name()),
                       nullptr);
    // A starting size; FollowSize below keeps the face as large as the button from its first
    // resize on.
    face->resize(140, 44);
    auto* faceRow = new QHBoxLayout(face);
    faceRow->setContentsMargins(12, 0, 12, 0);
    faceRow->addStretch();
    faceRow->addWidget(new MaterialIconView(QStringLiteral("download"), AppColors::color(AppColors::primaryColor), 18, face));
    faceRow->addWidget(text(QStringLiteral("Report"), QStringLiteral("font-size:14px;font-weight:600;color:%1;").arg(AppColors::color(AppColors::primaryColor).name()), face));
    faceRow->addStretch();
    // The callbacks capture this sheet, so they must not run after it is gone. Printing and
    // WhatsApp both use the PDF format and differ in the mode they pass on.
    auto* report = CardActionHelper::buildExportMenu(
        {.child = face,
         .title = QStringLiteral("Attendance ") + m_props.employeeName + QLatin1Char(' ') + m_props.date,
         .onExcel = [this] { exportAs(QStringLiteral("excel"), QStringLiteral("download")); },
         .onPdf = [this] { exportAs(QStringLiteral("pdf"), QStringLiteral("download")); },
         .onPrint = [this] { exportAs(QStringLiteral("pdf"), QStringLiteral("print")); },
         .onWhatsapp = [this] { exportAs(QStringLiteral("pdf"), QStringLiteral("whatsapp")); }},
        w);
    report->setObjectName(QStringLiteral("activityReportButton"));
    report->setAccessibleName(QStringLiteral("Report"));
    report->setFixedHeight(44);
    // Lifts any width limits the menu button may carry, so that the equal stretch factors can give
    // both buttons half of the row.
    report->setMinimumWidth(0);
    report->setMaximumWidth(QWIDGETSIZE_MAX);
    report->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    new FollowSize(report, face);
    row->addWidget(report, 1);

    // No action yet: what a review should record is not settled.
    auto* reviewed = new QPushButton(QStringLiteral("Reviewed"), w);
    reviewed->setObjectName(QStringLiteral("activityReviewedButton"));
    reviewed->setFixedHeight(44);
    reviewed->setIcon(QIcon([] {
        QPixmap px(QSize(36, 36));
        // 36 device pixels at ratio 2 make an 18 px icon that stays sharp on dense screens. The
        // ratio is set before the painter opens, so the painting below uses logical coordinates
        // from 0 to 18.
        px.setDevicePixelRatio(2);
        px.fill(Qt::transparent);
        QPainter p(&px);
        MaterialIcons::paint(p, QStringLiteral("check_circle_outline"), QRectF(0, 0, 18, 18), Qt::white);
        return px;
    }()));
    reviewed->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;font-size:14px;font-weight:600;}")
                                .arg(AppColors::color(AppColors::primaryColor).name()));
    row->addWidget(reviewed, 1);
    return w;
}

// Does nothing if no AttendanceController is registered. The employee filter is the record's user
// id as text, or nullopt when the record has none. The export runs detached, so the button does
// not wait for it and gets no result back.
void ActivityLogBottomSheet::exportAs(const QString& format, const QString& mode) const
{
    auto* c = bx::findOrNull<AttendanceController>();
    if (!c)
        return;
    const std::optional<QString> employee = m_props.record.userId ? std::optional(QString::number(*m_props.record.userId)) : std::nullopt;
    bx::startDetached(c->exportAttendanceReport(format, employee, mode), QStringLiteral("attendance day export"));
}

// Hides QWidget::close(), which is not virtual: a call through a QWidget pointer bypasses this
// method and with it the onClose callback.
void ActivityLogBottomSheet::close()
{
    if (m_props.onClose) {
        // Called through a copy, because the callback may delete this widget and m_props with it.
        // For the same reason no member may be touched after the call.
        auto onClose = m_props.onClose;
        onClose();
        return;
    }
    // If the dialog helper has nothing to close for this widget, the navigation goes back one step
    // instead.
    if (!AppDialogHelper::close(this))
        bx::Navigation::back();
}

// The data is taken by value because a coroutine can outlive its caller's arguments while
// suspended. No onClose is set, so a sheet opened here closes through the dialog helper or the
// navigation.
QCoro::Task<void> ActivityLogBottomSheet::show(QWidget* context, QString date, AttendenceEmlpoyeeListData record, QString employeeName,
                                               std::optional<nlohmann::ordered_json> attendanceMap)
{
    Props props{.employeeName = employeeName, .date = date, .record = record, .attendanceMap = attendanceMap};
    if (ResponsiveHelper::isWebDesktop(context)) {
        co_await AppDialogHelper::showDialog(
            [props] {
                auto* sheet = new ActivityLogBottomSheet(props);
                sheet->setFixedWidth(kDialogWidth);
                return sheet;
            },
            context);
        co_return;
    }
    // Must be set before the widget is constructed, since the constructor decides on the handle
    // and the margins.
    props.asSheet = true;
    auto* sheet = new ActivityLogBottomSheet(props);
    // Replaces the constructor's style sheet: only the top corners are rounded, as the sheet's
    // lower edge sits at the bottom of the screen.
    sheet->setStyleSheet(QStringLiteral("#activityLogSheet{background:white;border-top-left-radius:20px;border-top-right-radius:20px;}"));
    co_await AppDialogHelper::getBottomSheet(sheet, QColor(Qt::transparent), true);
}
