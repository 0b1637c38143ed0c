/*
 * Asks for a date and, when includeTime is set, for a time on a second page of the same dialog. A
 * chosen day goes through chooseDay() into m_working, and finishWithDate() either closes with it
 * or keeps the day and turns to the time page. There confirmTime() joins the kept day with the
 * hour, minute and AM/PM state and closes. show() opens the dialog and pickedDate() turns the
 * closing value into an optional, empty when the dialog was cancelled.
 */
#include "app/widget/date/date_picker_dialog.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/date/date_colors.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/date/picker_parts.h"
#include "app/widget/dialog/app_dialog_helper.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("pickerTitle"));
    textStyleW600(AppColors::color(AppColors::blackText), 16).applyTo(title);
    title->setContentsMargins(20, 18, 20, 6);
    return title;
}

QAbstractButton* meridiemButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    // The object name depends on the exact text "AM"; every other text gets the PM name.
    b->setObjectName(text == QLatin1String("AM") ? QStringLiteral("amButton") : QStringLiteral("pmButton"));
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(56, 40);
    return b;
}

void styleSpin(QSpinBox* box)
{
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumSize(72, 48);
    // Stepping up from 12 leads to 1 and from minute 59 to 0. Wrapping leaves the AM/PM choice and
    // the other box as they are.
    box->setWrapping(true);
    textStyleW600(AppColors::color(AppColors::blackText), 22).applyTo(box);
}

} // namespace

DatePickerDialog::DatePickerDialog(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("datePickerDialog"));
    m_working = m_options.initial;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages);

    // The day page.
    auto* dayPage = new QWidget(m_pages);
    auto* dayColumn = new QVBoxLayout(dayPage);
    dayColumn->setContentsMargins(0, 0, 0, 0);
    dayColumn->setSpacing(0);
    dayColumn->addWidget(titleLabel(m_options.title.isEmpty() ? QStringLiteral("Select Date") : m_options.title, dayPage));
    m_calendar = new QCalendarWidget(dayPage);
    m_calendar->setObjectName(QStringLiteral("pickerCalendar"));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(m_options.firstDate, m_options.lastDate);
    QTextCharFormat selected;
    selected.setForeground(AppColors::color(AppColors::primaryColor));
    m_calendar->setHeaderTextFormat(selected);
    QPalette pal = m_calendar->palette();
    pal.setColor(QPalette::Highlight, AppColors::color(AppColors::primaryColor));
    pal.setColor(QPalette::HighlightedText, AppColors::color(AppColors::white));
    m_calendar->setPalette(pal);
    // The calendar opens on the working selection moved into the range.
    QDate shown = m_working.isValid() ? m_working.date() : QDate();
    if (shown.isValid())
        shown = qBound(m_options.firstDate, shown, m_options.lastDate);
    else
        shown = m_options.firstDate;
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    // Both signals come from the user, by mouse or by the Enter key. selectionChanged would also
    // fire when code sets the date, so it is not used for choosing.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate d) { chooseDay(d); });
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate d) { chooseDay(d); });
    // The box adds side margins to the calendar alone, so the button bar below keeps the full
    // width.
    auto* calendarBox = new QWidget(dayPage);
    auto* calendarRow = new QVBoxLayout(calendarBox);
    calendarRow->setContentsMargins(12, 0, 12, 0);
    calendarRow->addWidget(m_calendar);
    dayColumn->addWidget(calendarBox, 1);
    PickerButtonBar dayBar = makePickerButtonBar(
        QStringLiteral("Select"), [this] { AppDialogHelper::close(this); },
        [this] { finishWithDate(m_working); }, dayPage);
    dayBar.confirm->setObjectName(QStringLiteral("selectButton"));
    dayBar.cancel->setObjectName(QStringLiteral("cancelButton"));
    dayColumn->addWidget(dayBar.bar);
    m_pages->addWidget(dayPage);

    // The time page.
    auto* timePage = new QWidget(m_pages);
    auto* timeColumn = new QVBoxLayout(timePage);
    timeColumn->setContentsMargins(0, 0, 0, 0);
    timeColumn->setSpacing(0);
    QLabel* timeTitle = titleLabel(QStringLiteral("Select Time"), timePage);
    // Replaces the name titleLabel() gave, so the titles of the two pages can be told apart.
    timeTitle->setObjectName(QStringLiteral("timePickerTitle"));
    timeColumn->addWidget(timeTitle);
    auto* clock = new QWidget(timePage);
    auto* clockRow = new QHBoxLayout(clock);
    clockRow->setContentsMargins(20, 16, 20, 16);
    clockRow->setSpacing(8);
    m_hour = new QSpinBox(clock);
    m_hour->setObjectName(QStringLiteral("hourBox"));
    m_hour->setRange(1, 12);
    styleSpin(m_hour);
    m_minute = new QSpinBox(clock);
    m_minute->setObjectName(QStringLiteral("minuteBox"));
    m_minute->setRange(0, 59);
    m_minute->setDisplayIntegerBase(10);
    styleSpin(m_minute);
    auto* colon = new QLabel(QStringLiteral(":"), clock);
    textStyleW600(AppColors::color(AppColors::blackText), 22).applyTo(colon);
    m_am = meridiemButton(QStringLiteral("AM"), clock);
    m_pmButton = meridiemButton(QStringLiteral("PM"), clock);
    connect(m_am, &QAbstractButton::clicked, this, [this] { setPm(false); });
    connect(m_pmButton, &QAbstractButton::clicked, this, [this] { setPm(true); });
    auto* meridiem = new QVBoxLayout;
    meridiem->setSpacing(4);
    meridiem->addWidget(m_am);
    meridiem->addWidget(m_pmButton);
    clockRow->addStretch(1);
    clockRow->addWidget(m_hour);
    clockRow->addWidget(colon);
    clockRow->addWidget(m_minute);
    clockRow->addSpacing(8);
    clockRow->addLayout(meridiem);
    clockRow->addStretch(1);
    timeColumn->addWidget(clock, 1);
    PickerButtonBar timeBar = makePickerButtonBar(
        QStringLiteral("OK"), [this] { AppDialogHelper::close(this); }, [this] { confirmTime(); }, timePage);
    timeBar.confirm->setObjectName(QStringLiteral("timeOkButton"));
    timeBar.cancel->setObjectName(QStringLiteral("timeCancelButton"));
    timeColumn->addWidget(timeBar.bar);
    m_pages->addWidget(timePage);

    // An invalid initial time counts as midnight, shown as 12:00 AM.
    const QTime start = m_options.initialTime.isValid() ? m_options.initialTime : QTime(0, 0);
    // A 12-hour clock has no zero: hours 0 and 12 both show as 12, and 13 shows as 1. The half of
    // the day is kept separately in m_pm.
    m_hour->setValue(start.hour() % 12 == 0 ? 12 : start.hour() % 12);
    m_minute->setValue(start.minute());
    setPm(start.hour() >= 12);
    setFixedWidth(kWidth);
}

