#pragma once
// The frame of pages with a fixed navigation panel beside their content: on white, the page
// header (inset by `contentInsets`), then the side panel's card (`sidePanelWidth` wide) and
// the content taking the rest of the width, both the full height. Without a side panel the
// content has the whole width.

#include <QMargins>
#include <QStringList>
#include <QWidget>
#include <functional>

class WebPageHeader;

class WebSplitLayout : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        QStringList breadcrumbs{};
        QWidget* sidePanel = nullptr; // taken, like the content
        QWidget* content = nullptr;   // required
        int sidePanelWidth = 280;
        QMargins contentInsets{24, 20, 24, 20};
        std::function<void()> onBreadcrumbTap{};
        std::function<void()> onBack{};
    };

    explicit WebSplitLayout(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    WebPageHeader* pageHeader() const { return m_header; }
    // The card around the side panel; null without one.
    QWidget* sideCard() const { return m_sideCard; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Props m_props;
    WebPageHeader* m_header = nullptr;
    QWidget* m_sideCard = nullptr;
};
