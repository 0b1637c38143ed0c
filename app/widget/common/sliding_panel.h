#pragma once
// A card's panel that slides open under it, and the rule that among the cards of one list only
// one such panel is open: opening one closes the other.

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QVariantAnimation;
class QWidget;

class OneOpenPanel {
public:
    // `close` shuts card `id`'s panel; it runs when another card opens its own.
    void add(const QString& id, std::function<void()> close);
    // The card leaves the list.
    void remove(const QString& id);
    // Card `id` opens its panel: the one open until now closes first.
    void opening(const QString& id);
    void closed(const QString& id);

    const std::optional<QString>& openId() const { return m_open; }
    int size() const { return int(m_closers.size()); }

private:
    QMap<QString, std::function<void()>> m_closers;
    std::optional<QString> m_open;
};

// The panel's height animation; `hidden` runs once a closing slide has ended and the panel is hidden.
class PanelSlide : public QObject {
public:
    PanelSlide(QWidget* panel, int maxHeight, int durationMs, std::function<void()> hidden);

    // Slides toward open or closed from where the panel stands now.
    void slide(bool open);

private:
    QWidget* m_panel;
    int m_maxHeight;
    bool m_open = false;
    QVariantAnimation* m_animation;
};
