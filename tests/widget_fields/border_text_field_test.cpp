/*
 * Puts BorderTextField on a real page, drives it with focus, keys and taps, and checks its
 * colours, label, height, error latch and controllers. A test makes a page, adds its fields and
 * calls showActive() before it asks for focus or types, since key input needs an active window.
 * Props are given at construction and changed later through updateProps(), which edits them in
 * place. Loops that use the fixture's page reset it at the end of each pass, so no focus, text or
 * latch carries over to the next case.
 */
#include "fields_test_support.h"

#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/support/run_task.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

using namespace fields_test;

namespace {

// Puts an expected colour through the same hex() as the field's own, so a failure prints two
// readable strings. fromRgba() keeps the alpha, which the plain QColor(QRgb) constructor drops.
QString colorOf(QRgb c) { return hex(QColor::fromRgba(c)); }

// The page takes the new field; the returned pointer is for the test's use while that page exists.
// A second field on a page should get its own name, or a lookup by name cannot tell them apart.
BorderTextField* addField(Page& p, BorderTextField::Props props, const char* name = "nameField")
{
    auto* field = p.add(new BorderTextField(std::move(props)));
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// A submit that fails validation, as a form's submit handler runs it.
bool failSubmit(QWidget* context)
{
    // runValidation() hands back a task, and run() drives it to its result, false here because the
    // validator returns false. Fields in error latch during this call, so they must be on the page
    // with isError set beforehand.
    return bx::test::run(FormValidationUX::runValidation(context, ShakeKey(), FormValidationUX::SyncValidator([] { return false; })));
}

} // namespace

TEST_F(FieldsTest, LooksFollowErrorValidFocusAndDisabled)
{
    // focus and typed are applied after the page is shown; the three colours and errorText are
    // what the field must report once it has settled.
    struct Case {
        const char* what;
        BorderTextField::Props props;
        bool focus;
        QString typed;
        QRgb outline;
        QRgb label;
        QRgb fill;
        bool errorText;
    };
    const QRgb primary = AppColors::primaryColor;
    // Three rules show in the rows. isValid changes nothing until the user has typed, error beats
    // valid when both are set, and a disabled field in error takes the error outline and label but
    // keeps the disabled fill.
    const std::vector<Case> cases{
        {"at rest", {.hint = "Name"}, false, {}, FieldColors::restOutline, FieldColors::restLabel, AppColors::white, false},
        {"focused", {.hint = "Name"}, true, {}, primary, primary, AppColors::white, false},
        {"error without text", {.hint = "Name", .isError = true}, false, {}, FieldColors::error, FieldColors::error, FieldColors::errorFill, false},
        {"error with text", {.hint = "Name", .isError = true, .errorText = "Enter a name"}, false, {}, FieldColors::error, FieldColors::error,
         FieldColors::errorFill, true},
        {"valid, not edited", {.hint = "Name", .isValid = true}, false, {}, FieldColors::restOutline, FieldColors::restLabel, AppColors::white, false},
        {"valid after a keystroke", {.hint = "Name", .isValid = true}, true, "A", FieldColors::valid, FieldColors::validLabel, FieldColors::validFill,
         false},
        {"error wins over valid", {.hint = "Name", .isError = true, .isValid = true}, true, "A", FieldColors::error, FieldColors::error,
         FieldColors::errorFill, false},
        {"disabled", {.hint = "Name", .isDisabled = true}, false, {}, FieldColors::disabledOutline, FieldColors::restLabel, FieldColors::disabledFill,
         false},
        {"disabled with an error message", {.hint = "Name", .isError = true, .errorText = "Required", .isDisabled = true}, false, {},
         FieldColors::error, FieldColors::error, FieldColors::disabledFill, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page& p = makePage();
        BorderTextField* field = addField(p, c.props);
        // A second place for the focus, so that the cases at rest are truly unfocused even if the
        // page would focus its first field on activation.
        auto* elsewhere = p.add(new QLineEdit);
        p.showActive();
        if (c.focus)
            field->requestFocus();
        else
            elsewhere->setFocus();
        if (!c.typed.isEmpty())
            typeText(&p, c.typed);
        Page::settle();
        EXPECT_EQ(hex(field->outlineColor()), colorOf(c.outline));
        EXPECT_EQ(hex(field->labelColor()), colorOf(c.label));
        EXPECT_EQ(hex(field->fillColor()), colorOf(c.fill));
        EXPECT_EQ(field->isErrorTextShown(), c.errorText);
        // The label is looked up in cases without a message too, so it has to exist at all times
        // and be hidden, not left out.
        EXPECT_EQ(field->findChild<QLabel*>(QStringLiteral("fieldErrorText"))->isVisible(), c.errorText);
        page.reset();
    }
}

TEST_F(FieldsTest, WithoutLabelTheHintIsTheLabelAndFloatsUpOnFocus)
{
    Page& p = makePage();
    BorderTextField* field = addField(p, {.hint = "Vehicle Number"});
    auto* other = p.add(new QLineEdit);
    p.showActive();
    other->setFocus();
    Page::settle();
    EXPECT_EQ(field->labelText(), "Vehicle Number");
    // Empty and unfocused, the hint sits in the box as the label; focus is what sends it up.
    EXPECT_FALSE(field->isLabelFloating());

    field->requestFocus();
    Page::settle();
    EXPECT_TRUE(field->isLabelFloating());
    EXPECT_EQ(hex(field->hintColor()), colorOf(FieldColors::restHint));
    // Floating the label must not change the height, or the widgets below would jump on focus.
    EXPECT_EQ(field->boxHeight(), BorderTextField::kHeight);
}

TEST_F(FieldsTest, AFieldInErrorAtAFailedSubmitStaysRedUntilTheNextKeystroke)
{
    Page& p = makePage();
    BorderTextField* field = addField(p, {.hint = "Name", .isError = true});
    p.showActive();
    // isError is set at this moment, which is what latches the field. From here on the error look
    // no longer depends on the caller's flag alone.
    EXPECT_FALSE(failSubmit(&p));
    EXPECT_TRUE(field->hasSubmitError());

    field->updateProps([](BorderTextField::Props& props) { props.isError = false; });
    EXPECT_EQ(field->look(), BorderTextField::Look::Error) << "the caller cleared isError, the latch holds";

    // A valid mark from the caller lifts it.
    field->updateProps([](BorderTextField::Props& props) { props.isValid = true; });
    EXPECT_NE(field->look(), BorderTextField::Look::Error);
    // Taking the valid mark away brings the error look back, so the mark covers the latch without
    // clearing it.
    field->updateProps([](BorderTextField::Props& props) { props.isValid = false; });
    EXPECT_EQ(field->look(), BorderTextField::Look::Error);

    field->requestFocus();
    // An edit by the user does clear the latch. With isError and isValid both false by now, the
    // look falls to Plain and not back to Error.
    typeText(&p, "x");
    EXPECT_FALSE(field->hasSubmitError());
    EXPECT_EQ(field->look(), BorderTextField::Look::Plain);
}

TEST_F(FieldsTest, AFieldWithoutErrorAtTheFailedSubmitIsNotLatched)
{
    Page& p = makePage();
    BorderTextField* ok = addField(p, {.hint = "City"});
    // Added second on purpose: the feedback has to pass over the good field above it to find this
    // one.
    BorderTextField* bad = addField(p, {.hint = "Name", .isError = true}, "badField");
    p.showActive();
    failSubmit(&p);
    EXPECT_FALSE(ok->hasSubmitError());
    EXPECT_TRUE(bad->hasSubmitError());
    // The validation feedback focuses the first field in error.
    advance(FormValidationUX::kScrollDurationMs);
    EXPECT_TRUE(bad->focusNode()->hasFocus());
}

TEST_F(FieldsTest, ReadOnlyFieldSwallowsEnterAndSpaceAndCallsOnTapOncePerKey)
{
    // The keys must be swallowed without a handler too; otherwise Space could reach the text, or
    // Enter could move the focus.
    for (bool withTap : {false, true}) {
        SCOPED_TRACE(withTap ? "with onTap" : "without onTap");
        Page& p = makePage();
        int taps = 0;
        auto* controller = new TextEditingController(QStringLiteral("12-05-2024"), &p);
        BorderTextField* field = addField(p, {.controller = controller, .hint = "Date", .readOnly = true});
        // The handler is installed through updateProps(), so this pass also shows that a callback
        // set after construction is used.
        if (withTap)
            field->updateProps([&taps](BorderTextField::Props& props) { props.onTap = [&taps] { ++taps; }; });
        p.showActive();
        field->requestFocus();
        for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter})
            press(&p, key);
        // Three keys, three calls: a key handled both by the input and by the field would count
        // twice.
        EXPECT_EQ(taps, withTap ? 3 : 0);
        EXPECT_EQ(controller->text(), "12-05-2024") << "no space typed";
        EXPECT_TRUE(field->focusNode()->hasFocus());
        page.reset();
    }
}

