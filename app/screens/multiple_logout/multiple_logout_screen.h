#pragma once
// The Login Devices page: the sessions the account has open, one card per device, this
// machine's marked "Current"; any other device's session can be ended after a confirmation.
// The refresh button and F5 reload the list.
//
// The page is built when it is first shown: that is when it looks up its controller, which
// the registry then creates and which loads the list.

#include <QWidget>

class MultipleLogoutController;
struct LoginDevice;

class MultipleLogoutScreen : public QWidget {
    Q_OBJECT
public:
    explicit MultipleLogoutScreen(QWidget* parent = nullptr);
    ~MultipleLogoutScreen() override;

    // Empty until the page was first shown.
    MultipleLogoutController* controller() const;
    bool isDesktopLayout() const { return m_desktop; }

    void refresh();
    // The confirmation before ending `device`'s session.
    void _showLogoutDialog(const LoginDevice& device);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildNarrow();
    QWidget* buildDesktop();
    QWidget* buildContent(QWidget* parent);
    QWidget* buildRefreshButton(QWidget* parent);

    bool m_built = false;
    bool m_desktop = false;
    QWidget* m_body = nullptr;
};
