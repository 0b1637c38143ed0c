#include "fields_test_support.h"
#include "fake_speech_recognizer.h"

#include "app/core/logger_helper.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/fields/speech_to_text_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/support/run_task.h"

#include <QLabel>
#include <QLineEdit>

using namespace fields_test;

namespace {

struct Heard {
    QStringList partial;
    QStringList final;
};

// Starts `helper` with handlers that keep what arrives.
void listen(SpeechToTextHelper& helper, Heard& heard)
{
    bx::test::run(helper.startListening([&heard](const QString& t) { heard.partial << t; }, [&heard](const QString& t) { heard.final << t; }));
}

} // namespace

TEST_F(FieldsTest, SpokenServicePhrasesBecomeServiceNamesAndTheRestIsCapitalised)
{
    struct Case {
        const char* heard;
        const char* text;
    };
    const std::vector<Case> cases{
        {"Oil Change", "Oil Service"},
        {"my tyre change please", "Tyre Change"},
        {"wheel balancing", "Wheel Balancing"},
        {"engine oil and car wash", "Oil Service"},
        {"headlights", "Light Service"},
        {"carwashing", "Car Wash"},
        {"front bumper dent", "Front Bumper Dent"},
        {"ABS SENSOR", "Abs Sensor"},
        {"  AC Repair ", "AC Repair"},
        {"brake  pad", "Brake  Pad"},
        {"", ""},
    };
    FakeSpeechRecognizer recognizer;
    SpeechToTextHelper helper;
    Heard heard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        listen(helper, heard);
        recognizer.hearPartial(QString::fromLatin1(c.heard));
        recognizer.hearFinal(QString::fromLatin1(c.heard));
        EXPECT_EQ(heard.partial.last(), c.text);
        EXPECT_EQ(heard.final.last(), c.text);
    }
    // A result without any alternative is the empty text.
    listen(helper, heard);
    recognizer.hearNothingFinal();
    EXPECT_EQ(heard.final.last(), "");
    EXPECT_EQ(heard.final.size(), qsizetype(cases.size() + 1));
    EXPECT_EQ(SpeechToTextHelper::serviceWordMappings().size(), 63u);
}

TEST_F(FieldsTest, TheHelperAsksOnceListensInUsEnglishAndOnlyTheLatestStarterHears)
{
    FakeSpeechRecognizer recognizer;
    SpeechToTextHelper first;
    SpeechToTextHelper second;
    Heard a;
    Heard b;
    listen(first, a);
    ASSERT_TRUE(recognizer.lastOptions.has_value());
    EXPECT_EQ(recognizer.lastOptions->localeId, "en_US");
    EXPECT_TRUE(recognizer.lastOptions->partialResults);
    EXPECT_EQ(recognizer.lastOptions->pauseForMs, 3000);
    EXPECT_EQ(recognizer.lastOptions->listenForMs, 30000);

    listen(second, b);
    EXPECT_EQ(recognizer.listenCalls, 1) << "a start while the recogniser listens is ignored";
    recognizer.hearFinal("wash");
    listen(second, b);
    recognizer.hearFinal("clutch");
    EXPECT_EQ(a.final, QStringList{"Car Wash"});
    EXPECT_EQ(b.final, QStringList{"Clutch Service"});
    listen(first, a);
    EXPECT_EQ(recognizer.permissionRequests, 2) << "each helper asks once, when it first initialises";
    EXPECT_EQ(recognizer.initializeCalls, 2);

    first.dispose();
    EXPECT_EQ(recognizer.cancelCalls, 1);
    EXPECT_FALSE(recognizer.isListening());
}

TEST_F(FieldsTest, ARefusedOrFailingRecogniserNeverCallsBack)
{
    struct Case {
        const char* what;
        bool permission;
        bool initializes;
        std::optional<std::string> throws;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"permission refused", false, true, std::nullopt, ""},
        {"initialisation fails", true, false, std::nullopt, ""},
        {"initialisation throws", true, true, std::string("driver gone"), "Error initializing speech to text: driver gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSpeechRecognizer recognizer;
        recognizer.permissionGranted = c.permission;
        recognizer.initializes = c.initializes;
        recognizer.initializeThrows = c.throws;
        AppLogger::Capture log;
        SpeechToTextHelper helper;
        Heard heard;
        listen(helper, heard);
        EXPECT_EQ(recognizer.listenCalls, 0);
        EXPECT_EQ(recognizer.initializeCalls, c.permission ? 1 : 0);
        EXPECT_FALSE(helper.isInitialized());
        if (*c.logged) {
            EXPECT_TRUE(log.all().contains(QString::fromLatin1(c.logged))) << log.all().toStdString();
        }
        listen(helper, heard);
        EXPECT_EQ(recognizer.permissionRequests, 2) << "a failed start is tried again";
    }
}

TEST_F(FieldsTest, WithoutARecogniserOnThisPlatformTheFieldIsAPlainTextField)
{
    AppLogger::Capture log;
    SpeechToTextHelper helper;
    Heard heard;
    listen(helper, heard);
    EXPECT_TRUE(heard.partial.isEmpty());
    EXPECT_TRUE(heard.final.isEmpty());
    EXPECT_TRUE(log.all().contains(QStringLiteral("Speech to text error: ") + bx::UnavailableSpeechRecognizer::kNoRecognizerError));

    Page& p = makePage();
    auto* controller = new TextEditingController(&p);
    QStringList changes;
    auto* field = p.add(new SpeechTextField({.controller = controller, .hint = "Enter Query", .onChanged = [&changes](const QString& t) {
                                                 changes << t;
                                             }}));
    p.showActive();
    EXPECT_FALSE(field->micButton()->isVisible());
    field->requestFocus();
    typeText(&p, "brake noise");
    EXPECT_EQ(controller->text(), "brake noise");
    EXPECT_EQ(changes.last(), "brake noise");
}

