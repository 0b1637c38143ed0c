#include "app/widget/fields/bound_text.h"

#include "app/widget/fields/text_editing_controller.h"

void bindText(TextEditingController* field, bx::BoundField<QString> text)
{
    if (!field || !text.isBound())
        return;
    // Each side notifies only on a change, so a write never comes back as another.
    text.follow(field, [field](const QString& value) { field->setText(value); });
    QObject::connect(field, &TextEditingController::textChanged, field, [text](const QString& typed) { text.set(typed); });
}
