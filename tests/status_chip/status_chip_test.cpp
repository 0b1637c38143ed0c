// The status chip: colours and looks, the picker and what a pick or a recall calls, the
// builders' tables and lock rules, and the lead chips' login type.

#include "app/utils/helper/session_cleanup.h"
#include "app/widget/chips/status_dropdown_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "tests/status_chip/status_chip_test_support.h"

#include <gtest/gtest.h>

using namespace chip_test;

namespace {

// Recorder for what a chip calls back. Each callback holds a pointer to this object, so it may
// only run while the object is alive.
struct Calls {
    QStringList selected;
    QStringList applied;
    QStringList recalled;
    bool failSelect = false;

    // A static coroutine taking everything by value: the arguments are copied into the coroutine
    // frame and stay valid after the calling lambda has returned. With failSelect set, it stands
    // for a server that refuses the change.
    static QCoro::Task<> select(Calls* self, QString id, QString status)
    {
        // Recorded before the throw, so a failed pick still leaves its entry, such as
        // "4=Inactive". Tests can then tell "asked and failed" from "never asked".
        self->selected << id + QLatin1Char('=') + status;
        if (self->failSelect)
            throw std::runtime_error("server down");
        co_return;
    }
    static QCoro::Task<> recall(Calls* self, QString id)
    {
        self->recalled << id;
        co_return;
    }
    // The lambda is a plain function that starts select() and returns its task. Were the lambda
    // itself the coroutine, its captured pointer would be lost once the lambda object was
    // destroyed.
    StatusDropdownHelper::Selected onSelected()
    {
        return [this](QString id, QString status) { return select(this, std::move(id), std::move(status)); };
    }
    // Unlike the other two callbacks this one is synchronous and gets only the status. An entry in
    // applied means that the chip went on after the change or recall.
    StatusDropdownHelper::Applied onApplied()
    {
        return [this](const QString& status) { applied << status; };
    }
    StatusDropdownHelper::Recall onRecall()
    {
        return [this](QString id) { return recall(this, std::move(id)); };
    }
};

class StatusDropDownChipTest : public ChipTest {
protected:
    StatusPickerDialog* picker() const { return host->visible<StatusPickerDialog>(QStringLiteral("statusPicker")); }
    // Taps the chip and runs the clock past its opening delay. Null therefore means that the chip
    // refused to open a picker, not that it was still waiting.
    StatusPickerDialog* open(StatusDropDownChip* chip)
    {
        tap(chip);
        advance(StatusDropDownChip::kOpenDelayMs);
        return picker();
    }
    // The match is exact, including case, and the result is null when the picker has no such row.
    static StatusTile* tile(StatusPickerDialog* p, const QString& value)
    {
        for (StatusTile* t : p->tiles()) {
            if (t->value() == value)
                return t;
        }
        return nullptr;
    }
    Calls calls;
};

// The status comes in upper case, so the lock and the colours must not depend on case. The same
// card is checked on a narrow and a wide host, where the pill takes different looks and colours.
TEST_F(StatusDropDownChipTest, ADeliveredGarageCardIsLockedInBothLooks)
{
    for (const int width : {390, 1280}) {
        SCOPED_TRACE(width);
        auto* chip = show<StatusDropDownChip>(width, [&] {
            return StatusDropdownHelper::buildJobCardStatusDropdown(QStringLiteral("DELIVERED"), QStringLiteral("7"), calls.onRecall(),
                                                                   calls.onSelected());
        });
        EXPECT_TRUE(chip->isLocked());
        if (width == 390) {
            EXPECT_EQ(chip->look(), StatusDropDownChip::Look::CompactPill);
            EXPECT_EQ(hex(chip->pillColors().text), "#FF757575");
        } else {
            EXPECT_EQ(chip->look(), StatusDropDownChip::Look::DesktopPill);
            const auto colors = chip->pillColors();
            EXPECT_EQ(hex(colors.border), "#FFA7F3D0");
            EXPECT_EQ(hex(colors.background), "#FFECFDF5");
            EXPECT_EQ(hex(colors.text), "#FF047857");
        }
        EXPECT_EQ(chip->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(open(chip), nullptr) << "a locked chip opens no picker";
        EXPECT_TRUE(calls.selected.isEmpty());
    }
}

// Three sources are tried in turn: the chip's own status rows, the garage job-card table, then
// defaultColor. The " accept " case shows that outer spaces and case are ignored in the lookup.
TEST_F(StatusDropDownChipTest, ColoursComeFromTheRowThenTheJobCardTableThenTheDefault)
{
    const struct {
        const char* status;
        QRgb colour;
    } appointments[] = {{"Pending", 0xFFF59E0B}, {"Accept", 0xFF388E3C}, {"Reject", 0xFF3E3C98}, {" accept ", 0xFF388E3C}};
    for (const auto& c : appointments) {
        std::unique_ptr<StatusDropDownChip> chip(
            StatusDropdownHelper::buildAppointmentStatusDropdown(QStringLiteral("3"), QString::fromLatin1(c.status), {}, calls.onSelected()));
        EXPECT_EQ(chip->statusColor().rgba(), c.colour) << c.status;
    }
    // "Ready" is no employee word: the garage job-card row's colour is used.
    std::unique_ptr<StatusDropDownChip> ready(
        StatusDropdownHelper::buildEmployeeStatusDropdown(QStringLiteral("Ready"), QStringLiteral("1"), {}, calls.onSelected()));
    EXPECT_EQ(ready->statusColor().rgba(), 0xFF4F46E5u);

    // "Waiting" is in neither table, so the chip falls through to the default colour, and the
    // pill's text takes it as well.
    auto* odd = show<StatusDropDownChip>(1280, [&] {
        return new StatusDropDownChip({.status = QStringLiteral("Waiting"),
                                       .statusItems = StatusListHelper::getEmployeeStatusList(),
                                       .onStatusSelected = calls.onSelected(),
                                       .defaultColor = QColor::fromRgba(0xFF123456)});
    });
    EXPECT_EQ(odd->statusColor().rgba(), 0xFF123456u);
    EXPECT_EQ(hex(odd->pillColors().text), "#FF123456");
    StatusPickerDialog* p = open(odd);
    ASSERT_NE(p, nullptr);
    // The picker shows the two employee rows and adds none for the unknown status. No tile may
    // then be marked as current.
    EXPECT_EQ(p->tiles().size(), 2);
    for (StatusTile* t : p->tiles())
        EXPECT_FALSE(t->isCurrent()) << t->value().toStdString();
}

TEST_F(StatusDropDownChipTest, TheFormFieldLookShowsTheStatusOrAnEmptyFieldUnderItsTitle)
{
    // "select status" is the placeholder, not a real status, even in lower case. The field stays
    // empty, and the title serves both as label and as hint.
    std::unique_ptr<StatusDropDownChip> empty(new StatusDropDownChip(
        {.status = QStringLiteral("select status"), .statusItems = StatusListHelper::getVehicleSaleExtraStatusList(),
         .title = QStringLiteral("Vehicle Status"), .isFormField = true, .hasError = true}));
    ASSERT_NE(empty->field(), nullptr);
    EXPECT_EQ(empty->look(), StatusDropDownChip::Look::FormField);
    EXPECT_EQ(empty->field()->text(), QString());
    EXPECT_EQ(empty->field()->props().label, QStringLiteral("Vehicle Status"));
    EXPECT_EQ(empty->field()->props().hint, QStringLiteral("Vehicle Status"));
    EXPECT_TRUE(empty->field()->props().isError);

    // No title is given here, so the label falls back to "Status". A real status is shown as the
    // field's text.
    std::unique_ptr<StatusDropDownChip> set(new StatusDropDownChip(
        {.status = QStringLiteral("Sold"), .statusItems = StatusListHelper::getVehicleSaleExtraStatusList(), .isDisabled = true, .isFormField = true}));
    EXPECT_EQ(set->field()->text(), QStringLiteral("Sold"));
    EXPECT_EQ(set->field()->props().label, QStringLiteral("Status"));
    EXPECT_TRUE(set->field()->props().isDisabled);
}

// The two limits fall on different sides of 600. Columns go from 3 to 4 at 600 itself, while the
// width is still the host's less 32 there (600 - 32 = 568) and takes the fixed 540 only from 601.
TEST_F(StatusDropDownChipTest, ThePickerIsCompactBelow600Pixels)
{
    EXPECT_EQ(StatusPickerDialog::columnsFor(600), 4);
    EXPECT_EQ(StatusPickerDialog::maxWidthFor(600), 568);
    EXPECT_EQ(StatusPickerDialog::columnsFor(599), 3);
    EXPECT_EQ(StatusPickerDialog::maxWidthFor(599), 567);
    EXPECT_EQ(StatusPickerDialog::maxWidthFor(601), 540);
    // The same numbers again, now read from a picker opened on a host of that width, to show that
    // the dialog really uses the two static functions' results.
    for (const auto& [width, columns, dialogWidth] : {std::tuple{600, 4, 568}, std::tuple{599, 3, 567}, std::tuple{1280, 4, 540}}) {
        SCOPED_TRACE(width);
        auto* chip = show<StatusDropDownChip>(width, [&] {
            return StatusDropdownHelper::buildJobCardStatusDropdown(QStringLiteral("Created"), QStringLiteral("7"), {}, calls.onSelected());
        });
        StatusPickerDialog* p = open(chip);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->columns(), columns);
        EXPECT_EQ(p->maximumWidth(), dialogWidth);
        // The figure is an upper bound, so a picker with little content may be narrower.
        EXPECT_LE(p->width(), dialogWidth);
        EXPECT_TRUE(host->onScreen(p));
        EXPECT_TRUE(tile(p, QStringLiteral("Created"))->isCurrent());
        AppDialogHelper::close(p);
        // Time must pass the dialog helper's release delay before the next round opens its picker.
        // The other tests that open a picker twice wait in the same way.
        advance(AppDialogHelper::kLockReleaseMs);
    }
}

// One chip goes through three kinds of tap: a disabled row, the current row and a different row.
// Only the last may reach the callbacks.
TEST_F(StatusDropDownChipTest, PickingCallsTheOwnerAndTheCurrentTileCallsNothing)
{
    auto* chip = show<StatusDropDownChip>(1280, [&] {
        return StatusDropdownHelper::buildShopJobCardStatusDropdown(QStringLiteral("In Progress"), QStringLiteral("12"), calls.onRecall(),
                                                                   calls.onApplied(), calls.onSelected());
    });
    StatusPickerDialog* p = open(chip);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->recallTile(), nullptr) << "only a cancelled card can be recalled";
    // The disabled rows are shown but ignore clicks.
    for (const char* locked : {"Awaiting Customer Pickup", "Closed Job"}) {
        StatusTile* t = tile(p, QString::fromLatin1(locked));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isDisabledTile());
        tap(t);
        // This chip has no onDisabledTapped handler, so the tap leaves the same picker open. With
        // a handler the picker closes, as the next test shows.
        EXPECT_EQ(picker(), p) << locked;
    }
    // Picking the status the card already has counts as finished: the picker closes, but nothing
    // is sent or applied.
    tap(tile(p, QStringLiteral("In Progress")));
    settle();
    EXPECT_EQ(picker(), nullptr);
    EXPECT_TRUE(calls.selected.isEmpty());
    EXPECT_TRUE(calls.applied.isEmpty());

    advance(AppDialogHelper::kLockReleaseMs);
    p = open(chip);
    ASSERT_NE(p, nullptr);
    tap(tile(p, QStringLiteral("In Testing")));
    settle();
    // The owner gets id and status together, while the applied callback gets the status alone.
    // Both lists hold one entry, so the earlier taps left no trace.
    EXPECT_EQ(calls.selected, QStringList{"12=In Testing"});
    EXPECT_EQ(calls.applied, QStringList{"In Testing"});

    // The lock also holds for a lower-case "closed job".
    std::unique_ptr<StatusDropDownChip> closed(StatusDropdownHelper::buildShopJobCardStatusDropdown(
        QStringLiteral("closed job"), QStringLiteral("12"), {}, calls.onApplied(), calls.onSelected(), false));
    EXPECT_TRUE(closed->isLocked());
}

