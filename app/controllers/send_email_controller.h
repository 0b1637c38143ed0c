#pragma once
// Asks the server to send its e-mail to an address (the e-mail button of list cards); the
// outcome is a toast. One send at a time.

#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoroTask>
#include <QObject>

class SendEmailController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bx::Rx<bool> isLoading{false};

    QCoro::Task<> sendEmail(QString email);

private:
    bx::BusyFlag m_sending{&isLoading};
};