TEST_F(FieldsTest, DisabledFieldIgnoresKeysAndTapsAndOpensNoList)
{
    Page& p = makePage();
    int taps = 0;
    int chosen = 0;
    // Carries a tap handler and a list of items at once, so each way to react is there and
    // isDisabled alone has to stop them.
    BorderTextField* field = addField(p, {.hint = "Status",
                                          .onTap = [&taps] { ++taps; },
                                          .items = std::vector<DropdownItem>{{"a", "Open"}, {"b", "Closed"}},
                                          .onItemSelected = [&chosen](const QVariant&) { ++chosen; },
                                          .isDisabled = true});
    p.showActive();
    tap(field->boxWidget());
    // Asks for focus before the keys, so they are sent even after an attempt to get in by code and
    // not just by mouse.
    field->requestFocus();
    press(&p, Qt::Key_Return);
    press(&p, Qt::Key_Space);
    EXPECT_FALSE(field->isDropdownOpen());
    EXPECT_EQ(field->dropdownList(), nullptr);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(field->input()->isEnabled());
    EXPECT_EQ(hex(field->fillColor()), colorOf(FieldColors::disabledFill));
}

TEST_F(FieldsTest, FourLinesWithoutHeightAreFourLinesTallWithTextAndLabelAtTheTop)
{
    Page& p = makePage();
    BorderTextField* address = addField(p, {.hint = "Address", .maxLines = 4});
    p.showActive();
    // More than one line makes the inner input a QPlainTextEdit; the one-line fields in the other
    // tests hold a QLineEdit. The cast gives null for the wrong kind, hence the ASSERT.
    auto* input = qobject_cast<QPlainTextEdit*>(address->input());
    ASSERT_NE(input, nullptr);
    const qreal line = QFontMetricsF(input->font()).lineSpacing();
    // The bounds leave room for margins but not for a fifth line. With a line spacing of 17.5 the
    // height must be at least 70 and below 88.
    EXPECT_GE(input->height(), qFloor(4 * line));
    EXPECT_LT(input->height(), qCeil(5 * line));
    EXPECT_LT(input->geometry().top() - address->boxRect().top(), address->boxRect().height() / 3) << "text starts at the top";
    EXPECT_GT(address->boxHeight(), BorderTextField::kHeight);
}

