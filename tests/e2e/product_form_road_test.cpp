// Road test: the tyre shop's owner signs in through the real program against the stand-in, at
// 1280 and at 390 px, opens the part form from the item picker of a new job card, looks at
// every section (the vehicle block with them), leaves with Escape on the desktop, comes back,
// switches GST off, fills the part and saves it with Enter; the stand-in then lists the part.
// A stored service opens in the same page for edit.

#include "tests/e2e/standin_road_fixture.h"

#include "app/widget/common/custom_switch.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/generic/generic_product_service_form.h"
#include "app/widget/screen/productservice/ui/product_service_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QScrollBar>

using namespace road_test;

namespace {

const QString kTyreShopOwner = QStringLiteral("9876500930");

class ProductFormRoadTest : public StandinRoadTest {
protected:
    // Waits for a run of quiet polls instead of a single one, because one quiet poll may fall
    // between a reply and the request that this reply sets off.
    void settle()
    {
        int quietTurns = 0;
        ASSERT_TRUE(settleUntil([&] {
            // One busy poll starts the count again: after 19 quiet polls and a busy one, 20 more
            // quiet ones are needed.
            quietTurns = ApiHelper::requestsInFlight() == 0 ? quietTurns + 1 : 0;
            return quietTurns >= 20;
        })) << "the screen never settled";
    }
    // Searches each visible top-level window, not only the host, and returns the first visible
    // match or null. A regular expression matches anywhere in a name, so callers anchor theirs
    // with ^ and $.
    template<typename T = QWidget>
    T* shown(const QRegularExpression& name) const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (T* w : top->findChildren<T*>(name))
                if (w->isVisible())
                    return w;
        }
        return nullptr;
    }
    template<typename T = QWidget>
    T* waitShown(const QString& name)
    {
        // Escaped and anchored, the name matches only as a whole: "partAddButton" becomes
        // "^partAddButton$" and does not find "partAddButton2".
        const QRegularExpression exact(QStringLiteral("^%1$").arg(QRegularExpression::escape(name)));
        T* found = nullptr;
        // The result of the wait can be dropped: `found` is set on each poll, so after a timeout
        // it is null, which the callers check.
        settleUntil([&] { return (found = shown<T>(exact)) != nullptr; });
        return found;
    }
    // Goes up through all the ancestors, so that with nested scroll areas each one scrolls, the
    // inner one first. Without this a click could be aimed at a spot that is scrolled out of
    // sight. A null widget ends the loop at once.
    static void reveal(QWidget* w)
    {
        for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(w, 20, 20);
        QCoreApplication::processEvents();
    }
    void press(QWidget* w)
    {
        ASSERT_TRUE(w);
        reveal(w);
        click(w);
    }
    void pressShown(const QString& name)
    {
        // Settling comes before the search, since a load that is still running could replace the
        // widget between finding and clicking it.
        ASSERT_NO_FATAL_FAILURE(settle());
        QWidget* w = waitShown(name);
        ASSERT_TRUE(w) << name.toStdString() << " is not shown";
        press(w);
    }
    // Streamed into failure messages, so that a refusal the program showed to the user appears in
    // the test log; empty when there is no toast.
    std::string toastText()
    {
        const auto t = host->toast();
        return t ? " (toast: " + t->text.toStdString() + ")" : std::string();
    }
    // The keyboard back to the program's window: a suggestion list opens as a window of its
    // own, and the offscreen platform hands the activation back to no one.
    void activate()
    {
        host->activateWindow();
        (void)QTest::qWaitForWindowActive(host.get(), 2000);
        // The outcome of the wait, at most two seconds, is not checked here; a window that stayed
        // inactive shows in the focus checks that follow.
        QCoreApplication::processEvents();
    }
    // Gives an empty object on a timeout and also when the reply is not a JSON object, so callers
    // see missing keys and need no error path.
    QJsonObject ask(const QString& endpoint, const QJsonObject& body)
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/%2").arg(port, endpoint)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // The token is the one the program stored at sign-in, so this works only after signIn;
        // before that the header carries an empty token.
        request.setRawHeader("Authorization", "Bearer " + Constants::prefs->getString(StoreKeys::kAccessToken).value_or(QString()).toUtf8());
        // The caller owns the reply that post() returns; the unique_ptr frees it on both ways out.
        std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        if (!waitUntil([&] { return reply->isFinished(); }, kWaitMs)) {
            reply->abort();
            return {};
        }
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    bool serverListsPart(const QString& name)
    {
        // Only page 1 is read; the search text narrows the list so that the part is expected
        // there.
        const QJsonObject reply = ask(QStringLiteral("product_list"), {{"page", 1}, {"search", name}});
        // The rows are looked for under each of these keys. A missing key yields an empty array,
        // and its loop is skipped.
        for (const char* key : {"vehicle_parts", "products", "items"}) {
            for (const QJsonValue& row : reply.value(QString::fromLatin1(key)).toArray())
                if (row.toObject().value(QStringLiteral("name")).toString().compare(name, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    }

    // From the home of the signed-in owner: a new job card, its item picker on `tab`.
    void openPicker(bool wide, const QString& tab)
    {
        // The two layouts start a job card from different buttons and show it in differently named
        // forms, hence the second choice by `wide` below.
        if (wide)
            ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("homeAddButton")));
        else
            ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("raisedJobCardButton")));
        ASSERT_TRUE(waitShown(wide ? QStringLiteral("homeJobSheetForm") : QStringLiteral("jobSheetForm"))) << "no job card form";
        ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("addItemsButton")));
        ASSERT_TRUE(waitShown(QStringLiteral("genericServiceSelectionScreen"))) << "the item picker did not open";
        ASSERT_NO_FATAL_FAILURE(settle());
        QAbstractButton* found = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            // Other segment tabs may be on screen with the same kind of name, so a tab counts only
            // if it is visible, has the wanted text and sits in a window that also holds the
            // picker's tab bar.
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* t : top->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^segmentTab\\d+$"))))
                    if (t->isVisible() && t->text() == tab && t->window()->findChild<QWidget*>(QStringLiteral("pickerTabBar")))
                        found = t;
            return found != nullptr;
        })) << "no picker tab " << tab.toStdString();
        press(found);
        ASSERT_NO_FATAL_FAILURE(settle());
    }
    // Null while no form is visible, so it serves both to wait for the form to open and to wait
    // for it to close.
    ProductServiceForm* formPage() const
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* f : top->findChildren<ProductServiceForm*>())
                if (f->isVisible())
                    return f;
        return nullptr;
    }
    // Each closed section opened by a tap on its header, as a user does.
    void openEverySection(GenericProductServiceForm* form)
    {
        for (const char* name : {"skuSection", "stockSection", "marketplaceSection", "detailsSection", "descriptionSection"}) {
            QWidget* section = form->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(section) << name;
            press(section->findChild<QWidget*>(QStringLiteral("sectionHeaderRow")));
            ASSERT_NO_FATAL_FAILURE(settle());
        }
        // Checked together after the last tap, so a section that closed again when another one
        // opened would be noticed.
        EXPECT_TRUE(form->isSkuOpen.peek() && form->isStockOpen.peek() && form->isMarketplaceOpen.peek() && form->isDetailsOpen.peek() &&
                    form->isDescriptionOpen.peek());
    }

    // The part's add form from the picker: what it shows, Escape on the desktop, the save.
    void addPart(QSize size, const QString& name, const QString& what)
    {
        // Decides which widget names and steps to expect: 1280 is wide, 390 is not.
        const bool wide = size.width() >= 760;
        ASSERT_NO_FATAL_FAILURE(signIn(size, kTyreShopOwner));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
        ASSERT_NO_FATAL_FAILURE(openPicker(wide, QStringLiteral("Spare Parts")));
        ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("partAddButton")));
        ProductServiceForm* page = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (page = formPage()) != nullptr; })) << "the add action opened no form" << toastText();
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(page->title(), QStringLiteral("Add Product"));
        GenericProductServiceForm* form = page->form();
        ASSERT_TRUE(form);

        // The first field in sight has the keyboard; Tab goes on to the next one below it.
        auto* nameField = form->findChild<ModernSuggestionFieldBase*>(QStringLiteral("nameField"));
        ASSERT_TRUE(nameField);
        // A widget reports the focus only while its window is active, so the window has to be
        // activated before hasFocus() is asked.
        activate();
        EXPECT_TRUE(settleUntil([&] { return nameField->input()->hasFocus(); })) << "the part name is not focused";

        // The tyre shop's part carries its vehicle; GST is on, so its section shows.
        ASSERT_TRUE(settleUntil([&] { return host->visible(QStringLiteral("vehicleSection")) != nullptr; })) << "no vehicle details";
        EXPECT_TRUE(host->visible(QStringLiteral("gstSection")));
        // The form's actions sit in a header when wide and in a bar when narrow.
        EXPECT_TRUE(host->visible(wide ? QStringLiteral("gstActionHeader") : QStringLiteral("gstActionBar")));
        ASSERT_NO_FATAL_FAILURE(openEverySection(form));
        reveal(host->visible(QStringLiteral("vehicleSection")));
        saveScreenshot(host.get(), QStringLiteral("e2e-product-form-vehicle-") + what);
        checkScreen(QStringLiteral("part form with every section open at ") + what);
        // `y` is a picture number, not a position: 0 is the top, 1 a third of the way down, so a
        // scroll range of 900 gives 300. It also ends the file name, as in "1280-1".
        for (int y : {0, 1}) {
            if (auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("productFormScroll")))
                scroll->verticalScrollBar()->setValue(y == 0 ? 0 : scroll->verticalScrollBar()->maximum() / 3);
            QCoreApplication::processEvents();
            saveScreenshot(host.get(), QStringLiteral("e2e-product-form-part-gst-on-%1-%2").arg(what).arg(y));
        }

        if (wide) {
            // Escape leaves as the header's close control does, back to the picker.
            // (In the part name its suggestion list takes the first Escape.)
            auto* price = host->visible<BorderTextField>(QStringLiteral("sellingPriceField"));
            ASSERT_TRUE(price);
            reveal(price);
            activate();
            price->input()->setFocus();
            ASSERT_NO_FATAL_FAILURE(settle());
            QTest::keyClick(price->input(), Qt::Key_Escape);
            ASSERT_TRUE(settleUntil([&] { return formPage() == nullptr; })) << "Escape did not close the form";
            // Escape may close one level only: the form goes, the picker below it has to stay.
            ASSERT_TRUE(waitShown(QStringLiteral("genericServiceSelectionScreen"))) << "the picker went with it";
            ASSERT_NO_FATAL_FAILURE(pressShown(QStringLiteral("partAddButton")));
            ASSERT_TRUE(settleUntil([&] { return (page = formPage()) != nullptr; })) << "the form did not open again";
            ASSERT_NO_FATAL_FAILURE(settle());
            // The form opened again is a new lookup; `page`, `form` and `nameField` are all
            // fetched afresh, because the old ones belong to the form that was closed.
            form = page->form();
            nameField = form->findChild<ModernSuggestionFieldBase*>(QStringLiteral("nameField"));
        }

        // GST off for this business, so that no HSN code is asked for.
        auto* gstSwitch = host->visible<CustomSwitch>(QStringLiteral("gstSwitch"));
        ASSERT_TRUE(gstSwitch);
        press(gstSwitch);
        // The section going away is the proof that the switch took the press; the save further
        // down relies on it, as no HSN code is entered.
        ASSERT_TRUE(settleUntil([&] { return host->visible(QStringLiteral("gstSection")) == nullptr; })) << "the GST section stayed";
        ASSERT_NO_FATAL_FAILURE(settle());

        activate();
        nameField->input()->setFocus();
        QTest::keyClicks(nameField->input(), name);
        ASSERT_NO_FATAL_FAILURE(settle());
        // Typing the name can open the suggestion list, which takes the activation with it, so the
        // window is made active again before the price is typed.
        activate();
        auto* selling = host->visible<BorderTextField>(QStringLiteral("sellingPriceField"));
        ASSERT_TRUE(selling);
        reveal(selling);
        selling->input()->setFocus();
        QTest::keyClicks(selling->input(), QStringLiteral("1850"));
        QWidget* units = host->visible(QStringLiteral("unitChips"));
        ASSERT_TRUE(units);
        QWidget* chip = nullptr;
        // The chips are waited for, as they may come later than the box that holds them; the first
        // one is enough, since the test needs a unit but no particular one.
        ASSERT_TRUE(settleUntil([&] { return (chip = units->findChild<QWidget*>(QStringLiteral("choice_0"))) != nullptr; })) << "no unit chips";
        press(chip);
        ASSERT_NO_FATAL_FAILURE(settle());

        // Enter in a one-line field saves; the narrow page closes with the part saved.
        activate();
        // The press on the chip may have moved the focus, so it is put back on the price before
        // Enter.
        selling->input()->setFocus();
        QTest::keyClick(selling->input(), Qt::Key_Return);
        // Each poll sends a new request, so the wait ends once the part is really stored. The two
        // add tests use different names, so neither can take the other's part for its own.
        ASSERT_TRUE(settleUntil([&] { return serverListsPart(name); })) << "the stand-in does not list the part" << toastText();
        if (!wide)
            EXPECT_TRUE(settleUntil([&] { return formPage() == nullptr; })) << "the narrow form stayed after the save";
    }
    // A stored service opens in the same page for edit, with its values.
    void editService(QSize size, const QString& what)
    {
        const bool wide = size.width() >= 760;
        ASSERT_NO_FATAL_FAILURE(signIn(size, kTyreShopOwner));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
        ASSERT_NO_FATAL_FAILURE(openPicker(wide, QStringLiteral("Services")));
        QWidget* row = nullptr;
        // Takes the first visible service whatever its number, so the test does not depend on a
        // particular id.
        ASSERT_TRUE(settleUntil([&] { return (row = shown(QRegularExpression(QStringLiteral("^serviceRow_\\d+$")))) != nullptr; })) << "no service";
        QWidget* nameArea = row->findChild<QWidget*>(QStringLiteral("nameArea"));
        ASSERT_TRUE(nameArea);
        press(nameArea);
        QWidget* edit = nullptr;
        // The edit button is looked for only after the press on the name, as it belongs to the
        // service just picked.
        ASSERT_TRUE(settleUntil([&] { return (edit = shown(QRegularExpression(QStringLiteral("^redesignEditButton$")))) != nullptr; }))
            << "no edit action on the picked service";
        press(edit);
        ProductServiceForm* page = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (page = formPage()) != nullptr; })) << "the edit action opened no form" << toastText();
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(page->title(), QStringLiteral("Edit Service"));
        EXPECT_EQ(page->saveButton()->text(), QStringLiteral("Update"));
        // The page can be visible before the stored values are in it, so a filled name is the sign
        // that loading is done.
        ASSERT_TRUE(settleUntil([&] { return !page->form()->props().controller->nameController->text().isEmpty(); })) << "the service did not load";
        EXPECT_TRUE(host->visible(QStringLiteral("reverseChargeChoice")));
        saveScreenshot(host.get(), QStringLiteral("e2e-product-form-service-edit-") + what);
        checkScreen(QStringLiteral("service edit form at ") + what);
    }
    // Used by ask() alone; each reply is freed there before this manager goes.
    QNetworkAccessManager network;
};

// The wide run is the one that also leaves with Escape and opens the form a second time.
TEST_F(ProductFormRoadTest, TheTyreShopAddsAPartFromThePickerOnTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(addPart(QSize(1280, 800), QStringLiteral("Alloy Rim 15"), QStringLiteral("1280")));
}

// The narrow run skips Escape and instead expects the form to close after the save.
TEST_F(ProductFormRoadTest, TheTyreShopAddsAPartFromThePickerOnThePhone)
{
    ASSERT_NO_FATAL_FAILURE(addPart(QSize(390, 800), QStringLiteral("Tube 90"), QStringLiteral("390")));
}

// Looks at the form only; nothing is changed or saved, so the stored service stays as it was.
TEST_F(ProductFormRoadTest, AStoredServiceOpensForEditOnTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(editService(QSize(1280, 800), QStringLiteral("1280")));
}

TEST_F(ProductFormRoadTest, AStoredServiceOpensForEditOnThePhone)
{
    ASSERT_NO_FATAL_FAILURE(editService(QSize(390, 800), QStringLiteral("390")));
}

} // namespace
