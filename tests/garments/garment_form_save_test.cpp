/*
 * Exercises saving a garment through its form, first on the controller alone and later through the
 * real screen. A test fills the controller's text fields and choices, runs the save against a fake
 * server, and then reads the requests received, the toasts, the log and the saving flag. Replies
 * can be held by a gate and time is moved by hand, so double taps and a silent server are
 * reproduced without real waiting. Replies have to be set before the save that uses them, and the
 * controller has to be registered before a screen that is meant to share it is built.
 */
#include "tests/garments/garment_test_support.h"

#include "app/widget/common/normal_button.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/screen/garment/garment_form_screen.h"
#include "tests/support/screenshot.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

namespace garment_test {
namespace {

// Tests that show no screen leave the host empty, and the teardown copes with that because
// resetting an empty pointer does nothing.
class GarmentFormSaveTest : public GarmentTest {
protected:
    void TearDown() override
    {
        // The picker outlives a test because it is set on the helper itself, and the one installed
        // in the gallery test refers to a local variable of that test. It is cleared before
        // anything else is torn down.
        FilePickHelper::setPicker({});
        host.reset();
        feature_test::flushDeletes();
        GarmentTest::TearDown();
    }

    // An edit form is filled from a Shirt priced 40. Passing no id gives an entity whose id is
    // really unset, not 0, which is the case where an edit has nothing to address.
    GarmentFormController* form(bool editing, std::optional<qint64> id = 12)
    {
        auto* f = bx::put(new GarmentFormController);
        if (editing) {
            GarmentListEntity g = garment(id.value_or(0), "Shirt", "40");
            if (!id)
                g.id.reset();
            f->populateFormForEdit(g);
        }
        return f;
    }

    // Runs the save to its end and settles, so toasts and requests can be checked right after the
    // call.
    bool save(GarmentFormController* f)
    {
        bool result = false;
        // The coroutine takes its pointers as parameters because they are copied into its frame.
        // Captures would live in the temporary lambda, which may be gone when the coroutine
        // resumes.
        bx::test::run([](GarmentFormController* f, bool* out) -> QCoro::Task<void> { *out = co_await f->saveGarment(); }(f, &result));
        settle();
        return result;
    }

