#include "platform/host/view_controller.h"

#include "platform/host/engine.h"

#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace bx {

std::unique_ptr<ViewController> ViewController::create(const QSize& clientSize, std::unique_ptr<Engine> engine)
{
    if (!engine) {
        std::fputs("Failed to create view controller.\n", stderr);
        std::fflush(stderr);
        return nullptr;
    }
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("engineView"));
    view->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view->resize(clientSize);
    engine->attach(view);
    return std::unique_ptr<ViewController>(new ViewController(std::move(engine), view));
}

ViewController::ViewController(std::unique_ptr<Engine> engine, QWidget* view)
    : m_engine(std::move(engine)), m_view(view)
{
}

// The view goes first, taking the module's root with it, then the engine.
ViewController::~ViewController()
{
    delete m_view.data();
    m_engine.reset();
}

// Updating the view alone paints nothing where opaque children cover it, so the whole tree
// is marked.
void ViewController::forceRedraw()
{
    if (!m_view)
        return;
    m_view->update();
    for (QWidget* child : m_view->findChildren<QWidget*>()) {
        if (!child->isWindow())
            child->update();
    }
}

bool ViewController::handleTopLevelEvent(QEvent* event)
{
    return m_engine->handleTopLevelEvent(event);
}

} // namespace bx
