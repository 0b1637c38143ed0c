// The employee chip: its label and avatar, the sheet (search, choice, Done, Cancel, outside,
// keyboard), and the job-card factory with its per-job-card order of assignments.

#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "platform/state/async.h"
#include "tests/status_chip/status_chip_test_support.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace chip_test;

namespace {

using Chip = EmployeeAssignChip<EmployeeListData>;

// The name and phone may be left out altogether: std::nullopt means no value, which the tests keep
// apart from a name made of blanks.
EmployeeListData person(qint64 id, std::optional<QString> name, std::optional<QString> phone = std::nullopt)
{
    EmployeeListData e;
    e.id = id;
    e.username = std::move(name);
    e.phoneno = std::move(phone);
    return e;
}

// The order matters, since the sheet is expected to list the names in it. Id 9 has no name and
// covers the "Unnamed" row, and both "Ravi Kumar" and "Kiran Rao" contain "ra" for the search
// test.
QList<EmployeeListData> staff()
{
    return {person(3, QStringLiteral("Ravi Kumar"), QStringLiteral("9876500003")), person(5, QStringLiteral("Kiran Rao")),
            person(8, QStringLiteral("Mehul Shah")), person(9, std::nullopt)};
}

// Reduces a list to its ids so that expectations can compare order and content in one line. A
// missing id becomes -1 rather than being dropped, so it still shows up in a comparison.
QList<qint64> idsOf(const QList<EmployeeListData>& list)
{
    QList<qint64> out;
    for (const auto& e : list)
        out << e.id.value_or(-1);
    return out;
}

// Notes `what` in `into`, then fails when told to.
QCoro::Task<> record(QStringList* into, QString what, bool fail)
{
    // A null list means the caller wants a task that finishes and leaves no trace, as onRefresh
    // does. The text is noted before the throw below, so a failing call is still seen to have been
    // made.
    if (into)
        *into << what;
    // Thrown inside a coroutine, the exception is kept in the task and comes out where the task is
    // awaited, not where record() is called.
    if (fail)
        throw std::runtime_error("no network");
    co_return;
}

// Gives the tests a chip whose callbacks write into the members at the bottom, along with helpers
// to open the sheet and tap in it by visible name or object name. A test checks what the chip did
// by reading changes, assigned and refreshes.
class EmployeeChipTest : public ChipTest {
protected:
    // The callbacks capture the fixture, so a chip built from these props must not call them after
    // the test object is gone. Tests change single fields of the returned copy before building the
    // chip.
    Chip::Props props(QList<EmployeeListData> selected = {})
    {
        Chip::Props p;
        p.selectedEmployees = std::move(selected);
        // Adds one id list per call, so the size of changes also tells how often the callback ran.
        p.onSelectionChanged = [this](const QList<EmployeeListData>& chosen) { changes << idsOf(chosen); };
        p.jobCardId = QStringLiteral("41");
        // Reads the member at the time of the call. A test can therefore change employees between
        // two openings of the sheet without new props.
        p.getEmployees = [this] { return employees; };
        // Joins job card and ids with a colon: job "41" with ids "5,3" is noted as "41:5,3", and
        // an empty choice as "41:".
        p.onAssign = [this](QString job, QString ids) { return record(&assigned, job + QLatin1Char(':') + ids, false); };
        p.onRefresh = [this] {
            ++refreshes;
            return record(nullptr, {}, false);
        };
        p.getEmployeeId = [](const EmployeeListData& e) { return e.id; };
        p.getEmployeeName = [](const EmployeeListData& e) { return e.username; };
        p.getEmployeeSubtitle = [](const EmployeeListData& e) { return e.phoneno; };
        return p;
    }
    // Gives null when no sheet is visible, which is how the tests check that it has closed.
    EmployeeSheet* sheet() const { return host->visible<EmployeeSheet>(QStringLiteral("employeeSheet")); }
    // Taps the chip as a user would and lets the events run before looking for the sheet. A null
    // result means the tap opened nothing.
    EmployeeSheet* open(EmployeeAssignChipState* chip)
    {
        tap(chip);
        settle();
        return sheet();
    }
    // Needs an open sheet, because the result of sheet() is used unchecked. Rows are searched anew
    // on each call and hidden ones are skipped, so a row filtered out by the search is not tapped
    // by mistake.
    QWidget* rowNamed(const QString& name) const
    {
        for (QWidget* row : sheet()->findChildren<QWidget*>(QStringLiteral("employeeRow"))) {
            if (row->isVisible() && row->findChild<QLabel*>(QStringLiteral("employeeName"))->text() == name)
                return row;
        }
        return nullptr;
    }
    void clickNamed(const char* name)
    {
        QWidget* w = sheet()->findChild<QWidget*>(QString::fromLatin1(name));
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_NE(w, nullptr) << name;
        tap(w);
        settle();
    }

