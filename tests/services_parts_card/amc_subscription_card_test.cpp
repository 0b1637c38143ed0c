// The AMC subscription card: what pending, active and incomplete subscriptions read, ticking a
// service on and off, exhausted services, moving between subscriptions, a service already
// picked at a price; the job card's services section with the subscriptions above the card,
// and screenshots of both at desktop and phone widths.

#include "tests/services_parts_card/services_card_test_support.h"

#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include <gtest/gtest.h>

using namespace services_card_test;

namespace {

// Tests the AMC subscription card over the service picker of a garage engine. A tap on a service
// row changes the picker's selected services and chosen subscription, and the card's labels and
// check boxes follow from those. The picker is the shared state: two cards over the same one see
// each other's changes, and the job card's services section shows the picked lines. Tests prepare
// the picker first, then build the card, tap, and read labels by object name.
class AmcCardTest : public ServicesCardTest {
protected:
    // Each call replaces the host, so a card from an earlier call must not be used afterwards.
    AmcSubscriptionCard* showSubscription(GenericServiceSelectionController* p, const VehicleAmcSubscription& s)
    {
        host = std::make_unique<ScreenHost>(QSize(600, 700));
        AmcSubscriptionCard* made = nullptr;
        host->push([&] {
            made = new AmcSubscriptionCard(s, p);
            return made;
        });
        settle();
        return made;
    }
    static QString text(QWidget* card, const char* name)
    {
        for (QLabel* l : card->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (l->isVisibleTo(card))
                return l->text();
        }
        return QStringLiteral("<none>");
    }
    // The service id is part of the row's object name, so a test finds a row by service and not by
    // position. Hidden rows are passed over; with none left the result is null.
    static QWidget* row(QWidget* card, qint64 serviceId)
    {
        for (QWidget* w : card->findChildren<QWidget*>(QStringLiteral("amcServiceRow_%1").arg(serviceId))) {
            if (w->isVisibleTo(card))
                return w;
        }
        return nullptr;
    }
    // The pointer refers to an entry of the picker's list, so the tests look a line up again after
    // each tap instead of keeping it. Null means that the service is not picked.
    static const ServiceListVehicleService* line(GenericServiceSelectionController* p, qint64 id)
    {
        for (const auto& s : p->selectedServices.peek()) {
            if (s.id == id)
                return &s;
        }
        return nullptr;
    }
    AmcListPlans plan(qint64 id)
    {
        AmcListPlans pl;
        pl.id = id;
        pl.name = QStringLiteral("Gold");
        return pl;
    }
};

TEST_F(AmcCardTest, PendingActiveAndIncompleteSubscriptionsRead)
{
    auto* c = engine("garage");
    auto* p = pickerOf(c);
    struct Case {
        const char* what;
        VehicleAmcSubscription subscription;
        QString plan, status, badge, footer, service;
    };
    // The invoice text is enough for the pending look: id 14 is positive, yet "Pending Selection"
    // reads PENDING and its date 2026-01-01 gives way to the activation note. Where name, invoice,
    // date and service name are absent, the card falls back to "Unnamed Plan", "N/A" and
    // "Service".
    const Case cases[] = {
        {"picker's pending", subscription(-1, "Gold", "Pending Selection", nullptr, {allowance(7, "Oil Change", 2, 2)}), "Gold",
         "Status: Selected (Pending Purchase)", "PENDING", "Will activate upon saving Job Card", "Oil Change"},
        {"active", subscription(12, "Gold", "INV-12", "2026-03-31", {allowance(7, "Oil Change", 1, 3)}), "Gold", "Inv: INV-12", "ACTIVE",
         "Valid until: 2026-03-31", "Oil Change"},
        {"missing texts", subscription(13, nullptr, nullptr, nullptr, {allowance(7, nullptr, std::nullopt, std::nullopt)}), "Unnamed Plan", "Inv: N/A",
         "ACTIVE", "Valid until: N/A", "Service"},
        {"positive id, pending invoice", subscription(14, "Silver", "Pending Selection", "2026-01-01", {}), "Silver",
         "Status: Selected (Pending Purchase)", "PENDING", "Will activate upon saving Job Card", "<none>"},
    };
    for (const Case& k : cases) {
        AmcSubscriptionCard* card = showSubscription(p, k.subscription);
        EXPECT_EQ(text(card, "amcPlanName"), k.plan) << k.what;
        EXPECT_EQ(text(card, "amcStatus"), k.status) << k.what;
        // The badge is checked through the label's "badge" property, not through its text.
        EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("amcBadge"))->property("badge").toString(), k.badge) << k.what;
        EXPECT_EQ(text(card, "amcValidity"), k.footer) << k.what;
        EXPECT_EQ(text(card, "amcServiceName"), k.service) << k.what;
        host.reset();
        settle();
    }
    // The loop has taken its cards down, so the case with both counts absent is shown once more.
    AmcSubscriptionCard* card = showSubscription(p, cases[2].subscription);
    EXPECT_EQ(text(card, "amcServiceUses"), QStringLiteral("0/0")) << "an absent count prints as 0";
}

