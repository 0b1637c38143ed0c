/*
 * Fetches the text page of each controller through one shared coroutine template. onInit starts
 * the fetch detached, so it returns without waiting for the reply; a page that arrives goes into
 * the controller's list, from which the screen takes its record.
 */
#include "app/widget/screen/privacy/controller/content_page_controllers.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"

#include <QCoroTask>

namespace {

// POSTs `endpoint` with an empty object; a 200 reply whose page decodes replaces the list by
// that page, whatever its `status` says.
template <class Entity, class Data>
QCoro::Task<void> fetchContentPage(QObject* owner, QString endpoint, bx::Rx<QList<Data>>* list, bx::LoadingCount* loading, QString errorLog)
{
    // The strings are taken by value so that the coroutine still owns them after this suspension.
    // `list` and `loading` point into the controller and must be valid when it resumes.
    const auto reply = co_await serverCall<Entity>(owner, {.endpoint = endpoint, .loading = loading});
    if (reply.threw()) {
        AppLogger::e(errorLog + reply.errorText());
        co_return;
    }
    // A reply without a record or without `data` keeps the earlier list and, unlike a thrown
    // error, is not logged here.
    if (reply.hasRecord() && reply->data)
        list->set({*reply->data});
}

} // namespace

PrivacyPolicyController::PrivacyPolicyController(QObject* parent) : QObject(parent) {}
PrivacyPolicyController::~PrivacyPolicyController() = default;

void PrivacyPolicyController::onInit() { bx::startDetached(fetchPrivacy(), QStringLiteral("fetch privacy policy")); }

QCoro::Task<void> PrivacyPolicyController::fetchPrivacy()
{
    return fetchContentPage<PrivacyPolicyEntity>(this, QStringLiteral("privacy-policy"), &policyList, &m_loads,
                                                 QStringLiteral("Error fetching privacy: "));
}

TermsController::TermsController(QObject* parent) : QObject(parent) {}
TermsController::~TermsController() = default;

void TermsController::onInit() { bx::startDetached(fetchTerms(), QStringLiteral("fetch terms")); }

QCoro::Task<void> TermsController::fetchTerms()
{
    return fetchContentPage<TermsEntity>(this, QStringLiteral("terms-conditions"), &termsList, &m_loads,
                                         QStringLiteral("Error fetching terms: "));
}
