#pragma once
// The breadcrumb trails of desktop page headers, outermost first, ending with the page.
// Each call gives a new list the caller may extend.

#include <QStringList>

class WebScreenTitles {
public:
    static QStringList getHomeBreadcrumbs(const QString& title);
    static QStringList getReportBreadcrumbs(const QString& title);
    static QStringList getSettingsBreadcrumbs(const QString& title);
    static QStringList getTransactionBreadcrumbs(const QString& title);
    static QStringList getNotificationBreadcrumbs(const QString& title);
    // "Report", the title, then the section title when it is another one.
    static QStringList getGenericReportBreadcrumbs(const QString& title, const QString& sectionTitle);
};
