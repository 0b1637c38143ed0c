/*
 * Checks the Services and Spare Parts tabs of the picker sheet, starting with the plain text rules
 * for stock badges, basic prices and initial prices. The screen tests give the fake server its
 * lists, open the sheet, turn to a tab and then act by mouse, by keyboard or through the
 * controller. Results are read back from widgets found by object name, from the controller's state
 * and from the requests the server received. Replies have to be in place before the sheet opens,
 * because the lists load then. Tests that go through several cases build a new picker for each and
 * close the old sheet first.
 */
#include "tests/item_picker_sheet/sheet_test_support.h"

#include "app/widget/bottomsheets/services/generic/ui/catalogue_row_rules.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/validation/shake_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace picker_sheet_test {
namespace {

// The stock text is read as a number and cut towards zero, and the colour follows the cut value:
// 5.9 shows 5, while 0.5 shows 0 and counts as out of stock. Text that is no number, and 1e400,
// which is too large for a double, are shown as 0.
TEST(CatalogueRowRulesTest, StockBadgeTexts)
{
    struct Case {
        const char* stock;
        const char* text;
        bool inStock;
    };
    const Case cases[] = {
        {"5", "5 in stock", true}, {"5.9", "5 in stock", true}, {"0", "0 in stock", false},
        {"-2", "-2 in stock", false}, {"abc", "0 in stock", false}, {"0.5", "0 in stock", false},
        {"1e400", "0 in stock", false},
    };
    for (const Case& k : cases) {
        const auto badge = picker_rows::stockBadgeText(QString::fromUtf8(k.stock));
        ASSERT_TRUE(badge.has_value()) << k.stock;
        EXPECT_EQ(badge->text, QString::fromUtf8(k.text)) << k.stock;
        EXPECT_EQ(badge->inStock, k.inStock) << k.stock;
    }
    // A missing stock text differs from a stock of 0: the first gives no badge, the second a badge
    // for an empty shelf.
    EXPECT_FALSE(picker_rows::stockBadgeText(QString()).has_value()) << "no stock text, no badge";
}

// A price that includes the tax is divided by one plus the rate: 118 at 18 percent is 118 / 1.18 =
// 100, and 1,180 gives 1000 once its comma is dropped. With the tax on top, 118 is already the
// basic price. An empty or unreadable rate counts as no tax, and a price of 0 or none gives no
// note.
TEST(CatalogueRowRulesTest, BasicPriceAndInitialPrice)
{
    struct Case {
        const char* price;
        const char* rate;
        bool included;
        const char* note;
    };
    const Case cases[] = {
        {"118", "18", true, "(Basic: ₹100.00)"}, {"118", "18", false, "(Basic: ₹118.00)"}, {"1,180", "18", true, "(Basic: ₹1000.00)"},
        {"118", "", true, "(Basic: ₹118.00)"},   {"118", "abc", true, "(Basic: ₹118.00)"},  {"0", "18", true, ""},
        {"", "18", true, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(picker_rows::basicPriceNote(QString::fromUtf8(k.price), QString::fromUtf8(k.rate), k.included, QStringLiteral("₹")),
                  QString::fromUtf8(k.note))
            << k.price << " at " << k.rate;
    // Whole prices appear without decimals. Zero and negative prices give an empty text, so the
    // field starts blank and does not show a 0.
    EXPECT_EQ(picker_rows::initialPriceText(100), "100");
    EXPECT_EQ(picker_rows::initialPriceText(99.5), "99.5");
    EXPECT_EQ(picker_rows::initialPriceText(0), "");
    EXPECT_EQ(picker_rows::initialPriceText(-4), "");
}

ordered_json serviceJson(qint64 id, const char* name, double price, const char* gst = "18")
{
    return ordered_json{{"id", id}, {"name", name}, {"price", price}, {"gst_tax", gst}, {"hsn_code", ""}, {"is_favourite", "0"}};
}

// Without a stock value the key is left out of the row altogether, which is how a part without a
// badge is made. Passing 0 as text is a different case.
ordered_json partJson(qint64 id, const char* name, double price, std::optional<const char*> stock)
{
    ordered_json row{{"id", id}, {"name", name}, {"price", price}, {"gst_tax", "18"}, {"is_favourite", "0"}};
    if (stock)
        row["quantity"] = *stock;
    return row;
}

// Shared ground for the tab tests: standard replies for tax rates and price updates, plus helpers
// that open the sheet, turn to a tab, find rows and the widgets inside them, and read what is
// shown. A helper that finds nothing returns null or an empty text, so a test can check for
// absence as easily as for presence.
class CatalogueTabTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // One rate is written 18.00 while the items carry 18, so the rate field has to match by
        // number and not by text. There is no rate of 12.5, which the rate test relies on.
        server.reply("POST", "/api/gst_tax_list",
                     listReply("data", ordered_json::array({ordered_json{{"id", 1}, {"gst_percentage", "0"}}, ordered_json{{"id", 2}, {"gst_percentage", "5"}},
                                                           ordered_json{{"id", 3}, {"gst_percentage", "12"}}, ordered_json{{"id", 4}, {"gst_percentage", "18.00"}},
                                                           ordered_json{{"id", 5}, {"gst_percentage", "28"}}})));
        // Leaving a price field or changing a tax rate sends an update, so an accepting answer is
        // ready for tests that do so in passing.
        server.reply("POST", "/api/service_price_add_update", accepted());
        server.reply("POST", "/api/part_price_add_update", accepted());
    }

    GenericServiceSelectionScreen* openBoth(GenericServiceSelectionController* c, bool withGst, ServiceSheetOptions options = {}, int width = 1280)
    {
        window(width, 900);
        // The AMC tab stays off whatever options the caller passes.
        options.showAmc = false;
        GenericServiceSelectionScreen* s = open(c, false, true, true, options);
        settle();
        // GST billing is set after the sheet is open and its lists have loaded, so the rows have
        // to follow the change live. The events processed afterwards let them do so before the
        // test looks at them.
        c->isWithGst.set(withGst);
        QCoreApplication::processEvents();
        return s;
    }
    void showTab(GenericServiceSelectionScreen* s, const char* label)
    {
        s->_redirectToTab(QString::fromUtf8(label));
        QCoreApplication::processEvents();
    }
    // Rows are named by kind and id, for example serviceRow_7 or partRow_7, so a service and a
    // part with the same id stay apart. The result is null when there is no such row. Tests look a
    // row up again after a change that may have rebuilt it.
    QWidget* row(const char* kind, qint64 id) const
    {
        return sheet()->findChild<QWidget*>(QString::fromUtf8(kind) + QStringLiteral("Row_") + QString::number(id));
    }
    template <class W = QWidget>
    W* in(QWidget* parent, const char* name) const
    {
        // A null parent is passed on as null, so lookups can be nested and a missing row ends in
        // the check inside click.
        return parent ? parent->findChild<W*>(QString::fromUtf8(name)) : nullptr;
    }
    void click(QWidget* w)
    {
        // A failed assertion leaves this helper but not the test that called it, so the steps
        // after the click still run.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QCoreApplication::processEvents();
    }
    QString shownText(QWidget* parent, const char* name) const
    {
        auto* label = in<QLabel>(parent, name);
        // A label that is missing and one that is hidden both give an empty text. Visibility is
        // judged relative to the sheet, so a label on a page that is not showing counts as hidden.
        return label && label->isVisibleTo(sheet()) ? label->text() : QString();
    }
    static bool errorLook(QWidget* field)
    {
        auto* box = qobject_cast<BorderTextField*>(field);
        // A null pointer or a widget of another type gives false, so a test expecting no error
        // should also check that the field exists.
        return box && box->props().isError;
    }
    BorderTextField* field(QWidget* parent, const char* name) const { return in<BorderTextField>(parent, name); }
};

// The service list is held back by a gate, and the sheet is opened directly and not through
// openBoth, because the loading state has to be seen before things settle.
TEST_F(CatalogueTabTest, FirstLoadShowsOnlyTheIndicatorThenTheEmptyNotesWin)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array()).heldBy(gate));
    auto* c = picker();
    window(1280);
    GenericServiceSelectionScreen* s = open(c, false, true, true, {.showAmc = false});
    afterFrame();
    auto* tab = s->findChild<QStackedWidget*>(QStringLiteral("serviceTab"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->currentWidget()->objectName(), "serviceFirstLoad");
    EXPECT_FALSE(s->findChild<SpeechTextField*>(QStringLiteral("serviceSearch"))->isVisible());
    // From here on the empty list can arrive, which swaps the indicator for the search row and the
    // empty note.
    gate->open();
    settle();
    EXPECT_TRUE(s->findChild<SpeechTextField*>(QStringLiteral("serviceSearch"))->isVisible());
    for (const auto& [kind, label, title, subtitle] :
         {std::tuple{"service", "Services", "No services found", "Add a new service above or pull down to refresh"},
          std::tuple{"part", "Spare Parts", "No parts found", "Add a new part above or pull down to refresh"}}) {
        showTab(s, label);
        auto* empty = s->findChild<QWidget*>(QString::fromUtf8(kind) + QStringLiteral("Empty"));
        ASSERT_TRUE(empty && empty->isVisible()) << kind;
        EXPECT_EQ(in<QLabel>(empty, "emptyTitle")->text(), title);
        EXPECT_EQ(in<QLabel>(empty, "emptySubtitle")->text(), subtitle);
    }
    // Raised by hand while the list is empty, to show that the loading row at the end needs
    // existing rows above it.
    c->isLoadingMoreServices.set(true);
    showTab(s, "Services");
    EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("serviceMoreSpinner"))->isVisible()) << "the note wins over the loading row";
    c->isLoadingMoreServices.set(false);

    // Once services exist, a reload keeps the list and the search row.
    c->serviceList.set({std::make_shared<ServiceListVehicleService>(pickerService(3, 100, "OIL CHANGE"))});
    // The same loading flag that showed the full-page indicator at first must not hide rows that
    // are already there.
    c->servicesLoading.set(true);
    EXPECT_NE(tab->currentWidget()->objectName(), "serviceFirstLoad");
    EXPECT_TRUE(row("service", 3)->isVisible());
    c->isLoadingMoreServices.set(true);
    EXPECT_TRUE(s->findChild<QWidget*>(QStringLiteral("serviceMoreSpinner"))->isVisible());
    c->isLoadingMoreServices.set(false);
    c->servicesLoading.set(false);
}

