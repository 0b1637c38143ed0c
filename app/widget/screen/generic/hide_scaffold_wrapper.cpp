/*
 * Swaps one child page for another as the window crosses the desktop breakpoint. The constructor
 * and the width watcher both go through build(), which compares the layout now needed with the one
 * in place and does nothing when they match. A swap makes a new body, so state held in the old
 * one's widgets is not carried over.
 */
#include "app/widget/screen/generic/hide_scaffold_wrapper.h"

#include "app/widget/app_colors.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"

#include <QVBoxLayout>

HideScaffoldWrapper::HideScaffoldWrapper(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("hideScaffoldWrapper"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    new WindowWidthWatcher(this, [this] { build(); });
    build();
}

void HideScaffoldWrapper::build()
{
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    // m_desktop starts false, so without m_built a first build in a narrow window would count as
    // unchanged and leave the page empty.
    if (m_built && desktop == m_desktop)
        return;
    m_built = true;
    m_desktop = desktop;
    if (m_page) {
        // Deletion waits for the event loop, so the old page is hidden now to keep it from sharing
        // the layout with its successor.
        m_page->hide();
        m_page->deleteLater();
    }
    const Builder& builder = desktop ? m_props.desktopBuilder : m_props.mobileBuilder;
    QWidget* body = builder ? builder(this) : nullptr;
    if (!body)
        body = new QWidget;
    m_body = body;
    if (desktop) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("desktopScaffold"));
        page->setAttribute(Qt::WA_StyledBackground);
        page->setStyleSheet(QStringLiteral("#desktopScaffold { background: %1; }").arg(AppColors::color(AppColors::background).name()));
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(body);
        m_page = page;
    } else {
        m_page = body;
    }
    layout()->addWidget(m_page);
    m_page->show();
}
