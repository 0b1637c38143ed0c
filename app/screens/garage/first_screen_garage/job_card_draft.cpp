/*
 * Gathers the picked images of a job card form and hands them to the engine's forced draft save.
 * Both save and start go through saveWithOutcome, so a null engine ends each of them as Skipped
 * before the observer is called.
 */
#include "app/screens/garage/first_screen_garage/job_card_draft.h"

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QPointer>

namespace JobCardDraft {
namespace {
Observer& observer()
{
    static Observer o;
    return o;
}
} // namespace

DraftSaveOptions optionsFrom(const JobSheetForm* form)
{
    DraftSaveOptions options;
    if (!form)
        return options;
    options.imageStatuses = form->getImageStatuses();
    options.imageFiles = form->getImageFiles();
    if (std::vector<MultipartFile> web = form->getWebImageFiles(); !web.empty())
        options.webImageFiles = std::move(web);
    return options;
}

QCoro::Task<DraftOutcome> saveWithOutcome(GenericJobsheetController* engine, const JobSheetForm* form)
{
    if (!engine)
        co_return DraftOutcome::Skipped;
    // The form is read before the first wait, so the save needs no form afterwards and the caller
    // may delete it once the call has returned. The observer sees the options before they are
    // moved into the engine.
    DraftSaveOptions options = optionsFrom(form);
    if (observer())
        observer()(options);
    co_return co_await bx::ownedBy(engine, engine->saveAsDraftWithOutcome(true, std::move(options)));
}

QCoro::Task<void> save(GenericJobsheetController* engine, const JobSheetForm* form) { co_await saveWithOutcome(engine, form); }

// Skipped lets the form go too, for example when there was no engine.
bool mayLeave(DraftOutcome outcome) { return outcome != DraftOutcome::Dismissed && outcome != DraftOutcome::SaveFailed; }

void start(GenericJobsheetController* engine, const JobSheetForm* form)
{
    bx::startDetached(save(engine, form), QStringLiteral("job card draft"));
}

Observer setObserver(Observer o)
{
    Observer previous = std::move(observer());
    observer() = std::move(o);
    return previous;
}

} // namespace JobCardDraft
