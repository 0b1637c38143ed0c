#pragma once
// Deleting the signed-in account: `deletemyaccount`, then the one session clean-up, which
// removes every key and controller of the account and ends on "/login".

#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

class DeleteController : public QObject {
    Q_OBJECT
public:
    explicit DeleteController(QObject* parent = nullptr);
    ~DeleteController() override;

    // The registered instance, or a new one registered now.
    static DeleteController* findOrCreate();

    // True while a deletion runs; a second deleteUser meanwhile sends nothing.
    bx::Rx<bool> isDeleting{false};

    // Callers do not await it; it reports its own outcome.
    QCoro::Task<void> deleteUser();

private:
    bx::BusyFlag m_deleting{&isDeleting};
};
