#pragma once
// The records a role's More view fills in for the shared More screen, and the screen's rules
// that need no widget: filing the entries into sections, the searchable entries, the title of
// the mode switch card and the role label.

#include "platform/state/rx.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// One entry of a role's menu. An entry with sub-items opens them in a sheet; while its
// `isExpanded` flag (owned by the role) is true the section also shows them inline.
struct MoreMenuItem {
    std::optional<QString> icon{};       // a Material icon name
    std::optional<QString> imageAsset{}; // a resource path; shown instead of the icon
    QString title{};
    std::function<void()> onTap{};
    QList<MoreMenuItem> subItems{};
    std::shared_ptr<bx::Rx<bool>> isExpanded{};
    bool isDisabled = false;
};

// The profile card at the top of the More screen.
struct MoreProfileData {
    std::optional<QString> name{};
    QString roleLabel{};
    std::function<QWidget*()> avatar{}; // built on each draw of the card
    std::function<void()> onEdit{};
};

// A card that switches to another business mode; drawn off, a flip asks for the mode.
struct BusinessModeToggleConfig {
    QString title{};
    QString subtitle{};
    bool isActive = false;
    std::function<void(bool)> onToggle{};
};

// The customer-mode switch card.
struct CustomerModeToggle {
    QString description{};
    std::function<void(bool)> onToggle{};
    bool showToggle = false;
    bool value = false;
};

// One searchable entry of the More screen.
struct DashboardSearchItem {
    QString title{};
    QString section{};
    std::optional<QString> icon{};
    std::optional<QString> imageAsset{};
    std::function<void()> onTap{};
};

struct MoreMenuSection {
    QString name;
    QList<MoreMenuItem> items;
};

namespace more_menu {

inline constexpr char kOthers[] = "Others";
inline constexpr char kLoginDevices[] = "Login Devices";

// The section names, in the order the screen draws them ("Others" before "Marketplace").
const QStringList& sectionOrder();

// The role's entries with "Login Devices" (opening `loginDevices`) appended, filed one level
// deep: a section-named entry gives its sub-items to that section (or itself when it has
// none), every other entry goes to "Others". Sections in the order first met.
QList<MoreMenuSection> groupSections(const QList<MoreMenuItem>& menuItems, std::function<void()> loginDevices);
// The sections of `grouped` in the drawing order, empty ones left out.
QList<MoreMenuSection> inDrawingOrder(const QList<MoreMenuSection>& grouped);
// Every entry that a tap runs directly, walking `grouped` in its order; a sub-item without
// its own icon or image takes its parent's.
QList<DashboardSearchItem> searchItems(const QList<MoreMenuSection>& grouped);

// The text with " ", "-" and "_" removed.
QString compactText(const QString& text);
// Whether `item` matches the trimmed, lower-cased `query`.
bool matches(const DashboardSearchItem& item, const QString& query);
// The matches of `text` in menu order; none for a blank text.
QList<DashboardSearchItem> filter(const QList<DashboardSearchItem>& items, const QString& text);

// The title of the customer-mode card from its description.
QString toggleTitle(const QString& description);

} // namespace more_menu

// The role label of a login type (any case); "" for an unknown or empty type.
QString getLoginTypeDisplayName(const std::optional<QString>& loginType);
