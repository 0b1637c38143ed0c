#pragma once
// Choosers that give one whole number or none, opened through the dialog launcher; the
// caller writes the number into its own field.
//
//   std::optional<int> days = co_await CustomDaysPicker::showDaysPicker(this, creditDays);          // 0..365
//   std::optional<int> months = co_await CustomMonthPicker::showMonthPicker(this, warranty.value_or(12));
//   std::optional<int> year = co_await CustomYearPicker::showYearPicker(this, year);               // Y-100..Y+1

#include <QCoroTask>
#include <QWidget>
#include <optional>

class NumberWheel;
class QAbstractButton;
class QLabel;
class QGridLayout;

// A dialog with a wheel of days.
class CustomDaysPicker {
public:
    static QCoro::Task<std::optional<int>> showDaysPicker(QWidget* context, std::optional<int> initialDays = std::nullopt, int maxDays = 365,
                                                          int minDays = 0);
};

class DaysPickerDialog : public QWidget {
    Q_OBJECT
public:
    DaysPickerDialog(int minDays, int maxDays, int initialDays, QWidget* parent = nullptr);
    int selectedDays() const { return _selectedDays; }
    NumberWheel* wheel() const { return _scrollController; }
    void _confirmSelection();
    void _cancel();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int minDays;
    int maxDays;
    int _selectedDays;
    NumberWheel* _scrollController;
};

// The paged grid of the month and year sheets: twelve tiles, three a row, arrows between pages.
class NumberGridSheet : public QWidget {
    Q_OBJECT
public:
    QAbstractButton* previousArrow() const { return m_previous; }
    QAbstractButton* nextArrow() const { return m_next; }
    bool canGoPrevious() const;
    bool canGoNext() const;
    QString headerText() const;
    // The numbers of the page shown, in order.
    QList<int> shownNumbers() const;
    QAbstractButton* tile(int number) const;
    // Which tile is filled, and which is outlined (the year after the selected one).
    int filledNumber() const { return m_selected; }
    std::optional<int> outlinedNumber() const;
    void _navigatePrevious();
    void _navigateNext();
    void choose(int number);
    void _confirmSelection();
    int displayStart() const { return m_start; }
    int displayEnd() const { return m_end; }

protected:
    NumberGridSheet(QString title, bool titleShowsPage, bool outlineNext, QWidget* parent);
    void build();
    void refresh();
    virtual bool previousAllowed() const = 0;
    virtual bool nextAllowed() const = 0;
    virtual void previousPage() = 0;
    virtual void nextPage() = 0;
    void paintEvent(QPaintEvent* event) override;

    int m_selected = 0;
    int m_start = 0;
    int m_end = 0;

private:
    QString m_title;
    bool m_titleShowsPage;
    bool m_outlineNext;
    QLabel* m_header = nullptr;
    QAbstractButton* m_previous = nullptr;
    QAbstractButton* m_next = nullptr;
    QWidget* m_gridBox = nullptr;
    QGridLayout* m_grid = nullptr;
};

class CustomMonthPicker {
public:
    static QCoro::Task<std::optional<int>> showMonthPicker(QWidget* context, int months);
};

class MonthPickerDialog : public NumberGridSheet {
    Q_OBJECT
public:
    static constexpr int minMonths = 1;
    static constexpr int maxMonths = 60;
    explicit MonthPickerDialog(int initialMonths, QWidget* parent = nullptr);
    int selectedMonth() const { return m_selected; }

protected:
    bool previousAllowed() const override { return m_start > minMonths; }
    bool nextAllowed() const override { return m_end < maxMonths; }
    void previousPage() override;
    void nextPage() override;

private:
    void _calculateDisplayRange();
};

class CustomYearPicker {
public:
    static QCoro::Task<std::optional<int>> showYearPicker(QWidget* context, std::optional<int> year = std::nullopt);
};

class YearPickerDialog : public NumberGridSheet {
    Q_OBJECT
public:
    YearPickerDialog(int minYear, int maxYear, int initialYear, QWidget* parent = nullptr);
    int selectedYear() const { return m_selected; }

protected:
    bool previousAllowed() const override { return minYear < m_start; }
    bool nextAllowed() const override { return m_end < maxYear; }
    void previousPage() override;
    void nextPage() override;

private:
    void _calculateDisplayRange();
    int minYear;
    int maxYear;
};
