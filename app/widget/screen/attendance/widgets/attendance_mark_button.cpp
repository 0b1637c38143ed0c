/*
 * Paints the attendance button and fades it between looks. setRow() hands a row's look to the
 * shared MarkButtonLooks, which keeps one entry per key and notes when a change began. While a
 * fade or spinner runs, a one-shot timer re-arms itself through tick(), and frameDue makes the
 * connected buttons repaint. Each repaint asks frame() for the mixed colours, fade progress and
 * spinner phase at that moment, so the picture depends on the clock and not on how many ticks
 * arrived.
 */
#include "app/widget/screen/attendance/widgets/attendance_mark_button.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/focus/clock_animation.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>

namespace {

// Blends each channel, alpha included, for t from 0 to 1; adding 0.5 rounds instead of truncating.
// Red from 34 to 239 at t 0.5 gives 34 + 102.5 + 0.5 = 137.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    const auto m = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()), m(a.alpha(), b.alpha()));
}

QString labelOf(const MarkButtonLooks::Look& look) { return look.checkedIn ? QStringLiteral("Check Out") : QStringLiteral("Check In"); }

} // namespace

// ---- looks ----

QColor MarkButtonLooks::backgroundOf(const Look& look)
{
    if (!look.enabled)
        return QColor(0xFFE0E0E0);
    return look.checkedIn ? QColor(0xFFEF4444) : QColor(0xFF22C55E);
}

// A spinning look keeps white content even when disabled, so the label does not turn grey while it
// fades out under the spinner.
QColor MarkButtonLooks::contentOf(const Look& look) { return look.enabled || look.spinning ? QColor(Qt::white) : QColor(0xFF9E9E9E); }

MarkButtonLooks::MarkButtonLooks(QObject* parent) : QObject(parent) {}

MarkButtonLooks::~MarkButtonLooks()
{
    // A timer id has meaning only for the clock that issued it. If the instance has changed,
    // m_clock is compared but not dereferenced.
    if (m_timer && m_clock == &bx::Clock::instance())
        m_clock->cancel(m_timer);
}

qreal MarkButtonLooks::progressOf(const Entry& e) const
{
    if (!e.fading)
        return 1;
    // The bound holds a late frame at 1: 50 ms gives 0.25, 300 ms still gives 1.
    const qint64 elapsed = bx::Clock::instance().monotonicMs() - e.startedAt;
    return qBound<qreal>(0, qreal(elapsed) / kAnimationMs, 1);
}

void MarkButtonLooks::set(const QString& key, const Look& look)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        // `from` equals `look` and fading stays false, so a new row appears without a fade and
        // needs the timer only for a spinner.
        m_entries.insert(key, Entry{.look = look, .from = look, .fromBackground = backgroundOf(look), .fromContent = contentOf(look)});
        if (look.spinning)
            schedule();
        return;
    }
    // Setting the same look again must not restart a running fade.
    if (it->look == look)
        return;
    // From what shows now, even halfway through another fade.
    const Frame now = frame(key);
    // Only one look can be kept as the start, so the more visible one is taken, while the colours
    // continue from the exact mixture. `now` has to be read before the entry is overwritten.
    it->from = now.progress < 0.5 ? now.from : now.to;
    it->fromBackground = now.background;
    it->fromContent = now.content;
    it->look = look;
    it->startedAt = bx::Clock::instance().monotonicMs();
    it->fading = true;
    schedule();
}

MarkButtonLooks::Frame MarkButtonLooks::frame(const QString& key) const
{
    Frame f;
    const qint64 now = bx::Clock::instance().monotonicMs();
    // The phase comes from the clock itself, so all spinners turn in step: 3500 ms leaves 700 of
    // 1400, phase 0.5. The second modulo keeps a negative reading in range.
    f.spinPhase = qreal(((now % kSpinCycleMs) + kSpinCycleMs) % kSpinCycleMs) / kSpinCycleMs;
    const auto it = m_entries.constFind(key);
    // An unknown key gets the default look, an enabled "Check In", with no fade.
    if (it == m_entries.constEnd()) {
        f.background = backgroundOf(f.to);
        f.content = contentOf(f.to);
        return f;
    }
    f.to = it->look;
    f.from = it->fading ? it->from : it->look;
    f.progress = easeInOutCurve().valueForProgress(progressOf(*it));
    f.background = mix(it->fading ? it->fromBackground : backgroundOf(f.to), backgroundOf(f.to), f.progress);
    f.content = mix(it->fading ? it->fromContent : contentOf(f.to), contentOf(f.to), f.progress);
    return f;
}

