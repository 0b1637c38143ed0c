#pragma once
// The forced draft save when a job card form is left: with the form's picked images when the
// form is reachable, without them otherwise. The engine decides whether anything is saved and
// whether to ask first.

#include <QCoro/QCoroFwd>

#include <functional>

class GenericJobsheetController;
class JobSheetForm;
struct DraftSaveOptions;
enum class DraftOutcome;

namespace JobCardDraft {

DraftSaveOptions optionsFrom(const JobSheetForm* form);
// Awaits the engine's forced save.
QCoro::Task<void> save(GenericJobsheetController* engine, const JobSheetForm* form);
// The same, telling how it ended: a question closed without an answer keeps the form.
QCoro::Task<DraftOutcome> saveWithOutcome(GenericJobsheetController* engine, const JobSheetForm* form);
// Whether the form may go after `outcome`: not after a closed question or a failed save.
bool mayLeave(DraftOutcome outcome);
// Starts it without waiting.
void start(GenericJobsheetController* engine, const JobSheetForm* form);

// Sees every save started here (tests follow the saves through it); returns the previous one.
using Observer = std::function<void(const DraftSaveOptions&)>;
Observer setObserver(Observer observer);

} // namespace JobCardDraft
