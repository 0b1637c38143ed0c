// The customer form card: the mobile rules, the locks of a self-registered customer, the extra
// phones, the typing marks, the grade chips, the tag selector and the location search.

#include "app/utils/helper/location_search_screen.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "tests/customer_picker/customer_picker_test_support.h"
#include "tests/support/screenshot.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace customer_picker_test;
using bx::test::FakeReply;

namespace {

// Exercises the customer form card through its widgets: typed keys, clicks and location results go
// in, and the controller's state or the widgets' own properties are read back. A test scripts the
// server's replies, builds the card with show(), acts on it, then peeks at the form. Card and test
// share one controller, held by the fixture, so a change made on either side is seen by the other.
// The mobile lookup waits on a clock that the test moves by hand, so no lookup is sent until the
// clock is advanced and events have run.
ordered_json selfRegistered()
{
    // City and pin code are empty while email, state, address and location hold values, so one
    // record gives both locked and editable fields.
    return ordered_json{{"id", 90},       {"username", "Kiran Rao"}, {"email", "kiran@mail.in"}, {"add_by", "user"},
                        {"city", ""},     {"state", "Gujarat"},      {"country", "India"},       {"address", "3 Park Street"},
                        {"pin_code", ""}, {"location", "Vesu"}};
}

// Holds one form and one window for a test. The card keeps using the form it was given in its
// props, so the window has to go before the form wherever either is replaced.
class CustomerSelectionCardTest : public CustomerPickerTest {
protected:
    void SetUp() override
    {
        CustomerPickerTest::SetUp();
        // The order and ids matter to the grade test: Silver comes last and has id 4. A and B are
        // plain letter grades, while Gold and Silver are names that must not be taken for a
        // letter.
        server.reply("POST", "/api/customer_grade_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":1,"name":"A","color":"#2E7D32"},{"id":2,"name":"B","color":"#1565C0"},)"
                                     R"({"id":3,"name":"Gold","color":"#FFC107"},{"id":4,"name":"Silver","color":"#FF5722"}]})"));
    }
    void TearDown() override
    {
        // Lets running requests finish while the card and form still exist, so no reply comes in
        // for an object already destroyed. The result is not checked, so a timeout here does not
        // fail the test.
        bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        // The window goes first, then pending deletes, and only then the form, because the card in
        // the window was given a plain pointer to it.
        window.reset();
        feature_test::flushDeletes();
        delete form;
        CustomerPickerTest::TearDown();
    }

    // Builds a card of the given window width and returns it once its first requests have been
    // answered. The page in the window owns the card, so the pointer is good only until the window
    // is reset or replaced.
    CustomerSelectionCard* show(int width, CustomerSelectionCard::Props props = {})
    {
        // An existing form is reused with whatever state it holds. A test that wants a fresh one
        // must delete it and set the pointer to null first.
        if (!form)
            form = new CustomerSelectionController;
        // Replaces any controller the caller put in the props, so the card writes to the same form
        // the test reads.
        props.controller = form;
        window = std::make_unique<feature_test::ScreenHost>(QSize(width, 1400));
        CustomerSelectionCard* made = nullptr;
        // The builder hands the card out through the captured variable, so it has to have run
        // before show() returns.
        window->push([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            made = new CustomerSelectionCard(props, page);
            column->addWidget(made);
            // The stretch takes the spare height of the 1400 pixel window, which leaves the card
            // at its own height at the top.
            column->addStretch(1);
            return page;
        });
        // Events run once before the wait, so that work queued by building the card can start its
        // requests, and once after it, so that work queued by the replies is done before the test
        // looks.
        QCoreApplication::processEvents();
        bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        QCoreApplication::processEvents();
        return made;
    }

    // Sends key presses to the input inside either kind of field wrapper, so the text passes
    // through the same handlers as a user's typing, one character at a time.
    static void type(QWidget* field, const QString& text)
    {
        QWidget* input = nullptr;
        if (auto* m = qobject_cast<BorderMobileTextField*>(field))
            input = m->input();
        else if (auto* b = qobject_cast<BorderTextField*>(field))
            input = b->input();
        // ASSERT_NE returns from this helper only, so the calling test goes on after such a
        // failure.
        ASSERT_NE(input, nullptr);
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    // Deletes backwards from the cursor, one character per press, so it counts on the cursor
    // standing after the text, as type() leaves it. The field must be one of the two wrapper
    // kinds.
    static void erase(QWidget* field, int count)
    {
        QWidget* input = qobject_cast<BorderTextField*>(field) ? qobject_cast<BorderTextField*>(field)->input()
                                                               : qobject_cast<BorderMobileTextField*>(field)->input();
        for (int i = 0; i < count; ++i)
            QTest::keyClick(input, Qt::Key_Backspace);
    }

    // Created by show() when null and deleted in TearDown, or earlier by the tests that build
    // several cards.
    CustomerSelectionController* form = nullptr;
    std::unique_ptr<feature_test::ScreenHost> window;
};

} // namespace