// Names are compared without outer spaces and without regard to case, so the typed oil change
// meets the existing OIL CHANGE. Without GST billing a new name is created by a direct request,
// with GST billing the form opens. An empty name is refused without GST but opens an empty form
// with it.
TEST_F(CatalogueTabTest, AddRulesForBothTabs)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({serviceJson(1, "OIL CHANGE", 500)})));
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array({partJson(2, "AIR FILTER", 300, "4")})));
    struct Case {
        const char* what;
        const char* kind;
        bool withGst;
        const char* typed;
        // A refusal turns the box red and shakes it. The next two columns say what happens
        // otherwise: the form opens, or a request goes to the named endpoint. A null there means
        // that no create request may be sent.
        bool refused;
        bool formOpens;
        const char* quickAdd;
    };
    const Case cases[] = {
        {"service duplicate", "service", false, " oil change ", true, false, nullptr},
        {"service duplicate with GST", "service", true, " oil change ", true, false, nullptr},
        {"service empty", "service", false, "", true, false, nullptr},
        {"service empty with GST", "service", true, "", false, true, nullptr},
        {"service new", "service", false, "WHEEL ALIGNMENT", false, false, "service_create"},
        {"service new with GST", "service", true, "WHEEL ALIGNMENT", false, true, nullptr},
        {"part duplicate", "part", false, "air filter", true, false, nullptr},
        {"part new", "part", false, "BRAKE PAD", false, false, "product_create"},
        {"part new with GST", "part", true, "BRAKE PAD", false, true, nullptr},
    };
    for (const Case& k : cases) {
        SheetFormPages pages;
        auto* c = freshPicker();
        GenericServiceSelectionScreen* s = openBoth(c, k.withGst);
        const bool isService = QLatin1String(k.kind) == QLatin1String("service");
        showTab(s, isService ? "Services" : "Spare Parts");
        // Both create requests are held until the gate opens, so the second press lands while the
        // first is still unanswered. With instant answers the double press would prove less.
        auto gate = std::make_shared<bx::test::ReplyGate>();
        server.reply("POST", "/api/service_create", FakeReply::json(R"({"status":1,"service":{"id":31,"name":"WHEEL ALIGNMENT"}})").heldBy(gate));
        server.reply("POST", "/api/product_create", FakeReply::json(R"({"status":1,"product_id":32})").heldBy(gate));
        auto* search = s->findChild<SpeechTextField*>(QString::fromUtf8(k.kind) + QStringLiteral("Search"));
        auto* add = s->findChild<QPushButton*>(QString::fromUtf8(k.kind) + QStringLiteral("AddButton"));
        ASSERT_TRUE(search && add) << k.what;
        search->controller()->setText(QString::fromUtf8(k.typed));
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(search->props().isError, k.refused) << k.what;
        if (k.refused) {
            EXPECT_TRUE(qobject_cast<ShakeWidget*>(search->parentWidget())->isShaking()) << k.what;
            // The red goes with the next keystroke and does not wait for another press of the
            // button.
            search->input()->setFocus();
            QTest::keyClick(search->input(), Qt::Key_X);
            EXPECT_FALSE(search->props().isError) << k.what << ": a keystroke clears the red";
        }
        gate->open();
        settle();
        EXPECT_EQ(pages.productForms, k.formOpens ? 1 : 0) << k.what << ": one form for a double press";
        if (k.formOpens) {
            // The form receives the trimmed name, while the box behind it keeps the text exactly
            // as typed, spaces included.
            EXPECT_EQ(pages.productNameAtOpen, QString::fromUtf8(k.typed).trimmed()) << k.what;
            EXPECT_EQ(search->controller()->text(), QString::fromUtf8(k.typed)) << k.what << ": kept while the form is open";
            // Closing the form with false ends the wait for it, so nothing is left pending when
            // the sheet is taken down.
            pages.productClosing->complete(QVariant(false));
            settle();
        }
        EXPECT_EQ(sent("service_create") + sent("product_create"), k.quickAdd ? 1u : 0u) << k.what << ": one request for a double press";
        if (k.quickAdd) {
            EXPECT_EQ(lastBody(k.quickAdd)["name"], k.typed) << k.what;
            EXPECT_TRUE(search->controller()->text().isEmpty()) << k.what;
            // Emptying the box is no typed change: no search follows the pause.
            const size_t listsAfterAdd = sent(isService ? "service_list" : "product_list");
            // Moves the clock just past the pause that typing starts. A search set off by the
            // emptied box would show up as one more list request.
            clock.clock.advance(GenericServiceSelectionController::kSearchPauseMs + 50);
            settle();
            EXPECT_EQ(sent(isService ? "service_list" : "product_list"), listsAfterAdd) << k.what;
        }
        // The next case gets its own sheet and controller. The request log is emptied as well,
        // because the counts above are meant per case.
        host.reset();
        closeAll();
        server.clearRequests();
    }
}

