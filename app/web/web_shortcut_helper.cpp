#include "app/web/web_shortcut_helper.h"

#include "app/web/shortcut/web_shortcut_keys.h"
#include "app/widget/common/back_to_list_button.h"

#include <QObject>
#include <QWidget>

WebShortcutHelper& WebShortcutHelper::instance()
{
    static WebShortcutHelper helper;
    return helper;
}

const WebShortcutConfig& WebShortcutHelper::defaultConfig()
{
    static const WebShortcutConfig none;
    return none;
}

void WebShortcutHelper::init()
{
    if (m_initialized)
        return;
    m_initialized = true;
    WebShortcutKeys::install();
    BackToListButton::setShortcutHooks({
        .registerBack =
            [](const QObject* owner, std::function<void()> onBack) {
                instance().registerOver(owner, [onBack = std::move(onBack)](const WebShortcutConfig& beneath) {
                    return beneath.copyWith({.onBack = onBack});
                });
            },
        .unregister = [](const QObject* owner) { instance().unregister(owner); },
    });
}

int WebShortcutHelper::indexOf(const QObject* owner) const
{
    for (int i = 0; i < int(_configs.size()); ++i) {
        if (_configs[std::size_t(i)].owner == owner)
            return i;
    }
    return -1;
}

int WebShortcutHelper::slotFor(const QObject* owner)
{
    const int found = indexOf(owner);
    if (found >= 0)
        return found;
    Entry entry;
    entry.owner = owner;
    if (owner)
        entry.destroyed = QObject::connect(owner, &QObject::destroyed, [owner] { instance().unregister(owner); });
    _configs.push_back(std::move(entry));
    return int(_configs.size()) - 1;
}

void WebShortcutHelper::registerConfig(const QObject* owner, const WebShortcutConfig& config)
{
    const int slot = slotFor(owner);
    _configs[std::size_t(slot)].config = config;
    _configs[std::size_t(slot)].derive = {};
    rederiveFrom(slot + 1);
    _updateActiveConfig();
}

void WebShortcutHelper::registerOver(const QObject* owner, Derive derive)
{
    const int slot = slotFor(owner);
    _configs[std::size_t(slot)].derive = std::move(derive);
    rederiveFrom(slot);
    _updateActiveConfig();
}

void WebShortcutHelper::unregister(const QObject* owner)
{
    const int found = indexOf(owner);
    if (found < 0)
        return;
    QObject::disconnect(_configs[std::size_t(found)].destroyed);
    _configs.erase(_configs.begin() + found);
    rederiveFrom(found);
    _updateActiveConfig();
}

namespace {

// The widget an owner is shown through: itself, or the nearest widget above it.
const QWidget* widgetOf(const QObject* owner)
{
    while (owner && !owner->isWidgetType())
        owner = owner->parent();
    return static_cast<const QWidget*>(owner);
}

} // namespace

int WebShortcutHelper::beneathIndex(int i) const
{
    // A part derives from the page that holds it, even when another page (a hidden home built
    // late, say) registered between the two; a part in no page derives from the entry below it.
    if (const QWidget* part = widgetOf(_configs[std::size_t(i)].owner)) {
        for (int j = i - 1; j >= 0; --j) {
            const QWidget* page = widgetOf(_configs[std::size_t(j)].owner);
            if (page && (page == part || page->isAncestorOf(part)))
                return j;
        }
    }
    return i - 1;
}

void WebShortcutHelper::rederiveFrom(int from)
{
    for (int i = std::max(0, from); i < int(_configs.size()); ++i) {
        Entry& entry = _configs[std::size_t(i)];
        if (!entry.derive)
            continue;
        const int below = beneathIndex(i);
        const WebShortcutConfig& beneath = below >= 0 ? _configs[std::size_t(below)].config : defaultConfig();
        // A copy of the function: deriving may not touch the registry, but keep it safe.
        const Derive derive = entry.derive;
        entry.config = derive(beneath);
    }
}

std::optional<WebShortcutConfig> WebShortcutHelper::configOf(const QObject* owner) const
{
    const int found = indexOf(owner);
    if (found < 0)
        return std::nullopt;
    return _configs[std::size_t(found)].config;
}

bool WebShortcutHelper::isRegistered(const QObject* owner) const { return indexOf(owner) >= 0; }

std::optional<WebShortcutConfig> WebShortcutHelper::servedConfig() const
{
    for (auto it = _configs.rbegin(); it != _configs.rend(); ++it) {
        // An owner is in sight through its widget, or the nearest widget above it; one with no
        // widget at all is in no window and is never what the user looks at.
        const QObject* o = it->owner;
        while (o && !o->isWidgetType())
            o = o->parent();
        if (o && static_cast<const QWidget*>(o)->isVisible())
            return it->config;
    }
    return std::nullopt;
}

void WebShortcutHelper::_updateActiveConfig()
{
    if (_configs.empty())
        _activeConfigNotifier.set(std::nullopt);
    else
        _activeConfigNotifier.set(_configs.back().config);
}
