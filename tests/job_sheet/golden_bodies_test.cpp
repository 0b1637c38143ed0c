// Six job cards (a garage, a shop with IGST, a laundry; each created and updated) and the exact
// bodies their saves send, kept in tests/fixtures/jobsheet_bodies/: a change of what a save
// sends shows here, field by field. BRONTIVEX_WRITE_GOLDEN=1 writes the files anew.

#include "tests/job_sheet/job_sheet_test_support.h"

#include "app/models/entity/laundry_garment_item.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>

using namespace job_sheet_test;
using bx::test::FakeReply;
using bx::test::ReceivedRequest;

namespace {

// Fixture that builds a card, saves it through saved() and compares every part of the request with
// a file through expectGolden(). Create and update of a test share one controller, so the update
// body also carries all that was set for the create.
class GoldenBodiesTest : public JobSheetTest {
protected:
    void SetUp() override
    {
        JobSheetTest::SetUp();
        server.reply("POST", "garage_shop_jobcard_create", FakeReply::json(R"({"status":1,"message":"Saved"})"));
        server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1})"));
        // The payment and overview endpoints get replies too, but saved() reads just the job card
        // request, so their bodies are not part of the comparison.
        server.reply("POST", "garage_shop_jobcard_payment_add", FakeReply::json(R"({"status":1,"payment_id":91})"));
        server.reply("POST", "garage_shop_jobcard_payment_update", FakeReply::json(R"({"status":1})"));
        server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1})"));
    }

    // Every text part of the last save, in order.
    ordered_json saved(GenericJobsheetController* c, bool update)
    {
        // Earlier requests are dropped so that the last one found below belongs to this save.
        server.clearRequests();
        // Both kinds of save carry the draft tag, which makes it part of the stored bodies.
        const JobsheetSaveOptions draft{.draftTag = QStringLiteral("draft")};
        if (update)
            EXPECT_TRUE(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral("77"), QStringLiteral("5"), {}, draft)));
        else
            EXPECT_TRUE(bx::test::run(c->addJobSheet({}, QString(), QStringLiteral("5"), {}, draft)));
        const auto sent = server.requestsTo(update ? "/api/garage_shop_jobcard_update" : "/api/garage_shop_jobcard_create");
        // An array of name and content pairs, not an object: the order of the parts counts, and
        // two parts of the same name both survive.
        ordered_json parts = ordered_json::array();
        // When no request went out the array stays empty, and the size check in expectGolden()
        // reports it.
        if (!sent.empty()) {
            for (const auto& part : sent.back().parts)
                parts.push_back(ordered_json{{"name", part.name}, {"content", part.content}});
        }
        return parts;
    }

    void expectGolden(const char* name, const ordered_json& body)
    {
        const QString path = bx::test::fixturePath(QStringLiteral("jobsheet_bodies/%1.json").arg(QString::fromLatin1(name)));
        // Setting the variable to any value, even 0, switches to writing. Nothing is compared in
        // that mode, so the new files have to be read before they are kept.
        if (qEnvironmentVariableIsSet("BRONTIVEX_WRITE_GOLDEN")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(QByteArray::fromStdString(body.dump(2) + "\n"));
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        const ordered_json golden = ordered_json::parse(in.readAll().toStdString());
        // The sizes must agree before the loop, which runs to the golden size and would otherwise
        // read past a shorter body.
        ASSERT_EQ(body.size(), golden.size()) << name << "\n" << body.dump(2);
        for (size_t i = 0; i < golden.size(); ++i)
            EXPECT_EQ(body[i], golden[i]) << name << " part " << i;
    }

    // The lines and amounts every card shares: a service whose price includes GST, a part whose
    // price does not, an AMC-covered service, transport, an advance.
    void fillLines(GenericJobsheetController* c)
    {
        // Fixed dates keep the bodies the same on every run.
        c->setJobCardDate(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
        c->followUpDateTime.set(QDateTime(QDate(2026, 3, 6), QTime(16, 45)));
        auto& picker = *c->serviceSelectionController;
        // The price of 1180 holds its 18 % GST: 1000 for the work and 180 tax.
        ServiceListVehicleService included = service(1, 1180, "18", "1");
        ServiceListVehicleService covered = service(2, 600, "18");
        covered.isAmcService = QStringLiteral("1");
        covered.amcSubscriptionId = QStringLiteral("31");
        picker.selectedServices.set({included, covered});
        picker.serviceGstTaxs.set({{1, QStringLiteral("18")}, {2, QStringLiteral("18")}});
        // Marks the tax as included for service 1; the covered service 2 gets no such entry.
        picker.serviceIsGstOn.insert(1, true);
        picker.getServiceHsnController(1, QString())->setText(QStringLiteral("998714"));
        // The quantity field is made with 2 before the part is selected, so the part counts as 2 x
        // 249.99 = 499.98, with its 28 % GST on top.
        picker.getVehicleProductQuantityController(7, 2);
        picker.selectedVehicleProducts.set({part(7, 249.99, "28")});
        picker.productGstTaxs.set({{7, QStringLiteral("28")}});
        picker.bumpRefresh();
        c->transportationAmountController.set(QStringLiteral("150"));
        c->advancePaymentAccountId.set(11);
        c->advancePaymentAccountName.set(QStringLiteral("Cash"));
        c->advancePaymentAmountController.set(QStringLiteral("500"));
        // An account named Discount is made available for the updates, which are the saves that
        // set a discount.
        c->customerController->cashBankAccounts.set({CustomerListData{.id = 8, .username = QStringLiteral("Discount")}});
        // Lets work queued by the changes above run before the amounts are read by a save.
        turnEventLoop();
    }
};

} // namespace

