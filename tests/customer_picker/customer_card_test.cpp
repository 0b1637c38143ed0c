// The customer card: the vehicle line, the grade badge, the status element, the one open
// remark panel among customer cards and the status taken from a lead's last remark.

#include "app/widget/cards/customer/customer_card.h"
#include "app/widget/screen/remark/generic_remark_screen.h"
#include "tests/customer_picker/customer_picker_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace customer_picker_test;
using bx::test::FakeReply;

namespace {

// The defaults describe a plain named customer, and a test overrides just the fields it is about.
// Designated initialisers must follow the declaration order, so moving a field breaks the calls
// that name it.
struct Lead {
    QString id = QStringLiteral("501");
    std::optional<QString> name = QStringLiteral("Meera Shah");
    std::optional<QString> status{};
    std::optional<QString> vehicle{};
    std::optional<QString> grade{};
    std::optional<QString> addBy{};
    std::optional<qint64> vehicles{};
    bool operator==(const Lead&) const = default;
};

using Card = CustomerCard<Lead>;

// Builds the props for a card around one lead. Vehicle name, location and phone are fixed, while
// the other getters read the lead. getStatus and showRemark are left unset on purpose: a test that
// needs the status badge or the remark button turns them on itself.
Card::Props props(Lead lead = {})
{
    Card::Props p;
    p.item = std::move(lead);
    p.getId = [](const Lead& l) { return l.id; };
    p.getName = [](const Lead& l) { return l.name; };
    p.getLocation = [](const Lead&) { return std::optional<QString>(QStringLiteral("Surat")); };
    p.getMobileNumber = [](const Lead&) { return std::optional<QString>(QStringLiteral("9876543210")); };
    p.getVehicleName = [](const Lead&) { return std::optional<QString>(QStringLiteral("Swift")); };
    p.getVehicleInfo = [](const Lead& l) { return l.vehicle; };
    p.getVehicleCount = [](const Lead& l) { return l.vehicles; };
    p.getCustomerGrade = [](const Lead& l) { return l.grade; };
    p.getAddBy = [](const Lead& l) { return l.addBy; };
    // The co_return makes this lambda a coroutine, giving the card a task that finishes at once.
    p.onCall = [](Lead) -> QCoro::Task<> { co_return; };
    return p;
}

// Builds a remark list reply with two entries. The first has the status "New Lead", so a card that
// read the first entry instead of the last would show the wrong status. An empty lastStatus stands
// for a last remark without a status.
std::string remarks(const char* lastStatus)
{
    return ordered_json{{"status", 1},
                        {"data", ordered_json::array({{{"id", 1}, {"remark", "Called"}, {"status", "New Lead"}},
                                                      {{"id", 2}, {"remark", "Booked"}, {"status", lastStatus}}})}}
        .dump();
}

QString labelText(QWidget* card, const char* name)
{
    auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Hosts real cards in a window of a chosen width. Call show before add, because add needs both the
// window's current page and the column that show creates.
class CustomerCardTest : public CustomerPickerTest {
protected:
    void TearDown() override
    {
        // Replies are let in while the cards still exist. The result is not checked here because
        // the base TearDown checks the same condition.
        bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        // The window and its cards go before the base TearDown resets the registry.
        window.reset();
        feature_test::flushDeletes();
        CustomerPickerTest::TearDown();
    }

    void show(int width)
    {
        window = std::make_unique<feature_test::ScreenHost>(QSize(width, 900));
        window->push([this] {
            auto* page = new QWidget;
            column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            // The stretch stays the last item and takes the spare height, so cards keep to the top
            // of the page.
            column->addStretch(1);
            return page;
        });
    }
    Card* add(Card::Props p)
    {
        auto* card = new Card(std::move(p), window->navigator->currentPage());
        // Inserts just before the stretch. With no cards the count is 1 and the card goes to index
        // 0; the next one goes to index 1, so cards stand in the order they were added.
        column->insertWidget(column->count() - 1, card);
        // Handles the events already pending, so a test can look at the card straight away.
        QCoreApplication::processEvents();
        return card;
    }

    std::unique_ptr<feature_test::ScreenHost> window;
    QVBoxLayout* column = nullptr;
};

} // namespace

TEST_F(CustomerCardTest, TheVehicleLineJoinsBrandNameAndVariantAndCountsTheOthers)
{
    show(390);
    // The vehicle text is number, variant and brand split by bars, while the name comes from its
    // own getter. AB12|LX|Acme with the name Swift reads "Acme Swift LX", and 3 vehicles less the
    // one shown gives "+2 more".
    Card* full = add(props({.vehicle = QStringLiteral("AB12|LX|Acme"), .vehicles = 3}));
    EXPECT_EQ(labelText(full, "vehicleNumber"), QStringLiteral("AB12"));
    EXPECT_EQ(labelText(full, "vehicleDetails"), QStringLiteral("Acme Swift LX +2 more"));

    // The parts are trimmed and a blank variant drops out without leaving a double space. A count
    // of 1 adds no suffix.
    Card* noVariant = add(props({.id = QStringLiteral("502"), .vehicle = QStringLiteral("AB12 | | Acme"), .vehicles = 1}));
    EXPECT_EQ(labelText(noVariant, "vehicleDetails"), QStringLiteral("Acme Swift"));

    // The optional holds an empty string here, so having a value is not enough to count as a
    // vehicle.
    Card* none = add(props({.id = QStringLiteral("503"), .vehicle = QString()}));
    EXPECT_EQ(labelText(none, "noVehicle"), QStringLiteral("No vehicle registered"));

    // An account view drops the vehicle area altogether: neither the section nor the "No vehicle
    // registered" text may appear.
    Card::Props account = props({.id = QStringLiteral("504"), .vehicle = QStringLiteral("AB12|LX|Acme")});
    account.isAccountView = true;
    Card* party = add(account);
    EXPECT_EQ(party->findChild<QWidget*>(QStringLiteral("vehicleSection")), nullptr);
    EXPECT_EQ(party->findChild<QLabel*>(QStringLiteral("noVehicle")), nullptr);

    // With no name and no owner getter the card falls back to "Unknown"; once getOwnerName is set,
    // the owner's name is used. The props are passed by value, so changing them after the first
    // add leaves that card alone.
    Card::Props unnamed = props({.id = QStringLiteral("505"), .name = std::nullopt});
    EXPECT_EQ(add(unnamed)->displayName(), QStringLiteral("Unknown"));
    unnamed.getOwnerName = [](const Lead&) { return std::optional<QString>(QStringLiteral("Owner Name")); };
    EXPECT_EQ(add(unnamed)->displayName(), QStringLiteral("Owner Name"));
}

TEST_F(CustomerCardTest, TheGradeBadgeReadsALetterStandingAsAWord)
{
    // A grade of the business's own naming ("Gold", "Standard") is shown as it is, never as the
    // grade of a letter it happens to hold.
    const std::pair<const char*, const char*> cases[] = {{"a", "A — Premium"},     {" b ", "B — Standard"},   {"C", "C — Occasional"},
                                                         {"d", "D — Inactive"},    {"Grade A", "A — Premium"}, {"Gold", "Gold"},
                                                         {"Standard", "Standard"}, {"X", "X"}};
    // Case and outer spaces do not matter, so " b " gives the B label. "Grade A" matches because A
    // is a separate word, while "Standard" holds an a and a d only inside a word and stays as it
    // is. X stands alone but is not a known letter.
    for (const auto& [grade, label] : cases)
        EXPECT_EQ(CustomerCardBase::gradeBadge(QString::fromUtf8(grade)).label, QString::fromUtf8(label)) << grade;
    // An unknown grade still gets a text colour of its own, and a lower-case letter gets its
    // grade's fill.
    EXPECT_EQ(CustomerCardBase::gradeBadge(QStringLiteral("X")).text, QColor(0x4B, 0x55, 0x63));
    EXPECT_EQ(CustomerCardBase::gradeBadge(QStringLiteral("a")).fill, QColor(0xEA, 0xF3, 0xDE));

    show(390);
    Card* card = add(props({.grade = QStringLiteral(" b ")}));
    EXPECT_EQ(labelText(card, "gradeBadge"), QStringLiteral("B — Standard"));
}

TEST_F(CustomerCardTest, TheStatusElementFollowsWhatTheListGives)
{
    show(390);
    // No status getter: a self-registered customer gets the User tag.
    Card* user = add(props({.addBy = QStringLiteral("USER")}));
    EXPECT_EQ(labelText(user, "userTag"), QStringLiteral("User"));
    Card* business = add(props({.id = QStringLiteral("502"), .addBy = QStringLiteral("business")}));
    EXPECT_EQ(business->findChild<QLabel*>(QStringLiteral("userTag")), nullptr);

    // A status without remarks: the simple badge, except "new" when it is hidden.
    Card::Props withStatus = props({.id = QStringLiteral("503"), .status = QStringLiteral("Contacted"), .addBy = QStringLiteral("user")});
    withStatus.getStatus = [](const Lead& l) { return l.status; };
    Card* contacted = add(withStatus);
    EXPECT_EQ(labelText(contacted, "statusBadge"), QStringLiteral("Contacted"));
    EXPECT_EQ(contacted->findChild<QLabel*>(QStringLiteral("userTag")), nullptr) << "a status getter replaces the tag";

    Card::Props fresh = withStatus;
    fresh.item.id = QStringLiteral("504");
    fresh.item.status = QStringLiteral("New");
    // The flag must remove the badge and also tell the inner list card to hide its status banner.
    fresh.hideNewStatus = true;
    Card* hidden = add(fresh);
    EXPECT_EQ(hidden->findChild<QLabel*>(QStringLiteral("statusBadge")), nullptr);
    EXPECT_TRUE(hidden->listCard()->options().hideStatusBanner);
    // Same status with the flag off, which shows that the flag and not the word "New" alone hides
    // the banner.
    fresh.hideNewStatus = false;
    fresh.item.id = QStringLiteral("505");
    EXPECT_FALSE(add(fresh)->listCard()->options().hideStatusBanner);
}

TEST_F(CustomerCardTest, OneRemarkPanelIsOpenAtATimeAndTheButtonFollowsTheLastRemark)
{
    // The reply depends on the lead: 601 ends with "Job Closed", and any other lead ends with an
    // empty status. The comparison is with a string, so lead_id has to be sent as text and not as
    // a number.
    server.handle("POST", "/api/garage_shop_customer_lead_remark_list", [](const bx::test::ReceivedRequest& r) {
        const bool first = r.json()["lead_id"] == "601";
        return FakeReply::json(remarks(first ? "Job Closed" : ""));
    });
    show(1280);
    auto leadProps = [](const char* id) {
        // No grade: the wide row of a graded customer has no status column.
        Card::Props p = props({.id = QString::fromLatin1(id), .status = QStringLiteral("New Lead"), .vehicle = QStringLiteral("GJ05AB1234|VXI|Maruti")});
        p.getStatus = [](const Lead& l) { return l.status; };
        p.showRemark = true;
        return p;
    };
    Card* first = add(leadProps("601"));
    Card* second = add(leadProps("602"));
    // The card starts from the list's "New Lead" and changes only when its remarks arrive.
    ASSERT_TRUE(bx::test::waitUntil([&] { return first->currentStatus.peek() == QStringLiteral("Job Closed"); }));
    // The second card has no new status text to wait for, so the test waits until no request is
    // left.
    ASSERT_TRUE(bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));

