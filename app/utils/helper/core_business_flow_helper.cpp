#include "app/utils/helper/core_business_flow_helper.h"

#include <QStringList>

namespace {

bool inSet(const std::optional<QString>& name, const QStringList& set)
{
    const QString key = CoreBusinessFlowHelper::_normalizeCoreBusinessKey(name);
    return !key.isEmpty() && set.contains(key);
}

} // namespace

QString CoreBusinessFlowHelper::_normalizeCoreBusinessKey(const std::optional<QString>& name)
{
    return name ? name->trimmed().toUpper() : QString();
}

bool CoreBusinessFlowHelper::isLaundryFlow(const std::optional<QString>& name)
{
    static const QStringList set{"LAUNDRY"};
    return inSet(name, set);
}

bool CoreBusinessFlowHelper::isProductFlow(const std::optional<QString>& name)
{
    static const QStringList set{"HOME APPLIANCES", "COMPUTER CCTV SHOP & SERVICE", "SOLAR SERVICE", "MOBILE REPAIR SHOP", "SHOP & SERVICE"};
    return inSet(name, set);
}

bool CoreBusinessFlowHelper::isGarageFlow(const std::optional<QString>& name)
{
    static const QStringList set{"TYRE SHOP", "BATTERY SHOP", "ACCESSORIES SHOP", "PUNCTURE REPAIR SERVICE"};
    return inSet(name, set);
}

bool CoreBusinessFlowHelper::isServiceOnlyFlow(const std::optional<QString>& name)
{
    static const QStringList set{"ELECTRIC SHOP & SERVICE", "DEEP CLEANING SERVICE", "OTHER SERVICE"};
    return inSet(name, set);
}
