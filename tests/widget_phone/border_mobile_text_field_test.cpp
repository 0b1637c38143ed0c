/*
 * These tests cover a mobile number field with a country button, and the formatters that filter
 * what goes into it. Apart from the formatter test, they build a page, add fields through the
 * fixture's addField, show the page and then act on it with keys, pastes and taps. Results are
 * read from the shared text controller, the recorded changes and the field's own look, focus and
 * button. Typed keys and pastes are sent to the page, so the field under test needs the focus
 * before them.
 */
#include "phone_test_support.h"

#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/utils/helper/mobile_validator.h"
#include "tests/support/run_task.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>

using namespace phone_test;

namespace {

// Brings an expected colour into the same hex form as the field's colours, alpha included, so that
// a mismatch prints readably.
QString colorOf(QRgb c) { return hex(QColor::fromRgba(c)); }

// Runs the form validation with a validator that always says no, and returns its result, so false
// is what a caller expects. The fields on the page react to the failed run by themselves.
bool failSubmit(QWidget* context)
{
    return bx::test::run(FormValidationUX::runValidation(context, ShakeKey(), FormValidationUX::SyncValidator([] { return false; })));
}

class MobileFieldTest : public PhoneTest {
protected:
    // Fills in what the test left out: the controller, the country and the hint. Two fields on one
    // page would therefore share text and selected, so a second field needs its own controller,
    // and its own country if the two must differ. onChanged is always replaced, so a handler
    // passed in props would never run.
    BorderMobileTextField* addField(BorderMobileTextField::Props props)
    {
        if (!props.controller)
            props.controller = &text;
        if (!props.selectedCountry)
            props.selectedCountry = &selected;
        if (props.hint.isEmpty())
            props.hint = QStringLiteral("Enter Mobile Number");
        props.onChanged = [this](const QString& t) { changes << t; };
        return page->add(new BorderMobileTextField(std::move(props)));
    }
    // Replaces the clipboard's text and presses Ctrl+V, which goes through the same key path as a
    // user's paste.
    void paste(const QString& clip)
    {
        QGuiApplication::clipboard()->setText(clip);
        press(page.get(), Qt::Key_V, Qt::ControlModifier);
    }