    auto* closedButton = first->findChild<QPushButton*>(QStringLiteral("customerStatusButton"));
    ASSERT_NE(closedButton, nullptr);
    // Only the start is compared, which leaves room for further text after the status.
    EXPECT_TRUE(closedButton->text().startsWith(QStringLiteral("Job Closed")));
    EXPECT_EQ(closedButton->property("pillText").value<QColor>(), QColor(0x04, 0x78, 0x57)) << "the green pill of a wide window";
    // This pointer is clicked twice below, so the card must keep the same button while its panel
    // opens, closes and changes status.
    auto* emptyButton = second->findChild<QPushButton*>(QStringLiteral("customerStatusButton"));
    ASSERT_NE(emptyButton, nullptr);
    EXPECT_TRUE(emptyButton->text().startsWith(QStringLiteral("Select Status")));

    QTest::mouseClick(closedButton, Qt::LeftButton);
    EXPECT_TRUE(first->isRemarkOpen.peek());
    // The open card's id is static, shared by the cards, which is how one card's click can affect
    // another.
    EXPECT_EQ(CustomerCardBase::openRemarkCardId(), QStringLiteral("601"));
    ASSERT_NE(first->remarkScreen(), nullptr);
    QTest::mouseClick(emptyButton, Qt::LeftButton);
    EXPECT_FALSE(first->isRemarkOpen.peek()) << "the second card's button closed the first panel";
    EXPECT_TRUE(second->isRemarkOpen.peek());
    EXPECT_EQ(CustomerCardBase::openRemarkCardId(), QStringLiteral("602"));
    bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    // The panel animates open; the extra 50 ms lets it settle before the picture is taken.
    QTest::qWait(CustomerCardBase::kPanelAnimationMs + 50);
    bx::test::saveScreenshot(window.get(), QStringLiteral("customer_picker/lead_card_remarks_1280"));

