/*
 * Puts a choice block in a layout without margins and answers whether it is in error through a
 * stored reader; the bound constructor wraps its value in such a reader.
 */
#include "app/widget/validation/selection_error_widget.h"

#include "platform/state/rx.h"

#include <QVBoxLayout>
#include <exception>

SelectionErrorWidget::SelectionErrorWidget(QWidget* child, std::function<bool()> isError, QWidget* parent)
    : QWidget(parent), m_isError(std::move(isError))
{
    setObjectName(QStringLiteral("selectionErrorWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

SelectionErrorWidget::SelectionErrorWidget(QWidget* child, bx::Bound<bool> isError, QWidget* parent)
    : SelectionErrorWidget(child, [isError] { return isError.peek(false); }, parent)
{
}

// An empty reader gives false without being called, and nothing thrown by a reader leaves this
// call.
bool SelectionErrorWidget::isValidationError() const
{
    try {
        return m_isError && m_isError();
    } catch (...) {
        return false;
    }
}
