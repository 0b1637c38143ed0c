// The business profile page offscreen against the fake server: the form per route
// arguments, the phones, the stored photos with their retries, the picked place, the picker
// gate, what the save uploads, and the two frames.

#include "app/utils/helper/location_search_screen.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/option_sheet/option_sheet.h"
#include "app/widget/screen/profile/ui/business_profile.h"
#include "tests/business_profile/business_profile_test_support.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoroTask>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace bx::test;
using namespace business_profile_test;

namespace {

// A business record that fills the form, with extra laid over it key by key. A key already present
// is replaced and keeps its place, a new one goes to the end; {{"business_name", nullptr}} gives a
// business whose name is null.
ordered_json business(ordered_json extra = ordered_json::object())
{
    ordered_json b{{"id", 9},
                   {"category_id", 1},
                   {"category_name", "Garage"},
                   {"sub_category_id", 11},
                   {"sub_category_name", "Car Repair"},
                   {"business_name", "Rao Motors"},
                   {"business_location", "MG Road, Pune"},
                   {"business_phoneno", "9876543210"},
                   {"business_countrycode", "+91"},
                   {"business_images", ordered_json::array()},
                   {"business_services", ordered_json::array({ordered_json{{"id", 1}, {"service_id", "101"}, {"service_name", "Oil Change"}}})}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        b[it.key()] = it.value();
    return b;
}

// The key is spelled "bussiness_profile_data", like "bussiness_image_status" in the upload, and
// has to stay so for the data to be found.
ordered_json profileOf(ordered_json businessData)
{
    ordered_json p = profile_test::baseProfile();
    p["bussiness_profile_data"] = std::move(businessData);
    return p;
}

// Two photos and one document share a list, and the status tells them apart: card_board and
// Outside go to the photo section, gst goes to the documents section.
ordered_json storedImages()
{
    return ordered_json::array({ordered_json{{"id", 5}, {"image_url", "https://example.com/board.jpg"}, {"status", "card_board"}},
                                ordered_json{{"id", 6}, {"image_url", "https://example.com/out.jpg"}, {"status", "Outside"}},
                                ordered_json{{"id", 7}, {"image_url", "https://example.com/gst.pdf"}, {"status", "gst"}}});
}

// Hosts the page in a ScreenHost and drives it on a fake clock. A test sets the role and the
// server's replies first, then calls open, which navigates and turns the event loop until the
// profile is in; after a change, settle lets the page catch up. The controller is looked up in the
// registry on each use, since the page may not have made it yet.
class BusinessProfileScreenTest : public BusinessProfileTest {
protected:
    // The ids match the record above, category 1, sub-category 11 and service 101, so what the
    // profile has stored can be found in these lists.
    void SetUp() override
    {
        BusinessProfileTest::SetUp();
        server.reply("POST", "categorylist", FakeReply::json(profile_test::listReply(idNames({{1, "Garage"}, {2, "Laundry"}}))));
        server.reply("POST", "sub_categorylist", FakeReply::json(profile_test::listReply(idNames({{11, "Car Repair"}, {12, "Bike Repair"}}))));
        server.reply("POST", "register_servicelist", FakeReply::json(profile_test::listReply(idNames({{101, "Oil Change"}, {102, "Washing"}}))));
    }
    // The page goes first, and its deferred deletions are run, before the base fixture is torn
    // down. The picker and the searcher are static hooks that may refer to a test's own variables,
    // as the save test's picker does, so they are emptied before the next test.
    void TearDown() override
    {
        host.reset();
        feature_test::flushDeletes();
        FilePickHelper::setPicker({});
        LocationSearchScreen::setSearcher({});
        BusinessProfileTest::TearDown();
    }

    BusinessProfile* open(ordered_json profile, QVariant arguments = {}, QSize size = QSize(1200, 900), bool wait = true)
    {
        server.reply("POST", "getprofile", FakeReply::json(profile_test::reply(std::move(profile))));
        host = std::make_unique<feature_test::ScreenHost>(size);
        bx::startDetached(host->navigator->toPage([] { return new BusinessProfile; }, QStringLiteral("/businessprofile"), arguments),
                          QStringLiteral("open business profile"));
        if (wait) {
            settle();
            // The fake clock moves when settle advances it, so each poll runs one round before it
            // looks. Waiting alone would leave the page's timers standing.
            EXPECT_TRUE(waitUntil([this] {
                settle(1);
                return loaded();
            }));
            settle();
        }
        return page();
    }
    // The profile and the category data it names are in.
    bool loaded() const
    {
        const ProfileDetailController* c = holder();
        return c && c->profile.peek() && !c->isFetchingProfile && !c->isLoadingCategoryData && !c->isLoading.peek();
    }
    BusinessProfile* page() const { return host ? qobject_cast<BusinessProfile*>(host->navigator->currentPage()) : nullptr; }
    ProfileDetailController* holder() const { return bx::isRegistered<ProfileDetailController>() ? bx::find<ProfileDetailController>() : nullptr; }
    // Each round moves the clock by 10 ms, so the default of 20 rounds is 200 ms. That is short of
    // the 300 ms between image attempts, but open settles more than once, and a retry can already
    // fall within it.
    void settle(int rounds = 20)
    {
        for (int i = 0; i < rounds; ++i) {
            QCoreApplication::processEvents();
            clock.clock.advance(10);
            waitForReplies();
        }
        QCoreApplication::processEvents();
    }
    bool visible(const char* name) const { return host->visible(QString::fromLatin1(name)) != nullptr; }
    template <class W = QWidget>
    W* find(const char* name) const { return host->findChild<W*>(QString::fromLatin1(name)); }
    BorderTextField* field(const char* name) const { return find<BorderTextField>(name); }

    std::unique_ptr<feature_test::ScreenHost> host;
};

// The profile reply is held, so the form can be seen before the load. With fromSelection the marks
// wait for the profile: off while the gate is shut, on once it has been opened.
TEST_F(BusinessProfileScreenTest, FromSelectionShowsOnlyTheRequiredFieldsAndKeepsTheMarksOffUntilTheLoad)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "getprofile", FakeReply::json(profile_test::reply(profileOf(business({{"business_name", nullptr}})))).heldBy(gate));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1200, 900));
    bx::startDetached(host->navigator->toPage([] { return new BusinessProfile; }, QStringLiteral("/businessprofile"),
                                              QVariantMap{{QStringLiteral("fromSelection"), true}}),
                      QStringLiteral("open"));
    settle();
    ASSERT_TRUE(server.waitForRequests(1));
    settle();
    EXPECT_EQ(holder()->formMode.peek(), BusinessProfileFormMode::requiredOnly);
    EXPECT_FALSE(holder()->showValidation.peek());
    gate->open();
    ASSERT_TRUE(waitUntil([this] {
        settle(1);
        return loaded();
    }));
    settle();
    EXPECT_TRUE(holder()->showValidation.peek());

    for (const char* shown : {"businessImageSection", "businessNameField", "natureOfBusinessField", "coreBusinessField", "businessLocationField"})
        EXPECT_TRUE(visible(shown)) << shown;
    for (const char* hidden : {"aboutBusinessField", "businessAddressField", "contactPhones", "businessDocuments"})
        EXPECT_FALSE(visible(hidden)) << hidden;
    EXPECT_EQ(page()->documentSection(), nullptr);
    // An empty business name shows its error in the short form as soon as it is drawn.
    EXPECT_TRUE(field("businessNameField")->props().isError);
    EXPECT_TRUE(saveScreenshot(host.get(), "business_profile/required_only").size() > 0);
}