TEST_F(StatusDropDownChipTest, ADisabledTileIsNeverPickedButItsOwnerHearsOfTheTap)
{
    QStringList heard;
    auto* chip = show<StatusDropDownChip>(1280, [&] {
        // The handler appends to a local list by reference, so the list has to outlive every tap
        // made in this test.
        return StatusDropdownHelper::buildJobCardStatusDropdown(
            QStringLiteral("Ready"), QStringLiteral("11"), calls.onRecall(), calls.onSelected(),
            {.onDisabledTapped = [&heard](const QString& id, const QString& status) { heard << id + QLatin1Char('=') + status; }});
    });
    for (const char* locked : {"Delivered", "Rework"}) {
        // The picker is opened anew for each row because a tap on a disabled tile closes it when a
        // handler is set.
        StatusPickerDialog* p = open(chip);
        ASSERT_NE(p, nullptr) << locked;
        StatusTile* t = tile(p, QString::fromLatin1(locked));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isDisabledTile());
        tap(t);
        settle();
        EXPECT_EQ(picker(), nullptr) << "the picker closes before the owner leads on";
        advance(AppDialogHelper::kLockReleaseMs);
    }
    EXPECT_EQ(heard, (QStringList{"11=Delivered", "11=Rework"}));
    EXPECT_TRUE(calls.selected.isEmpty()) << "a disabled status is never handed over as picked";
    EXPECT_TRUE(calls.applied.isEmpty());

    // By the keyboard too.
    StatusPickerDialog* p = open(chip);
    ASSERT_NE(p, nullptr);
    // activate() is called directly, without a mouse event, and must take the same path as a tap.
    // The count goes from 2 to 3.
    tile(p, QStringLiteral("Delivered"))->activate();
    settle();
    EXPECT_EQ(heard.size(), 3);
}

