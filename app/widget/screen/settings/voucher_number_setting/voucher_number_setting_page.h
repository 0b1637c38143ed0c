#pragma once
// "Voucher Number Setting": one card per voucher type with its prefix, start number and the
// parts its numbers show, and a live preview of the next number. A card is saved when focus
// leaves one of its fields or one of its switches is flipped; there is no Save button. Opened
// for one voucher type (the entry forms and lists do), it shows only that type's card, or
// every card when the business has none of that type.
//
//   new VoucherNumberSettingPage({.voucherType = "sales_invoice", .title = "Sales Invoice Voucher Setting"});

#include "app/models/entity/voucher_number_setting_list_entity.h"
#include "app/widget/screen/settings/voucher_number_setting/controller/voucher_number_setting_controller.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class BorderTextField;
class CustomSwitch;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class RefreshIndicator;
class TextEditingController;
class WebFormLayout;
namespace bx {
template <typename T>
class Rx;
template <typename T>
class Completer;
} // namespace bx

class VoucherNumberSettingPage : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // The voucher type to show; empty: the route's `voucher_type`, else every type.
        std::optional<QString> voucherType{};
        // Empty: the route's `title`, else "Voucher Number Setting".
        std::optional<QString> title{};
        // The route's arguments; only `voucher_type` and `title` are read.
        QVariantMap arguments{};
    };

    // The six parts a card shows or hides, in the order of the record's keys.
    enum Part { ShowPrefix, ShowYear, ShowVoucherNumber, ShowDocumentNumberDate, ChequeNumber, ChequeDate, kPartCount };

    // Every voucher type under the default title.
    explicit VoucherNumberSettingPage(QWidget* parent = nullptr);
    explicit VoucherNumberSettingPage(Props props, QWidget* parent = nullptr);
    ~VoucherNumberSettingPage() override;

    // "sales_invoice" reads "Sales Invoice".
    static QString _formatVoucherType(const QString& voucherType);
    // "Preview: INV-007-25/26": the prefix while shown, the start number at least three
    // digits, the financial year of `today` while shown.
    static QString previewText(const QString& prefix, const QString& startNumber, bool showPrefix, bool showYear, QDate today);
    // The start number a save sends: the trimmed digits, 1 when there are none.
    static qint64 startNumberOf(const QString& text);

    QString _resolvedTargetVoucherType() const;
    QString _resolvedTitle() const;
    // The records shown: never the two internal types; with a target type its own records,
    // or all when it has none.
    QList<VoucherNumberSettingData> _getFilteredSettings() const;

    // Sends the card of `settingId` when it differs from the loaded record.
    void _autoSave(qint64 settingId);
    // Leaves the page once the saves it started have been answered; a field that has focus
    // is left (and so saved) first.
    void leave();

    // The parts, for tests.
    VoucherNumberSettingController* controller() const { return m_ctrl; }
    WebFormLayout* frame() const { return m_frame; }
    RefreshIndicator* refreshIndicator() const { return m_refresh; }
    QWidget* spinner() const { return m_spinner; }
    QLabel* emptyLabel() const { return m_empty; }
    QWidget* cardOf(qint64 settingId) const;
    QList<QWidget*> cards() const;
    BorderTextField* prefixField(qint64 settingId) const;
    BorderTextField* startNumberField(qint64 settingId) const;
    CustomSwitch* switchOf(qint64 settingId, Part part) const;
    QLabel* previewOf(qint64 settingId) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct CardState {
        QPointer<TextEditingController> prefix;
        QPointer<TextEditingController> startNumber;
        std::array<std::shared_ptr<bx::Rx<bool>>, kPartCount> on{};
        std::array<std::shared_ptr<bx::Rx<bool>>, kPartCount> locked{};
    };

    void _initControllers(const QList<VoucherNumberSettingData>& settings);
    void showSettings();
    QWidget* buildCard(const VoucherNumberSettingData& setting);
    QWidget* buildSwitch(qint64 id, Part part, const QString& caption, bool lockedToo);
    void flip(qint64 id, Part part, bool on);
    void focusFirstField();

    Props m_props;
    QPointer<VoucherNumberSettingController> m_ctrl;
    QHash<qint64, CardState> m_states;
    // The saves started here, so that leaving waits for their answers.
    QList<std::shared_ptr<bx::Completer<bool>>> m_saves;
    // Connections that must not outlive the page's own members.
    QObject* m_guard = nullptr;
    WebFormLayout* m_frame = nullptr;
    RefreshIndicator* m_refresh = nullptr;
    QWidget* m_spinner = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_cardsHolder = nullptr;
    QVBoxLayout* m_cardsColumn = nullptr;
    QHash<qint64, QWidget*> m_cards;
    QList<QWidget*> m_cardOrder;
    QString m_shape;
    bool m_focused = false;
    bool m_leaving = false;
};
