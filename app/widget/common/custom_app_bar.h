#pragma once
// The page bar of narrow windows: a flat white bar with a back arrow, a bold title and
// actions. On desktop windows (unless forced) it is an empty bar of no height, because the
// desktop shell shows its own page header; it switches whenever its window crosses the
// breakpoint. When the whole title does not fit beside the actions, the actions take a row of
// their own under it, so neither is cut.
//
//   layout->addWidget(customAppBar(this, "Contact Us"));
//   layout->addWidget(customAppBar(this, "Order Report", {.showBackButton = false}));

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

struct CustomAppBarOptions {
    QList<QWidget*> actions{};
    bool centerTitle = true;
    bool forceShowOnWeb = false;
    // Replaces the whole back handling when given.
    std::function<void()> onBackPressed{};
    bool showBackButton = true;
    // Shown instead of the title text; the bar takes it over.
    QWidget* titleWidget = nullptr;
};

class CustomAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;
    static constexpr int kLeadingWidth = 56;
    static constexpr int kBackIconSize = 18;
    static constexpr int kTitleSpacing = 16;
    // The row the actions move to when the title needs the bar's width, under the title.
    static constexpr int kActionsRowHeight = 44;

    CustomAppBar(const QString& title, CustomAppBarOptions options, QWidget* parent = nullptr);

    // True while the bar is the empty desktop bar.
    bool isCollapsed() const { return m_collapsed; }
    // True while the actions sit in their own row under the title.
    bool actionsBelowTitle() const { return m_actionsBelow; }
    QString title() const { return m_title; }
    QAbstractButton* backButton() const { return m_back; }
    QWidget* titleWidget() const { return m_titleWidget; }

    // The back arrow's action: `onBackPressed` alone when given; otherwise the nearest
    // navigator pops, and when it has nothing to pop, goHome().
    void pressBack();

    // What leaves a page that has nothing to pop to. The default opens the home route of the
    // stored login type on the root navigator; the application core installs its own.
    using GoHomeHandler = std::function<void(QWidget* context)>;
    static GoHomeHandler setGoHomeHandler(GoHomeHandler handler);
    static void goHome(QWidget* context);
    // "/garage" for "garage" and so on; empty for an unknown type.
    static QString roleHomeRoute(const QString& loginType);

    QSize sizeHint() const override;
    // The back button and the title as narrow as it can be (the built-in title ends in an
    // ellipsis) or the actions whole, whichever is wider: a long title never makes a phone-wide
    // page wider.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateMode();
    void place();
    // Whether at `width` the whole title leaves no room for the actions beside it.
    bool actionsNeedOwnRow(int width) const;

    QString m_title;
    CustomAppBarOptions m_options;
    QAbstractButton* m_back = nullptr;
    QWidget* m_titleWidget = nullptr;
    QWidget* m_actions = nullptr;
    bool m_collapsed = false;
    bool m_actionsBelow = false;
};

// The page bar for `context` (its parent).
CustomAppBar* customAppBar(QWidget* context, const QString& title, CustomAppBarOptions options = {});