// select() records the pick and then throws. The chip must catch the exception, log its text once
// and leave the applied callback alone.
TEST_F(StatusDropDownChipTest, AFailedChangeIsLoggedAndNotApplied)
{
    calls.failSelect = true;
    auto* chip = show<StatusDropDownChip>(390, [&] {
        return StatusDropdownHelper::buildEmployeeStatusDropdown(QStringLiteral("Active"), QStringLiteral("4"), calls.onApplied(), calls.onSelected());
    });
    StatusPickerDialog* p = open(chip);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->columns(), 3);
    tap(tile(p, QStringLiteral("Inactive")));
    settle();
    EXPECT_EQ(calls.selected, QStringList{"4=Inactive"});
    EXPECT_TRUE(calls.applied.isEmpty());
    EXPECT_EQ(linesWith(QStringLiteral("Error changing status: server down")).size(), 1);
}

// Both spellings are covered: "Canceled" on the garage card and "Cancelled" on the shop card. A
// recall goes through its own callback and must not also be reported as a pick.
TEST_F(StatusDropDownChipTest, ACancelledCardCanBeRecalled)
{
    auto* garage = show<StatusDropDownChip>(1280, [&] {
        return StatusDropdownHelper::buildJobCardStatusDropdown(QStringLiteral("Canceled"), QStringLiteral("9"), calls.onRecall(), calls.onSelected());
    });
    StatusPickerDialog* p = open(garage);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->recallTile(), nullptr);
    tap(p->recallTile());
    settle();
    EXPECT_EQ(calls.recalled, QStringList{"9"});
    EXPECT_TRUE(calls.selected.isEmpty());
    EXPECT_TRUE(calls.applied.isEmpty());
    advance(AppDialogHelper::kLockReleaseMs);

    auto* shop = show<StatusDropDownChip>(1280, [&] {
        return StatusDropdownHelper::buildShopJobCardStatusDropdown(QStringLiteral("Cancelled"), QStringLiteral("10"), calls.onRecall(),
                                                                   calls.onApplied(), calls.onSelected());
    });
    p = open(shop);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->recallTile(), nullptr);
    // This checks only that a picture was produced, not what it looks like.
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("status_chip/recall_picker_1280")).size() > 0);
    tap(p->recallTile());
    settle();
    EXPECT_EQ(calls.recalled, (QStringList{"9", "10"}));
    // The shop chip also reports the status the card has after a recall, "New Lead". The garage
    // builder was given no applied callback, so this is the only entry.
    EXPECT_EQ(calls.applied, QStringList{"New Lead"});

    // Without its own test a chip recalls "canceled" and "cancelled" only.
    EXPECT_TRUE(StatusDropDownChip::isRecallShown({.status = QStringLiteral("CANCELLED"), .onRecall = calls.onRecall()}));
    EXPECT_FALSE(StatusDropDownChip::isRecallShown({.status = QStringLiteral("Ready"), .onRecall = calls.onRecall()}));
    // The status alone is not enough: without an onRecall callback there is nothing to call, so no
    // recall tile is offered. The two lines above vary the status while the callback is set.
    EXPECT_FALSE(StatusDropDownChip::isRecallShown({.status = QStringLiteral("Canceled")}));
}

