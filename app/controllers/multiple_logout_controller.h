#pragma once
// The controller of the Login Devices page: the account's open sessions and their logout.

#include <QObject>

class MultipleLogoutController : public QObject {
    Q_OBJECT
public:
    explicit MultipleLogoutController(QObject* parent = nullptr);
};