namespace {

// Takes the task by value, so the coroutine frame owns it for as long as it waits. A close without
// a value gives an invalid variant and so nullopt.
QCoro::Task<std::optional<QDateTime>> pickedDate(QCoro::Task<QVariant> shown)
{
    const QVariant result = co_await std::move(shown);
    if (!result.isValid() || !result.canConvert<QDateTime>())
        co_return std::nullopt;
    co_return result.toDateTime();
}

} // namespace

// A plain function: the builder's captures are made outside any coroutine frame.
QCoro::Task<std::optional<QDateTime>> DatePickerDialog::show(QWidget* context, Options options)
{
    // The options live in shared storage, so copies of the builder refer to one object that
    // outlasts this call. The dialog's constructor takes its own copy from it.
    auto shared = std::make_shared<const Options>(std::move(options));
    AppDialogHelper::Builder builder = [shared] { return new DatePickerDialog(*shared); };
    return pickedDate(AppDialogHelper::showDialog(std::move(builder), context));
}

// Depends on the order in which the constructor adds the pages: 0 is the day page, 1 the time
// page.
bool DatePickerDialog::isOnTimePage() const { return m_pages->currentIndex() == 1; }

void DatePickerDialog::setPm(bool pm)
{
    m_pm = pm;
    refreshMeridiem();
}

// Sets both buttons from m_pm. A click has already flipped the checkable button by itself, so
// pressing AM while it is active would otherwise leave neither checked.
void DatePickerDialog::refreshMeridiem()
{
    m_am->setChecked(!m_pm);
    m_pmButton->setChecked(m_pm);
    for (QAbstractButton* b : {m_am, m_pmButton}) {
        const bool on = b->isChecked();
        b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; background: %2; color: %3; font-weight: 600; }")
                             .arg(on ? AppColors::color(AppColors::primaryColor).name() : DateColors::color(DateColors::tileOutline).name(),
                                  on ? AppColors::color(AppColors::primaryColor).name() : AppColors::color(AppColors::white).name(),
                                  on ? AppColors::color(AppColors::white).name() : DateColors::color(DateColors::mutedText).name()));
    }
}

// A day in the same year as the working date finishes at once, while one in another year is only
// stored and waits for Select. From 5 March 2024, a click on 1 July 2024 finishes; 1 July 2023 is
// stored, and the next click in 2023 finishes. With no working date the first click is only
// stored. Both range limits are allowed days.
void DatePickerDialog::chooseDay(QDate day)
{
    if (!day.isValid() || day < m_options.firstDate || day > m_options.lastDate)
        return;
    const bool sameYear = m_working.isValid() && m_working.date().year() == day.year();
    // Must come after the year comparison, which needs the previous working date.
    m_working = QDateTime(day, QTime(0, 0));
    if (sameYear)
        finishWithDate(m_working);
}

void DatePickerDialog::finishWithDate(const QDateTime& date)
{
    if (!m_options.includeTime) {
        AppDialogHelper::close(this, QVariant(date));
        return;
    }
    // Keeps just the day, because confirmTime() supplies the time. The dialog stays open here.
    m_pickedDay = date.date();
    m_pages->setCurrentIndex(1);
    m_hour->setFocus(Qt::OtherFocusReason);
}

void DatePickerDialog::confirmTime()
{
    // The remainder turns 12 into 0 before the half-day is added: 12 AM gives 0, 12 PM gives 12
    // and 7 PM gives 19.
    const int hour = m_hour->value() % 12 + (m_pm ? 12 : 0);
    AppDialogHelper::close(this, QVariant(QDateTime(m_pickedDay, QTime(hour, m_minute->value()))));
}

// The width matches the fixed width set in the constructor, while the height comes from the
// layout.
QSize DatePickerDialog::sizeHint() const { return {kWidth, QWidget::sizeHint().height()}; }

void DatePickerDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The area outside the rounded corners is left unpainted, so whatever lies behind the dialog
    // shows there.
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, AppColors::color(AppColors::white));
}
