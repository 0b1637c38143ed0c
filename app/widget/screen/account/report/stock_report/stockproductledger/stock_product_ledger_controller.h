#pragma once
// One product's stock ledger: its movements in one unpaged list with the reply's totals, the
// report's filters and presets, and the delete of a movement's voucher. Its page makes one per
// product it opens.

#include "app/controllers/list_query.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_entity.h"
#include "platform/state/async.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>

class TextEditingController;

class StockProductLedgerController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kSearchDebounceMs = 500;

    explicit StockProductLedgerController(qint64 productId, QObject* parent = nullptr);
    ~StockProductLedgerController() override;

    // The registry tag of a product's ledger.
    static QString tagFor(qint64 productId);

    const qint64 productId;
    // The last reply that loaded (the totals); none after a failure.
    bx::Rx<std::optional<StockProductLedgerEntity>> reportData;
    ListQuery<StockProductLedgerData> query;
    bx::Rx<QList<StockProductLedgerData>>& ledgerList = query.rows;
    // A load that is not silent runs.
    bx::Rx<bool> isLoading{false};
    bx::Rx<QString>& searchText = query.searchText;
    bx::Rx<std::optional<QDate>>& startDate = query.startDate;
    bx::Rx<std::optional<QDate>>& endDate = query.endDate;
    bx::Rx<QString>& selectedPresetLabel = query.preset;

    bx::Rx<QString> groupId;
    bx::Rx<QString> groupName;
    bx::Rx<QString> city;
    bx::Rx<QString> state;
    bx::Rx<QString> country;
    QPointer<TextEditingController> cityField;
    QPointer<TextEditingController> stateField;
    QPointer<TextEditingController> countryField;
    QPointer<TextEditingController> groupNameField;
    bx::Rx<bool> isFilterPanelOpen{false};

    // One load at a time: a load asked while one runs with other filters is sent when it lands
    // (its reply is then dropped); with the same filters it adds nothing.
    QCoro::Task<void> fetchLedger(bool silent = false);
    // Stored at once; a silent load once typing pauses for kSearchDebounceMs.
    void onSearchChanged(const QString& text);
    QCoro::Task<void> applyFilters(QString city, QString country, QString groupId, QString groupName, QString state);
    // The filter fields' trimmed texts applied; a group name that is no longer the chosen
    // group's drops the group.
    QCoro::Task<void> applyFieldFilters();
    void chooseGroup(qint64 id, const QString& name);
    QCoro::Task<void> clearFilters();
    QCoro::Task<void> clearDateFilter();
    bool hasActiveFilter() const;
    void syncFilterFields();
    QCoro::Task<void> setPresetToday();
    QCoro::Task<void> setPresetYesterday();
    QCoro::Task<void> setPresetLast7Days();
    QCoro::Task<void> setPresetLast30Days();
    QCoro::Task<void> setPresetThisMonth();
    QCoro::Task<void> setPresetLastMonth();
    QCoro::Task<void> setCustomRange(QDate start, QDate end);
    QCoro::Task<void> choosePreset(QString label);

    // True only when the server answers `status` the number 1. No message of its own.
    QCoro::Task<bool> deleteEntry(qint64 entryId, QString type);
    // The `type` account_entry_delete takes for a movement's voucher type.
    static QString deleteTypeFor(const QString& type);

    nlohmann::ordered_json bodyFor() const;

    void onInit();
    void onClose();

private:
    ListQuery<StockProductLedgerData>::Config config();
    QCoro::Task<void> setRange(QDate start, QDate end, QString label);
    void clearLedger();

    bx::LoadingCount m_loading{isLoading};
    QString m_chosenGroupName;
};