TEST_F(BusinessProfileScreenTest, ModeRequiredOnlyTurnsTheMarksOnAfterTheFirstFrame)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "getprofile", FakeReply::json(profile_test::reply(profileOf(business()))).heldBy(gate));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1200, 900));
    bx::startDetached(host->navigator->toPage([] { return new BusinessProfile; }, QStringLiteral("/businessprofile"),
                                              QVariantMap{{QStringLiteral("mode"), QStringLiteral("requiredOnly")}}),
                      QStringLiteral("open"));
    settle();
    ASSERT_TRUE(server.waitForRequests(1));
    // The reply is still held here, so the marks came on without the profile. With fromSelection
    // they come on only after it has loaded.
    EXPECT_TRUE(holder()->showValidation.peek());
    EXPECT_EQ(holder()->formMode.peek(), BusinessProfileFormMode::requiredOnly);
    gate->open();
    ASSERT_TRUE(waitUntil([this] {
        settle(1);
        return loaded();
    }));
}

TEST_F(BusinessProfileScreenTest, NoArgumentsGiveTheFullFormWithItsPhones)
{
    open(profileOf(business({{"business_phoneno2", "9123456780"}, {"business_countrycode2", "+91"}})));
    EXPECT_EQ(holder()->formMode.peek(), BusinessProfileFormMode::fullProfile);
    EXPECT_FALSE(holder()->showValidation.peek());
    for (const char* shown : {"aboutBusinessField", "businessAddressField", "contactPhones", "businessPhoneField", "businessDocuments",
                              "lightBillNumberField", "panNumberField", "gstNumberField"})
        EXPECT_TRUE(visible(shown)) << shown;
    // The full form shows the empty name's error only once errors are shown.
    holder()->businessName->clear();
    settle();
    EXPECT_FALSE(field("businessNameField")->props().isError);

    // A stored second phone shows with the link; the link then opens the third.
    EXPECT_TRUE(visible("businessPhone2Field"));
    EXPECT_FALSE(visible("businessPhone3Field"));
    ASSERT_TRUE(visible("addAnotherPhoneLink"));
    // The third phone is the last one on offer: with its field open the link has nothing left to
    // add and disappears.
    find<QAbstractButton>("addAnotherPhoneLink")->click();
    settle();
    EXPECT_TRUE(visible("businessPhone3Field"));
    EXPECT_FALSE(visible("addAnotherPhoneLink"));
    EXPECT_TRUE(saveScreenshot(host.get(), "business_profile/wide").size() > 0);

    // Removing the second phone empties it and the link comes back.
    find<QAbstractButton>("businessPhone2FieldRemove")->click();
    settle();
    // Removing clears the text and the valid mark in the controller as well, so the hidden field
    // leaves no number behind.
    EXPECT_TRUE(holder()->businessPhone2->text().isEmpty());
    EXPECT_FALSE(holder()->businessPhone2Valid.peek());
    EXPECT_FALSE(visible("businessPhone2Field"));
    EXPECT_TRUE(visible("addAnotherPhoneLink"));
}

