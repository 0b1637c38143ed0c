#pragma once
// Screen titles of the accounting entry types.

#include <QString>

struct AccountStrings {
    // The title for an entry type key (compared exactly); an unknown key comes back as it is.
    static QString getTitle(const QString& type);
};
