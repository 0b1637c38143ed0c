/*
 * Checks the two garment controllers without any widgets: the selection controller, which loads,
 * searches, creates and updates garments, and the form controller, which is filled for an edit and
 * fetches its choice lists. The tests script the fake server, run a controller's coroutine to its
 * end and compare its state with the requests, toasts and log lines. Those records grow during a
 * test, so many checks compare against a count taken just before the step. The order in which
 * overlapping loads answer is controlled with a gate.
 */
#include "tests/garments/garment_test_support.h"

#include "tests/support/run_task.h"

#include <algorithm>

namespace garment_test {
namespace {

// The search looks for the text anywhere in the name and ignores case: "sh" is found in "Shirt"
// and in "Bedsheet". It does not trim, so " sh" finds nothing in this catalogue.
TEST_F(GarmentTest, OpeningLoadsTheCatalogueOnceAndTheSearchFindsByContainment)
{
    GarmentSelectionController* c = loadedController();
    const auto requests = sentTo("garment_list");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].json(), ordered_json::object());
    EXPECT_EQ(names(c->allGarments.peek()), QStringList({"Shirt", "Saree", "Bedsheet", "Blanket", "Trousers"}));
    EXPECT_EQ(names(c->filteredGarments.peek()), names(c->allGarments.peek()));
    EXPECT_EQ(c->allGarments.peek()[4].price, QStringLiteral("50")) << "a numeric price is read as its text";

    // The sixth garment has no name. It must not turn up in a text search, nor break one.
    QList<GarmentListEntity> withNameless = c->allGarments.peek();
    withNameless.append(garment(11, nullptr, "10"));
    c->allGarments.set(withNameless);
    const struct {
        const char* query;
        QStringList found;
    } searches[] = {
        {"sh", {"Shirt", "Bedsheet"}},
        {"SH", {"Shirt", "Bedsheet"}},
        {" sh", {}},
        {"zzz", {}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.query);
        c->filterGarments(QString::fromUtf8(s.query));
        EXPECT_EQ(c->searchQuery.peek(), QString::fromUtf8(s.query)) << "kept untrimmed";
        EXPECT_EQ(names(c->filteredGarments.peek()), s.found);
    }
    // An empty query is no filter, so the result is the five loaded garments plus the nameless
    // one.
    c->filterGarments(QString());
    EXPECT_EQ(c->filteredGarments.peek().size(), 6) << "an empty search shows all, the nameless garment too";
}

TEST_F(GarmentTest, AFailedLoadKeepsTheListAndEndsTheLoading)
{
    GarmentSelectionController* c = loadedController();
    // With a filter active, the rounds can show that a failed load leaves the filtered list as
    // well as the full one.
    c->filterGarments(QStringLiteral("sa"));
    const struct {
        const char* name;
        FakeReply reply;
        bool logged;
    } failures[] = {
        {"refused", FakeReply::json(R"({"status":0,"message":"No data"})"), false},
        {"server error", FakeReply::json(R"({"status":1,"garments":[]})", 500), false},
        {"not JSON", FakeReply::text("<html>oops</html>"), true},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        server.reply("POST", "garment_list", f.reply);
        // Taken anew in each round because the log keeps earlier lines. An unreadable body adds
        // one; a refusal and a server error add none.
        const size_t before = linesWith(QStringLiteral("Error fetching garments: ")).size();
        bx::test::run(c->fetchGarments());
        EXPECT_EQ(c->allGarments.peek().size(), 5);
        EXPECT_EQ(names(c->filteredGarments.peek()), QStringList({"Saree"}));
        EXPECT_FALSE(c->isLoading.peek());
        EXPECT_EQ(linesWith(QStringLiteral("Error fetching garments: ")).size(), before + (f.logged ? 1 : 0));
    }

    // A catalogue without "garments" is an empty one, and the search is applied to it.
    server.reply("POST", "garment_list", FakeReply::json(R"({"status":1,"message":"Data found"})"));
    // Here the status is 1, so this is a successful load: it replaces the five garments with none,
    // where the failures above kept them.
    bx::test::run(c->fetchGarments());
    EXPECT_TRUE(c->allGarments.peek().isEmpty());
    EXPECT_TRUE(c->filteredGarments.peek().isEmpty());
}