TEST_F(CatalogueTabTest, FilterChipNameTapCardToggleAndBookmark)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({serviceJson(7, "OIL CHANGE", 500)})));
    server.reply("POST", "/api/service_add_remove_favourite", FakeReply::json(R"({"status":1})"));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, false);
    showTab(s, "Services");
    auto* search = s->findChild<SpeechTextField*>(QStringLiteral("serviceSearch"));
    ASSERT_NE(search->scopeChip(), nullptr);
    EXPECT_EQ(search->scopeChip()->text(), "All");
    // The lists loaded on opening are dropped from the log, so the request checked below comes
    // from the chip.
    server.clearRequests();
    click(search->scopeChip());
    settle();
    EXPECT_EQ(c->serviceFilterType.peek(), "your");
    EXPECT_EQ(search->scopeChip()->text(), "Your");
    ASSERT_GE(sent("service_list"), 1u);
    EXPECT_EQ(lastBody("service_list")["status"], "your");

    QWidget* r = row("service", 7);
    ASSERT_NE(r, nullptr);
    click(in(r, "nameArea"));
    ASSERT_EQ(c->selectedServices.peek().size(), 1u) << "a tap on the name picks";
    // The row is fetched again because picking it may have replaced the widget.
    r = row("service", 7);
    EXPECT_TRUE(in(r, "cardToggle")->isVisible());
    // The open or closed state is kept per item, and an item without an entry is shown open. The
    // first tap therefore has to store closed and not merely flip a missing value to open.
    EXPECT_TRUE(in(r, "editorCard") && in(r, "editorCard")->isVisible()) << "a missing key counts as open";
    click(in(r, "cardToggle"));
    // A closed card is gone from the row and not just hidden, hence the null.
    EXPECT_EQ(in(r, "editorCard"), nullptr) << "the first tap closes";
    click(in(r, "checkBox"));
    EXPECT_TRUE(c->selectedServices.peek().isEmpty());
    EXPECT_FALSE(in(r, "cardToggle")->isVisible());
    click(in(r, "checkBox"));
    EXPECT_TRUE(in(r, "cardToggle")->isVisible());
    // Unticking hides the toggle but does not forget the state, so ticking again brings back a
    // closed card.
    EXPECT_EQ(in(r, "editorCard"), nullptr) << "closed stays closed after an untick and a tick";

    click(in(r, "bookmark"));
    // Pressed again before anything has settled, while the answer to the first press is still
    // outstanding.
    click(in(r, "bookmark"));
    settle();
    EXPECT_EQ(sent("service_add_remove_favourite"), 1u) << "one request per press until its answer";
    EXPECT_EQ(lastBody("service_add_remove_favourite")["service_id"], "7");
}

