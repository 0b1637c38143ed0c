#pragma once
// The six register reports: each one's route, endpoint, title and the tag its page registers
// its controller under ("RegisterType." followed by the value's name).

#include <QList>
#include <QString>

#include <optional>

enum class RegisterType { sales, purchase, creditNoteWithStock, creditNoteWithoutStock, debitNoteWithStock, debitNoteWithoutStock };

namespace RegisterTypes {
// The six in order.
QList<RegisterType> all();
QString name(RegisterType type); // "sales", "creditNoteWithStock" ...
QString route(RegisterType type);
QString endpoint(RegisterType type);
QString title(RegisterType type);
QString tag(RegisterType type); // "RegisterType.sales"
std::optional<RegisterType> fromName(const QString& name);
std::optional<RegisterType> fromRoute(const QString& route);
} // namespace RegisterTypes
