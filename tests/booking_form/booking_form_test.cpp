// The customer's booking form: the garage and draft pickers above the card body, the drafts
// read when it opens, a draft started from within the booking, and the booking's submit.

#include "tests/selection_cards/selection_cards_test_support.h"

#include "app/widget/cards/sales/sales_garage_card.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"
#include "app/widget/screen/jobsheet/user/booking/garage_selection_widget.h"
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/user/ui/user_job_sheet_form.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "platform/navigation/overlay_tracker.h"

using namespace selection_cards_test;

namespace {

// The two drafts differ on purpose. 901 names garage 3, which is among the twelve garages served,
// so choosing it can pick the garage as well. 902 has a blank vehicle and no garage, so a booking
// with it needs a garage chosen separately.
constexpr const char* kDrafts = R"({"status":1,"jobsheet_list":[
    {"id":901,"vehicle_number":"MH12AB1234","vehicle_name":"Swift","service_name":"General Service","garage_shop_id":3,"garage_shop_name":"Garage 3"},
    {"id":902,"vehicle_number":"","vehicle_name":"","complaints":[{"id":1},{"id":2}]}]})";

std::string garages(int count)
{
    ordered_json rows = ordered_json::array();
    // Ids start at 1 while list positions start at 0, so the garage at index 4 is id 5.
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"id", i},
                        {"business_name", "Garage " + std::to_string(i)},
                        {"business_city", "Pune"},
                        {"business_state", "Maharashtra"},
                        {"distance_km", "1." + std::to_string(i)},
                        {"business_location", "Road " + std::to_string(i)},
                        {"category_name", "Garage Owner"},
                        {"sub_category_name", "Car Garage"},
                        {"business_service", {{{"service_name", "Oil Change"}}, {{"service_name", "Car Wash"}}}},
                        {"garage_reviews", {{{"rating", "4"}}, {{"rating", "5"}}}}});
    return ordered_json{{"status", 1}, {"garage", rows}, {"total_page", 1}}.dump();
}

// A text field of a multipart or form request.
std::string fieldOf(const bx::test::ReceivedRequest& request, const char* name)
{
    // A multipart part is looked for first; a null part means the value is read as an ordinary
    // form field instead.
    const bx::test::MultipartPart* part = request.part(name);
    return part ? part->content : request.formField(name);
}

// Holds one booking controller that outlives the forms opened on it, so what a form or a press
// leaves in the controller is still there for the next form unless resetForm() is called.
class BookingFormTest : public SelectionCardTest {
protected:
    void SetUp() override
    {
        SelectionCardTest::SetUp();
        setRole("customer");
        // The replies are in place before the controllers exist, because the garage fetch below
        // and the opening form both send requests that need an answer.
        server.reply("POST", "user_garage_list", FakeReply::json(garages(12)));
        server.reply("POST", "customer_job_draft_list", FakeReply::json(kDrafts));
        home = new GenericUserHomeController;
        booking = new UserJobSheetController(home);
        // Run to its end here, so the garage list is filled before a form shows its picker.
        bx::test::run(booking->fetchGarages());
        // The list is declared complete by hand. The canned reply does not depend on the page
        // asked for, so one more page would bring the same twelve garages again.
        home->garageHasMore.set(false);
    }
    void TearDown() override
    {
        // The teardown goes from user to used: first the window with the form, which was given
        // booking, then booking, then the home controller booking was built on.
        host.reset();
        settle();
        // A draft's controller sits in the registry under this tag, not in the fixture. One left
        // behind by a test that stopped with the draft form open would be found by the next test.
        bx::remove<UserJobSheetController>(QString::fromLatin1(UserJobSheetForm::kDraftCreateTag), true);
        delete booking;
        delete home;
        SelectionCardTest::TearDown();
    }
    UserJobSheetForm* openBooking(QSize size = {1280, 900})
    {
        host = std::make_unique<ScreenHost>(size);
        // A page under the booking, as the customer home is.
        host->push([] { return new QWidget; }, QStringLiteral("/customer"));
        settle();
        // The cast gives null when the pushed page is of another type, so the tests assert on form
        // before using it.
        form = qobject_cast<UserJobSheetForm*>(
            host->push([this] { return new UserJobSheetForm(booking, {.isAppointment = true}); }, QStringLiteral("/bookAppointment")));
        settle();
        return form;
    }
    // Once the form is deleted the QPointer reads null while the plain page below is current, so
    // the comparison is false without touching the dead form.
    bool formIsShown() const { return host && host->navigator->currentPage() == form.data(); }

    GenericUserHomeController* home = nullptr;
    UserJobSheetController* booking = nullptr;
    QPointer<UserJobSheetForm> form;
};

