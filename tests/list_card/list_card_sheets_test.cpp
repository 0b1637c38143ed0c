/*
 * Opens the employee permissions sheet and the image picker sheet in a sample window, drives them
 * with taps and keys, and checks what reaches the controller or the callbacks. The fixture loads
 * three permission groups before each test, and its open helpers show the window, open the sheet
 * through the navigator, settle, and look the sheet up by type. Whether a sheet is still open is
 * read from AppDialogHelper::openCount(). Two tests need no sheet opened this way: one calls the
 * controller alone, the other places the sheet frame straight into the window.
 */
#include "tests/widget_dates/overlay_test_support.h"
#include "tests/widget_feedback/feedback_test_support.h"

#include "app/widget/bottomsheets/employee/employee_permissions_bottom_sheet.h"
#include "app/widget/bottomsheets/employee/generic_employee_permissions_bottom_sheet.h"
#include "app/widget/bottomsheets/generic_bottom_sheet_wrapper.h"
#include "app/widget/bottomsheets/generic_image_picker_bottom_sheet.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/screen/employee/controllers/generic_employee_controller.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QLineEdit>

using namespace feedback_test;
using namespace overlay_test;
using fields_test::press;

namespace {

// Without types, permissionType stays unset; with an empty list it is set but empty. The tests use
// both forms of a group that has nothing to tick.
EmployeePermissionListPermissionList group(std::optional<QString> name, std::optional<QStringList> types)
{
    EmployeePermissionListPermissionList g;
    g.name = std::move(name);
    if (types) {
        QList<EmployeePermissionListPermissionListPermissionType> list;
        for (const QString& t : *types) {
            EmployeePermissionListPermissionListPermissionType type;
            type.name = t;
            list << type;
        }
        g.permissionType = list;
    }
    return g;
}

// findChildren() also returns hidden widgets, so these are filtered out. The result keeps its
// order, and the tests pick entries from it by index.
template<typename T = QWidget>
QList<T*> visibleAll(QWidget* root, const QString& name)
{
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name)) {
        if (w->isVisible())
            out << w;
    }
    return out;
}

QStringList toggleTexts(QWidget* sheet)
{
    QStringList out;
    for (auto* b : visibleAll<NormalTextButton>(sheet, QStringLiteral("categoryToggleAll")))
        out << b->text();
    return out;
}

class ListCardSheetTest : public FeedbackTest {
protected:
    void SetUp() override
    {
        FeedbackTest::SetUp();
        // Two types, none, and one: the group in the middle has neither a name nor types, which
        // exercises the fallback title and the empty category.
        controller.setPermissionList({group(QStringLiteral("Job Card"), QStringList{"Add Job Card", "Edit Job Card"}), group(std::nullopt, QStringList{}),
                                      group(QStringLiteral("Reports"), QStringList{"View Reports"})});
    }
    // Returns nullptr when no sheet is found, so callers assert on the result before using it.
    QWidget* openPermissions(QSize size)
    {
        SampleWindow& w = showWindow(size);
        EmployeePermissionsBottomSheet::show(w.navigator, &controller);
        settle();
        return w.findChild<GenericEmployeePermissionsBottomSheet*>();
    }
    QWidget* openImageSheet(QSize size, bool allowPdf, bool withPdfAction = true)
    {
        SampleWindow& w = showWindow(size);
        std::function<void()> pdf;
        // Without the action, pdf stays an empty std::function, which is passed on as it is.
        if (withPdfAction)
            pdf = [this] { chosen << "pdf"; };
        showGenericImagePickerBottomSheet(
            w.navigator,
            [this] {
                chosen << "camera";
                sheetOpenWhenRun = AppDialogHelper::openCount() > 0;
            },
            [this] { chosen << "gallery"; }, allowPdf, QStringLiteral("Add Vehicle Photo"), pdf);
        settle();
        return w.findChild<GenericImagePickerBottomSheet*>();
    }

    GenericEmployeeController controller;
    QStringList chosen;
    // Starts as true so that a later false proves the camera callback ran and found no sheet open.
    bool sheetOpenWhenRun = true;
};

} // namespace