TEST_F(AmcCardTest, TickingPutsAFreeAmcLineOnTheCardAndASecondTapTakesItOff)
{
    auto* c = engine("garage");
    auto* p = pickerOf(c);
    // A plan is chosen beforehand, so its absence after the tap is the tap's doing.
    p->selectedAmcPlan.set(plan(3));
    // Two of three uses are left, so the service can be ticked.
    AmcSubscriptionCard* card = showSubscription(p, subscription(12, "Gold", "INV-12", "2026-03-31", {allowance(7, "Oil Change", 2, 3)}));
    EXPECT_EQ(text(card, "amcSelected"), QStringLiteral("<none>"));
    click(row(card, 7));
    // Three values set this line apart from a paid one: price 0, the mark "1" and the subscription
    // id, kept as the text "12".
    const ServiceListVehicleService* picked = line(p, 7);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->price, 0.0);
    EXPECT_EQ(picked->isAmcService, QStringLiteral("1"));
    EXPECT_EQ(picked->amcSubscriptionId, QStringLiteral("12"));
    EXPECT_EQ(picked->name, QStringLiteral("Oil Change"));
    ASSERT_TRUE(p->selectedAmcSubscription.peek().has_value());
    EXPECT_EQ(p->selectedAmcSubscription.peek()->id, 12);
    EXPECT_FALSE(p->selectedAmcPlan.peek().has_value()) << "an active subscription clears the chosen plan";
    EXPECT_EQ(text(card, "amcServiceFree"), QStringLiteral("₹0"));
    EXPECT_EQ(text(card, "amcSelected"), QStringLiteral("Selected"));
    EXPECT_TRUE(row(card, 7)->findChild<QCheckBox*>()->isChecked());

    // The second tap undoes only the line, not the choice of subscription.
    click(row(card, 7));
    EXPECT_EQ(line(p, 7), nullptr);
    EXPECT_EQ(p->selectedAmcSubscription.peek()->id, 12) << "the subscription stays chosen";
    EXPECT_EQ(text(card, "amcServiceFree"), QStringLiteral("<none>"));
}

TEST_F(AmcCardTest, WhichSubscriptionsKeepTheChosenPlan)
{
    struct Case {
        const char* what;
        VehicleAmcSubscription s;
        bool planKept;
    };
    // Both subscriptions have the same pending invoice text and differ in their id: -1 keeps plan
    // 3, while 14 clears it. The plan therefore goes by the id, although the card's texts read
    // pending for both.
    const Case cases[] = {
        {"the picker's pending one", subscription(-1, "Gold", "Pending Selection", nullptr, {allowance(7, "Oil Change", 2, 2)}), true},
        {"positive id, pending invoice", subscription(14, "Gold", "Pending Selection", nullptr, {allowance(7, "Oil Change", 2, 2)}), false},
    };
    for (const Case& k : cases) {
        auto* c = engine("garage");
        auto* p = pickerOf(c);
        p->selectedAmcPlan.set(plan(3));
        AmcSubscriptionCard* card = showSubscription(p, k.s);
        click(row(card, 7));
        EXPECT_EQ(p->selectedAmcPlan.peek().has_value(), k.planKept) << k.what;
        EXPECT_NE(line(p, 7), nullptr) << k.what;
        host.reset();
        settle();
    }
}

