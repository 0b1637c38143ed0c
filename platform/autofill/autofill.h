#pragma once
// The platform's autofill service, as far as forms use it: fields carry hints ("name",
// "email", "telephoneNumber", "oneTimeCode") and a form tells the service that an entry is
// complete. This platform has no autofill service; hints are kept on the widgets (property
// "autofillHints") and finishing an entry is counted, nothing more.

#include <QStringList>

class QWidget;

namespace bx::Autofill {

void setHints(QWidget* field, const QStringList& hints);
QStringList hints(const QWidget* field);
// The entry of the form holding `group` is complete.
void finishAutofillContext(QWidget* group);
// How many entries were finished in this run (tests).
int finishedCount();

} // namespace bx::Autofill
