/*
 * Stores hints as a dynamic property on each field and counts finished entries in one global
 * counter.
 */
#include "platform/autofill/autofill.h"

#include <QVariant>
#include <QWidget>

namespace bx::Autofill {

namespace {
int g_finished = 0;
}

void setHints(QWidget* field, const QStringList& hints)
{
    if (field)
        field->setProperty("autofillHints", hints);
}

QStringList hints(const QWidget* field) { return field ? field->property("autofillHints").toStringList() : QStringList(); }

// The form is not looked at, so a null one counts too.
void finishAutofillContext(QWidget*) { ++g_finished; }

int finishedCount() { return g_finished; }

} // namespace bx::Autofill
