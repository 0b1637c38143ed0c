#pragma once
// Input formatters: every user edit of a field passes through its formatters in order, each
// seeing the value before the edit and the value so far.
//
//   .formatters = {CapitalizingTextInputFormatter{}}

#include <QString>
#include <functional>
#include <vector>

struct TextEditingValue {
    QString text;
    // Caret position; -1 for none (the end).
    int cursor = -1;

    bool operator==(const TextEditingValue&) const = default;
};

using TextInputFormatter = std::function<TextEditingValue(const TextEditingValue& oldValue, const TextEditingValue& newValue)>;

TextEditingValue applyFormatters(const std::vector<TextInputFormatter>& formatters, const TextEditingValue& oldValue,
                                 TextEditingValue newValue);

// Upper-cases the first letter a to z of every blank-separated word (runs of blanks survive),
// then drops every character but letters a to z and A to Z, digits, blank and . , & @ / ( ) -.
// The caret moves back by the number of characters dropped.
struct CapitalizingTextInputFormatter {
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
};

// The whole text in capitals (fields whose text is typed in all capitals).
struct UpperCaseTextFormatter {
    TextEditingValue operator()(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
};