// Two loads overlap and the one started first answers last. The newer result has to stay, and the
// loading flag has to last until both have ended.
TEST_F(GarmentTest, AnOlderLoadAnsweringLastIsDropped)
{
    GarmentSelectionController* c = loadedController();
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The held reply serves one request, so it stays with the older load and the newer one gets
    // its own answer.
    server.replyOnce("POST", "garment_list", garments(ordered_json::array({{{"id", 1}, {"name", "Old"}}})).heldBy(gate));
    // Shared with the coroutine, because a failed assertion leaves the test early while the
    // detached load may still write to it.
    auto older = std::make_shared<bool>(false);
    bx::startDetached([](GarmentSelectionController* c, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        co_await c->fetchGarments();
        *done = true;
    }(c, older), QStringLiteral("older load"));
    // Opening the catalogue sent the first request, so the second is the older load. Waiting for
    // it makes sure that the held reply is taken before the next load starts.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garment_list") == 2; }));
    server.reply("POST", "garment_list", garments(ordered_json::array({{{"id", 2}, {"name", "New"}}})));
    // Runs to its end while the older request is still held.
    bx::test::run(c->fetchGarments());
    EXPECT_EQ(names(c->allGarments.peek()), QStringList({"New"}));
    EXPECT_TRUE(c->isLoading.peek()) << "the older load still runs";
    // Now the older load gets its answer, "Old", and must drop it.
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return *older; }));
    EXPECT_EQ(names(c->allGarments.peek()), QStringList({"New"}));
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(GarmentTest, SaveGarmentSendsWhatWasTypedAndReportsTheOutcome)
{
    GarmentSelectionController* c = loadedController();

    // A name of blanks stops the save before it sends anything, so the first create request
    // recorded is the one from the table below.
    c->nameController->setText(QStringLiteral("   "));
    EXPECT_FALSE(bx::test::run(c->saveGarment()));
    EXPECT_EQ(toastTexts(), QStringList({"Please enter garment name"}));
    EXPECT_EQ(sent("garment_create"), 0u);

    const struct {
        const char* name;
        FakeReply reply;
        bool saved;
        const char* toast;
    } outcomes[] = {
        {"taken", FakeReply::json(R"({"status":1,"message":"Garment created"})"), true, "Garment created"},
        {"taken without message", FakeReply::json(R"({"status":1})"), true, "Garment saved successfully"},
        {"refused", FakeReply::json(R"({"status":0,"message":"Name already exists"})"), false, "Name already exists"},
        {"refused without message", FakeReply::json(R"({"status":0})"), false, "Failed to save garment"},
        {"server error", FakeReply::json(R"({"status":1})", 500), false, "Server Error"},
        {"not JSON", FakeReply::text("oops"), false, "Failed to save garment"},
    };
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.name);
        toasts.toasts.clear();
        // The server's message is shown if there is one, on success as on refusal; without it a
        // default text is used. With a 500 the body's status 1 does not count.
        server.reply("POST", "garment_create", o.reply);
        // A successful save sends one more list request than this, a failed one none.
        const size_t lists = sent("garment_list");
        c->nameController->setText(QStringLiteral(" Kurta "));
        EXPECT_EQ(bx::test::run(c->saveGarment()), o.saved);
        EXPECT_EQ(toastTexts(), QStringList({QString::fromUtf8(o.toast)}));
        EXPECT_EQ(sent("garment_list"), lists + (o.saved ? 1 : 0)) << "the catalogue reloads after a save";
        EXPECT_FALSE(c->isSaving.peek());
    }
    // Of the six outcomes, the unreadable body is the one that is logged as an error.
    EXPECT_EQ(linesWith(QStringLiteral("Error saving garment: ")).size(), 1);
    const auto create = sentTo("garment_create").front();
    // The typed text was " Kurta ". Fields left empty are missing from the request, and a create
    // carries no garment id.
    EXPECT_EQ(field(create, "name"), "Kurta");
    EXPECT_FALSE(hasField(create, "price"));
    EXPECT_FALSE(hasField(create, "quantity"));
    EXPECT_FALSE(hasField(create, "garment_id"));

    // Editing: the garment's id, and price and quantity once typed.
    server.reply("POST", "garment_update", FakeReply::json(R"({"status":1})"));
    // Both are needed to turn the save into an update: the mode, and the garment whose id is sent.
    // The name is not typed again; it is still there from the last save, which failed.
    c->isEditMode.set(true);
    c->editingGarment.set(garment(3, "Shirt", "40"));
    c->priceController->setText(QStringLiteral(" 45 "));
    c->quantityController->setText(QStringLiteral("2"));
    EXPECT_TRUE(bx::test::run(c->saveGarment()));
    const auto update = sentTo("garment_update").back();
    EXPECT_EQ(field(update, "garment_id"), "3");
    EXPECT_EQ(field(update, "name"), "Kurta");
    EXPECT_EQ(field(update, "price"), "45");
    EXPECT_EQ(field(update, "quantity"), "2");
}