    TextEditingController text;
    // Every test starts with India chosen; a test of the empty state has to clear this before it
    // adds the field.
    SelectedCountry selected{std::optional<Country>(country("IN"))};
    QStringList changes;
};

TEST(DigitsOnlyFormatterTest, KeepsDigitsAndMovesTheCaretBack)
{
    struct Case {
        TextEditingValue in;
        TextEditingValue out;
    };
    // The number is the caret. The expected one is the old caret less all removed characters, also
    // those behind it: in "98765 43-210" the blank and the dash go, so 6 becomes 4, not 5. The
    // result stops at 0, and a caret of -1 comes out at the end of the text.
    const std::vector<Case> cases = {
        {{"98765", 5}, {"98765", 5}},
        {{"98a765", 3}, {"98765", 2}},
        {{"+91 98765 43-210", 16}, {"919876543210", 12}},
        {{"98765 43-210", 6}, {"9876543210", 4}}, // caret after the blank
        {{"abc", 3}, {"", 0}},
        {{"a12", 0}, {"12", 0}},                  // never before the start
        {{"١٢٣45", -1}, {"45", 2}},                // other scripts' digits are not 0-9
    };
    const DigitsOnlyPreservingComposingFormatter formatter;
    for (const Case& c : cases) {
        const TextEditingValue got = formatter({}, c.in);
        EXPECT_EQ(got.text, c.out.text) << c.in.text.toStdString();
        EXPECT_EQ(got.cursor, c.out.cursor) << c.in.text.toStdString();
    }

    const LengthLimitingTextInputFormatter limit{10};
    EXPECT_EQ(limit({"987654321", 9}, {"9876543210", 10}).text, "9876543210");
    // Starting from an empty text, twelve digits are cut to the first ten and the caret comes back
    // from 12 to 10.
    EXPECT_EQ(limit({"", 0}, {"987654321012", 12}), (TextEditingValue{"9876543210", 10}));
    // A full text refuses the extra digit wherever it was typed.
    EXPECT_EQ(limit({"9876543210", 3}, {"98756543210", 4}), (TextEditingValue{"9876543210", 3}));
}

TEST_F(MobileFieldTest, TakesDigitsOnlyAndAPasteKeepsItsDigits)
{
    makePage();
    BorderMobileTextField* field = addField({});
    page->showActive();
    field->requestFocus();
    Page::settle();

    typeText(page.get(), "98a+ 7-6.5");
    EXPECT_EQ(text.text(), "98765") << "letters, plus, blanks and separators are refused";
    // Ten keys give five changes: a refused character leaves the text as it was and is not
    // reported.
    EXPECT_EQ(changes, (QStringList{"9", "98", "987", "9876", "98765"}));

    text.clear();
    paste("98765 43-210");
    EXPECT_EQ(text.text(), "9876543210");
    EXPECT_EQ(changes.last(), "9876543210");
    EXPECT_TRUE(MobileValidator::validateMobile(text.text(), selected.peek()).isValid);
}

TEST_F(MobileFieldTest, MaxLengthRefusesTheEleventhDigitAndCutsAPaste)
{
    makePage();
    BorderMobileTextField* field = addField({.maxLength = MobileValidator::getMaxLength(country("IN"))});
    page->showActive();
    field->requestFocus();
    Page::settle();

    typeText(page.get(), "98765432101");
    EXPECT_EQ(text.text(), "9876543210");
    auto* input = qobject_cast<QLineEdit*>(field->input());
    // The caret is moved into the text so that the extra digit is not simply typed at the end,
    // where a plain cut would hide the difference.
    input->setCursorPosition(3);
    typeText(page.get(), "5");
    EXPECT_EQ(text.text(), "9876543210") << "a full field refuses a digit typed in the middle too";

    text.clear();
    // The order of the two formatters shows here. Filtering first gives 919876543210, cut to
    // 9198765432. Limiting first would keep "+91 98765-" and leave just 9198765.
    paste("+91 98765-43210");
    EXPECT_EQ(text.text(), "9198765432") << "digits first, then the limit";
}

TEST_F(MobileFieldTest, TheButtonShowsTheGlobeWithoutACountryAndFollowsTheObservable)
{
    makePage();
    selected.set(std::nullopt);
    BorderMobileTextField* field = addField({});
    page->showActive();
    MobileCountryButton* button = field->countryButton();
    EXPECT_TRUE(button->isGlobeShown());
    EXPECT_EQ(button->callingCodeText(), "");
    // Taken while the globe is shown, to compare with the width once a country is set.
    const int globeWidth = button->width();

    selected.set(country("AE"));
    Page::settle();
    EXPECT_FALSE(button->isGlobeShown());
    EXPECT_EQ(button->callingCodeText(), "+971");
    EXPECT_EQ(field->countryButton(), button) << "the same field, not a new one";
    EXPECT_GT(button->width(), globeWidth) << "flag, code and arrow take more room";

    // A caller that moves the field to another observable is followed there.
    SelectedCountry other{std::optional<Country>(country("GB"))};
    field->updateProps([&](BorderMobileTextField::Props& p) { p.selectedCountry = &other; });
    EXPECT_EQ(button->callingCodeText(), "+44");
    // The field has moved to the other observable, so a change of the old one must no longer reach
    // the button.
    selected.set(country("JP"));
    EXPECT_EQ(button->callingCodeText(), "+44");
    other.set(std::nullopt);
    EXPECT_TRUE(button->isGlobeShown());
}

TEST_F(MobileFieldTest, LooksFollowTheFlagsAndTheBoxIs56High)
{
    // One row of the table: the flags and typed text that go in, then the three colours expected
    // for them.
    struct Case {
        const char* what;
        bool isError;
        bool isValid;
        QString typed; // typed with focus before looking
        bool focus;
        QRgb label;
        QRgb outline;
        QRgb fill;
    };
    const QRgb primary = AppColors::primaryColor;
    // isValid alone does not turn the field to its valid colours; the last two rows differ in that
    // the text was edited. An error needs no edit to show.
    const std::vector<Case> cases = {
        {"at rest", false, false, {}, false, FieldColors::restLabel, FieldColors::restOutline, AppColors::white},
        {"focused", false, false, {}, true, primary, primary, AppColors::white},
        {"error", true, false, {}, false, FieldColors::error, FieldColors::error, FieldColors::errorFill},
        {"valid but not edited", false, true, {}, false, FieldColors::restLabel, FieldColors::restOutline, AppColors::white},
        {"valid after typing", false, true, "9", true, FieldColors::validLabel, FieldColors::valid, FieldColors::validFill},
    };
    // Each row gets a new page and field, so an edit in one cannot colour the next. The controller
    // belongs to the fixture and outlives the page, so it is cleared by hand.
    for (const Case& c : cases) {
        makePage();
        text.clear();
        BorderMobileTextField* field = addField({.isError = c.isError, .isValid = c.isValid});
        auto* other = page->add(new QLineEdit);
        page->showActive();
        // Parks the focus on another input, so the rows without focus really look at an unfocused
        // field.
        other->setFocus();
        Page::settle();
        if (c.focus || !c.typed.isEmpty()) {
            field->requestFocus();
            typeText(page.get(), c.typed);
        }
        EXPECT_EQ(hex(field->labelColor()), colorOf(c.label)) << c.what;
        EXPECT_EQ(hex(field->outlineColor()), colorOf(c.outline)) << c.what;
        EXPECT_EQ(hex(field->fillColor()), colorOf(c.fill)) << c.what;
        EXPECT_EQ(field->boxHeight(), 56) << c.what;
        page.reset();
    }
}

TEST_F(MobileFieldTest, AFailedSubmitLatchesTheErrorUntilTheTextChanges)
{
    makePage();
    BorderMobileTextField* bad = addField({.isError = true});
    TextEditingController otherText(QStringLiteral("9876543210"));
    SelectedCountry otherCountry{std::optional<Country>(country("IN"))};
    // Brings its own controller and country, since addField would otherwise tie it to the same
    // ones as the first field.
    BorderMobileTextField* good = addField({.controller = &otherText, .isValid = true, .selectedCountry = &otherCountry});
    page->showActive();

    EXPECT_FALSE(failSubmit(page.get()));
    EXPECT_TRUE(bad->hasSubmitError());
    EXPECT_FALSE(good->hasSubmitError()) << "a field valid at the submit is not latched";
    EXPECT_NE(good->look(), BorderMobileTextField::Look::Error);
    // The validation feedback focuses the first field in error.
    advance(FormValidationUX::kScrollDurationMs);
    EXPECT_TRUE(bad->focusNode()->hasFocus());

    bad->updateProps([](BorderMobileTextField::Props& p) { p.isError = false; });
    EXPECT_EQ(bad->look(), BorderMobileTextField::Look::Error) << "the caller cleared isError, the latch holds";
    // This key reaches the field because the validation feedback has just focused it. The edit
    // releases the latch, and with isError already cleared the look falls back to Plain.
    typeText(page.get(), "9");
    EXPECT_FALSE(bad->hasSubmitError());
    EXPECT_EQ(bad->look(), BorderMobileTextField::Look::Plain);
}

TEST_F(MobileFieldTest, ACountryTapHandsOverTheFieldItsCountryAndTheWindowSize)
{
    makePage(QSize(900, 640));
    int taps = 0;
    QWidget* context = nullptr;
    SelectedCountry* handed = nullptr;
    QSize size;
    // The country arrives by reference, and its address is kept to show that the handler gets the
    // caller's own observable, not a copy, so setting it there changes the field.
    BorderMobileTextField* field = addField({.onCountryTap = [&](QWidget* c, SelectedCountry& s, QSize z) {
        ++taps;
        context = c;
        handed = &s;
        size = z;
    }});
    page->showActive();
    field->requestFocus();
    Page::settle();

    tap(field->countryButton());
    ASSERT_EQ(taps, 1);
    EXPECT_EQ(context, field);
    EXPECT_EQ(handed, &selected);
    EXPECT_EQ(size, QSize(900, 640));
    EXPECT_FALSE(field->focusNode()->hasFocus()) << "the tap takes the focus away first";

    // From the keyboard: Tab reaches the button, Space and Enter press it.
    for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // The button is focused anew for each key, so no round depends on where the last press
        // left the focus. One mouse tap and three keys make the 4 below.
        field->countryButton()->setFocus(Qt::TabFocusReason);
        press(page.get(), key);
    }
    EXPECT_EQ(taps, 4);
}

