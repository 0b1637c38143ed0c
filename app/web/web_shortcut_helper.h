#pragma once
// The desktop shortcut registry: every desktop page part that offers keyboard actions
// registers its configuration under itself when shown and unregisters when it goes; the one
// registered last (in first-registration order) is the active one, and the application's key
// handler (WebShortcutKeys, installed by init) serves it.
//
//   auto& shortcuts = WebShortcutHelper::instance();
//   shortcuts.registerOver(this, [this](const WebShortcutConfig& beneath) {
//       return beneath.copyWith({.onSubmit = [this] { submit(); }, .isDialog = true});
//   });
//   ...
//   shortcuts.unregister(this);
//
// registerOver derives a part's configuration from the one of the page that holds it (else the
// part registered just before it), and derives it again whenever that one changes, so a table's
// copy of its page's paging flags never goes stale. An owner that is destroyed is unregistered.

#include "app/web/shortcut/web_shortcut_config.h"
#include "platform/state/rx.h"

#include <QMetaObject>
#include <functional>
#include <optional>
#include <vector>

class QObject;

class WebShortcutHelper {
public:
    using Derive = std::function<WebShortcutConfig(const WebShortcutConfig& beneath)>;

    static WebShortcutHelper& instance();

    // Marks the registry initialised and installs the key handler and the back-to-list
    // button's hooks; only the first call does anything. The entry calls it before the first
    // screen shows.
    void init();
    bool isInitialized() const { return m_initialized; }

    // Stores `config` under `owner`: in its slot when the owner is registered, else last.
    void registerConfig(const QObject* owner, const WebShortcutConfig& config);
    // Stores derive(configuration beneath the owner's slot, or the default one) under
    // `owner`, and derives it again whenever an entry beneath changes.
    void registerOver(const QObject* owner, Derive derive);
    // Removes the owner's entry; nothing (and nobody told) when it has none.
    void unregister(const QObject* owner);

    // The active configuration (read tracked, for obx), or none when nothing is registered.
    std::optional<WebShortcutConfig> activeConfig() const { return _activeConfigNotifier.value(); }
    const bx::Rx<std::optional<WebShortcutConfig>>& activeConfigNotifier() const { return _activeConfigNotifier; }
    // The configuration the keys serve: the newest whose page is in sight. A page hidden
    // under another one (the home behind a list opened over it) that registered later does
    // not take the keys; an owner that is no widget counts through the nearest widget above
    // it, and one with none is in no window and never counts.
    std::optional<WebShortcutConfig> servedConfig() const;
    // The owner's current configuration, if registered.
    std::optional<WebShortcutConfig> configOf(const QObject* owner) const;
    bool isRegistered(const QObject* owner) const;
    int entryCount() const { return int(_configs.size()); }

    // Every action and handle absent, every flag false.
    static const WebShortcutConfig& defaultConfig();

private:
    WebShortcutHelper() = default;

    struct Entry {
        const QObject* owner = nullptr;
        WebShortcutConfig config;
        Derive derive{};
        QMetaObject::Connection destroyed;
    };

    int indexOf(const QObject* owner) const;
    int slotFor(const QObject* owner);
    // The entry a derived entry builds on: the nearest one below it whose owner holds it, else
    // the one just below it (-1: the default configuration).
    int beneathIndex(int i) const;
    // Derives the entries from `from` on again, in order.
    void rederiveFrom(int from);
    void _updateActiveConfig();

    std::vector<Entry> _configs;
    bx::Rx<std::optional<WebShortcutConfig>> _activeConfigNotifier;
    bool m_initialized = false;
};
