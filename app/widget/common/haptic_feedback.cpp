/*
 * Passes cues to one process-wide sink that starts out empty, so play() does nothing until
 * setSink() installs one.
 */
#include "app/widget/common/haptic_feedback.h"

namespace {
HapticFeedback::Sink& sink()
{
    static HapticFeedback::Sink s;
    return s;
}
} // namespace

void HapticFeedback::play(HapticCue cue)
{
    if (sink())
        sink()(cue);
}

HapticFeedback::Sink HapticFeedback::setSink(Sink next)
{
    Sink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}
