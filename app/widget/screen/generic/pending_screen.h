#pragma once
// The frame of a shell tab whose own screen is not built yet: its title and one line saying
// so, with a scroll position and a reload that the shells can already call.

#include <QCoro/QCoroFwd>
#include <QWidget>

class QScrollArea;

class PendingScreen : public QWidget {
    Q_OBJECT
public:
    PendingScreen(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void scrollToTop();
    // Nothing to load yet; counted so the shells' refresh can be followed.
    QCoro::Task<void> refresh();
    int refreshCount() const { return m_refreshes; }

private:
    QString m_title;
    QScrollArea* m_scroll = nullptr;
    int m_refreshes = 0;
};
