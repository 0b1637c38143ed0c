#pragma once
// One tile of a menu grid: a rounded tinted box with an icon (or an image) and the title in at
// most two lines under it. A click, Enter or Space runs `onTap`. Without a colour the tile takes
// one of twelve by its title, so a menu looks the same on every start.
//
//   auto* tile = new MenuGridCard({.icon = "receipt_long", .title = "Sales Invoice", .onTap = [] { ... }});

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

class MenuGridCard : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        std::optional<QString> icon{};       // a Material icon name
        std::optional<QString> imageAsset{}; // a resource path; wins over the icon
        QString title{};
        std::function<void()> onTap{};
        std::optional<QColor> color{};
    };

    static constexpr int kBoxSize = 44;
    static constexpr int kIconSize = 22;
    static constexpr int kImageSize = 24;
    static constexpr int kTitleGap = 6;

    explicit MenuGridCard(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    // The tile's colour: the given one, else the palette entry of the title.
    QColor color() const;
    // The palette entry of `title`: the sum of its UTF-16 code units modulo 12.
    static QColor colorForTitle(const QString& title);
    // The title as drawn in `width`: at most two lines, the second elided.
    QStringList titleLines(int width) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
};