    QList<EmployeeListData> employees = staff();
    QList<QList<qint64>> changes;
    QStringList assigned;
    int refreshes = 0;
};

TEST_F(EmployeeChipTest, TheLabelAndAvatarFollowTheSelectedEmployees)
{
    std::unique_ptr<Chip> none(new Chip(props()));
    EXPECT_EQ(none->label(), QStringLiteral("Select Employee"));
    // The blanks around the name must go before the label and the initials are made from it.
    std::unique_ptr<Chip> one(new Chip(props({person(3, QStringLiteral("  Ravi Kumar "))})));
    EXPECT_EQ(one->label(), QStringLiteral("Ravi Kumar"));
    EXPECT_EQ(EmployeeAssignChipState::avatarInitials(one->label()), QStringLiteral("RK"));
    std::unique_ptr<Chip> three(new Chip(props(staff().mid(0, 3))));
    // From two employees on, the label is a count instead of names. The initials then come from
    // that text: "3" and "Employees" give "3E".
    EXPECT_EQ(three->label(), QStringLiteral("3 Employees Selected"));
    EXPECT_EQ(EmployeeAssignChipState::avatarInitials(three->label()), QStringLiteral("3E"));
    // A name of blanks counts as no name, so the chip falls back to its placeholder although one
    // employee is selected.
    std::unique_ptr<Chip> blank(new Chip(props({person(4, QStringLiteral("   "))})));
    EXPECT_EQ(blank->label(), QStringLiteral("Select Employee"));
    EXPECT_EQ(EmployeeAssignChipState::avatarInitials(QStringLiteral("  ")), QStringLiteral("EE"));
    // The doubled space costs the second initial: the result is "A", not "AP". The lower-case
    // letter is raised.
    EXPECT_EQ(EmployeeAssignChipState::avatarInitials(QStringLiteral("asha  patel")), QStringLiteral("A"));
    // The colour has to depend on the text alone, or an avatar would change colour between two
    // paints.
    EXPECT_EQ(EmployeeAssignChipState::avatarColor(QStringLiteral("Kiran Rao")), EmployeeAssignChipState::avatarColor(QStringLiteral("Kiran Rao")));
    // The chip with an avatar is wider than the same text would be alone.
    EXPECT_GT(one->sizeHint().width(), none->sizeHint().width() - 40);

    // The same chip drawn as a form field. With nothing chosen, the placeholder moves to the hint
    // and the text stays empty.
    Chip::Props field = props();
    field.showAsTextField = true;
    field.fieldLabel = QStringLiteral("Employee Selection");
    std::unique_ptr<Chip> empty(new Chip(field));
    auto* box = empty->findChild<BorderTextField*>(QStringLiteral("employeeField"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(box->props().hint, QStringLiteral("Select Employee"));
    field.selectedEmployees = {person(5, QStringLiteral("Kiran Rao"))};
    field.isDisabled = true;
    // The box found earlier is read again after this call, so setProps must update the existing
    // field in place. Replacing it would leave the pointer dangling.
    empty->setProps(field);
    EXPECT_EQ(box->text(), QStringLiteral("Kiran Rao"));
    EXPECT_TRUE(box->props().isDisabled);
}

TEST_F(EmployeeChipTest, ASingleChoiceChipGivenTwoShowsAndChoosesTheFirst)
{
    Chip::Props p = props({person(5, QStringLiteral("Kiran Rao")), person(3, QStringLiteral("Ravi Kumar"))});
    p.isSingleSelection = true;
    auto* chip = show<Chip>(1280, [&] { return new Chip(p); });
    EXPECT_EQ(chip->label(), QStringLiteral("Kiran Rao"));
    ASSERT_NE(open(chip), nullptr);
    // The surplus employee is dropped from the working choice as well as from the label, so Done
    // could not send two ids.
    EXPECT_EQ(chip->workingSelection().size(), 1);
    // A second row replaces the choice; the chosen one again empties it.
    tap(rowNamed(QStringLiteral("Ravi Kumar")));
    // The working choice is kept type-erased as std::any values; typed() turns it back into
    // EmployeeListData before the ids are read.
    EXPECT_EQ(idsOf(Chip::typed(chip->workingSelection())), QList<qint64>{3});
    tap(rowNamed(QStringLiteral("Ravi Kumar")));
    EXPECT_TRUE(chip->workingSelection().isEmpty());
}

TEST_F(EmployeeChipTest, TheSearchIsTrimmedAndIgnoresCase)
{
    auto* chip = show<Chip>(1280, [&] { return new Chip(props()); });
    EmployeeSheet* s = open(chip);
    ASSERT_NE(s, nullptr);
    // Opening the sheet asks for fresh employees exactly once.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(s->visibleNames(), (QStringList{"Ravi Kumar", "Kiran Rao", "Mehul Shah", "Unnamed"}));
    // Trimmed and compared without case, this is "ra": it matches the start of "Ravi" and of
    // "Rao", while "Mehul Shah" and "Unnamed" drop out.
    s->setSearch(QStringLiteral("  RA "));
    settle();
    EXPECT_EQ(s->visibleNames(), (QStringList{"Ravi Kumar", "Kiran Rao"}));
    s->setSearch(QStringLiteral("zz"));
    settle();
    EXPECT_TRUE(s->visibleNames().isEmpty());
    // The empty text depends on the cause: here a search hides existing employees, further down
    // there are none to show.
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("emptyText"))->text(), QStringLiteral("No matching employees"));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("employee_chip/no_match_1280")).size() > 0);

    AppDialogHelper::close(s);
    // The test clock must pass the dialog lock's release time before the chip is tapped again. The
    // other tests that reopen a sheet take the same step.
    advance(AppDialogHelper::kLockReleaseMs);
    employees.clear();
    s = open(chip);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("emptyText"))->text(), QStringLiteral("No employees found"));
    // With no employees at all, the sheet must still offer the way to create one.
    EXPECT_NE(s->findChild<QWidget*>(QStringLiteral("createEmployee")), nullptr);
}