TEST_F(CustomerSelectionCardTest, TheTenthDigitMarksTheMobileAndStartsALookup)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array())));
    CustomerSelectionCard* card = show(390, {.resetOnOpen = true});
    type(card->mobileField(), QStringLiteral("987654321"));
    // Longer than the lookup's delay, so a lookup started by nine digits would have gone out by
    // now.
    clock.clock.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 0u);
    EXPECT_FALSE(form->mobileSuccess.peek());
    type(card->mobileField(), QStringLiteral("0"));
    // The mark appears on the key press itself, before the clock moves; only the request waits.
    EXPECT_TRUE(form->mobileSuccess.peek());
    EXPECT_FALSE(form->mobileError.peek());
    clock.clock.advance(CustomerSelectionController::kSearchDelayMs);
    // The request is counted before its reply is handled, so the wait also asks for hasSearched.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_list") == 1 && form->hasSearched.peek(); }));
    EXPECT_EQ(lastBody("customer_list")["search"], "9876543210");
}

TEST_F(CustomerSelectionCardTest, ClearingTheMobileEmptiesTheFormUnlessItIsOptional)
{
    for (bool optional : {true, false}) {
        SCOPED_TRACE(optional ? "optional" : "required");
        // Window, form, null pointer, in that order: the card must not outlive its form, and
        // show() makes a new form only when the pointer is null.
        window.reset();
        delete form;
        form = nullptr;
        CustomerSelectionCard* card = show(390, {.isMobileOptional = optional});
        type(card->mobileField(), QStringLiteral("98"));
        form->ownerName->setText(QStringLiteral("Someone"));
        // Two presses remove both digits of "98". With an optional mobile the name "Someone" stays
        // and no error shows; with a required one the name is emptied and the mobile is marked
        // wrong.
        erase(card->mobileField(), 2);
        EXPECT_EQ(form->ownerName->text().isEmpty(), !optional);
        EXPECT_EQ(form->mobileError.peek(), !optional);
    }
}

TEST_F(CustomerSelectionCardTest, ASelectedCustomersMobileIsEditedThroughThePencilAndRestoredByClose)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({fullCustomer()}))));
    CustomerSelectionCard* card = show(1280);
    // The lookup runs on the controller directly, and the card then has to follow the selected
    // customer by locking its mobile field.
    lookUp(*form, QStringLiteral("9876543210"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(card->mobileField()->props().readOnly);
    auto* pencil = card->findChild<QPushButton*>(QStringLiteral("editMobileButton"));
    ASSERT_NE(pencil, nullptr);
    // isVisibleTo asks whether the pencil would show if the card did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(pencil->isVisibleTo(card));
    QTest::mouseClick(pencil, Qt::LeftButton);
    EXPECT_TRUE(form->isEditingMobile.peek());
    EXPECT_FALSE(card->mobileField()->props().readOnly);
    form->mobile->setText(QStringLiteral("98765"));
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("searchMobileButton")), Qt::LeftButton);
    EXPECT_TRUE(form->isEditingMobile.peek()) << "fewer than 10 digits: the search does nothing";
    // Close drops the typed "98765" and puts back the number that was there before the pencil was
    // clicked, with its success mark on.
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("closeMobileButton")), Qt::LeftButton);
    EXPECT_FALSE(form->isEditingMobile.peek());
    EXPECT_EQ(form->mobile->text(), QStringLiteral("9876543210"));
    EXPECT_TRUE(form->mobileSuccess.peek());
}

