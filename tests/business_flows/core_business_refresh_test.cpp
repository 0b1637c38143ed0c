// CoreBusinessRefreshHelper and its mixin: the core business copied from the profile holder,
// the wait for a profile that is still loading, and the reload on each return to the top.

#include "app/utils/helper/core_business_refresh_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/business_flows/business_flows_test_support.h"

using namespace bx::test;
using namespace permissions_test;
using namespace role_test;

namespace {

// A null name and an empty id leave these fields unset, which is how the tests reach the
// fallbacks.
GetAllProfileProfileBussinessProfileData business(const char* subCategory, std::optional<qint64> id)
{
    GetAllProfileProfileBussinessProfileData data;
    if (subCategory)
        data.subCategoryName = QString::fromUtf8(subCategory);
    data.subCategoryId = id;
    return data;
}

// Takes its state by pointer: it runs on after the statement that started it.
QCoro::Task<void> loadMarking(bool* done, CoreBusinessRefreshHelper* helper, TextEditingController* input, bx::Rx<QString>* name,
                              bx::Rx<std::optional<qint64>>* id, CoreBusinessRefreshHelper::SubCategoryCallback callback)
{
    // The mark is set after the load has ended, so a test can see whether the helper is still
    // waiting.
    co_await helper->loadCoreBusinessFromProfile(*input, *name, *id, std::move(callback));
    *done = true;
}

// The target field, name and id live in the fixture and survive from one load to the next, which
// is what lets a test tell a changed id from a repeated one.
class CoreBusinessRefreshTest : public RoleTest {
protected:
    CoreBusinessRefreshHelper::SubCategoryCallback recording()
    {
        // The callback has to return a task, so it records the id and hands back one that is
        // already finished.
        return [this](qint64 id) {
            loadedIds << id;
            return bx::finishedTask();
        };
    }
    void load(CoreBusinessRefreshHelper& helper) { run(helper.loadCoreBusinessFromProfile(input, name, id, recording())); }

    FakeProfileHolder profile;
    TextEditingController input;
    bx::Rx<QString> name;
    bx::Rx<std::optional<qint64>> id;
    QList<qint64> loadedIds;
};

} // namespace

TEST_F(CoreBusinessRefreshTest, TheProfilesSubCategoryFillsTheFieldAndAChangedIdCallsBack)
{
    profile.data = {business("Laundry", 7)};
    CoreBusinessRefreshHelper helper(&profile);
    // The id goes from empty to 7, which counts as a change and calls back.
    load(helper);
    EXPECT_EQ(input.text(), QStringLiteral("Laundry"));
    EXPECT_EQ(name.peek(), QStringLiteral("Laundry"));
    EXPECT_EQ(id.peek(), 7);
    EXPECT_EQ(loadedIds, (QList<qint64>{7}));
    load(helper);
    EXPECT_EQ(loadedIds, (QList<qint64>{7})) << "the same id does not call back again";
    // The profile already holds business data, so neither load has a reason to fetch.
    EXPECT_EQ(profile.fetches, 0);

    // This entry has a name but no id, so the id must come from the holder: 7 becomes 11, and the
    // callback runs a second time.
    profile.data = {business("Tyre Shop", std::nullopt)};
    profile.subCategoryId = 11;
    load(helper);
    EXPECT_EQ(name.peek(), QStringLiteral("Tyre Shop"));
    EXPECT_EQ(id.peek(), 11) << "the holder's own sub-category id";
    EXPECT_EQ(loadedIds, (QList<qint64>{7, 11}));
}

TEST_F(CoreBusinessRefreshTest, AProfileNotLoadedIsFetchedWithoutCategoryData)
{
    // The fake fills its data during the fetch, so the name can be right only if the helper reads
    // the profile after waiting for it.
    profile.onFetch = [](FakeProfileHolder& p) { p.data = {business("Solar Service", 3)}; };
    CoreBusinessRefreshHelper helper(&profile);
    load(helper);
    EXPECT_EQ(profile.fetches, 1);
    // The fetch is an ordinary one, not forced, and leaves out the category data.
    EXPECT_FALSE(profile.lastForce);
    EXPECT_TRUE(profile.lastSkipCategoryData);
    EXPECT_EQ(name.peek(), QStringLiteral("Solar Service"));

    // Without business data the profile form's own text serves, only while the name is empty.
    FakeProfileHolder other;
    // Sets the form text but no business entry, which leads to the fallback.
    other.coreBusiness = QStringLiteral("Other Service");
    CoreBusinessRefreshHelper second(&other);
    // The name still holds "Solar Service" from the first load and would block the fallback, so it
    // is cleared.
    name.set(QString());
    run(second.loadCoreBusinessFromProfile(input, name, id));
    EXPECT_EQ(name.peek(), QStringLiteral("Other Service"));
    EXPECT_EQ(input.text(), QStringLiteral("Other Service"));
    // The name is filled by now, so this newer text must not replace it.
    other.coreBusiness = QStringLiteral("Changed");
    run(second.loadCoreBusinessFromProfile(input, name, id));
    EXPECT_EQ(name.peek(), QStringLiteral("Other Service"));
}

