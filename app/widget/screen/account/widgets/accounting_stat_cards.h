#pragma once
// The statistic strip above accounting lists and reports, and the one small statistic card every
// accounting screen builds its totals with.
//
//   auto* card = AccountingStatCards::buildStatCard(QColor(0xFF2563EB), "account_balance_wallet_outlined",
//                                                   "Total Amount", c->listTotalAmount.peek());
//   auto* strip = new AccountingStatCards({.controller = c});          // the entry list's totals
//   auto* row = new AccountingStatCards({.cards = QList<QWidget*>{card}}); // ready-made cards
//
// The strip lays its cards out by the width it gets: from 700 px they wrap, 260 wide; narrower
// they scroll sideways, 155 wide, when forced or when there are three or more, else share it.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedLabel;
class MaterialIconView;
class QLabel;
class QTimer;

// One statistic: the caption with its icon, and the value under it in the accent colour.
class AccountingStatCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QColor color;
        QString icon;  // a Material icon name
        QString label;
        QString value; // as the totals hold it
        bool isSelected = false;
        std::function<void()> onTap{};
        QString tooltip{};
        // A count whose caption reads like money ("Total Jobs"): never written as currency.
        bool isCount = false;
    };
    static constexpr int kTooltipDelayMs = 300;

    explicit AccountingStatCard(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    QString labelText() const;
    // The value as written on the card.
    QString valueText() const;
    bool showsFilteredBadge() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Props m_props;
    ElidedLabel* m_label = nullptr;
    QLabel* m_badge = nullptr;
    ElidedLabel* m_value = nullptr;
    QTimer* m_tip = nullptr;
    bool m_hovered = false;
    bool m_pressed = false;
};

class AccountingStatCards : public QWidget {
    Q_OBJECT
public:
    struct Props {
        // The list whose totals give the cards; `cards` win over it.
        QPointer<GenericEntryController> controller{};
        // Ready-made cards, taken.
        std::optional<QList<QWidget*>> cards{};
        // Narrow windows always get the sideways row.
        bool forceScroll = false;
    };

    enum class Layout { None, Wrap, Scroll, Share };
    static constexpr int kWrapFrom = 700;
    static constexpr int kWrapCardWidth = 260;
    static constexpr int kWrapGap = 12;
    static constexpr int kScrollCardWidth = 155;
    static constexpr int kScrollGap = 8;
    static constexpr int kShareGap = 10;

    explicit AccountingStatCards(Props props, QWidget* parent = nullptr);

    // One card (see AccountingStatCard).
    static AccountingStatCard* buildStatCard(QColor color, QString icon, QString label, QString value, bool isSelected = false,
                                             std::function<void()> onTap = {}, QString tooltip = {});
    // The value as a card writes it: leading characters that are neither digits, "-" nor "."
    // and every "," dropped; a number with two decimals when it has a fraction, else none; the
    // text itself when it does not read; as currency when the label names money or the value
    // held "₹", "$" or "Rs".
    static QString statCardValueText(const QString& label, const QString& value);

    // The cards shown now, in their order.
    QList<QWidget*> shownCards() const { return m_cards; }
    Layout layoutMode() const { return m_layout; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The height of the highest card, at least the strip's own.
    int cardHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> cardsOfController() const;
    void setCards(QList<QWidget*> cards);
    Layout layoutFor(int width) const;
    void place();
    void fitHeight();

    Props m_props;
    QList<QWidget*> m_cards;
    QWidget* m_holder = nullptr;
    Layout m_layout = Layout::None;
};
