// A sample form built from the fields and sections, with the kit's main button, a toast and a
// dialog, saved at a desktop and a narrow width for people to look at.
#include "fields_test_support.h"

#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/pickers/location_appbar_dropdown.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "platform/state/async.h"
#include "tests/support/screenshot.h"

#include <QCursor>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>

using namespace fields_test;

namespace {

// Keeps the form's state and its window together. Members are destroyed in reverse order, so the
// window and its widgets go before the observables they read. Some callbacks capture this, so the
// object has to stay in place; the QWidget member already rules out copying.
struct SampleForm {
    std::shared_ptr<bx::Rx<QString>> search = std::make_shared<bx::Rx<QString>>();
    // One section starts open and the other closed with an error, so a single picture shows an
    // expanded body and a collapsed header in its error colour.
    std::shared_ptr<bx::Rx<bool>> identityOpen = std::make_shared<bx::Rx<bool>>(true);
    std::shared_ptr<bx::Rx<bool>> notesOpen = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> notesError = std::make_shared<bx::Rx<bool>>(true);
    // Must match one of the palette's items for a segment to appear chosen.
    std::shared_ptr<bx::Rx<std::optional<QString>>> status = std::make_shared<bx::Rx<std::optional<QString>>>(std::optional<QString>("Received"));
    std::shared_ptr<bx::Rx<QString>> side = std::make_shared<bx::Rx<QString>>(QStringLiteral("Cr"));
    // Handed to the save button as its loading state and left false here.
    std::shared_ptr<bx::Rx<bool>> saving = std::make_shared<bx::Rx<bool>>(false);
    QWidget window;
    // These three point at widgets owned by the window's tree; they are kept because the test
    // reads or drives them after construction.
    BorderTextField* name = nullptr;
    BorderTextField* gst = nullptr;
    ModernSuggestionField<QString>* vehicle = nullptr;

    explicit SampleForm(QSize size)
    {
        window.setObjectName(QStringLiteral("sampleFormWindow"));
        window.setAutoFillBackground(true);
        QPalette pal = window.palette();
        // The background fill takes its colour from the palette's Window role, so white is set
        // there.
        pal.setColor(QPalette::Window, AppColors::color(AppColors::white));
        window.setPalette(pal);
        // Widgets are created without a parent and gain one when a layout tied to the window takes
        // them in, so the window deletes them all.
        auto* page = new QVBoxLayout(&window);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);

        auto* top = new QWidget;
        auto* topRow = new QVBoxLayout(top);
        topRow->setContentsMargins(16, 10, 16, 6);
        topRow->setSpacing(8);
        topRow->addWidget(LocationDropdownHelper::buildLocationDropdown({}, {}, QString("Navrangpura, Ahmedabad")));
        auto* searchBox = new CustomSearchField({.onChanged = [](const QString&) {}, .searchText = search, .hint = "Search Customer (Mobile, Name)"});
        searchBox->setObjectName(QStringLiteral("customerSearchField"));
        topRow->addWidget(searchBox);
        page->addWidget(top);

