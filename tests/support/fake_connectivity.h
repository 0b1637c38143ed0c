#pragma once
// A connectivity check that answers a scripted list. It installs itself as the instance for
// its lifetime and puts the previous one back when it goes.

#include "platform/connectivity/connectivity.h"

namespace bx::test {

class FakeConnectivity final : public Connectivity {
public:
    explicit FakeConnectivity(QList<ConnectionKind> kinds = {ConnectionKind::Wifi});
    ~FakeConnectivity() override;
    FakeConnectivity(const FakeConnectivity&) = delete;
    FakeConnectivity& operator=(const FakeConnectivity&) = delete;

    void setKinds(QList<ConnectionKind> kinds) { m_kinds = std::move(kinds); }
    // How many times the check was asked.
    int checks() const { return m_checks; }

    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override;

private:
    QList<ConnectionKind> m_kinds;
    int m_checks = 0;
    Connectivity* m_previous;
};

} // namespace bx::test
