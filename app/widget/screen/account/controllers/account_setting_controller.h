#pragma once
// The business's accounting settings for the whole application. So far it holds the GST
// switch the menus read; the settings page and its load join it with that page.

#include "platform/state/rx.h"

#include <QObject>

class AccountSettingController : public QObject {
    Q_OBJECT
public:
    // The signed-in business's settings: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    explicit AccountSettingController(QObject* parent = nullptr);

    // 1 while GST is used in accounting; 0 until the settings are loaded.
    bx::Rx<int> is_gst{0};
};
