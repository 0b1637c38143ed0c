#pragma once
// The keyboard's action key and kind, as the fields take them. A desktop window has no soft
// keyboard: the kind only becomes input-method hints, the action steers what Enter does.

#include <Qt>

enum class TextInputAction { None, Done, Next, Previous, Newline, Search, Go, Send };

enum class TextInputType { Text, Multiline, Number, Phone, Email, Url, Name, StreetAddress };

Qt::InputMethodHints inputMethodHintsFor(TextInputType type, bool enableSuggestions);
