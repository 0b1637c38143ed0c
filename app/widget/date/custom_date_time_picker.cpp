#include "app/widget/date/custom_date_time_picker.h"

#include "app/widget/app_colors.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/date/date_mask_input_formatter.h"
#include "app/widget/date/date_picker_dialog.h"
#include "app/widget/date/date_text_rules.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_focus.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

CustomDateTimePicker::CustomDateTimePicker(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("customDateTimePicker"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _controller = new TextEditingController(_getDateText(), this);
    _focusNode = new FocusNode(this);
    _focusNode->setOnKeyEvent([this](QKeyEvent* e) { return handleKey(e); });
    connect(_focusNode, &FocusNode::focusChanged, this, [this](bool has) { _handleFocusChanged(has); });
    connect(_controller, &TextEditingController::textChanged, this, [this] { _handleTextChanged(); });

    m_icon = new DateIconView(DateGlyph::Calendar, FieldColors::color(FieldColors::restLabel), kIconSize);
    m_icon->setObjectName(QStringLiteral("calendarIcon"));
    m_icon->setOnTap([this] { openPicker(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field = new BorderTextField({.controller = _controller,
                                   .label = m_props.label,
                                   .hint = m_props.hint,
                                   .suffix = m_icon,
                                   .focusNode = _focusNode},
                                  this);
    column->addWidget(m_field);
    applyFieldProps();
}

CustomDateTimePicker::~CustomDateTimePicker()
{
    disconnect(_focusNode, nullptr, this, nullptr);
    disconnect(_controller, nullptr, this, nullptr);
}

QString CustomDateTimePicker::text() const { return _controller->text(); }

QString CustomDateTimePicker::_getDateText() const
{
    if (!m_props.selectedDate || !m_props.selectedDate->isValid())
        return {};
    return DateTextRules::format(*m_props.selectedDate, m_props.includeTime);
}

void CustomDateTimePicker::applyFieldProps()
{
    const bool inError = m_props.isError || !_errorText.isEmpty();
    m_field->updateProps([&](BorderTextField::Props& p) {
        p.label = m_props.label;
        p.hint = m_props.hint;
        p.isError = inError;
        p.isValid = m_props.isValid && _touched && !_controller->text().isEmpty() && !inError;
        p.errorText = _errorText;
        p.formatters = m_props.includeTime ? std::vector<TextInputFormatter>{} : std::vector<TextInputFormatter>{DateMaskInputFormatter{}};
        p.keyboardType = m_props.includeTime ? TextInputType::Text : TextInputType::Number;
        p.height = m_props.fixedHeight ? std::optional<int>(BorderTextField::kHeight) : std::nullopt;
        // Read-only: no typing, no picker, and the grey box of a field that cannot change.
        p.isDisabled = m_props.isReadOnly;
    });
    m_icon->setColor(m_props.isError || !_errorText.isEmpty() ? FieldColors::color(FieldColors::error)
                                                             : FieldColors::color(FieldColors::restLabel));
    m_icon->setCursor(m_props.isReadOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
    updateGeometry();
}

void CustomDateTimePicker::setProps(Props props)
{
    const bool newValue = props.selectedDate != m_props.selectedDate;
    m_props = std::move(props);
    applyFieldProps();
    if (!newValue)
        return;
    // After the frame, so the user's own typing (focus in the field) is never overwritten.
    bx::Clock::instance().singleShot(0, [this] {
        if (_focusNode->hasFocus())
            return;
        setOwnText(_getDateText());
    }, this);
}

void CustomDateTimePicker::updateProps(const std::function<void(Props&)>& change)
{
    Props next = m_props;
    change(next);
    setProps(std::move(next));
}

void CustomDateTimePicker::requestFocus()
{
    if (_focusNode->canRequestFocus())
        _focusNode->requestFocus();
}

void CustomDateTimePicker::setOwnText(const QString& text)
{
    m_settingText = true;
    _controller->setText(text);
    m_settingText = false;
    applyFieldProps();
}

void CustomDateTimePicker::_handleTextChanged()
{
    if (m_settingText || !_focusNode->hasFocus()) {
        applyFieldProps();
        return;
    }
    _touched = true;
    _errorText.clear();
    QPointer<CustomDateTimePicker> alive(this);
    const QString trimmed = _controller->text().trimmed();
    if (trimmed.isEmpty()) {
        if (m_props.selectedDate && m_props.onChanged) {
            auto onChanged = m_props.onChanged;
            onChanged(std::nullopt);
        }
    } else {
        const DateTextRules::TypedDate typed = DateTextRules::readTyped(trimmed);
        _errorText = typed.error;
        if (typed.date && typed.error.isEmpty() && typed.date != m_props.selectedDate && m_props.onChanged) {
            auto onChanged = m_props.onChanged;
            onChanged(typed.date);
        }
    }
    if (alive)
        applyFieldProps();
}

void CustomDateTimePicker::_handleFocusChanged(bool hasFocus)
{
    _hasFocus = hasFocus;
    // A year still being typed is never a date: say so once the user moves on.
    if (!hasFocus && _errorText.isEmpty()) {
        const QString year = DateTextRules::typedYear(_controller->text().trimmed());
        if (!year.isEmpty() && year.size() < 4)
            _errorText = DateTextRules::invalidYear;
    }
    applyFieldProps();
}

bool CustomDateTimePicker::handleKey(QKeyEvent* event)
{
    if (m_props.isReadOnly || !field_focus::isActivationKey(event))
        return false;
    openPicker();
    return true;
}

void CustomDateTimePicker::openPicker()
{
    if (m_props.isReadOnly)
        return;
    bx::startDetached(showPicker(), QStringLiteral("date picker"));
}

QCoro::Task<> CustomDateTimePicker::showPicker()
{
    if (m_props.isReadOnly)
        co_return;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
    const QDateTime working = m_props.selectedDate && m_props.selectedDate->isValid() ? *m_props.selectedDate : now;
    DatePickerDialog::Options options{
        .title = m_props.label && !m_props.label->isEmpty() ? *m_props.label : QStringLiteral("Select Date"),
        .initial = working,
        .firstDate = m_props.firstDate.value_or(QDate(now.date().year() - 100, 1, 1)),
        .lastDate = m_props.lastDate.value_or(QDate(now.date().year() + 10, 1, 1)),
        .includeTime = m_props.includeTime,
        .initialTime = working.time(),
    };
    QPointer<CustomDateTimePicker> alive(this);
    const std::optional<QDateTime> picked = co_await DatePickerDialog::show(this, options);
    if (!alive)
        co_return;
    if (!picked)
        co_return;
    _touched = true;
    // A pick replaces the text, and with it any message about what was typed before.
    _errorText.clear();
    // The box counts the change as the user's (its valid look) only while it has the focus.
    if (!m_props.isReadOnly && _focusNode->canRequestFocus())
        _focusNode->requestFocus();
    setOwnText(DateTextRules::format(*picked, m_props.includeTime));
    if (m_props.onChanged) {
        auto onChanged = m_props.onChanged;
        onChanged(*picked);
    }
    if (alive)
        _focusNode->unfocus();
}
