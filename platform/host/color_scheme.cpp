/*
 * Finds out whether the desktop prefers dark and marks window frames to match. A
 * DesktopColorScheme starts from the GTK hints, which it reads synchronously, then subscribes to
 * the settings portal and asks it for the current value. Portal answers arrive later through the
 * event loop and take precedence over the hint, with changed() telling listeners to read
 * prefersDark() again. Applying a scheme to a window is separate and keeps no state here beyond
 * the cached X11 atoms.
 */
#include "platform/host/color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define BX_HAVE_XCB 1
#endif

namespace bx {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal answers 1 for dark, 2 for light, 0 for no preference.
std::optional<bool> fromPortalValue(const QVariant& value)
{
    // The value can arrive wrapped in one or more D-Bus variants, so they are peeled off until the
    // plain number is left.
    QVariant v = value;
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    // Anything but 1 or 2 counts as no answer: 0, 3 or text that is not a number all give nullopt,
    // and the GTK hint then decides.
    if (!ok || scheme == 0 || scheme > 2)
        return std::nullopt;
    return scheme == 1;
}

// The first source that says anything wins. A non-empty GTK_THEME settles it either way:
// "Adwaita:dark" gives true, plain "Adwaita" gives false without the files being read.
std::optional<bool> fromGtkHints()
{
    const QString theme = qEnvironmentVariable("GTK_THEME");
    if (!theme.isEmpty())
        return theme.endsWith(QStringLiteral(":dark"), Qt::CaseInsensitive);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
        const QString file = config + QLatin1Char('/') + QLatin1String(version)
                           + QStringLiteral("/settings.ini");
        if (!QFile::exists(file))
            continue;
        QSettings settings(file, QSettings::IniFormat);
        const QVariant prefer = settings.value(QStringLiteral("Settings/gtk-application-prefer-dark-theme"));
        // A file without the key does not decide; the search goes on from gtk-4.0 to gtk-3.0.
        if (prefer.isValid()) {
            const QString text = prefer.toString().trimmed().toLower();
            return text == QLatin1String("1") || text == QLatin1String("true");
        }
    }
    return std::nullopt;
}

class DesktopColorScheme final : public ColorSchemePreference {
    Q_OBJECT
public:
    DesktopColorScheme()
        : m_hint(fromGtkHints())
    {
        // Without a configured bus address, connecting could spawn an autolaunched bus.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        // Subscribed before the value is read, so a change made between the two is not missed.
        bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"),
                    this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
        QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                           kPortalSettings, QStringLiteral("Read"));
        read << kAppearance << kColorScheme;
        // The call does not block and gives up after 2000 ms. The watcher is a child of this
        // object, so it dies with it and the handler cannot run on a destroyed object.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<QVariant> reply = *w;
            // No portal, or one without this setting: m_portal stays as it is and nothing is
            // announced.
            if (reply.isError())
                return;
            m_portal = fromPortalValue(reply.value());
            if (m_portal)
                emit changed();
        });
    }

    // A portal answer of "no preference" is stored as nullopt, so it falls back to the hint just
    // like a missing portal.
    std::optional<bool> prefersDark() const override { return m_portal ? m_portal : m_hint; }

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
    {
        if (group != kAppearance || key != kColorScheme)
            return;
        // Announced even when the new value is nullopt, because the answer may then move back to
        // the hint.
        m_portal = fromPortalValue(value.variant());
        emit changed();
    }

private:
    std::optional<bool> m_hint;
    std::optional<bool> m_portal;
};

#ifdef BX_HAVE_XCB
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    // The 0 means the atom is created when the server does not know the name yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // xcb hands over a malloc'ed reply that the caller frees; free accepts the null of a failed
    // request.
    free(reply);
    return atom;
}

void setX11ThemeVariant(QWidget* window, bool dark)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Not running on X11, or the widget has no native window yet: nothing is written, so the hint
    // needs a call made after the window has been created.
    if (!x11 || !x11->connection() || !window->windowHandle())
        return;
    xcb_connection_t* connection = x11->connection();
    static const xcb_atom_t variant = internAtom(connection, "_GTK_THEME_VARIANT");
    static const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
    if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    const QByteArray value = dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
    // Format 8 makes the length a count of bytes, without the terminator: 4 for "dark", 5 for
    // "light".
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), variant,
                        utf8, 8, uint32_t(value.size()), value.constData());
    // xcb buffers requests; without the flush the change could wait until something else is sent.
    xcb_flush(connection);
}
#endif

} // namespace

std::unique_ptr<ColorSchemePreference> createDesktopColorScheme()
{
    return std::make_unique<DesktopColorScheme>();
}

void applyColorScheme(QWidget* window, bool dark)
{
    if (!window)
        return;
    window->setProperty("bxDarkFrame", dark);
#ifdef BX_HAVE_XCB
    setX11ThemeVariant(window, dark);
#endif
}

} // namespace bx

#include "color_scheme.moc"
