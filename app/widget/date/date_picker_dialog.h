#pragma once
// The calendar dialog of the date field, opened through AppDialogHelper::showDialog: a title,
// a month calendar limited to [firstDate, lastDate] and "Cancel" / "Select". A tap on a day of
// the working selection's year closes it with that day at once; a day of another year (after
// a change of year in the calendar) only becomes the selection, so the next tap closes it.
// With `includeTime`, the chosen day leads to a time page in the same dialog ("Cancel" drops
// the picked day, "OK" closes with the day at that hour and minute).
//
//   std::optional<QDateTime> picked = co_await DatePickerDialog::show(this, {.title = "Invoice Date",
//       .initial = current, .firstDate = first, .lastDate = last});

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QAbstractButton;

class DatePickerDialog : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title{};
        // The working selection's start; "Select" before any tap returns it as it is.
        QDateTime initial{};
        QDate firstDate{};
        QDate lastDate{};
        bool includeTime = false;
        // Hour and minute the time page starts on.
        QTime initialTime{};
    };

    static constexpr int kWidth = 320;

    explicit DatePickerDialog(Options options, QWidget* parent = nullptr);

    // Completes with the chosen value, or none (Cancel, a tap outside, a refused request).
    static QCoro::Task<std::optional<QDateTime>> show(QWidget* context, Options options);

    QCalendarWidget* calendar() const { return m_calendar; }
    QDateTime workingSelection() const { return m_working; }
    bool isOnTimePage() const;
    QSpinBox* hourBox() const { return m_hour; }
    QSpinBox* minuteBox() const { return m_minute; }
    void setPm(bool pm);
    bool isPm() const { return m_pm; }

    // A tap on a day of the calendar.
    void chooseDay(QDate day);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void finishWithDate(const QDateTime& date);
    void confirmTime();
    void refreshMeridiem();

    Options m_options;
    QDateTime m_working;
    QDate m_pickedDay;
    QStackedWidget* m_pages = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QSpinBox* m_hour = nullptr;
    QSpinBox* m_minute = nullptr;
    QAbstractButton* m_am = nullptr;
    QAbstractButton* m_pmButton = nullptr;
    bool m_pm = false;
};
