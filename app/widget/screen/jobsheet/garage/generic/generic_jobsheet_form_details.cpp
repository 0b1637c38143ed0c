// The job details of vehicle-flow shops and the details card: employees, job card date and
// type, KM reading, fuel range, fuel level and insurance.
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"

#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

using namespace jobsheet_body;

namespace {

// Colours of the "KM" suffix beside the reading; the observer in _buildReadingAndFuelSection picks
// one, with the error colour ahead of the valid one.
constexpr QRgb kUnitError = 0xFFE57373;
constexpr QRgb kUnitValid = 0xFF38A169;
constexpr QRgb kUnitPlain = 0xFF6B7280;
constexpr QRgb kYes = 0xFF3B6D11;
constexpr QRgb kNo = 0xFFA32D2D;
// The slider moves in tenths, so a position between two whole percents is stored rounded.
constexpr int kSliderSteps = 10;

// Explains a locked fuel level on a tap or the press that would start a drag.
// Watches the slider and its parent: a disabled slider's press may reach the parent instead.
class FuelLockNotice : public QObject {
public:
    // The slider is passed as the QObject parent, so it owns the filter and callers need not keep
    // the pointer. The slider must already have its parent widget when this runs, because the
    // parent is looked up once, here.
    FuelLockNotice(QPointer<GenericJobsheetController> c, QWidget* slider)
        : QObject(slider), m_c(std::move(c)), m_slider(slider)
    {
        slider->installEventFilter(this);
        if (slider->parentWidget())
            slider->parentWidget()->installEventFilter(this);
    }

protected:
    // Lets everything through except a left, right or other button press while isFuelLevelChecked
    // is set. A card locked through shouldDisableFields alone therefore gets no message here. The
    // flag is peeked at the moment of the press, so no subscription is involved.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !m_c || !m_c->isFuelLevelChecked.peek())
            return false;
        // A press that arrives at the parent is in the parent's coordinates, the same ones
        // geometry() uses, so the two can be compared directly. Presses elsewhere on the parent
        // pass on untouched. A press on the slider itself is in the slider's own coordinates and
        // must skip this test.
        if (watched != m_slider) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (!m_slider->geometry().contains(at))
                return false;
        }
        ModernToast::showError(QStringLiteral("Cannot change Fuel Level once added"), m_slider);
        // Returning true consumes the press, so neither the slider nor the parent handles it after
        // the message.
        return true;
    }

private:
    // Guarded, because the controller is not owned here and may be destroyed before the slider.
    QPointer<GenericJobsheetController> m_c;
    // A plain pointer is enough: the slider is this object's parent and deletes it.
    QWidget* m_slider;
};

// A failed refresh is logged and leaves the chip's list as it was.
QCoro::Task<> refreshEmployees(QPointer<GenericJobsheetController> c)
{
    // The guarded pointer is a by-value parameter, so the coroutine keeps its own copy. It is
    // checked once before the request and not used again after the wait.
    if (!c)
        co_return;
    try {
        co_await c->refreshEmployeeList();
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("Error refreshing employee list: ") + QString::fromUtf8(e.what()));
    }
}

// Sets no colour or font: the observer of the KM field styles the label on each run, following the
// field's error and valid state.
QLabel* unitLabel(QWidget* parent)
{
    auto* unit = new QLabel(QStringLiteral("KM"), parent);
    unit->setObjectName(QStringLiteral("kmUnit"));
    unit->setContentsMargins(0, 0, 12, 0);
    return unit;
}

} // namespace

// Decides whether the reading, fuel and insurance rows belong on the card. The tests go in order:
// the hide flag beats everything, a garage login then always qualifies, a shop login needs the
// garage flow, and any other login needs the customer view as well. _buildDetailsCard asks this
// both in its shape string and in its builder, so the two must keep using the same answer.
bool GenericJobsheetForm::_readingsApply() const
{
    if (m_args.hideVehicleReadings || !m_c)
        return false;
    if (isGarageLogin(m_c))
        return true;
    if (isShopLogin(m_c))
        return m_c->isCoreBusinessGarageFlow();
    return m_args.isCustomerView && !m_c->isShopUserSync() && m_c->isCoreBusinessGarageFlow();
}

