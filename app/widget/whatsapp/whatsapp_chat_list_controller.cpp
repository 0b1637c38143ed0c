/*
 * Defines both destructors out of line; under the Itanium ABI this anchors the vtables here.
 */
#include "app/widget/whatsapp/whatsapp_chat_list_controller.h"

WhatsAppChatListController::~WhatsAppChatListController() = default;

WhatsAppMessageController::~WhatsAppMessageController() = default;