TEST_F(BusinessProfileScreenTest, TheFirstPhoneMarksFollowTheCountryRule)
{
    open(profileOf(business()));
    auto* phone = find<BorderMobileTextField>("businessPhoneField");
    ASSERT_NE(phone, nullptr);
    auto* input = phone->findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr);
    // Key presses go into the inner line edit, so the field's own handling runs as it does for a
    // user. Nine digits are neither an error nor valid; the tenth makes the +91 number valid.
    input->clear();
    QTest::keyClicks(input, QStringLiteral("987654321"));
    settle();
    EXPECT_FALSE(phone->props().isError);
    EXPECT_FALSE(phone->props().isValid);
    QTest::keyClicks(input, QStringLiteral("0"));
    settle();
    EXPECT_TRUE(phone->props().isValid);
    EXPECT_FALSE(phone->props().isError);
}

TEST_F(BusinessProfileScreenTest, StoredImagesAreRetriedWhileASectionIsMissing)
{
    // The short form has no documents section: each attempt misses it, five more follow 300 ms apart.
    open(profileOf(business({{"business_images", storedImages()}})), QVariantMap{{QStringLiteral("fromSelection"), true}});
    BusinessProfile* p = page();
    // At least one and not exactly one, since open itself moves the clock and may have passed a
    // retry.
    EXPECT_GE(p->imageLoadAttempts(), 1);
    // The photos went in at once: the board and the outside photo, not the GST document.
    const auto fixed = p->photoSection()->getFixedImagesList();
    ASSERT_TRUE(fixed[0] && fixed[1]);
    EXPECT_EQ(fixed[0]->imageUrl, QStringLiteral("https://example.com/board.jpg"));
    EXPECT_TRUE(p->photoSection()->getOtherImagesList().isEmpty());
    EXPECT_EQ(p->photoSection()->getImageCount(), 2);

    // One load of the profile: the first attempt and five more, then no more.
    for (int i = 0; i < 8; ++i) {
        // Eight steps are more than the five retries need, so the surplus steps would show a
        // sixth.
        clock.clock.advance(BusinessProfile::kImageRetryMs);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(p->imageLoadAttempts(), 1 + BusinessProfile::kImageRetries);

    // A retry comes 300 ms after the attempt that missed, not before.
    p->_loadImagesFromApi();
    const int now = p->imageLoadAttempts();
    // 290 ms pass without an attempt, and the last 10 ms bring it. The call above started a new
    // count, as the earlier retries were used up.
    clock.clock.advance(BusinessProfile::kImageRetryMs - 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->imageLoadAttempts(), now);
    clock.clock.advance(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->imageLoadAttempts(), now + 1);

    // The full form builds the documents section, which takes the stored GST document.
    holder()->formMode.set(BusinessProfileFormMode::fullProfile);
    // Switching the mode builds the section the attempts had missed. Its stored GST entry shows
    // that documents get there although the page opened without a place for them.
    settle();
    ASSERT_NE(p->documentSection(), nullptr);
    EXPECT_EQ(p->documentSection()->storedUrl(DocumentType::gst), QStringLiteral("https://example.com/gst.pdf"));
}

TEST_F(BusinessProfileScreenTest, AnEmptyImageListIsNotRetried)
{
    open(profileOf(business()), QVariantMap{{QStringLiteral("fromSelection"), true}});
    for (int i = 0; i < 8; ++i) {
        clock.clock.advance(BusinessProfile::kImageRetryMs);
        QCoreApplication::processEvents();
    }
    // With no image to place, a missing section is no reason to try again, so the same eight steps
    // as above leave the first attempt the only one.
    EXPECT_EQ(page()->imageLoadAttempts(), 1);
}

TEST_F(BusinessProfileScreenTest, APickedPlaceFillsTheLocation)
{
    open(profileOf(business()));
    // Builds the map the search screen hands back. The given types decide what "Baner" counts as,
    // and the coordinates can be left out; city, state and country are put in by hand.
    const auto placeWith = [](QStringList types, bool coordinates) {
        SearchLocationPlaces place;
        place.formattedAddress = QStringLiteral("Baner, Pune, Maharashtra, India");
        SearchLocationPlacesAddressComponents part;
        part.longText = QStringLiteral("Baner");
        part.types = types;
        SearchLocationPlacesAddressComponents city;
        city.longText = QStringLiteral("Pune");
        city.types = QStringList{QStringLiteral("locality")};
        // The city stands first, so the area has to be found by its type and not by its position.
        place.addressComponents = QList<SearchLocationPlacesAddressComponents>{city, part};
        if (coordinates)
            place.location = SearchLocationPlacesLocation{18.559, 73.786};
        QVariantMap result = LocationSearchScreen::resultFor(place);
        result.insert(QStringLiteral("city"), QStringLiteral("Pune"));
        result.insert(QStringLiteral("state"), QStringLiteral("Maharashtra"));
        result.insert(QStringLiteral("country"), QStringLiteral("India"));
        return result;
    };
    ProfileDetailController* c = holder();
    c->showValidation.set(true);
    page()->_updateLocationData(placeWith({QStringLiteral("neighborhood"), QStringLiteral("political")}, true));
    EXPECT_EQ(c->businessArea.peek(), QStringLiteral("Baner"));
    EXPECT_EQ(c->businessCity.peek(), QStringLiteral("Pune"));
    EXPECT_EQ(c->businessState.peek(), QStringLiteral("Maharashtra"));
    EXPECT_EQ(c->businessLatitude.peek(), QStringLiteral("18.559"));
    EXPECT_EQ(c->businessLongitude.peek(), QStringLiteral("73.786"));
    EXPECT_EQ(c->businessLocation->text(), QStringLiteral("Baner, Pune, Maharashtra, India"));
    EXPECT_FALSE(c->businessLocationError.peek());
    EXPECT_FALSE(c->showValidation.peek());

    // A "route" is not taken as an area, and this place has no coordinates. All three values must
    // be emptied; keeping "Baner" or 18.559 from the earlier pick would join one place's text to
    // another's position.
    page()->_updateLocationData(placeWith({QStringLiteral("route")}, false));
    EXPECT_TRUE(c->businessArea.peek().isEmpty());
    EXPECT_TRUE(c->businessLatitude.peek().isEmpty());
    EXPECT_TRUE(c->businessLongitude.peek().isEmpty());

    page()->_clearLocationData();
    EXPECT_TRUE(c->businessLocation->text().isEmpty());
    EXPECT_TRUE(c->businessCity.peek().isEmpty());
    EXPECT_FALSE(c->businessLocationValid.peek());
}

TEST_F(BusinessProfileScreenTest, TheNatureAndCorePickersAreGatedForOwnersWithoutABusinessMode)
{
    const struct {
        const char* loginType;
        bool opens;
    } cases[] = {{"shop", false}, {"garage_employee", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.loginType);
        setLoginType(row.loginType);
        // Toasts of the round before are cleared, or the shop's refusal could also be found in the
        // employee's round.
        toasts.toasts.clear();
        open(profileOf(business()));
        ASSERT_TRUE(waitUntil([this] {
            settle(1);
            return visible("natureOfBusinessField");
        }));
        QTest::mouseClick(field("natureOfBusinessField")->findChild<QLineEdit*>(), Qt::LeftButton);
        settle();
        const bool opened = host->findChild<OptionSheet*>() != nullptr;
        EXPECT_EQ(opened, row.opens);
        // One line checks both directions: the toast has to be there exactly when the role is not
        // allowed to open the sheet.
        EXPECT_EQ(host->toast() == feature_test::error("Nature of Business cannot be changed"), !row.opens);
        // The page goes first, then its pending deletions, then the registry. The page is thus
        // gone before the controller it uses, and the next role starts with a new one.
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
    }
}

TEST_F(BusinessProfileScreenTest, TheSaveUploadsNewPhotosWithTheirSlotLabelsOnly)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok()));
    open(profileOf(business({{"business_images", storedImages()}})));
    BusinessProfile* p = page();
    const QString board = file(QStringLiteral("board.png"));
    const QString logo = file(QStringLiteral("logo.png"));
    const QString extra = file(QStringLiteral("extra.png"));
    // Picks are handed out in this order, one per call of the picker. The five calls below use the
    // list up; a sixth would take from an empty one.
    QStringList picks{board, logo, extra, extra, extra};
    FilePickHelper::setPicker([&picks](QWidget*, PickKind) { return bx::finishedTask(std::optional<QString>(picks.takeFirst())); });
    // Slot 0 holds the stored board photo, which this pick replaces; slot 4 is the logo. A pick
    // without a slot adds an "other" photo, labelled by its position, so the third becomes "Other
    // Business 3".
    p->photoSection()->pick(0);
    settle();
    p->photoSection()->pick(4);
    settle();
    // Three other photos; the third keeps no label of its own.
    p->photoSection()->pick(std::nullopt);
    p->photoSection()->pick(std::nullopt);
    p->photoSection()->pick(std::nullopt);
    settle();
    ASSERT_EQ(p->photoSection()->getOtherImagesList().size(), 3);
    EXPECT_EQ(p->photoSection()->getOtherImagesList()[2].label, QStringLiteral("Other Business 3"));
    holder()->businessPanPdf.set(file(QStringLiteral("pan.pdf")));
    settle();

    bx::startDetached(p->_handleUpdateProfile(), QStringLiteral("save"));
    ASSERT_TRUE(waitUntil([this] {
        settle(1);
        return !server.requestsTo("update_business_profile").empty() && !holder()->isLoading.peek();
    }));
    // The stored outside photo that was not replaced is not sent again; the PAN PDF goes once.
    EXPECT_EQ(uploadedNames(), (std::vector<std::string>{"board.png", "logo.png", "extra.png", "extra.png", "extra.png", "pan.pdf"}));
    // There is one label per file, in the same order: board.png goes with Card/Board, logo.png
    // with Logo, pan.pdf with pan. Six files need six labels; one for the kept outside photo would
    // shift the pairs after it.
    EXPECT_EQ(textFields().at("bussiness_image_status"), "Card/Board,Logo,Other Business 1,Other Business 2,Other Business 3,pan");
}

