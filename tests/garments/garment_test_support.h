/*
 * Serves canned garment and fabric lists and gives tests helpers to load a selection controller
 * and read back what was sent, listed and toasted. The replies are installed in SetUp, so a
 * controller created in a test body finds its data waiting. settle() is the barrier between acting
 * and asserting, and TearDown runs it too, so queued work finishes while the base fixture still
 * stands.
 */
#pragma once
// The fixture of the garment tests: the job sheet engine's fixture (fake server, clean
// registry, manual clock, toast recorder), a laundry engine, and a small garment catalogue.

#include "app/api/api_helper.h"
#include "app/widget/bottomsheets/garments/controllers/garment_selection_controller.h"
#include "app/widget/bottomsheets/garments/garment_selection_sheet.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/garment/controllers/garment_form_controller.h"
#include "platform/state/registry.h"
#include "tests/job_sheet/job_sheet_test_support.h"

#include <QCoreApplication>

namespace garment_test {

using bx::test::FakeReply;
using job_sheet_test::field;
using job_sheet_test::hasField;
using nlohmann::ordered_json;

// Shirt 3 (40, quantity 2, Cotton 5), Saree 4 (120), Bedsheet 6 (60), Blanket 7 (no price),
// Trousers 8 (50).
inline ordered_json catalogue()
{
    // Prices come as text, as a number (Trousers) or not at all (Blanket), so parsing meets all
    // three shapes. No id equals its row's position, which exposes code that mixes the two up.
    return ordered_json::array({
        {{"id", 3}, {"name", "Shirt"}, {"price", "40"}, {"quantity", "2"}, {"fabric_type_id", 5}, {"fabric_type_name", "Cotton"}},
        {{"id", 4}, {"name", "Saree"}, {"price", "120"}, {"quantity", "1"}},
        {{"id", 6}, {"name", "Bedsheet"}, {"price", "60"}},
        {{"id", 7}, {"name", "Blanket"}},
        {{"id", 8}, {"name", "Trousers"}, {"price", 50}},
    });
}

inline FakeReply garments(ordered_json rows = catalogue())
{
    return FakeReply::json(ordered_json{{"status", 1}, {"message", "Data found"}, {"garments", std::move(rows)}}.dump());
}

inline FakeReply fabrics()
{
    return FakeReply::json(
        R"({"status":1,"data":[{"id":5,"name":"Cotton"},{"id":2,"name":"Silk"},{"id":9,"name":"Wool"}]})");
}

// An id of zero or less, a null name or an omitted price leaves that field at the entity's
// default, so a test can build an incomplete garment.
inline GarmentListEntity garment(qint64 id, const char* name, std::optional<const char*> price = std::nullopt)
{
    GarmentListEntity g;
    if (id > 0)
        g.id = id;
    if (name)
        g.name = QString::fromUtf8(name);
    if (price)
        g.price = QString::fromUtf8(*price);
    return g;
}

class GarmentTest : public job_sheet_test::JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        server.reply("POST", "garment_list", garments());
        server.reply("POST", "fabric_type_list", fabrics());
    }
    void TearDown() override
    {
        settle();
        JobSheetTest::TearDown();
    }

    // Every request answered and the queued work (totals, row rebuilds) run.
    void settle()
    {
        // Requests are waited for first, because handling a reply can queue the work that the
        // rounds below run.
        EXPECT_TRUE(bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
        // Several rounds, since work run in one can post more for the next.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            clock.clock.advance(0); // what the widgets put after the frame
        }
    }

    // A controller registered as the sheet's opener registers it, its catalogue loaded.
    GarmentSelectionController* loadedController()
    {
        auto* c = bx::put(new GarmentSelectionController);
        // Both conditions are needed: isLoading alone could read false before the request has gone
        // out.
        EXPECT_TRUE(bx::test::waitUntil([&] { return sent("garment_list") > 0 && !c->isLoading.peek(); }));
        return c;
    }

    std::vector<bx::test::ReceivedRequest> sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint); }

    QStringList names(const QList<GarmentListEntity>& list) const
    {
        QStringList out;
        // A nameless garment shows as "?" rather than being dropped, so positions and length still
        // match the list.
        for (const auto& g : list)
            out << g.name.value_or(QStringLiteral("?"));
        return out;
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& t : toasts.toasts)
            texts << t.text;
        return texts;
    }

    const GarmentListEntity& byName(GarmentSelectionController* c, const char* name) const
    {
        // Static, so the reference returned after a failure stays valid; ADD_FAILURE records the
        // failure but lets the test run on.
        static GarmentListEntity none;
        if (!c) {
            ADD_FAILURE() << "no garment controller";
            return none;
        }
        for (const auto& g : c->allGarments.peek()) {
            // A garment without a name compares unequal here, so it is passed over.
            if (g.name == QString::fromUtf8(name))
                return g;
        }
        ADD_FAILURE() << "no garment " << name;
        return none;
    }
};

} // namespace garment_test
