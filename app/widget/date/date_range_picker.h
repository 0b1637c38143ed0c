#pragma once
// The date-range picker of the "Custom Range" preset (the toolkit has none): a month calendar
// on which the first tap marks the start and the second the end (a day before the start starts
// over), the chosen range tinted, and "Cancel" / "Save". It stands for the toolkit's picker,
// so it opens as a PickerOverlay (also over a launcher sheet); completes with the range or none.
//
//   auto range = co_await DateRangePicker::show(this, {.initial = DateRangeValue{start, end}});
//   if (range) DatePresetHelper::setCustomRange(range->start, range->end, report);

#include <QCoroTask>
#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

class QCalendarWidget;
class QLabel;
class PickerFilledButton;

struct DateRangeValue {
    QDate start;
    QDate end;
    bool operator==(const DateRangeValue&) const = default;
};
Q_DECLARE_METATYPE(DateRangeValue)

class DateRangePicker : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QDate firstDate{2000, 1, 1};
        QDate lastDate{2100, 1, 1};
        std::optional<DateRangeValue> initial{};
    };
    static constexpr int kWidth = 340;

    explicit DateRangePicker(Options options, QWidget* parent = nullptr);

    static QCoro::Task<std::optional<DateRangeValue>> show(QWidget* context, Options options);
    // The range a preset control opens on: the current one when both ends are set, else none.
    static std::optional<DateRangeValue> initialFrom(std::optional<QDate> start, std::optional<QDate> end);

    // A tap on a day.
    void chooseDay(QDate day);
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    QString selectionText() const;
    bool canSave() const;
    QCalendarWidget* calendar() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Options m_options;
    QDate m_start;
    QDate m_end;
    class RangeCalendar* m_calendar = nullptr;
    QLabel* m_selection = nullptr;
    PickerFilledButton* m_save = nullptr;
};

// What the filter sheet and the search row do with a label chosen in the preset dropdown:
// "Custom Range" opens the range picker (on the current range when both ends are set) and
// reports a confirmed range, a cancel reports nothing; any other label goes to
// `onPresetSelected`.
QCoro::Task<> choosePresetOrRange(QWidget* context, QString label, std::optional<QDate> start, std::optional<QDate> end,
                                  std::function<void(const QString&)> onPresetSelected,
                                  std::function<void(QDate, QDate)> onCustomRangeSelected);