TEST(GenericEmployeeControllerPermissions, TogglesCountsAndNames)
{
    GenericEmployeeController c;
    c.setPermissionList({group(QStringLiteral("Job Card"), QStringList{"Add", "Edit"}), group(QStringLiteral("Empty"), std::nullopt)});
    EXPECT_EQ(c.permissionTypeSelections.peek(), (QList<QList<bool>>{{false, false}, {}}));
    // In turn: a negative group, a type just past the end of group 0, a group past the end, a
    // negative type, and a type in a group that has none.
    for (auto [g, t] : {std::pair{-1, 0}, {0, 2}, {2, 0}, {0, -1}, {1, 0}})
        c.togglePermissionTypeSelected(g, t);
    EXPECT_EQ(c.getSelectedPermissionCount(), 0) << "out of range toggles change nothing";
    c.selectNonePermissions();
    EXPECT_EQ(c.selectedPermissionNames.peek(), QStringList{"None"});
    // Ticking a type replaces "None" with the group and type names. Unticking it again leaves the
    // list empty and does not bring "None" back.
    c.togglePermissionTypeSelected(0, 1);
    EXPECT_EQ(c.selectedPermissionNames.peek(), QStringList{"Job Card - Edit"});
    c.togglePermissionTypeSelected(0, 1);
    EXPECT_TRUE(c.selectedPermissionNames.peek().isEmpty());
    EXPECT_TRUE(c.permissionError.peek());
    EXPECT_TRUE(c.permissionValid.peek());
    // With nothing ticked the call sets both flags of the group; with both set it clears them, so
    // the count goes 0, 2, 0.
    c.toggleSelectAllInCategory(0);
    EXPECT_EQ(c.getSelectedPermissionCount(), 2);
    c.toggleSelectAllInCategory(0);
    EXPECT_EQ(c.getSelectedPermissionCount(), 0);
    c.toggleSelectAllInCategory(1);
    EXPECT_EQ(c.permissionTypeSelections.peek()[1], QList<bool>{}) << "a group without types stays empty";
}

// Narrows the flag lists to two groups while the controller still has three, so the sheet must
// cope with a category that has no flags to read or change.
TEST_F(ListCardSheetTest, PermissionsSheetFollowsTheController)
{
    // A category beyond the flag lists: "Select All" and clear boxes.
    controller.permissionTypeSelections.set({{false, false}, {}});
    QWidget* sheet = openPermissions(QSize(1280, 800));
    ASSERT_NE(sheet, nullptr);
    // 85 % of 800 is 680.
    EXPECT_EQ(sheet->size(), QSize(600, 680)) << "a 600-wide dialog at 85 % of the height";
    // The empty category reads "Unselect All" because none of its zero types is unticked, while
    // the one without a flag list reads "Select All".
    EXPECT_EQ(toggleTexts(sheet), (QStringList{"Select All", "Unselect All", "Select All"}));
    QStringList names;
    for (auto* l : visibleAll<QLabel>(sheet, QStringLiteral("categoryName")))
        names << l->text();
    // The group without a name is shown as "Permission Category".
    EXPECT_EQ(names, (QStringList{"Job Card", "Permission Category", "Reports"}));
    // Two rows from the first group, none from the second and one from the third, so rows[2] is
    // "View Reports".
    const auto rows = visibleAll<QAbstractButton>(sheet, QStringLiteral("permissionRow"));
    ASSERT_EQ(rows.size(), 3) << "the empty category has no rows";
    tap(rows[2]);
    EXPECT_EQ(controller.getSelectedPermissionCount(), 0) << "no flag list for that category";

    tap(rows[0]);
    EXPECT_EQ(sheet->findChild<QLabel*>("permissionsTotal")->text(), "Total: 1");
    // One of the two types is already ticked. The button ticks the rest instead of clearing, so
    // the total goes from 1 to 2 and its text changes.
    tap(visibleAll<NormalTextButton>(sheet, QStringLiteral("categoryToggleAll"))[0]);
    EXPECT_EQ(toggleTexts(sheet)[0], "Unselect All");
    EXPECT_EQ(sheet->findChild<QLabel*>("permissionsTotal")->text(), "Total: 2");
    EXPECT_TRUE(bx::test::saveScreenshot(window.get(), QStringLiteral("list_card/permissions_1280")).size() > 0);

    tap(sheet->findChild<QWidget*>("selectNoneButton"));
    EXPECT_EQ(sheet->findChild<QLabel*>("permissionsTotal")->text(), "Total: 0");
    EXPECT_EQ(AppDialogHelper::openCount(), 1) << "the sheet stays open";
    EXPECT_EQ(controller.selectedPermissionNames.peek(), QStringList{"None"});
}

// Here the flag lists are those set up by the fixture, so the third category has one flag and its
// row can be ticked. The selection lives in the controller, which is why it can be read after the
// sheet has closed.
TEST_F(ListCardSheetTest, TicksStayWhenTheSheetIsClosed)
{
    QWidget* sheet = openPermissions(QSize(390, 800));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->height(), 640) << "80 % of the height on narrow windows";
    EXPECT_EQ(toggleTexts(sheet), (QStringList{"Select All", "Unselect All", "Select All"}));
    tap(visibleAll<QAbstractButton>(sheet, QStringLiteral("permissionRow"))[2]);
    EXPECT_EQ(controller.getSelectedPermissionCount(), 1);
    EXPECT_EQ(toggleTexts(sheet)[2], "Unselect All");
    EXPECT_TRUE(bx::test::saveScreenshot(window.get(), QStringLiteral("list_card/permissions_390")).size() > 0);
    tap(sheet->findChild<QWidget*>("permissionsClose"));
    settle();
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(controller.selectedPermissionNames.peek(), QStringList{"Reports - View Reports"});
}