TEST_F(CatalogueTabTest, TheSearchCursorIsDrawnOnItsRowAndFollowedByTheList)
{
    // Thirty services make the list long, so that the last row can lie below the visible part and
    // the list has to scroll to it.
    ordered_json services = ordered_json::array();
    for (qint64 id = 1; id <= 30; ++id)
        services.push_back(serviceJson(id, ("SERVICE " + std::to_string(id)).c_str(), 100));
    server.reply("POST", "/api/service_list", listReply("services", services));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, false);
    showTab(s, "Services");
    // The cursor counts positions in the sorted order, which need not be the order of the ids, so
    // positions are turned into ids through this list.
    const auto sorted = c->sortedServiceList();
    ASSERT_GE(sorted.size(), 20);
    // The highlight is painted and not a widget of its own, so the row is rendered to an image and
    // one pixel at its left edge is compared with the highlight colour. Rendering the row itself
    // also works while it is scrolled out of view.
    const auto ringed = [this, &sorted](int index) {
        QWidget* r = row("service", *sorted.at(index)->id);
        return r && r->grab().toImage().pixelColor(1, 12) == AppColors::color(AppColors::blue500);
    };
    auto* search = s->findChild<SpeechTextField*>(QStringLiteral("serviceSearch"));
    search->input()->setFocus();
    QTest::keyClick(search->input(), Qt::Key_Down);
    EXPECT_TRUE(ringed(0));
    EXPECT_FALSE(ringed(1));
    // Up from the first row wraps round to the last, here from position 0 to 29.
    QTest::keyClick(search->input(), Qt::Key_Up);
    const int last = int(sorted.size()) - 1;
    EXPECT_EQ(s->highlightedIndex(), last);
    EXPECT_TRUE(ringed(last));
    EXPECT_FALSE(ringed(0));
    QCoreApplication::processEvents();
    auto* scroll = s->findChild<QScrollArea*>(QStringLiteral("serviceList"));
    ASSERT_NE(scroll, nullptr);
    QWidget* pointed = row("service", *sorted.at(last)->id);
    // Both the visible area and the row are turned into screen coordinates, so they can be
    // compared although they have different parents. A point near the row's top left corner has to
    // fall inside.
    const QRect seen(scroll->viewport()->mapToGlobal(QPoint()), scroll->viewport()->size());
    EXPECT_TRUE(seen.contains(pointed->mapToGlobal(QPoint(10, 10)))) << "the list scrolls to the row";
}

// The service is not ticked here, so the note belongs to the row and does not need the open card.
// The same label is read after each change, without a new lookup, because the note has to update
// in place.
TEST_F(CatalogueTabTest, BasicPriceNoteFollowsPriceRateSwitchAndBilling)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({serviceJson(7, "OIL CHANGE", 118)})));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, true);
    showTab(s, "Services");
    QWidget* r = row("service", 7);
    afterFrame();
    EXPECT_EQ(shownText(r, "basicPrice"), "(Basic: ₹100.00)");
    // With the tax on top of the price nothing is taken out, so the note shows the full 118.
    c->setServiceIsGstOn(7, false);
    EXPECT_EQ(shownText(r, "basicPrice"), "(Basic: ₹118.00)") << "Plus GST";
    c->setServiceIsGstOn(7, true);
    // An unreadable rate counts as none, so the price is shown undivided even though the tax is
    // marked as included.
    c->getServiceGstTaxController(7, QString())->setText(QStringLiteral("abc"));
    EXPECT_EQ(shownText(r, "basicPrice"), "(Basic: ₹118.00)") << "a rate that is no number";
    c->getPriceController(7, QStringLiteral("118"))->setText(QString());
    EXPECT_EQ(shownText(r, "basicPrice"), "") << "no price, no note";
    c->getPriceController(7, QStringLiteral("118"))->setText(QStringLiteral("118"));
    // The price is back at 118 before billing changes, so the empty note is due to the billing and
    // not to a missing price.
    c->isWithGst.set(false);
    EXPECT_EQ(shownText(r, "basicPrice"), "") << "no note without GST billing";
}

