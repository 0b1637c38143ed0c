// The next-service reminder pieces of the garage and shop job card body (the "Optional"
// toggle, the interval and the KM drop-downs) and the rework section that reopens a handed-over
// card.
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"

#include "app/utils/helper/module_config_helper.h"
#include "app/utils/ids/job_status.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/custom_radio_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace jobsheet_body;

namespace {

// A row that takes the tap as a whole (and Space or Enter while focused); its radio only shows.
class TapRow : public QWidget {
public:
    // The radio is created with the value true, and setSelected later decides whether it is
    // marked. The row itself takes the focus, so the keyboard reaches keyPressEvent without a stop
    // on the radio.
    TapRow(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setFocusPolicy(Qt::StrongFocus);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 6, 4, 6);
        radio = new CustomRadioButton<bool>({.value = true, .label = label}, this);
        // Presses on the circle or its label pass through to the row, so mouseReleaseEvent below
        // sees each tap wherever in the row it lands.
        radio->setAttribute(Qt::WA_TransparentForMouseEvents);
        radio->setFocusPolicy(Qt::NoFocus);
        row->addWidget(radio);
        row->addStretch(1);
    }
    void setEnabledTaps(bool enabled)
    {
        m_enabled = enabled;
        setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The radio stands for true, so a group value of true marks it and an empty one unmarks it.
    void setSelected(bool selected) { radio->setGroupValue(selected ? std::optional<bool>(true) : std::nullopt); }
    CustomRadioButton<bool>* radio = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A tap counts on release and only inside the row, so pressing, sliding off and letting go
        // does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            fire();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Other keys go to the base class, so Tab and the keys a parent handles keep working.
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            fire();
        else
            QWidget::keyPressEvent(event);
    }

private:
    void fire()
    {
        // Mouse and keyboard both end here, so setEnabledTaps(false) stops both at once. The row
        // can still take the focus while its taps are off.
        if (m_enabled && m_onTap)
            m_onTap();
    }
    std::function<void()> m_onTap;
    bool m_enabled = true;
};

// Joins the digits of a name in order: "3 Months" gives "3" and "1 to 2" gives "12". A missing
// name or one without digits gives an empty text, which toLongLong then reports as not a number.
QString digitsOf(const std::optional<QString>& name)
{
    QString digits;
    for (const QChar ch : name.value_or(QString())) {
        if (ch.isDigit())
            digits += ch;
    }
    return digits;
}

} // namespace

// Gives null when the arguments hide the reminder, so the caller must expect no widget. Otherwise
// the section is always built, and the observer at the end shows or hides it as login and job
// status change.
QWidget* GenericJobsheetForm::_buildReminderSection()
{
    if (m_args.hideReminder)
        return nullptr;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_buildReminderOptionalRadio());
    const QPointer<GenericJobsheetController> c = m_c;
    // The interval beside the KM drop-down, or alone for shops outside the vehicle flow.
    auto* intervals = new ShapeBox([c] { return c && (!c->isShopUserSync() || c->isCoreBusinessGarageFlow()) ? QStringLiteral("km") : QStringLiteral("alone"); },
                                   [this, c]() -> QWidget* {
                                       if (!c)
                                           return nullptr;
                                       // Must test the same condition as the shape function above,
                                       // because only a change of the shape text causes a rebuild.
                                       // A shop user in the garage flow gets "km" and both fields,
                                       // while a shop user outside it gets "alone" and the
                                       // interval only.
                                       if (!c->isShopUserSync() || c->isCoreBusinessGarageFlow())
                                           return FormUIHelper::buildRedesignRow({_buildReminderDueDays(), _buildReminderKm()});
                                       return _buildReminderDueDays();
                                   });
    column->addWidget(intervals);
    auto* section = _section(QStringLiteral("Next Service Reminder"), isReminderExpanded, content);
    section->setObjectName(QStringLiteral("reminderSection"));
    const bool customerView = m_args.isCustomerView;
    // Visibility is set in place rather than by rebuilding, so the fields keep their state while
    // the section is hidden. The customer view flag is copied once and stays fixed for the
    // section's life.
    bx::obx(section, [section, c, customerView] {
        if (c)
            section->setVisible(reminderVisible(c->isShopUserSync(), c->jobStatus(), customerView));
    });
    return section;
}

