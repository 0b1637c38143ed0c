/*
 * Opens the form page against canned server replies and reads it back through object names and
 * visible text. SetUp prepares the replies and the registered state first; open() then registers a
 * controller, pushes the page into the host window and waits for the start-up requests. Tests look
 * at the result through the lookup helpers and act through click helpers that settle before they
 * return. Delays run on a test clock, so a test moves time forward itself instead of sleeping. The
 * host has to be destroyed before the registry is emptied, because the page in it works on a
 * registered controller.
 */
#pragma once
// The catalogue form page against the fake server: a signed-in owner (or an employee whose
// rights the server answers), the accounting settings, the master lists, a business profile
// whose core business the test chooses, and the page pushed in a window of a chosen width.

#include "app/core/country/currency_helper.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/generic/generic_product_service_form.h"
#include "app/widget/screen/productservice/ui/product_service_form.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"
#include "tests/support/screenshot.h"
#include "tests/web_shell/web_shell_support.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace product_form_test {

using namespace web_shell;
using feature_test::ScreenHost;
using nlohmann::ordered_json;

// The sections of the body, by object name, with the title each shows.
inline const QList<std::pair<QString, QString>>& sectionTitles()
{
    // shownSections() matches widgets against these object names, so a renamed section drops out
    // of its result until the table follows. An empty title tells it to read the text from the
    // section's header. The order of the rows does not decide the order of the result.
    static const QList<std::pair<QString, QString>> table{
        {QStringLiteral("skuSection"), QStringLiteral("SKU & Barcode")},
        {QStringLiteral("nameSection"), QString()}, // "Part Name" or "Service Name"
        {QStringLiteral("pricingSection"), QStringLiteral("Pricing")},
        {QStringLiteral("gstSection"), QStringLiteral("GST DETAILS")},
        {QStringLiteral("stockSection"), QStringLiteral("Stock & Inventory")},
        {QStringLiteral("marketplaceSection"), QStringLiteral("Sell On Marketplace")},
        {QStringLiteral("detailsSection"), QStringLiteral("Product Details")},
        {QStringLiteral("vehicleSection"), QStringLiteral("Vehicle details")},
        {QStringLiteral("descriptionSection"), QStringLiteral("Description & specifications")},
        {QStringLiteral("imageSection"), QStringLiteral("Image")}};
    return table;
}