QWidget* GenericJobsheetForm::_buildJobDetails()
{
    const QPointer<GenericJobsheetController> c = m_c;
    // The first function describes the content as a string, the second builds it. The string is
    // empty exactly when the builder's own condition gives no widget, so a change to one condition
    // has to be made in the other too.
    auto* box = new ShapeBox(
        [c] {
            if (!c || !isShopLogin(c) || !c->isCoreBusinessGarageFlow())
                return QString();
            // Read with value() here and with peek() in the builder: the lock reaches the fields
            // as a fixed argument, so it has to be part of the string for a change of lock to show
            // up in it.
            return c->shouldDisableFields().value() ? QStringLiteral("locked") : QStringLiteral("open");
        },
        [this]() -> QWidget* {
            if (!m_c || !isShopLogin(m_c) || !m_c->isCoreBusinessGarageFlow())
                return nullptr;
            auto* column = new QWidget;
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Job details")));
            layout->addWidget(_buildShopSpecificFieldsSection(m_c->shouldDisableFields().peek()));
            return column;
        });
    box->setObjectName(QStringLiteral("jobDetails"));
    return box;
}

// Needs a live m_c, which the builder in _buildJobDetails checks first. The job type stays
// read-only whatever `locked` says; only the description follows it.
QWidget* GenericJobsheetForm::_buildShopSpecificFieldsSection(bool locked)
{
    // The job type is the business's core business, which the engine copies from the profile.
    auto* type = new BorderTextField({.controller = m_c->coreBusinessController, .label = QStringLiteral("Job Type"),
                                      .hint = QStringLiteral("Select Job Type"), .readOnly = true});
    type->setObjectName(QStringLiteral("jobTypeField"));
    auto* description = new BorderTextField({.controller = &m_c->jobDescriptionController(), .label = QStringLiteral("Job Description"),
                                             .hint = QStringLiteral("Enter Job Description"), .readOnly = locked});
    description->setObjectName(QStringLiteral("jobDescriptionField"));
    return FormUIHelper::buildRedesignCard({type, description});
}

QWidget* GenericJobsheetForm::_buildDetailsCard()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<CustomListController> lists = m_c->customListController;
    // The string lists what the rows take as fixed values when built: the card lock, whether the
    // type field exists, whether the reading rows exist, and the two fuel locks. Anything new that
    // the builders merely peek at, and that has no observer of its own, belongs in it as well.
    auto* box = new ShapeBox(
        [this, c, lists] {
            if (!c)
                return QString();
            QStringList types;
            if (lists) {
                // Calling jobCardTypeList() rather than peeking makes the string follow the list.
                // A type without an id counts as 0 and one without a name as empty text.
                for (const JobCardTypeData& t : lists->jobCardTypeList())
                    types << QString::number(t.id.value_or(0)) + QLatin1Char(':') + t.name.value_or(QString());
            }
            // An unlocked garage card with a locked fuel level and two types gives, for example,
            // "0/0/1/1/0|1:Paid,2:Free". The type names are filled in last on purpose: arg()
            // replaces markers in the text so far, so a name containing "%1" would otherwise be
            // taken for a marker by a later call.
            return QStringLiteral("%1/%2/%3/%4/%5|%6")
                .arg(c->shouldDisableFields().value())
                .arg(c->isShopUserSync())
                .arg(_readingsApply())
                .arg(c->isFuelLevelChecked())
                .arg(c->isFuelKmChecked())
                .arg(types.join(QLatin1Char(',')));
        },
        [this]() -> QWidget* {
            if (!m_c)
                return nullptr;
            const bool locked = m_c->shouldDisableFields().peek();
            // The employee and type row is on the card in all cases; the reading and insurance
            // rows come and go together.
            QList<QWidget*> rows{_buildEmployeeAndJobCardTypeSection(locked)};
            if (_readingsApply()) {
                rows << _buildReadingAndFuelSection(locked);
                rows << _buildInsuranceSection(locked);
            }
            return FormUIHelper::buildRedesignCard(rows);
        });
    box->setObjectName(QStringLiteral("detailsCard"));
    return box;
}