TEST_F(StatusDropDownChipTest, OrderChipsOfferOnlyTheAllowedRows)
{
    // The word final is special in C++ only in certain positions, so it is a valid variable name
    // here.
    for (const char* final : {"Cancelled", "Returned", "Replacement"}) {
        std::unique_ptr<StatusDropDownChip> chip(
            StatusDropdownHelper::buildOrderStatusDropdown(QString::fromLatin1(final), {}, calls.onSelected(), QStringLiteral("1")));
        EXPECT_TRUE(chip->isLocked()) << final;
    }
    // An empty status is replaced by the placeholder "Select Status". The chip stays open to
    // change but offers only the two rows a new order may take.
    std::unique_ptr<StatusDropDownChip> fresh(StatusDropdownHelper::buildOrderStatusDropdown(QString(), {}, calls.onSelected(), QStringLiteral("1")));
    EXPECT_FALSE(fresh->isLocked());
    EXPECT_EQ(fresh->props().status, QStringLiteral("Select Status"));
    EXPECT_EQ(fresh->titleText(), QStringLiteral("Update Order Status"));
    EXPECT_EQ(valuesOf(fresh->props().statusItems), (QStringList{"Order Placed", "Cancelled"}));
    // Red is passed as the row colour so that it would stand out if used. The placeholder has its
    // own grey on the desktop pill, and a fully transparent background on the compact one.
    EXPECT_EQ(hex(StatusDropDownChip::desktopPillColors(fresh->props().status, Qt::red).text), "#FF64748B");
    EXPECT_EQ(StatusDropDownChip::compactPillColors(QStringLiteral("Select Status"), Qt::red).background.alpha(), 0);
}

