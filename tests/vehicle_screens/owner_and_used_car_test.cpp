// The owner's vehicle list and the dealer's used-car block: what they show, how a choice is
// reported, and the photos and documents picked through the image source chooser.

#include "tests/vehicle_screens/vehicle_screens_support.h"

#include "app/widget/bottomsheets/generic_image_picker_bottom_sheet.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/vehicle/widgets/used_car_fields_widget.h"
#include "app/widget/screen/vehicle/widgets/vehicle_image_value.h"
#include "app/widget/screen/vehicle/widgets/vehicle_list_widget.h"
#include "platform/state/async.h"

#include <QApplication>
#include <QCoroTask>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>

using namespace vehicle_screens;

namespace vehicle_owner_test {

// Shows the owner's vehicle list and the used-car block in an off-the-shelf ScreenHost and acts on
// them with clicks, keys and direct calls. Each of the two fixtures has a build method that
// creates the widget, pushes it onto the host and settles, so a test starts from a finished
// layout. The list tests read a log of callbacks, while the used-car tests read the controller's
// reactive values and the tiles drawn from them. File pickers are replaced by ready answers, so a
// pick goes through the source chooser but opens no system dialog.
class OwnerVehiclesTest : public VehicleScreensTest {
protected:
    // Owns the reactive values the list is bound to and is also its parent widget, so the values
    // live as long as the list does.
    struct Host : QWidget {
        bx::Rx<QList<GarageVehicleListData>> rows;
        bx::Rx<std::optional<QString>> chosen;
        bx::Rx<bool> editing{false};
    };
    VehicleListWidget* build(int count)
    {
        host = std::make_unique<ScreenHost>(QSize(800, 900));
        auto* owner = new Host;
        QList<GarageVehicleListData> rows;
        // Ids and numbers count up together: build(3) gives ids 40, 41 and 42 with the numbers
        // MH12AB1000 to MH12AB1002.
        for (int i = 0; i < count; ++i) {
            GarageVehicleListData v;
            v.id = 40 + i;
            v.vehicleNumber = QStringLiteral("MH12AB%1").arg(1000 + i);
            rows << v;
        }
        owner->rows.set(rows);
        state = owner;
        // The load and add callbacks write down the chosen id as it stands when they are called.
        // The log therefore shows whether the choice was changed before or after each callback,
        // which a check at the end could not tell.
        auto* list = new VehicleListWidget({.vehicles = {owner, owner->rows},
                                            .selectedVehicleId = {owner, owner->chosen},
                                            .canAddNewVehicle = [owner] { return owner->editing.value(); },
                                            .onVehicleSelected = [this](const QString& id) { calls << "selected " + id; },
                                            .onAddNewVehicle = [this, owner] { calls << QStringLiteral("add, chosen %1").arg(owner->chosen.peek().value_or("none")); },
                                            .onLoadVehicle = [this, owner](const QString& id) { calls << "load " + id + " chosen " + owner->chosen.peek().value_or("none"); }},
                                           owner);
        new QVBoxLayout(owner);
        owner->layout()->addWidget(list);
        host->push([owner] { return owner; });
        settle();
        return list;
    }
    // A QPointer turns null when the host deletes the page, so it does not dangle after a test
    // drops the screen.
    QPointer<Host> state;
    QStringList calls;
};

TEST_F(OwnerVehiclesTest, AnEmptyListShowsOnlyItsMessage)
{
    VehicleListWidget* list = build(0);
    EXPECT_NE(list->findChild<QWidget*>(QStringLiteral("noOwnerVehicles")), nullptr);
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("ownerVehicleBox")), nullptr) << "no header, no rows, no add row";
    QStringList texts;
    for (QLabel* l : list->findChildren<QLabel*>())
        texts << l->text();
    // Comparing the full list of label texts also rules out any further label beside the message.
    EXPECT_EQ(texts, QStringList{QStringLiteral("No vehicles found for this customer")});
}

TEST_F(OwnerVehiclesTest, FourRowsStandAtFullHeightAndFiveScrollInsideTwoHundredPixels)
{
    VehicleListWidget* four = build(4);
    EXPECT_EQ(four->rowCount(), 4);
    EXPECT_EQ(four->scrollArea(), nullptr);
    // The first screen is dropped and its pending deletions are run, so nothing of the four-row
    // list is left when the next one is built.
    host.reset();
    feature_test::flushDeletes();
    VehicleListWidget* five = build(5);
    ASSERT_NE(five->scrollArea(), nullptr);
    EXPECT_LE(five->scrollArea()->height(), VehicleListWidget::kScrollHeight);
    // The content has to be taller than the viewport; a scroll area that merely exists would not
    // prove that there is anything to scroll to.
    EXPECT_GT(five->scrollArea()->widget()->height(), five->scrollArea()->viewport()->height()) << "the fifth row is reached by scrolling";
}