QWidget* GenericJobsheetForm::_buildReminderOptionalRadio()
{
    const QPointer<GenericJobsheetController> c = m_c;
    auto* row = new TapRow(QStringLiteral("Optional"), [c] {
        // The lock is read again at the moment of the tap. Both values are peeked, since a tap
        // handler needs the current value and no subscription.
        if (c && !c->shouldDisableFields().peek())
            c->setReminderOptional(!c->isReminderOptional.peek());
    });
    row->setObjectName(QStringLiteral("reminderOptional"));
    // The mark follows the controller's value, not the tap. Picking an entry in either drop-down
    // sets isReminderOptional to false, and this observer then clears the radio.
    bx::obx(row, [row, c] {
        if (!c)
            return;
        row->setSelected(c->isReminderOptional());
        row->setEnabledTaps(!c->shouldDisableFields().value());
    });
    return row;
}

// Decides between the fixed list of days and the loaded list of months. The garage flow uses
// months whatever the module configuration says, and a missing controller also counts as months.
bool GenericJobsheetForm::_usesReminderDays() const
{
    return m_c && !m_c->isCoreBusinessGarageFlow() && !ReminderModuleConfigHelper::shouldShowReminderMonth(m_c->coreBusiness.value());
}

// Finds the list entry that a stored reminder stands for, trying the id first, then the name, then
// the number in the name. A stored id that matches no entry does not end the search, as the name
// is still tried. The first hit in list order wins at each stage.
std::optional<RemindermonthListReminderMonth> GenericJobsheetForm::_matchReminderEntry(const QList<RemindermonthListReminderMonth>& entries,
                                                                                       const std::optional<RemindermonthListReminderMonth>& stored,
                                                                                       bool daysVariant)
{
    if (!stored)
        return std::nullopt;
    if (stored->id) {
        for (const auto& e : entries) {
            if (e.id && *e.id == *stored->id)
                return e;
        }
    }
    if (stored->name) {
        // Day names must match exactly, while month names ignore case and outer spaces, so " 3
        // MONTHS" finds "3 Months".
        const auto key = [daysVariant](const QString& name) { return daysVariant ? name : name.trimmed().toLower(); };
        for (const auto& e : entries) {
            if (e.name && key(*e.name) == key(*stored->name))
                return e;
        }
        bool ok = false;
        // Last try, by number alone: a stored "3 month" differs from the entry "3 Months" as text,
        // but both reduce to 3. The words around the digits play no part. A name without digits
        // leaves ok false and skips this stage.
        const qint64 number = digitsOf(stored->name).toLongLong(&ok);
        if (ok) {
            for (const auto& e : entries) {
                bool entryOk = false;
                const qint64 entryNumber = digitsOf(e.name).toLongLong(&entryOk);
                if (entryOk && entryNumber == number)
                    return e;
            }
        }
    }
    // With no match the stored value itself is returned, so its id, if it has one, still reaches
    // the field, for instance while the month list is empty.
    return stored;
}

