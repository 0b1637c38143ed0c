#include "app/models/entity/account_master_entity.h"

#include "app/models/json/record_schema.h"

namespace {

using bx::json::Element;
using bx::json::ElementType;
using bx::json::Value;

// True for JSON true, the number 1 and the text "true"; false otherwise, missing included.
struct AccountMasterEditableReader {
    using Target = std::optional<bool>;
    void operator()(Value v, Target& out) const
    {
        const Element& e = v.element();
        switch (e.type()) {
        case ElementType::BOOL: out = e.get_bool().value_unsafe(); return;
        case ElementType::INT64:
        case ElementType::UINT64:
        case ElementType::DOUBLE: out = e.get_double().value_unsafe() == 1.0; return;
        case ElementType::STRING: out = e.get_string().value_unsafe() == "true"; return;
        default: out = false; return;
        }
    }
};
constexpr AccountMasterEditableReader accountMasterEditable{};

// A flat list of entries, or a list of {main_group, group: [...]} flattened in reply order,
// each entry taking its element's main group. Anything that is not a list gives an empty list.
struct AccountMasterFlatListReader {
    using Target = std::optional<QList<AccountMasterData>>;
    void operator()(Value v, Target& out) const
    {
        out.emplace();
        if (v.type() != ElementType::ARRAY)
            return;
        const simdjson::dom::array items = v.element().get_array().value_unsafe();
        const bool grouped = items.size() > 0 && (*items.begin()).type() == ElementType::OBJECT
                             && bx::json::hasKey(*items.begin(), "main_group");
        for (const Element item : items) {
            if (item.type() != ElementType::OBJECT)
                bx::json::refuse("an object", item);
            if (!grouped) {
                out->append(AccountMasterData::fromJson(item));
                continue;
            }
            const Value mainGroup = bx::json::valueAt(item, "main_group");
            const std::optional<QString> mainGroupName =
                mainGroup.missing() ? std::nullopt : std::optional<QString>(bx::json::textForm(mainGroup.element()));
            const Value group = bx::json::valueAt(item, "group");
            if (group.missing())
                continue;
            if (group.type() != ElementType::ARRAY)
                bx::json::refuse("a list", group.element());
            const simdjson::dom::array entries = group.element().get_array().value_unsafe();
            for (const Element entry : entries) {
                if (entry.type() != ElementType::OBJECT)
                    bx::json::refuse("an object", entry);
                AccountMasterData data = AccountMasterData::fromJson(entry);
                data.mainGroupName = mainGroupName;
                out->append(std::move(data));
            }
        }
    }
};
constexpr AccountMasterFlatListReader accountMasterList{};

} // namespace

BX_RECORD(AccountMasterData,
    field("id", &Self::id, integer),
    field("name", &Self::name, text),
    field("group_display_name", &Self::groupDisplayName, text),
    field("under_group_id", &Self::underGroupId, integer),
    field("under_group_name", &Self::underGroupName, text),
    field("sequence", &Self::sequence, textTolerantInteger),
    field("is_editable", &Self::isEditable, accountMasterEditable),
    field("main_group_name", &Self::mainGroupName, text).readFrom("main_group_name", "main_group"),
    field("super_group_name", &Self::superGroupName, text))

BX_RECORD(AccountMasterEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, accountMasterList),
    field("total_page", &Self::totalPage, integer))

QString AccountMasterData::displayNameWithFullHierarchy() const
{
    QStringList parts;
    for (const std::optional<QString>& part : {name, superGroupName})
        if (part && !part->isEmpty())
            parts.append(*part);
    QString text = parts.join(QStringLiteral(" - "));
    // A blank always goes before the bracket, also after an empty name.
    if (const QString main = mainGroupName.value_or(QString()); !main.isEmpty())
        text += QStringLiteral(" [") + main + QLatin1Char(']');
    return text;
}

QString AccountMasterData::displayHierarchyWithoutName() const
{
    QString text = superGroupName.value_or(QString());
    if (const QString main = mainGroupName.value_or(QString()); !main.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1Char('[') + main + QLatin1Char(']');
    }
    return text;
}
