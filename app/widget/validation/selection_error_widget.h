#pragma once
// Marks a choice block (chips, cards, a selection box) as a field for the validation feedback:
// when `isError` reads true after a failed submit, the block's section opens and the page
// scrolls to it. It is not focused. It shows its child unchanged.

#include <QWidget>
#include <functional>

#include "app/widget/validation/form_error_field.h"
#include "platform/state/bound.h"

class SelectionErrorWidget : public QWidget, public FormErrorField {
    Q_OBJECT
public:
    // A reader that throws counts as no error.
    SelectionErrorWidget(QWidget* child, std::function<bool()> isError, QWidget* parent = nullptr);
    // No error once `isError`'s owner is gone.
    SelectionErrorWidget(QWidget* child, bx::Bound<bool> isError, QWidget* parent = nullptr);

    bool isValidationError() const override;

private:
    std::function<bool()> m_isError;
};
