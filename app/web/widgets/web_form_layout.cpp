/*
 * Stacks a form page in one column: an app bar, a page header, the form body and a bottom bar,
 * some of which drop out by width and embedding. The constructor builds or adopts the widgets
 * once; arrange() then decides which of them enter the column, and runs again on show and when the
 * width watcher fires. The body goes through a box that centres it under a width limit on wide
 * windows. The form also registers a shortcut layer for as long as it lives.
 */
#include "app/web/widgets/web_form_layout.h"

#include "app/web/web_shortcut_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/web/widgets/web_page_header.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kHeaderInsetX = 24;
constexpr int kHeaderInsetY = 20;

// Holds one widget as wide as the box, or at most `limit` wide and centred.
class CenteredBox final : public QWidget {
public:
    CenteredBox(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
    {
        setObjectName(QStringLiteral("webFormBody"));
        if (m_child)
            m_child->setParent(this);
    }
    void setLimit(std::optional<int> limit)
    {
        m_limit = limit;
        place();
        updateGeometry();
    }
    std::optional<int> limit() const { return m_limit; }
    QSize sizeHint() const override { return m_child ? m_child->sizeHint() : QSize(); }
    // Only the child's least height is passed on; a least width of 0 lets the column shrink below
    // what the child asks for.
    QSize minimumSizeHint() const override
    {
        const QSize inner = m_child ? m_child->minimumSizeHint() : QSize();
        return {0, std::max(0, inner.height())};
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    void place()
    {
        if (!m_child)
            return;
        const int w = m_limit ? std::min(width(), *m_limit) : width();
        // With a box 1000 wide and a limit of 600, the child starts at x = 200 and is 600 wide; in
        // a box of 500 it fills the width from x = 0.
        m_child->setGeometry((width() - w) / 2, 0, w, height());
    }

    QWidget* m_child;
    std::optional<int> m_limit;
};

} // namespace

WebFormLayout::WebFormLayout(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("webFormLayout"));
    if (!m_props.title.isEmpty()) {
        m_header = new WebPageHeader({.title = m_props.title,
                                      .breadcrumbs = m_props.breadcrumbs.value_or(QStringList{m_props.title}),
                                      .onBack = m_props.onBack,
                                      .trailing = m_props.headerTrailing},
                                     this);
        m_header->setContentsMargins(kHeaderInsetX, kHeaderInsetY, kHeaderInsetX, kHeaderInsetY);
    } else if (m_props.headerTrailing) {
        // Without a title no header takes this widget, so the form adopts it for cleanup and hides
        // it, as no layout would place it.
        m_props.headerTrailing->setParent(this);
        m_props.headerTrailing->hide();
    }
    m_body = new CenteredBox(m_props.child, this);
    for (QWidget* w : {m_props.appBar, m_props.bottomBar}) {
        if (w)
            w->setParent(this);
    }
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    new WindowWidthWatcher(this, [this] { arrange(); });
    arrange();
    _registerShortcuts();
}

WebFormLayout::~WebFormLayout() { WebShortcutHelper::instance().unregister(this); }

QColor WebFormLayout::backgroundColor() const { return m_props.backgroundColor.value_or(AppColors::color(AppColors::white)); }

void WebFormLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    arrange();
}

void WebFormLayout::arrange()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    // The first pass must run even if the width class equals m_wide's initial value; later passes
    // act only when it flips.
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    // Deleting a layout item leaves its widget alive as a child of the form, so the same widgets
    // can be added again below.
    while (m_column->count() > 0)
        delete m_column->takeAt(0);

    const bool header = m_wide && m_header;
    QWidget* top = !m_props.isEmbedded ? m_props.appBar : nullptr;
    // An embedded form keeps its bottom bar only while its own header shows, so a narrow or
    // untitled one hides it.
    QWidget* foot = m_props.isEmbedded ? (header ? m_props.bottomBar : nullptr) : m_props.bottomBar;

    if (top)
        m_column->addWidget(top);
    if (m_header) {
        m_header->setVisible(header);
        if (header)
            m_column->addWidget(m_header);
    }
    static_cast<CenteredBox*>(m_body)->setLimit(m_wide ? std::optional<int>(m_props.maxWidth) : std::nullopt);
    m_column->addWidget(m_body, 1);
    if (m_props.bottomBar) {
        m_props.bottomBar->setVisible(foot != nullptr);
        if (foot)
            m_column->addWidget(foot);
    }
    if (m_props.appBar)
        m_props.appBar->setVisible(top != nullptr);
}

void WebFormLayout::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), backgroundColor()); }

void WebFormLayout::_registerShortcuts()
{
    // The callback may outlive the form, hence the guarded pointer instead of a bare this.
    const QPointer<WebFormLayout> self(this);
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        WebShortcutConfig::Changes changes{.isFormPage = true};
        // A back action already set beneath wins; otherwise the header's is taken, then the one
        // from the props.
        if (self && !beneath.onBack)
            changes.onBack = self->m_header && self->m_header->backAction() ? self->m_header->backAction() : self->m_props.onBack;
        return beneath.copyWith(std::move(changes));
    });
}