TEST_F(StatusDropDownChipTest, NoPickerWhileAnotherDialogIsOpen)
{
    auto* chip = show<StatusDropDownChip>(1280, [&] {
        return StatusDropdownHelper::buildJobCardStatusDropdown(QStringLiteral("Created"), QStringLiteral("7"), {}, calls.onSelected());
    });
    auto* other = new QWidget;
    other->setObjectName(QStringLiteral("otherDialog"));
    other->setFixedSize(200, 100);
    // A QPointer turns null when its widget is destroyed, so the clean-up at the end cannot touch
    // a dialog that has already gone.
    const QPointer<QWidget> shown(other);
    // Started detached so that the test can go on while the dialog is open, instead of waiting for
    // its result.
    bx::startDetached(AppDialogHelper::getDialog(other), QStringLiteral("other dialog"));
    settle();
    // The check below means something only if the other dialog is really up, so the test stops
    // here if it is not.
    ASSERT_NE(host->visible(QStringLiteral("otherDialog")), nullptr);
    // The keyboard's activation: a click would land on the other dialog's barrier.
    chip->tap();
    advance(StatusDropDownChip::kOpenDelayMs);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_NE(host->visible(QStringLiteral("otherDialog")), nullptr);
    if (shown)
        AppDialogHelper::close(shown);
    settle();
}

