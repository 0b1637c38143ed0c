/*
 * Lets the user mark a range of days on a month calendar and hands it back through a coroutine.
 * DateRangePicker owns the two dates; a tap runs chooseDay, which changes them and calls refresh
 * to bring the calendar, the text line and the save button in step. show places the picker in a
 * PickerOverlay and waits until Save closes it with a DateRangeValue or Cancel with an empty
 * value. choosePresetOrRange sits on top and opens the picker only for the custom label.
 */
#include "app/widget/date/date_range_picker.h"

#include "app/core/date_preset_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/date/date_colors.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/date/picker_parts.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/date/picker_overlay.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// Paints its own day cells to show a range, which the single selection of QCalendarWidget cannot
// do. It holds only copies of the two dates; DateRangePicker::refresh sets them and must then call
// repaintCells, as assigning the fields repaints nothing.
class RangeCalendar : public QCalendarWidget {
public:
    explicit RangeCalendar(QWidget* parent) : QCalendarWidget(parent) {}
    void repaintCells() { updateCells(); }
    QDate start;
    QDate end;

protected:
    // Draws the whole cell without calling the base class, so limits, neighbouring months and the
    // marked range look only as decided here.
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override
    {
        // Both ends must be valid: after the first tap only the start exists, so one disc and no
        // band is drawn.
        const bool inRange = start.isValid() && end.isValid() && date >= start && date <= end;
        const bool edge = date == start || date == end;
        const bool enabled = date >= minimumDate() && date <= maximumDate();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillRect(rect, AppColors::color(AppColors::white));
        if (inRange && !edge)
            painter->fillRect(rect.adjusted(0, 3, 0, -3), DateColors::color(DateColors::rangeFill));
        if (edge && (start.isValid())) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppColors::color(AppColors::primaryColor));
            // The smaller side keeps the disc round in any cell: 46 by 36 gives 36 - 4 = 32.
            const int side = qMin(rect.width(), rect.height()) - 4;
            painter->drawEllipse(QRect(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side));
        }
        QColor text = AppColors::color(AppColors::blackText);
        // The order matters: a day outside the limits keeps the disabled colour whatever else
        // holds, and a marked end keeps white text on its disc even when it belongs to a
        // neighbouring month.
        if (!enabled)
            text = DateColors::color(DateColors::disabledText);
        else if (edge && start.isValid())
            text = AppColors::color(AppColors::white);
        else if (date.month() != monthShown())
            text = DateColors::color(DateColors::mutedText);
        painter->setPen(text);
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        painter->restore();
    }
};

DateRangePicker::DateRangePicker(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("dateRangePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Select Date Range"), this);
    title->setObjectName(QStringLiteral("pickerTitle"));
    textStyleW600(AppColors::color(AppColors::blackText), 16).applyTo(title);
    title->setContentsMargins(20, 18, 20, 2);
    column->addWidget(title);
    m_selection = new QLabel(this);
    m_selection->setObjectName(QStringLiteral("rangeSelection"));
    textStyleW500(DateColors::color(DateColors::mutedText), 13).applyTo(m_selection);
    m_selection->setContentsMargins(20, 0, 20, 8);
    column->addWidget(m_selection);

    m_calendar = new RangeCalendar(this);
    m_calendar->setObjectName(QStringLiteral("rangeCalendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(m_options.firstDate, m_options.lastDate);
    QPalette pal = m_calendar->palette();
    pal.setColor(QPalette::Highlight, AppColors::color(AppColors::primaryColor));
    pal.setColor(QPalette::HighlightedText, AppColors::color(AppColors::white));
    m_calendar->setPalette(pal);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate d) { chooseDay(d); });
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate d) { chooseDay(d); });
    auto* box = new QWidget(this);
    auto* boxRow = new QVBoxLayout(box);
    boxRow->setContentsMargins(12, 0, 12, 0);
    boxRow->addWidget(m_calendar);
    column->addWidget(box, 1);

    PickerButtonBar bar = makePickerButtonBar(
        QStringLiteral("Save"), [this] { PickerOverlay::close(this); },
        [this] {
            if (canSave())
                PickerOverlay::close(this, QVariant::fromValue(DateRangeValue{m_start, m_end}));
        },
        this);
    bar.cancel->setObjectName(QStringLiteral("rangeCancel"));
    bar.confirm->setObjectName(QStringLiteral("rangeSave"));
    m_save = bar.confirm;
    column->addWidget(bar.bar);

    // An initial range counts only when both ends are valid; each is moved into the limits, then a
    // reversed pair is swapped. With limits from 2000-01-01, 1999-12-20 to 2000-01-05 becomes
    // 2000-01-01 to 2000-01-05.
    if (m_options.initial && m_options.initial->start.isValid() && m_options.initial->end.isValid()) {
        m_start = qBound(m_options.firstDate, m_options.initial->start, m_options.lastDate);
        m_end = qBound(m_options.firstDate, m_options.initial->end, m_options.lastDate);
        if (m_end < m_start)
            std::swap(m_start, m_end);
        m_calendar->setCurrentPage(m_start.year(), m_start.month());
    } else {
        const QDate today = DatePresetHelper::currentDate();
        const QDate shown = qBound(m_options.firstDate, today, m_options.lastDate);
        m_calendar->setCurrentPage(shown.year(), shown.month());
    }
    setFixedWidth(kWidth);
    // Comes last because refresh uses the calendar, the label and the save button created above.
    refresh();
}

