#pragma once
// The account (party) list page's state as it is created: the shared party controller (an
// instance already registered stays and is used), a scroll controller and an empty search. The
// page's start fills in the import/export and list controllers.

#include "platform/state/rx.h"

#include <QPointer>

#include <memory>

class GenericCustomerController;
class QObject;
class ScrollController;

struct AccountOptionPageState {
    QPointer<GenericCustomerController> customerController;
    std::unique_ptr<ScrollController> _scrollController;
    std::shared_ptr<bx::Rx<QString>> searchText = std::make_shared<bx::Rx<QString>>();
    QPointer<QObject> importExportController;
    QPointer<QObject> listController;

    AccountOptionPageState();
    ~AccountOptionPageState();
};

class AccountOptionPage {
public:
    static std::unique_ptr<AccountOptionPageState> createState();
};
