#pragma once
// The header every desktop page starts with: an optional "Back to List" link, the breadcrumb
// trail joined by chevrons, the page title in bold, and an optional view at the right end
// (aligned with the bottom of the title). Without its own back action the header offers the
// default one when the page was opened from a dashboard (route arguments `show_back_to_list`
// or `from_dashboard` true): back one page, then the sidebar marks `parent_route` again.
//
//   auto* header = new WebPageHeader({.title = "Cash Report", .breadcrumbs = WebScreenTitles::getReportBreadcrumbs("Cash Report"),
//                                     .onBack = [] { AppNavigation::back(); }}, this);

#include <QStringList>
#include <QWidget>
#include <functional>

class BackToListButton;
class QHBoxLayout;
class QLabel;

class WebPageHeader : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        QStringList breadcrumbs{};
        std::function<void()> onBack{};
        // Runs for a tap on any crumb but the last.
        std::function<void()> onBreadcrumbTap{};
        QWidget* trailing = nullptr; // taken
    };

    static constexpr int kBackGap = 12;
    static constexpr int kCrumbGap = 6;
    static constexpr int kTitleGap = 6;

    // Reads the route arguments of the page being built (or the current one) for the default
    // back action, so build it with its page.
    explicit WebPageHeader(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    // The back action in use (the page's or the default one); empty without one.
    const std::function<void()>& backAction() const { return m_back; }
    BackToListButton* backButton() const { return m_backButton; }
    QLabel* titleLabel() const { return m_title; }
    // The crumb labels in order.
    QList<QLabel*> crumbLabels() const { return m_crumbs; }

private:
    void resolveBackAction();

    Props m_props;
    std::function<void()> m_back;
    BackToListButton* m_backButton = nullptr;
    QLabel* m_title = nullptr;
    QList<QLabel*> m_crumbs;
};