    // Keeps the order of the parts, so one comparison checks the order, the presence and the
    // absence of fields.
    std::vector<std::string> fieldNames(const bx::test::ReceivedRequest& r) const
    {
        std::vector<std::string> names;
        for (const auto& p : r.parts)
            names.push_back(p.name);
        return names;
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

// Three spaces count as no name: the save returns false before a request is made, and the flag
// ends up unset.
TEST_F(GarmentFormSaveTest, ABlankNameSendsNothingAndLeavesTheFlagAlone)
{
    auto* f = form(false);
    f->nameController->setText(QStringLiteral("   "));
    EXPECT_FALSE(save(f));
    EXPECT_TRUE(sentTo("garment_create").empty());
    EXPECT_FALSE(f->isSaving.peek());
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Please enter garment name")});
}

TEST_F(GarmentFormSaveTest, AnEditSendsItsFieldsInOrderAndAPictureOnlyWhenPicked)
{
    // The reply has no message, so the toast checked below is the form's own text.
    server.reply("POST", "garment_update", FakeReply::json(R"({"status":1})"));
    auto* f = form(true);
    f->selectedServiceType.set(CommonDropdownEntity{.id = 2, .name = QStringLiteral("Dry Clean")});
    f->selectedFabricType.set(CommonDropdownEntity{.id = 5, .name = QStringLiteral("Cotton")});
    ColorListEntity blue;
    blue.id = 3;
    blue.name = QStringLiteral("Blue");
    f->selectedColor.set(blue);
    f->quantityController->setText(QStringLiteral("2"));
    EXPECT_TRUE(save(f));
    ASSERT_EQ(sentTo("garment_update").size(), 1u);
    const auto first = sentTo("garment_update")[0];
    EXPECT_EQ(fieldNames(first),
              (std::vector<std::string>{"garment_id", "name", "price", "quantity", "service_type_id", "fabric_type_id", "color_id"}));
    EXPECT_EQ(field(first, "garment_id"), "12");
    EXPECT_EQ(field(first, "color_id"), "3");
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Garment saved successfully")});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shirt front.png"));
    QFile png(path);
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    // The hex escape ends at "P", which is not a hex digit, so the file starts with the single
    // byte 0x89. That byte is not valid UTF-8 on its own, so a conversion to text on the way would
    // show in the content check.
    png.write("\x89PNG-bytes");
    png.close();
    // The same form is saved again with just the picture added, so the first request serves as the
    // one without an "image" part.
    f->pickedImage.set(path);
    EXPECT_TRUE(save(f));
    const auto second = sentTo("garment_update")[1];
    const auto* image = second.part("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->filename, "shirt front.png");
    EXPECT_EQ(image->contentType, "") << "the picture goes without a content type";
    EXPECT_EQ(image->content, "\x89PNG-bytes");
}

TEST_F(GarmentFormSaveTest, EmptyPriceAndQuantityAreNotSent)
{
    // This reply carries a message, and the toast shows it in place of the default text.
    server.reply("POST", "garment_create", FakeReply::json(R"({"status":1,"message":"Garment created"})"));
    auto* f = form(false);
    f->nameController->setText(QStringLiteral(" Kurta "));
    EXPECT_TRUE(save(f));
    const auto sent = sentTo("garment_create");
    ASSERT_EQ(sent.size(), 1u);
    // Price and quantity were left empty and must be missing from the request, not sent as empty
    // parts. The name is trimmed from " Kurta ".
    EXPECT_EQ(fieldNames(sent[0]), std::vector<std::string>{"name"});
    EXPECT_EQ(field(sent[0], "name"), "Kurta");
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Garment created")});
}

// One server answer with the toast it should produce and whether an error line is expected in the
// log.
struct ReplyCase {
    const char* name;
    FakeReply reply;
    const char* toast;
    bool logged;
};

TEST_F(GarmentFormSaveTest, RefusalsAndFailuresKeepTheFormAndSayWhy)
{
    // The status must be the number 1: the text "1" is refused, and a 500 fails even though its
    // body says 1. The unreadable body is the case that logs, and it stands last because the log
    // is not cleared between rounds; placed earlier, its line would be found by the cases after
    // it.
    const std::vector<ReplyCase> cases = {
        {"status as text", FakeReply::json(R"({"status":"1"})"), "Failed to save garment", false},
        {"refused with a message", FakeReply::json(R"({"status":0,"message":"Name taken"})"), "Name taken", false},
        {"server error", FakeReply::json(R"({"status":1})", 500), "Server Error", false},
        {"not json", FakeReply::text("<html>oops</html>"), "Failed to save garment", true},
    };
    for (const ReplyCase& k : cases) {
        SCOPED_TRACE(k.name);
        toasts.toasts.clear();
        server.reply("POST", "garment_update", k.reply);
        auto* f = form(true);
        EXPECT_FALSE(save(f));
        EXPECT_EQ(toastTexts(), QStringList{QString::fromUtf8(k.toast)});
        EXPECT_FALSE(f->isSaving.peek());
        EXPECT_EQ(!linesWith(QStringLiteral("Error saving garment: ")).isEmpty(), k.logged);
        // The controller is removed so that the next round registers a fresh one, with no state
        // left from this failure.
        bx::remove<GarmentFormController>();
        settle();
    }
}

TEST_F(GarmentFormSaveTest, AnEditWithoutIdAndASecondTapSendNothing)
{
    auto* f = form(true, std::nullopt);
    EXPECT_FALSE(save(f));
    EXPECT_TRUE(sentTo("garment_update").empty());
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Failed to save garment")});
    // The edit form has to leave the registry before a create form is registered in its place.
    bx::remove<GarmentFormController>();

    // The gate keeps the first save in flight, which gives the second one something to collide
    // with.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "garment_create", FakeReply::json(R"({"status":1})").heldBy(gate));
    auto* g = form(false);
    g->nameController->setText(QStringLiteral("Kurta"));
    // Both start as the opposite of the expected result, so a save that never writes its result
    // fails the test.
    bool first = false, second = true;
    // Started detached because waiting for it here would block: its reply is released further
    // down.
    bx::startDetached([](GarmentFormController* f, bool* out) -> QCoro::Task<void> { *out = co_await f->saveGarment(); }(g, &first), QStringLiteral("first"));
    // Once the request has arrived the first save is surely under way, so the second call meets a
    // set flag.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sentTo("garment_create").size() == 1; }));
    EXPECT_TRUE(g->isSaving.peek());
    bx::test::run([](GarmentFormController* f, bool* out) -> QCoro::Task<void> { *out = co_await f->saveGarment(); }(g, &second));
    EXPECT_FALSE(second);
    gate->open();
    settle();
    EXPECT_TRUE(first);
    EXPECT_EQ(sentTo("garment_create").size(), 1u);
}

TEST_F(GarmentFormSaveTest, AServerThatNeverAnswersClearsTheFlagAfterThirtySeconds)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "garment_create", FakeReply::json(R"({"status":1})").heldBy(gate));
    auto* f = form(false);
    f->nameController->setText(QStringLiteral("Kurta"));
    bool result = true;
    bx::startDetached([](GarmentFormController* f, bool* out) -> QCoro::Task<void> { *out = co_await f->saveGarment(); }(f, &result), QStringLiteral("hung"));
    ASSERT_TRUE(bx::test::waitUntil([&] { return sentTo("garment_create").size() == 1; }));
    // Time passes on the test clock while the reply is still held, so the limit is what ends the
    // save.
    clock.clock.advance(GarmentFormController::kSaveLimitMs);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !f->isSaving.peek(); }));
    EXPECT_FALSE(result);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Failed to save garment")});
    // The reply is released after the checks, so it cannot have been what cleared the flag.
    gate->open();
}