bool MarkButtonLooks::animating() const
{
    // Progress is checked too, because the fading flag stays set until the next tick() clears it.
    for (const Entry& e : m_entries)
        if (e.look.spinning || (e.fading && progressOf(e) < 1))
            return true;
    return false;
}

void MarkButtonLooks::schedule()
{
    // One pending timer serves all rows. One left on a former clock does not count, and a new one
    // is started.
    if (m_timer && m_clock == &bx::Clock::instance())
        return;
    m_clock = &bx::Clock::instance();
    m_timer = m_clock->singleShot(kFrameMs, [this] { tick(); }, this);
}

void MarkButtonLooks::tick()
{
    // Cleared first, otherwise schedule() would take the fired timer for a pending one and the
    // animation would stop.
    m_timer = 0;
    bool running = false;
    for (Entry& e : m_entries) {
        if (e.fading && progressOf(e) >= 1)
            e.fading = false;
        running = running || e.fading || e.look.spinning;
    }
    // Sent even when the last fade has just ended, so the buttons also paint the final state.
    emit frameDue();
    if (running)
        schedule();
}

// ---- button ----

AttendanceMarkButton::AttendanceMarkButton(MarkButtonLooks* looks, int radius, QWidget* parent)
    : QPushButton(parent), m_looks(looks), m_radius(radius)
{
    setObjectName(QStringLiteral("markButton"));
    setAttribute(Qt::WA_Hover);
    // A click leaves no focus ring; Tab still reaches it.
    setFocusPolicy(Qt::TabFocus);
    // `looks` is not owned and is used without a null check, so it must outlive the button's use
    // of it. Each button repaints on every frame, even if its own row is at rest.
    connect(looks, &MarkButtonLooks::frameDue, this, [this] { update(); });
}

void AttendanceMarkButton::setRow(const QString& key, const MarkButtonLooks::Look& look)
{
    m_key = key;
    m_looks->set(key, look);
    setEnabled(look.enabled);
    setText(labelOf(look));
    setAccessibleName(labelOf(look));
    setCursor(look.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void AttendanceMarkButton::setLabelPixelSize(int size)
{
    m_labelSize = size;
    update();
}

MarkButtonLooks::Frame AttendanceMarkButton::frame() const { return m_looks->frame(m_key); }

void AttendanceMarkButton::paintContent(QPainter& p, const MarkButtonLooks::Look& look, const QColor& colour, qreal opacity, qreal phase) const
{
    if (opacity <= 0)
        return;
    p.save();
    p.setOpacity(opacity);
    const QRectF box = rect();
    if (look.spinning) {
        // At most 18, and 8 less than the height on low buttons: a height of 24 gives 16.
        const qreal size = qMin<qreal>(18, box.height() - 8);
        const QRectF circle(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
        ScrollToLoadSpinner::paintSpinner(p, circle, QColor(Qt::white), QColor(0, 0, 0, 40), 2.0, phase);
        p.restore();
        return;
    }
    QFont f = font();
    f.setPixelSize(m_labelSize);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    const QString text = labelOf(look);
    // Icon, gap and text are centred as one group: at label size 13 with text 60 wide that is 16 +
    // 6 + 60 = 82, starting 41 left of the centre.
    const qreal icon = m_labelSize + 3, gap = 6;
    const qreal textWidth = QFontMetricsF(f).horizontalAdvance(text);
    const qreal left = box.center().x() - (icon + gap + textWidth) / 2;
    MaterialIcons::paint(p, look.checkedIn ? QStringLiteral("logout") : QStringLiteral("login"), QRectF(left, box.center().y() - icon / 2, icon, icon), colour);
    p.setPen(colour);
    p.drawText(QRectF(left + icon + gap, box.top(), textWidth + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    p.restore();
}

void AttendanceMarkButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const MarkButtonLooks::Frame f = frame();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(shape, f.background);
    // Hover and press darken whatever background the fade shows, a press twice as strongly.
    if (isEnabled() && (underMouse() || isDown()))
        p.fillPath(shape, QColor(0, 0, 0, isDown() ? 40 : 20));
    if (hasFocus() && isEnabled()) {
        p.setPen(QPen(QColor(0xFF0F172A), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius - 1, m_radius - 1);
    }
    // The label fades out as the spinner fades in (and back); a change of colour alone keeps
    // one content.
    if (f.from.spinning == f.to.spinning && f.from.checkedIn == f.to.checkedIn) {
        // Drawn once at full opacity; two half-transparent copies would cover only 75% midway and
        // make the label flicker.
        paintContent(p, f.to, f.content, 1, f.spinPhase);
    } else {
        paintContent(p, f.from, f.content, 1 - f.progress, f.spinPhase);
        paintContent(p, f.to, f.content, f.progress, f.spinPhase);
    }
}
