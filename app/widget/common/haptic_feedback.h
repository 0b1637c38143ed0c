#pragma once
// Haptic cues of toasts and the shake of a failed submit. Desktop machines have no haptic
// actuator, so by default a cue does nothing; a platform layer (or a test) installs a sink.

#include <functional>

enum class HapticCue { LightImpact, MediumImpact, SelectionClick };

class HapticFeedback {
public:
    using Sink = std::function<void(HapticCue)>;

    static void play(HapticCue cue);
    // Installs `sink` (empty: none) and returns the previous one.
    static Sink setSink(Sink sink);
};
