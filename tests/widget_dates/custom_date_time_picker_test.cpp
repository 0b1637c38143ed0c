/*
 * Drives a date field by typing, pasting, clicking and picking days, and checks its text, its
 * error state and what it reports. Owner closes the loop that a form would: it records each
 * report, keeps the value and hands it back to the field as the new selectedDate. The clock stands
 * at 5 March 2024, 10:00, when a test begins. Picker tests look for the dialog in the active
 * window, so the page has to be shown active before anything is opened.
 */
#include "tests/widget_fields/fields_test_support.h"

#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/date/date_picker_dialog.h"
#include "app/widget/date/date_text_rules.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_colors.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QSpinBox>

using namespace fields_test;

namespace {

// The owner of one date field: keeps the value and passes it back, as a form's controller.
struct Owner {
    // A starting value has to be set before make(), which copies it into the first props.
    std::optional<QDateTime> value;
    // Reports in the order they came, with nullopt for a cleared field. The size shows a report
    // that was sent twice or not at all.
    std::vector<std::optional<QDateTime>> reported;
    CustomDateTimePicker* field = nullptr;

    // Fills in a hint and a label where the caller gives none, and replaces any selectedDate and
    // onChanged passed in. The callback captures this, so the Owner must not move and must outlive
    // the last report. It also uses the member field, which is set only once the constructor has
    // returned.
    CustomDateTimePicker* make(Page& p, CustomDateTimePicker::Props props = {})
    {
        if (props.hint.isEmpty())
            props.hint = QStringLiteral("DD-MM-YYYY");
        if (!props.label)
            props.label = QStringLiteral("Invoice Date");
        props.selectedDate = value;
        props.onChanged = [this](std::optional<QDateTime> v) {
            reported.push_back(v);
            value = v;
            // Without this the field would keep the selectedDate it was built with, and the tests
            // that expect no second report would compare with an old value.
            field->updateProps([&](CustomDateTimePicker::Props& q) { q.selectedDate = v; });
        };
        field = p.add(new CustomDateTimePicker(std::move(props)));
        return field;
    }
};

QLineEdit* inputOf(CustomDateTimePicker* f) { return qobject_cast<QLineEdit*>(f->field()->input()); }

// Gives null when no window is active or the active one holds no dialog, so callers check the
// result before using it.
DatePickerDialog* openDialog() { return qApp->activeWindow() ? qApp->activeWindow()->findChild<DatePickerDialog*>() : nullptr; }

QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

class DateFieldTest : public FieldsTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so nothing it does can replace the time set below.
        FieldsTest::SetUp();
        clock.clock.setNow(at(2024, 3, 5, 10, 0).toMSecsSinceEpoch());
    }
};

} // namespace

TEST_F(DateFieldTest, TypingEightDigitsShowsTheMaskedDateAndReportsItOnceTheYearIsWhole)
{
    Page& p = makePage();
    Owner o;
    CustomDateTimePicker* f = o.make(p);
    p.showActive();
    f->requestFocus();
    // Seven digits leave the year at 202. The mask has already put in both dashes, but there is no
    // whole date yet.
    typeText(&p, "1205202");
    EXPECT_EQ(f->text(), "12-05-202");
    EXPECT_TRUE(o.reported.empty()) << "a year of one to three digits is never a date";
    typeText(&p, "4");
    EXPECT_EQ(f->text(), "12-05-2024");
    // Eight digits and two dashes make ten characters, so the cursor has to stand at the very end,
    // behind the dashes the mask put in.
    EXPECT_EQ(inputOf(f)->cursorPosition(), 10);
    ASSERT_EQ(o.reported.size(), 1u);
    EXPECT_EQ(o.reported[0], at(2024, 5, 12));
    typeText(&p, "9");
    EXPECT_EQ(f->text(), "12-05-2024") << "a ninth digit changes nothing";
    EXPECT_EQ(o.reported.size(), 1u);
    EXPECT_TRUE(f->errorText().isEmpty());

    // Deleting the last digit leaves a half-typed year: nothing reported, the value kept.
    press(&p, Qt::Key_Backspace);
    EXPECT_EQ(f->text(), "12-05-202");
    EXPECT_EQ(o.reported.size(), 1u);
    EXPECT_TRUE(f->errorText().isEmpty()) << "no message while the user is still typing";
    // The unfinished year left the owner's value at 12 May 2024, so this digit only brings back
    // the date the field already has.
    typeText(&p, "4");
    EXPECT_EQ(o.reported.size(), 1u) << "the same date again is not reported";
}

