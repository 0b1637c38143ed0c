/*
 * Tests start from a filled form, change one thing in it, then either run the check or send a save
 * and look at what went out. The save helper drives the controller's coroutine to its end, and the
 * readers then take the newest profile update the fake server received and split it into text
 * fields and uploaded file names. The two fake homes hold a feature slot registration while they
 * live and keep counters and flags that tests read directly.
 */
#pragma once
// What the business profile tests share: a holder with Indian phone countries and the lookup
// lists filled, a fake business home that counts its registration-step reloads, reply
// builders, small files to pick and the multipart body read back.

#include "app/slots/feature_slots.h"
#include "app/widget/controller/custom_list_controller.h"
#include "tests/own_profile/own_profile_test_support.h"

#include <QCoroTask>

namespace business_profile_test {

using nlohmann::ordered_json;
using own_profile_test::india;
using own_profile_test::ok;
using own_profile_test::refused;

class FakeHome final : public BusinessHomeAccess {
public:
    BranchRx& selectedBranch() override { return selected; }
    BranchRx& activeBranch() override { return active; }
    void resetState() override {}
    QPointer<BranchProfileController>& branchProfileController() override { return branches; }
    QCoro::Task<bool> updateAppointmentStatus(QString, QString) override { co_return true; }
    // Ends only the registration. The fake itself lives on, so its counters can still be read
    // after it has left the slot.
    void removeFromRegistry() override { slot.reset(); }
    bx::Rx<bool>* profilePromptSuppressed() override { return &suppressed; }
    bx::Rx<bool>* profilePromptShown() override { return &shown; }
    QCoro::Task<void> fetchStep() override
    {
        ++stepLoads;
        // Taken before the throw below, so a failing load records the flag too.
        suppressedAtLoad = suppressed.peek();
        // The count already includes this load: with failingLoads at 2, loads 1 and 2 throw and
        // load 3 succeeds. The exception reaches whoever awaits the task.
        if (stepLoads <= failingLoads)
            throw std::runtime_error("step failed");
        co_return;
    }

    BranchRx selected;
    BranchRx active;
    QPointer<BranchProfileController> branches;
    // Both flags are handed out by address, so a test and the code it runs share the same ones,
    // and the fake must outlive that use.
    bx::Rx<bool> suppressed{false};
    bx::Rx<bool> shown{true};
    bool suppressedAtLoad = false;
    int stepLoads = 0;
    int failingLoads = 0;
    // Declared last so that it registers after the other members exist and goes before them on
    // destruction. It is optional so that it can be ended early.
    std::optional<FeatureSlot<BusinessHomeAccess>::Registration> slot{std::in_place, this};
};

class FakeSalesmanHome final : public SalesmanHomeAccess {
public:
    bx::Rx<bool>* profilePromptSuppressed() override { return &suppressed; }
    bx::Rx<bool>* profilePromptShown() override { return &shown; }
    QCoro::Task<void> fetchStep() override
    {
        ++stepLoads;
        co_return;
    }
    bx::Rx<bool> suppressed{false};
    bx::Rx<bool> shown{true};
    int stepLoads = 0;
    FeatureSlot<SalesmanHomeAccess>::Registration slot{this};
};

// One object per row, in the given order; {{21, "Ironing"}} becomes [{"id":21,"name":"Ironing"}].
// With an extraKey, each row gets that key with the same extraValue.
inline ordered_json idNames(std::initializer_list<std::pair<int, const char*>> rows, const char* extraKey = nullptr, int extraValue = 0)
{
    // Starting from an array makes an empty list come out as [] and not null.
    ordered_json out = ordered_json::array();
    for (const auto& [id, name] : rows) {
        ordered_json row{{"id", id}, {"name", name}};
        if (extraKey)
            row[extraKey] = extraValue;
        out.push_back(row);
    }
    return out;
}

class BusinessProfileTest : public own_profile_test::OwnProfileTest {
protected:
    // A holder as the form leaves it before a save: named, of a nature with a core business
    // and a service, located.
    ProfileDetailController* filled()
    {
        auto* c = make();
        // The country decides the length a phone must have; with India the check asks for 10
        // digits.
        c->businessPhoneCountry.set(india());
        c->businessPhoneCountry2.set(india());
        c->businessPhoneCountry3.set(india());
        CustomListController* lists = CustomListController::findOrCreate(true);
        c->customListController = lists;
        lists->businessCategoryList.set({category(1, "Garage"), category(2, "Laundry")});
        lists->businessSubCategoryList.set({subCategory(11, "Car Repair"), subCategory(12, "Bike Repair")});
        lists->businessServiceList.set({service(101, "Oil Change"), service(102, "Washing")});
        // Flags run parallel to the list, so {true, false} marks the first row, Garage, whose id
        // is 1. Flags, shown text and selected id describe one choice and must agree; the same
        // holds for the core business and service below.
        c->categorySelection.set({true, false});
        c->natureOfBusinessController->setText(QStringLiteral("Garage"));
        c->selectedCategoryId = 1;
        c->subCategorySelection.set({true, false});
        c->coreBusinessController->setText(QStringLiteral("Car Repair"));
        c->selectedSubCategoryId = 11;
        c->serviceSelection.set({true, false});
        c->selectedServiceIds.set({101});
        c->businessName->setText(QStringLiteral("Rao Motors"));
        c->businessLocation->setText(QStringLiteral("MG Road, Pune"));
        return c;
    }

