#include "app/controllers/jobsheet_card_access.h"

#include <QHash>

namespace {

QHash<const QObject*, JobsheetCardAccess*>& accesses()
{
    static QHash<const QObject*, JobsheetCardAccess*> table;
    return table;
}

} // namespace

JobsheetCardAccess* JobsheetCardAccess::of(const QObject* engine) { return engine ? accesses().value(engine) : nullptr; }

JobsheetCardAccess::Registration::Registration(const QObject* engine, JobsheetCardAccess* access) : m_engine(engine)
{
    accesses().insert(engine, access);
}

JobsheetCardAccess::Registration::~Registration() { accesses().remove(m_engine); }