// Expects m_c to be alive, as the builder of the details card has checked. The callbacks run later
// and so capture guarded pointers and copies instead of `this`.
QWidget* GenericJobsheetForm::_buildEmployeeAndJobCardTypeSection(bool locked)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QPointer<GenericJobsheetController> c = m_c;

    if (!m_args.isCustomerView) {
        bx::Bound<QList<EmployeeListData>> offered = m_args.employeeList;
        auto add = m_args.onAddEmployee;
        // Makes a complete set of chip properties from the current selection. It is used once to
        // construct the chip and again by the observer below. The lock and the card id are copies
        // from build time, with "" standing for a card without an id.
        const auto props = [c, offered, add, locked, id = m_args.jobSheetId.value_or(QString())] {
            using Chip = EmployeeAssignChip<EmployeeListData>;
            Chip::Props p{
                .selectedEmployees = c ? c->selectedEmployees.peek() : QList<EmployeeListData>(),
                .onSelectionChanged =
                    [c](const QList<EmployeeListData>& chosen) {
                        // Writing the selection to the engine is what brings it back to the chip,
                        // through the observer below.
                        if (c)
                            c->selectedEmployees.set(chosen);
                    },
                .jobCardId = id,
                .isDisabled = locked,
                .getEmployees = [offered] { return offered.isBound() ? offered.peek() : QList<EmployeeListData>(); },
                .onRefresh = [c] { return refreshEmployees(c); },
                .getEmployeeId = [](const EmployeeListData& e) { return e.id; },
                .getEmployeeName = [](const EmployeeListData& e) { return e.username; },
                .showAsTextField = true,
                .fieldLabel = QStringLiteral("Employee Selection"),
                .fieldHint = QStringLiteral("Select Employee"),
            };
            // Set only when the page supplied a way to add employees; otherwise the property keeps
            // its default. The task is started detached because the chip's callback cannot wait
            // for it.
            if (add)
                p.onAddNew = [add] { bx::startDetached(add(), QStringLiteral("add employee")); };
            return p;
        };
        auto* chip = new EmployeeAssignChip<EmployeeListData>(props(), column);
        chip->setObjectName(QStringLiteral("employeeChip"));
        bx::obx(chip, [chip, c, props] {
            if (!c)
                return;
            // The result is dropped on purpose: this call subscribes the observer to the
            // selection. props() only peeks, so without this line a changed selection would not
            // refresh the chip.
            c->selectedEmployees();
            chip->setProps(props());
        });
        layout->addWidget(chip);
    }

    QList<QWidget*> row;
    // The last date is today in local time by the application clock, taken once at build time; the
    // observer below does not renew it.
    auto* date = new CustomDateTimePicker({.label = QStringLiteral("Job Card Date"),
                                           .hint = QStringLiteral("Select Job Card Date"),
                                           .selectedDate = m_c->jobCardDate.peek(),
                                           .onChanged =
                                               [c](std::optional<QDateTime> chosen) {
                                                   // A cleared date is ignored, so the engine keeps its
                                                   // earlier one. The lock is peeked again because
                                                   // `locked` only tells the state at build time.
                                                   if (c && chosen && !c->shouldDisableFields().peek())
                                                       c->setJobCardDate(*chosen);
                                               },
                                           .isError = m_c->jobCardDateError.peek(),
                                           .isValid = m_c->jobCardDateSuccess.peek(),
                                           .lastDate = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()).date(),
                                           .isReadOnly = locked});
    date->setObjectName(QStringLiteral("jobCardDateField"));
    // Carries the date and its two marks from the engine to the picker, so a date set by loading a
    // card shows up without building the row again.
    bx::obx(date, [date, c] {
        if (!c)
            return;
        const auto value = c->jobCardDate();
        const bool error = c->jobCardDateError();
        const bool valid = c->jobCardDateSuccess();
        date->updateProps([&](CustomDateTimePicker::Props& p) {
            p.selectedDate = value;
            p.isError = error;
            p.isValid = valid;
        });
    });
    row << date;

    // Without the type field the row holds the date alone. isShopUserSync() is part of the shape
    // string of the details card for this reason.
    if (!m_c->isShopUserSync()) {
        const QPointer<CustomListController> lists = m_c->customListController;
        // Starts with an empty list; the observer below fills in the entries, the selection and
        // the marks.
        auto* type = new BorderTextField({.label = QStringLiteral("Job Card Type"), .hint = QStringLiteral("Select Job Card Type"),
                                          .items = std::vector<DropdownItem>{}});
        type->setObjectName(QStringLiteral("jobCardTypeField"));
        type->updateProps([&](BorderTextField::Props& p) {
            p.onItemSelected = [c, lists](const QVariant& id) {
                if (!c || !lists || c->shouldDisableFields().peek())
                    return;
                // Looks the entry up by id, and the last one wins if an id occurs twice. With no
                // match `chosen` stays empty and the set() after the loop clears the selection.
                std::optional<JobCardTypeData> chosen;
                for (const JobCardTypeData& t : lists->jobCardTypeList.peek()) {
                    if (t.id && QVariant(*t.id) == id)
                        chosen = t;
                }
                lists->selectedJobCardType.set(chosen);
            };
        });
        bx::obx(type, [type, lists] {
            if (!lists)
                return;
            std::vector<DropdownItem> items;
            // An entry without an id gets an invalid QVariant, which the handler above cannot
            // match to a type. A missing or empty name is shown as "N/A".
            for (const JobCardTypeData& t : lists->jobCardTypeList())
                items.push_back({.id = t.id ? QVariant(*t.id) : QVariant(), .name = t.name && !t.name->isEmpty() ? *t.name : QStringLiteral("N/A")});
            const auto chosen = lists->selectedJobCardType();
            const bool error = lists->jobCardTypeError();
            const bool valid = lists->jobCardTypeValid();
            type->updateProps([&](BorderTextField::Props& p) {
                p.items = items;
                p.selectedValue = chosen && chosen->id ? QVariant(*chosen->id) : QVariant();
                p.isError = error;
                p.isValid = valid;
            });
        });
        row << type;
    }
    layout->addWidget(FormUIHelper::buildRedesignRow(row));
    return column;
}