TEST_F(CatalogueTabTest, AmcMarksOnServicesOnly)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({serviceJson(7, "OIL CHANGE", 500), serviceJson(8, "WASH", 200)})));
    // The part shares id 7 with the covered service, so a mark matched by id alone would show up
    // on the wrong tab.
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array({partJson(7, "AIR FILTER", 300, "3")})));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, false);
    // Builds a plan that allows 2 uses of one service. The used count is derived, so a remaining 1
    // means 1 used and a remaining 0 means 2 used.
    const auto subscription = [](qint64 serviceId, qint64 remaining) {
        VehicleAmcSubscription sub;
        sub.id = 40;
        sub.planName = QStringLiteral("Silver");
        VehicleAmcSubscriptionService allowance;
        allowance.serviceId = serviceId;
        allowance.totalQuantity = 2;
        allowance.usedQuantity = 2 - remaining;
        allowance.remainingQuantity = remaining;
        sub.services = QList{allowance};
        return sub;
    };
    showTab(s, "Services");
    c->selectedAmcSubscription.set(subscription(7, 1));
    EXPECT_EQ(shownText(row("service", 7), "amcBadge"), "AMC Covered");
    EXPECT_EQ(shownText(row("service", 8), "amcBadge"), "");
    // The plan still includes service 7 but nothing is left of it, so the badge for covered
    // services gives way to the one for the spent limit.
    c->selectedAmcSubscription.set(subscription(7, 0));
    EXPECT_EQ(shownText(row("service", 7), "amcBadge"), "");
    EXPECT_EQ(shownText(row("service", 7), "amcLimitBadge"), "AMC Limit Over");
    EXPECT_EQ(in<QLabel>(row("service", 7), "amcLimitBadge")->toolTip(), "AMC Plan is active, but this service limit has been used up");
    // The longer notice is part of what a ticked service shows, so the box is ticked first.
    click(in(row("service", 7), "checkBox"));
    EXPECT_EQ(shownText(row("service", 7), "amcNoticeText"), "AMC plan is active, but this service limit has been used up. Standard price applies.");
    showTab(s, "Spare Parts");
    EXPECT_EQ(in(row("part", 7), "amcBadgeSlot"), nullptr) << "a part never shows a mark";
}

// The narrow width of 390 leaves too little room for the fourth name on one line, which is what
// forces the wrap.
TEST_F(CatalogueTabTest, StockBadgesAndALongNameThatWraps)
{
    server.reply("POST", "/api/product_list",
                 listReply("vehicle_parts", ordered_json::array({partJson(1, "A", 10, "5.9"), partJson(2, "B", 10, "0"), partJson(3, "C", 10, std::nullopt),
                                                                 partJson(4, "FRONT LEFT LOWER SUSPENSION CONTROL ARM WITH BALL JOINT AND BUSHINGS ASSEMBLY", 10, "5")})));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, true, {}, 390);
    showTab(s, "Spare Parts");
    EXPECT_EQ(shownText(row("part", 1), "stockBadge"), "5 in stock");
    EXPECT_EQ(shownText(row("part", 2), "stockBadge"), "0 in stock");
    // The third part came without a quantity, so no badge widget exists at all, unlike the second,
    // whose stock is 0.
    EXPECT_EQ(in(row("part", 3), "stockBadge"), nullptr);
    QWidget* longRow = row("part", 4);
    auto* name = in<QLabel>(longRow, "name");
    auto* badge = in<QLabel>(longRow, "stockBadge");
    ASSERT_TRUE(name && badge);
    // More than one and a half line heights can only mean two lines or more, with some tolerance
    // for padding.
    EXPECT_GT(name->height(), name->fontMetrics().lineSpacing() * 3 / 2) << "the long name wraps";
    EXPECT_GE(badge->y(), name->y() + name->height()) << "the badge goes below the name";
    EXPECT_FALSE(name->text().contains(QStringLiteral("…")));
}