// Words in the status win over the row's colour, whatever their case. Of these cases only "Ready"
// has no such word and keeps the row colour, #FF8B5CF6.
TEST_F(StatusDropDownChipTest, KeywordColoursOfTheDesktopPill)
{
    const QColor row = QColor::fromRgba(0xFF8B5CF6);
    const struct {
        const char* status;
        const char* text;
    } cases[] = {{"Closed Job", "#FF047857"}, {"Parts Pending", "#FFC2410C"}, {"New Lead", "#FFC2410C"}, {"In Process", "#FF1D4ED8"},
                 {"in progress", "#FF1D4ED8"}, {"In Bodywork", "#FFB45309"}, {"Ready", "#FF8B5CF6"}};
    for (const auto& c : cases)
        EXPECT_EQ(hex(StatusDropDownChip::desktopPillColors(QString::fromLatin1(c.status), row).text), c.text) << c.status;
    // The tolerance leaves room for rounding of the alpha value: 0.08 in eight bits is 20/255,
    // about 0.0784.
    EXPECT_NEAR(StatusDropDownChip::desktopPillColors(QStringLiteral("Ready"), row).background.alphaF(), 0.08, 0.005);
    EXPECT_NEAR(StatusDropDownChip::desktopPillColors(QStringLiteral("Ready"), row).border.alphaF(), 0.2, 0.005);
}

// ---- lead chips ----

class LeadChipTest : public StatusDropDownChipTest {
protected:
    // The login type is remembered outside the chips, so one test's value would reach the next. It
    // is forgotten both before and after each test.
    void SetUp() override
    {
        StatusDropDownChipTest::SetUp();
        StatusDropdownHelper::forgetLeadLoginType();
    }
    void TearDown() override
    {
        StatusDropdownHelper::forgetLeadLoginType();
        StatusDropDownChipTest::TearDown();
    }
    // Reads only the holder's direct children. Qt keeps children in the order they were added, so
    // the last is the newest even while a replaced chip still waits to be deleted. With no chip
    // the list is empty.
    static QStringList offered(QWidget* holder)
    {
        // The newest chip: the one the holder shows once the old one is gone.
        const auto chips = holder->findChildren<StatusDropDownChip*>(QString(), Qt::FindDirectChildrenOnly);
        return chips.isEmpty() ? QStringList() : valuesOf(chips.last()->props().statusItems);
    }
    // Returns the holder, not the chip, because the chip inside is replaced once the login type is
    // known. The caller owns the result.
    QWidget* leadChip()
    {
        return StatusDropdownHelper::buildLeadStatusDropdown(QStringLiteral("New Lead"), false, false, false, QStringLiteral("5"), {}, calls.onSelected());
    }
};

