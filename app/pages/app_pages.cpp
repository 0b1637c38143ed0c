#include "app/pages/app_pages.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace AppPages {

QWidget* placeholderPage(const QString& routeName)
{
    auto* page = new QWidget;
    page->setObjectName(routeName);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    page->setPalette(palette);

    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("Brontivex"), page);
    title->setObjectName(QStringLiteral("placeholderTitle"));
    textStyleW700(AppColors::color(AppColors::primaryColor), 28).applyTo(title);
    auto* route = new QLabel(routeName, page);
    route->setObjectName(QStringLiteral("placeholderRoute"));
    textStyleW500(AppColors::color(AppColors::grey600), 14).applyTo(route);
    for (QLabel* label : {title, route})
        label->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(route);
    layout->addStretch();
    return page;
}

QList<bx::Route> routes()
{
    const auto placeholder = [](const QString& name) {
        return bx::Route{name, [name](const bx::RouteSettings&) { return placeholderPage(name); }};
    };
    return {placeholder(QStringLiteral("/"))};
}

} // namespace AppPages