TEST_F(AmcCardTest, AnExhaustedServiceIsDimmedAndTellsWhy)
{
    auto* c = engine("garage");
    auto* p = pickerOf(c);
    // Service 7 has 0 of 2 uses left. Service 8 has no count at all, which is treated as none left
    // even though its total is 4.
    AmcSubscriptionCard* card = showSubscription(
        p, subscription(12, "Gold", "INV-12", nullptr, {allowance(7, "Oil Change", 0, 2), allowance(8, "Wash", std::nullopt, 4)}));
    for (qint64 id : {7, 8}) {
        QWidget* r = row(card, id);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->findChild<QLabel*>(QStringLiteral("amcServiceName"))->property("dimmed").toBool());
        EXPECT_TRUE(r->findChild<QLabel*>(QStringLiteral("amcServiceUses"))->property("exhausted").toBool());
        EXPECT_FALSE(r->findChild<QCheckBox*>()->isEnabled());
    }
    // The check box is disabled, but the row itself still takes the tap so that it can answer with
    // the toast. Nothing is picked, and the subscription does not become the chosen one.
    click(row(card, 7));
    EXPECT_TRUE(p->selectedServices.peek().isEmpty());
    EXPECT_FALSE(p->selectedAmcSubscription.peek().has_value());
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("No usage left: Oil Change is exhausted."))) << toastTexts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(AmcCardTest, ASecondSubscriptionTakesTheChoiceAndAPricedLineGivesWayToTheAmcLine)
{
    auto* c = engine("garage");
    auto* p = pickerOf(c);
    // Service 8 is already picked at 700, and the second subscription covers that same service.
    p->selectedServices.set({service(8, 700)});
    host = std::make_unique<ScreenHost>(QSize(600, 900));
    AmcSubscriptionCard* first = nullptr;
    AmcSubscriptionCard* second = nullptr;
    // Both cards get the same picker; showSubscription() would replace the first card with the
    // second.
    host->push([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        first = new AmcSubscriptionCard(subscription(12, "Gold", "INV-12", nullptr, {allowance(7, "Oil Change", 2, 3)}), p, page);
        second = new AmcSubscriptionCard(subscription(20, "Silver", "INV-20", nullptr, {allowance(8, "Wash", 1, 1)}), p, page);
        column->addWidget(first);
        column->addWidget(second);
        return page;
    });
    settle();
    click(row(first, 7));
    EXPECT_EQ(p->selectedAmcSubscription.peek()->id, 12);

    EXPECT_FALSE(row(second, 8)->findChild<QCheckBox*>()->isChecked()) << "a priced line is no AMC line";
    // This tap removes the line priced 700 and moves the choice to subscription 20, but adds
    // nothing yet. It takes the next tap to put the AMC line in, so the two must not be folded
    // into one.
    click(row(second, 8));
    EXPECT_EQ(line(p, 8), nullptr) << "the priced line goes first";
    EXPECT_EQ(p->selectedAmcSubscription.peek()->id, 20);
    click(row(second, 8));
    ASSERT_NE(line(p, 8), nullptr);
    EXPECT_EQ(line(p, 8)->isAmcService, QStringLiteral("1"));
    EXPECT_EQ(line(p, 8)->amcSubscriptionId, QStringLiteral("20"));
    ASSERT_NE(line(p, 7), nullptr) << "the first subscription's line stays";
    // The choice has moved to 20, yet this line keeps the id it was picked under, so lines of two
    // subscriptions can stand side by side.
    EXPECT_EQ(line(p, 7)->amcSubscriptionId, QStringLiteral("12"));
    EXPECT_EQ(text(first, "amcSelected"), QStringLiteral("<none>"));
    EXPECT_EQ(text(second, "amcSelected"), QStringLiteral("Selected"));
}