TEST_F(LeadChipTest, TheRolesTableFollowsOnceTheLoginTypeIsKnown)
{
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage")));
    // The read counter is a running total, so the test compares the difference and not the value
    // itself.
    const int readsBefore = StatusDropdownHelper::leadLoginTypeReads();
    std::vector<std::unique_ptr<QWidget>> chips;
    // All ten are built before settle() lets any pending read finish. They have to share one read,
    // which the count below confirms.
    for (int i = 0; i < 10; ++i)
        chips.emplace_back(leadChip());
    // The chip each holder made first, before the login type was known (it goes once replaced).
    const auto initial = chips.front()->findChildren<StatusDropDownChip*>(QString(), Qt::FindDirectChildrenOnly);
    // The first chips must be looked at before settle(), since these pointers may dangle once the
    // chips are replaced. Until the login type is known they offer the general five-row table.
    ASSERT_FALSE(initial.isEmpty());
    EXPECT_EQ(valuesOf(initial.first()->props().statusItems), (QStringList{"New", "Contacted", "Qualified", "Converted", "Lost"}));
    settle();
    for (const auto& chip : chips)
        EXPECT_EQ(offered(chip.get()).size(), 10) << "the garage lead table";
    EXPECT_EQ(StatusDropdownHelper::leadLoginTypeReads() - readsBefore, 1);
    auto* field = chips.front()->findChild<StatusDropDownChip*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->look(), StatusDropDownChip::Look::FormField);
}

TEST_F(LeadChipTest, TheNextSessionsLeadChipReadsItsOwnLoginType)
{
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage")));
    std::unique_ptr<QWidget> first(leadChip());
    settle();
    EXPECT_EQ(offered(first.get()).size(), 10);

    // Sign-out, then a shop owner signs in.
    SessionCleanup::clearControllers(SessionCleanup::Reason::SignOut);
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("shop")));
    std::unique_ptr<QWidget> second(leadChip());
    settle();
    EXPECT_EQ(offered(second.get()), valuesOf(StatusListHelper::getShopLeadStatusList()));

    // A switch of role within the session (the stored type changes) is read as well.
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("customer")));
    std::unique_ptr<QWidget> third(leadChip());
    settle();
    // Five is also the length of the table a chip starts with, "New" to "Lost".
    EXPECT_EQ(offered(third.get()).size(), 5);
}

} // namespace

// A status column narrower than the pill takes the smaller caption sizes first; only then is the
// text cut, and the whole status is the tooltip.
TEST_F(StatusDropDownChipTest, ANarrowPillShrinksItsTextBeforeCuttingIt)
{
    auto chip = std::make_unique<StatusDropDownChip>(StatusDropDownChip::Props{.status = QStringLiteral("Not Connected")});
    // The width the whole text needs at its normal size. The cases are set against it, so they do
    // not depend on the font's exact measurements.
    const int full = chip->sizeHint().width();
    // What to expect at one width: whole means that the full text is shown, smaller that its size
    // is below the normal 13 pixels.
    struct Case {
        int width;
        bool whole;
        bool smaller;
    };
    // The three stages in order: at full width nothing changes, 12 pixels less is made up by
    // smaller text alone, and at 60 the text is both smaller and cut.
    for (const Case& k : {Case{full, true, false}, Case{full - 12, true, true}, Case{60, false, true}}) {
        SCOPED_TRACE(k.width);
        chip->resize(k.width, chip->sizeHint().height());
        EXPECT_EQ(chip->shownText() == QStringLiteral("Not Connected"), k.whole) << chip->shownText().toStdString();
        EXPECT_EQ(chip->shownPixelSize() < 13, k.smaller);
        // Paints the chip although it was never shown, so the tooltip is read after a paint at
        // this width. It must be empty as long as the text is whole.
        chip->grab();
        EXPECT_EQ(chip->toolTip(), k.whole ? QString() : QStringLiteral("Not Connected"));
    }
    // The chip still has the last case's width of 60 here. U+2026 is the single ellipsis
    // character, not three dots.
    EXPECT_TRUE(chip->shownText().endsWith(QChar(0x2026))) << "a cut text says so";
}
