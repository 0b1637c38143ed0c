#pragma once
// The business's voucher numbering rules, one per voucher type (`voucher_number_setting_list`),
// and the save of one rule (`voucher_number_setting_update`). The settings page registers it
// and shows one card per rule; every accepted save reloads the list.
//
//   auto* c = bx::screenController<VoucherNumberSettingController>();  // starts the first load
//   const bool saved = co_await c->updateVoucherSetting(values, page);

#include "app/models/entity/voucher_number_setting_list_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

class QWidget;

class VoucherNumberSettingController : public QObject {
    Q_OBJECT
public:
    // Another user's rules never show after a sign-in.
    static constexpr bool kSessionScoped = true;

    explicit VoucherNumberSettingController(QObject* parent = nullptr);

    // True while the list is being fetched.
    bx::Rx<bool> isLoading{false};
    // Replaced as a whole by each answered fetch.
    bx::Rx<QList<VoucherNumberSettingData>> voucherSettings;

    // The values a save sends, each as the server takes it: the visibility values "on", "off"
    // or "disable".
    struct Update {
        qint64 settingId = 0;
        QString prefix;
        qint64 startNumber = 1;
        QString showPrefix;
        QString showYear;
        QString showVoucherNumber;
        QString showDocumentNumberDate;
        QString chequeNumber;
        QString chequeDate;
        bool operator==(const Update&) const = default;
    };

    // The registry calls it: the first load, not awaited.
    void onInit();

    // One fetch at a time: a call while one runs returns at once. HTTP 200 with status 1 and a
    // list replaces the list; any other answer empties it; no answer (no network, an
    // unreadable reply) is logged and keeps it.
    QCoro::Task<void> _fetchVoucherNumberSettings();
    // The page's refresh: the same fetch.
    QCoro::Task<void> refreshData();

    // Sends one rule. True when the server took it (HTTP 200, status the number 1): the list is
    // then fetched again before it returns. Tells the user how it went while `context` is
    // still there: the server's message or our own words, nothing for another HTTP status.
    QCoro::Task<bool> updateVoucherSetting(Update values, QWidget* context);

    // The body of the save: every value a text; an empty prefix stays empty (and so unsent).
    static nlohmann::ordered_json updateBody(const Update& values);

private:
    bx::BusyFlag m_fetching{&isLoading};
};