// One field serves both variants. It starts with the month texts and no items, and the observer
// below fills in labels, items and selection. m_c is used directly, so the controller must be
// alive; the section's build checks that before calling.
QWidget* GenericJobsheetForm::_buildReminderDueDays()
{
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<CustomListController> lists = m_c->customListController;
    const QPointer<GenericJobsheetForm> self(this);
    auto* field = new BorderTextField({.label = QStringLiteral("Due Month"), .hint = QStringLiteral("Select Month"), .items = std::vector<DropdownItem>{}});
    field->setObjectName(QStringLiteral("reminderDueField"));
    // The list as it is at the moment of a choice. It must offer the same entries as the observer
    // below, or a picked id would not be found.
    const auto entriesNow = [self, lists](bool days) {
        if (days)
            return CustomListController::staticReminderDaysList();
        return lists ? lists->reminderMonthList.peek() : QList<RemindermonthListReminderMonth>();
    };
    // The handler is set once here. The observer's later updates change other properties and leave
    // this one in place.
    field->updateProps([&](BorderTextField::Props& p) {
        p.onItemSelected = [self, c, lists, entriesNow](const QVariant& id) {
            if (!self || !c || !lists || c->shouldDisableFields().peek())
                return;
            std::optional<RemindermonthListReminderMonth> chosen;
            for (const auto& e : entriesNow(self->_usesReminderDays())) {
                // Turns the picked id back into its entry. An invalid id matches nothing and
                // leaves the choice empty, which clears the stored selection.
                if (id.isValid() && e.id && QVariant(*e.id) == id)
                    chosen = e;
            }
            lists->selectedReminderMonth.set(chosen);
            if (chosen)
                c->isReminderOptional.set(false);
            // An empty choice is an error only while the reminder is not optional. With Optional
            // off, clearing gives error true and valid false; with Optional on, both are false.
            // Picking an entry gives error false and valid true.
            lists->reminderMonthError.set(c->isReminderOptional.peek() ? false : !chosen);
            lists->reminderMonthValid.set(chosen.has_value());
        };
    });
    // Reads the business kind, the list, the selection and both flags, so a change in what it has
    // read refreshes the field. The month list is read only in the month variant.
    bx::obx(field, [field, self, lists] {
        if (!self || !lists)
            return;
        const bool days = self->_usesReminderDays();
        const QList<RemindermonthListReminderMonth> entries = days ? CustomListController::staticReminderDaysList() : lists->reminderMonthList();
        std::vector<DropdownItem> items;
        // An entry without an id is listed, but with an invalid value that the handler above
        // cannot match to an entry.
        for (const auto& e : entries)
            items.push_back({.id = e.id ? QVariant(*e.id) : QVariant(), .name = e.name && !e.name->isEmpty() ? *e.name : QStringLiteral("N/A")});
        // The match serves the display only: selectedReminderMonth keeps what was stored until the
        // user picks something.
        const auto shown = _matchReminderEntry(entries, lists->selectedReminderMonth(), days);
        const bool error = lists->reminderMonthError();
        const bool valid = lists->reminderMonthValid();
        field->updateProps([&](BorderTextField::Props& p) {
            p.label = days ? QStringLiteral("Due Days") : QStringLiteral("Due Month");
            p.hint = days ? QStringLiteral("Select Due Days") : QStringLiteral("Select Month");
            p.items = items;
            p.selectedValue = shown && shown->id ? QVariant(*shown->id) : QVariant();
            p.isError = error;
            p.isValid = valid;
        });
    });
    return field;
}

