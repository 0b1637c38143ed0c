#pragma once
// The date field of the forms: a bordered input into which the user types day-month-year
// digits (masked as dd-MM-yyyy) or picks a day from the calendar dialog (the icon, Enter or
// Space), optionally followed by a time of day. Typed digits are checked at once ("Invalid
// day", "Invalid month", "Invalid day for this month", "Invalid year"); a typed date is
// reported only once its year has four digits within 1900..2100, and a year left half typed
// shows "Invalid year" when the field loses the focus. The owner keeps the value: every new
// value goes to `onChanged`, and the field shows what the owner passes back (setProps).
//
//   auto* date = new CustomDateTimePicker({.label = "Invoice Date", .hint = "DD-MM-YYYY",
//       .selectedDate = ctrl->invoiceDate(), .onChanged = [this](auto v) { ctrl->invoiceDate.set(v); }});
//   bx::obx(date, [=] { date->updateProps([&](auto& p) { p.selectedDate = ctrl->invoiceDate(); }); });

#include "app/widget/validation/form_error_field.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class BorderTextField;
class DateIconView;
class FocusNode;
class TextEditingController;

class CustomDateTimePicker : public QWidget, public FormErrorField {
    Q_OBJECT
public:
    struct Props {
        std::optional<QString> label{};
        QString hint{};
        std::optional<QDateTime> selectedDate{};
        std::function<void(std::optional<QDateTime>)> onChanged{};
        bool isError = false;
        bool isValid = false;
        // Calendar bounds; 1 January of (this year - 100) and of (this year + 10) when absent.
        std::optional<QDate> firstDate{};
        std::optional<QDate> lastDate{};
        bool includeTime = false;
        bool fixedHeight = false;
        bool isReadOnly = false;
    };

    static constexpr int kIconSize = 18;

    explicit CustomDateTimePicker(Props props, QWidget* parent = nullptr);
    ~CustomDateTimePicker() override;

    const Props& props() const { return m_props; }
    // The owner's rebuild with new parameters; a new selectedDate replaces the text after the
    // current frame unless the user is typing.
    void setProps(Props props);
    void updateProps(const std::function<void(Props&)>& change);

    void requestFocus();
    // Opens the calendar (the icon, Enter and Space do the same); nothing when read-only.
    QCoro::Task<> showPicker();

    BorderTextField* field() const { return m_field; }
    TextEditingController* controller() const { return _controller; }
    DateIconView* calendarIcon() const { return m_icon; }
    QString text() const;
    QString errorText() const { return _errorText; }
    bool isTouched() const { return _touched; }
    bool hasFocus() const { return _hasFocus; }

    bool isValidationError() const override { return m_props.isError; }
    void requestValidationFocus() override { requestFocus(); }

private:
    void applyFieldProps();
    QString _getDateText() const;
    void setOwnText(const QString& text);
    void _handleTextChanged();
    void _handleFocusChanged(bool hasFocus);
    bool handleKey(QKeyEvent* event);
    void openPicker();

    Props m_props;
    TextEditingController* _controller = nullptr;
    FocusNode* _focusNode = nullptr;
    BorderTextField* m_field = nullptr;
    DateIconView* m_icon = nullptr;
    bool _hasFocus = false;
    bool _touched = false;
    QString _errorText;
    bool m_settingText = false;
};
