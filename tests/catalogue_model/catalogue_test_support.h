#pragma once
// The fixture of the catalogue model tests: a fake server, a clean registry, the manual clock,
// a toast recorder, and a catalogue controller registered as its creators register it.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace catalogue_test {

using nlohmann::ordered_json;
using bx::test::FakeReply;

class CatalogueTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        signIn("tok-72");
        server.reply("POST", "measurement_unit_list", FakeReply::json(R"({"status":1,"measurement_units":[]})"));
        server.reply("POST", "account_setting_list", FakeReply::json(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1}})"));
    }
    void TearDown() override
    {
        GenericProductServiceController::setConfirm({});
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    // The accounting switches, as loaded before the controller reads them.
    void settings(int gst, int subGst)
    {
        auto* s = AccountSettingController::findOrCreate();
        s->isGst.set(gst);
        s->isSubGst.set(subGst);
        s->hasFetched = true;
    }

    GenericProductServiceController* controller(bool service = false, bool edit = false)
    {
        auto* c = new GenericProductServiceController;
        c->isService.set(service);
        c->isEdit.set(edit);
        return bx::put(c);
    }

    CustomListController* lists() { return bx::screenController<CustomListController>(); }

    void slabs(std::initializer_list<const char*> percentages)
    {
        QList<GstTaxData> rows;
        qint64 id = 0;
        for (const char* p : percentages)
            rows.append(GstTaxData{.id = ++id, .gstPercentage = QString::fromLatin1(p)});
        lists()->gstTaxList.set(rows);
    }

    // A goods item that passes every rule with GST off.
    void fillValidGoods(GenericProductServiceController* c)
    {
        c->nameController->setText(QStringLiteral("Brake Pad"));
        c->sellingPriceController->setText(QStringLiteral("450"));
        c->unitOfMeasure.set(QStringLiteral("Pcs"));
    }

    std::vector<bx::test::ReceivedRequest> sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint); }
    size_t sent(const char* endpoint) const { return sentTo(endpoint).size(); }
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = sentTo(endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& t : toasts.toasts)
            texts << t.text;
        return texts;
    }
    QString lastToast() const { return toasts.toasts.empty() ? QString() : toasts.toasts.back().text; }

    // Runs the event loop until the detached work of the controller has had its replies.
    void settle() { ASSERT_TRUE(waitForReplies()); }

    feature_test::ToastRecorder toasts;
};

// A stored goods row as product_list sends it.
inline ordered_json goodsRow(qint64 id, ordered_json extra = ordered_json::object())
{
    ordered_json row{{"id", id}, {"name", "Part " + std::to_string(id)}, {"selling_price", "450"}, {"unit_of_measure", "Pcs"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

inline FakeReply goodsReply(ordered_json rows) { return FakeReply::json(ordered_json{{"status", 1}, {"vehicle_parts", std::move(rows)}}.dump()); }

} // namespace catalogue_test
