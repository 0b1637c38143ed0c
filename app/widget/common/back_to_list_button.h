#pragma once
// The red "Back to List" link of desktop pages opened from a list. While it exists its
// action is also the back action of the desktop keyboard shortcuts: it registers a copy of
// the active shortcut configuration with `onBack` set to its action when first shown and on
// every new action, and unregisters when it goes. The desktop shell's shortcut registry
// connects through setShortcutHooks().

#include <QAbstractButton>
#include <functional>

class BackToListButton : public QAbstractButton {
    Q_OBJECT
public:
    // How the button reaches the shortcut registry: `registerBack(owner, onBack)` registers
    // the active configuration with `onBack` under `owner` (replacing that owner's earlier
    // one); `unregister(owner)` removes it.
    struct ShortcutHooks {
        std::function<void(const QObject* owner, std::function<void()> onBack)> registerBack{};
        std::function<void(const QObject* owner)> unregister{};
    };
    // Installs the hooks for buttons registered from now on; returns the previous ones.
    static ShortcutHooks setShortcutHooks(ShortcutHooks hooks);

    static constexpr int kIconSize = 20;
    static constexpr int kGap = 8;
    static constexpr int kVerticalPadding = 4;
    static constexpr int kRadius = 4;

    explicit BackToListButton(std::function<void()> onTap, QWidget* parent = nullptr);
    ~BackToListButton() override;

    // A new action; registered again at once when the button is already registered.
    void setOnTap(std::function<void()> onTap);
    bool isRegistered() const { return m_registered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void registerBack();

    std::function<void()> m_onTap;
    bool m_registered = false;
    // The hooks this button registered through, used again to unregister.
    std::function<void(const QObject*)> m_unregister;
};