TEST_F(FieldsTest, SpeakingIntoTheServiceBoxReplacesItsText)
{
    FakeSpeechRecognizer recognizer;
    Page& p = makePage();
    auto* controller = new TextEditingController(QStringLiteral("old"), &p);
    QStringList changes;
    auto* field = p.add(new SpeechTextField({.controller = controller,
                                             .hint = "Enter Service name",
                                             .onChanged = [&changes](const QString& t) { changes << t; },
                                             .formatters = {UpperCaseTextFormatter{}}}));
    p.showActive();
    EXPECT_FALSE(field->micButton()->isVisible()) << "no microphone beside a text";
    controller->clear();
    ASSERT_TRUE(field->micButton()->isVisible());
    tap(field->micButton());
    EXPECT_TRUE(field->isListening());
    EXPECT_EQ(field->shownHint(), "Listening...");
    recognizer.hearPartial("oil");
    EXPECT_EQ(field->shownHint(), "OIL");
    controller->setText("typed meanwhile");
    EXPECT_TRUE(field->micButton()->isVisible()) << "shown while listening";
    recognizer.hearFinal("oil change");
    EXPECT_FALSE(field->isListening());
    EXPECT_EQ(controller->text(), "OIL SERVICE");
    EXPECT_EQ(changes.last(), "OIL SERVICE");
    frame();
    EXPECT_TRUE(field->focusNode()->hasFocus());
}

TEST_F(FieldsTest, ASecondTapStopsAtOnceAndLateWordsStillArrive)
{
    FakeSpeechRecognizer recognizer;
    Page& p = makePage();
    auto* controller = new TextEditingController(&p);
    auto* field = p.add(new SpeechTextField({.controller = controller, .hint = "Enter Part name"}));
    p.showActive();
    tap(field->micButton());
    recognizer.hearPartial("air filter");
    tap(field->micButton());
    EXPECT_EQ(recognizer.stopCalls, 1);
    EXPECT_FALSE(field->isListening());
    EXPECT_EQ(field->shownHint(), "Enter Part name");
    recognizer.deliverStopResult();
    EXPECT_EQ(controller->text(), "Air Filter");

    // A start the recogniser refuses leaves the field listening until the next tap.
    recognizer.permissionGranted = false;
    auto* other = p.add(new SpeechTextField({.hint = "Enter Plan name"}));
    Page::settle();
    tap(other->micButton());
    EXPECT_TRUE(other->isListening());
    EXPECT_EQ(other->shownHint(), "Listening...");
    tap(other->micButton());
    EXPECT_FALSE(other->isListening());
}

TEST_F(FieldsTest, ClearButtonAndMicrophoneFollowTheText)
{
    FakeSpeechRecognizer recognizer;
    Page& p = makePage();
    auto* controller = new TextEditingController(&p);
    QStringList changes;
    auto* field = p.add(new SpeechTextField({.controller = controller, .hint = "Enter Complaint name", .onChanged = [&changes](const QString& t) {
                                                 changes << t;
                                             }}));
    p.showActive();
    EXPECT_FALSE(field->clearButton()->isVisible());
    EXPECT_TRUE(field->micButton()->isVisible());
    field->requestFocus();
    typeText(&p, "noise");
    EXPECT_TRUE(field->clearButton()->isVisible());
    EXPECT_FALSE(field->micButton()->isVisible());
    tap(field->clearButton());
    EXPECT_EQ(controller->text(), "");
    EXPECT_EQ(changes.last(), "");
    EXPECT_FALSE(field->clearButton()->isVisible());
    EXPECT_TRUE(field->micButton()->isVisible());
}

TEST_F(FieldsTest, SpeechFieldErrorLook)
{
    FakeSpeechRecognizer recognizer;
    Page& p = makePage();
    auto* empty = p.add(new SpeechTextField({.hint = "Enter Query", .isError = true}));
    auto* filled = p.add(new SpeechTextField({.controller = new TextEditingController(QStringLiteral("abc"), &p), .hint = "Enter Query",
                                              .isError = true}));
    p.showActive();
    EXPECT_EQ(empty->look(), SpeechTextField::Look::Error) << "an empty field in error is red at once";
    EXPECT_EQ(hex(empty->fillColor()), hex(FieldColors::color(FieldColors::errorFill)));
    EXPECT_EQ(filled->look(), SpeechTextField::Look::Plain) << "untouched text waits for a submit";
    bx::test::run(FormValidationUX::runValidation(&p, ShakeKey(), FormValidationUX::SyncValidator([] { return false; })));
    EXPECT_EQ(filled->look(), SpeechTextField::Look::Error);
    EXPECT_EQ(hex(filled->outlineColor()), hex(FieldColors::color(FieldColors::error)));
}

TEST_F(FieldsTest, TheScopeChipOffersTheOtherScope)
{
    FakeSpeechRecognizer recognizer;
    Page& p = makePage();
    QStringList scopes;
    auto* field = p.add(new SpeechTextField({.hint = "Enter Service name", .showScopeToggle = true, .onScopeChanged = [&scopes](const QString& s) {
                                                 scopes << s;
                                             }}));
    p.showActive();
    EXPECT_EQ(field->scopeChip()->text(), "All");
    tap(field->scopeChip());
    field->updateProps([](SpeechTextField::Props& props) { props.scope = QStringLiteral("your"); });
    EXPECT_EQ(field->scopeChip()->text(), "Your");
    tap(field->scopeChip());
    EXPECT_EQ(scopes, (QStringList{"your", "all"}));
}
