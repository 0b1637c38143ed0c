#include "app/models/entity/employee_permission_list_entity.h"

#include "app/models/json/decode_reply.h"
#include "app/models/json/record_schema.h"

BX_RECORD(EmployeePermissionListPermissionListPermissionType,
    field("id", &Self::id, strictInteger),
    field("name", &Self::name, strictText))

BX_RECORD(EmployeePermissionListPermissionList,
    field("id", &Self::id, strictInteger),
    field("name", &Self::name, strictText),
    field("permission_type", &Self::permissionType, nestedList))

namespace {

// The list is read only when the reply's `status` is the number 1 (the text "1" is not).
struct CatalogueReader {
    void operator()(bx::json::Value v, const bx::json::Element& parent,
                    std::optional<QList<EmployeePermissionListPermissionList>>& out) const
    {
        const bx::json::Value status = bx::json::valueAt(parent, "status");
        if (status.missing() || !status.isNumber())
            return;
        const double value = status.type() == bx::json::ElementType::DOUBLE ? status.element().get_double().value_unsafe()
                             : status.type() == bx::json::ElementType::INT64 ? double(status.element().get_int64().value_unsafe())
                                                                               : double(status.element().get_uint64().value_unsafe());
        if (value != 1.0)
            return;
        bx::json::nestedList(v, out);
    }
};

struct CatalogueReply {
    std::optional<QList<EmployeePermissionListPermissionList>> permissionList;
    static CatalogueReply fromJson(const simdjson::dom::element& json);
};

} // namespace

BX_READ_ONLY_RECORD(CatalogueReply,
    field("permission_list", &Self::permissionList, CatalogueReader{}))

std::optional<QList<EmployeePermissionListPermissionList>> readEmployeePermissionCatalogue(const QByteArray& body)
{
    return bx::json::decodeReply<CatalogueReply>(body).permissionList;
}