TEST_F(GoldenBodiesTest, AGarageCardCreatedAndUpdated)
{
    gstOn();
    GenericJobsheetController* c = engine("garage");
    c->selectedCustomer.set(customer(3));
    fillLines(c);
    c->jobStatus.set(QStringLiteral("Ready"));
    // The difference is worked out for the totals as they stand now, so it is calculated after the
    // lines are in.
    c->isCheckRoundOff.set(true);
    c->recalculateRoundOff();
    expectGolden("garage_create", saved(c, false));

    c->discountAmountController.set(QStringLiteral("40"));
    c->receivedPaymentAccountId.set(12);
    c->receivedPaymentAccountName.set(QStringLiteral("Bank"));
    c->receivedPaymentAmountController.set(QStringLiteral("700"));
    // The discount of 40 changed the total, and the round-off from the create would no longer fit
    // it.
    c->recalculateRoundOff();
    expectGolden("garage_update", saved(c, true));
}

TEST_F(GoldenBodiesTest, AShopCardWithIgstCreatedAndUpdated)
{
    gstOn();
    GenericJobsheetController* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("TYRE SHOP"));
    // The customer's state sets this card apart from the garage one, whose customer is given none,
    // and goes with its IGST.
    c->selectedCustomer.set(customer(4, "Maharashtra"));
    fillLines(c);
    c->receivedPaymentAccountId.set(12);
    c->receivedPaymentAccountName.set(QStringLiteral("Bank"));
    // The amount is typed with a grouping comma, so the body shows how such a text is sent.
    c->receivedPaymentAmountController.set(QStringLiteral("1,200"));
    expectGolden("shop_create", saved(c, false));

    c->discountAmountController.set(QStringLiteral("25.50"));
    c->recalculateRoundOff();
    expectGolden("shop_update", saved(c, true));
}

TEST_F(GoldenBodiesTest, ALaundryCardWithoutGstCreatedAndUpdated)
{
    gstOn(false);
    const auto garment = [](const char* name, qint64 quantity, double price) {
        // The callback does nothing, so a garment tells no one of its changes and the totals have
        // to be recalculated by hand below.
        auto g = std::make_shared<LaundryGarmentItem>(QStringLiteral("k"), QString(), QStringLiteral("3"), QString::fromLatin1(name), quantity,
                                                      price, [] {});
        g->isSelected.set(true);
        return g;
    };
    GenericJobsheetController* c = engine("shop");
    c->coreBusiness.set(QStringLiteral("LAUNDRY"));
    c->selectedCustomer.set(customer(6));
    // This card does not use fillLines(), so it fixes its own dates.
    c->setJobCardDate(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    c->followUpDateTime.set(QDateTime(QDate(2026, 3, 6), QTime(16, 45)));
    // Two shirts at 40 and a saree at 120.5 make 200.5, and the transport of 30 brings the card to
    // 230.5 with GST off.
    c->garmentItems.set({garment("Shirt", 2, 40), garment("Saree", 1, 120.5)});
    c->transportationAmountController.set(QStringLiteral("30"));
    GenericJobsheetTestAccess(*c).recalculateTotals();
    turnEventLoop();
    expectGolden("laundry_create", saved(c, false));

    c->advancePaymentAccountId.set(11);
    c->advancePaymentAccountName.set(QStringLiteral("Cash"));
    // The advance is set after the create, so it is what the update body adds.
    c->advancePaymentAmountController.set(QStringLiteral("100"));
    expectGolden("laundry_update", saved(c, true));
}
