#pragma once
// Title case that keeps the spacing: words are split at single spaces only, so runs of
// spaces, leading and trailing spaces survive; tabs and line breaks are part of a word.

#include <QString>

struct StringTitleCaseExtension {
    static QString toTitleCase(const QString& text);
};