// The update returns nothing on success and the text to show on failure. Arguments left out are
// not sent, so a change of fabric cannot touch the price.
TEST_F(GarmentTest, UpdateGarmentFieldSendsOnlyWhatItIsGiven)
{
    GarmentSelectionController* c = loadedController();
    server.reply("POST", "garment_update", FakeReply::json(R"({"status":1,"message":"Updated"})"));
    EXPECT_EQ(bx::test::run(c->updateGarmentField(3, QStringLiteral("Shirt"), QStringLiteral("45"))), std::nullopt);
    EXPECT_EQ(bx::test::run(c->updateGarmentField(7, QStringLiteral("Blanket"), std::nullopt, QStringLiteral("2"))), std::nullopt);
    const auto updates = sentTo("garment_update");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(field(updates[0], "garment_id"), "3");
    EXPECT_EQ(field(updates[0], "price"), "45");
    EXPECT_FALSE(hasField(updates[0], "fabric_type_id"));
    EXPECT_EQ(field(updates[1], "name"), "Blanket");
    EXPECT_FALSE(hasField(updates[1], "price")) << "no price is made up for an unpriced garment";
    EXPECT_EQ(field(updates[1], "fabric_type_id"), "2");
    EXPECT_EQ(linesWith(QStringLiteral("Garment updated successfully.")).size(), 2);

    // A refusal returns the server's own message, while a dropped connection returns a general
    // text. Each has its own log line.
    server.reply("POST", "garment_update", FakeReply::json(R"({"status":0,"message":"Garment not found."})"));
    EXPECT_EQ(bx::test::run(c->updateGarmentField(9, QString(), QStringLiteral("1"))), QStringLiteral("Garment not found."));
    EXPECT_EQ(linesWith(QStringLiteral("Failed to update garment field: Garment not found.")).size(), 1);
    server.reply("POST", "garment_update", FakeReply::dropped());
    EXPECT_EQ(bx::test::run(c->updateGarmentField(9, QString(), QStringLiteral("1"))), QStringLiteral("Failed to update garment"));
    EXPECT_EQ(linesWith(QStringLiteral("Error updating garment field: ")).size(), 1);
}

TEST_F(GarmentTest, TheGarmentFormControllerFillsForEditAndLoadsOnlyMissingLists)
{
    // The lists are filled before the form controller is registered, since registering is what
    // starts the loads for lists that are empty.
    auto* lists = CustomListController::findOrCreate();
    CommonDropdownEntity row;
    row.id = 1;
    row.name = QStringLiteral("Any");
    ColorListEntity colour;
    colour.id = 1;
    colour.name = QStringLiteral("Blue");
    lists->serviceTypeList.set({row});
    lists->fabricTypeList.set({row});
    lists->colorList.set({colour});
    const size_t before = server.requests().size();
    auto* form = bx::put(new GarmentFormController);
    // Gives an unwanted request time to arrive, so the unchanged count means something.
    settle();
    EXPECT_EQ(server.requests().size(), before) << "all three lists are loaded already";
    EXPECT_EQ(form->customListController, lists);

    GarmentListEntity blanket = garment(7, "Blanket");
    blanket.imageUrl = QStringLiteral("https://example.test/blanket.png");
    // Left-overs of an earlier use. The price and the picked picture must be cleared, because this
    // garment has no price and an old picture would otherwise be taken for its own; the fabric
    // choice stays.
    form->selectedFabricType.set(row);
    form->pickedImage.set(QStringLiteral("/tmp/old.png"));
    form->priceController->setText(QStringLiteral("stale"));
    form->populateFormForEdit(blanket);
    EXPECT_TRUE(form->isEditMode.peek());
    EXPECT_EQ(form->editingGarment.peek()->id, 7);
    EXPECT_EQ(form->nameController->text(), QStringLiteral("Blanket"));
    EXPECT_EQ(form->priceController->text(), QString());
    EXPECT_EQ(form->quantityController->text(), QString());
    EXPECT_EQ(form->imageUrl.peek(), QStringLiteral("https://example.test/blanket.png"));
    EXPECT_EQ(form->pickedImage.peek(), std::nullopt);
    EXPECT_TRUE(form->selectedFabricType.peek().has_value()) << "the choices are left as they are";

    // With the lists empty, registering loads all three, in order.
    bx::remove<GarmentFormController>();
    // Emptied while no form controller is registered, so the next one finds all three missing.
    lists->serviceTypeList.set({});
    lists->fabricTypeList.set({});
    lists->colorList.set({});
    server.reply("POST", "service_type_list", fabrics());
    server.reply("POST", "color_list", FakeReply::json(R"({"status":1,"data":[{"id":1,"name":"Blue"}]})"));
    const size_t first = server.requests().size();
    bx::put(new GarmentFormController);
    // Waits for at least three requests. The comparison of paths after settling then catches a
    // fourth or a repeated one.
    ASSERT_TRUE(bx::test::waitUntil([&] { return server.requests().size() >= first + 3; }));
    settle();
    std::vector<std::string> paths;
    for (size_t i = first; i < server.requests().size(); ++i)
        paths.push_back(server.requests()[i].path);
    // Started in this order, not awaited: they may reach the server in any order.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/api/color_list", "/api/fabric_type_list", "/api/service_type_list"}));
}

} // namespace
} // namespace garment_test