        // The controller gets the window as its parent, so it is deleted along with the form.
        name = new BorderTextField({.controller = new TextEditingController(QStringLiteral("Asha Motors"), &window),
                                    .label = "Customer Name",
                                    .hint = "Enter customer name",
                                    .isValid = true});
        name->setObjectName(QStringLiteral("customerNameField"));
        // The error flag and its text are fixed, so the mobile field is drawn in its failed state
        // beside the valid customer name.
        auto* mobile = new BorderTextField({.label = "Mobile Number", .hint = "Enter mobile number", .isError = true,
                                            .keyboardType = TextInputType::Phone, .prefixText = "+91", .errorText = "Enter a valid mobile number"});
        mobile->setObjectName(QStringLiteral("mobileField"));
        auto* email = new BorderTextField({.label = "Email", .hint = "Enter email"});
        email->setObjectName(QStringLiteral("emailField"));
        // The selection is given as the item's key, while the field shows the label: "gst" appears
        // as "GST", which the test checks.
        gst = new BorderTextField({.label = "GST Type",
                                         .hint = "Select GST type",
                                         .items = std::vector<DropdownItem>{{"gst", "GST"}, {"igst", "IGST"}, {"none", "Unregistered"}},
                                         .selectedValue = QStringLiteral("gst")});
        gst->setObjectName(QStringLiteral("gstTypeField"));
        // Read-only with a tap handler, the way a field that opens a date picker is set up; the
        // handler does nothing here.
        auto* date = new BorderTextField({.controller = new TextEditingController(QStringLiteral("12-05-2024"), &window),
                                          .label = "Visit Date", .hint = "Select date", .readOnly = true, .onTap = [] {}});
        date->setObjectName(QStringLiteral("visitDateField"));
        auto* branch = new BorderTextField({.controller = new TextEditingController(QStringLiteral("Main Branch"), &window),
                                            .label = "Branch", .hint = "Branch", .isDisabled = true});
        branch->setObjectName(QStringLiteral("branchField"));
        auto* address = new BorderTextField({.label = "Address", .hint = "Enter address", .maxLines = 3, .ignoreSubmit = true});
        address->setObjectName(QStringLiteral("addressField"));
        // Starts with empty text, so the panel shown later comes from focus alone, without typing.
        vehicle = new ModernSuggestionField<QString>({.controller = new TextEditingController(&window),
                                                      .label = "Vehicle Name",
                                                      .hint = "Search Vehicle Name",
                                                      .suggestions = {"HONDA CITY", "HONDA JAZZ", "HONDA AMAZE"},
                                                      .itemText = [](const QString& s) { return s; }});
        vehicle->setObjectName(QStringLiteral("vehicleNameField"));
        auto* service = new SpeechTextField({.hint = "Enter Service name", .showScopeToggle = true});
        service->setObjectName(QStringLiteral("serviceSearchField"));
        // The value is an item's id, so 1 selects "Ravi Kumar".
        auto* employee = new CustomSearchDropdown({.hint = "Select Employee",
                                                   .items = {{.id = 1, .name = "Ravi Kumar"}, {.id = 2, .name = "Meena"}},
                                                   .value = 1,
                                                   .onChanged = [](const QVariant&) {},
                                                   .onClear = [] {},
                                                   .showLabel = true});
        employee->setObjectName(QStringLiteral("employeeFilter"));

        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(FormUIHelper::buildRedesignSectionHeader("Customer Details"));
        // Mobile and email share their row 3 to 2, so the mobile field, with its prefix and error
        // text, gets about three fifths of the width.
        column->addWidget(FormUIHelper::buildRedesignCard({name, FormUIHelper::buildRedesignRow({mobile, email}, {3, 2}),
                                                           FormUIHelper::buildRedesignRow({gst, date}), branch, vehicle, service}));
        // The colour keys are in capitals because choiceColor() looks up the capitalised label
        // first: "Received" finds "RECEIVED". Its value 0xFF16A34A is opaque red 22, green 163,
        // blue 74. The two empty arguments before the map leave out optional settings, among them
        // the error reader.
        column->addWidget(FormUIHelper::buildRedesignExpandableSection(
            {address, FormUIHelper::buildRedesignSelectionPalette<QString>(
                          [](const QString& s) { return s; }, {"Received", "Pending"}, "Payment Status",
                          [this](std::optional<QString> s) { status->set(s); }, [this] { return status->value(); }, "Please select payment status", {},
                          {}, {{"RECEIVED", QColor(0xFF16A34A)}, {"PENDING", QColor(0xFFDC2626)}}),
             FormUIHelper::buildDebitCreditSelection([this](const QString& s) { side->set(s); }, [this] { return side->value(); }), employee},
            identityOpen, "Identity & Payment"));
        // Stays collapsed, so its plain line edit does not appear in the pictures.
        column->addWidget(FormUIHelper::buildRedesignExpandableSection({new QLineEdit}, notesOpen, "Notes & Remarks", notesError));
        column->addWidget(FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignAddButton([] {}, "Add Vehicle"),
                                                           FormUIHelper::buildRedesignEditButton([] {}, "Edit Address")}));
        // The stretch of 1 gives the spare height to the form body, which keeps the search area at
        // the top and the save button at the bottom.
        page->addWidget(FormUIHelper::buildRedesignFormWrapper(body, &window), 1);
        page->addWidget(new NormalButton({.onPressed = [] {}, .text = "Save Customer", .isLoading = saving}));

        window.resize(size);
        // Parks the pointer on the window's last pixel, (1279, 1199) at the desktop size, so that
        // no field is drawn in its hover state.
        QCursor::setPos(window.mapToGlobal(QPoint(size.width() - 1, size.height() - 1)));
        window.show();
        window.activateWindow();
        // Focus and key events need an active window, so this waits up to two seconds. The result
        // is dropped because a platform that never activates windows should still produce the
        // pictures.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window, 2000);
        Page::settle();
    }
};

} // namespace

