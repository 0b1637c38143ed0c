#pragma once
// The two server-kept text pages, the privacy policy and the terms and conditions: one small
// controller each, which fetches its page once when it is registered. Both fetch alike
// (fetchContentPage); only the endpoint, the record and the log text differ.

#include "app/models/entity/privacy_policy_entity.h"
#include "app/models/entity/terms_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>

class PrivacyPolicyController : public QObject {
    Q_OBJECT
public:
    explicit PrivacyPolicyController(QObject* parent = nullptr);
    ~PrivacyPolicyController() override;

    bx::Rx<bool> isLoading{false};
    // At most one entry: the page of the last reply that carried one.
    bx::Rx<QList<PrivacyPolicyData>> policyList;

    void onInit();
    // Never throws; failures are logged and the list stays.
    QCoro::Task<void> fetchPrivacy();

private:
    bx::LoadingCount m_loads{isLoading};
};

class TermsController : public QObject {
    Q_OBJECT
public:
    explicit TermsController(QObject* parent = nullptr);
    ~TermsController() override;

    bx::Rx<bool> isLoading{false};
    bx::Rx<QList<TermsData>> termsList;

    void onInit();
    QCoro::Task<void> fetchTerms();

private:
    bx::LoadingCount m_loads{isLoading};
};
