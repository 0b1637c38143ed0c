/*
 * Sets up what a test of the catalogue needs, then drives the screen and reads back what it did.
 * Replies and the login are in place before a screen exists, so a test changes them first and
 * calls open() after, which pushes the screen and returns the state object that leads to its lists
 * and controllers. Time is a fake clock: settle() runs pending work without moving it, later()
 * moves it, and settleReplies() also waits for the server. Checks then read visible widgets
 * through shown(), requests through sentTo() and messages through toastTexts().
 */
#pragma once
// The catalogue screen against the fake server: a signed-in shop owner (or an employee whose
// rights the server answers, or a customer), the master lists the forms read, a business
// profile, and the screen in a window of a chosen width in either configuration.

#include "app/controllers/employee_permission_controller.h"
#include "app/screens/shop/first_screen_shop.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/cards/product/product_service_list_card.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/generic/generic_product_service_list.h"
#include "app/widget/screen/productservice/ui/product_service_form.h"
#include "app/widget/screen/productservice/ui/shop_product_service_list.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/shop_detail/shop_detail_page.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"
#include "tests/support/screenshot.h"
#include "tests/web_shell/web_shell_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace catalogue_screen_test {

using namespace web_shell;
using feature_test::ScreenHost;
using nlohmann::ordered_json;

// The two configurations differ in both flags as well as the title: with showServicesTab off the
// screen has one tab and builds no services list.
inline const ShopProductServiceListArgs kManage{.title = "Product Manage", .isManageOpenFlow = true, .showServicesTab = true};
inline const ShopProductServiceListArgs kMarketplace{.title = "Marketplace", .isManageOpenFlow = false, .showServicesTab = false};

