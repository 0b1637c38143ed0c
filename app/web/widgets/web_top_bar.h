#pragma once
// The bar across the top of the desktop shell's content: sidebar toggle, the new-job-card
// button, the reports dashboard (main branch only), full screen, the bell and the avatar with
// the profile menu. Page titles belong to the pages' own headers.

#include "app/web/widgets/web_tap_button.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

// A small square button with an icon and a tooltip.
class WebTopBarIconButton : public WebTapButton {
    Q_OBJECT
public:
    WebTopBarIconButton(QString icon, const QString& tooltip, std::function<void()> onTap, QWidget* parent = nullptr);
    QString icon() const { return m_icon; }
    void setIcon(const QString& icon, const QString& tooltip);
    // The red dot on the top right corner.
    void setDot(bool dot);
    bool hasDot() const { return m_dot; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    bool m_dot = false;
};

// The profile menu under the avatar; closing it without a choice gives the overlay back.
class WebProfileMenu : public QFrame {
    Q_OBJECT
public:
    struct Entry {
        QString value;
        QString icon;
        QString title;
        QString subtitle;
        QString trailingIcon;
        bool danger = false;
    };
    WebProfileMenu(const QString& userName, const QString& userRole, const QString& version, std::function<void(const QString&)> onChosen,
                   QWidget* parent);
    // Picks an entry by its value, as a click on it does.
    void choose(const QString& value);
    // Closes it without a choice.
    void cancel();
    QStringList values() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<void(const QString&)> m_onChosen;
    bool m_done = false;
};

class WebTopBar : public QWidget {
    Q_OBJECT
public:
    struct Props {
        std::function<void()> onNotificationTap;
        std::function<void()> onNewJobCard;
        std::function<void()> onToggleSidebar;
        std::optional<QString> userName;
        std::optional<QString> userRole;
    };

    explicit WebTopBar(Props props, QWidget* parent = nullptr);
    void setProps(Props props);

    QSize sizeHint() const override;

    static QString _getInitials(const std::optional<QString>& name);
    // The version the menu names: the profile holder's, else the application's own.
    static QString versionText();

    bool isFullscreen() const { return _isFullscreen; }
    void _toggleFullscreen();
    // Opens the profile menu under the avatar.
    void openProfileMenu();
    WebProfileMenu* profileMenu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* _buildUserAvatar();
    QWidget* _buildNotificationBell();
    QWidget* _buildFullscreenButton();
    QWidget* _buildLegacyNewJobCardButton();
    void runEntry(const QString& value);
    static void runCallback(const std::function<void()>& callback);

    Props m_props;
    bool _isFullscreen = false;
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QPointer<WebProfileMenu> m_menu;
};
