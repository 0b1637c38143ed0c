// The voucher routes' page until their entry list is built: the route's title and one button
// that opens a new entry of the route's type.

#include "app/pages/app_pages.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/screen/generic/web_page_header.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "platform/state/async.h"

#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QWidget* entryRoutePage(const QString& route, const QVariantMap& values)
{
    auto* page = new QWidget;
    // A plain child widget does not paint its palette's window colour unless this is on.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    page->setPalette(palette);
    // A missing key gives an empty string, so an absent and an empty listTitle both fall back to
    // the route's placeholder title.
    const QString title = values.value(QStringLiteral("listTitle")).toString().isEmpty() ? AppPages::placeholderTitle(route)
                                                                                          : values.value(QStringLiteral("listTitle")).toString();
    page->setProperty("pageTitle", title);
    const QString label = values.value(QStringLiteral("typeLabel")).toString();
    const QVariant formTitle = values.value(QStringLiteral("formTitle"));
    // A missing value or an object of another class gives null. The weak pointer also turns null
    // if the controller is deleted while the page is open, and _handleGenericEntryNav then returns
    // without opening a form.
    const QPointer<GenericEntryController> controller = qobject_cast<GenericEntryController*>(values.value(QStringLiteral("controller")).value<QObject*>());

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // One way out shared by the app bar, the web header and Escape. The navigation is a coroutine,
    // and these callbacks cannot wait for it, so it is started detached.
    const auto leave = [page] { bx::startDetached(AppNavigation::popOrGoHome(page), QStringLiteral("leave a voucher page")); };
    layout->addWidget(customAppBar(page, title, {.onBackPressed = leave}));
    auto* header = new WebPageHeader({.title = title, .breadcrumbs = QStringList{QStringLiteral("Transaction"), title}, .onBack = leave}, page);
    header->setObjectName(QStringLiteral("voucherRouteHeader"));
    header->setContentsMargins(24, 24, 24, 0);
    layout->addWidget(header);
    const auto followWidth = [page, header] { header->setVisible(ResponsiveHelper::isWebDesktop(page)); };
    new WindowWidthWatcher(page, followWidth);
    // Sets the header for the starting width; the watcher holds the same rule for later changes.
    followWidth();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    // Escape works while the focus is in this page or its children, so it does not fire for a page
    // elsewhere in the same window.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, page, leave);

    auto* body = new QWidget(page);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 32, 24, 24);
    column->setSpacing(16);
    auto* note = new QLabel(QStringLiteral("The list of entries is not available yet."), body);
    note->setObjectName(QStringLiteral("voucherRouteNote"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(note);
    // An empty title is passed on as none, which lets the form choose its own; an empty string
    // would be shown as the title.
    const std::optional<QString> givenTitle = formTitle.isValid() && !formTitle.toString().isEmpty() ? std::optional(formTitle.toString()) : std::nullopt;
    // The missing entry makes the form open as a new one. The page goes along as context, since
    // its width decides which navigator receives the form.
    auto* add = new NormalButton({.onPressed = [controller, givenTitle, page] {
                                      bx::startDetached(AppPages::_handleGenericEntryNav(std::nullopt, controller, givenTitle, page),
                                                        QStringLiteral("open a new entry"));
                                  },
                                  .text = QStringLiteral("Add ") + label + QStringLiteral(" Entry")},
                                 body);
    add->setObjectName(QStringLiteral("addEntryButton"));
    add->setMaximumWidth(360);
    // The stretches of 1 here and 2 below share the spare height: with 300 pixels left, 100 go
    // above the note and 200 under the button.
    column->addStretch(1);
    column->addWidget(note);
    column->addWidget(add, 0, Qt::AlignHCenter);
    column->addStretch(2);
    layout->addWidget(body, 1);
    return page;
}

// Returns a value only so that it can initialise a constant at namespace scope, which is what
// makes it run.
bool registerVoucherRoutes()
{
    for (const char* route : {"/salesEntry", "/estimateSaleEntry", "/purchaseEntry", "/estimatePurchaseEntry", "/creditNote", "/creditNoteWithStock",
                              "/creditNoteWithoutStock", "/debitNote", "/debitNoteWithStock", "/debitNoteWithoutStock", "/expenseEntry",
                              "/gstExpenseEntry", "/cashEntry", "/bankEntry", "/journalEntry"}) {
        const QString name = QString::fromLatin1(route);
        // The name is captured by copy because the builder runs long after this loop has ended.
        AppPages::registerScreen(name, [name](const QVariantMap& values) { return entryRoutePage(name, values); });
    }
    return true;
}

// Kept for its initialiser: the routes are registered while this file's globals are set up, so
// registerScreen must already work at that point.
const bool kVoucherRoutes = registerVoucherRoutes();

} // namespace