TEST_F(OwnerVehiclesTest, ChoosingARowSetsItsIdThenLoadsThenReportsAndTheAddRowFollowsTheQuery)
{
    VehicleListWidget* list = build(3);
    EXPECT_EQ(list->addNewRow(), nullptr) << "not while adding";
    // Rows count from zero, so this is the third row, with id 42.
    QTest::mouseClick(list->rowWidget(2), Qt::LeftButton);
    settle();
    // "chosen 42" inside the load entry shows that the id was set before loading began, and the
    // order of the entries puts the report last.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("load 42 chosen 42"), QStringLiteral("selected 42")}));
    EXPECT_EQ(state->chosen.peek(), QStringLiteral("42"));

    // Only the reactive value changes here. The list is not rebuilt by the test, so the add row
    // must appear through its own reaction.
    state->editing.set(true);
    settle();
    ASSERT_NE(list->addNewRow(), nullptr);
    // The earlier entries go, so the comparison below covers the tap on the add row alone.
    calls.clear();
    QTest::mouseClick(list->addNewRow(), Qt::LeftButton);
    settle();
    EXPECT_EQ(calls, QStringList{QStringLiteral("add, chosen none")}) << "the chosen id goes before the caller resets the form";
}

class UsedCarTest : public VehicleScreensTest {
protected:
    UsedCarFieldsWidget* build(bool dealer)
    {
        c = bx::put(new GenericVehicleController);
        // The role is fixed before the block is built, so its first layout already follows it.
        c->usedCarDealerOverride.set(dealer);
        host = std::make_unique<ScreenHost>(QSize(900, 1400));
        auto* page = new QWidget;
        auto* block = new UsedCarFieldsWidget(c, page);
        new QVBoxLayout(page);
        page->layout()->addWidget(block);
        host->push([page] { return page; });
        settle();
        return block;
    }
    // Writes a plain blue picture into the temporary directory. The format argument decides the
    // encoding, not the ending of the name, so callers have to keep the two in step.
    QString picture(const char* name, const char* format, QSize size = QSize(60, 40))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // Chooses `option` on the open image source chooser.
    void choose(const char* option)
    {
        GenericImagePickerBottomSheet* sheet = nullptr;
        // The sheet is not there at once, so each round runs the event loop briefly and looks
        // again. The search covers every top-level widget because the sheet need not sit inside
        // the host.
        ASSERT_TRUE(waitUntil([&] {
            settle(1);
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = top->findChild<GenericImagePickerBottomSheet*>())
                    sheet = found;
            return sheet != nullptr;
        })) << "open overlays: " << AppDialogHelper::openCount() << " locked " << AppDialogHelper::isLocked();
        sheet->choose(QString::fromLatin1(option));
        settle();
        // The launcher takes the next dialog a moment after the last one closed.
        later(AppDialogHelper::kLockReleaseMs + 20);
    }
    QTemporaryDir dir;
    GenericVehicleController* c = nullptr;
};

TEST_F(UsedCarTest, ANonDealerSeesNoPartOfTheBlock)
{
    UsedCarFieldsWidget* block = build(false);
    EXPECT_FALSE(block->isVisible());
    // The field is not merely hidden with its parent: it is never created.
    EXPECT_EQ(block->findChild<QWidget*>(QStringLiteral("kmDrivenField")), nullptr);
}

TEST_F(UsedCarTest, GalleryPicksBecomeJpegPhotosInOrderAndRemovingOneKeepsTheOthers)
{
    UsedCarFieldsWidget* block = build(true);
    // The three picks cover one picture above the size cap, one that is not a JPEG and one small
    // enough to keep its size.
    const QStringList paths{picture("a.jpg", "JPEG", QSize(4000, 3000)), picture("b.png", "PNG"), picture("c.jpg", "JPEG", QSize(30, 30))};
    // The lambda holds its own copy of the paths and returns a task that is already finished, so
    // the pick completes without a dialog.
    FilePickHelper::setManyPicker([paths](QWidget*) { return bx::finishedTask(paths); });
    block->_showImagePicker();
    choose("Gallery");
    ASSERT_TRUE(waitUntil([&] { return c->vehiclePhotos.peek().size() == 3; }));
    for (const QString& photo : c->vehiclePhotos.peek())
        EXPECT_TRUE(photo.startsWith(QLatin1String("data:image/jpeg;base64,")));
    // The longer side goes from 4000 to 1920, a factor of 0.48, and 3000 times 0.48 gives 1440, so
    // the proportions are kept.
    EXPECT_EQ(vehicle_image::decodeInline(c->vehiclePhotos.peek()[0])->size(), QSize(1920, 1440)) << "a 4000 px pick is stored at the cap";
    // Small pictures are not enlarged to the cap.
    EXPECT_EQ(vehicle_image::decodeInline(c->vehiclePhotos.peek()[2])->size(), QSize(30, 30));
    settle();
    EXPECT_EQ(block->findChildren<QWidget*>(QStringLiteral("vehiclePhotoTile")).size(), 3);

    const QString first = c->vehiclePhotos.peek()[0];
    const QString third = c->vehiclePhotos.peek()[2];
    // The index counts from zero, so the middle photo goes and the first and third must stay in
    // their order.
    block->removePhoto(1);
    EXPECT_EQ(c->vehiclePhotos.peek(), (QStringList{first, third}));

    // The camera is not there: it says so and adds nothing.
    block->_showImagePicker();
    choose("Camera");
    EXPECT_EQ(c->vehiclePhotos.peek().size(), 2);
    // The toast must exist before the next line reads its kind through it.
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->kind, feature_test::Toast::Kind::Error);
}

