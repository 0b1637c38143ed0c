/*
 * Shows one check-in and check-out pair as a white rounded card with a small clock drawn at its
 * left. The constructor builds the labels and picks their colours, then calls refresh(), which
 * turns the stored pair into text through AttendanceController. Later calls to refresh() change
 * the texts but not the colours, which hold because the pair is set once. The text getters read
 * back from the labels, so they return what was last refreshed.
 */
#include "app/widget/screen/attendance/widgets/attendance_history_card.h"

#include "app/widget/app_colors.h"
#include "app/widget/screen/attendance/controllers/attendance_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A missing time and a bare "-" both mean still open; an empty string does not, and counts as
// checked out.
bool isOpen(const std::optional<QString>& out) { return !out || *out == QLatin1String("-"); }

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color:#64748B;font-size:12px;"));
    return l;
}

} // namespace

AttendanceHistoryCard::AttendanceHistoryCard(AttendenceEmlpoyeeListDataCheckInHistory history, QWidget* parent)
    : QWidget(parent), m_history(std::move(history))
{
    setObjectName(QStringLiteral("attendanceHistoryCard"));
    auto* row = new QHBoxLayout(this);
    // The 56 on the left keeps the labels clear of the badge, which paintEvent() draws from x 14
    // to 44.
    row->setContentsMargins(56, 12, 16, 12);
    auto* column = new QVBoxLayout;
    row->addLayout(column);
    auto* halves = new QHBoxLayout;
    column->addLayout(halves);
    const bool open = isOpen(m_history.checkOutTime);
    // Pass 0 builds the check-in half, pass 1 the check-out half; only the second changes colour
    // with an open pair.
    for (int i = 0; i < 2; ++i) {
        auto* half = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        auto* dot = new QLabel(QStringLiteral("●"), this);
        const QString dotColour = i == 0 ? QStringLiteral("#22C55E") : open ? QStringLiteral("#22C55E") : QStringLiteral("#673AB7");
        dot->setStyleSheet(QStringLiteral("color:%1;font-size:10px;").arg(dotColour));
        head->addWidget(dot);
        head->addWidget(caption(i == 0 ? QStringLiteral("Check In") : QStringLiteral("Check Out"), this));
        head->addStretch();
        half->addLayout(head);
        auto* value = new QLabel(this);
        value->setStyleSheet(QStringLiteral("font-size:15px;font-weight:600;color:%1;").arg(i == 1 && open ? QStringLiteral("#16A34A") : QStringLiteral("#0F172A")));
        half->addWidget(value);
        (i == 0 ? m_in : m_out) = value;
        halves->addLayout(half, 1);
    }
    m_duration = new QLabel(this);
    m_duration->setObjectName(QStringLiteral("durationLine"));
    m_duration->setStyleSheet(QStringLiteral("color:#475569;font-size:12px;"));
    column->addWidget(m_duration);
    // Must stay last: refresh() writes to all three labels without a null check.
    refresh();
}

void AttendanceHistoryCard::refresh()
{
    m_in->setText(AttendanceController::formatTimeShort(m_history.checkInTime));
    m_out->setText(isOpen(m_history.checkOutTime) ? QStringLiteral("Active") : AttendanceController::formatTimeShort(m_history.checkOutTime));
    m_duration->setText(AttendanceController::computeDurationAndDayLabel(m_history.checkInTime, m_history.checkOutTime, m_history.totalWorkHours));
}

QString AttendanceHistoryCard::checkInText() const { return m_in->text(); }
QString AttendanceHistoryCard::checkOutText() const { return m_out->text(); }
QString AttendanceHistoryCard::durationText() const { return m_duration->text(); }

void AttendanceHistoryCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset puts the one-pixel outline on pixel centres, so its outer side is not
    // cut off.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(card, Qt::white);
    p.setPen(QColor(0xE2, 0xE8, 0xF0));
    p.drawPath(card);
    // The clock badge.
    const QRectF badge(14, height() / 2.0 - 15, 30, 30);
    p.setPen(Qt::NoPen);
    // fromRgba reads the alpha from the top byte: 0x1A is 26 of 255, a tint of about 10%.
    p.setBrush(QColor::fromRgba(0x1A3E3C98));
    p.drawEllipse(badge);
    p.setPen(QPen(AppColors::color(AppColors::primaryColor), 2));
    p.setBrush(Qt::NoBrush);
    // 30 less 8 on each side leaves a face 14 wide, so hands of 4 and 3 stay inside its radius of
    // 7.
    const QRectF face = badge.adjusted(8, 8, -8, -8);
    p.drawEllipse(face);
    p.drawLine(face.center(), face.center() + QPointF(0, -4));
    p.drawLine(face.center(), face.center() + QPointF(3, 0));
}
