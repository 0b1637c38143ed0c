/*
 * Answers connectivity checks from the list the test has set, and counts them.
 */
#include "tests/support/fake_connectivity.h"

namespace bx::test {

FakeConnectivity::FakeConnectivity(QList<ConnectionKind> kinds)
    : m_kinds(std::move(kinds)), m_previous(Connectivity::setInstance(this))
{
}

// Overlapping fakes must go in reverse order, or a destroyed one is put back.
FakeConnectivity::~FakeConnectivity() { Connectivity::setInstance(m_previous); }

QCoro::Task<QList<ConnectionKind>> FakeConnectivity::checkConnectivity()
{
    ++m_checks;
    co_return QList<ConnectionKind>(m_kinds);
}

} // namespace bx::test
