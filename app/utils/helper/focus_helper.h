#pragma once
// Takes the keyboard focus away from whichever field holds it, for controllers that must close
// the keyboard before they act (a check, a pick) without knowing any widget.

class FocusHelper {
public:
    static void unfocusCurrent();
};
