#include "app/screens/notification/page_title_header.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QLabel>
#include <QVBoxLayout>

PageTitleHeader::PageTitleHeader(const QString& title, const QStringList& breadcrumbs, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageTitleHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setTextFormat(Qt::PlainText);
    textStyleW700(AppColors::color(AppColors::blackText), 22).applyTo(m_title);
    m_crumbs = new QLabel(this);
    m_crumbs->setObjectName(QStringLiteral("pageBreadcrumbs"));
    m_crumbs->setTextFormat(Qt::RichText);
    textStyleW500(AppColors::color(AppColors::grey600), 13).applyTo(m_crumbs);
    column->addWidget(m_title);
    column->addWidget(m_crumbs);
    setBreadcrumbs(breadcrumbs);
}

QString PageTitleHeader::title() const { return m_title->text(); }

void PageTitleHeader::setBreadcrumbs(const QStringList& breadcrumbs)
{
    m_breadcrumbs = breadcrumbs;
    QStringList parts;
    for (qsizetype i = 0; i < breadcrumbs.size(); ++i) {
        const QString crumb = breadcrumbs[i].toHtmlEscaped();
        parts << (i + 1 == breadcrumbs.size()
                      ? QStringLiteral("<span style=\"color:%1\">%2</span>").arg(AppColors::color(AppColors::primaryColor).name(), crumb)
                      : crumb);
    }
    m_crumbs->setText(parts.join(QStringLiteral("&nbsp;&nbsp;›&nbsp;&nbsp;")));
    m_crumbs->setAccessibleName(breadcrumbs.join(QStringLiteral(" > ")));
}