TEST_F(UsedCarTest, TheSameDocumentKindTwiceGivesTwoTilesAndBadValuesShowTheBrokenMark)
{
    UsedCarFieldsWidget* block = build(true);
    const QString path = picture("puc.jpg", "JPEG");
    FilePickHelper::setPicker([path](QWidget*, PickKind) { return bx::finishedTask(std::optional<QString>(path)); });
    // Both rounds use the same kind and the same file, so any merging by name or by content would
    // leave one entry instead of two.
    for (int i = 0; i < 2; ++i) {
        block->_pickDocumentImage(QStringLiteral("PUC"));
        choose("Gallery");
    }
    ASSERT_TRUE(waitUntil([&] { return c->documentImages.peek().size() == 2; }));
    for (const auto& doc : c->documentImages.peek())
        EXPECT_EQ(doc.value(QStringLiteral("name")), QStringLiteral("PUC"));
    settle();
    QStringList captions;
    for (QLabel* l : block->findChildren<QLabel*>(QStringLiteral("documentCaption")))
        captions << l->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("PUC"), QStringLiteral("PUC")}));

    // A document without a name is "Document"; garbage and a file address show the broken mark.
    c->documentImages.set({{{QStringLiteral("image"), QStringLiteral("file:///etc/hosts")}}});
    c->vehiclePhotos.set({QStringLiteral("garbage!!")});
    settle();
    EXPECT_EQ(block->findChild<QLabel*>(QStringLiteral("documentCaption"))->text(), QStringLiteral("Document"));
    // One mark comes from the document and one from the photo.
    EXPECT_EQ(block->findChildren<QWidget*>(QStringLiteral("brokenImage")).size(), 2);
    EXPECT_EQ(block->findChildren<QWidget*>(QStringLiteral("networkImage")).size(), 0) << "nothing is fetched for a file address";
}

TEST_F(UsedCarTest, KmAndOwnershipErrorsClearOnRealInput)
{
    UsedCarFieldsWidget* block = build(true);
    // The errors are set by hand, so the test needs no failed submit to begin with.
    c->kmDrivenError.set(true);
    c->ownershipError.set(true);
    settle();
    auto* km = block->findChild<BorderTextField*>(QStringLiteral("kmDrivenField"));
    ASSERT_NE(km, nullptr);
    EXPECT_TRUE(km->props().isError);
    km->requestFocus();
    QTest::keyClicks(km->input(), QStringLiteral("   "));
    settle();
    EXPECT_TRUE(c->kmDrivenError.peek()) << "blanks keep the error";
    // A single visible character is enough to clear the error, both in the controller and in the
    // field's own properties.
    QTest::keyClicks(km->input(), QStringLiteral("4"));
    settle();
    EXPECT_FALSE(c->kmDrivenError.peek());
    EXPECT_FALSE(km->props().isError);

    auto* ownership = block->findChild<BorderTextField*>(QStringLiteral("ownershipField"));
    ASSERT_NE(ownership, nullptr);
    EXPECT_TRUE(ownership->props().isError);
    // A copy: the choice rebuilds the field and its parameters.
    const auto pick = ownership->props().onItemSelected;
    // Calling the field's callback takes the place of choosing an entry, so no drop-down has to
    // open.
    pick(QStringLiteral("1st Owner"));
    settle();
    EXPECT_EQ(c->ownership.peek(), QStringLiteral("1st Owner"));
    EXPECT_FALSE(c->ownershipError.peek());
    EXPECT_TRUE(saveScreenshot(host.get(), "vehicle_screens/used_car_block").size() > 0);
}

} // namespace vehicle_owner_test