TEST_F(DateFieldTest, TypedMistakesShowTheirMessageAndReportNothing)
{
    struct Case {
        const char* typed;
        // Being a reference, this needs strings that outlive the table. That is why the empty
        // message is the named variable none and not a temporary in the row.
        const QString& message;
        std::optional<QDateTime> reported;
    };
    const QString none;
    // The short rows show that a day of 32 is refused after two digits and a month of 13 after
    // four, without waiting for the year. April has 30 days, and 29 February exists in 2000, which
    // is divisible by 400, but not in 2023. The last three rows sit at the edges of the accepted
    // years: 1899 and 2101 are refused, 2100 is still taken.
    const std::vector<Case> cases{
        {"32", DateTextRules::invalidDay, std::nullopt},
        {"1213", DateTextRules::invalidMonth, std::nullopt},
        {"31042024", DateTextRules::invalidDayForMonth, std::nullopt},
        {"29022023", DateTextRules::invalidDayForMonth, std::nullopt},
        {"29022000", none, at(2000, 2, 29)},
        {"12051899", DateTextRules::invalidYear, std::nullopt},
        {"12052101", DateTextRules::invalidYear, std::nullopt},
        {"31122100", none, at(2100, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Page& p = makePage();
        Owner o;
        CustomDateTimePicker* f = o.make(p);
        p.showActive();
        f->requestFocus();
        typeText(&p, QString::fromLatin1(c.typed));
        EXPECT_EQ(f->errorText(), c.message);
        EXPECT_EQ(f->field()->isErrorTextShown(), !c.message.isEmpty());
        EXPECT_EQ(f->field()->look(), c.message.isEmpty() ? BorderTextField::Look::Plain : BorderTextField::Look::Error);
        if (c.reported) {
            ASSERT_EQ(o.reported.size(), 1u);
            EXPECT_EQ(o.reported[0], c.reported);
        } else {
            EXPECT_TRUE(o.reported.empty());
        }
        // Drops the page of this round while o is still alive, since the callback of the field
        // points to it.
        page.reset();
    }
}

TEST_F(DateFieldTest, AHalfTypedYearSaysInvalidYearWhenTheFocusLeavesUntilTheNextEdit)
{
    Page& p = makePage();
    Owner o;
    o.value = at(2024, 5, 12);
    CustomDateTimePicker* f = o.make(p);
    auto* other = p.add(new QLineEdit);
    p.showActive();
    f->requestFocus();
    // With the cursor behind the last digit, the two Backspaces cut 2024 down to 20.
    press(&p, Qt::Key_End);
    press(&p, Qt::Key_Backspace);
    press(&p, Qt::Key_Backspace);
    EXPECT_EQ(f->text(), "12-05-20");
    EXPECT_TRUE(f->errorText().isEmpty());
    // The same text was no error a moment ago. Losing the focus is what turns the unfinished year
    // into one.
    other->setFocus();
    Page::settle();
    EXPECT_EQ(f->errorText(), DateTextRules::invalidYear);
    EXPECT_EQ(f->field()->look(), BorderTextField::Look::Error);
    EXPECT_TRUE(o.reported.empty());
    EXPECT_EQ(o.value, at(2024, 5, 12)) << "the last value stays";

    f->requestFocus();
    press(&p, Qt::Key_End);
    // These digits complete the 12-05-20 left in the field to a new year, 2025, so this time there
    // is a change to report.
    typeText(&p, "25");
    EXPECT_TRUE(f->errorText().isEmpty());
    ASSERT_EQ(o.reported.size(), 1u);
    EXPECT_EQ(o.reported[0], at(2025, 5, 12));
}

TEST_F(DateFieldTest, EmptyingTheTextReportsNoneOnlyWhenThereWasAValue)
{
    Page& p = makePage();
    Owner o;
    o.value = at(2024, 3, 5);
    CustomDateTimePicker* f = o.make(p);
    p.showActive();
    EXPECT_EQ(f->text(), "05-03-2024");
    f->requestFocus();
    // With everything selected, one Backspace empties the field in a single edit, so exactly one
    // report is due.
    inputOf(f)->selectAll();
    press(&p, Qt::Key_Backspace);
    ASSERT_EQ(o.reported.size(), 1u);
    EXPECT_EQ(o.reported[0], std::nullopt);
    // The owner has handed nullopt back by now, so typing a digit and deleting it ends where it
    // began, with no value to lose.
    typeText(&p, "1");
    press(&p, Qt::Key_Backspace);
    EXPECT_EQ(o.reported.size(), 1u) << "an empty field that held nothing reports nothing";
}

TEST_F(DateFieldTest, WithTimeTheTypedTwelveHourTextIsRead)
{
    Page& p = makePage();
    Owner o;
    CustomDateTimePicker* f = o.make(p, {.hint = "DD-MM-YYYY, HH:MM AM/PM", .includeTime = true});
    p.showActive();
    f->requestFocus();
    // Space opens the calendar, so the text with its blanks comes in by pasting.
    QApplication::clipboard()->setText(QStringLiteral("05-03-2024, 02:30 PM"));
    press(&p, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), "05-03-2024, 02:30 PM") << "no mask with the time";
    ASSERT_EQ(o.reported.size(), 1u);
    // PM moves 02:30 to 14:30 in the reported value.
    EXPECT_EQ(o.reported[0], at(2024, 3, 5, 14, 30));
}

TEST_F(DateFieldTest, TheOwnersNewValueReplacesTheTextAfterTheFrameUnlessTheUserTypes)
{
    Page& p = makePage();
    Owner o;
    CustomDateTimePicker* f = o.make(p);
    p.showActive();
    // The first half needs a field without the focus, because a user who is typing keeps the text,
    // as the second half shows.
    inputOf(f)->clearFocus();
    // This goes to the field directly and not through the Owner, as when a form loads another
    // record.
    f->updateProps([](auto& q) { q.selectedDate = at(2024, 1, 2); });
    // New props alone leave the text as it is. It follows with the next frame.
    EXPECT_EQ(f->text(), "");
    frame();
    EXPECT_EQ(f->text(), "02-01-2024");

    f->requestFocus();
    inputOf(f)->selectAll();
    // Typing over the selection leaves a lone 3, an unfinished day that the incoming 9 July 2023
    // must not wipe out.
    typeText(&p, "3");
    f->updateProps([](auto& q) { q.selectedDate = at(2023, 7, 9); });
    frame();
    EXPECT_EQ(f->text(), "3") << "typing is left alone";
}

TEST_F(DateFieldTest, EnterOpensTheCalendarAndADayOfTheSameYearClosesItAtOnce)
{
    Page& p = makePage();
    Owner o;
    o.value = at(2024, 3, 5);
    CustomDateTimePicker* f = o.make(p, {.isValid = true});
    p.showActive();
    f->requestFocus();
    press(&p, Qt::Key_Return);
    DatePickerDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(AppDialogHelper::openCount(), 1);
    EXPECT_EQ(dialog->findChild<QLabel*>("pickerTitle")->text(), "Invoice Date");
    EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2024, 3, 5));
    // No limits were passed in, so these are the defaults: 1 January of 2024 - 100 and of 2024 +
    // 10. The upper limit is the first day of 2034, not the last.
    EXPECT_EQ(dialog->calendar()->minimumDate(), QDate(1924, 1, 1));
    EXPECT_EQ(dialog->calendar()->maximumDate(), QDate(2034, 1, 1));
    // 20 March lies in the same year as the value, so this one call is the final choice and
    // "Select" is not needed.
    dialog->chooseDay(QDate(2024, 3, 20));
    Page::settle();
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(f->text(), "20-03-2024");
    ASSERT_EQ(o.reported.size(), 1u);
    // Without includeTime the picked day is reported at midnight, which at() fills in by default.
    EXPECT_EQ(o.reported[0], at(2024, 3, 20));
    EXPECT_FALSE(f->hasFocus()) << "the focus leaves the field after a pick";
    EXPECT_EQ(f->field()->look(), BorderTextField::Look::Valid);
}

