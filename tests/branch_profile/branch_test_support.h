/*
 * Prepares a branch form with known data and runs its asynchronous checks and saves to their end,
 * so that a test can read plain results. Records and replies are written as JSON, and the replies
 * are registered with the fake server before each test. A test calls make() or filled() first,
 * since these set the lists that the controller and the test share. validate() and save() then
 * drive the controller, and the remaining helpers take the received request apart into fields and
 * file names.
 */
#pragma once
// What the branch form tests share: the signed-in fixture with toasts recorded, a branch
// controller over filled lookup lists, branch records built from JSON, and reply builders.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "tests/own_profile/own_profile_test_support.h"

#include <QCoroTask>
#include <simdjson.h>

#include <map>
#include <memory>

namespace branch_test {

using nlohmann::ordered_json;
using bx::test::FakeReply;
using own_profile_test::india;

// The record passes through the same fromJson() as a server reply, so tests state it in the
// server's own keys. The parser owns the memory behind root and must stay alive until the record
// is built.
inline GetBranchListBranchs branchOf(const ordered_json& json)
{
    simdjson::dom::parser parser;
    const std::string text = json.dump();
    const simdjson::dom::element root = parser.parse(text);
    return GetBranchListBranchs::fromJson(root);
}

inline ordered_json idNames(std::initializer_list<std::pair<int, const char*>> rows)
{
    ordered_json out = ordered_json::array();
    for (const auto& [id, name] : rows)
        out.push_back(ordered_json{{"id", id}, {"name", name}});
    return out;
}

// Wraps rows as the lookup endpoints send them, under "data". The branch list uses the key
// "branchs" instead, hence the separate builder below.
inline std::string lookup(ordered_json rows) { return ordered_json{{"status", 1}, {"message", "ok"}, {"data", std::move(rows)}}.dump(); }

inline std::string branches(ordered_json rows) { return ordered_json{{"status", 1}, {"message", "ok"}, {"branchs", std::move(rows)}}.dump(); }

class BranchTest : public own_profile_test::OwnProfileTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the server is set up there. A test may register
        // another reply for an endpoint later, and that one then counts.
        OwnProfileTest::SetUp();
        server.reply("POST", "categorylist", FakeReply::json(lookup(idNames({{1, "Garage"}, {2, "Laundry"}}))));
        // The same two rows answer every category, so a test that must tell categories apart has
        // to register its own.
        server.reply("POST", "sub_categorylist", FakeReply::json(lookup(idNames({{11, "Car Repair"}, {12, "Bike Repair"}}))));
        server.reply("POST", "register_servicelist", FakeReply::json(lookup(idNames({{101, "Oil Change"}, {102, "Washing"}, {103, "Tyres"}}))));
        server.reply("POST", "branch_list", FakeReply::json(branches(ordered_json::array())));
    }

    // Gives an empty form whose nature of business can already be picked, without a request for
    // the categories.
    BranchProfileController* make()
    {
        auto* c = BranchProfileController::findOrCreate(true);
        lists = CustomListController::findOrCreate(true);
        // The controller and the member lists point to the same object, so a test sees what the
        // controller loads.
        c->customListController = lists;
        lists->businessCategoryList.set({row<CategoryData>(1, "Garage"), row<CategoryData>(2, "Laundry")});
        // One flag for each category row; the two lists have to keep the same length.
        c->categorySelection.set({false, false});
        for (auto* country : {&c->businessCountry, &c->businessCountry2, &c->businessCountry3})
            country->set(india());
        return c;
    }

    // The form as a save expects it: a main branch, named, of a nature with a core business
    // and a service, located, its manager verified.
    BranchProfileController* filled()
    {
        auto* c = make();
        lists->businessSubCategoryList.set({row<SubCategoryData>(11, "Car Repair"), row<SubCategoryData>(12, "Bike Repair")});
        lists->businessServiceList.set({row<SubCategoryServiceListData>(101, "Oil Change"), row<SubCategoryServiceListData>(102, "Washing")});
        // List, flags, text and id describe one choice and have to agree: the flag at position 0
        // stands for the first row, "Garage", with id 1. The core business and the service follow
        // the same pattern with 11 and 101.
        c->categorySelection.set({true, false});
        c->natureOfBusinessController->setText(QStringLiteral("Garage"));
        c->selectedCategoryId = 1;
        c->subCategorySelection.set({true, false});
        c->coreBusinessController->setText(QStringLiteral("Car Repair"));
        c->selectedSubCategoryId = 11;
        c->serviceSelection.set({true, false});
        c->selectedServiceIds.set({101});
        c->serviceNameController->setText(QStringLiteral("Oil Change"));
        c->businessNameController->setText(QStringLiteral("Rao Motors East"));
        c->locationController->setText(QStringLiteral("MG Road, Pune"));
        c->existingUserId.set(QStringLiteral("77"));
        c->isMobileVerified.set(true);
        c->isEmailVerified.set(true);
        return c;
    }

    template <class Row>
    static Row row(qint64 id, const char* name)
    {
        Row out;
        out.id = id;
        out.name = QString::fromLatin1(name);
        return out;
    }

    // A Card/Board photo that the server has on file.
    static QList<std::optional<BusinessImage>> boardPhoto()
    {
        GetAllProfileProfileBussinessProfileDataBusinessImages record;
        record.id = 5;
        record.imageUrl = QStringLiteral("https://example.com/board.jpg");
        // The entry carries a server record and no local file, so it satisfies the photo check
        // without adding an upload.
        return {BusinessImage{.imageUrl = *record.imageUrl, .label = QStringLiteral("Card/Board"), .serverImage = record}};
    }

    bool validate(BranchProfileController* c, QList<std::optional<BusinessImage>> photos = boardPhoto())
    {
        // Shared with the coroutine, so that the result still exists if drive() gives up before
        // the coroutine ends. It starts as false, and an unfinished run counts as a failure.
        auto result = std::make_shared<bool>(false);
        // Captures nothing and takes everything by value, because parameters are kept in the
        // coroutine's own frame while captures would stay in the lambda object.
        auto task = [](BranchProfileController* c, QList<std::optional<BusinessImage>> photos, std::shared_ptr<bool> out) -> QCoro::Task<void> {
            *out = co_await c->validateBusinessProfileFields(std::move(photos));
        };
        EXPECT_TRUE(drive(task(c, std::move(photos), result)));
        return *result;
    }

    // The photo on file and the name "Ravi" are the same in every call, so tests vary only the new
    // files and their labels.
    bool save(BranchProfileController* c, QStringList files = {}, QString labels = {})
    {
        auto result = std::make_shared<bool>(false);
        auto task = [](BranchProfileController* c, QStringList files, QString labels, std::shared_ptr<bool> out) -> QCoro::Task<void> {
            *out = co_await c->addUpdateBusinessProfile(std::move(files), std::move(labels), boardPhoto(), QStringLiteral("Ravi"));
        };
        EXPECT_TRUE(drive(task(c, std::move(files), std::move(labels), result)));
        return *result;
    }

    // Without a save the result is an empty request. Looking up a field in it then throws and
    // fails the test, where reading the last element of an empty list would be undefined.
    bx::test::ReceivedRequest lastSave(const std::string& endpoint = "main_branch_add_update_business_profile") const
    {
        const auto saves = server.requestsTo(endpoint);
        return saves.empty() ? bx::test::ReceivedRequest{} : saves.back();
    }
    std::map<std::string, std::string> fieldsOf(const bx::test::ReceivedRequest& request) const
    {
        std::map<std::string, std::string> out;
        // Parts with a file name are uploads and are left out. If a field came twice, the later
        // value would win.
        for (const bx::test::MultipartPart& part : request.parts) {
            if (part.filename.empty())
                out[part.name] = part.content;
        }
        return out;
    }
    // All uploads share one part name, so their order is what ties them to the labels, and it is
    // kept here.
    std::vector<std::string> uploadedNames(const bx::test::ReceivedRequest& request) const
    {
        std::vector<std::string> out;
        for (const bx::test::MultipartPart& part : request.partsNamed("bussiness_image[]"))
            out.push_back(part.filename);
        return out;
    }

    // Not owned here; null until make() has run.
    CustomListController* lists = nullptr;
};

} // namespace branch_test