    // Names are read as Latin-1, so keep them to plain ASCII; UTF-8 letters would come out
    // garbled.
    template <class Row>
    static Row row(qint64 id, const char* name)
    {
        Row out;
        out.id = id;
        out.name = QString::fromLatin1(name);
        return out;
    }
    static CategoryData category(qint64 id, const char* name) { return row<CategoryData>(id, name); }
    static SubCategoryData subCategory(qint64 id, const char* name) { return row<SubCategoryData>(id, name); }
    static SubCategoryServiceListData service(qint64 id, const char* name) { return row<SubCategoryServiceListData>(id, name); }

    // A Card/Board photo that the server has on file.
    static std::optional<BusinessImage> storedPhoto()
    {
        // The image gets no local file, only the URL and the server's record, which is how it
        // differs from a photo picked on the device.
        GetAllProfileProfileBussinessProfileDataBusinessImages record;
        record.id = 5;
        record.imageUrl = QStringLiteral("https://example.com/board.jpg");
        record.status = QStringLiteral("Card/Board");
        return BusinessImage{.imageUrl = *record.imageUrl, .label = QStringLiteral("Card/Board"), .serverImage = record};
    }

    // The parts of the last save (a profile read back after it may have come since).
    std::map<std::string, std::string> textFields() const
    {
        // Parts with a file name are uploads and are left out. If a field name is sent twice, the
        // later value stays.
        std::map<std::string, std::string> out;
        for (const bx::test::MultipartPart& part : lastSave().parts) {
            if (part.filename.empty())
                out[part.name] = part.content;
        }
        return out;
    }
    // In the order sent, with repeated names kept. The field name's spelling must match the
    // request exactly.
    std::vector<std::string> uploadedNames() const
    {
        std::vector<std::string> out;
        for (const bx::test::MultipartPart& part : lastSave().partsNamed("bussiness_image[]"))
            out.push_back(part.filename);
        return out;
    }
    // Without any save this is an empty request, so the readers above return nothing instead of
    // failing; an absent field alone does not prove that a save was sent.
    bx::test::ReceivedRequest lastSave() const
    {
        const auto saves = server.requestsTo("update_business_profile");
        return saves.empty() ? bx::test::ReceivedRequest{} : saves.back();
    }

    // Runs a save to its end; its result.
    bool save(ProfileDetailController* c, QStringList files = {}, QString labels = {}, std::vector<MultipartFile> webFiles = {})
    {
        // The profile read back after an earlier save holds the next one off.
        EXPECT_TRUE(bx::test::waitUntil([c] { return !c->isLoading.peek(); }));
        // Shared with the coroutine, so a late write still has a place to go if driving stops
        // early. An unfinished save reads as false.
        auto result = std::make_shared<bool>(false);
        // The values are parameters, not captures, because a coroutine copies its parameters into
        // its own frame while captures stay in the lambda object.
        auto task = [](ProfileDetailController* c, QStringList files, QString labels, std::vector<MultipartFile> web,
                       std::shared_ptr<bool> result) -> QCoro::Task<void> {
            *result = co_await c->updateBusinessProfile(std::move(files), std::move(labels), std::move(web));
        };
        EXPECT_TRUE(drive(task(c, std::move(files), std::move(labels), std::move(webFiles), result)));
        return *result;
    }

    // Matches the whole text, not a part of it, among the toasts gathered since the list was last
    // cleared.
    bool hasToast(const QString& text) const
    {
        for (const auto& toast : toasts.toasts) {
            if (toast.text == text)
                return true;
        }
        return false;
    }
};

} // namespace business_profile_test
