#pragma once
// Looks at a window the way a person does and lists what is wrong on it: a label or button
// whose text is cut (too wide or too tall for it, or clipped by its parent) or elided with no
// way to read the whole text, a widget drawn outside the window or over a sibling that its
// own layout placed, a text that is a route name ("/cashEntry"), and a scroll bar or focus
// frame in Qt's default look instead of the kit's.
//
//   const QStringList found = screen_check::findings(host.get());
//   EXPECT_TRUE(found.isEmpty()) << screen_check::report("home at 390", found);

#include "app/utils/navigation/app_navigation.h"
#include "app/widget/style/kit_style.h"
#include "platform/navigation/navigation.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyleOptionSlider>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <string>

namespace screen_check {

// Findings on widgets that other work mends (the list of cut and clipped texts another change
// owns), by "kind objectName": reported as known, not failed.
inline const QStringList& knownElsewhere()
{
    static const QStringList known{};
    return known;
}

namespace detail {

inline QString nameOf(const QWidget* w)
{
    QString path;
    int named = 0;
    for (const QWidget* p = w; p && named < 3; p = p->parentWidget()) {
        if (p->objectName().isEmpty())
            continue;
        path = path.isEmpty() ? p->objectName() : p->objectName() + QStringLiteral(" < ") + path;
        ++named;
        if (p == w)
            path = QStringLiteral("%1 (%2)").arg(p->objectName(), QString::fromLatin1(p->metaObject()->className()));
    }
    if (w->objectName().isEmpty())
        path = QStringLiteral("unnamed %1 in %2").arg(QString::fromLatin1(w->metaObject()->className()), path);
    return path;
}

// Whether `w` sits in the scrolled content of a scroll area: being clipped by its viewport, or
// reaching past the window there, is scrolling, not a fault.
inline bool inScrolledContent(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return true;
    }
    return false;
}

// `w`'s rectangle in window coordinates as its ancestors up to a scroll viewport let it show.
inline QRect shownRect(const QWidget* w, const QWidget* window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            break;
        r = r.intersected(QRect(p->mapTo(window, QPoint(0, 0)), p->size()));
        if (p == window)
            break;
    }
    return r;
}

// Qt's elision ends a text in "…"; three dots are a message's own ("Loading...").
inline bool isElided(const QString& text) { return text.endsWith(QChar(0x2026)); }

inline bool namesRoute(const QString& text)
{
    static const QRegularExpression route(QStringLiteral("^/[A-Za-z][A-Za-z0-9_]*"));
    const QRegularExpressionMatch m = route.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(0);
    return bx::Navigation::findRoute(name) || AppNavigation::nestedRoutes().contains(name);
}

// The labels and buttons whose text does not fit them.
inline void checkText(const QWidget* w, const QWidget* window, QStringList& out)
{
    QString text;
    int available = 0;
    int availableHeight = 0;
    bool wraps = false;
    bool rich = false;
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text();
        const int inset = 2 * label->margin() + (label->indent() > 0 ? label->indent() : 0);
        available = label->contentsRect().width() - inset;
        availableHeight = label->contentsRect().height() - 2 * label->margin();
        wraps = label->wordWrap();
        rich = label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text();
        const auto* tool = qobject_cast<const QToolButton*>(w);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        // Beside the text, the icon takes its width; above it, none.
        const bool iconBeside = !button->icon().isNull() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
        available = button->width() - (iconBeside ? button->iconSize().width() : 0);
        availableHeight = button->height();
    } else {
        return;
    }
    // A button's "&" marks its shortcut letter; "&&" draws one "&".
    if (qobject_cast<const QAbstractButton*>(w))
        text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    if (text.trimmed().isEmpty())
        return;
    const QString name = nameOf(w);
    if (namesRoute(text))
        out << QStringLiteral("route name: %1 shows \"%2\"").arg(name, text);
    if (isElided(text) && w->toolTip().isEmpty() && !w->property("ellipsisRule").toBool())
        out << QStringLiteral("elided: %1 shows \"%2\" with no tooltip of the whole text").arg(name, text);
    // A button that paints itself (tiles, rows) lays its text out its own way; only the ones Qt
    // draws on one line are measured.
    const bool qtDrawnButton = qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
    if (rich || (qobject_cast<const QAbstractButton*>(w) && !qtDrawnButton))
        return;
    const QFontMetrics fm(w->font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (wraps) {
            for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, fm.horizontalAdvance(word));
        } else {
            widest = std::max(widest, fm.horizontalAdvance(line));
        }
    }
    // A control that shows less than its text and offers the whole as its tooltip (an icon rail,
    // an elided title) follows an ellipsis rule.
    const bool wholeInTooltip = w->toolTip() == text;
    if (widest > available + 1 && !wholeInTooltip)
        out << QStringLiteral("cut: %1 needs %2 px for \"%3\", has %4").arg(name).arg(widest).arg(text).arg(available);
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const int needed = wraps ? label->heightForWidth(label->width()) - 2 * label->margin() : lines * fm.height();
        if (needed > 0 && needed > availableHeight + 2 && label->minimumHeight() != label->maximumHeight())
            out << QStringLiteral("cut: %1 needs %2 px of height for \"%3\", has %4").arg(name).arg(needed).arg(text).arg(availableHeight);
        else if (needed > 0 && needed > availableHeight + 2)
            out << QStringLiteral("cut: %1 is fixed at %2 px of height, \"%3\" needs %4").arg(name).arg(availableHeight).arg(text).arg(needed);
    }
    // Clipped by a parent that is not a scroll viewport.
    const QRect shown = shownRect(w, window);
    const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
    if (!shown.isEmpty() && (shown.width() + 1 < whole.width() || shown.height() + 1 < whole.height()))
        out << QStringLiteral("cut by its parent: %1 shows %2x%3 of %4x%5 (\"%6\")")
                   .arg(name)
                   .arg(shown.width())
                   .arg(shown.height())
                   .arg(whole.width())
                   .arg(whole.height())
                   .arg(text);
}