TEST_F(MobileFieldTest, ReadOnlyRefusesTypingAndTheCountryButton)
{
    makePage();
    // Set through the controller before the field exists, so it does not count as a change from
    // the field, and changes can be expected to stay empty.
    text.setText(QStringLiteral("9876543210"));
    int taps = 0;
    int textTaps = 0;
    BorderMobileTextField* field =
        addField({.readOnly = true, .onCountryTap = [&](QWidget*, SelectedCountry&, QSize) { ++taps; }, .onTap = [&] { ++textTaps; }});
    page->showActive();

    tap(field->countryButton());
    EXPECT_EQ(taps, 0);
    // Without a focus policy the button cannot be reached by Tab either, which closes the keyboard
    // way to the country handler.
    EXPECT_EQ(field->countryButton()->focusPolicy(), Qt::NoFocus);

    tap(field->input());
    EXPECT_EQ(textTaps, 1) << "the text part still reports its taps";

    // A suffix (a call button) shows at the end of the box and survives a rebuild.
    auto* call = new QWidget;
    call->setObjectName(QStringLiteral("callButton"));
    field->updateProps([&](BorderMobileTextField::Props& p) { p.suffix = call; });
    // This second update touches only isValid; the suffix set by the first must stay the very same
    // widget.
    field->updateProps([](BorderMobileTextField::Props& p) { p.isValid = true; });
    Page::settle();
    ASSERT_EQ(page->findChild<QWidget*>(QStringLiteral("callButton")), call);
    EXPECT_TRUE(call->isVisible());
    EXPECT_GT(call->geometry().left(), field->input()->geometry().right());
    field->requestFocus();
    typeText(page.get(), "1");
    EXPECT_EQ(text.text(), "9876543210");
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(MobileFieldTest, TheActionKeyMovesOnWithNextAndClosesOtherwise)
{
    for (const TextInputAction action : {TextInputAction::Next, TextInputAction::Done}) {
        makePage();
        BorderMobileTextField* field = addField({.inputAction = action});
        // Added after the field, which makes it the next stop when the action key moves the focus
        // on.
        auto* next = page->add(new QLineEdit);
        next->setObjectName(QStringLiteral("nextField"));
        page->showActive();
        field->requestFocus();
        Page::settle();
        press(page.get(), Qt::Key_Return);
        if (action == TextInputAction::Next) {
            EXPECT_TRUE(next->hasFocus());
        } else {
            // With Done the focus must leave the field without landing on its neighbour.
            EXPECT_FALSE(field->focusNode()->hasFocus() || next->hasFocus());
        }
        page.reset();
    }
}

TEST_F(MobileFieldTest, OnlyAFocusNodeItMadeGoesWithTheField)
{
    makePage();
    // The lent node is a child of the page, so it has an owner that outlives the field. The
    // QPointers turn null when their object is destroyed, which is how the test sees who was
    // deleted.
    auto* lent = new FocusNode(page.get());
    QPointer<FocusNode> lentNode(lent);
    QPointer<BorderMobileTextField> withLent(addField({.focusNode = lent}));
    TextEditingController ownText;
    QPointer<BorderMobileTextField> withOwn(addField({.controller = &ownText}));
    QPointer<FocusNode> ownNode(withOwn->focusNode());
    page->showActive();
    EXPECT_EQ(withLent->focusNode(), lent);

    delete withLent.data();
    delete withOwn.data();
    // Lets deferred deletes finish, so both a node that goes late and a lent one wrongly scheduled
    // for deletion would show.
    flushDeletes();
    EXPECT_TRUE(lentNode);
    EXPECT_FALSE(ownNode);
}

} // namespace