// Holds one window and the controller of the page opened last. A test that needs a second,
// independent page resets the host, flushes deletions and empties the registry before it calls
// open() again.
class ProductFormTest : public ShellTest {
protected:
    // The base class goes first, and every reply is in place before a test opens a page. These are
    // defaults: a test replaces one by calling server.reply() again for the same endpoint before
    // the request is sent.
    void SetUp() override
    {
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        storeLoginType("shop");
        accountSettings(1, 1);
        // The second unit comes without a short_name, so the page receives both shapes of entry.
        server.reply("POST", "measurement_unit_list",
                     FakeReply::json(R"({"status":1,"measurement_units":[{"id":1,"name":"Pieces","short_name":"Pcs"},{"id":2,"name":"Litre"}]})"));
        server.reply("POST", "gst_tax_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":1,"gst_percentage":"5"},{"id":2,"gst_percentage":"18"}]})"));
        server.reply("POST", "shop_product_type_list", FakeReply::json(R"({"status":1,"product_type":[{"id":1,"name":"Spare"}]})"));
        server.reply("POST", "product_category_list", FakeReply::json(R"({"status":1,"product_type":[{"id":4,"name":"Tyres"}]})"));
        server.reply("POST", "vehicle_categorylist", FakeReply::json(R"({"status":1,"vehicle_category":[{"id":1,"name":"Two Wheeler"},{"id":2,"name":"Four Wheeler"}]})"));
        server.reply("POST", "vehicle_typelist", FakeReply::json(R"({"status":1,"vehicle_type":[{"id":7,"name":"Scooter"}]})"));
        server.reply("POST", "fuel_typelist", FakeReply::json(R"({"status":1,"fuel_type":[{"id":1,"name":"Petrol"},{"id":2,"name":"Diesel"}]})"));
        server.reply("POST", "gear_typelist", FakeReply::json(R"({"status":1,"gear_type":[{"id":1,"name":"Manual"}]})"));
        server.reply("POST", "vehicle_colorlist", FakeReply::json(R"({"status":1,"vehicle_color":[{"id":1,"name":"White"},{"id":2,"name":"Red"}]})"));
        server.reply("POST", "number_plate_color_list",
                     FakeReply::json(R"({"status":1,"number_plate_color":[{"id":1,"name":"White"},{"id":2,"name":"Yellow"}]})"));
        server.reply("POST", "vehicle_variant_suggestion", FakeReply::json(R"({"status":1,"v_variant":[{"name":"ZX"}]})"));
        server.reply("POST", "account_setting_update", FakeReply::json(R"({"status":1,"message":"Updated"})"));
        server.reply("POST", "product_list", FakeReply::json(R"({"status":1,"vehicle_parts":[]})"));
        server.reply("POST", "service_list", FakeReply::json(R"({"status":1,"services":[]})"));
        server.reply("POST", "product_name_suggestion", FakeReply::json(R"({"status":1,"vehicle_parts":[]})"));
        coreBusiness(QStringLiteral("Mobile Repair Shop"));
    }
    // Overlays are closed while the host still exists, and the turns in between let their closing
    // finish. The host is then destroyed and its deferred deletions run before the base class
    // takes down what the page was using.
    void TearDown() override
    {
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
        host.reset();
        feature_test::flushDeletes();
        settle();
        ShellTest::TearDown();
    }

    // The settings the server answers; is_gst travels as "on" or "off".
    void accountSettings(int gst, int subGst)
    {
        // Only 1 becomes "on"; other values become "off", while is_sub_gst stays a number. For
        // example, accountSettings(1, 0) answers with is_gst "on" and is_sub_gst 0. Call it before
        // open() so that the page's first fetch gets these values.
        server.reply("POST", "account_setting_list",
                     FakeReply::json(ordered_json{{"status", 1}, {"account_setting", {{"is_gst", gst == 1 ? "on" : "off"}, {"is_sub_gst", subGst}}}}.dump()));
    }
    // The first business profile's sub-category, which the page takes as the core business.
    void coreBusiness(const QString& name)
    {
        // Reuses the registered controller if there is one and registers a new one otherwise, so
        // this can be called again after the registry was emptied.
        auto* profile = bx::isRegistered<ProfileDetailController>() ? bx::find<ProfileDetailController>()
                                                                     : bx::put<ProfileDetailController>(new ProfileDetailController, {}, true);
        GetAllProfileProfileBussinessProfileData data;
        data.subCategoryName = name;
        data.subCategoryId = 5;
        // Replaces the whole list, which leaves exactly one profile and makes it the first.
        profile->businessProfiles.set({data});
    }

    // One turn runs the work due now, delivers queued events and carries out deferred deletions.
    // Each of these can queue more of the others, for example a callback that rebuilds a widget,
    // hence several turns. The clock does not move forward, so timers with a remaining delay stay
    // pending.
    void settle(int turns = 10)
    {
        for (int i = 0; i < turns; ++i) {
            clock.clock.advance(0);
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    // Jumps the test clock in one step and then handles what became due, without waiting in real
    // time.
    void later(qint64 ms)
    {
        clock.clock.advance(ms);
        settle();
    }
    // Runs the event loop (and the clock's zero-time work) until `done` holds; false after 5 s.
    bool settleUntil(const std::function<bool()>& done)
    {
        // The clock's due work and the deletions run before each check, so `done` sees their
        // effects. Use this where a fixed number of turns is not enough, such as for a request
        // that has yet to reach the server.
        return waitUntil(
            [&] {
                clock.clock.advance(0);
                feature_test::flushDeletes();
                return done();
            },
            5000);
    }
    // The first settle() lets the page send its requests, so there is something to wait for; the
    // last one lets the answers reach the widgets. A timeout is recorded as a failure, but the
    // test goes on.
    void settleReplies()
    {
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
    }

    // The kind is set before the controller is registered and handed to a page, so the form is
    // built as a part or a service from the start.
    GenericProductServiceController* makeController(bool service = false)
    {
        auto* c = new GenericProductServiceController;
        c->isService.set(service);
        return bx::put(c, QStringLiteral("product_form_test"));
    }

    // The page pushed as its openers push it, in a window `width` wide; waits for its start-up.
    ProductServiceForm* open(int width, bool service, bool edit = false, ProductServiceFormArgs args = {})
    {
        // Each call makes a fresh controller, and `controller` points to the newest one from here
        // on.
        controller = makeController(service);
        // The two parameters overwrite whatever the passed args hold for these flags; the other
        // args go through unchanged.
        args.isService = service;
        args.isEdit = edit;
        // The width counts only when the window is created. With an existing host the page is
        // pushed into it at its present size.
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        // A lambda cannot capture a member by name, so the local copy lets it hold this very
        // controller rather than `this`.
        GenericProductServiceController* c = controller;
        host->push([c, args] { return new ProductServiceForm(c, args); },
                   service ? QStringLiteral("/productServiceForm/service") : QStringLiteral("/productServiceForm/product"));
        settleReplies();
        return page();
    }
    // Null before the first open() and after the host is reset; form() and the lookups built on it
    // pass that null on.
    ProductServiceForm* page() const { return host ? host->findChild<ProductServiceForm*>() : nullptr; }
    GenericProductServiceForm* form() const { return page() ? page()->form() : nullptr; }

    // Searches the whole window by object name. A widget of that name but of another type than T
    // also gives null.
    template<typename T = QWidget>
    T* child(const char* name) const
    {
        return host ? host->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    BorderTextField* field(const char* name) const { return child<BorderTextField>(name); }

    // The sections the body shows, in order, by title.
    QStringList shownSections() const
    {
        // Only direct children of the body are considered, and the result follows the body's child
        // list. Visibility is judged relative to the body, so a section that is merely scrolled
        // out of view still counts.
        QStringList out;
        QWidget* body = form() ? form()->formBody() : nullptr;
        if (!body)
            return out;
        for (QObject* o : body->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isVisibleTo(body))
                continue;
            for (const auto& [name, title] : sectionTitles()) {
                if (w->objectName() == name)
                    out << (title.isEmpty() ? headerText(w) : title);
            }
        }
        return out;
    }
    // Takes the first label with text, so the title has to come before other labels in the
    // section's child tree.
    static QString headerText(QWidget* section)
    {
        for (QLabel* label : section->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                return label->text();
        }
        return {};
    }
    // Whether the section's card is open (a collapsible one) or shown at all.
    bool isSectionOpen(const char* name) const
    {
        // False covers three cases: no such section, a section without a sectionContent child, and
        // content that is hidden. Check for the section itself where the difference matters.
        QWidget* section = child(name);
        QWidget* content = section ? section->findChild<QWidget*>(QStringLiteral("sectionContent")) : nullptr;
        return content && content->isVisibleTo(section);
    }
    // A section counts as collapsible when it has a sectionContent child, whether that is open or
    // closed at the moment.
    bool hasCollapsible(const char* name) const
    {
        QWidget* section = child(name);
        return section && section->findChild<QWidget*>(QStringLiteral("sectionContent")) != nullptr;
    }

    // A click on the visible chip or segment labelled `text` inside the widget named `holder`.
    bool tapChoice(const char* holder, const QString& text)
    {
        QWidget* box = child(holder);
        if (!box)
            return false;
        // Candidates are recognised by the "choice_" prefix of their object names. The text must
        // match exactly, first against the labels inside and then against the widget's text
        // property or accessible name, for choices without a matching label. The first match is
        // clicked.
        for (QWidget* w : box->findChildren<QWidget*>()) {
            if (!w->objectName().startsWith(QLatin1String("choice_")))
                continue;
            for (QLabel* label : w->findChildren<QLabel*>()) {
                if (label->text() == text) {
                    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                    settle();
                    return true;
                }
            }
            if (w->property("text").toString() == text || w->accessibleName() == text) {
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                settle();
                return true;
            }
        }
        // No match means nothing was clicked, so callers should check the result.
        return false;
    }
    // Lists the choices in the order the search finds them, hidden ones included.
    QStringList choiceLabels(const char* holder) const
    {
        QStringList out;
        QWidget* box = child(holder);
        if (!box)
            return out;
        for (QWidget* w : box->findChildren<QWidget*>()) {
            if (w->objectName().startsWith(QLatin1String("choice_")))
                out << choiceText(w);
        }
        return out;
    }
    static QString choiceText(QWidget* chip)
    {
        for (QLabel* label : chip->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                return label->text();
        }
        return chip->accessibleName();
    }
    // A failed ASSERT returns from this helper only; the calling test continues with the failure
    // recorded.
    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    // Returns once the replies to the save have been handled, so a test can look at requests,
    // toast or route right away.
    void pressSave()
    {
        ASSERT_NE(form(), nullptr);
        click(form()->saveButton());
        settleReplies();
    }
    std::optional<feature_test::Toast> toast() const { return host ? host->toast() : std::nullopt; }

    // Owns the window and with it the pushed pages. Null until open() or the test itself creates
    // it.
    std::unique_ptr<ScreenHost> host;
    // Not owned through this pointer, since makeController() hands the object to the registry.
    // After a registry reset, get a new one from makeController() or open() before using it.
    GenericProductServiceController* controller = nullptr;
};

} // namespace product_form_test