TEST_F(DateFieldTest, CancelChangesNothingAndAReadOnlyFieldNeverOpens)
{
    Page& p = makePage();
    Owner o;
    o.value = at(2024, 3, 5);
    CustomDateTimePicker* f = o.make(p);
    Owner ro;
    ro.value = at(2024, 3, 5);
    CustomDateTimePicker* locked = ro.make(p, {.isReadOnly = true});
    p.showActive();
    tap(f->calendarIcon());
    DatePickerDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    tap(dialog->findChild<QAbstractButton*>("cancelButton"));
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(f->text(), "05-03-2024");
    EXPECT_TRUE(o.reported.empty());
    advance(200);

    // The icon, Space and Enter each open the calendar of an editable field, so all three are
    // tried on the locked one.
    tap(locked->calendarIcon());
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    locked->requestFocus();
    press(&p, Qt::Key_Space);
    press(&p, Qt::Key_Return);
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(locked->field()->fillColor(), FieldColors::color(FieldColors::disabledFill));
    EXPECT_EQ(locked->field()->outlineColor(), FieldColors::color(FieldColors::disabledOutline));
}

TEST_F(DateFieldTest, AValueBeforeTheFirstDateOpensThereAndADayOfAnotherYearOnlyMovesTheSelection)
{
    Page& p = makePage();
    Owner o;
    o.value = at(2019, 6, 1);
    CustomDateTimePicker* f = o.make(p, {.firstDate = QDate(2022, 1, 1), .lastDate = QDate(2026, 12, 31)});
    p.showActive();
    tap(f->calendarIcon());
    DatePickerDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // 1 June 2019 lies before firstDate, so the calendar starts on the limit itself, 1 January
    // 2022.
    EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2022, 1, 1));
    // The year is compared with the 2019 of the value and not with the 2022 the calendar shows, so
    // this first choice only moves the selection. After it the selection is in 2022, and the next
    // day chosen, in that same year, closes the dialog.
    dialog->chooseDay(QDate(2022, 2, 10));
    Page::settle();
    EXPECT_EQ(AppDialogHelper::openCount(), 1) << "a day of another year only moves the selection";
    dialog->chooseDay(QDate(2022, 2, 11));
    Page::settle();
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(o.value, at(2022, 2, 11));
    advance(200);

    // "Select" at once gives the current value back as it is.
    tap(f->calendarIcon());
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    tap(dialog->findChild<QAbstractButton*>("selectButton"));
    EXPECT_EQ(o.reported.back(), at(2022, 2, 11));
    // One report came from the day and one from "Select". Confirming reports even an unchanged
    // value, whereas typing the same date again does not.
    EXPECT_EQ(o.reported.size(), 2u);
}

