/*
 * Turns a role's flat menu into sections, search entries and labels without needing a widget. The
 * result of groupSections is the input of both inDrawingOrder and searchItems, and filter then
 * narrows the search entries by the typed text. Apart from the constant section list the functions
 * keep no state and return new values.
 */
#include "app/widget/screen/more/more_menu.h"
#include "app/utils/ids/roles.h"

namespace more_menu {

// Built on the first call and handed out by reference. The list also decides what counts as a
// section title in groupSections, so a name added here changes the filing as well as the order.
const QStringList& sectionOrder()
{
    static const QStringList order{QStringLiteral("Dashboard"), QStringLiteral("Transaction"), QStringLiteral("Report"),
                                   QStringLiteral("Employee"),  QStringLiteral("Account Master"), QStringLiteral("Integration"),
                                   QStringLiteral("Settings"),  QString::fromLatin1(kOthers),   QStringLiteral("Marketplace")};
    return order;
}

QList<MoreMenuSection> groupSections(const QList<MoreMenuItem>& menuItems, std::function<void()> loginDevices)
{
    // A copy, so the role's own list stays as it was. "Login Devices" is not a section name and
    // therefore lands in "Others".
    QList<MoreMenuItem> all = menuItems;
    all.append(MoreMenuItem{.icon = QStringLiteral("devices_other"), .title = QString::fromLatin1(kLoginDevices), .onTap = std::move(loginDevices)});

    QList<MoreMenuSection> sections;
    // Finds the section or appends an empty one. The reference points into the list, and a later
    // append may move its elements, so use it at once and do not keep it across calls.
    const auto sectionNamed = [&sections](const QString& name) -> MoreMenuSection& {
        for (MoreMenuSection& s : sections) {
            if (s.name == name)
                return s;
        }
        sections.append({name, {}});
        return sections.last();
    };
    const QString others = QString::fromLatin1(kOthers);
    for (const MoreMenuItem& item : all) {
        // An entry titled "Others" is not treated as a section, so it is filed whole, with its
        // sub-items still inside it.
        const bool isSection = item.title != others && sectionOrder().contains(item.title);
        // Only the children are filed: "Report" with three sub-items adds three entries to that
        // section, and the parent's own onTap is not carried over.
        if (isSection && !item.subItems.isEmpty())
            sectionNamed(item.title).items.append(item.subItems);
        else if (isSection)
            sectionNamed(item.title).items.append(item);
        else
            sectionNamed(others).items.append(item);
    }
    return sections;
}

QList<MoreMenuSection> inDrawingOrder(const QList<MoreMenuSection>& grouped)
{
    QList<MoreMenuSection> out;
    for (const QString& name : sectionOrder()) {
        for (const MoreMenuSection& s : grouped) {
            if (s.name == name && !s.items.isEmpty())
                out.append(s);
        }
    }
    return out;
}

QList<DashboardSearchItem> searchItems(const QList<MoreMenuSection>& grouped)
{
    QList<DashboardSearchItem> out;
    for (const MoreMenuSection& section : grouped) {
        for (const MoreMenuItem& item : section.items) {
            // A parent with sub-items is represented by those sub-items alone; its own title and
            // onTap do not become a search entry.
            if (item.subItems.isEmpty()) {
                out.append({item.title, section.name, item.icon, item.imageAsset, item.onTap});
                continue;
            }
            for (const MoreMenuItem& sub : item.subItems)
                out.append({sub.title, section.name, sub.icon ? sub.icon : item.icon, sub.imageAsset ? sub.imageAsset : item.imageAsset, sub.onTap});
        }
    }
    return out;
}

QString compactText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            out.append(c);
    }
    return out;
}

bool matches(const DashboardSearchItem& item, const QString& query)
{
    // The compact forms let spacing differ: "logindevices" is not contained in "login devices",
    // but it is in the compacted title.
    const QString compact = compactText(query);
    const QString title = item.title.toLower();
    const QString section = item.section.toLower();
    return title.contains(query) || compactText(title).contains(compact) || section.contains(query) || compactText(section).contains(compact);
}

QList<DashboardSearchItem> filter(const QList<DashboardSearchItem>& items, const QString& text)
{
    const QString query = text.trimmed().toLower();
    // Needed because every string contains the empty string, so a blank query would match the
    // whole menu.
    if (query.isEmpty())
        return {};
    QList<DashboardSearchItem> out;
    for (const DashboardSearchItem& item : items) {
        if (matches(item, query))
            out.append(item);
    }
    return out;
}

// Takes the role from the text after the marker: "Switch back to garage mode" leaves "garage
// mode", then "garage", and returns "Garage Mode". The text is lower-cased first, so only the
// first letter gets a capital back. A missing marker or an empty role gives "Customer Mode".
QString toggleTitle(const QString& description)
{
    const QString fallback = QStringLiteral("Customer Mode");
    const QString lower = description.toLower();
    const QString marker = QStringLiteral("switch back to");
    if (description.isEmpty() || !lower.contains(marker))
        return fallback;
    const QStringList parts = lower.split(marker);
    if (parts.size() < 2)
        return fallback;
    QString role = parts[1].trimmed();
    role.remove(QStringLiteral(" mode"));
    role = role.trimmed();
    if (role.isEmpty())
        return fallback;
    return role.left(1).toUpper() + role.mid(1) + QStringLiteral(" Mode");
}

} // namespace more_menu

QString getLoginTypeDisplayName(const std::optional<QString>& loginType)
{
    // Lower-cased before comparing, so the role constants can match only if they are lower case
    // themselves. A missing type becomes an empty string.
    const QString type = loginType.value_or(QString()).toLower();
    if (type == Role::kGarageEmployee || type == Role::kShopEmployee)
        return QStringLiteral("Employee");
    if (type == Role::kGarage)
        return QStringLiteral("Garage");
    if (type == Role::kSalesman || type == Role::kSalesmen)
        return QStringLiteral("Salesmen");
    if (type == Role::kCustomer)
        return QStringLiteral("Customer");
    if (type == Role::kShop)
        return QStringLiteral("Shop");
    return {};
}