// Works like the interval field but matches by id alone, without the fallback to name or number.
// The controller must be alive here too, and the section's build checks it first.
QWidget* GenericJobsheetForm::_buildReminderKm()
{
    CustomListController* lists = m_c->customListController;
    auto* field = new BorderTextField({.label = QStringLiteral("After KM"), .hint = QStringLiteral("Enter After KM"), .items = std::vector<DropdownItem>{}});
    field->setObjectName(QStringLiteral("reminderKmField"));
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<CustomListController> l = lists;
    field->updateProps([&](BorderTextField::Props& p) {
        p.onItemSelected = [c, l](const QVariant& id) {
            if (!c || !l || c->shouldDisableFields().peek())
                return;
            std::optional<ReminderKmListReminderKm> chosen;
            for (const ReminderKmListReminderKm& entry : l->reminderKmList.peek()) {
                if (entry.id && QVariant(*entry.id) == id)
                    chosen = entry;
            }
            // A choice that matches no entry stores an empty selection, so the previous distance
            // does not stay behind.
            l->selectedReminderKm.set(chosen);
            // Choosing a distance means a reminder is wanted, so Optional is switched off. An
            // empty choice leaves Optional as it was.
            if (chosen)
                c->isReminderOptional.set(false);
            l->reminderKmError.set(!c->isReminderOptional.peek() && !chosen);
            l->reminderKmValid.set(chosen.has_value());
        };
    });
    bx::obx(field, [field, l] {
        if (!l)
            return;
        std::vector<DropdownItem> items;
        for (const ReminderKmListReminderKm& entry : l->reminderKmList())
            items.push_back({.id = entry.id ? QVariant(*entry.id) : QVariant(), .name = entry.name && !entry.name->isEmpty() ? *entry.name : QStringLiteral("N/A")});
        const auto chosen = l->selectedReminderKm();
        const bool error = l->reminderKmError();
        const bool valid = l->reminderKmValid();
        field->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            p.selectedValue = chosen && chosen->id ? QVariant(*chosen->id) : QVariant();
            p.isError = error;
            p.isValid = valid;
        });
    });
    return field;
}

// The box is built for one of two kinds of card, or hidden for the rest. A tap only flips a flag
// on the controller; nothing is reopened here. Hiding the section does not reset the flags.
QWidget* GenericJobsheetForm::_buildReworkOrCallbackSection()
{
    const QPointer<GenericJobsheetController> c = m_c;
    // "shop" for a closed shop card, "garage" for a delivered one outside shop roles.
    const auto kind = [c] {
        if (!c)
            return QString();
        // Trimmed and lower-cased before the comparison, so stray spaces or capitals in the stored
        // status do not matter.
        const QString status = c->jobStatus().trimmed().toLower();
        const bool shop = c->isShopUserSync();
        if (shop && JobStatus::is(status, JobStatus::kClosedJob))
            return QStringLiteral("shop");
        if (!shop && JobStatus::is(status, JobStatus::kDelivered))
            return QStringLiteral("garage");
        return QString();
    };
    auto* box = new ShapeBox(kind, [c, kind]() -> QWidget* {
        // The kind is worked out afresh, as a rebuild can run a turn after the shape changed. An
        // empty kind gives no widget, and the box then hides itself.
        const QString which = kind();
        if (which.isEmpty())
            return nullptr;
        // The shape text doubles as the choice of branch, so the text given for a shop card must
        // stay equal to Role::kShop.
        const bool shop = which == Role::kShop;
        // The toggles work while the card is locked: they are how it is reopened.
        auto* row = new TapRow(shop ? QStringLiteral("Rework Required") : QStringLiteral("Rework"), [c, shop] {
            if (!c)
                return;
            if (shop) {
                c->reworkClosedJobOnSave.set(!c->reworkClosedJobOnSave.peek());
                return;
            }
            // The old value is kept because the log line below reports it beside the new one.
            const bool before = c->reopenDeliveredOnSave.peek();
            c->reopenDeliveredOnSave.set(!before);
            AppLogger::d(QStringLiteral("[ReworkSection] Garage Rework tapped. New value: ") + (!before ? QStringLiteral("true") : QStringLiteral("false"))
                         + QStringLiteral(", prev: ") + (before ? QStringLiteral("true") : QStringLiteral("false")));
        });
        row->setObjectName(QStringLiteral("reworkChoice"));
        row->setEnabledTaps(true);
        // Only the flag of this kind is observed, so a change made to it elsewhere on the
        // controller also moves the mark.
        bx::obx(row, [row, c, shop] {
            if (c)
                row->setSelected(shop ? c->reworkClosedJobOnSave() : c->reopenDeliveredOnSave());
        });
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Rework")));
        layout->addWidget(FormUIHelper::buildRedesignCard({row}));
        return column;
    });
    box->setObjectName(QStringLiteral("reworkSection"));
    return box;
}
