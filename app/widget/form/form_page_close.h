#pragma once
// Closes a form page with a result: its own navigator pops it when it is on top (a plain back
// would only close a toast over it), else the application's back.

#include <QVariant>

class QWidget;

void closeFormPage(QWidget* page, const QVariant& result);
