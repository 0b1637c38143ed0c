#pragma once
// What the card actions read of the gateway chat list while its screen is open: whether the
// business's WhatsApp link is known to be connected, and the reload after a message went out.
// The chat list screens register one; the card actions only look it up.

#include "platform/state/rx.h"

#include <QCoroTask>
#include <QObject>

class WhatsAppChatListController : public QObject {
public:
    using QObject::QObject;
    ~WhatsAppChatListController() override;
    bx::Rx<bool> isConnected{false};
    // Reloads the chat list; with `forceRefresh` from page 1 with an empty list.
    virtual QCoro::Task<> fetchChats(bool forceRefresh, bool loadMore) = 0;
};

// The open chat's message thread.
class WhatsAppMessageController : public QObject {
public:
    using QObject::QObject;
    ~WhatsAppMessageController() override;
    virtual QCoro::Task<> fetchMessages(bool forceRefresh, bool loadMore) = 0;
};