TEST_F(CustomerSelectionCardTest, ASelfRegisteredCustomerIsLockedWhereItHoldsValues)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({selfRegistered()}))));
    CustomerSelectionCard* card = show(1280);
    lookUp(*form, QStringLiteral("9876500090"));
    QCoreApplication::processEvents();
    BorderTextField* mail = card->textField(QStringLiteral("emailField"));
    ASSERT_NE(mail, nullptr);
    // The field is bound to the masked controller instead of the real email, so the screen shows
    // "kiran" as k, three x and n while the form keeps the address apart.
    EXPECT_EQ(mail->props().controller, form->maskedEmailController);
    EXPECT_EQ(mail->text(), QStringLiteral("kxxxn@mail.in"));
    EXPECT_TRUE(mail->props().readOnly);
    EXPECT_FALSE(card->textField(QStringLiteral("cityField"))->props().readOnly) << "an empty stored city stays editable";
    EXPECT_TRUE(card->textField(QStringLiteral("stateField"))->props().readOnly);
    EXPECT_TRUE(card->textField(QStringLiteral("nameField"))->props().readOnly);

    // A location search writes only the unlocked fields.
    form->pincodeController->setText(QStringLiteral("395007"));
    SearchLocationPlaces place;
    place.formattedAddress = QStringLiteral("Ring Road, Surat");
    // The result disagrees with the stored state on purpose: Maharashtra must not replace the
    // locked Gujarat, and the formatted address must replace neither "Vesu" nor "3 Park Street".
    card->applyLocationResult({{QStringLiteral("place"), QVariant::fromValue(place)},
                               {QStringLiteral("city"), QStringLiteral("Surat")},
                               {QStringLiteral("state"), QStringLiteral("Maharashtra")},
                               {QStringLiteral("country"), QStringLiteral("India")},
                               {QStringLiteral("pincode"), QString()}});
    EXPECT_EQ(form->locationController->text(), QStringLiteral("Vesu"));
    EXPECT_EQ(form->addressController->text(), QStringLiteral("3 Park Street"));
    EXPECT_EQ(form->stateController->text(), QStringLiteral("Gujarat"));
    EXPECT_EQ(form->cityController->text(), QStringLiteral("Surat")) << "the empty city takes the place's";
    EXPECT_EQ(form->pincodeController->text(), QStringLiteral("395007")) << "an empty pincode keeps the typed one";
    EXPECT_TRUE(form->locationSuccess.peek());
}

TEST_F(CustomerSelectionCardTest, ALocationSearchFillsANewCustomer)
{
    // No lookup has run, so no customer is selected and no field is locked by stored values.
    CustomerSelectionCard* card = show(390);
    SearchLocationPlaces place;
    place.formattedAddress = QStringLiteral("Ring Road, Surat");
    card->applyLocationResult({{QStringLiteral("place"), QVariant::fromValue(place)},
                               {QStringLiteral("city"), QStringLiteral("Surat")},
                               {QStringLiteral("pincode"), QStringLiteral("395002")}});
    // The one formatted address goes into both the location and the address field.
    EXPECT_EQ(form->locationController->text(), QStringLiteral("Ring Road, Surat"));
    EXPECT_EQ(form->addressController->text(), QStringLiteral("Ring Road, Surat"));
    EXPECT_EQ(form->pincodeController->text(), QStringLiteral("395002"));
    EXPECT_TRUE(form->stateController->text().isEmpty()) << "absent parts are written empty";
    // The mark follows the written text: the empty state gets no success mark, while the filled
    // city does.
    EXPECT_FALSE(form->stateSuccess.peek());
    EXPECT_TRUE(form->citySuccess.peek());

    // Without "place" the location and address stay.
    card->applyLocationResult({{QStringLiteral("city"), QStringLiteral("Pune")}});
    EXPECT_EQ(form->addressController->text(), QStringLiteral("Ring Road, Surat"));
    EXPECT_EQ(form->cityController->text(), QStringLiteral("Pune"));
}

