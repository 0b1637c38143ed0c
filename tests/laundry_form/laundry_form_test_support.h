#pragma once
// The fixture of the laundry form tests: the job sheet engine's fixture with a laundry shop
// engine, garment lines made to order and the form built on or off screen.

#include "app/models/entity/laundry_garment_item.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/screen/jobsheet/garage/generic/laundry_jobsheet_form.h"
#include "tests/job_sheet/job_sheet_test_support.h"
#include "tests/support/screenshot.h"

#include <QCoreApplication>
#include <QTest>

namespace laundry_test {

using bx::test::FakeReply;
using nlohmann::ordered_json;

class LaundryFormTest : public job_sheet_test::JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[],"total_page":1})"));
    }
    void TearDown() override
    {
        settle();
        host.reset();
        feature_test::flushDeletes();
        JobSheetTest::TearDown();
    }

    // A laundry engine for `role`, registered under the default tag.
    GenericJobsheetController* laundryEngine(const char* role = "shop")
    {
        setRole(role);
        auto* c = bx::put(new GenericJobsheetController);
        EXPECT_TRUE(bx::test::waitUntil([&] { return !c->loginType.peek().isEmpty(); }));
        c->coreBusiness.set(QStringLiteral("LAUNDRY"));
        return c;
    }

    static GarmentLine line(const QString& name, qint64 quantity, const QString& price, bool selected = true)
    {
        auto g = std::make_shared<LaundryGarmentItem>(QStringLiteral("g-") + name, QString(), QString(), name, quantity, price.toDouble(),
                                                      [] {});
        g->priceController.setText(price);
        g->nameController.setText(name);
        g->quantityController.setText(QString::number(quantity));
        g->isSelected.set(selected);
        return g;
    }

    static void chooseCustomer(GenericJobsheetController* c, qint64 id, const QString& name)
    {
        CustomerListData customer;
        customer.id = id;
        customer.username = name;
        c->customerSelectionController->selectedCustomer.set(customer);
        c->selectedCustomer.set(customer);
        c->customerSelectionController->ownerName->setText(name);
    }

    // The form shown in a window of `width`.
    LaundryJobsheetForm* shownForm(GenericJobsheetController* c, int width = 1280, LaundryJobsheetFormArgs args = {})
    {
        host = std::make_unique<feature_test::ScreenHost>(QSize(width, 900));
        args.controller = c;
        host->push([args] { return new LaundryJobsheetForm(args); });
        settle();
        return host->findChild<LaundryJobsheetForm*>();
    }

    void settle()
    {
        EXPECT_TRUE(bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            clock.clock.advance(0);
        }
    }

    // Lets the clock run in steps of 100 ms (at most 6 s of it) until `done` holds.
    void passUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 60 && !done(); ++i) {
            settle();
            feature_test::flushDeletes(); // a closed page answers its opener when it goes
            clock.clock.advance(100);
        }
        settle();
    }

    QStringList errorToasts() const
    {
        QStringList texts;
        for (const auto& t : toasts.toasts) {
            if (t.kind == feature_test::Toast::Kind::Error)
                texts << t.text;
        }
        return texts;
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace laundry_test
