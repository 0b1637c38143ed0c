#pragma once
// A field's text kept in an observable its owner holds (a controller's typed amount): the field
// shows the value and every edit writes it back, so the owner reads a value, never a widget.
//
//   auto* field = new BorderTextField({.hint = "Enter Discount"});
//   bindText(field->controller(), {c, c->discountAmountController});

#include "platform/state/bound.h"

#include <QString>

class TextEditingController;

// `field` lives in a widget; the binding ends with it or with the value's owner.
void bindText(TextEditingController* field, bx::BoundField<QString> text);
