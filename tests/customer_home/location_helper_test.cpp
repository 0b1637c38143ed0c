// The location lookup: known coordinates are used as they are, a found position is written
// and stored, and a second lookup waits for the one that runs (30 checks 500 ms apart).

#include "tests/customer_home/customer_home_test_support.h"

#include "app/core/constants.h"
#include "app/utils/helper/location_helper.h"

#include <gtest/gtest.h>

using namespace customer_home_test;

namespace {

// The fixture owns the values a lookup reads and writes, so they outlive a lookup that nobody
// awaits.
class LocationTest : public CustomerHomeTest {
protected:
    LocationSlots located() { return {&loading, &latitude, &longitude, &field, &place}; }
    // The callback keeps the pointer, so the list must live until the lookup has ended.
    LocationHelper::Obtained recordInto(QStringList* calls)
    {
        // Not a coroutine itself: it records at once and hands back a finished task, so no
        // suspended frame depends on the lambda's capture.
        return [calls](QString lat, QString lng) -> QCoro::Task<void> {
            calls->append(lat + QLatin1Char(',') + lng);
            return nothingToDo();
        };
    }
    static QCoro::Task<void> nothingToDo() { co_return; }
    // Starts a lookup nobody awaits; `done` and `result` tell its end.
    void startLookup(QStringList* calls, bool* done, bool* result)
    {
        bx::startDetached(finish(LocationHelper::getCurrentLocation(home.get(), located(), 10'000, recordInto(calls)), done, result),
                          QStringLiteral("waiting lookup"));
    }
    // Takes the lookup by value, so the coroutine owns it. `done` is set after `result`, so a test
    // that sees `done` can read the result.
    static QCoro::Task<void> finish(QCoro::Task<bool> lookup, bool* done, bool* result)
    {
        *result = co_await std::move(lookup);
        *done = true;
    }

    bx::Rx<bool> loading{false};
    bx::Rx<QString> latitude;
    bx::Rx<QString> longitude;
    bx::Rx<QString> place;
    bx::TextFieldModel field;
};

TEST_F(LocationTest, KnownCoordinatesAreUsedAsTheyAreAndAFoundPositionIsStored)
{
    QStringList calls;
    latitude.set(QStringLiteral("12.5"));
    longitude.set(QStringLiteral("77.25"));
    EXPECT_TRUE(run(LocationHelper::getCurrentLocation(home.get(), located(), 10'000, recordInto(&calls))));
    EXPECT_EQ(calls, QStringList{"12.5,77.25"});
    EXPECT_EQ(position.asked, 0);
    EXPECT_FALSE(loading.peek());

    // One empty coordinate is enough to ask for a position, although the longitude 77.25 is still
    // set; both are then replaced.
    latitude.set(QString());
    position.mode = FakePositionSource::Mode::Answers;
    position.position = {23.0225, 72.5714};
    place.set(QStringLiteral("Ahmedabad"));
    EXPECT_TRUE(run(LocationHelper::getCurrentLocation(home.get(), located(), 10'000, recordInto(&calls))));
    EXPECT_EQ(calls.last(), QStringLiteral("23.0225,72.5714"));
    EXPECT_EQ(store().getString(QString::fromLatin1(StoreKeys::kUserLatitude)), QStringLiteral("23.0225"));
    EXPECT_EQ(store().getString(QString::fromLatin1(StoreKeys::kUserLongitude)), QStringLiteral("72.5714"));
    EXPECT_EQ(store().getString(QString::fromLatin1(StoreKeys::kUserLocation)), QStringLiteral("Ahmedabad"));

    // Restored only when all three are stored.
    bx::Rx<QString> lat2, lng2, place2;
    bx::TextFieldModel field2;
    // Fresh slots, so what they hold afterwards can only come from the store.
    run(LocationHelper::restoreLocationData(home.get(), {&loading, &lat2, &lng2, &field2, &place2}));
    EXPECT_EQ(lat2.peek(), QStringLiteral("23.0225"));
    EXPECT_EQ(field2.text(), QStringLiteral("Ahmedabad"));
    // Latitude and longitude stay stored, yet without the place name none of them is restored.
    run(store().remove(QString::fromLatin1(StoreKeys::kUserLocation)));
    bx::Rx<QString> lat3, lng3, place3;
    // The text field may be null; this set of slots has none.
    run(LocationHelper::restoreLocationData(home.get(), {&loading, &lat3, &lng3, nullptr, &place3}));
    EXPECT_TRUE(lat3.peek().isEmpty());
}

TEST_F(LocationTest, ASecondLookupWaitsForTheRunningOne)
{
    QStringList calls;
    bool done = false;
    bool result = false;
    // Stands in for a lookup that is already running.
    loading.set(true);
    startLookup(&calls, &done, &result);
    // Two checks, at 500 and 1000 ms, find the flag still up.
    clock.clock.advance(1000);
    EXPECT_FALSE(done);
    // The coordinates are set before the flag drops, so the check at 1500 ms finds them and no
    // position is asked for.
    latitude.set(QStringLiteral("1.5"));
    longitude.set(QStringLiteral("2.5"));
    loading.set(false);
    clock.clock.advance(500);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(result);
    EXPECT_EQ(calls, QStringList{"1.5,2.5"});
    EXPECT_EQ(position.asked, 0);

    // One that never ends is given up after 30 checks.
    done = false;
    // Emptied so that the known coordinates cannot answer this lookup.
    latitude.set(QString());
    loading.set(true);
    startLookup(&calls, &done, &result);
    // 29 checks end at 14,500 ms and the lookup still waits; the thirtieth, at 15,000 ms, gives up
    // with false.
    clock.clock.advance(29 * 500);
    EXPECT_FALSE(done);
    clock.clock.advance(500);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(result);
    EXPECT_TRUE(loading.peek()) << "the waiting lookup leaves the running one's flag alone";
    EXPECT_FALSE(linesWith(QStringLiteral("LocationHelper.getCurrentLocation: Ongoing fetch failed or timed out after waiting")).isEmpty());
}

} // namespace