    // A status picked in the thread reaches the button and the list.
    second->remarkController()->selectedStatus.set(QStringLiteral("Callback Scheduled"));
    // Read with no wait in between, so the change has to reach the card within the set call.
    EXPECT_EQ(second->currentStatus.peek(), QStringLiteral("Callback Scheduled"));

    // A click on the button of the open card closes its panel and clears the shared id, so no card
    // counts as open.
    QTest::mouseClick(emptyButton, Qt::LeftButton);
    EXPECT_FALSE(second->isRemarkOpen.peek());
    EXPECT_FALSE(CustomerCardBase::openRemarkCardId().has_value());

    // Deleted by hand while the window is alive so the count below can be checked. Each card must
    // take its close callback out of the shared list, or a later click could call into a deleted
    // card.
    delete first;
    delete second;
    EXPECT_EQ(CustomerCardBase::closeCallbackCount(), 0);
}

// At 390 pixels a graded card still has its status button, unlike the wide row.
TEST_F(CustomerCardTest, ANarrowLeadCardWithItsPanelOpen)
{
    server.reply("POST", "/api/garage_shop_customer_lead_remark_list", FakeReply::json(remarks("In Progress")));
    show(390);
    Card::Props p = props({.id = QStringLiteral("701"), .status = QStringLiteral("New Lead"), .vehicle = QStringLiteral("GJ05AB1234|VXI|Maruti"),
                           .grade = QStringLiteral("B"), .vehicles = 2});
    p.getStatus = [](const Lead& l) { return l.status; };
    p.showRemark = true;
    Card* card = add(p);
    // "In Progress" comes from the last remark and replaces the list's "New Lead".
    ASSERT_TRUE(bx::test::waitUntil([&] { return card->currentStatus.peek() == QStringLiteral("In Progress"); }));
    auto* button = card->findChild<QPushButton*>(QStringLiteral("customerStatusButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("pillText").value<QColor>(), QColor(0x3E, 0x3C, 0x98)) << "narrow windows use the plain badge look";
    QTest::mouseClick(button, Qt::LeftButton);
    bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    QTest::qWait(CustomerCardBase::kPanelAnimationMs + 50);
    bx::test::saveScreenshot(window.get(), QStringLiteral("customer_picker/lead_card_remarks_390"));
    delete card;
}