TEST_F(CustomerSelectionCardTest, TheAddPhoneButtonLeavesOnceBothExtraPhonesShow)
{
    CustomerSelectionCard* card = show(390);
    QWidget* add = card->findChild<QWidget*>(QStringLiteral("addPhoneButton"));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(card->addPhoneButton(), nullptr);
    QTest::mouseClick(card->addPhoneButton(), Qt::LeftButton);
    // The button's visibility is read after a round of events, so that the card can react to the
    // changed form state.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->showMobilephone2.peek());
    EXPECT_TRUE(add->isVisibleTo(card));
    QTest::mouseClick(card->addPhoneButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->showMobilephone3.peek());
    EXPECT_FALSE(add->isVisibleTo(card));
    auto* phone3 = card->findChild<QWidget*>(QStringLiteral("phone3Field"));
    ASSERT_NE(phone3, nullptr);
    // The remove button is looked up inside the third phone's field, so the click cannot land on
    // another phone's button. Removing one phone frees a place, which brings the add button back.
    QTest::mouseClick(phone3->findChild<QPushButton*>(QStringLiteral("removePhoneButton")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->showMobilephone3.peek());
    EXPECT_TRUE(add->isVisibleTo(card));
}

TEST_F(CustomerSelectionCardTest, AadhaarAndPincodeMarks)
{
    CustomerSelectionCard* card = show(390);
    // Opens the two sections first, since the Aadhaar and pincode fields are looked up and typed
    // into below.
    form->isIdentityExpanded.set(true);
    form->isLocationExpanded.set(true);
    QCoreApplication::processEvents();
    BorderTextField* aadhar = card->textField(QStringLiteral("aadharField"));
    // Eleven digits are one short and show the error; the twelfth swaps it for the success mark.
    type(aadhar, QStringLiteral("12341234123"));
    EXPECT_TRUE(form->aadharError.peek());
    type(aadhar, QStringLiteral("4"));
    EXPECT_TRUE(form->aadharSuccess.peek());
    EXPECT_FALSE(form->aadharError.peek());

    BorderTextField* pincode = card->textField(QStringLiteral("pincodeField"));
    type(pincode, QStringLiteral("39500"));
    EXPECT_TRUE(form->pincodeError.peek());
    erase(pincode, 5);
    EXPECT_TRUE(form->pincodeError.peek()) << "deleting leaves the mark until the next input";
    // Six digits are complete, so the error left over from "39500" gives way to success.
    type(pincode, QStringLiteral("395009"));
    EXPECT_FALSE(form->pincodeError.peek());
    EXPECT_TRUE(form->pincodeSuccess.peek());
}

TEST_F(CustomerSelectionCardTest, GradeChipsAreStyledByTheirLetterOrTheirOwnColour)
{
    // "Gold" holds a D without being grade D: it keeps its name and its own colour.
    const auto gold = CustomerSelectionCard::gradeLook(QStringLiteral("Gold"), QStringLiteral("#FFC107"));
    EXPECT_EQ(gold.label, QStringLiteral("Gold"));
    EXPECT_EQ(gold.text, QColor(0xFF, 0xC1, 0x07));
    // A letter standing alone as a word sets the grade, in either case, so "Grade b" gets the B
    // label even with Gold's colour passed in.
    EXPECT_EQ(CustomerSelectionCard::gradeLook(QStringLiteral("Grade b"), QStringLiteral("#FFC107")).label, QStringLiteral("B — Standard"));
    const auto silver = CustomerSelectionCard::gradeLook(QStringLiteral("Silver"), QStringLiteral("#FF5722"));
    EXPECT_EQ(silver.label, QStringLiteral("Silver"));
    EXPECT_EQ(silver.text, QColor(0xFF, 0x57, 0x22));
    // Six digits get full opacity, eight are read with alpha first, and # signs are dropped
    // wherever they stand. Text of another length, such as "FFF", or that is not hex falls back to
    // 0xFF3E3C98.
    const std::pair<const char*, QRgb> colours[] = {
        {"#FF5722", 0xFFFF5722}, {"80FF5722", 0x80FF5722}, {"##FF##5722", 0xFFFF5722}, {"FFF", 0xFF3E3C98}, {"zzzzzz", 0xFF3E3C98}};
    for (const auto& [text, argb] : colours)
        EXPECT_EQ(CustomerSelectionCard::_hexToColor(QString::fromLatin1(text)).rgba(), argb) << text;

    CustomerSelectionCard* card = show(1280);
    form->isGradeDatesTagsExpanded.set(true);
    // The chips depend on the grade list's reply, so the test waits for all four before reading
    // them.
    ASSERT_TRUE(bx::test::waitUntil([&] { return card->findChildren<QPushButton*>(QStringLiteral("gradeChip")).size() == 4; }));
    QStringList labels;
    for (auto* chip : card->findChildren<QPushButton*>(QStringLiteral("gradeChip")))
        labels << chip->property("gradeLabel").toString();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("A — Premium"), QStringLiteral("B — Standard"), QStringLiteral("Gold"),
                                   QStringLiteral("Silver")}));
    auto* silverChip = card->findChildren<QPushButton*>(QStringLiteral("gradeChip")).last();
    QTest::mouseClick(silverChip, Qt::LeftButton);
    EXPECT_EQ(form->customerGradeId.peek(), 4);
    EXPECT_EQ(form->customerGradeName.peek(), QStringLiteral("Silver"));
    // Looked up again after the click, so the test does not rely on the same chip object surviving
    // the change of grade.
    silverChip = card->findChildren<QPushButton*>(QStringLiteral("gradeChip")).last();
    silverChip->setFocus();
    // Space on a focused button acts as a click, so this also covers keyboard use. Grade id 0
    // means that none is chosen.
    QTest::keyClick(silverChip, Qt::Key_Space);
    EXPECT_EQ(form->customerGradeId.peek(), 0) << "the chosen chip toggles off";
}

