#pragma once
// The narrow-window card of an entry, a ledger row or a report row, in three forms: normal
// (title line, subtitle and description beside pairs 1 to 4), stacked (title over pairs 1 to
// 6 in a sideways row, with a footnote chip) and entry (top line with the menu, title, tags and
// the amount). Lists draw it through CardListView, one card for every row: setProps() fills it.

#include "app/widget/screen/account/widgets/generic_action_menu.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class GenericAccountMobileCard : public QWidget {
    Q_OBJECT
public:
    struct Pair {
        std::optional<QString> label{};
        std::optional<QString> value{};
    };
    struct Props {
        QWidget* leading = nullptr; // taken
        QString title;
        QWidget* titleTag = nullptr; // entry form only; taken
        std::optional<QString> subtitle{};
        QWidget* subtitleTag = nullptr; // entry form only; taken
        std::optional<QString> description{};
        std::array<Pair, 6> pairs{}; // label1/value1 ... label6/value6
        bool isStacked = false;
        bool isEntryLayout = false;
        std::function<void()> onTap{};
        std::function<void()> onEdit{};
        std::function<void()> onDelete{};
        std::function<void()> onView{};
        QList<GenericActionItem> menuItems{};
        QString editLabel = QStringLiteral("Edit");
        QString viewLabel = QStringLiteral("View PDF");
        std::optional<QString> badgeText{};
        std::optional<QColor> badgeColor{};
        std::optional<QString> amountText{};
        std::optional<QColor> amountColor{};
        std::optional<QString> typeLabel{};
        std::optional<QColor> typeColor{};
        std::optional<QString> dateText{};
        std::optional<QString> numberText{};
        std::optional<QString> footnote{};
        // Stacked form: the pairs two to a line, sharing the card's width, instead of one
        // sideways row (a card drawn in a list cannot be scrolled).
        bool pairsShareWidth = false;
    };
    enum class Form { Normal, Stacked, Entry };

    // What a label-value pair shows: the value (empty for blank or "-") in its chip colours.
    struct AmountLook {
        QString text;
        QColor ground;
        QColor ink;
        double number = 0;
    };

    static constexpr QRgb kMissingText = 0xFF9CA3AF;
    static constexpr QRgb kSubtleText = 0xFF6B7280;
    static constexpr QRgb kNegativeInk = 0xFFF04319;
    static constexpr QRgb kNegativeGround = 0xFFFEF2F2;
    static constexpr QRgb kRule = 0xFFE5E7EB;

    explicit GenericAccountMobileCard(QWidget* parent = nullptr);
    explicit GenericAccountMobileCard(Props props, QWidget* parent = nullptr);

    void setProps(Props props);
    const Props& props() const { return m_props; }
    Form form() const;
    bool hasActions() const;
    // The pill's text and colour: the type label in `typeColor`, else the badge in `badgeColor`,
    // falling back to `amountColor`, then grey.
    static std::pair<QString, QColor> pillOf(const Props& props);
    // The digits, "." and "-" of the value read as a number (0 when that fails), the ledger
    // colours of the label, and a negative balance, closing or opening in red on light red.
    static AmountLook amountLook(const QString& label, const std::optional<QString>& value);
    GenericActionMenu* actionMenu() const { return m_menu; }
    // The top line, absent when it would show nothing.
    QWidget* topSection() const { return m_top; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    QWidget* _buildNormalLayout();
    QWidget* _buildStackedLayout();
    QWidget* _buildEntryLayout();
    QWidget* _buildTopSection(bool withMenu);
    QWidget* _buildAmountColumn(const QString& label, const std::optional<QString>& value, bool isExpanded = true);
    GenericActionMenu* buildMenu();
    QLabel* textLine(const QString& text, QColor color, qreal size, int weight, const QString& name, int lines = 1);

    Props m_props;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_top = nullptr;
    GenericActionMenu* m_menu = nullptr;
};