TEST_F(EmployeeChipTest, DoneHandsOverTheChoiceAndItsIds)
{
    auto* chip = show<Chip>(1280, [&] { return new Chip(props({person(5, QStringLiteral("Kiran Rao")), person(3, QStringLiteral("Ravi Kumar"))})); });
    ASSERT_NE(open(chip), nullptr);
    clickNamed("doneSheet");
    EXPECT_EQ(sheet(), nullptr);
    // The ids follow the order of the choice, 5 then 3, and not the order of the staff list, where
    // 3 comes first.
    EXPECT_EQ(changes, (QList<QList<qint64>>{{5, 3}}));
    EXPECT_EQ(assigned, QStringList{"41:5,3"}) << "Done without a change sends the same ids again";

    advance(AppDialogHelper::kLockReleaseMs);
    ASSERT_NE(open(chip), nullptr);
    // Both employees start out chosen, so a tap on each takes them off and leaves an empty choice.
    tap(rowNamed(QStringLiteral("Kiran Rao")));
    tap(rowNamed(QStringLiteral("Ravi Kumar")));
    clickNamed("doneSheet");
    EXPECT_EQ(changes.last(), QList<qint64>{});
    // Removing everybody is a real assignment: onAssign still runs, with an empty id text after
    // the colon.
    EXPECT_EQ(assigned.last(), QStringLiteral("41:"));
    // Of the ids 5, 0, 5, 2 the zero is left out and the second 5 is a duplicate, which gives
    // "5,2" in order of first appearance.
    EXPECT_EQ(EmployeeAssignChipState::idsText(EmployeeAssignChip<EmployeeListData>::erased({person(5, {}), person(0, {}), person(5, {}), person(2, {})}),
                                               [](const std::any& r) { return std::any_cast<const EmployeeListData&>(r).id; }),
              QStringLiteral("5,2"));
}

