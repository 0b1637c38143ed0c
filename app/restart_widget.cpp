/*
 * Swaps a whole widget tree for a fresh one: a stored factory makes the child, and a restart
 * deletes that child and calls the factory again under a new key. The first wrapper built is
 * remembered in a guarded pointer.
 */
#include "app/restart_widget.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<RestartWidget>& started()
{
    static QPointer<RestartWidget> widget;
    return widget;
}
quint64 nextKey()
{
    static quint64 key = 0;
    return ++key;
}
} // namespace

RestartWidget::RestartWidget(ChildFactory childFactory, QWidget* parent)
    : QWidget(parent), m_childFactory(std::move(childFactory))
{
    setObjectName(QStringLiteral("restartWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A later wrapper does not replace the first one; the place frees itself when that one is
    // destroyed, since a QPointer then turns null.
    if (!started())
        started() = this;
    build();
}

RestartWidget* RestartWidget::current() { return started(); }

void RestartWidget::restartApp(QWidget* context)
{
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* restart = qobject_cast<RestartWidget*>(w)) {
            restart->restart();
            return;
        }
    }
}

void RestartWidget::restart()
{
    // The old tree goes at once, so its navigators and pages are gone before the new ones
    // register under the same ids.
    delete m_child;
    m_child = nullptr;
    build();
}

void RestartWidget::build()
{
    m_key = nextKey();
    m_child = m_childFactory();
    m_child->setParent(this);
    layout()->addWidget(m_child);
    m_child->show();
}
