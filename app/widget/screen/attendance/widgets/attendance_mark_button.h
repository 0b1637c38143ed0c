#pragma once
// The check-in and check-out button (of a staff row, or the employee's own): green to check in, red to check out, grey
// while it cannot be pressed, and a small white spinner in place of icon and label while that
// employee's mark is sent. A change of look fades over 200 ms.
//
// The look of each row lives in the list's MarkButtonLooks, not in the button: the narrow list
// paints every row through one card (so one button), and the table builds a new button when
// its row changes; both keep animating from what the user last saw for that row.
//
//   auto* looks = new MarkButtonLooks(screen);
//   auto* b = new AttendanceMarkButton(looks, 8, parent);
//   b->setRow(QStringLiteral("12"), {.checkedIn = true, .enabled = true, .spinning = false});

#include "platform/state/clock.h"

#include <QColor>
#include <QHash>
#include <QPushButton>

class MarkButtonLooks : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;
    static constexpr int kFrameMs = 16;
    static constexpr int kSpinCycleMs = 1400;

    struct Look {
        bool checkedIn = false;
        bool enabled = true;
        bool spinning = false;
        bool operator==(const Look&) const = default;
    };
    // What a row's button shows at this moment.
    struct Frame {
        Look from; // the look faded out
        Look to;   // the look faded in
        qreal progress = 1; // 0..1 of the fade, eased
        QColor background;
        QColor content;
        qreal spinPhase = 0; // 0..1 of the spinner's cycle
    };

    static QColor backgroundOf(const Look& look);
    static QColor contentOf(const Look& look);

    explicit MarkButtonLooks(QObject* parent = nullptr);
    ~MarkButtonLooks() override;

    // Row `key` now looks `look`; a change starts its fade from what it showed. A row seen for
    // the first time shows its look at once.
    void set(const QString& key, const Look& look);
    Frame frame(const QString& key) const;
    // A fade runs or a spinner turns: the buttons are redrawn each frame.
    bool animating() const;

signals:
    // Every frame while animating(), and once after the last fade ends.
    void frameDue();

private:
    struct Entry {
        Look look;
        Look from;
        QColor fromBackground;
        QColor fromContent;
        qint64 startedAt = 0;
        bool fading = false;
    };
    qreal progressOf(const Entry& e) const;
    void schedule();
    void tick();

    QHash<QString, Entry> m_entries;
    bx::Clock* m_clock = nullptr;
    bx::Clock::TimerId m_timer = 0;
};

class AttendanceMarkButton : public QPushButton {
    Q_OBJECT
public:
    AttendanceMarkButton(MarkButtonLooks* looks, int radius, QWidget* parent = nullptr);

    // The button shows row `key` with `look`: its text ("Check In" or "Check Out", kept while it
    // spins for the screen reader) and whether it takes a press.
    void setRow(const QString& key, const MarkButtonLooks::Look& look);
    QString rowKey() const { return m_key; }
    void setLabelPixelSize(int size);
    MarkButtonLooks::Frame frame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintContent(QPainter& p, const MarkButtonLooks::Look& look, const QColor& colour, qreal opacity, qreal phase) const;

    MarkButtonLooks* m_looks;
    int m_radius;
    int m_labelSize = 13;
    QString m_key;
};