TEST_F(CustomerSelectionCardTest, TagsAreAddedInTitleCaseAndNeverTwice)
{
    CustomerSelectionCard* card = show(390);
    form->isGradeDatesTagsExpanded.set(true);
    QCoreApplication::processEvents();
    auto* tags = card->tagSelector();
    ASSERT_NE(tags, nullptr);
    tags->query.set(QStringLiteral("vip customer"));
    tags->showSuggestions.set(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tags->suggestion()->isVisibleTo(card));
    // The suggestion repeats the query as typed; title case is applied only when the tag is added.
    EXPECT_TRUE(tags->suggestion()->text().endsWith(QStringLiteral("Add \"vip customer\"")));
    tags->_addCustomTag(QStringLiteral("vip customer"));
    EXPECT_EQ(form->selectedTagNames.peek(), QStringList{QStringLiteral("Vip Customer")});
    EXPECT_FALSE(tags->showSuggestions.peek());

    tags->query.set(QStringLiteral("VIP CUSTOMER"));
    tags->showSuggestions.set(true);
    QCoreApplication::processEvents();
    // The match ignores case, so "VIP CUSTOMER" finds the stored "Vip Customer" and nothing is
    // offered to add.
    EXPECT_TRUE(tags->_exactMatchExists());
    EXPECT_FALSE(tags->suggestion()->isVisibleTo(card));

    form->selectedTagNames.set({});
    // Only the first letter of each word is raised and the rest is left alone, so "VIP" stays
    // whole. The next call differs from this tag in case alone and is therefore refused.
    tags->_addCustomTag(QStringLiteral("VIP customer"));
    EXPECT_EQ(form->selectedTagNames.peek(), QStringList{QStringLiteral("VIP Customer")});
    tags->_addCustomTag(QStringLiteral("vip CUSTOMER"));
    EXPECT_EQ(form->selectedTagNames.peek().size(), 1) << "equal ignoring case";

    // Typing in the field shows the entry after the frame.
    type(tags->tagField(), QStringLiteral("fleet"));
    // The typed "fleet" reaches the query as "Fleet", and not within the key press itself, hence
    // the wait.
    ASSERT_TRUE(bx::test::waitUntil([&] { return tags->query.peek() == QStringLiteral("Fleet"); }));
    EXPECT_TRUE(tags->showSuggestions.peek());
}

TEST_F(CustomerSelectionCardTest, ScreenshotsWithEverySectionOpen)
{
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({fullCustomer()}))));
    // One wide and one narrow window, each with a new form, so that no state carries over from the
    // first picture.
    for (int width : {1280, 390}) {
        window.reset();
        delete form;
        form = nullptr;
        CustomerSelectionCard* card = show(width);
        lookUp(*form, QStringLiteral("9876543210"));
        form->isIdentityExpanded.set(true);
        form->isLocationExpanded.set(true);
        form->isGradeDatesTagsExpanded.set(true);
        bx::test::waitUntil([&] { return card->findChildren<QPushButton*>(QStringLiteral("gradeChip")).size() == 4; });
        // Gives whatever runs on the test clock 350 ms to move on before the picture is taken.
        clock.clock.advance(350);
        QCoreApplication::processEvents();
        // Checks only that a picture was saved, under a name ending in the width; its content is
        // not compared with anything here.
        EXPECT_FALSE(bx::test::saveScreenshot(window.get(), QStringLiteral("customer_picker/form_card_%1").arg(width)).isEmpty());
    }
}