inline void collectLayoutWidgets(const QLayout* layout, QList<QWidget*>& out)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget())
            out << w;
        else if (QLayout* inner = item->layout())
            collectLayoutWidgets(inner, out);
    }
}

// Siblings that one layout placed over each other.
inline void checkOverlaps(const QWidget* parent, QStringList& out)
{
    const QLayout* layout = parent->layout();
    if (!layout || qobject_cast<const QStackedLayout*>(layout))
        return;
    QList<QWidget*> placed;
    collectLayoutWidgets(layout, placed);
    QList<QWidget*> shown;
    for (QWidget* w : placed)
        if (w->isVisible() && w->width() > 0 && w->height() > 0 && w->parentWidget() == parent)
            shown << w;
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect both = shown[i]->geometry().intersected(shown[j]->geometry());
            if (both.width() > 1 && both.height() > 1)
                out << QStringLiteral("overlap: %1 and %2 cover %3x%4 of each other")
                           .arg(nameOf(shown[i]), nameOf(shown[j]))
                           .arg(both.width())
                           .arg(both.height());
        }
    }
}

inline void checkChrome(const QWidget* w, QStringList& out)
{
    if (auto* bar = qobject_cast<const QScrollBar*>(w)) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        option.subControls = QStyle::SC_All;
        const bool arrows = !bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar).isEmpty() ||
                            !bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar).isEmpty();
        if (!KitStyle::isKitStyle(bar->style()) || arrows)
            out << QStringLiteral("native scroll bar: %1%2").arg(nameOf(w), arrows ? QStringLiteral(" with arrow buttons") : QString());
    }
    if (qobject_cast<const QFocusFrame*>(w))
        out << QStringLiteral("native focus frame: %1").arg(nameOf(w));
    if (w == QApplication::focusWidget() && !KitStyle::isKitStyle(w->style()))
        out << QStringLiteral("focus without the kit's ring: %1").arg(nameOf(w));
}

} // namespace detail

// Every fault on the visible widgets of `window`, one line each, naming the widget.
inline QStringList findings(QWidget* window)
{
    QStringList out;
    if (!window)
        return out;
    const QRect frame = window->rect();
    // Under an open dialog or sheet the page is dimmed and out of reach: the overlay is what
    // the user looks at.
    QWidget* top = window;
    for (QObject* child : window->children()) {
        auto* overlay = qobject_cast<QWidget*>(child);
        if (overlay && overlay->isVisible() &&
            (overlay->objectName() == QLatin1String("dialogBarrier") || overlay->objectName() == QLatin1String("bottomSheetBarrier")))
            top = overlay;
    }
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window || w->width() <= 0 || w->height() <= 0)
            continue;
        const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!detail::inScrolledContent(w, window) && !frame.contains(whole))
            out << QStringLiteral("outside the window: %1 at %2,%3 %4x%5 in a %6x%7 window")
                       .arg(detail::nameOf(w))
                       .arg(whole.x())
                       .arg(whole.y())
                       .arg(whole.width())
                       .arg(whole.height())
                       .arg(frame.width())
                       .arg(frame.height());
        detail::checkText(w, window, out);
        detail::checkOverlaps(w, out);
        detail::checkChrome(w, out);
    }
    out.removeDuplicates();
    return out;
}

// The findings not on the list of those other work mends.
inline QStringList unexpected(const QStringList& found)
{
    QStringList out;
    for (const QString& line : found) {
        bool known = false;
        for (const QString& entry : knownElsewhere()) {
            const QString kind = entry.section(QLatin1Char(' '), 0, 0);
            const QString name = entry.section(QLatin1Char(' '), 1);
            if (line.startsWith(kind) && line.contains(name))
                known = true;
        }
        if (!known)
            out << line;
    }
    return out;
}

inline std::string report(const QString& where, const QStringList& found)
{
    return (QStringLiteral("screen check on %1 found %2:\n  ").arg(where).arg(found.size()) + found.join(QStringLiteral("\n  "))).toStdString();
}

} // namespace screen_check