// The picker is created without a parent; the overlay adopts it, or deletes it when there is no
// window. A close without a value gives a QVariant that cannot convert to DateRangeValue, which
// becomes nullopt.
QCoro::Task<std::optional<DateRangeValue>> DateRangePicker::show(QWidget* context, Options options)
{
    const QVariant result = co_await PickerOverlay::open(context, new DateRangePicker(options));
    if (!result.canConvert<DateRangeValue>())
        co_return std::nullopt;
    co_return result.value<DateRangeValue>();
}

std::optional<DateRangeValue> DateRangePicker::initialFrom(std::optional<QDate> start, std::optional<QDate> end)
{
    if (!start || !end || !start->isValid() || !end->isValid())
        return std::nullopt;
    return DateRangeValue{*start, *end};
}

QCalendarWidget* DateRangePicker::calendar() const { return m_calendar; }

void DateRangePicker::chooseDay(QDate day)
{
    if (!day.isValid() || day < m_options.firstDate || day > m_options.lastDate)
        return;
    // A new start is set when there is none, when the range is already complete, or when the day
    // is before the start. Taps on 10 and 20 give 10 to 20; a third on 15 clears the end and
    // starts at 15. The same day tapped twice gives a range of one day.
    if (!m_start.isValid() || m_end.isValid() || day < m_start) {
        m_start = day;
        m_end = QDate();
    } else {
        m_end = day;
    }
    refresh();
}

bool DateRangePicker::canSave() const { return m_start.isValid() && m_end.isValid(); }

QString DateRangePicker::selectionText() const
{
    const QString from = m_start.isValid() ? WebPresetDropdown::_fmtDate(m_start) : QStringLiteral("Start Date");
    const QString to = m_end.isValid() ? WebPresetDropdown::_fmtDate(m_end) : QStringLiteral("End Date");
    return from + QStringLiteral(" \u2013 ") + to;
}

void DateRangePicker::refresh()
{
    m_calendar->start = m_start;
    m_calendar->end = m_end;
    m_calendar->repaintCells();
    m_selection->setText(selectionText());
    m_save->setEnabled(canSave());
    // PickerFilledButton paints the same fill whether enabled or not, so the colour has to change
    // along with the enabled state.
    m_save->setFill(canSave() ? AppColors::color(AppColors::primaryColor) : DateColors::color(DateColors::disabledText));
}

QSize DateRangePicker::sizeHint() const { return {kWidth, QWidget::sizeHint().height()}; }

void DateRangePicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, AppColors::color(AppColors::white));
}

// The arguments are taken by value because the coroutine frame must keep the callbacks alive while
// the picker is open; references could dangle by then.
QCoro::Task<> choosePresetOrRange(QWidget* context, QString label, std::optional<QDate> start, std::optional<QDate> end,
                                  std::function<void(const QString&)> onPresetSelected,
                                  std::function<void(QDate, QDate)> onCustomRangeSelected)
{
    if (label != DatePresets::customRange) {
        if (onPresetSelected)
            onPresetSelected(label);
        co_return;
    }
    const std::optional<DateRangeValue> range = co_await DateRangePicker::show(
        context, {.firstDate = DatePresets::firstSelectable, .lastDate = DatePresets::lastSelectable,
                  .initial = DateRangePicker::initialFrom(start, end)});
    if (range && onCustomRangeSelected)
        onCustomRangeSelected(range->start, range->end);
}
