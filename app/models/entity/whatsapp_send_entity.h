#pragma once
// The WhatsApp sends' answers: the server's message text for a card (`direct_whatsapp_send_message`)
// and the WhatsApp Web gateway's status of a link (`status/<user>`).

#include "app/models/json/record.h"

// `direct_whatsapp_send_message`: success is the number 1 in `success`.
struct DirectWhatsAppSendReply {
    bx::json::AnyValue success;
    bx::json::AnyValue sendWpMessge; // the text to send; absent or null: nothing to send
    bx::json::AnyValue message;

    static DirectWhatsAppSendReply fromJson(const simdjson::dom::element& json);
    bool succeeded() const;
    // The text to send; none when the reply holds none.
    std::optional<QString> messageToSend() const;
    // `message` as text; empty when absent.
    QString messageText() const;
};

// The gateway's status of one link, in whichever of its forms it came.
struct WhatsAppGatewayStatus {
    bx::json::AnyValue ready;
    bx::json::AnyValue connectionStatus;
    bx::json::AnyValue status;
    bx::json::AnyValue message;

    static WhatsAppGatewayStatus fromJson(const simdjson::dom::element& json);
    // Any status that decoded is an answer; isConnected() reads it.
    bool succeeded() const { return true; }
    // `ready` true (or 1, or "true"); else `connection_status` or `status` "connected" or
    // "authenticated" (any letter case), or `status` "1"; else `status` 1 or true with a
    // `message` that says "connected" or "ready".
    bool isConnected() const;
};
