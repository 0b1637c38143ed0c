#pragma once
// The title block of a desktop page: the bold page title over its breadcrumbs
// ("Home › Settings › Login Devices"), the last crumb in the primary colour.

#include <QStringList>
#include <QWidget>

class QLabel;

class PageTitleHeader : public QWidget {
    Q_OBJECT
public:
    PageTitleHeader(const QString& title, const QStringList& breadcrumbs, QWidget* parent = nullptr);

    QString title() const;
    QStringList breadcrumbs() const { return m_breadcrumbs; }
    void setBreadcrumbs(const QStringList& breadcrumbs);

private:
    QLabel* m_title;
    QLabel* m_crumbs;
    QStringList m_breadcrumbs;
};
