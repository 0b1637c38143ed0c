#pragma once
// Small focus and key rules the fields share.

class QKeyEvent;
class QWidget;

namespace field_focus {

// Enter, keypad Enter and Space: the keys that activate tap-to-choose fields.
bool isActivationKey(const QKeyEvent* event);
// Moves the focus from `from` to the next stop of its window in the toolkit's tab order.
void focusNextField(QWidget* from);

} // namespace field_focus
