#pragma once
// The desktop breakpoint and the width ladders of dialogs and page content. Every width is in
// logical pixels of the window the asking widget is shown in, read afresh on each call; the
// *ForWidth forms are the same rules as pure functions of a window width.

#include <QColor>
#include <QMargins>
#include <optional>

class QWidget;

class ResponsiveHelper {
public:
    static constexpr qreal kDesktopBreakpoint = 760;

    static bool isWebDesktopForWidth(qreal windowWidth) { return windowWidth >= kDesktopBreakpoint; }
    static bool isNarrowForWidth(qreal windowWidth) { return !isWebDesktopForWidth(windowWidth); }
    static qreal getDialogWidthForWidth(qreal windowWidth);
    static qreal getMaxScreenWidthForWidth(qreal windowWidth);

    // Width of the window `context` is in (its own width when it is a window); 0 without one.
    static qreal windowWidth(const QWidget* context);
    static bool isWebDesktop(const QWidget* context) { return isWebDesktopForWidth(windowWidth(context)); }
    static bool isNarrow(const QWidget* context) { return isNarrowForWidth(windowWidth(context)); }
    static qreal getDialogWidth(const QWidget* context) { return getDialogWidthForWidth(windowWidth(context)); }
    static qreal getMaxScreenWidth(const QWidget* context) { return getMaxScreenWidthForWidth(windowWidth(context)); }

    // The page content frame (a ResponsiveContainer, child of `context`): as wide as it is
    // given, filled with `backgroundColor`; `child` sits inside `padding`, capped at
    // getMaxScreenWidth and centred at the top unless `fullWidth`.
    static QWidget* wrapWithResponsiveContainer(QWidget* child, QWidget* context,
                                                std::optional<QColor> backgroundColor = std::nullopt,
                                                bool fullWidth = false, QMargins padding = {});
};