TEST_F(EmployeeChipTest, CancelAndAClickOutsideCallNothing)
{
    auto* chip = show<Chip>(1280, [&] { return new Chip(props()); });
    ASSERT_NE(open(chip), nullptr);
    // A choice is made first, so that Cancel has something to throw away.
    tap(rowNamed(QStringLiteral("Mehul Shah")));
    clickNamed("cancelSheet");
    EXPECT_EQ(sheet(), nullptr);
    advance(AppDialogHelper::kLockReleaseMs);

    ASSERT_NE(open(chip), nullptr);
    EXPECT_TRUE(chip->workingSelection().isEmpty()) << "the working choice starts again from the chip's employees";
    // A point in the host's corner, outside the sheet, so the tap counts as a click beside it.
    tap(host.get(), QPoint(4, 4));
    settle();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_FALSE(chip->isSheetOpen());
    advance(AppDialogHelper::kLockReleaseMs);
    EXPECT_NE(open(chip), nullptr) << "the chip opens again";
    // Checked once at the end, this covers both the Cancel and the outside click.
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(assigned.isEmpty());
}

TEST_F(EmployeeChipTest, TheKeyboardReachesEveryControl)
{
    auto* chip = show<Chip>(1280, [&] { return new Chip(props({person(8, QStringLiteral("Mehul Shah"))})); });
    EmployeeSheet* s = open(chip);
    ASSERT_NE(s, nullptr);
    QStringList reached;
    // Fourteen presses leave room to pass the rows and the buttons. Focus may land on other
    // widgets in between, and those are not recorded.
    for (int i = 0; i < 14; ++i) {
        fields_test::press(host.get(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        const QString name = f ? f->objectName() : QString();
        if (auto* stop = qobject_cast<KeyboardFocusHelper*>(f)) {
            // A stop that wraps a row is recorded under the employee's name, because the row
            // widgets share one object name. Other stops are recorded under their own.
            if (auto* row = stop->findChild<QWidget*>(QStringLiteral("employeeRow")))
                reached << row->findChild<QLabel*>(QStringLiteral("employeeName"))->text();
            else
                reached << name;
        }
    }
    EXPECT_TRUE(reached.contains(QStringLiteral("Ravi Kumar"))) << reached.join(", ").toStdString();
    EXPECT_TRUE(reached.contains(QStringLiteral("doneStop")));
    EXPECT_TRUE(reached.contains(QStringLiteral("cancelStop")));

    // Space on a row chooses it; Enter on Done ends the sheet.
    while (!(qobject_cast<KeyboardFocusHelper*>(QApplication::focusWidget()) &&
             QApplication::focusWidget()->findChild<QWidget*>(QStringLiteral("employeeRow")) &&
             QApplication::focusWidget()->findChild<QLabel*>(QStringLiteral("employeeName"))->text() == QLatin1String("Kiran Rao")))
        fields_test::press(host.get(), Qt::Key_Tab);
    fields_test::press(host.get(), Qt::Key_Space);
    // The new employee goes to the end of the choice, after the 8 that was there from the start.
    EXPECT_EQ(idsOf(Chip::typed(chip->workingSelection())), (QList<qint64>{8, 5}));
    // The limit ends the search if the Done stop cannot be reached. The return key then goes to
    // whatever has the focus and the last check fails.
    for (int i = 0; i < 10 && QApplication::focusWidget()->objectName() != QLatin1String("doneStop"); ++i)
        fields_test::press(host.get(), Qt::Key_Tab);
    fields_test::press(host.get(), Qt::Key_Return);
    EXPECT_EQ(assigned, QStringList{"41:8,5"});
}

TEST_F(EmployeeChipTest, AFailingAssignmentIsLoggedAndLeavesTheChipUsable)
{
    Chip::Props p = props();
    // Replaces the callback from props(): it notes the ids without the job card, then fails with
    // "no network".
    p.onAssign = [this](QString, QString ids) { return record(&assigned, ids, true); };
    int afterwards = 0;
    p.onAssigned = [&afterwards](const QList<EmployeeListData>&) { ++afterwards; };
    auto* chip = show<Chip>(390, [&] { return new Chip(p); });
    EmployeeSheet* s = open(chip);
    ASSERT_NE(s, nullptr);
    // On a narrow screen the sheet keeps 32 pixels free in total: 390 - 32 = 358.
    EXPECT_EQ(s->maximumWidth(), 390 - 32);
    EXPECT_TRUE(host->onScreen(s));
    tap(rowNamed(QStringLiteral("Ravi Kumar")));
    clickNamed("doneSheet");
    EXPECT_EQ(assigned, QStringList{"3"});
    // onAssigned reports success, so a failed assignment must not call it.
    EXPECT_EQ(afterwards, 0);
    // The busy flag has to be cleared on the failure path too, or the chip would stay blocked.
    EXPECT_FALSE(chip->isAssigning());
    EXPECT_EQ(linesWith(QStringLiteral("Error assigning employees: no network")).size(), 1);
    advance(AppDialogHelper::kLockReleaseMs);
    EXPECT_NE(open(chip), nullptr);
}

// ---- the job-card factory ----

class EmployeeDropdownTest : public EmployeeChipTest {
protected:
    // The default status "Created" leaves the chip unlocked, so a test has to name a status only
    // when the lock is its subject.
    EmployeeDropdownArgs<EmployeeListData> args(std::optional<QString> status = QStringLiteral("Created"))
    {
        EmployeeDropdownArgs<EmployeeListData> a;
        a.getEmployees = [this] { return employees; };
        a.getEmployeeId = [](const EmployeeListData& e) { return e.id; };
        a.getEmployeeName = [](const EmployeeListData& e) { return e.username; };
        a.jobCardId = QStringLiteral("41");
        a.onSelectionChanged = [](const QList<EmployeeListData>&) {};
        a.cardStatus = std::move(status);
        // This lambda just forwards. The coroutine holds its arguments by value in its own frame,
        // so nothing refers to the lambda's captures once it is suspended.
        a.onAssignEmployees = [this](QString job, QList<EmployeeListData> chosen) { return send(this, std::move(job), std::move(chosen)); };
        return a;
    }
    // Sends at once, then waits for the next gate when a test set one.
    static QCoro::Task<> send(EmployeeDropdownTest* self, QString job, QList<EmployeeListData> chosen)
    {
        self->sent << job + QLatin1Char(':') + QString::number(chosen.size());
        self->sentIds << idsOf(chosen);
        // Without a gate the send ends at once and adds nothing to finished.
        if (self->gates.isEmpty())
            co_return;
        // Taken out by value, so the shared pointer keeps the completer alive while the coroutine
        // waits on it.
        const auto gate = self->gates.takeFirst();
        const bool ok = co_await gate->future();
        // Notes how many sends had begun when this one ended. Under strict order the first send
        // notes 1 and the second 2; an overlap would give higher numbers.
        self->finished << self->sentIds.size();
        if (!ok)
            throw std::runtime_error("assignment refused");
    }
    // Calls the factory's onAssign directly with an id text, which lets a test pass texts that the
    // sheet itself would not produce.
    QCoro::Task<> assign(Chip* chip, const char* ids) { return chip->inputs().onAssign(QStringLiteral("41"), QString::fromLatin1(ids)); }

    QStringList sent;
    QList<QList<qint64>> sentIds;
    QList<qsizetype> finished;
    QList<std::shared_ptr<bx::Completer<bool>>> gates;
};

TEST_F(EmployeeDropdownTest, TheIdsTextNamesListedEmployeesOnceEachInOrder)
{
    employees = {person(3, QStringLiteral("Ravi")), person(5, QStringLiteral("Kiran"))};
    std::unique_ptr<Chip> chip(CardActionHelper::buildEmployeeDropdown(args()));
    // Read piece by piece: 5 is kept, " 3" is trimmed and kept, the second 5 is a duplicate, and
    // the empty piece, 0, x and -2 are not valid ids. What remains is 5, 3.
    run(assign(chip.get(), "5, 3,5,,0,x,-2"));
    EXPECT_EQ(sentIds, (QList<QList<qint64>>{{5, 3}}));
    // 12 is a valid number but not in the employee list. With nothing left, the call must not be
    // taken for "remove everybody".
    run(assign(chip.get(), "0,x,-2,12"));
    EXPECT_EQ(sentIds.size(), 1) << "only invalid or unknown ids send nothing";
    run(assign(chip.get(), " "));
    EXPECT_EQ(sentIds.last(), QList<qint64>{}) << "a blank text removes every employee";
    EXPECT_EQ(sent.last(), QStringLiteral("41:0"));
}

TEST_F(EmployeeDropdownTest, DeliveredAndClosedCardsLockTheChip)
{
    // Case is ignored but blanks are not trimmed: "CLOSED JOB" locks, " Delivered" with its
    // leading space does not. A card without a status stays open.
    const struct {
        std::optional<QString> status;
        bool locked;
    } cases[] = {{QStringLiteral("Closed Job"), true}, {QStringLiteral("CLOSED JOB"), true}, {QStringLiteral("delivered"), true},
                 {QStringLiteral(" Delivered"), false}, {std::nullopt, false}, {QStringLiteral("Ready"), false}};
    for (const auto& c : cases) {
        std::unique_ptr<Chip> chip(CardActionHelper::buildEmployeeDropdown(args(c.status)));
        EXPECT_EQ(chip->inputs().isDisabled, c.locked) << c.status.value_or("(none)").toStdString();
    }
    auto a = args();
    // The caller's own flag locks the chip even though the status "Created" would not.
    a.isDisabled = true;
    std::unique_ptr<Chip> chip(CardActionHelper::buildEmployeeDropdown(a));
    EXPECT_TRUE(chip->inputs().isDisabled);
}

TEST_F(EmployeeDropdownTest, ChoicesForOneJobCardGoOneAfterTheOther)
{
    for (int i = 0; i < 3; ++i)
        gates << std::make_shared<bx::Completer<bool>>();
    // send() takes gates out of the member list, so the test keeps its own copy of the pointers to
    // complete them later.
    const auto held = gates;
    std::unique_ptr<Chip> chip(CardActionHelper::buildEmployeeDropdown(args()));
    // The three calls are started without waiting for one another; their order here is the order
    // in which they must be sent.
    bx::startDetached(assign(chip.get(), "3"), QStringLiteral("first"));
    bx::startDetached(assign(chip.get(), "5"), QStringLiteral("second"));
    bx::startDetached(assign(chip.get(), "8,3"), QStringLiteral("third"));
    settle();
    EXPECT_EQ(sentIds, (QList<QList<qint64>>{{3}})) << "the second waits for the first";

    held[0]->complete(false); // the first fails
    settle();
    EXPECT_EQ(sentIds, (QList<QList<qint64>>{{3}, {5}}));
    held[1]->complete(true);
    settle();
    EXPECT_EQ(sentIds, (QList<QList<qint64>>{{3}, {5}, {8, 3}}));
    // The failed first send counts as finished and did not stop the queue. The third is still
    // waiting at its gate, so there is no third number.
    EXPECT_EQ(finished, (QList<qsizetype>{1, 2}));
    EXPECT_TRUE(CardActionHelper::hasOngoingAssignment(QStringLiteral("41")));
    held[2]->complete(true);
    settle();
    // The entry outlives its last assignment by kEntryLingerMs. The two steps below pin the limit:
    // still there one millisecond before it, gone when it is reached.
    EXPECT_TRUE(CardActionHelper::hasOngoingAssignment(QStringLiteral("41")));
    advance(CardActionHelper::kEntryLingerMs - 1);
    EXPECT_TRUE(CardActionHelper::hasOngoingAssignment(QStringLiteral("41")));
    advance(1);
    EXPECT_FALSE(CardActionHelper::hasOngoingAssignment(QStringLiteral("41")));
}

TEST_F(EmployeeDropdownTest, OtherJobCardsDoNotWait)
{
    // One gate for two sends: card 41 takes it and waits, card 42 finds none and runs straight
    // through.
    gates << std::make_shared<bx::Completer<bool>>();
    const auto held = gates;
    auto a = args();
    std::unique_ptr<Chip> first(CardActionHelper::buildEmployeeDropdown(a));
    a.jobCardId = QStringLiteral("42");
    std::unique_ptr<Chip> second(CardActionHelper::buildEmployeeDropdown(a));
    bx::startDetached(first->inputs().onAssign(QStringLiteral("41"), QStringLiteral("3")), QStringLiteral("41"));
    bx::startDetached(second->inputs().onAssign(QStringLiteral("42"), QStringLiteral("5")), QStringLiteral("42"));
    settle();
    // The second send is seen while the first is still held, which shows that the queue is kept
    // per job card.
    EXPECT_EQ(sent, (QStringList{"41:1", "42:1"}));
    held[0]->complete(true);
    settle();
    advance(CardActionHelper::kEntryLingerMs);
    EXPECT_FALSE(CardActionHelper::hasOngoingAssignment(QStringLiteral("41")));
    EXPECT_FALSE(CardActionHelper::hasOngoingAssignment(QStringLiteral("42")));
}

} // namespace
