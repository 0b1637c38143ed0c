#pragma once
// Focus moves of the floating lists and sheets.
//
//   OverlayFocusHelper::scrollToReveal(box);             // after a list opened below `box`
//   OverlayFocusHelper::dismissKeyboardAndUnfocus(this); // before a submit
//   OverlayFocusHelper::hideKeyboardOnly();              // keeps the focus and the cursor
//   KeyboardDismissHelper::dismiss(sheet);

class QWidget;

class OverlayFocusHelper {
public:
    // After the current turn of the event loop, scrolls the areas around `context` just far
    // enough for its bottom edge to show (300 ms, ease-out cubic); nothing when it shows.
    static void scrollToReveal(QWidget* context);
    // Takes the focus from the focused input and from the window of `context`.
    static void dismissKeyboardAndUnfocus(QWidget* context);
    // Hides the on-screen keyboard, if the platform shows one; the focus stays.
    static void hideKeyboardOnly();

    static constexpr int kRevealDurationMs = 300;
};

class KeyboardDismissHelper {
public:
    // Takes the focus out of the window of `context` (unless the window itself holds it) and
    // hides the on-screen keyboard.
    static void dismiss(QWidget* context);
};