// Opens the card for one item per case and compares its visible fields in reading order, left to
// right and then down. The commission field appears through either the commission flow or the
// option. It also changes the order: a service with GST starts with the SAC field, but once there
// is a commission field that one leads and the price comes second.
TEST_F(CatalogueTabTest, CardLayouts)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({serviceJson(7, "OIL CHANGE", 500)})));
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array({partJson(9, "AIR FILTER", 300, "3")})));
    struct Case {
        const char* kind;
        bool withGst;
        SelectionFlow flow;
        bool commissionArg;
        QStringList fields;
    };
    const Case cases[] = {
        {"service", false, SelectionFlow::simple, false, {"priceField"}},
        {"service", false, SelectionFlow::commission, false, {"commissionField", "priceField"}},
        {"service", true, SelectionFlow::simple, false, {"hsnField", "priceField", "gstField", "gstOnSwitch"}},
        {"service", true, SelectionFlow::simple, true, {"commissionField", "priceField", "hsnField", "gstField", "gstOnSwitch"}},
        {"part", false, SelectionFlow::simple, false, {"qtyField", "priceField"}},
        {"part", false, SelectionFlow::simple, true, {"commissionField", "priceField", "qtyField"}},
        {"part", true, SelectionFlow::simple, false, {"qtyField", "priceField", "hsnField", "gstField", "gstOnSwitch"}},
        {"part", true, SelectionFlow::simple, true, {"commissionField", "priceField", "qtyField", "hsnField", "gstField", "gstOnSwitch"}},
    };
    const QStringList all{"commissionField", "priceField", "qtyField", "hsnField", "gstField", "gstOnSwitch"};
    for (const Case& k : cases) {
        auto* c = freshPicker();
        GenericServiceSelectionScreen* s = openBoth(c, k.withGst, {.selectionFlow = k.flow, .showCommissionFields = k.commissionArg});
        const bool isService = QLatin1String(k.kind) == QLatin1String("service");
        showTab(s, isService ? "Services" : "Spare Parts");
        QWidget* r = row(k.kind, isService ? 7 : 9);
        click(in(r, "checkBox"));
        QWidget* card = in(r, "editorCard");
        ASSERT_NE(card, nullptr) << k.kind;
        QList<QPair<QPoint, QString>> shown;
        for (const QString& name : all) {
            QWidget* w = card->findChild<QWidget*>(name);
            // Judged relative to the card, so a card scrolled out of view still counts. Fields
            // that exist but are hidden are left out.
            if (w && w->isVisibleTo(card))
                shown.append({w->mapTo(card, QPoint(0, 0)), name});
        }
        // Fields of one row may differ by a few pixels in height, so tops are grouped in bands of
        // 8: 40 and 47 both give 5 and are then ordered by x. Comparing the exact heights would
        // mix up neighbours in one row.
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return a.first.y() / 8 != b.first.y() / 8 ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
        });
        QStringList order;
        for (const auto& [at, name] : shown)
            order << name;
        EXPECT_EQ(order, k.fields) << k.kind << " gst " << k.withGst << " commission " << k.commissionArg;
        EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("redesignEditButton")), nullptr);
        // The one layout with three fields and no tax row, where the quantity has a row to itself
        // and must fill most of it.
        if (!isService && !k.withGst && k.commissionArg) {
            QWidget* qty = card->findChild<QWidget*>(QStringLiteral("qtyField"));
            EXPECT_GT(qty->width(), card->width() * 3 / 4) << "Qty stands alone on the second row";
        }
        host.reset();
        closeAll();
    }
}

TEST_F(CatalogueTabTest, PriceFieldStartsSendsAndClears)
{
    server.reply("POST", "/api/service_list",
                 listReply("services", ordered_json::array({serviceJson(1, "A", 100), serviceJson(2, "B", 99.5), serviceJson(3, "C", 0)})));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, false);
    showTab(s, "Services");
    // The third service costs 0, so its field starts empty and does not show a 0.
    for (const auto& [id, text] : {std::pair{1, "100"}, std::pair{2, "99.5"}, std::pair{3, ""}}) {
        click(in(row("service", id), "checkBox"));
        afterFrame();
        BorderTextField* price = field(row("service", id), "priceField");
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->text(), text) << id;
        EXPECT_EQ(price->labelText(), "Sale Price");
    }
    BorderTextField* price = field(row("service", 1), "priceField");
    QLineEdit* input = qobject_cast<QLineEdit*>(price->input());
    ASSERT_NE(input, nullptr);
    input->setFocus();
    input->selectAll();
    // The selected text is replaced by the typed 0. The field then empties itself and turns red,
    // because 0 is no valid price.
    QTest::keyClicks(input, QStringLiteral("0"));
    EXPECT_EQ(price->text(), "") << "a typed 0 empties the field";
    EXPECT_TRUE(errorLook(price));
    // Work waiting for the end of the frame runs now, so it cannot change the text between the
    // keys that follow.
    afterFrame();
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("100"));
    // Deleting the leading 1 of 100 leaves 00. Only a lone 0 is emptied, otherwise a user
    // correcting the first digit would lose the rest of the number.
    QTest::keyClick(input, Qt::Key_Home);
    QTest::keyClick(input, Qt::Key_Delete);
    EXPECT_EQ(price->text(), "00") << "00 stays";
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("650"));
    EXPECT_FALSE(errorLook(price));
    EXPECT_TRUE(input->hasFocus()) << "typing keeps the focus in the field";
    server.clearRequests();
    // Tab takes the focus away, and it is leaving the field that sends the price. Typing alone has
    // to send nothing, which the exact count of 1 confirms.
    QTest::keyClick(input, Qt::Key_Tab);
    settle();
    ASSERT_EQ(sent("service_price_add_update"), 1u);
    EXPECT_EQ(lastBody("service_price_add_update")["selling_price"], "650");
    input->setFocus();
    input->selectAll();
    // 700 differs from the 650 sent before, so the second departure has something new to send.
    QTest::keyClicks(input, QStringLiteral("700"));
    QTest::keyClick(input, Qt::Key_Tab);
    settle();
    EXPECT_EQ(sent("service_price_add_update"), 2u) << "every focus loss hands the price on";
    EXPECT_EQ(sent("part_price_add_update"), 0u) << "a field never focused sends nothing";
}

