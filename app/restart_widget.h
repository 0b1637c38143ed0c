#pragma once
// The root wrapper that can throw the whole view tree away and build it anew (branch and
// role switches). Permanent controllers, the store and static values survive a restart.

#include <QWidget>
#include <functional>

class RestartWidget : public QWidget {
    Q_OBJECT
public:
    using ChildFactory = std::function<QWidget*()>;

    explicit RestartWidget(ChildFactory childFactory, QWidget* parent = nullptr);

    // Restarts the nearest RestartWidget above `context`; does nothing when there is none.
    static void restartApp(QWidget* context);
    // The one the entry started, for callers that have no widget at hand.
    static RestartWidget* current();

    void restart();
    QWidget* child() const { return m_child; }
    // Changes on every restart (the key under which the tree is built).
    quint64 key() const { return m_key; }

private:
    void build();

    ChildFactory m_childFactory;
    QWidget* m_child = nullptr;
    quint64 m_key = 0;
};