// The form's services section is the picked-items card over the engine, locked with it; the
// subscriptions stand in the form's own block above it.
TEST_F(AmcCardTest, TheServicesSectionIsTheCardLockedWithTheEngine)
{
    auto* c = engine("garage");
    QWidget* section = nullptr;
    host = std::make_unique<ScreenHost>(QSize(800, 900));
    host->push([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        section = jobsheet_parts::makeServicesSection(c, page, {});
        column->addWidget(section);
        column->addStretch();
        return page;
    });
    settle();
    ASSERT_NE(section->findChild<ServicesPartsCard*>(), nullptr);
    EXPECT_FALSE(section->findChild<ServicesPartsCard*>()->_isDeliveredStatus());
    // The lock is set after the section is built, so the card has to follow the engine's value and
    // cannot rely on what it read at the start.
    c->shouldDisableFields().set(true);
    settle();
    EXPECT_TRUE(section->findChild<ServicesPartsCard*>()->_isDeliveredStatus()) << "the engine's lock is the card's";
}

TEST_F(AmcCardTest, ScreenshotsAtDesktopAndPhoneWidths)
{
    for (int width : {1280, 390}) {
        storeUser("garage", 1);
        // The employees come from this callback; the same two are set as the selected ones further
        // down.
        auto* c = engine("garage", {.getEmployeeList = [] { return QList<EmployeeListData>{employee(4, "Ravi Kumar"), employee(9, "Kiran Rao")}; }});
        auto* p = pickerOf(c);
        // Built by hand in the form that ticking produces: price 0, mark "1" and subscription
        // "12". The other two services carry prices, so the picture shows both kinds of line.
        auto amc = service(12, 0);
        amc.name = QStringLiteral("Oil Change");
        amc.isAmcService = QStringLiteral("1");
        amc.amcSubscriptionId = QStringLiteral("12");
        auto wash = service(7, 450);
        wash.name = QStringLiteral("Wash & Polish");
        auto align = service(8, 1200);
        align.name = QStringLiteral("Wheel Alignment");
        auto pads = part(30, 150);
        pads.name = QStringLiteral("Brake Pads");
        auto filter = part(31, 320);
        filter.name = QStringLiteral("Air Filter");
        p->selectedComplaints.set({complaint(1, "Brake noise"), complaint(2, "Engine light on")});
        p->selectedServices.set({wash, align, amc});
        p->selectedVehicleProducts.set({pads, filter});
        // The quantity is set through the picker's own controller for part 30, so that part is
        // shown with 2.
        p->getVehicleProductQuantityController(30, 1.0)->set(2.0);
        c->selectedJobsheetId().set(QStringLiteral("9"));
        c->selectedEmployees.set({employee(4, "Ravi Kumar"), employee(9, "Kiran Rao")});
        // Concerns employee 4 and service 7, the service whose assign link is clicked below.
        c->updateEmployeeServiceCheckStatus(4, 7, 1);
        // Has the id of the second entry in `subs` but no allowances; the card built from `subs`
        // brings those itself.
        p->selectedAmcSubscription.set(subscription(12, "Gold Care", "INV-12", "2026-03-31", {}));
        // One pending and one active subscription, the latter with a service at 0 of 2 uses, so
        // one picture holds the pending, active and exhausted looks.
        const QList<VehicleAmcSubscription> subs = {
            subscription(-1, "Platinum Plan", "Pending Selection", nullptr, {allowance(7, "Wash & Polish", 4, 4), allowance(8, "Wheel Alignment", 2, 2)}),
            subscription(12, "Gold Care", "INV-12", "2026-03-31", {allowance(12, "Oil Change", 2, 3), allowance(13, "Coolant Top-up", 0, 2)})};
        show({.controller = c, .formatAmount = [](double v) { return QString::number(v); }}, width, [&](QWidget* page, QVBoxLayout* column) {
            auto* heading = new QLabel(QStringLiteral("Active AMC subscriptions"), page);
            column->addWidget(heading);
            for (const auto& s : subs)
                column->addWidget(new AmcSubscriptionCard(s, p, page));
        });
        // The click comes before the picture, so the assign chip of service 7 is on it; the next
        // line makes sure that it is visible.
        click(shown(QStringLiteral("assignLink_service_7")));
        EXPECT_NE(shown(QStringLiteral("assignChip_service_7")), nullptr);
        // Only the height changes, to 1500, which gives the subscriptions and the long card below
        // them more room at the width under test.
        host->resize(width, 1500);
        settle();
        // A picture that is not empty is all that is checked; its look is not compared with
        // anything.
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("services_parts_card/card_%1").arg(width)).isEmpty());
        host.reset();
        settle();
    }
}

} // namespace
