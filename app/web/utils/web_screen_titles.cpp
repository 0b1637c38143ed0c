/*
 * Builds breadcrumb lists by putting fixed parent labels before the given page title.
 */
#include "app/web/utils/web_screen_titles.h"

QStringList WebScreenTitles::getHomeBreadcrumbs(const QString& title) { return {QStringLiteral("Home"), title}; }

QStringList WebScreenTitles::getReportBreadcrumbs(const QString& title) { return {QStringLiteral("Report"), title}; }

QStringList WebScreenTitles::getSettingsBreadcrumbs(const QString& title) { return {QStringLiteral("Settings"), title}; }

QStringList WebScreenTitles::getTransactionBreadcrumbs(const QString& title) { return {QStringLiteral("Transaction"), title}; }

QStringList WebScreenTitles::getNotificationBreadcrumbs(const QString& title)
{
    return {QStringLiteral("Dashboard"), QStringLiteral("Notifications"), title};
}

QStringList WebScreenTitles::getGenericReportBreadcrumbs(const QString& title, const QString& sectionTitle)
{
    QStringList trail{QStringLiteral("Report"), title};
    // The comparison is exact: title "Stock" with section "Stock" gives Report, Stock, while
    // section "Summary" gives Report, Stock, Summary.
    if (sectionTitle != title)
        trail.append(sectionTitle);
    return trail;
}
