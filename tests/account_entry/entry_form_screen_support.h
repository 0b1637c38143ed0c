/*
 * Opens the entry form in a test window and runs it until the fake server's replies are taken in,
 * so a test can read widgets and controllers straight after open(). SetUp sets the time and
 * default replies; a test then replaces replies as needed, registers a controller with
 * controllerOf() and calls open(), which pushes the form and keeps host, form and result for later
 * checks. rule() and rules() build the numbering replies. Replies must be in place before open(),
 * because the form sends its requests while opening.
 */
#pragma once
// The entry form on screen: a window with the root navigator over a page the form is pushed
// onto, the fake server answering the party lists, the account settings and the numbering
// rules, and the fake clock on 15 May 2024.

#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "tests/account_entry/entry_controller_test_support.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QScrollArea>
#include <nlohmann/json.hpp>

namespace entry_form_test {

using bx::test::FakeReply;
using nlohmann::ordered_json;

// The customer_list types the server was asked for, sorted (the lists load together).
inline QStringList askedPartyTypes(const bx::test::FakeServer& server)
{
    QStringList types;
    for (const auto& r : server.requestsTo("/api/customer_list")) {
        const ordered_json body = r.json();
        // A repeated type is kept, so comparing the list with an expected one also checks that
        // nothing was asked for twice.
        if (body.contains("type"))
            types << QString::fromStdString(body["type"].get<std::string>());
    }
    types.sort();
    return types;
}

inline ordered_json rule(const char* type, std::optional<int> last, bool prefixShown = true, bool yearShown = true, const char* shown = "on")
{
    ordered_json r{{"voucher_type", type}, {"prefix", "SAL"}, {"start_number", 1}, {"show_prefix", prefixShown ? "on" : "off"},
                   {"show_year", yearShown ? "on" : "off"}, {"show_voucher_number", shown}, {"show_document_number_date", "off"}};
    // Without a last number the key is left out altogether, not sent as null.
    if (last)
        r["last_number"] = *last;
    return r;
}

inline std::string rules(std::initializer_list<ordered_json> list)
{
    ordered_json body{{"status", 1}, {"message", "ok"}, {"voucher_number_settings", ordered_json::array()}};
    for (const ordered_json& r : list)
        body["voucher_number_settings"].push_back(r);
    return body.dump();
}

class EntryFormScreenTest : public entry_test::EntryControllerTest {
protected:
    void SetUp() override
    {
        EntryControllerTest::SetUp();
        // This date falls in the year from April 2024 to March 2025, which gives the suffix
        // "-24/25".
        clock.clock.setNow(QDateTime(QDate(2024, 5, 15), QTime(10, 0)).toMSecsSinceEpoch());
        server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "account_setting_list",
                     FakeReply::json(R"({"status":1,"account_setting":{"id":1,"is_gst":0,"is_sub_gst":0,"check_dd_number":0}})"));
        server.reply("POST", "voucher_number_setting_list", FakeReply::json(rules({rule("sales_invoice", 9)})));
    }
    void TearDown() override
    {
        // The window goes first and its pending deletes are run, so that no form is left when the
        // base fixture is taken down.
        host.reset();
        feature_test::flushDeletes();
        EntryControllerTest::TearDown();
    }

    template <class C>
    C* controllerOf(const QString& type, const QString& tag = {})
    {
        return bx::put(new C(type), tag.isEmpty() ? type : tag);
    }

    // The form pushed over a first page, with its result recorded once it closes.
    GenericEntryFormScreen* open(GenericEntryFormScreen::Props props, int width = 1280)
    {
        // The window is kept between calls, so width counts only for the first open() after
        // host.reset().
        if (!host) {
            host = std::make_unique<feature_test::ScreenHost>(QSize(width, 800));
            host->push([] { return new QWidget; }, QStringLiteral("/list"));
        }
        result = std::make_shared<std::optional<QVariant>>();
        bx::startDetached(recordResult(host->navigator, props, result), QStringLiteral("open the entry form"));
        QCoreApplication::processEvents();
        form = qobject_cast<GenericEntryFormScreen*>(host->navigator->currentPage());
        settle();
        return form;
    }

    // Static and with parameters by value: the coroutine is suspended until the form closes, long
    // after open() has returned, and must not refer to its locals.
    static QCoro::Task<void> recordResult(QPointer<bx::Navigator> navigator, GenericEntryFormScreen::Props props,
                                          std::shared_ptr<std::optional<QVariant>> into)
    {
        // The optional stays empty while the form is open, so having a value means closed,
        // whatever the value is.
        const QVariant closed = co_await navigator->toPage([props] { return new GenericEntryFormScreen(props); }, QStringLiteral("/entryForm"));
        *into = closed;
    }

    // The first frame, then every reply that is not held.
    void settle()
    {
        nextFrame();
        waitForReplies();
        QCoreApplication::processEvents();
        nextFrame();
        QCoreApplication::processEvents();
    }

    template <class W>
    W* child(const char* name) const
    {
        return form ? form->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    BorderTextField* field(const char* name) const { return child<BorderTextField>(name); }
    // Asks whether the widget is hidden inside the host, so the window itself need not be on
    // screen; a null widget counts as not shown.
    bool shown(QWidget* w) const { return w && w->isVisibleTo(host.get()); }

    std::unique_ptr<feature_test::ScreenHost> host;
    // Turns null by itself when the form is deleted, which tests use to see that it closed.
    QPointer<GenericEntryFormScreen> form;
    std::shared_ptr<std::optional<QVariant>> result;
};

} // namespace entry_form_test