TEST_F(CatalogueTabTest, PurchaseEntryLabelsAndStartsThePurchasePrice)
{
    // The purchase price is no number. The field has to stay empty and must not fall back to the
    // sale price of 100.
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({ordered_json{{"id", 5}, {"name", "A"}, {"price", 100}, {"purchase_price", "n/a"}}})));
    auto* c = picker();
    // Set before the sheet opens, so the card is built for a purchase from the start.
    c->entryType.set(QStringLiteral("Purchase"));
    GenericServiceSelectionScreen* s = openBoth(c, false);
    showTab(s, "Services");
    click(in(row("service", 5), "checkBox"));
    afterFrame();
    BorderTextField* price = field(row("service", 5), "priceField");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->labelText(), "Purchase Price");
    EXPECT_EQ(price->text(), "");
}

TEST_F(CatalogueTabTest, QuantityButtonsAndTypedQuantities)
{
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array({partJson(9, "AIR FILTER", 300, "3")})));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, false);
    showTab(s, "Spare Parts");
    click(in(row("part", 9), "checkBox"));
    QWidget* r = row("part", 9);
    BorderTextField* qty = field(r, "qtyField");
    ASSERT_NE(qty, nullptr);
    // The buttons, the typed text and this value share one quantity, so it is enough to watch it
    // here.
    const auto quantity = c->getVehicleProductQuantityController(9);
    EXPECT_EQ(quantity->peek(), 1.0);
    click(in(r, "qtyMinus"));
    EXPECT_EQ(quantity->peek(), 1.0) << "minus at 1 does nothing";
    click(in(r, "qtyPlus"));
    EXPECT_EQ(quantity->peek(), 2.0);
    EXPECT_EQ(qty->text(), "2");
    QLineEdit* input = qobject_cast<QLineEdit*>(qty->input());
    input->setFocus();
    struct Case {
        const char* typed;
        double quantity;
        bool error;
    };
    // The order matters. An empty field turns red and the quantity goes back to 1. Then 2.5 is
    // taken over. The -1 is refused, so the quantity stays at the 2.5 of the case before, while
    // the text remains as typed for the user to correct.
    const Case cases[] = {{"", 1.0, true}, {"2.5", 2.5, false}, {"-1", 2.5, true}};
    for (const Case& k : cases) {
        input->selectAll();
        // Typing nothing would leave the selected text in place, so the empty case deletes it with
        // Backspace.
        if (*k.typed)
            QTest::keyClicks(input, QString::fromUtf8(k.typed));
        else
            QTest::keyClick(input, Qt::Key_Backspace);
        EXPECT_EQ(quantity->peek(), k.quantity) << k.typed;
        EXPECT_EQ(qty->text(), QString::fromUtf8(k.typed)) << k.typed;
        EXPECT_EQ(errorLook(qty), k.error) << k.typed;
    }
}

TEST_F(CatalogueTabTest, CommissionLooks)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({serviceJson(7, "OIL CHANGE", 100)})));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, false, {.showCommissionFields = true});
    showTab(s, "Services");
    click(in(row("service", 7), "checkBox"));
    afterFrame();
    BorderTextField* commission = field(row("service", 7), "commissionField");
    ASSERT_NE(commission, nullptr);
    struct Case {
        const char* commission;
        const char* price;
        bool error;
    };
    // 150 is red against 100, but against 0 or an empty price there is nothing to compare it with.
    // An empty commission is red by itself, while abc is not marked.
    const Case cases[] = {{"150", "100", true}, {"150", "0", false}, {"150", "", false}, {"", "100", true}, {"abc", "100", false}, {"50", "100", false}};
    for (const Case& k : cases) {
        c->getPriceController(7, QStringLiteral("100"))->setText(QString::fromUtf8(k.price));
        c->getCommissionController(7, QString())->setText(QString::fromUtf8(k.commission));
        // Checked right after both texts are set, with no frame in between, so the look has to
        // follow the text at once and an emptied price is not refilled first.
        EXPECT_EQ(errorLook(commission), k.error) << k.commission << " at " << k.price;
    }
}

