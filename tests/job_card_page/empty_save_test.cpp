// A new job card pressed with nothing filled in, at both widths: the opened form shows at once
// what is missing; the press says the first check's words and brings its field into view.

#include "tests/job_card_page/job_card_page_test_support.h"

#include "app/widget/fields/custom_search_field.h"
#include "app/widget/validation/form_error_field.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/navigation/overlay_tracker.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace job_card_page_test;

namespace empty_save_test {

// Opens a new garage card in a fresh window, lets the form's first validation run, then presses
// submit after scrolling to the bottom. The helpers read the live widget tree of the fixture's
// page, so they give an answer for the moment they are called and need open() to have run. The
// whole sequence is repeated for a 1280 and a 390 pixel wide window, and each round takes its
// window down before the next begins.
class EmptySaveTest : public JobCardPageTest {
protected:
    // The shown fields of the page that are in their error state.
    QStringList fieldsInError() const
    {
        QStringList out;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // The cast gives null for widgets without the FormErrorField base, so plain labels and
            // containers drop out here.
            auto* field = dynamic_cast<FormErrorField*>(w);
            // A field without an object name is listed by its class name, so no marked field is
            // lost from the list.
            if (field && field->isValidationError() && w->isVisible())
                out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        }
        return out;
    }
    // The shown vehicle search box.
    CustomSearchField* vehicleSearch() const
    {
        for (CustomSearchField* f : page->findChildren<CustomSearchField*>())
            if (f->isVisible() && f->props().hint.contains(QStringLiteral("Vehicle Number")))
                return f;
        return nullptr;
    }
    // True as soon as one edge of the widget overlaps the viewport: in a viewport 600 high, a
    // field 48 high counts at y 590 but not at y -60. The nearest scroll area above the widget
    // decides alone, and a widget outside any scroll area is never in view.
    static bool inView(QWidget* w)
    {
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                const QRect box(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
                return area->viewport()->rect().intersects(box);
            }
        }
        return false;
    }
};

TEST_F(EmptySaveTest, TheOpenedFormMarksWhatIsMissingAndThePressSaysTheFirstErrorAndShowsItsField)
{
    for (const QSize size : {QSize(1280, 800), QSize(390, 800)}) {
        SCOPED_TRACE(size.width());
        auto* c = engine("garage");
        open(c, {}, true, size);
        ASSERT_NE(form(), nullptr);
        // The clock is moved 100 ms past the delay, so the errors checked next come from opening
        // and not from a press.
        pass(GenericJobsheetForm::kInitialValidationDelayMs + 100);
        EXPECT_TRUE(c->vehicleError.peek()) << "an opened form shows at once what is missing";
        EXPECT_TRUE(c->serviceSelectionError.peek());
        EXPECT_FALSE(fieldsInError().isEmpty()) << "and marks their fields";
        EXPECT_FALSE(host->toast().has_value()) << "without a toast";

        // Scrolled away from the top, as a user who looked at the bill first.
        if (auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("jobCardScroll")))
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // Requests sent while opening are forgotten, so the save count below speaks for the press
        // alone.
        server.clearRequests();
        QTest::mouseClick(form()->submitButton(), Qt::LeftButton);
        // The pause, the opening of sections and the scroll are waited out as a sum; with less,
        // the field could still be moving when its position is checked.
        pass(GenericJobsheetForm::kSubmitPauseMs + FormValidationUX::kOpenSectionsDelayMs + FormValidationUX::kScrollDurationMs + 100);

        EXPECT_EQ(saves(), 0u);
        const auto said = host->toast();
        ASSERT_TRUE(said.has_value()) << "an empty press never passes in silence";
        EXPECT_EQ(said->kind, feature_test::Toast::Kind::Error);
        EXPECT_EQ(said->text, QStringLiteral("Please search and select a vehicle first."));
        CustomSearchField* search = vehicleSearch();
        ASSERT_NE(search, nullptr);
        EXPECT_TRUE(search->isValidationError()) << "the field of the first error is marked";
        EXPECT_TRUE(inView(search)) << "and brought into view";
        EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("job_card_page/empty_create_%1").arg(size.width())).isEmpty());

        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        // The page pointer is stale from here until open() sets it again in the next round.
        host.reset();
        feature_test::flushDeletes();
        settle();
    }
}

} // namespace empty_save_test
