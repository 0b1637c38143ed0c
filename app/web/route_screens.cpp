/*
 * Keeps a process-wide table from route name to screen builder and turns a route name into a
 * widget: the registered screen when there is one, otherwise a pending page built here. Features
 * fill the table through registerScreen, possibly during static initialisation, so the table is
 * created on first use. A pending page takes its title from the menus, then from a small table of
 * customer pages, then from the words in the route itself.
 */
#include "app/web/route_screens.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

namespace AppPages {

QHash<QString, ScreenBuilder>& screenBuilders()
{
    static QHash<QString, ScreenBuilder> builders;
    return builders;
}

bool registerScreen(const QString& routeName, ScreenBuilder build)
{
    // QHash::insert replaces the value of an existing key, so the last registration for a route
    // wins.
    screenBuilders().insert(routeName, std::move(build));
    return true;
}

QString placeholderTitle(const QString& routeName)
{
    if (const QString title = WebMenuData::titleOfRoute(routeName); !title.isEmpty())
        return title;
    // The customer's own pages, which no desktop menu names: the titles of their top bars.
    static const QHash<QString, QString> customerPages{
        {QStringLiteral("/customerjoblist"), QStringLiteral("Draft Job Card List")},
        {QStringLiteral("/customervechiclelist"), QStringLiteral("Vehicle List")},
    };
    if (const QString title = customerPages.value(routeName); !title.isEmpty())
        return title;
    // A page no menu names reads as words, never as its route: "/quickEntry" is "Quick Entry".
    QString words;
    const QString name = routeName.startsWith(QLatin1Char('/')) ? routeName.mid(1) : routeName;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!c.isLetterOrNumber()) {
            // A run of separators gives one space and a leading one gives none: "/a--b" becomes "A
            // B".
            if (!words.endsWith(QLatin1Char(' ')) && !words.isEmpty())
                words += QLatin1Char(' ');
            continue;
        }
        // A space goes in where a lower-case letter meets a capital, so a run of capitals stays
        // whole: "stockList" gives "Stock List", but "GSTReport" stays "GSTReport".
        if (c.isUpper() && !words.isEmpty() && !words.endsWith(QLatin1Char(' ')) && i > 0 && name.at(i - 1).isLower())
            words += QLatin1Char(' ');
        words += words.isEmpty() || words.endsWith(QLatin1Char(' ')) ? c.toUpper() : c;
    }
    words = words.trimmed();
    // A route without letters or digits, such as "/", leaves no words and falls back to "Page".
    return words.isEmpty() ? QStringLiteral("Page") : words;
}

QWidget* placeholderPage(const QString& routeName)
{
    // A page pushed by name whose feature registered its screen opens that screen.
    if (const ScreenBuilder build = screenBuilders().value(routeName))
        return build({});
    // Made without a parent, so whoever receives the page must place it in a window or delete it.
    auto* page = new QWidget;
    page->setObjectName(routeName);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    page->setPalette(palette);
    const QString title = placeholderTitle(routeName);
    page->setProperty("pageTitle", title);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A page that is not built yet still lets the user leave it at every width: the page bar's
    // back arrow on narrow windows, "Back to List" in the desktop header, Escape and Alt+Left.
    const auto leave = [page] { bx::startDetached(AppNavigation::popOrGoHome(page), QStringLiteral("leave a pending page")); };
    CustomAppBar* bar = customAppBar(page, title, {.onBackPressed = leave});
    layout->addWidget(bar);
    auto* header = new WebPageHeader({.title = title, .onBack = leave}, page);
    header->setObjectName(QStringLiteral("placeholderHeader"));
    header->setContentsMargins(24, 24, 24, 0);
    layout->addWidget(header);
    // Run once by hand below as well, so the header starts in the right state before a width
    // change is reported.
    const auto followWidth = [page, header] { header->setVisible(ResponsiveHelper::isWebDesktop(page)); };
    new WindowWidthWatcher(page, followWidth);
    followWidth();
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(key, page);
        // Such a shortcut fires while the page or one of its children has the focus, which is why
        // the page accepts focus and takes it when shown.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, page, leave);
    }
    page->setFocusPolicy(Qt::StrongFocus);
    // Parented to the page, so it is deleted with it. The filter returns false to let the show
    // event go on to the page.
    class FocusOnShow final : public QObject {
    public:
        explicit FocusOnShow(QWidget* page) : QObject(page) { page->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                static_cast<QWidget*>(watched)->setFocus();
            return false;
        }
    };
    new FocusOnShow(page);

    auto* body = new QWidget(page);
    body->setObjectName(QStringLiteral("placeholderBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 32, 24, 24);
    column->setSpacing(8);
    auto* note = new QLabel(QStringLiteral("This feature is not available yet."), body);
    note->setObjectName(QStringLiteral("placeholderNote"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(note);
    column->addStretch(1);
    column->addWidget(note);
    // With one share of stretch above and two below, the note sits a third of the way down the
    // free space.
    column->addStretch(2);
    layout->addWidget(body, 1);
    return page;
}

} // namespace AppPages