TEST_F(FieldsTest, ControllersLentAndOwned)
{
    Page& p = makePage();
    // Both controllers are children of the page, which deletes them; a field that is lent one must
    // not.
    auto* first = new TextEditingController(QStringLiteral("first"), &p);
    auto* second = new TextEditingController(QStringLiteral("second"), &p);
    BorderTextField* lent = addField(p, {.controller = first, .hint = "A"});
    BorderTextField* owned = addField(p, {.hint = "B"}, "ownedField");
    p.showActive();

    lent->updateProps([second](BorderTextField::Props& props) { props.controller = second; });
    EXPECT_EQ(lent->text(), "second");
    EXPECT_EQ(qobject_cast<QLineEdit*>(lent->input())->text(), "second");
    first->setText("still mine");
    EXPECT_EQ(first->text(), "still mine") << "the first controller stays usable by its owner";
    EXPECT_EQ(lent->text(), "second") << "and no longer drives the field";

    // Guards the controller the field made for itself, as no other was given. Lending it one below
    // has to delete the old one; the flush covers a deletion put off to the event loop.
    QPointer<TextEditingController> own = owned->controller();
    owned->updateProps([first](BorderTextField::Props& props) { props.controller = first; });
    flushDeletes();
    EXPECT_TRUE(own.isNull()) << "the field's own controller is gone";
    EXPECT_EQ(owned->text(), "still mine");
}

