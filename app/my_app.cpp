/*
 * Sets up the root of the application. apply() sets the process-wide locale, style, palette and
 * font, while the MyApp constructor first registers the long-lived controllers and handlers, then
 * creates the navigator, hands it the route table and opens "/". Pages find those controllers
 * through the registry, so the registrations have to come before the first route.
 */
#include "app/my_app.h"

#include "app/accessnotification/garage_access_controller.h"
#include "app/api/session_redirect.h"
#include "app/controllers/referral_controller.h"
#include "app/controllers/site_settings_controller.h"
#include "app/pages/app_pages.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/utils/helper/share_file_cache.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/pickers/country_picker_sheet.h"
#include "app/widget/style/kit_style.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QApplication>
#include <QInputMethod>
#include <QLocale>
#include <QPalette>
#include <QVBoxLayout>

namespace AppTheme {

void apply()
{
    // Every QLocale built without arguments from here on uses this one instead of the system's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    // First: a new style brings its own palette.
    KitStyle::install();

    // Starts from the style's palette, so roles not set below keep its colours.
    QPalette palette = QApplication::palette();
    const QColor white = AppColors::color(AppColors::white);
    palette.setColor(QPalette::Window, white);
    palette.setColor(QPalette::Base, white);
    palette.setColor(QPalette::AlternateBase, AppColors::color(AppColors::grey50));
    palette.setColor(QPalette::Button, white);
    palette.setColor(QPalette::Highlight, AppColors::color(AppColors::primaryColor));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::WindowText, AppColors::color(AppColors::blackText));
    palette.setColor(QPalette::Text, AppColors::color(AppColors::blackText));
    palette.setColor(QPalette::ButtonText, AppColors::color(AppColors::blackText));
    QApplication::setPalette(palette);
    QApplication::setFont(textStyleW400(AppColors::color(AppColors::blackText), 14).font());
}

} // namespace AppTheme

MyApp::MyApp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("myApp"));
    // Has to precede the first navigation, whose page may look up these controllers.
    initState();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new bx::Navigator(bx::Navigation::RootId, this);
    layout->addWidget(m_navigator);

    // The table must be in place before "/" is looked up by name below.
    bx::Navigation::setRoutes(AppPages::routes());
    // A constructor cannot await the navigation, so it runs detached.
    bx::startDetached(m_navigator->offAllNamed(QStringLiteral("/")), QStringLiteral("open the first route"));
}

void MyApp::initState()
{
    installCountryPickerSheet();
    // Lives for the whole run; a restart finds it registered.
    bx::findOrPut<SiteSettingsController>([] { return new SiteSettingsController; }, {}, true);
    // The returned pointer is the registered instance, which after a restart is the earlier one,
    // so the channel is tied to the controller that pages also find.
    auto* access = bx::findOrPut<GarageAccessController>([] { return new GarageAccessController; }, {}, true);
    bx::findOrPut<ReferralController>([] { return new ReferralController; }, {}, true);
    GarageAccessChannel::install(access);
    ShareFileCache::installHandler();
    // The request layer names no feature: an expired session reaches the clean-up through this.
    SessionRedirect::setExpiryHandler(&SessionCleanup::onSessionExpired);
    // Nothing to hide on a desktop without an on-screen keyboard, but an input method may show one.
    if (QInputMethod* input = QGuiApplication::inputMethod())
        input->hide();
}