TEST_F(BookingFormTest, TheBookingFormShowsBothPickersAboveTheCardAndReadsTheDrafts)
{
    openBooking();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "Book Appointment");
    EXPECT_TRUE(booking->appointmentMode.peek());
    EXPECT_EQ(sent("customer_job_draft_list"), 1u) << "the drafts are read when the form opens";
    ASSERT_EQ(booking->draftJobList.peek().size(), 2);
    ASSERT_NE(form->garagePicker(), nullptr);
    ASSERT_NE(form->draftPicker(), nullptr);
    EXPECT_TRUE(form->garagePicker()->isVisible());
    EXPECT_TRUE(form->draftPicker()->isVisible());
    // Both corners are mapped into the form's own coordinates, since the pickers' positions
    // relative to their parents could not be compared.
    const QPoint garageAt = form->garagePicker()->mapTo(form, QPoint());
    const QPoint draftAt = form->draftPicker()->mapTo(form, QPoint());
    EXPECT_LT(garageAt.y(), draftAt.y()) << "garages first, then drafts";
    ASSERT_NE(form->genericForm(), nullptr);
    EXPECT_EQ(form->genericForm()->submitText(), "Book Appointment");
    EXPECT_LT(draftAt.y(), form->genericForm()->submitButton()->mapTo(form, QPoint()).y());

    for (const int width : {1280, 390}) {
        host->window()->resize(width, 900);
        settle();
        const auto cards = form->garagePicker()->findChildren<SalesGarageCard*>();
        // The picker lays out five cards although twelve garages are loaded.
        ASSERT_EQ(cards.size(), 5);
        // A table row on the desktop, the stacked card in a narrow window.
        EXPECT_EQ(cards.first()->isRow(), width == 1280);
        EXPECT_LE(cards.first()->height(), width == 1280 ? 72 : 200);
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("booking_form/garage_picker_%1").arg(width)).size() > 0);
    }
    // A draft that names a garage picks the garage too.
    auto rows = form->draftPicker()->findChildren<DraftJobsheetRow*>();
    ASSERT_EQ(rows.size(), 2);
    // The first row is draft 901. Its garage_shop_id of 3 is what the garage checks below rest on:
    // it has to lead to the entry "Garage 3" of the loaded list.
    QTest::mouseClick(rows[0], Qt::LeftButton);
    pass(250);
    EXPECT_EQ(booking->selectedDraftId.peek(), "901");
    EXPECT_EQ(booking->vehicleNumberController->text(), "MH12AB1234");
    ASSERT_TRUE(booking->selectedGarage.peek());
    EXPECT_EQ(booking->selectedGarage.peek()->businessName, "Garage 3");
    ASSERT_NE(form->garagePicker()->selectedCard(), nullptr);
    for (const int width : {1280, 390}) {
        host->window()->resize(width, 900);
        settle();
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("booking_form/selected_garage_%1").arg(width)).size() > 0);
    }
}

TEST_F(BookingFormTest, ABookingNeedsAGarageAndADraftAndFailureKeepsTheForm)
{
    openBooking();
    ASSERT_NE(form, nullptr);
    // Calls the controller directly, past the form's button, so these refusals come from
    // addJobSheet itself.
    const auto press = [this] { bx::test::run(booking->addJobSheet({}, {}, std::nullopt, {}, {.context = form})); settle(); };
    press();
    EXPECT_EQ(sent("customer_garage_book_appointment"), 0u);
    EXPECT_TRUE(booking->garageError.peek());
    // Index 4 is garage id 5, the value expected later as garage_id. A garage alone is not enough;
    // the press below still sends nothing.
    booking->selectGarage(booking->homeController()->garageList.peek().at(4));
    press();
    EXPECT_EQ(sent("customer_garage_book_appointment"), 0u) << "no draft chosen";

    // Index 1 is draft 902, the one without a garage, so the garage chosen above remains the one
    // that is sent.
    booking->selectDraftJobLocally(booking->draftJobList.peek().at(1));
    struct Case {
        const char* name;
        FakeReply reply;
    };
    // Three ways to fail: a body with status 0, a body with status 1 under a 500, and a body that
    // is no JSON. The second shows that a good-looking body does not outweigh the HTTP code.
    const Case failures[] = {
        {"refused", FakeReply::json(R"({"status":0,"message":"Garage/Shop not found."})")},
        {"server error", FakeReply::json(R"({"status":1})", 500)},
        {"not JSON", FakeReply::json("<html>")},
    };
    for (const Case& c : failures) {
        server.reply("POST", "customer_garage_book_appointment", c.reply);
        const bool saved = bx::test::run(booking->addJobSheet({}, {}, std::nullopt, {}, {.context = form}));
        settle();
        EXPECT_FALSE(saved) << c.name;
        EXPECT_TRUE(formIsShown()) << c.name;
        EXPECT_TRUE(booking->selectedGarage.peek()) << c.name << ": a failed booking keeps what was chosen";
    }
    // The last of the three failed requests. It still carries garage 5 and draft 902, which shows
    // that the earlier failures did not wear away the choice.
    const auto request = server.requestsTo("/api/customer_garage_book_appointment").back();
    EXPECT_EQ(fieldOf(request, "garage_id"), "5");
    EXPECT_EQ(fieldOf(request, "draft_jobsheet_id"), "902");

    server.reply("POST", "customer_garage_book_appointment", FakeReply::json(R"({"status":1,"message":"Appointment booked successfully"})"));
    // This time the form's own submit is used. It is started detached because success closes the
    // very form it was started from; the wait below watches for that instead of the task's result.
    bx::startDetached(form->genericForm()->pressSubmit(), QStringLiteral("book"));
    pass(400);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !formIsShown(); }));
    EXPECT_FALSE(formIsShown()) << "a booking the server took closes the form";
    EXPECT_FALSE(booking->selectedGarage.peek());
    EXPECT_EQ(booking->selectedDraftId.peek(), "902") << "the chosen draft stays with the controller";
}

