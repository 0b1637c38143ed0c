#pragma once
// The "more" button of cards and rows: a three-dot button (tooltip "Actions") whose pop-up
// lists the view entry, "WhatsApp Share", the caller's extra entries, the edit entry and
// "Delete", each only when its action is given; a choice runs that action.

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

class QMenu;

struct GenericActionItem {
    QString label;
    QString value; // the caller's key; the menu does not use it
    std::optional<QString> icon{}; // a Material icon name
    std::optional<QString> imageAsset{};
    QColor color{};
    std::function<void()> onTap{};
};

class GenericActionMenu : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        std::function<void()> onView{};
        QString viewLabel{};
        std::function<void()> onWhatsAppShare{};
        QList<GenericActionItem> extraItems{};
        std::function<void()> onEdit{};
        QString editLabel{};
        std::function<void()> onDelete{};
    };
    struct Entry {
        QString label;
        QString value;
    };
    static constexpr qreal kIconSize = 18;

    explicit GenericActionMenu(Props props, QWidget* parent = nullptr);

    // The entries in menu order, with the values a choice reports.
    QList<Entry> entries() const;
    // Runs the entry with `value`; false when there is none.
    bool choose(const QString& value);
    // The pop-up as it would open (the caller owns it).
    QMenu* buildMenu(QWidget* parent) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openMenu();

    Props m_props;
};