TEST_F(CatalogueTabTest, GstRateHsnAndSwitch)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({serviceJson(7, "OIL CHANGE", 100, "18"), serviceJson(8, "WASH", 100, "12.5")})));
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array({partJson(9, "AIR FILTER", 300, "3")})));
    server.reply("POST", "/api/hsn_code_search",
                 listReply("data", ordered_json::array({ordered_json{{"id", 1}, {"hsn_code", "998714"}, {"type", "Service"}, {"gst", "18"}, {"description", "Maintenance and repair"}}})));
    auto* c = picker();
    GenericServiceSelectionScreen* s = openBoth(c, true);
    showTab(s, "Services");
    click(in(row("service", 7), "checkBox"));
    click(in(row("service", 8), "checkBox"));
    afterFrame();
    QWidget* r7 = row("service", 7);
    BorderTextField* gst7 = field(r7, "gstDropdown");
    ASSERT_NE(gst7, nullptr);
    // The item carries 18 and the list offers 18.00. The selected value takes the form used in the
    // list.
    EXPECT_EQ(gst7->props().selectedValue.toString(), "18.00") << "18 matches 18.00";
    EXPECT_EQ(gst7->labelText(), "GST %");
    BorderTextField* gst8 = field(row("service", 8), "gstDropdown");
    // A rate the list does not offer leaves the field without a selection. That is not shown as an
    // error, so an existing item does not open in red.
    EXPECT_FALSE(gst8->props().selectedValue.isValid()) << "no slab 12.5";
    EXPECT_FALSE(errorLook(gst8));
    server.clearRequests();
    // The choice is handed straight to the field's callback, which spares opening the list. The
    // new rate is sent at once, without waiting for the focus to leave.
    gst7->props().onItemSelected(QVariant(QStringLiteral("28")));
    settle();
    ASSERT_GE(sent("service_price_add_update"), 1u);
    EXPECT_EQ(lastBody("service_price_add_update")["gst_tax"], "28");

    auto* sac = in<ModernSuggestionField<HsnCodeData>>(r7, "hsnField");
    ASSERT_NE(sac, nullptr);
    EXPECT_EQ(sac->props().hint, "e.g. 9987");
    EXPECT_EQ(sac->props().label, "SAC Code");
    QWidget* sacInput = sac->input();
    sacInput->setFocus();
    QTest::keyClicks(sacInput, QStringLiteral("9987"));
    // The clock moves in two steps with a settle in between, so that a timer started by work from
    // the first step can run out as well.
    clock.clock.advance(1200);
    settle();
    clock.clock.advance(600);
    settle();
    ASSERT_EQ(sac->props().suggestions.size(), 1u);
    // The list shows the code together with its type, but choosing it puts just the code into the
    // field.
    EXPECT_EQ(sac->props().itemText(sac->props().suggestions.front()), "998714 [Service]");
    QTest::keyClick(sacInput, Qt::Key_Down);
    QTest::keyClick(sacInput, Qt::Key_Return);
    settle();
    EXPECT_EQ(sac->controller()->text(), "998714") << "the code alone";
    EXPECT_TRUE(shownText(r7, "hsnDescription").endsWith("Maintenance and repair")) << shownText(r7, "hsnDescription").toStdString();

    // The switch: a record without a GST flag counts as with GST; turning it off sends 0.
    auto* toggle = in<CustomSwitch>(r7, "gstOnToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(shownText(r7, "gstOnLabel"), "With GST");
    // Drops the requests from the rate and the code, so the next price update in the log belongs
    // to the switch.
    server.clearRequests();
    click(toggle);
    settle();
    EXPECT_EQ(shownText(r7, "gstOnLabel"), "Plus GST");
    ASSERT_GE(sent("service_price_add_update"), 1u);
    EXPECT_EQ(lastBody("service_price_add_update")["is_gst"], "0");

    // Locked fields explain themselves.
    c->serviceLockedFields.update([](auto& all) { all.insert(7, std::make_shared<bx::Rx<QSet<QString>>>(QSet<QString>{"gst", "hsn"})); });
    // The locks are set straight in the controller. Handling the events lets the open card put its
    // shields over the fields.
    QCoreApplication::processEvents();
    // The shield lies over the locked field and takes the click, so the user gets an explanation
    // and the field is not edited.
    click(in(in(r7, "hsnField"), "lockShield"));
    EXPECT_TRUE(shownToast().contains("SAC Code cannot be changed once set"));
    click(in(in(r7, "gstDropdown"), "lockShield"));
    EXPECT_TRUE(shownToast().contains("GST Tax % cannot be changed once set"));

    showTab(s, "Spare Parts");
    click(in(row("part", 9), "checkBox"));
    // The field has the same object name on both tabs, but it is called SAC Code for services and
    // HSN Code for parts, with a hint to match.
    auto* hsn = in<ModernSuggestionField<HsnCodeData>>(row("part", 9), "hsnField");
    ASSERT_NE(hsn, nullptr);
    EXPECT_EQ(hsn->props().hint, "e.g. 8708");
    // Parts keep their locks in a map of their own, so a lock on a service does not reach a part
    // with the same id.
    c->productLockedFields.update([](auto& all) { all.insert(9, std::make_shared<bx::Rx<QSet<QString>>>(QSet<QString>{"hsn"})); });
    QCoreApplication::processEvents();
    click(in(hsn, "lockShield"));
    EXPECT_TRUE(shownToast().contains("HSN Code cannot be changed once set"));
}

// Saves a picture of both tabs at a desktop and a phone width. The pictures are not compared with
// anything: the test checks that they were written, and a few texts make sure that the card and
// the badges were there when they were taken.
TEST_F(CatalogueTabTest, ScreenshotsAtDesktopAndPhoneWidths)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({serviceJson(7, "OIL CHANGE", 118), serviceJson(8, "WHEEL ALIGNMENT", 600)})));
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array({partJson(9, "AIR FILTER", 300, "5.9"), partJson(10, "BRAKE PAD", 900, "0")})));
    for (int width : {1280, 390}) {
        auto* c = freshPicker();
        GenericServiceSelectionScreen* s = openBoth(c, true, {}, width);
        showTab(s, "Services");
        click(in(row("service", 7), "checkBox"));
        afterFrame();
        // Moves the clock on before the picture, so that changes that run on a timer have gone
        // further than their first step.
        clock.clock.advance(200);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownText(row("service", 7), "basicPrice"), "(Basic: ₹100.00)");
        EXPECT_NE(in(row("service", 7), "editorCard"), nullptr);
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("catalogue_services_%1").arg(width)).isEmpty());
        showTab(s, "Spare Parts");
        click(in(row("part", 9), "checkBox"));
        afterFrame();
        clock.clock.advance(200);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownText(row("part", 9), "stockBadge"), "5 in stock");
        EXPECT_EQ(field(row("part", 9), "qtyField")->text(), "1");
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("catalogue_parts_%1").arg(width)).isEmpty());
        // The sheet is closed before the next width, which starts with a new picker and nothing
        // ticked.
        host.reset();
        closeAll();
    }
}

} // namespace
} // namespace picker_sheet_test
