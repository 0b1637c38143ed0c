#pragma once
// The core business (the sub-category a business profile chose) decides which kind of job
// card and list a shop gets. These sort a core-business name into its flow; a name in no set,
// and an empty one, passes no test.

#include <QString>

#include <optional>

class CoreBusinessFlowHelper {
public:
    static bool isLaundryFlow(const std::optional<QString>& name);
    static bool isProductFlow(const std::optional<QString>& name);
    static bool isGarageFlow(const std::optional<QString>& name);
    static bool isServiceOnlyFlow(const std::optional<QString>& name);

    // The name trimmed and upper-cased; empty for an absent name.
    static QString _normalizeCoreBusinessKey(const std::optional<QString>& name);
};