TEST_F(CoreBusinessRefreshTest, AProfileStillLoadingIsWaitedForAtMostFiveSeconds)
{
    // Loading stays true for the whole first half, so the wait can end by its time limit alone.
    profile.loading = true;
    profile.coreBusiness = QStringLiteral("Shop & Service");
    profile.subCategoryId = 9;
    CoreBusinessRefreshHelper helper(&profile);
    bool done = false;
    // Started detached because the test moves the clock by hand; waiting for the task here would
    // keep the clock from advancing.
    bx::startDetached(loadMarking(&done, &helper, &input, &name, &id, recording()), "load");
    // 4900 ms is just short of the limit, and the next 100 make the full 5000.
    clock.clock.advance(4900);
    EXPECT_FALSE(done);
    clock.clock.advance(100);
    EXPECT_TRUE(done);
    EXPECT_EQ(profile.fetches, 0) << "still loading: no second fetch";
    // After the time limit the helper goes on with what the holder has: the form's text and its
    // sub-category id 9.
    EXPECT_EQ(name.peek(), QStringLiteral("Shop & Service"));
    EXPECT_EQ(loadedIds, (QList<qint64>{9}));

    // The wait ends as soon as the profile arrives.
    FakeProfileHolder arriving;
    arriving.loading = true;
    CoreBusinessRefreshHelper later(&arriving);
    done = false;
    name.set(QString());
    // The id changes from 9 to 4 with an empty callback, which the helper has to put up with.
    bx::startDetached(loadMarking(&done, &later, &input, &name, &id, {}), "load later");
    clock.clock.advance(300);
    arriving.data = {business("Home Appliances", 4)};
    arriving.loading = false;
    // After 300 ms of waiting the data arrives, and 100 more are enough. The profile is thus
    // looked at again within that step, long before the five seconds are over.
    clock.clock.advance(100);
    EXPECT_TRUE(done);
    EXPECT_EQ(name.peek(), QStringLiteral("Home Appliances"));
}

// The mixin compares each check with the one before, so the tests call it both when the page is
// covered and when it is back on top.
TEST_F(CoreBusinessRefreshTest, TheMixinReloadsOnEachReturnToTheTopOutsideEditMode)
{
    showRoute("/shop");
    QWidget* form = navigator->currentPage();
    CoreBusinessRefreshMixin mixin;
    mixin.initCoreBusinessHelper(&profile);
    ASSERT_NE(mixin.coreBusinessHelper(), nullptr);
    int reloads = 0;
    // Stands for the repeated calls a form makes; the reload is just counted.
    const auto check = [&](bool editMode = false) { mixin.checkRouteAndRefresh(form, editMode, [&] { ++reloads; }); };

    check();
    EXPECT_EQ(reloads, 0) << "after the next turn";
    // Advancing by zero runs what was scheduled for the next turn without letting time pass.
    clock.clock.advance(0);
    EXPECT_EQ(reloads, 1) << "the first check after opening";
    check();
    clock.clock.advance(0);
    EXPECT_EQ(reloads, 1) << "staying on top schedules none";

    for (int i = 0; i < 2; ++i) {
        bx::startDetached(navigator->toNamed("/customerlist"), "cover");
        QCoreApplication::processEvents();
        // The check made while the page is covered matters: it lets the mixin notice that the top
        // was left. Without it the next check would look like staying on top.
        check();
        navigator->back();
        QCoreApplication::processEvents();
        check();
        clock.clock.advance(0);
    }
    // One reload from the opening and one from each of the two rounds.
    EXPECT_EQ(reloads, 3) << "one per return";

    bx::startDetached(navigator->toNamed("/customerlist"), "cover");
    QCoreApplication::processEvents();
    // Both checks pass edit mode, so neither leaving nor returning leads to a reload.
    check(true);
    navigator->back();
    QCoreApplication::processEvents();
    check(true);
    clock.clock.advance(0);
    EXPECT_EQ(reloads, 3) << "edit mode never reloads";

    // A widget that belongs to no route is not on top of anything, so the count stays at 3.
    QWidget loose;
    mixin.checkRouteAndRefresh(&loose, false, [&] { ++reloads; });
    clock.clock.advance(0);
    EXPECT_EQ(reloads, 3);
}