TEST_F(FieldsTest, SubmitKeyMovesOnRemovesFocusOrDoesNothing)
{
    struct Case {
        const char* what;
        // Empty leaves the action to the field; for a single line that has to act like Done.
        std::optional<TextInputAction> action;
        bool ignoreSubmit;
        const char* focusAfter; // object name, or "" for none
    };
    const std::vector<Case> cases{
        {"next", TextInputAction::Next, false, "following"},
        {"done", TextInputAction::Done, false, ""},
        {"default of one line", std::nullopt, false, ""},
        {"ignoreSubmit", TextInputAction::Next, true, "nameField"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page& p = makePage();
        BorderTextField* field = addField(p, {.hint = "Name", .inputAction = c.action, .ignoreSubmit = c.ignoreSubmit});
        // Added after the field, so it is the next stop for the focus when the action is Next.
        auto* following = p.add(new QLineEdit);
        following->setObjectName(QStringLiteral("following"));
        p.showActive();
        field->requestFocus();
        press(&p, Qt::Key_Return);
        QWidget* focused = QApplication::focusWidget();
        // The focus sits on the inner input, not on the field that carries the name, so it is
        // mapped to the field's name. No focus gives a null string, which Qt treats as equal to
        // the empty one expected.
        const QString name = focused ? (focused == field->input() ? QStringLiteral("nameField") : focused->objectName()) : QString();
        EXPECT_EQ(name, QString::fromLatin1(c.focusAfter));
        page.reset();
    }
}

TEST_F(FieldsTest, EditsPassTheFormattersThenReachOnChangedAndTheController)
{
    Page& p = makePage();
    QStringList changes;
    BorderTextField* field = addField(p, {.hint = "Name",
                                          .formatters = {CapitalizingTextInputFormatter{}},
                                          .onChanged = [&changes](const QString& t) { changes << t; },
                                          .maxLength = 8});
    p.showActive();
    field->requestFocus();
    typeText(&p, "ab cd#efgh");
    // Step by step: the words become "Ab Cd", the # is dropped, and the rest makes "Ab Cdefgh", 9
    // characters, of which the limit of 8 keeps "Ab Cdefg".
    EXPECT_EQ(field->text(), "Ab Cdefg") << "capitalised, # dropped, cut at 8";
    EXPECT_EQ(changes.last(), "Ab Cdefg");
    // 11 characters, over the limit of 8, and still shown whole: the limit applies to typing, not
    // to text set in code.
    field->controller()->setText("Set By Code");
    EXPECT_EQ(qobject_cast<QLineEdit*>(field->input())->text(), "Set By Code");
    EXPECT_EQ(changes.last(), "Ab Cdefg") << "a text set in code is no user edit";
}

TEST_F(FieldsTest, AKeyHandlerOfALentFocusNodeRunsFirst)
{
    Page& p = makePage();
    auto* node = new FocusNode(&p);
    int seen = 0;
    // Returning true marks the key as handled and keeps it from the field; false passes it on.
    // Space therefore stops here, while Return goes on and counts as a tap.
    node->setOnKeyEvent([&seen](QKeyEvent* e) {
        ++seen;
        return e->key() == Qt::Key_Space;
    });
    int taps = 0;
    BorderTextField* field = addField(p, {.hint = "Date", .readOnly = true, .onTap = [&taps] { ++taps; }, .focusNode = node});
    p.showActive();
    node->requestFocus();
    EXPECT_TRUE(field->focusNode()->hasFocus());
    press(&p, Qt::Key_Space);
    press(&p, Qt::Key_Return);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(taps, 1) << "Space was the earlier handler's";
}

// Screens set style sheets on their own boxes; a field below one must look as it does alone, its
// label and hint not covered by an input painted opaque.
TEST_F(FieldsTest, AFieldUnderAnAncestorsStyleSheetLooksAsItDoesAlone)
{
    // Each picture comes from its own short-lived page, not the fixture's. The image is returned
    // by value, so it outlives the page and the field.
    auto drawn = [](const QString& sheet, bool error) {
        Page p(QSize(400, 140));
        p.setStyleSheet(sheet);
        BorderTextField* field = addField(p, {.label = "KM Reading", .hint = "Enter KM Reading", .isError = error});
        p.showActive();
        return field->grab().toImage();
    };
    for (bool error : {false, true}) {
        const QImage alone = drawn({}, error);
        // The selector names the page alone, yet a sheet on an ancestor makes Qt draw its children
        // through the style sheet style as well. QImage compares pixel by pixel, so the smallest
        // difference fails.
        EXPECT_EQ(drawn(QStringLiteral("#page { background: white; }"), error), alone) << (error ? "in error" : "at rest");
    }
}