TEST_F(DateFieldTest, WithTimeThePickedDayLeadsToTheTimeAndCancelDropsIt)
{
    Page& p = makePage();
    Owner o;
    o.value = at(2024, 3, 5, 9, 15);
    CustomDateTimePicker* f = o.make(p, {.label = "Schedule Date & Time", .hint = "Select Date & Time", .includeTime = true});
    p.showActive();
    EXPECT_EQ(f->text(), "05-03-2024, 09:15 AM");
    tap(f->calendarIcon());
    DatePickerDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The day is in the year of the value and counts at once, but with includeTime it leads to the
    // time page and the dialog stays open.
    dialog->chooseDay(QDate(2024, 3, 8));
    Page::settle();
    ASSERT_TRUE(dialog->isOnTimePage());
    // The time page starts from the 09:15 of the current value, split into an hour on the
    // twelve-hour scale, the minute and the AM or PM choice.
    EXPECT_EQ(dialog->hourBox()->value(), 9);
    EXPECT_EQ(dialog->minuteBox()->value(), 15);
    EXPECT_FALSE(dialog->isPm());
    // The box takes the twelve-hour figure. Together with PM below, 2 and 30 become 14:30 in the
    // value.
    dialog->hourBox()->setValue(2);
    dialog->minuteBox()->setValue(30);
    tap(dialog->findChild<QAbstractButton*>("pmButton"));
    tap(dialog->findChild<QAbstractButton*>("timeOkButton"));
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(f->text(), "08-03-2024, 02:30 PM");
    EXPECT_EQ(o.value, at(2024, 3, 8, 14, 30));
    advance(200);

    tap(f->calendarIcon());
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->chooseDay(QDate(2024, 3, 9));
    Page::settle();
    // Cancelling on the time page also gives up the day chosen before it: the value stays at 8
    // March, 14:30, and no second report is sent.
    tap(dialog->findChild<QAbstractButton*>("timeCancelButton"));
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(o.value, at(2024, 3, 8, 14, 30));
    EXPECT_EQ(o.reported.size(), 1u);
}