TEST_F(BookingFormTest, AnEmptyBookingPressSaysWhatIsMissingAndGoesBackToThePicker)
{
    for (const QSize size : {QSize(1280, 900), QSize(390, 800)}) {
        SCOPED_TRACE(size.width());
        // The controller is shared by both rounds, so marks left by the press in the wide window
        // would otherwise still be set when the narrow one opens.
        booking->resetForm();
        openBooking(size);
        ASSERT_NE(form, nullptr);
        pass(400);
        // The opened form marks what the card lacks; the garage is checked by the press.
        EXPECT_TRUE(booking->vehicleError.peek());
        EXPECT_FALSE(booking->garageError.peek());
        // The press from below, where the button is.
        if (auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("jobCardScroll")))
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        bx::startDetached(form->genericForm()->pressSubmit(), QStringLiteral("book"));
        pass(1000);
        EXPECT_EQ(sent("customer_garage_book_appointment"), 0u);
        const auto said = host->toast();
        ASSERT_TRUE(said.has_value()) << "an empty press never passes in silence";
        // The vehicle is missing as well, yet the toast names the garage: with several gaps, the
        // garage is the one reported.
        EXPECT_EQ(said->text, QStringLiteral("Please select a Garage/Shop"));
        QWidget* picker = form->garagePicker();
        ASSERT_NE(picker, nullptr);
        auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("jobCardScroll"));
        ASSERT_NE(scroll, nullptr);
        // The picker's rectangle is taken in the viewport's coordinates, where overlapping the
        // visible area is enough; the picker need not fit entirely, which matters in the narrow
        // window.
        const QRect box(picker->mapTo(scroll->viewport(), QPoint(0, 0)), picker->size());
        EXPECT_TRUE(scroll->viewport()->rect().intersects(box)) << "the garage picker is brought into view";
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("booking_form/empty_booking_%1").arg(size.width())).size() > 0);
        // The tracker is a single instance for the program, so a toast left open here could be
        // taken for the answer to the next round's press.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        host.reset();
        settle();
    }
}

TEST_F(BookingFormTest, ANewDraftOpensItsOwnFormAndTheDraftsAreReadAgainAfter)
{
    openBooking();
    ASSERT_NE(form, nullptr);
    // Opening the form has already read the drafts, so the count is remembered and the check at
    // the end is for exactly one read more.
    const size_t reads = sent("customer_job_draft_list");
    QTest::mouseClick(form->draftPicker()->findChild<QPushButton*>("newDraft"), Qt::LeftButton);
    settle();
    // The draft form works on a controller of its own, found by tag, so its non-appointment mode
    // cannot overwrite the booking's.
    auto* drafts = bx::findOrNull<UserJobSheetController>(QString::fromLatin1(UserJobSheetForm::kDraftCreateTag));
    ASSERT_NE(drafts, nullptr);
    EXPECT_NE(drafts, booking);
    EXPECT_FALSE(drafts->appointmentMode.peek());
    auto* draftForm = qobject_cast<UserJobSheetForm*>(host->navigator->currentPage());
    ASSERT_NE(draftForm, nullptr);
    EXPECT_EQ(draftForm->title(), "Draft Job Card");
    EXPECT_EQ(draftForm->garagePicker(), nullptr);
    EXPECT_EQ(draftForm->genericForm()->submitText(), "Draft Job Card");
    EXPECT_TRUE(booking->appointmentMode.peek()) << "the booking's controller keeps its mode";

    host->navigator->back();
    settle();
    // The draft form's controller is unregistered only once the form is really gone, so deferred
    // deletes are run before the registry is checked. The settle after it lets work started by the
    // deletion finish.
    feature_test::flushDeletes();
    settle();
    EXPECT_FALSE(bx::isRegistered<UserJobSheetController>(QString::fromLatin1(UserJobSheetForm::kDraftCreateTag)));
    EXPECT_EQ(sent("customer_job_draft_list"), reads + 1);
    EXPECT_TRUE(formIsShown());
}

} // namespace