// A catalogue row as the server sends it.
inline ordered_json itemRow(qint64 id, const char* ownerTag = "Own", const char* sell = "Yes", ordered_json extra = ordered_json::object())
{
    // Price and stock are sent as text while the ids are numbers. The name follows from the id, so
    // id 7 gives "Item 7".
    ordered_json row{{"id", id},           {"profile_id", 950},        {"name", "Item " + std::to_string(id)},
                     {"selling_price", "450"}, {"stock_quantity", "5"}, {"unit_of_measure", "Pcs"},
                     {"owner_tag", ownerTag},   {"is_sell_product", sell}};
    // Keys in `extra` replace the defaults of the same name or are added: {"stock_quantity", "0"}
    // turns the 5 in stock into none and leaves the other fields as they are.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// Each endpoint wraps its rows under a different key: "vehicle_parts" for the shop's own products,
// "items" for the marketplace, "services" for services. A reply built with the wrong helper would
// not have the key its endpoint is given here.
inline std::string goods(ordered_json rows) { return ordered_json{{"status", 1}, {"vehicle_parts", std::move(rows)}}.dump(); }
inline std::string market(ordered_json rows) { return ordered_json{{"status", 1}, {"items", std::move(rows)}, {"total_page", 1}}.dump(); }
inline std::string servicesReply(ordered_json rows)
{
    return ordered_json{{"status", 1}, {"services", std::move(rows)}, {"total_page", 1}}.dump();
}

class CatalogueScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the lines below use its server. The answers set here
        // are defaults: a test that needs others calls server.reply() for the same endpoint before
        // it opens the screen.
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        storeLoginType("shop");
        server.reply("POST", "account_setting_list", FakeReply::json(R"({"status":1,"account_setting":{"is_gst":"on","is_sub_gst":1}})"));
        server.reply("POST", "measurement_unit_list", FakeReply::json(R"({"status":1,"measurement_units":[{"id":1,"name":"Pieces","short_name":"Pcs"}]})"));
        server.reply("POST", "gst_tax_list", FakeReply::json(R"({"status":1,"data":[{"id":1,"gst_percentage":"18"}]})"));
        server.reply("POST", "shop_product_type_list", FakeReply::json(R"({"status":1,"product_type":[{"id":1,"name":"Spare"}]})"));
        server.reply("POST", "product_category_list", FakeReply::json(R"({"status":1,"product_type":[{"id":4,"name":"Tyres"}]})"));
        server.reply("POST", "product_list", FakeReply::json(goods(ordered_json::array({itemRow(1), itemRow(2)}))));
        server.reply("POST", "service_list", FakeReply::json(servicesReply(ordered_json::array({{{"id", 7}, {"name", "Wheel Alignment"}}}))));
        server.reply("POST", "garage_customer_shop_product_list",
                     FakeReply::json(market(ordered_json::array({itemRow(11, "All"), itemRow(12, "All"), itemRow(13, "All", "No")}))));
        // An already registered profile controller is reused, so that the business profile lands
        // on the instance bx::find() returns to the tests.
        auto* profile = bx::isRegistered<ProfileDetailController>() ? bx::find<ProfileDetailController>()
                                                                     : bx::put<ProfileDetailController>(new ProfileDetailController, {}, true);
        GetAllProfileProfileBussinessProfileData data;
        data.subCategoryName = QStringLiteral("Mobile Repair Shop");
        data.subCategoryId = 5;
        profile->businessProfiles.set({data});
    }
    void TearDown() override
    {
        // The confirm hook is static and would otherwise carry over into the next test. Overlays
        // are closed and the queue is run while the window still exists; then the window goes and
        // its deferred deletes are flushed, all before the base fixture is torn down.
        GenericProductServiceController::setConfirm({});
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
        host.reset();
        feature_test::flushDeletes();
        settle();
        ShellTest::TearDown();
    }

    void settle(int turns = 10)
    {
        // One piece of work may queue another, hence several turns. Advancing by 0 leaves the time
        // where it is, so a delay such as the 400 ms of the product search does not run out here.
        for (int i = 0; i < turns; ++i) {
            clock.clock.advance(0);
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    void later(qint64 ms)
    {
        // Moves the fake clock, so a wait of 400 ms costs no real time, then lets whatever came
        // due finish.
        clock.clock.advance(ms);
        settle();
    }
    void settleReplies()
    {
        // The first settle lets queued work send its requests, as there would be nothing to wait
        // for otherwise; the last lets the screen take in the replies.
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
    }
    bool settleUntil(const std::function<bool()>& done)
    {
        return waitUntil(
            [&] {
                clock.clock.advance(0);
                feature_test::flushDeletes();
                return done();
            },
            5000);
    }

    // The screen pushed on a page of its own, `width` wide; waits for its start-up.
    ShopProductServiceListState* open(ShopProductServiceListArgs args, int width = 1280, bool waitReplies = true)
    {
        // An existing window is reused and `width` is then ignored. A test that opens the screen
        // at several widths resets `host` before each one.
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->push([args] { return new ShopProductServiceList(args); }, QStringLiteral("/productManage"));
        // Pass false for waitReplies when a reply is held by a gate: waiting for it before the
        // gate opens could not succeed.
        if (waitReplies)
            settleReplies();
        else
            settle();
        return state();
    }
    ShopProductServiceListState* state() const
    {
        // The one on the page on top.
        QWidget* page = host ? host->navigator->currentPage() : nullptr;
        // The page may be the screen itself or a wrapper with the screen somewhere inside it.
        auto* screen = page ? (qobject_cast<ShopProductServiceList*>(page) ? qobject_cast<ShopProductServiceList*>(page)
                                                                           : page->findChild<ShopProductServiceList*>())
                            : nullptr;
        return screen ? screen->state() : nullptr;
    }
    template<typename T = QWidget>
    T* shown(const char* name) const
    {
        // Gives null both when no such widget exists and when it is hidden, so a comparison with
        // nullptr covers either. Visibility is judged relative to the window, which means that a
        // hidden parent hides its children too.
        if (!host)
            return nullptr;
        for (T* w : host->findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisibleTo(host.get()))
                return w;
        return nullptr;
    }
    // The requests to `endpoint` but those for a further page: a short list in sight asks for
    // its next page by itself.
    // The window narrowed as a user drags it: the desktop layout holds it at its least width
    // until the narrow layout has come.
    void narrowTo(int width)
    {
        // Two rounds, because the first resize can be stopped at the desktop layout's least width;
        // once the narrow layout is in, the second reaches `width`.
        for (int i = 0; i < 2; ++i) {
            host->resize(width, host->height());
            settle();
            settle();
        }
    }
    std::vector<bx::test::ReceivedRequest> sentTo(const char* endpoint) const
    {
        // Requests without a "page" count, as do those whose page is 1, as a number or as text. Of
        // three requests with page 1, page 2 and no page, two are returned.
        std::vector<bx::test::ReceivedRequest> out;
        for (const auto& r : server.requestsTo(std::string("/api/") + endpoint)) {
            const ordered_json body = r.json();
            if (!body.is_object() || !body.contains("page") || body["page"] == 1 || body["page"] == "1")
                out.push_back(r);
        }
        return out;
    }
    size_t sent(const char* endpoint) const { return sentTo(endpoint).size(); }
    // The bodies sent to `endpoint`, for a failure's message.
    std::string bodies(const char* endpoint) const
    {
        std::string out;
        for (const auto& r : sentTo(endpoint))
            out += r.json().dump() + "\n";
        return out;
    }
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = sentTo(endpoint);
        // Gives a null value when nothing was sent. Calling value() on that throws, so tests
        // assert the count first or go through hasKey().
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    // Every toast shown so far: on the window, or through the system's when none is up.
    QStringList toastTexts()
    {
        QStringList texts;
        for (const auto& t : toasts.toasts)
            texts << t.text;
        // Toasts already closed may still await deletion; flushing drops them, so their text is
        // not read as if they were up.
        feature_test::flushDeletes();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // findChildren() leaves out the widget it is called on, so a toast that is itself a
            // top-level window is added separately.
            QList<QWidget*> candidates = top->findChildren<QWidget*>(QStringLiteral("modernToast"));
            if (top->objectName() == QLatin1String("modernToast"))
                candidates << top;
            for (QWidget* w : candidates)
                if (auto* label = w->findChild<QLabel*>(QStringLiteral("toastMessage")); label && !w->isHidden())
                    texts << label->text();
        }
        return texts;
    }
    // Whether a toast said `text` (a titled one reads "title: text").
    bool toasted(const QString& text)
    {
        const QStringList all = toastTexts();
        return std::any_of(all.begin(), all.end(), [&](const QString& t) { return t == text || t.endsWith(QStringLiteral(": ") + text); });
    }
    void clearToasts()
    {
        // Both sources that toastTexts() reads are emptied; otherwise an earlier message would
        // satisfy a later toasted().
        toasts.toasts.clear();
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
    }
    // Clicks the control `name` of item `index` of `list` as the user would.
    void clickOnItem(GenericProductServiceList* list, int index, const char* name)
    {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on
        // without the click having been made.
        ASSERT_NE(list, nullptr);
        ProductServiceListCard* card = list->cardForItem(index);
        ASSERT_NE(card, nullptr);
        const QRect item = list->itemRect(index);
        ASSERT_FALSE(item.isEmpty()) << "item " << index << " is in sight";
        QPoint at = item.center();
        if (QString::fromLatin1(name) != QLatin1String("tile")) {
            auto* child = card->findChild<QWidget*>(ProductServiceListCard::slotName(name, card->row().slot));
            ASSERT_NE(child, nullptr) << name;
            ASSERT_FALSE(child->isHidden()) << name;
            // The click goes to the list's viewport, so the control's place inside its card is
            // moved by the item's place in the list. With an item at (0, 200) and a 40 by 30
            // button at (300, 90) in the card, the point is (319, 304).
            at = item.topLeft() + child->mapTo(card, QPoint(0, 0)) + child->rect().center();
        } else {
            // "tile" means the card itself: the click lands 12 pixels below its top edge, halfway
            // across.
            at = item.topLeft() + QPoint(item.width() / 2, 12);
        }
        QTest::mouseClick(list->cardList()->viewport(), Qt::LeftButton, {}, at);
    }
    void signInEmployee(const QStringList& granted, std::shared_ptr<bx::test::ReplyGate> gate = {})
    {
        storeLoginType("shop_employee");
        QString rows;
        // Names go into the JSON unescaped, so they must hold no quotes or backslashes. The comma
        // is put before each entry but the first.
        for (const QString& name : granted)
            rows += QStringLiteral("%1{\"name\":\"%2\",\"check_sub_permission\":true}").arg(rows.isEmpty() ? "" : ",", name);
        const QString body = QStringLiteral("{\"status\":1,\"permission\":[{\"id\":1,\"name\":\"All\",\"permission_type\":[%1]}]}").arg(rows);
        FakeReply reply = FakeReply::json(body.toStdString());
        // With a gate the reply is held until the test opens it, which keeps the screen in the
        // state where the rights are still loading. Call this before open(), so that the screen's
        // request finds this reply.
        server.reply("POST", "check_permission", gate ? reply.heldBy(gate) : reply);
    }

    // Null until open() or the test makes it. Resetting it takes down the window and the screens
    // in it, so state pointers obtained earlier must not be used afterwards.
    std::unique_ptr<ScreenHost> host;
    feature_test::ToastRecorder toasts;
};

} // namespace catalogue_screen_test