TEST_F(ListCardSheetTest, ImageSheetOffersCameraAndGalleryAndRunsTheChoiceAfterClosing)
{
    // The helper has already searched for this type, so the cast only restores it, and a null
    // result stays null for the assertion.
    auto* sheet = static_cast<GenericImagePickerBottomSheet*>(openImageSheet(QSize(390, 800), false));
    ASSERT_NE(sheet, nullptr);
    // The helper passes a PDF action here too, but with allowPdf false the option is not offered.
    EXPECT_EQ(sheet->optionLabels(), (QStringList{"Camera", "Gallery"}));
    EXPECT_TRUE(bx::test::saveScreenshot(window.get(), QStringLiteral("list_card/image_sheet_390")).size() > 0);
    // Escape leaves it open.
    press(window.get(), Qt::Key_Escape);
    EXPECT_EQ(AppDialogHelper::openCount(), 1);
    // Several options can share this object name; findChild() gives one of them, and the check on
    // chosen shows that it is Camera.
    tap(sheet->findChild<QWidget*>("imageSourceOption"));
    settle();
    EXPECT_EQ(chosen, QStringList{"camera"});
    EXPECT_FALSE(sheetOpenWhenRun) << "the action runs once the sheet is gone";
}

TEST_F(ListCardSheetTest, ImageSheetPdfWithoutActionOnlyCloses)
{
    // PDF is allowed but its callback is empty: the option is still listed, and choosing it must
    // close the sheet without calling anything.
    auto* sheet = static_cast<GenericImagePickerBottomSheet*>(openImageSheet(QSize(1280, 800), true, false));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->optionLabels(), (QStringList{"Camera", "Gallery", "PDF"}));
    EXPECT_EQ(sheet->width(), GenericImagePickerBottomSheet::kDesktopWidth);
    EXPECT_TRUE(bx::test::saveScreenshot(window.get(), QStringLiteral("list_card/image_sheet_1280")).size() > 0);
    sheet->choose(QStringLiteral("PDF"));
    settle();
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(ListCardSheetTest, ImageSheetKeyboard)
{
    QWidget* sheet = openImageSheet(QSize(1280, 800), true);
    ASSERT_NE(sheet, nullptr);
    QWidget* gallery = sheet->findChild<QWidget*>("imageSourceStopGallery");
    ASSERT_NE(gallery, nullptr);
    sheet->findChild<QWidget*>("imageSourceCloseStop")->setFocus(Qt::TabFocusReason);
    // Stops as soon as Gallery has the focus. The limit of four presses keeps a broken tab order
    // from looping forever, and the assertion after it reports that case.
    for (int i = 0; i < 4 && QApplication::focusWidget() != gallery; ++i)
        press(window.get(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), gallery);
    EXPECT_TRUE(bx::test::saveScreenshot(window.get(), QStringLiteral("list_card/image_sheet_focus")).size() > 0);
    press(window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(chosen, QStringList{"gallery"});
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
}

TEST_F(ListCardSheetTest, SheetFrameHoldsTitleCloseAndForm)
{
    SampleWindow& w = showWindow(QSize(390, 800));
    int closes = 0;
    auto* field = new QLineEdit;
    // The frame is a plain child of the window and not opened by the navigator, so the close
    // button is judged by the counter alone.
    auto* frame = new GenericBottomSheetWrapper({.title = QStringLiteral("Add Quick Entry"), .child = field, .onClose = [&closes] { ++closes; }}, &w);
    frame->setGeometry(0, 400, 390, frame->sizeHint().height());
    frame->show();
    settle();
    EXPECT_EQ(frame->findChild<QLabel*>("sheetWrapperTitle")->text(), "Add Quick Entry");
    EXPECT_LT(frame->sizeHint().height(), 200) << "only the height the form needs";
    field->setFocus();
    // The point is 4 px above the bottom edge of the frame, meant to miss the field and the close
    // button.
    tap(frame, QPoint(200, frame->height() - 4));
    EXPECT_FALSE(field->hasFocus()) << "a tap outside a control dismisses the keyboard";
    tap(frame->findChild<QWidget*>("sheetWrapperClose"));
    EXPECT_EQ(closes, 1);
}
