#pragma once
// The "more" button of accounting rows and cards: a three-dot button (tooltip "Actions") whose
// pop-up lists the view entry, "WhatsApp Share", the caller's custom entries, the edit entry and
// "Delete", each only when its action is given; a choice runs that action. An open pop-up counts
// as one open overlay (IframePointerHelper) until it is cancelled or its choice is about to act.

#include <QAbstractButton>
#include <QColor>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <optional>

struct GenericActionItem {
    QString label;
    QString value; // the caller's key (such as "sale_return"); the menu does not use it
    std::optional<QString> icon{}; // a Material icon name
    std::optional<QString> assetPath{}; // an image, drawn tinted instead of the icon
    QColor color{};
    std::function<void()> onTap{};
};

class GenericActionMenu : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        std::function<void()> onEdit{};
        QString editLabel = QStringLiteral("Edit");
        std::function<void()> onWhatsApp{};
        std::function<void()> onDelete{};
        std::function<void()> onView{};
        QString viewLabel = QStringLiteral("View PDF");
        QList<GenericActionItem> customItems{};
        // What the callers pass; the entries are drawn at kIconSize whatever it holds.
        qreal iconSize = 18;
    };
    struct Entry {
        QString label;
        QString value;
    };
    static constexpr qreal kIconSize = 18;
    static constexpr int kEntryHeight = 40;

    explicit GenericActionMenu(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    // The entries in menu order, with the keys a choice reports.
    QList<Entry> entries() const;
    // Runs the entry with key `value`; false when there is none ("custom_x", an index out of
    // range, an unknown key).
    bool choose(const QString& value);
    // The pop-up as it would open (the caller owns it).
    QMenu* buildMenu(QWidget* parent) const;
    // Opens the pop-up under the button; it is shown until a choice or a cancel.
    void openMenu();
    // The same pop-up at a place of the screen (a card painted in a list has no place of its own).
    void openMenuAt(const QPoint& globalPos);
    // Where a menu of this size opens for globalPos, kept inside the window.
    QPoint insideWindow(const QPoint& globalPos, const QSize& menuSize) const;
    QMenu* openedMenu() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
    QPointer<QMenu> m_open;
};