// Each pass builds a fresh form and takes four pictures: plain, with a dropdown, with a toast and
// with a dialog. Every popup is closed before the next picture so that it does not show there too.
TEST_F(FieldsTest, SampleFormScreenshotsAtDesktopAndNarrowWidths)
{
    for (const auto& [width, name] : {std::pair{1280, "sample_form_desktop"}, std::pair{390, "sample_form_narrow"}}) {
        SCOPED_TRACE(name);
        SampleForm form(QSize(width, 1200));
        frame();

        // The field text renders in the kit's typeface.
        auto* input = form.name->input();
        // QFontInfo reports the family actually in use, not the one requested, so a typeface that
        // failed to load is caught here.
        EXPECT_EQ(QFontInfo(input->font()).family(), QString::fromLatin1(kAppFontFamily));
        EXPECT_EQ(form.name->text(), "Asha Motors");
        EXPECT_EQ(form.gst->text(), "GST");
        // saveScreenshot() returns the path of the picture, so an empty result means nothing was
        // saved.
        EXPECT_TRUE(bx::test::saveScreenshot(&form.window, QStringLiteral("widget_fields/") + name + "_plain").size() > 0);

        // The option list of a dropdown, opened from the keyboard with a row highlighted.
        form.gst->requestFocus();
        // Keys go to the native window and from there to the widget with focus, so requestFocus()
        // has to come first. Return opens the list and Down moves the highlight.
        QTest::keyClick(form.window.windowHandle(), Qt::Key_Return);
        QTest::keyClick(form.window.windowHandle(), Qt::Key_Down);
        // Gives the opening animation time to finish, so the picture does not catch a half-open
        // list.
        advance(400);
        EXPECT_TRUE(form.gst->isDropdownOpen());
        EXPECT_TRUE(bx::test::saveScreenshot(&form.window, QStringLiteral("widget_fields/") + name + "_dropdown").size() > 0);
        QTest::keyClick(form.window.windowHandle(), Qt::Key_Escape);
        advance(400);

        // The suggestion panel open under its field, and a toast.
        form.vehicle->focusNode()->requestFocus();
        advance(200);
        ModernToast::showSuccess(QStringLiteral("Customer saved"), &form.window);
        advance(400);
        const QString withToast = bx::test::saveScreenshot(&form.window, QStringLiteral("widget_fields/") + name + "_toast");
        ASSERT_FALSE(withToast.isEmpty());
        // A path alone does not prove that there is a picture, so the file must hold some bytes as
        // well.
        EXPECT_GT(QFileInfo(withToast).size(), 0);
        // Closed through the tracker instead of waiting for the toast to time out; unfocusing the
        // field then puts its panel away.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        form.vehicle->focusNode()->unfocus();
        advance(400);

        // A dialog over the form.
        bx::startDetached(AppDialogHelper::showDialog([] { return new YesNoDialog("Delete Vehicle", "Are you sure you want to delete this vehicle?", "Delete", "Cancel"); },
                                                      &form.window),
                          QStringLiteral("sample dialog"));
        // The dialog's task runs detached, so the test carries on while the dialog is up and ends
        // it below through the tracker.
        advance(400);
        EXPECT_TRUE(bx::OverlayTracker::instance().isDialogOpen());
        const QString withDialog = bx::test::saveScreenshot(&form.window, QStringLiteral("widget_fields/") + name + "_dialog");
        ASSERT_FALSE(withDialog.isEmpty());
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        advance(400);
        // Finishes pending deletions while the window still exists; form is destroyed at the end
        // of this pass.
        flushDeletes();
    }
}