TEST_F(GarmentFormSaveTest, TheScreenSavesClosesItselfAndReloadsTheOpenCardSilently)
{
    server.reply("POST", "garment_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "garage_shop_jobcard_list", FakeReply::json(R"({"status":1,"data":[]})"));
    // The role is set before the engine is created, and the wait below lets the engine finish
    // reading it.
    setRole("shop");
    auto* engine = bx::put(new GenericJobsheetController);
    ASSERT_TRUE(bx::test::waitUntil([&] { return !engine->loginType.peek().isEmpty(); }));
    engine->selectedJobsheetId().set(QStringLiteral("800"));
    // Registered before the screen is built, so the screen finds this controller instead of making
    // its own.
    auto* f = form(true);
    f->imageUrl.set(QStringLiteral("uploads/garments/shirt.png"));
    int closed = 0;
    host = std::make_unique<feature_test::ScreenHost>(QSize(390, 844));
    host->push([&closed] {
        auto* page = new GarmentFormScreen;
        page->onClose = [&closed] { ++closed; };
        return page;
    });
    settle();
    auto* page = host->findChild<GarmentFormScreen*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->controller(), f) << "the registered controller";
    EXPECT_EQ(page->saveButton()->props().text, QStringLiteral("Update Garment"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("garments/garment_form_390")).size() > 0);
    // Counted after settling, so requests made while the screen opened are not taken for the
    // reload.
    const size_t reloads = sent("garage_shop_jobcard_list");
    QTest::mouseClick(page->saveButton(), Qt::LeftButton, {}, page->saveButton()->faceRect().center());
    settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sent("garage_shop_jobcard_list"), reloads + 1);
    EXPECT_FALSE(engine->isLoading.peek());
}

TEST_F(GarmentFormSaveTest, TheImageBoxTakesOnePictureFromTheGallery)
{
    auto* f = form(false);
    // Starts as the wrong kind, so the check for Image proves that the picker was asked.
    PickKind asked = PickKind::Pdf;
    FilePickHelper::setPicker([&asked](QWidget*, PickKind kind) {
        asked = kind;
        // A task that is already finished stands for the user's choice, so no file dialog opens.
        // The path is compared as text.
        return bx::finishedTask(std::optional<QString>(QStringLiteral("/tmp/none.png")));
    });
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    host->push([] { return new GarmentFormScreen; });
    settle();
    auto* page = host->findChild<GarmentFormScreen*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->imageBox()->size(), QSize(100, 100));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("garments/garment_form_1280")).size() > 0);
    QTest::mouseClick(page->imageBox(), Qt::LeftButton);
    settle();
    EXPECT_EQ(asked, PickKind::Image);
    EXPECT_EQ(f->pickedImage.peek(), std::optional<QString>(QStringLiteral("/tmp/none.png")));
}

} // namespace
} // namespace garment_test