// Covers three values with separate locks: the KM reading follows the card lock alone, while the
// fuel range and the fuel level can each also be locked by their own flag. Needs a live m_c.
QWidget* GenericJobsheetForm::_buildReadingAndFuelSection(bool locked)
{
    const QPointer<GenericJobsheetController> c = m_c;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    // Created before the field because it is handed over as the suffix, and kept in a variable so
    // that the observer can recolour it.
    QLabel* unit = unitLabel(column);
    auto* km = new BorderTextField({.controller = m_c->meterReadingController,
                                    .label = QStringLiteral("KM Reading"),
                                    .hint = QStringLiteral("Enter KM Reading"),
                                    .readOnly = locked,
                                    .formatters = {DigitsOnlyPreservingComposingFormatter{}, LengthLimitingTextInputFormatter{7}},
                                    .keyboardType = TextInputType::Number,
                                    .onChanged =
                                        [c](const QString& text) {
                                            if (!c || c->shouldDisableFields().peek())
                                                return;
                                            c->isTypingMeterReading.set(true);
                                            // Text of spaces alone counts as blank. Emptying the
                                            // field takes away the valid mark but does not raise
                                            // the error.
                                            const bool filled = !text.trimmed().isEmpty();
                                            c->meterReadingSuccess.set(filled);
                                            // Its one rule is "not blank": a typed reading is no longer missing.
                                            if (filled)
                                                c->meterReadingError.set(false);
                                        },
                                    .suffix = unit});
    km->setObjectName(QStringLiteral("kmReadingField"));
    bx::obx(km, [km, unit, c] {
        if (!c)
            return;
        const bool error = c->meterReadingError();
        const bool valid = c->meterReadingSuccess();
        // If both flags are set the error colour wins, the order in which the nested choice tests
        // them.
        textStyleW600(QColor::fromRgba(error ? kUnitError : valid ? kUnitValid : kUnitPlain), 12).applyTo(unit);
        km->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = valid;
        });
    });

    // Peeked once: the shape string of the details card contains the same flag, so a change there
    // alters that string.
    const bool rangeLocked = m_c->isFuelKmChecked.peek();
    auto* range = new BorderTextField({.controller = m_c->fuelKmController,
                                       .label = QStringLiteral("Fuel Range"),
                                       .hint = QStringLiteral("Enter KM Range"),
                                       .readOnly = locked || rangeLocked,
                                       .formatters = {DigitsOnlyPreservingComposingFormatter{}, LengthLimitingTextInputFormatter{10}},
                                       .keyboardType = TextInputType::Number,
                                       .onChanged =
                                           [c](const QString& text) {
                                               // Both locks are tested again at typing time. Unlike
                                               // the KM reading, typing here leaves the error flag
                                               // alone.
                                               if (!c || c->shouldDisableFields().peek() || c->isFuelKmChecked.peek())
                                                   return;
                                               c->isTypingFuelKm.set(true);
                                               c->fuelKmSuccess.set(!text.trimmed().isEmpty());
                                           },
                                       .onTap =
                                           [c, column] {
                                               // Explains the range's own lock only; a tap on a
                                               // card that is locked as a whole shows no message.
                                               if (c && c->isFuelKmChecked.peek())
                                                   ModernToast::showError(QStringLiteral("Cannot change Fuel Range once added"), column);
                                           }});
    range->setObjectName(QStringLiteral("fuelRangeField"));
    bx::obx(range, [range, c] {
        if (!c)
            return;
        const bool error = c->fuelKmError();
        const bool valid = c->fuelKmSuccess();
        range->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = valid;
        });
    });
    layout->addWidget(FormUIHelper::buildRedesignRow({km, range}));

    // Fuel level: caption and percent, the slider, the scale marks.
    auto* caption = new QLabel(QStringLiteral("Fuel Level"), column);
    textStyleW600(AppColors::color(AppColors::blackText), 13).applyTo(caption);
    auto* percent = new QLabel(column);
    percent->setObjectName(QStringLiteral("fuelLevelText"));
    textStyleW600(AppColors::color(AppColors::blackText), 13).applyTo(percent);
    auto* head = new QHBoxLayout;
    head->addWidget(caption);
    head->addStretch(1);
    head->addWidget(percent);
    layout->addLayout(head);

    auto* slider = new QSlider(Qt::Horizontal, column);
    slider->setObjectName(QStringLiteral("fuelLevelSlider"));
    // Positions run from 0 to 1000 for 0 to 100 percent, so a stored level of 45 puts the handle
    // at 450.
    slider->setRange(0, 100 * kSliderSteps);
    // Set before valueChanged is connected, so showing the stored level does not write it back to
    // the engine.
    slider->setValue(m_c->fuelLevel.peek() * kSliderSteps);
    // Either lock disables the slider, but FuelLockNotice explains only the fuel level's own.
    slider->setEnabled(!locked && !m_c->isFuelLevelChecked.peek());
    slider->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 6px; background: #E5E7EB; border-radius: 3px; }"
                                         "QSlider::sub-page:horizontal { background: #3E3C98; border-radius: 3px; }"
                                         "QSlider::handle:horizontal { width: 18px; margin: -6px 0; border-radius: 9px; background: #3E3C98; }"
                                         "QSlider::sub-page:horizontal:disabled { background: #9CA3AF; }"
                                         "QSlider::handle:horizontal:disabled { background: #9CA3AF; }"));
    new FuelLockNotice(c, slider);
    // `column` is the context object, so the connection ends with it. The locks are checked here
    // too, since the value can change by other means than a drag.
    QObject::connect(slider, &QSlider::valueChanged, column, [c](int value) {
        if (!c || c->shouldDisableFields().peek() || c->isFuelLevelChecked.peek())
            return;
        // Rounds to the nearest whole percent, halves upward: position 454 stores 45 and position
        // 455 stores 46.
        c->fuelLevel.set(int(std::lround(double(value) / kSliderSteps)));
    });
    bx::obx(slider, [slider, percent, c] {
        if (!c)
            return;
        const int level = c->fuelLevel();
        percent->setText(QString::number(level) + QLatin1Char('%'));
        // Compares in whole percents so that a drag is not disturbed: at position 454 the level is
        // 45, both sides agree, and the handle is not pulled back to 450. A level of 70 set
        // elsewhere differs and moves the handle to 700.
        if (std::lround(double(slider->value()) / kSliderSteps) != level) {
            // Keeps this move from reaching the valueChanged handler, which would write the level
            // again from inside its own observer.
            const QSignalBlocker quiet(slider);
            slider->setValue(level * kSliderSteps);
        }
    });
    layout->addWidget(slider);
    auto* marks = new QHBoxLayout;
    marks->setContentsMargins(0, 0, 0, 0);
    const QStringList scale{QStringLiteral("E"), QStringLiteral("¼"), QStringLiteral("½"), QStringLiteral("¾"), QStringLiteral("F")};
    for (qsizetype i = 0; i < scale.size(); ++i) {
        auto* mark = new QLabel(scale[i], column);
        textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(mark);
        // The outer marks sit against the two ends of the scale and the others are centred in
        // their share; the equal stretch below gives the marks equal shares.
        mark->setAlignment(i == 0 ? Qt::AlignLeft : i == scale.size() - 1 ? Qt::AlignRight : Qt::AlignHCenter);
        marks->addWidget(mark, 1);
    }
    layout->addLayout(marks);
    return column;
}

