#pragma once
// The label, icon and colour of an activity entry, from the server's action key ("payment_added",
// "Call Back"): keys compare in their normal form (trimmed, blanks to "_", lower case).

#include <QColor>
#include <QString>

#include <optional>

class ActivityActionHelper {
public:
    struct IconAndColor {
        QString icon; // a Material icon name
        QColor color;
    };
    static QString normalizeAction(const QString& action);
    static QString formatActionText(const std::optional<QString>& action);
    static IconAndColor getActionIconAndColor(const std::optional<QString>& action);
};