TEST_F(BusinessProfileScreenTest, ASaveWithNoNewFilesSendsNoFilesAndARefusedSaveSendsNothing)
{
    server.reply("POST", "update_business_profile", FakeReply::json(ok()));
    open(profileOf(business({{"business_images", storedImages()}})), {}, QSize(600, 900));
    EXPECT_TRUE(page()->buttonInBottomBar());
    EXPECT_TRUE(saveScreenshot(host.get(), "business_profile/narrow").size() > 0);

    holder()->businessName->clear();
    page()->updateButton()->click();
    // Sixty rounds give 600 ms of clock time, so a request sent late would still be caught before
    // its absence is taken as proof.
    settle(60);
    EXPECT_TRUE(server.requestsTo("update_business_profile").empty());
    EXPECT_TRUE(field("businessNameField")->props().isError);
    EXPECT_TRUE(saveScreenshot(host.get(), "business_profile/validation_error").size() > 0);

    holder()->businessName->setText(QStringLiteral("Rao Motors"));
    page()->updateButton()->click();
    ASSERT_TRUE(waitUntil([this] {
        settle(1);
        return !server.requestsTo("update_business_profile").empty();
    }));
    // The three stored images are not uploaded again by a save that adds nothing. Without files
    // the label field is left out altogether, not sent empty.
    EXPECT_TRUE(uploadedNames().empty());
    EXPECT_EQ(textFields().count("bussiness_image_status"), 0u);
}

} // namespace