QWidget* GenericJobsheetForm::_buildInsuranceSection(bool locked)
{
    const QPointer<GenericJobsheetController> c = m_c;
    // The palette keeps no choice of its own here: one function writes the pick to the engine and
    // the other reads it back as one of the two offered texts.
    auto* palette = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& s) { return s; }, {QStringLiteral("Yes"), QStringLiteral("No")}, QStringLiteral("Insurance"),
        [c, locked](std::optional<QString> choice) {
            // A withdrawn choice is stored as an empty string, which the reading function below
            // turns back into "nothing chosen". `locked` is the state at build time, renewed when
            // the details card is built again.
            if (c && !locked)
                c->insurance.set(choice.value_or(QString()));
        },
        [c]() -> std::optional<QString> {
            if (!c)
                return std::nullopt;
            // Upper and lower case are ignored, so a stored "YES" or "yes" selects "Yes". Any
            // other text, the empty one included, selects neither option.
            const QString stored = c->insurance().toLower();
            if (stored == QLatin1String("yes"))
                return QStringLiteral("Yes");
            if (stored == QLatin1String("no"))
                return QStringLiteral("No");
            return std::nullopt;
        },
        {}, {}, {}, {{QStringLiteral("YES"), QColor::fromRgba(kYes)}, {QStringLiteral("NO"), QColor::fromRgba(kNo)}});
    palette->setObjectName(QStringLiteral("insurancePalette"));
    return palette;
}
