#pragma once
// Counts the overlays that must stay above embedded web content. Nothing on this platform
// embeds web content under an overlay, so the count is kept and nothing reads it yet.

class IframePointerHelper {
public:
    static void disablePointerEvents();
    // Never takes the count below 0.
    static void enablePointerEvents();
    static int disableCount() { return _disableCount; }

private:
    static inline int _disableCount = 0;
};
